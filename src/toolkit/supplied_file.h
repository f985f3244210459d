#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace tk {

// A file the game reads but did not write: one the player named, or one of the program folder
// (sounds, music, help, block sets), or the settings file others may edit. Anything can stand in
// its place: a folder, a FIFO nobody writes, a link to a device that never ends, a huge file.
struct SuppliedFile {
    enum class Outcome {
        Usable,   // a regular file within the size limit; `bytes` holds it when it was read
        Missing,  // nothing by that name: no file, a dangling link, a file where a folder should be
        Refused,  // something that exists but is not read: not a regular file, too large, no right
    };
    Outcome outcome = Outcome::Missing;
    std::string bytes;
    // Why it was not usable, for a message: the system's reason, "not a regular file" or
    // "larger than 4 MiB".
    std::string problem;

    bool usable() const { return outcome == Outcome::Usable; }
};

// Reads the whole file, the one way every such file is read: only a regular file (a symbolic
// link only to one), at most `maxBytes` long. It is opened without waiting and checked again on
// the opened descriptor, which is the one read, so a FIFO or a device swapped in after the first
// look can neither block the game nor feed it without end.
SuppliedFile readSuppliedFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The same checks, opening the file but reading nothing: for a file a library opens by its name
// itself. `bytes` stays empty.
SuppliedFile checkSuppliedFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace tk

#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ini_store_format.h"

namespace app {

// The one store of everything the game keeps between runs: a key with values and sub-keys
// (sections), every value text, names kept as first written and compared without regard to
// letter case. It lives in memory and is written to its file, atomically, after each change; a
// file that cannot be written leaves the store working in memory, and the next change tries again.
class SettingsStore {
public:
    // Reads the file if present; a missing or unreadable file gives an empty store and a damaged
    // line is skipped. Never throws, never prints. An empty path keeps the store in memory only.
    explicit SettingsStore(std::filesystem::path file);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // "<config>/Korvane Software/Mentavio/Brixel.ini", where <config> is XDG_CONFIG_HOME when it
    // is set to an absolute path, else HOME/.config; an empty path when neither is usable.
    // Pass the getenv results (nullptr when unset).
    static std::filesystem::path defaultPath(const char* xdgConfigHome, const char* home);

    const std::filesystem::path& file() const { return file_; }

    std::string ReadString(const std::string& section, const std::string& name,
                           const std::string& defaultValue) const;
    // The stored text as a 32-bit number (optional leading blanks and sign, then decimal digits
    // or hexadecimal ones after "$" or "0x"), or the default when missing or not such a number.
    int ReadInteger(const std::string& section, const std::string& name, int defaultValue) const;
    // Read as an integer with default 0 or 1; any non-zero number is true.
    bool ReadBool(const std::string& section, const std::string& name, bool defaultValue) const;
    // Each creates the section when it is missing.
    void WriteString(const std::string& section, const std::string& name, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& name, int value);
    void WriteBool(const std::string& section, const std::string& name, bool value);  // "0"/"1"

    // Sub-keys. The empty section "" is the key itself: it always exists and cannot be created,
    // deleted or renamed.
    bool SectionExists(const std::string& section) const;
    void CreateSection(const std::string& section);  // an empty sub-key is kept, also on disk
    void DeleteSection(const std::string& section);  // with all its values
    // Moves all values of `from` to `to`, replacing an existing `to`; nothing when `from` is missing.
    void RenameSection(const std::string& from, const std::string& to);
    bool ValueExists(const std::string& section, const std::string& name) const;
    void DeleteValue(const std::string& section, const std::string& name);

    // Groups the changes made during its life into one write of the file, at the end of the
    // outermost batch.
    class Batch {
    public:
        explicit Batch(SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

    // Whether the last attempt to write the file failed. For tests; the game never reports it.
    bool lastWriteFailed() const { return lastWriteFailed_; }

private:
    ini::Section* findSection(const std::string& name);
    const ini::Section* findSection(const std::string& name) const;
    ini::Section& sectionForWriting(const std::string& name);
    const ini::Value* findValue(const std::string& section, const std::string& name) const;
    void load() const;
    void loadSafely() const;
    // The file as it is on disk: when it differs from what was last read or written, someone
    // edited it, and the store reads it again (unless memory holds changes not yet written).
    struct FileStamp {
        bool exists = false;
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp stampOnDisk() const;
    void refreshFromDisk() const;
    // After a change (or an attempted one): writes the file unless a batch is open.
    void changed(bool didChange);
    void save();

    std::filesystem::path file_;
    mutable std::vector<ini::Section> sections_;  // [0] is the root
    int batchDepth_ = 0;
    bool dirty_ = false;  // memory holds changes the file lacks
    bool lastWriteFailed_ = false;
    mutable FileStamp stamp_;
};

}  // namespace app

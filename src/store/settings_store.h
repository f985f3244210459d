#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/atomic_file.h"
#include "store/shared_file.h"
#include "store/store_contents.h"

namespace app {

// The one store of everything the game keeps between runs: a key with values and sub-keys
// (sections), every value text, names kept as first written and compared without regard to
// letter case.
//
// The file is shared: another instance of the game, a hand edit or a dotfile manager may change
// it at any time. Every write therefore takes an exclusive lock on "<file>.lock", reads the file
// again inside it, applies only the changes this store made, and replaces the file atomically
// (through a symbolic link to its target, keeping the mode). A program that rewrites the file in
// place without the lock can be caught half-way: a read that is plainly unfinished, or a file
// that changed between its read and its replacement, is read again until it is whole, up to ten
// reads 10 ms apart, and the write is given up (as a failed write) rather than built on half a
// file. A change the file could not take stays in memory, where the game goes on using it, and
// is tried again with the next write, unless its batch asked for it to be dropped.
// Reads see the file as it is now, with this store's unsaved changes over it.
//
// A file that exists but cannot be read (no permission, a folder or a pipe in its place) is
// never replaced: the store then runs on defaults in memory for its whole life.
class SettingsStore {
public:
    // Reads the file if present; a damaged line is kept but not read. Never throws, never
    // prints. An empty path keeps the store in memory only. `write` replaces ::write when
    // writing the file (a test's full disk).
    explicit SettingsStore(std::filesystem::path file, WriteFunction write = {});
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // "<config>/Korvane Software/Mentavio/Brixel.ini", where <config> is XDG_CONFIG_HOME when it
    // is set to an absolute path, else HOME/.config; an empty path when neither is usable.
    // Pass the getenv results (nullptr when unset).
    static std::filesystem::path defaultPath(const char* xdgConfigHome, const char* home);

    const std::filesystem::path& file() const { return file_; }
    // Why the file, which exists, could not be read when the store was opened; empty when it
    // could. While this is set nothing is ever written to disk.
    const std::string& unreadableReason() const { return unreadableReason_; }

    std::string ReadString(const std::string& section, const std::string& name,
                           const std::string& defaultValue) const;
    // The stored text as a 32-bit number (see parseStoredInteger), or the default when missing
    // or not such a number.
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

    // A change worked out from the values as they are, such as a result put into its table:
    // `update` changes the contents and returns whether it changed anything. Until the file
    // takes it, it is worked out again on the file as read each time, not repeated as the
    // values it wrote first, which would undo what another instance stored in between.
    using Update = std::function<bool(StoreContents&)>;
    void Apply(Update update);

    // Who hears of a write that fails: a line on standard error, or the code that opened the
    // batch, which tells the player (a best result, a scheme).
    enum class FailureReport { StandardError, Caller };
    // What becomes of a batch's changes when the file cannot take them: kept in memory and tried
    // again with the next write, or dropped, memory going back to what it held when the batch
    // began. A change that names what it changes by its place (a scheme by its number) is
    // dropped: tried again later, after another instance renumbered the schemes, it would hit
    // another one.
    enum class OnFailure { Keep, Drop };

    // One step of reading and changing: the outermost batch holds the lock from its start to its
    // end, reads the file again at its start, so that reads inside it see the file as it is, and
    // writes the file once at its end. A batch must not wait for the player. Only the outermost
    // batch's report and onFailure count.
    class Batch {
    public:
        explicit Batch(SettingsStore& store, FailureReport report = FailureReport::StandardError,
                       OnFailure onFailure = OnFailure::Keep);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

    // Whether the last batch (every write is one) failed to write the file, and why. A batch
    // with nothing to write does not fail.
    bool lastWriteFailed() const { return !lastWriteError_.empty(); }
    const std::string& lastWriteError() const { return lastWriteError_; }

private:
    bool onDisk() const { return !file_.empty() && unreadableReason_.empty(); }
    std::filesystem::path lockFile() const;
    struct ReadProblem {
        std::string reason;       // empty when the file was read
        bool unfinished = false;  // another program is still writing it
    };
    // Takes the file's contents with the unsaved changes over them. When the file cannot be
    // read now, or is plainly unfinished, memory stays as it is and the reason is returned.
    ReadProblem readAgain() const;
    // readAgain until the file reads finished, up to ReadAttempts times with a short pause between.
    ReadProblem readFinished() const;
    void refreshFromDisk() const;
    void beginBatch(FailureReport report, OnFailure onFailure);
    void endBatch();
    void save();

    std::filesystem::path file_;
    WriteFunction write_;
    std::string unreadableReason_;
    mutable StoreContents contents_;
    std::vector<Update> unsaved_;  // applied in memory, not yet in the file
    mutable FileStamp stamp_;      // the file as last read or written
    // How that version ended; nothing before the first read, which has nothing to compare with.
    mutable std::optional<FileEnding> ending_;
    int batchDepth_ = 0;
    FailureReport report_ = FailureReport::StandardError;
    // What memory held when a batch that drops its changes on failure began, to go back to.
    struct BatchStart {
        StoreContents contents;
        FileStamp stamp;
        std::optional<FileEnding> ending;
        std::size_t unsaved = 0;  // the changes kept from before it
    };
    std::optional<BatchStart> batchStart_;
    std::optional<FileLock> lock_;
    std::string batchProblem_;  // why the open batch cannot write: no lock, or an unreadable file
    std::string lastWriteError_;
};

}  // namespace app

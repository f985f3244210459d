#include "store/settings_store.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "store/stored_number.h"
#include "store/xdg_folder.h"
#include "toolkit/supplied_file.h"

namespace app {

namespace {

// Far above what the game ever writes (some 100 bytes for each setup played), far below what
// would hurt to hold.
constexpr std::uintmax_t MaxSettingsFileBytes = 64 * 1024 * 1024;

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, WriteFunction write)
    : file_(std::move(file)), write_(std::move(write)) {
    if (file_.empty()) return;
    const ReadProblem problem = readFinished();
    // An existing file the store cannot read holds the player's data all the same: it is left
    // alone for the whole run. One still being written is read once it is whole.
    if (!problem.reason.empty() && !problem.unfinished) unreadableReason_ = problem.reason;
}

std::filesystem::path SettingsStore::defaultPath(const char* xdgConfigHome, const char* home) {
    const std::filesystem::path config = xdgFolder(xdgConfigHome, home, ".config");
    if (config.empty()) return {};
    return config / "Korvane Software" / "Mentavio" / "Brixel.ini";
}

std::filesystem::path SettingsStore::lockFile() const {
    // Beside the file that is really written, where the temporary copy goes too, so that two
    // instances reaching one file through different links still exclude each other.
    std::filesystem::path lock = followLinks(file_);
    lock += ".lock";
    return lock;
}

namespace {

// A writer that stops for longer than this inside a line has stopped for good, or meant the file
// to end so, as an editor that writes no final newline does.
constexpr std::chrono::seconds UnfinishedFor{2};
// How many times, and how far apart, a file caught half-written is read before the read (when a
// batch begins) or the save (when it ends) is given up: a program rewriting it in place takes
// milliseconds. Each of the two has this budget of its own.
constexpr int ReadAttempts = 10;
constexpr std::chrono::milliseconds ReadPause{10};

bool changedLately(const FileStamp& stamp) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto age = std::chrono::seconds(now.tv_sec - stamp.modified.tv_sec) +
                     std::chrono::nanoseconds(now.tv_nsec - stamp.modified.tv_nsec);
    return age < UnfinishedFor && age > -UnfinishedFor;
}

}  // namespace

SettingsStore::ReadProblem SettingsStore::readAgain() const {
    try {
        // Stamped first: an edit between the stamp and the read is read again next time.
        const FileStamp stamp = stampOf(file_);
        // A missing file is an empty store; anything else that is not read is kept from harm.
        const tk::SuppliedFile read = tk::readSuppliedFile(file_, MaxSettingsFileBytes);
        if (read.outcome == tk::SuppliedFile::Outcome::Refused) return {read.problem};
        const FileEnding ending = endingOf(read.bytes);
        // A file that changed while it was read, or that stops where it did not stop before, is
        // another program's half-written version.
        const bool changedMeanwhile = !(stampOf(file_) == stamp) ||
                                      (stamp.exists && read.bytes.size() != static_cast<std::size_t>(stamp.size));
        if (changedMeanwhile || (ending_ && looksUnfinished(*ending_, ending) && changedLately(stamp)))
            return {"another program is writing it", true};
        StoreContents contents(ini::parse(read.bytes));
        for (const Update& update : unsaved_) update(contents);
        contents_ = std::move(contents);
        stamp_ = stamp;
        ending_ = ending;
        return {};
    } catch (const std::exception& failure) {
        return {failure.what()};
    }
}

SettingsStore::ReadProblem SettingsStore::readFinished() const {
    for (int attempt = 1;; ++attempt) {
        ReadProblem problem = readAgain();
        if (!problem.unfinished || attempt == ReadAttempts) return problem;
        std::this_thread::sleep_for(ReadPause);
    }
}

void SettingsStore::refreshFromDisk() const {
    if (!onDisk() || batchDepth_ > 0 || stampOf(file_) == stamp_) return;
    // A file that cannot be read just now, or is half-written, leaves the values in memory as
    // they are.
    readAgain();
}

std::string SettingsStore::ReadString(const std::string& section, const std::string& name,
                                      const std::string& defaultValue) const {
    refreshFromDisk();
    const ini::Value* value = contents_.findValue(section, name);
    return value ? value->text : defaultValue;
}

int SettingsStore::ReadInteger(const std::string& section, const std::string& name, int defaultValue) const {
    refreshFromDisk();
    const ini::Value* value = contents_.findValue(section, name);
    if (!value) return defaultValue;
    return parseStoredInteger(value->text).value_or(defaultValue);
}

bool SettingsStore::ReadBool(const std::string& section, const std::string& name, bool defaultValue) const {
    return ReadInteger(section, name, defaultValue ? 1 : 0) != 0;
}

bool SettingsStore::SectionExists(const std::string& section) const {
    refreshFromDisk();
    return contents_.findSection(section) != nullptr;
}

bool SettingsStore::ValueExists(const std::string& section, const std::string& name) const {
    refreshFromDisk();
    return contents_.findValue(section, name) != nullptr;
}

void SettingsStore::WriteString(const std::string& section, const std::string& name, const std::string& value) {
    Apply([=](StoreContents& contents) { return contents.setValue(section, name, value); });
}

void SettingsStore::WriteInteger(const std::string& section, const std::string& name, int value) {
    WriteString(section, name, std::to_string(value));
}

void SettingsStore::WriteBool(const std::string& section, const std::string& name, bool value) {
    WriteString(section, name, value ? "1" : "0");
}

void SettingsStore::CreateSection(const std::string& section) {
    Apply([=](StoreContents& contents) { return contents.createSection(section); });
}

void SettingsStore::DeleteSection(const std::string& section) {
    Apply([=](StoreContents& contents) { return contents.deleteSection(section); });
}

void SettingsStore::RenameSection(const std::string& from, const std::string& to) {
    Apply([=](StoreContents& contents) { return contents.renameSection(from, to); });
}

void SettingsStore::DeleteValue(const std::string& section, const std::string& name) {
    Apply([=](StoreContents& contents) { return contents.deleteValue(section, name); });
}

void SettingsStore::Apply(Update update) {
    // Inside a batch of its own unless one is open.
    const bool ownBatch = batchDepth_ == 0;
    if (ownBatch) beginBatch(FailureReport::StandardError, OnFailure::Keep);
    // When the batch read the file, memory is the file with the unsaved changes over it, and a
    // change that changes nothing here would change nothing in the file either. When it could
    // not, the file may hold something else by now, and the change is kept for it all the same.
    const bool changed = update(contents_);
    if ((changed || !batchProblem_.empty()) && onDisk()) unsaved_.push_back(std::move(update));
    if (ownBatch) endBatch();
}

void SettingsStore::beginBatch(FailureReport report, OnFailure onFailure) {
    if (batchDepth_++ > 0) return;
    report_ = report;
    batchProblem_.clear();
    lastWriteError_.clear();
    if (!onDisk()) return;
    std::string error;
    if (std::optional<FileLock> lock = FileLock::acquire(lockFile(), error)) lock_.emplace(std::move(*lock));
    if (!lock_) {
        batchProblem_ = "cannot lock " + lockFile().filename().string() + ": " + error;
    } else if (stampOf(file_) == stamp_) {
        // Unchanged since it was last read or written: memory holds it already.
    } else if (const ReadProblem problem = readFinished(); !problem.reason.empty()) {
        batchProblem_ = "cannot read it: " + problem.reason;
    }
    if (onFailure == OnFailure::Drop) batchStart_ = BatchStart{contents_, stamp_, ending_, unsaved_.size()};
}

void SettingsStore::endBatch() {
    if (--batchDepth_ > 0) return;
    if (!unsaved_.empty()) save();
    batchStart_.reset();
    lock_.reset();
}

void SettingsStore::save() {
    std::string error = batchProblem_;
    // A program that takes no lock may have rewritten the file since it was read: its version
    // is read and built on instead, so that its edit is not replaced by the older one. A read
    // that finds it half-written, or a file changed again after the read, is tried again after a
    // pause, up to ReadAttempts reads in all.
    for (int attempt = 0; error.empty() && !(stampOf(file_) == stamp_); ++attempt) {
        if (attempt == ReadAttempts) {
            error = "cannot read it: another program is writing it";
        } else {
            if (attempt > 0) std::this_thread::sleep_for(ReadPause);
            if (const ReadProblem problem = readAgain(); !problem.reason.empty() && !problem.unfinished)
                error = "cannot read it: " + problem.reason;
        }
    }
    // Never written without the lock, or over a file whose values were not read: either would
    // lose what someone else stored.
    const std::string content = error.empty() ? ini::format(contents_.sections()) : std::string();
    if (error.empty() && writeFileAtomically(file_, content, error, write_)) {
        unsaved_.clear();
        stamp_ = stampOf(file_);
        ending_ = endingOf(content);
        lastWriteError_.clear();
        return;
    }
    lastWriteError_ = error.empty() ? "unknown error" : error;
    if (batchStart_) {
        // Memory as it was, consistent with the version of the file it was read from: the next
        // read takes up whatever the file holds now.
        unsaved_.erase(unsaved_.begin() + static_cast<std::ptrdiff_t>(batchStart_->unsaved), unsaved_.end());
        contents_ = std::move(batchStart_->contents);
        stamp_ = batchStart_->stamp;
        ending_ = batchStart_->ending;
    }
    if (report_ == FailureReport::StandardError)
        std::fprintf(stderr, "Brixel: settings not saved to %s: %s\n", file_.c_str(), lastWriteError_.c_str());
}

SettingsStore::Batch::Batch(SettingsStore& store, FailureReport report, OnFailure onFailure) : store_(store) {
    store_.beginBatch(report, onFailure);
}

SettingsStore::Batch::~Batch() { store_.endBatch(); }

}  // namespace app

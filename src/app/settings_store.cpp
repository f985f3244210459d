/*
 * Keeps named text values in memory, grouped in sections, and mirrors them to one file. Reads and
 * writes first go through refreshFromDisk, which compares the file's stamp with the last one
 * recorded and reloads after an outside edit. Writers then alter sections_ and end in changed,
 * which saves at once or leaves that to the end of the outermost Batch. While dirty_ is set,
 * memory is ahead of the file: reloading stops, and the next call to changed outside a batch tries
 * to save again. Slot 0 of sections_ is the unnamed root and has to exist before a lookup.
 */
#include "app/settings_store.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "app/atomic_file.h"

namespace app {

namespace {

// Names compare without regard to letter case; ASCII folding covers every name the game
// makes, and other bytes must then match exactly.
char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return foldCase(x) == foldCase(y); });
}

// Gives every letter a value and lets the base reject it: 'A' is 10, a digit in base 16 but -1 in
// base 10. The starting 36 is above both bases used here, so other characters end as -1 too.
int digitValue(char c, int base) {
    int value = 36;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'z') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z') value = c - 'A' + 10;
    return value < base ? value : -1;
}

// The stored text as a number: blanks, a sign, then decimal digits, or hexadecimal ones after
// "$" or "0x". The whole text must be the number. Decimal must lie in the 32-bit signed range;
// hexadecimal digits give the 32-bit pattern, so "$FFFFFFFF" is -1.
std::optional<int> parseStoredInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (text.size() - i >= 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Empty text, a lone sign and a bare "$" or "0x" have no digits and are refused here.
    if (i == text.size()) return std::nullopt;

    // A negative decimal may go one further than a positive one: "-2147483648" is accepted,
    // "2147483648" is not.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : negative ? 0x80000000ull : 0x7FFFFFFFull;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        // Tested after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is.
        if (magnitude > limit) return std::nullopt;
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    // Unsigned negation wraps, so the magnitude 0x80000000 becomes the lowest int without signed
    // overflow; "-$FFFFFFFF" comes out as 1.
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)), sections_(1) {
    // Taken before the load: if the file is edited in between, the recorded stamp is the older one
    // and the next access reads the file again.
    stamp_ = stampOnDisk();
    loadSafely();
}

// An exception halfway through a load drops what was read so far and leaves just the empty root.
void SettingsStore::loadSafely() const {
    try {
        load();
    } catch (...) {
        sections_.assign(1, ini::Section{});
    }
}

// An empty path, a missing file and a folder all give the default stamp. Two such stamps are
// equal, so a file that stays missing causes no reload, while one that disappears does.
SettingsStore::FileStamp SettingsStore::stampOnDisk() const {
    FileStamp stamp;
    std::error_code error;
    if (file_.empty() || !std::filesystem::is_regular_file(file_, error)) return stamp;
    stamp.exists = true;
    stamp.time = std::filesystem::last_write_time(file_, error);
    stamp.size = std::filesystem::file_size(file_, error);
    return stamp;
}

void SettingsStore::refreshFromDisk() const {
    // A reload replaces sections_ entirely, so it would lose changes still waiting to be saved.
    if (dirty_ || batchDepth_ > 0) return;
    const FileStamp now = stampOnDisk();
    if (now == stamp_) return;
    stamp_ = now;
    loadSafely();
}

std::filesystem::path SettingsStore::defaultPath(const char* xdgConfigHome, const char* home) {
    std::filesystem::path config;
    // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is ignored like an unset one.
    if (xdgConfigHome && *xdgConfigHome && std::filesystem::path(xdgConfigHome).is_absolute())
        config = xdgConfigHome;
    else if (home && *home)
        config = std::filesystem::path(home) / ".config";
    else
        return {};
    return config / "Korvane Software" / "Mentavio" / "Brixel.ini";
}

void SettingsStore::load() const {
    // Reset first, so each early return below leaves an empty store that still has its root.
    sections_.assign(1, ini::Section{});
    if (file_.empty()) return;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file_, error)) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return;

    // A hand-edited file may repeat a section or a value: the first spelling stays, the last
    // value wins, as if each line had been written in turn.
    for (ini::Section& parsed : ini::parse(content.str())) {
        // Values of a section without a name go into the root; named sections are searched for
        // from slot 1 on.
        ini::Section* section = &sections_[0];
        if (!parsed.name.empty()) {
            auto found = std::find_if(sections_.begin() + 1, sections_.end(),
                                      [&](const ini::Section& s) { return sameName(s.name, parsed.name); });
            if (found == sections_.end()) {
                sections_.push_back(ini::Section{parsed.name, {}});
                section = &sections_.back();
            } else {
                section = &*found;
            }
        }
        for (ini::Value& value : parsed.values) {
            auto found = std::find_if(section->values.begin(), section->values.end(),
                                      [&](const ini::Value& v) { return sameName(v.name, value.name); });
            if (found != section->values.end())
                found->text = std::move(value.text);
            else
                section->values.push_back(std::move(value));
        }
    }
}

// The pointer leads into sections_ and holds only until a section is added or erased or the file
// is reloaded.
ini::Section* SettingsStore::findSection(const std::string& name) {
    if (name.empty()) return &sections_[0];
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (sameName(sections_[i].name, name)) return &sections_[i];
    return nullptr;
}

const ini::Section* SettingsStore::findSection(const std::string& name) const {
    return const_cast<SettingsStore*>(this)->findSection(name);
}

// Does not mark the store as changed when it adds a section; the caller has to report that through
// changed.
ini::Section& SettingsStore::sectionForWriting(const std::string& name) {
    if (ini::Section* section = findSection(name)) return *section;
    sections_.push_back(ini::Section{name, {}});
    return sections_.back();
}

const ini::Value* SettingsStore::findValue(const std::string& section, const std::string& name) const {
    const ini::Section* found = findSection(section);
    if (!found) return nullptr;
    for (const ini::Value& value : found->values)
        if (sameName(value.name, name)) return &value;
    return nullptr;
}

std::string SettingsStore::ReadString(const std::string& section, const std::string& name,
                                      const std::string& defaultValue) const {
    refreshFromDisk();
    const ini::Value* value = findValue(section, name);
    return value ? value->text : defaultValue;
}

int SettingsStore::ReadInteger(const std::string& section, const std::string& name, int defaultValue) const {
    refreshFromDisk();
    const ini::Value* value = findValue(section, name);
    if (!value) return defaultValue;
    return parseStoredInteger(value->text).value_or(defaultValue);
}

// Text that is not a number, such as "yes", gives the default.
bool SettingsStore::ReadBool(const std::string& section, const std::string& name, bool defaultValue) const {
    return ReadInteger(section, name, defaultValue ? 1 : 0) != 0;
}

void SettingsStore::WriteString(const std::string& section, const std::string& name, const std::string& value) {
    refreshFromDisk();
    ini::Section& target = sectionForWriting(section);
    for (ini::Value& stored : target.values) {
        if (!sameName(stored.name, name)) continue;
        // Storing an equal text does not set dirty_, yet changed is still called so that an
        // earlier failed save gets another try.
        const bool differs = stored.text != value;
        stored.text = value;
        changed(differs);
        return;
    }
    target.values.push_back(ini::Value{name, value});
    changed(true);
}

void SettingsStore::WriteInteger(const std::string& section, const std::string& name, int value) {
    WriteString(section, name, std::to_string(value));
}

void SettingsStore::WriteBool(const std::string& section, const std::string& name, bool value) {
    WriteString(section, name, value ? "1" : "0");
}

bool SettingsStore::SectionExists(const std::string& section) const {
    refreshFromDisk();
    return findSection(section) != nullptr;
}

void SettingsStore::CreateSection(const std::string& section) {
    refreshFromDisk();
    const bool existed = findSection(section) != nullptr;
    sectionForWriting(section);
    changed(!existed);
}

void SettingsStore::DeleteSection(const std::string& section) {
    refreshFromDisk();
    // findSection would return the root for an empty name, and erasing slot 0 would turn the next
    // section into the root.
    ini::Section* found = section.empty() ? nullptr : findSection(section);
    if (found) sections_.erase(sections_.begin() + (found - sections_.data()));
    changed(found != nullptr);
}

void SettingsStore::RenameSection(const std::string& from, const std::string& to) {
    refreshFromDisk();
    if (from.empty() || to.empty() || !findSection(from)) {
        changed(false);
        return;
    }
    // Renaming "abc" to "ABC" finds the same section under both names; without this test it would
    // erase itself before being renamed.
    if (!sameName(from, to)) {
        ini::Section* replaced = findSection(to);
        if (replaced) sections_.erase(sections_.begin() + (replaced - sections_.data()));
    }
    // Found again: erasing `to` may have moved it. Renaming to another spelling of the same name
    // just takes the new spelling.
    findSection(from)->name = to;
    changed(true);
}

bool SettingsStore::ValueExists(const std::string& section, const std::string& name) const {
    refreshFromDisk();
    return findValue(section, name) != nullptr;
}

void SettingsStore::DeleteValue(const std::string& section, const std::string& name) {
    refreshFromDisk();
    ini::Section* found = findSection(section);
    bool removed = false;
    if (found) {
        auto& values = found->values;
        auto it = std::find_if(values.begin(), values.end(), [&](const ini::Value& v) { return sameName(v.name, name); });
        if (it != values.end()) {
            values.erase(it);
            removed = true;
        }
    }
    changed(removed);
}

// Callers pass false when nothing changed, which adds no work of its own but still saves whatever
// is pending.
void SettingsStore::changed(bool didChange) {
    if (didChange) dirty_ = true;
    // A change the file missed (an earlier failed write) is tried again with every later call.
    if (dirty_ && batchDepth_ == 0) save();
}

// A failure, thrown or returned, leaves dirty_ set, so the changes stay in memory for a later
// attempt.
void SettingsStore::save() {
    bool ok = false;
    try {
        ok = writeFileAtomically(file_, ini::format(sections_));
    } catch (...) {
        ok = false;
    }
    lastWriteFailed_ = !ok;
    if (ok) {
        dirty_ = false;
        // Records the file just written, so that the next refresh does not take the store's own
        // write for an outside edit.
        stamp_ = stampOnDisk();
    }
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) { ++store_.batchDepth_; }

// An inner batch just lowers the count. When the outermost one ends, a single save covers all that
// is pending; if dirty_ is not set, the file is not written.
SettingsStore::Batch::~Batch() {
    if (--store_.batchDepth_ == 0) store_.changed(false);
}

}  // namespace app

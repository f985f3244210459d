/*
 * Keeps the parsed sections in file order and finds names in them without regard to ASCII letter
 * case. Position 0 of the section list is the root; the list of value indexes runs parallel to it,
 * and a separate map leads from folded section names to positions. Lookups go through these maps,
 * except that a section with few values is scanned instead. Since the maps hold positions,
 * whatever erases an element must rebuild the map concerned. The changing operations return
 * whether they changed anything.
 */
#include "store/store_contents.h"

#include <algorithm>

namespace app {

namespace {

// Only A to Z are folded, whatever the locale, so bytes of UTF-8 letters pass through unchanged.
char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return foldCase(x) == foldCase(y); });
}

}  // namespace

std::string foldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = foldCase(c);
    return folded;
}

StoreContents::StoreContents() : sections_(1), valueIndex_(1) {}

// Merges blocks of the same name into the first one, value by value. A damaged block gets a place
// of its own that is never entered in the section map, so no lookup by name reaches it.
StoreContents::StoreContents(std::vector<ini::Section> parsed) : StoreContents() {
    sections_.reserve(parsed.size());
    valueIndex_.reserve(parsed.size());
    sectionIndex_.reserve(parsed.size());
    for (ini::Section& section : parsed) {
        std::size_t target = 0;
        if (section.damaged) {
            target = sections_.size();
            sections_.push_back(ini::Section{{}, {}, std::move(section.header), true});
            valueIndex_.emplace_back();
        } else if (!section.name.empty()) {
            const std::size_t added = sections_.size();
            target = sectionFor(section.name);
            // Only a section just appended lands at `added`; a repeated block keeps the header of
            // the first.
            if (target == added) sections_[target].header = std::move(section.header);
        }
        if (sections_[target].values.empty()) sections_[target].values.reserve(section.values.size());
        for (ini::Value& value : section.values) addValue(target, std::move(value));
    }
}

const ini::Value* StoreContents::findValue(std::size_t section, std::string_view name) const {
    const std::vector<ini::Value>& values = sections_[section].values;
    const Index& index = valueIndex_[section];
    // An empty index means the section is below IndexedFrom or holds no readable value; the scan
    // is right for both.
    if (!index.empty()) {
        const auto found = index.find(foldedName(name));
        return found == index.end() ? nullptr : &values[found->second];
    }
    for (const ini::Value& value : values)
        if (value.readable && sameName(value.name, name)) return &value;
    return nullptr;
}

// With "Level=1" stored, adding "level=2" leaves one value, named Level with text 2. Unreadable
// lines skip this check and are all kept.
void StoreContents::addValue(std::size_t section, ini::Value value) {
    std::vector<ini::Value>& values = sections_[section].values;
    if (value.readable) {
        if (const ini::Value* found = findValue(section, value.name)) {
            // A repeat: the first spelling with the last value, formatted anew from the two.
            ini::Value& first = values[static_cast<std::size_t>(found - values.data())];
            first.text = std::move(value.text);
            first.line.clear();
            return;
        }
    }
    // Noted before the move, which hands the value over to the list.
    const bool readable = value.readable;
    values.push_back(std::move(value));
    // On reaching IndexedFrom the whole section is indexed at once; beyond that each readable
    // value adds its own entry.
    if (values.size() == IndexedFrom)
        indexValues(section);
    else if (readable && values.size() > IndexedFrom)
        valueIndex_[section].emplace(foldedName(values.back().name), values.size() - 1);
}

void StoreContents::indexSections() {
    sectionIndex_.clear();
    // Starts at 1 because the root is found by its empty name, without the map.
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (!sections_[i].damaged) sectionIndex_.emplace(foldedName(sections_[i].name), i);
}

void StoreContents::indexValues(std::size_t section) {
    Index& index = valueIndex_[section];
    // Cleared before the size check, so a section that shrank below IndexedFrom goes back to being
    // scanned instead of using stale positions.
    index.clear();
    if (sections_[section].values.size() < IndexedFrom) return;
    const std::vector<ini::Value>& values = sections_[section].values;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i].readable) index.emplace(foldedName(values[i].name), i);
}

std::size_t StoreContents::sectionFor(const std::string& name) {
    if (name.empty()) return 0;
    // The current size is the position a new section will get: with three sections held, a new
    // name maps to 3 and the push below fills that place. A known name keeps its old position.
    const auto [found, added] = sectionIndex_.try_emplace(foldedName(name), sections_.size());
    if (added) {
        sections_.push_back(ini::Section{name, {}, {}, false});
        valueIndex_.emplace_back();
    }
    return found->second;
}

const ini::Section* StoreContents::findSection(std::string_view name) const {
    if (name.empty()) return &sections_[0];
    const auto found = sectionIndex_.find(foldedName(name));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

const ini::Value* StoreContents::findValue(std::string_view section, std::string_view name) const {
    const ini::Section* found = findSection(section);
    return found ? findValue(static_cast<std::size_t>(found - sections_.data()), name) : nullptr;
}

bool StoreContents::setValue(const std::string& section, const std::string& name, const std::string& text) {
    const std::size_t target = sectionFor(section);
    const ini::Value* found = findValue(target, name);
    if (!found) {
        addValue(target, ini::Value{name, text, {}, true});
        return true;
    }
    ini::Value& value = sections_[target].values[static_cast<std::size_t>(found - sections_[target].values.data())];
    // Reporting no change here leaves the original line in place, so the file's own formatting
    // survives.
    if (value.text == text) return false;
    value.text = text;
    value.line.clear();
    return true;
}

bool StoreContents::deleteValue(std::string_view section, std::string_view name) {
    const ini::Section* found = findSection(section);
    if (!found) return false;
    const auto target = static_cast<std::size_t>(found - sections_.data());
    const ini::Value* value = findValue(target, name);
    if (!value) return false;
    auto& values = sections_[target].values;
    values.erase(values.begin() + (value - values.data()));
    // Erasing moves every later value down by one, so the positions in the index no longer fit.
    indexValues(target);
    return true;
}

bool StoreContents::createSection(const std::string& name) {
    if (name.empty() || findSection(name)) return false;
    sectionFor(name);
    return true;
}

bool StoreContents::deleteSection(std::string_view name) {
    const ini::Section* found = name.empty() ? nullptr : findSection(name);
    if (!found) return false;
    const auto position = found - sections_.data();
    sections_.erase(sections_.begin() + position);
    // Both lists lose the same position, or later sections would be searched with a neighbour's
    // index.
    valueIndex_.erase(valueIndex_.begin() + position);
    indexSections();
    return true;
}

bool StoreContents::renameSection(std::string_view from, const std::string& to) {
    // A missing `from` is turned away before `to` is touched, so a failed rename deletes nothing.
    if (from.empty() || to.empty() || !findSection(from)) return false;
    // Renaming "abc" to "ABC" changes only the spelling; deleting `to` would then delete the
    // section itself.
    if (foldedName(from) != foldedName(to)) deleteSection(to);
    // Found again: deleting `to` may have moved it.
    ini::Section& section = sections_[sectionIndex_.at(foldedName(from))];
    // The section keeps its place and values, so its value index stays valid and only the section
    // map is rebuilt.
    section.name = to;
    section.header.clear();
    indexSections();
    return true;
}

}  // namespace app

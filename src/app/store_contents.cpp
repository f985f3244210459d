/*
 * Holds the sections and values of an INI file in their order, with lookups that ignore ASCII
 * case. Two vectors run in parallel: sections_ has the contents and valueIndex_ the positions of
 * each section's values by folded name, while sectionIndex_ maps folded section names to
 * positions. Every change has to keep the three in step. Damaged sections and unreadable values
 * are kept in place but left out of the indexes, so no lookup by name finds them.
 */
#include "app/store_contents.h"

namespace app {

// Only A to Z are folded, whatever the locale; other bytes, such as those of UTF-8 letters, stay
// as they are and must match exactly.
std::string foldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Position 0 is the section without a name. It exists from the start and is never deleted, so an
// empty name always finds it.
StoreContents::StoreContents() : sections_(1), valueIndex_(1) {}

StoreContents::StoreContents(std::vector<ini::Section> parsed) : StoreContents() {
    for (ini::Section& section : parsed) {
        std::size_t target;
        // Each damaged header gets a section of its own, so the values under it do not slip into
        // the section before.
        if (section.damaged) {
            target = sections_.size();
            sections_.push_back(ini::Section{{}, {}, std::move(section.header), true});
            valueIndex_.emplace_back();
        } else {
            // Has to be asked before sectionFor, which adds the name. A repeated section adds its
            // values to the first one, whose header stays.
            const bool known = section.name.empty() || sectionIndex_.count(foldedName(section.name));
            target = sectionFor(section.name);
            if (!known) sections_[target].header = std::move(section.header);
        }
        for (ini::Value& value : section.values) addValue(target, std::move(value));
    }
}

// Reading Speed=1 and then SPEED=2 leaves one value, named Speed with the text 2, at the place of
// the first.
void StoreContents::addValue(std::size_t section, ini::Value value) {
    std::vector<ini::Value>& values = sections_[section].values;
    if (!value.readable) {
        values.push_back(std::move(value));
        return;
    }
    // The size before the push is the position the new value will get.
    const auto [found, added] = valueIndex_[section].try_emplace(foldedName(value.name), values.size());
    if (added) {
        values.push_back(std::move(value));
        return;
    }
    // A repeat: the first spelling with the last value, formatted anew from the two.
    ini::Value& first = values[found->second];
    first.text = std::move(value.text);
    first.line.clear();
}

// Needed whenever positions shift or a name changes. Starts at 1 because the unnamed section is
// reached without the index.
void StoreContents::indexSections() {
    sectionIndex_.clear();
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (!sections_[i].damaged) sectionIndex_.emplace(foldedName(sections_[i].name), i);
}

void StoreContents::indexValues(std::size_t section) {
    Index& index = valueIndex_[section];
    index.clear();
    const std::vector<ini::Value>& values = sections_[section].values;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i].readable) index.emplace(foldedName(values[i].name), i);
}

// Gives a position rather than a pointer, since adding a section may move the whole vector. A new
// section needs its empty value index at the same time.
std::size_t StoreContents::sectionFor(const std::string& name) {
    if (name.empty()) return 0;
    const auto [found, added] = sectionIndex_.try_emplace(foldedName(name), sections_.size());
    if (added) {
        sections_.push_back(ini::Section{name, {}, {}, false});
        valueIndex_.emplace_back();
    }
    return found->second;
}

// The pointer holds only until sections are next added or removed.
const ini::Section* StoreContents::findSection(std::string_view name) const {
    if (name.empty()) return &sections_[0];
    const auto found = sectionIndex_.find(foldedName(name));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

const ini::Value* StoreContents::findValue(std::string_view section, std::string_view name) const {
    const ini::Section* found = findSection(section);
    if (!found) return nullptr;
    const Index& index = valueIndex_[static_cast<std::size_t>(found - sections_.data())];
    const auto value = index.find(foldedName(name));
    return value == index.end() ? nullptr : &found->values[value->second];
}

// True means the contents changed. Setting the same text again returns false, even under another
// spelling of the name, and keeps the original line.
bool StoreContents::setValue(const std::string& section, const std::string& name, const std::string& text) {
    const std::size_t target = sectionFor(section);
    const auto found = valueIndex_[target].find(foldedName(name));
    if (found == valueIndex_[target].end()) {
        addValue(target, ini::Value{name, text, {}, true});
        return true;
    }
    ini::Value& value = sections_[target].values[found->second];
    if (value.text == text) return false;
    value.text = text;
    value.line.clear();
    return true;
}

bool StoreContents::deleteValue(std::string_view section, std::string_view name) {
    const ini::Section* found = findSection(section);
    if (!found) return false;
    const auto target = static_cast<std::size_t>(found - sections_.data());
    const auto value = valueIndex_[target].find(foldedName(name));
    if (value == valueIndex_[target].end()) return false;
    auto& values = sections_[target].values;
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(value->second));
    // Values after the erased one moved up by one, so their stored positions are out of date.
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
    // Erased at the same position to stay parallel. The remaining value indexes stay right, as
    // they count within their own section.
    valueIndex_.erase(valueIndex_.begin() + position);
    indexSections();
    return true;
}

bool StoreContents::renameSection(std::string_view from, const std::string& to) {
    if (from.empty() || to.empty() || !findSection(from)) return false;
    // An existing section called `to` is replaced, values and all. When only the case differs, as
    // from Game to GAME, both names mean the same section, which must not be deleted.
    if (foldedName(from) != foldedName(to)) deleteSection(to);
    // Found again: deleting `to` may have moved it.
    ini::Section& section = sections_[sectionIndex_.at(foldedName(from))];
    section.name = to;
    section.header.clear();
    indexSections();
    return true;
}

}  // namespace app

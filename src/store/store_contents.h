#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/ini_store_format.h"

namespace app {

// The sections and values of the settings store in memory. Names are kept as first written and
// found without regard to letter case through an index, so a file of any size loads in one pass.
// The kept lines of the file (comments, damaged blocks) stay in their places.
class StoreContents {
public:
    StoreContents();  // only the empty root
    // The sections of a parsed file. A hand-edited file may repeat a section or a value: the
    // first spelling stays and the last value wins, as if each line had been written in turn.
    explicit StoreContents(std::vector<ini::Section> parsed);

    // Every section, the root first; what the file is formatted from.
    const std::vector<ini::Section>& sections() const { return sections_; }

    // "" is the root, which always exists.
    const ini::Section* findSection(std::string_view name) const;
    const ini::Value* findValue(std::string_view section, std::string_view name) const;

    // Each returns whether anything changed. Writing a value creates its section.
    bool setValue(const std::string& section, const std::string& name, const std::string& text);
    bool deleteValue(std::string_view section, std::string_view name);
    bool createSection(const std::string& name);
    bool deleteSection(std::string_view name);  // never the root
    // Moves the values of `from` to `to`, replacing an existing `to`; another spelling of the
    // same name just takes the new spelling.
    bool renameSection(std::string_view from, const std::string& to);

private:
    // Position of a readable section or value, by its case-folded name.
    using Index = std::unordered_map<std::string, std::size_t>;
    // The values of a smaller section are searched through, which is quicker than an index.
    static constexpr std::size_t IndexedFrom = 16;

    std::size_t sectionFor(const std::string& name);  // creates it when missing
    const ini::Value* findValue(std::size_t section, std::string_view name) const;
    void addValue(std::size_t section, ini::Value value);
    void indexSections();
    void indexValues(std::size_t section);

    std::vector<ini::Section> sections_;  // [0] is the root
    Index sectionIndex_;
    std::vector<Index> valueIndex_;  // one per section, empty below IndexedFrom values
};

// The letter-case-free form names are compared in: ASCII folding covers every name the game
// makes, and other bytes must then match exactly.
std::string foldedName(std::string_view name);

}  // namespace app

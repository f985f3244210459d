#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace blocksets {

// An initialisation file read into memory, for lookups by section and key.
//
// The lines are read as forEachIniLine (ini_lines.h) describes them. Section and key names are
// matched without regard to letter case. A section that occurs more than once is one section:
// its occurrences are merged, and of a key given more than once the first value in the file
// counts. Keys before the first section header belong to no section and are never found.
class IniFile {
public:
    // A file that does not exist, cannot be read or is refused by readBlockSetFile (not a
    // regular file, too large) gives an empty IniFile, so every lookup returns its default.
    static IniFile load(const std::filesystem::path& path);
    static IniFile parse(std::string_view text);

    // The value of the key, or fallback when the section or key is missing. A key that is
    // present with an empty value gives the empty text.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // The value read as an integer (parseIniInteger), or fallback when the key is missing or
    // its value is not wholly an integer.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    // Every section once, in the letter case and order of its first occurrence.
    const std::vector<std::string>& sectionNames() const { return sectionNames_; }

private:
    const std::string* find(std::string_view section, std::string_view key) const;

    std::vector<std::string> sectionNames_;
    // Folded section name -> folded key name -> value.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections_;
};

// Reads an integer value:
// - longer than two characters and starting with "0x" or "0X": hexadecimal after those two;
// - otherwise optional leading blanks, an optional "+" or "-", then hexadecimal digits after
//   a "$" or "x", or else decimal digits.
// Nothing may follow the digits. Decimal values must lie within the 32-bit signed range;
// hexadecimal ones may use all 32 bits, the top bit giving a negative value ("$FFFFFFFF" is
// -1). Anything else gives no value.
std::optional<std::int32_t> parseIniInteger(std::string_view text);

}  // namespace blocksets

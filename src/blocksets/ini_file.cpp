/*
 * Turns the text of an initialisation file into maps of sections and keys and answers lookups from
 * them. Parsing takes the classified lines in file order and stores every name folded to lower
 * case; find folds its arguments the same way, so both sides must keep using the same folding.
 * Values stay text until readInteger passes one to parseIniInteger.
 */
#include "blocksets/ini_file.h"

#include "blocksets/block_set_file.h"
#include "blocksets/ini_lines.h"

namespace blocksets {

namespace {

std::string folded(std::string_view name) {
    std::string result(name);
    for (char& c : result) c = foldCase(c);
    return result;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Digits of the given base, all of them, into a magnitude no larger than limit.
std::optional<std::uint64_t> parseDigits(std::string_view digits, int base, std::uint64_t limit) {
    // A sign or prefix with nothing after it, such as "-" or "$", arrives here as empty digits and
    // gives no value rather than 0.
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = base == 16 ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (d < 0) return std::nullopt;
        value = value * std::uint64_t(base) + std::uint64_t(d);
        // Checked after every digit, so value is at most limit before the next multiplication and
        // the 64-bit product cannot wrap, however long the text is.
        if (value > limit) return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::int32_t> parseIniInteger(std::string_view text) {
    constexpr std::uint64_t kHexLimit = 0xFFFFFFFFu;
    // This prefix counts only at the very start: "-0x10" goes on to the decimal branch and fails
    // at its "x".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const auto bits = parseDigits(text.substr(2), 16, kHexLimit);
        if (!bits) return std::nullopt;
        return std::int32_t(std::uint32_t(*bits));
    }

    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x')) {
        const auto bits = parseDigits(text.substr(pos + 1), 16, kHexLimit);
        if (!bits) return std::nullopt;
        const std::uint32_t value = std::uint32_t(*bits);
        // Negated as unsigned, where wrapping is defined: "-$1" gives 0 - 1 = 0xFFFFFFFF, which
        // converts to -1.
        return std::int32_t(negative ? 0u - value : value);
    }
    // The negative side reaches one further: "-2147483648" has the magnitude 0x80000000 and
    // passes, while the same digits without the sign give no value.
    const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    const auto magnitude = parseDigits(text.substr(pos), 10, limit);
    if (!magnitude) return std::nullopt;
    const std::uint32_t value = std::uint32_t(*magnitude);
    return std::int32_t(negative ? 0u - value : value);
}

IniFile IniFile::load(const std::filesystem::path& path) {
    const auto file = readBlockSetFile(path);
    return file.bytes ? parse(*file.bytes) : IniFile{};
}

// Names and values are copied into the maps, so the result does not depend on text afterwards.
IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    std::unordered_map<std::string, std::string>* current = nullptr;
    forEachIniLine(text, [&](const IniLine& line) {
        if (line.kind == IniLineKind::Section) {
            auto [it, inserted] = ini.sections_.try_emplace(folded(line.name));
            if (inserted) ini.sectionNames_.emplace_back(line.name);
            current = &it->second;
        } else if (line.kind == IniLineKind::Key && current) {
            // try_emplace leaves an existing entry alone, which is what makes the first of two
            // equal keys count.
            current->try_emplace(folded(line.name), line.value);
        }
    });
    return ini;
}

// Null for a missing section as well as a missing key; a key with an empty value still gives a
// pointer.
const std::string* IniFile::find(std::string_view section, std::string_view key) const {
    const auto s = sections_.find(folded(section));
    if (s == sections_.end()) return nullptr;
    const auto k = s->second.find(folded(key));
    return k == s->second.end() ? nullptr : &k->second;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const std::string* value = find(section, key);
    return value ? *value : std::string(fallback);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const {
    const std::string* value = find(section, key);
    if (!value) return fallback;
    return parseIniInteger(*value).value_or(fallback);
}

bool IniFile::hasSection(std::string_view section) const {
    return sections_.count(folded(section)) != 0;
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
    return find(section, key) != nullptr;
}

}  // namespace blocksets

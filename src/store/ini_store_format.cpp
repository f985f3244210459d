/*
 * Turns the text of a settings file into sections of values and back again. parse() puts the lines
 * before any header into the first section, the root, and keeps the original text of each line
 * that format() would not write the same way. format() prefers that kept text, so comments,
 * damaged lines and unusual spacing survive a round trip, while blank lines are dropped and set
 * anew before each header. escape() and unescape() sit between the two, so that names and texts
 * may hold any byte.
 */
#include "store/ini_store_format.h"

#include <optional>

namespace app::ini {

namespace {

// The first line of every file the store writes; reading drops it, writing puts it back.
constexpr std::string_view FileComment = "; Brixel settings. Names and values are percent-escaped (%XX).";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Covers the characters that have a meaning in the file, and all bytes outside printable ASCII, so
// a two-byte UTF-8 letter such as C3 A9 is written "%C3%A9". The argument is unsigned so that high
// bytes do not turn negative and pass for control characters.
bool needsEscape(unsigned char c) {
    switch (c) {
    case '%': case '=': case '[': case ']': case '\\': case ';': case '#':
        return true;
    default:
        return c < 0x20 || c >= 0x7F;
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Takes an unsigned byte so that the shift gives an index from 0 to 15: '=' is 0x3D and becomes
// "%3D".
void appendEscaped(std::string& out, unsigned char c) {
    static const char digits[] = "0123456789ABCDEF";
    out += '%';
    out += digits[c >> 4];
    out += digits[c & 0x0F];
}

void appendSection(std::string& out, const Section& section) {
    for (const Value& value : section.values) {
        // A kept line wins over name and text, so a changed text reaches the file only if the line
        // is emptied as well.
        if (!value.line.empty()) {
            out += value.line;
        } else {
            out += escape(value.name);
            out += '=';
            out += escape(value.text);
        }
        out += '\n';
    }
}

// A header line "[name]": the name, or nullopt when the line is damaged.
std::optional<std::string> headerName(std::string_view line) {
    // The caller has seen the opening bracket; the length test stops a lone "[" from counting as
    // both brackets.
    if (line.size() < 2 || line.back() != ']') return std::nullopt;
    std::string_view inner = trimBlanks(line.substr(1, line.size() - 2));
    // escape() never leaves a bracket bare, so one inside, as in "[a]b]", marks the line as
    // damaged.
    if (inner.find_first_of("[]") != std::string_view::npos) return std::nullopt;
    return unescape(inner);
}

Value keptLine(std::string_view line) { return Value{{}, {}, std::string(line), false}; }

// Whether formatting the value anew gives the line back: then the line need not be kept.
bool formatsAsWritten(std::string_view line, std::size_t equals) {
    if (line.empty() || isBlank(line.front()) || isBlank(line.back())) return false;
    if (equals > 0 && isBlank(line[equals - 1])) return false;
    if (equals + 1 < line.size() && isBlank(line[equals + 1])) return false;
    // A second '=' counts as needing an escape: "a=b=c" would be written "a=b%3Dc", so its line is
    // kept, while "a=b" is not.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (i != equals && needsEscape(static_cast<unsigned char>(line[i]))) return false;
    return true;
}

}  // namespace

std::string escape(std::string_view text) {
    // Spaces at either end would be lost to the reader's trimming, so only they are escaped;
    // inner spaces stay readable.
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // In text of nothing but spaces, each one counts as an edge. " a b " becomes "%20a b%20".
        const bool edgeSpace = c == ' ' && (first == std::string_view::npos || i < first || i > last);
        if (edgeSpace || needsEscape(c))
            appendEscaped(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two more characters after the '%'. Anything that is not a full escape stays as it
        // stands, so "100%" and "%4G" come through unchanged.
        const int high = text[i] == '%' && text.size() - i >= 3 ? hexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        // Steps over the digits, so decoded text is not decoded again: "%2541" gives "%41", not
        // "A".
        i += 2;
    }
    return out;
}

std::string format(const std::vector<Section>& sections) {
    std::string out(FileComment);
    out += '\n';
    // The root has no header, so its lines must come before the first one or they would be read as
    // part of another section. A damaged section has an empty name too, and only its flag tells it
    // from the root.
    for (const Section& section : sections)
        if (section.name.empty() && !section.damaged) appendSection(out, section);
    for (const Section& section : sections) {
        if (section.name.empty() && !section.damaged) continue;
        out += '\n';
        out += section.header.empty() ? "[" + escape(section.name) + "]" : section.header;
        out += '\n';
        appendSection(out, section);
    }
    return out;
}

std::vector<Section> parse(std::string_view text) {
    std::vector<Section> sections(1);  // the root
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 mark from an editor

    // The section that receives the lines that follow.
    std::size_t current = 0;
    bool firstLine = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // CRLF, or worse
        // Only the first line is dropped; the same text further down is kept like any other
        // comment.
        const bool ownComment = firstLine && line == FileComment;
        firstLine = false;
        const std::string_view trimmed = trimBlanks(line);
        if (trimmed.empty() || ownComment) continue;

        if (trimmed.front() == '[') {
            std::optional<std::string> name = headerName(trimmed);
            // "[]" names the root: its lines join the root's, wherever they stand.
            if (name && name->empty()) {
                current = 0;
                continue;
            }
            // A damaged header still opens a section of its own. After "[a", a line "x=1" is kept
            // there as plain text instead of becoming a value of the section before. A repeated
            // name gets a second section.
            sections.push_back(Section{name.value_or(""), {}, std::string(line), !name});
            current = sections.size() - 1;
            continue;
        }

        Section& section = sections[current];
        const std::size_t equals = trimmed.find('=');
        if (section.damaged || equals == std::string_view::npos || trimmed.front() == ';' ||
            trimmed.front() == '#') {
            section.values.push_back(keptLine(line));
            continue;
        }
        // The first '=' divides name from text, and blanks are trimmed before unescaping so that
        // escaped spaces at the ends survive. The position of '=' is looked up again in the
        // untrimmed line, where leading blanks shift it.
        section.values.push_back(Value{unescape(trimBlanks(trimmed.substr(0, equals))),
                                       unescape(trimBlanks(trimmed.substr(equals + 1))),
                                       formatsAsWritten(line, line.find('=')) ? std::string() : std::string(line),
                                       true});
    }
    return sections;
}

}  // namespace app::ini

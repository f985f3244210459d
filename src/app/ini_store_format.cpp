/*
 * Turns the settings' sections into text and back, one line per value. Writing escapes each name
 * and value before adding the '=', brackets and line ends around them, so those characters stay
 * unambiguous as structure. Reading goes the other way round: it splits and trims the raw line
 * first and decodes the pieces last. The two directions must agree on which characters are
 * escaped, and a line that cannot be decoded is dropped without stopping the rest.
 */
#include "app/ini_store_format.h"

namespace app::ini {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Tabs and line breaks fall under the control bytes, so they are escaped anywhere in a text,
// unlike spaces.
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

// The byte is unsigned so that the shift gives an index from 0 to 15: '=' is 0x3D, digits 3 and
// 13, written "%3D".
void appendEscaped(std::string& out, unsigned char c) {
    static const char digits[] = "0123456789ABCDEF";
    out += '%';
    out += digits[c >> 4];
    out += digits[c & 0x0F];
}

void appendSection(std::string& out, const Section& section) {
    for (const Value& value : section.values) {
        out += escape(value.name);
        out += '=';
        out += escape(value.text);
        out += '\n';
    }
}

// A header line "[name]": the name, or nullopt when the line is damaged.
std::optional<std::string> headerName(std::string_view line) {
    // The length test also keeps size() - 2 from wrapping around for a lone "[".
    if (line.size() < 2 || line.back() != ']') return std::nullopt;
    std::string_view inner = trimBlanks(line.substr(1, line.size() - 2));
    // Written names carry their brackets as %5B and %5D, so a raw one inside, as in "[a][b]",
    // marks damage.
    if (inner.find_first_of("[]") != std::string_view::npos) return std::nullopt;
    return unescape(inner);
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
        // " a b " becomes "%20a b%20"; a text of spaces alone is escaped throughout.
        const bool edgeSpace = c == ' ' && (first == std::string_view::npos || i < first || i > last);
        if (edgeSpace || needsEscape(c))
            appendEscaped(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (text.size() - i < 3) return std::nullopt;
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        // Steps over both digits, so decoded characters are not decoded again: "%2541" gives
        // "%41", not "A".
        i += 2;
    }
    return out;
}

std::string format(const std::vector<Section>& sections) {
    std::string out = "; Brixel settings. Names and values are percent-escaped (%XX).\n";
    // The root has no header, so its values must come before the first one or they would be read
    // into another section.
    for (const Section& section : sections)
        if (section.name.empty()) appendSection(out, section);
    for (const Section& section : sections) {
        if (section.name.empty()) continue;
        out += "\n[";
        out += escape(section.name);
        out += "]\n";
        appendSection(out, section);
    }
    return out;
}

std::vector<Section> parse(std::string_view text) {
    std::vector<Section> sections(1);  // the root
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 mark from an editor

    // Index of the section that receives values, or -1 after a damaged header.
    long current = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trimBlanks(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;

        if (line.front() == '[') {
            std::optional<std::string> name = headerName(line);
            if (!name) {
                current = -1;
            } else if (name->empty()) {
                current = 0;
            } else {
                sections.push_back(Section{std::move(*name), {}});
                // An index, not a pointer, because a later push_back may move the sections.
                current = static_cast<long>(sections.size()) - 1;
            }
            continue;
        }

        // The first '=' splits the line, so a hand-written "a=b=c" gives the name "a" and the
        // value "b=c".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || current < 0) continue;
        // Trimming comes before decoding, or the spaces kept as %20 would be lost.
        std::optional<std::string> name = unescape(trimBlanks(line.substr(0, equals)));
        std::optional<std::string> value = unescape(trimBlanks(line.substr(equals + 1)));
        if (!name || !value) continue;
        sections[static_cast<std::size_t>(current)].values.push_back(
            Value{std::move(*name), std::move(*value)});
    }
    return sections;
}

}  // namespace app::ini

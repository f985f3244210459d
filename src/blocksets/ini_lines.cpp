/*
 * Cuts the text of an initialisation file into lines and says what each one is. forEachIniLine()
 * finds where a line and its break end, classify() fills in the kind, name and value, and the
 * visitor gets the result before the next line is looked at. Names and values are views into the
 * caller's text, so that text must outlive any use of them.
 */
#include "blocksets/ini_lines.h"

namespace blocksets {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t skipBlanks(std::string_view text, std::size_t from, std::size_t to) {
    while (from < to && isBlank(text[from])) ++from;
    return from;
}

std::size_t trimBlanksBack(std::string_view text, std::size_t from, std::size_t to) {
    while (to > from && isBlank(text[to - 1])) --to;
    return to;
}

void classify(std::string_view text, IniLine& line) {
    const std::size_t first = skipBlanks(text, line.begin, line.end);
    if (first == line.end || text[first] == ';') return;

    if (text[first] == '[') {
        std::size_t close = text.find(']', first + 1);
        // The search runs on past the line, so a "]" found in a later line counts as none and the
        // name ends with this line.
        if (close == std::string_view::npos || close > line.end) close = line.end;
        const std::size_t nameBegin = skipBlanks(text, first + 1, close);
        const std::size_t nameEnd = trimBlanksBack(text, nameBegin, close);
        line.kind = IniLineKind::Section;
        line.name = text.substr(nameBegin, nameEnd - nameBegin);
        return;
    }

    const std::size_t equals = text.find('=', first);
    if (equals == std::string_view::npos || equals >= line.end) return;
    const std::size_t nameEnd = trimBlanksBack(text, first, equals);
    if (nameEnd == first) return;

    line.kind = IniLineKind::Key;
    line.name = text.substr(first, nameEnd - first);
    line.rawValueBegin = skipBlanks(text, equals + 1, line.end);
    line.rawValueEnd = trimBlanksBack(text, line.rawValueBegin, line.end);
    std::string_view value = text.substr(line.rawValueBegin, line.rawValueEnd - line.rawValueBegin);
    // The length test keeps a lone quotation mark as it is: that one character is both front and
    // back, and removing a pair needs two.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    line.value = value;
}

}  // namespace

void forEachIniLine(std::string_view text, const std::function<void(const IniLine&)>& visit) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::size_t pos = text.substr(0, byteOrderMark.size()) == byteOrderMark ? byteOrderMark.size() : 0;
    while (pos < text.size()) {
        IniLine line;
        line.begin = pos;
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        line.end = end;
        line.breakEnd = end;
        if (end < text.size()) {
            line.breakEnd = end + 1;
            // "a\r\nb" gives end 1 and breakEnd 3; taking the "\r" alone would report an empty
            // line between the two.
            if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
                line.breakEnd = end + 2;
        }
        classify(text, line);
        visit(line);
        pos = line.breakEnd;
    }
}

bool isBlank(std::string_view text) {
    return skipBlanks(text, 0, text.size()) == text.size();
}

// Compares with the ASCII range itself, so the result does not depend on the locale.
char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    return true;
}

}  // namespace blocksets

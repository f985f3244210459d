#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace blocksets {

// The lines of an initialisation file as the reader sees them. The reader (IniFile) and the
// block-set signer both work from this one scan, so the signer edits exactly the line that
// the game will read.
//
// Rules of a line, after the blanks (spaces and tabs) at its start:
// - ";" first: a comment, ignored;
// - "[" first: a section header; the name runs to the first "]" (or to the end of the line
//   when there is none), blanks around it trimmed; text after the "]" is ignored;
// - otherwise a line holding "=" gives a key: the trimmed text before the first "=" is the
//   name, the trimmed text after it the value, and one pair of matching single or double
//   quotation marks around the whole value is removed; a line with an empty name is ignored;
// - every other line is ignored.
// Lines end at "\r\n", "\n" or a lone "\r". The text is single-byte: no encoding is assumed,
// except that a UTF-8 byte-order mark an editor put at the very start is no part of the first
// line, so it cannot hide a header there.
enum class IniLineKind { Other, Section, Key };

struct IniLine {
    std::size_t begin = 0;     // first character of the line
    std::size_t end = 0;       // one past its last character, before the line break
    std::size_t breakEnd = 0;  // one past its line break (== end on a last line without one)
    IniLineKind kind = IniLineKind::Other;
    std::string_view name;     // section or key name, trimmed
    // Key lines: the trimmed value as written, quotes included, as offsets into the text...
    std::size_t rawValueBegin = 0;
    std::size_t rawValueEnd = 0;
    // ...and the value as read, without its quotes.
    std::string_view value;
};

// Splits text into lines and hands each, classified, to visit in file order; the views point
// into text. Nothing is kept per line, so a file of a million blank lines costs no memory.
void forEachIniLine(std::string_view text, const std::function<void(const IniLine&)>& visit);

// Whether the text holds nothing but blanks (spaces and tabs), or nothing at all.
bool isBlank(std::string_view text);

// Letter case folded for the ASCII letters only; other bytes compare as they are.
char foldCase(char c);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace blocksets

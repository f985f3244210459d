#pragma once
#include <cstddef>
#include <string>

namespace results {

// Player names are UTF-8 text, and their limits count characters, not bytes. A byte that does
// not begin a well-formed sequence counts as one character of its own, so any byte string has a
// length and can be cut, and a cut never splits a well-formed sequence.

// The number of characters in text.
std::size_t utf8Length(const std::string& text);

// The first count characters of text (all of it when it is shorter).
std::string utf8Prefix(const std::string& text, std::size_t count);

}  // namespace results

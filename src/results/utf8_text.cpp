#include "results/utf8_text.h"

namespace results {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The number of bytes of the character that starts at text[pos]: the length its first byte
// announces, as far as continuation bytes really follow; 1 for a stray or invalid byte.
std::size_t characterSize(const std::string& text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t announced = 1;
    if (lead >= 0xC2 && lead <= 0xDF) announced = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) announced = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) announced = 4;
    std::size_t size = 1;
    while (size < announced && pos + size < text.size() &&
           isContinuation(static_cast<unsigned char>(text[pos + size])))
        ++size;
    return size;
}

}  // namespace

std::size_t utf8Length(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += characterSize(text, pos)) ++count;
    return count;
}

std::string utf8Prefix(const std::string& text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t taken = 0; taken < count && pos < text.size(); ++taken)
        pos += characterSize(text, pos);
    return text.substr(0, pos);
}

}  // namespace results

/*
 * Reads text as a 32-bit signed integer and returns nothing unless the whole text is a number in
 * range. Both public functions go through one parser: one skips leading blanks and allows the
 * hexadecimal prefixes, the other passes its text on untouched.
 */
#include "store/stored_number.h"

#include <cstdint>

namespace app {

namespace {

int digitValue(char c, int base) {
    // 36 is no digit in either base, so other characters end as -1.
    int value = 36;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'z') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z') value = c - 'A' + 10;
    return value < base ? value : -1;
}

// A sign, then the digits of the base up to the end of the text.
std::optional<int> parseSignedDigits(std::string_view text, bool allowHexPrefix) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (allowHexPrefix && i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (allowHexPrefix && text.size() - i >= 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Nothing follows the sign or prefix: "", "-", "$" and "0x" are refused here.
    if (i == text.size()) return std::nullopt;

    // A negative decimal reaches one further, so "-2147483648" passes and "2147483648" does not.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : negative ? 0x80000000ull : 0x7FFFFFFFull;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        // Testing after each digit keeps the 64-bit magnitude from wrapping, however long the
        // text.
        if (magnitude > limit) return std::nullopt;
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    // Negating unsigned is defined even for 0x80000000; "-$1" becomes 0xFFFFFFFF, which is -1.
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

}  // namespace

std::optional<int> parseStoredInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return parseSignedDigits(text, true);
}

std::optional<int> parseDecimalInteger(std::string_view text) { return parseSignedDigits(text, false); }

}  // namespace app

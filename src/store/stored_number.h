#pragma once
#include <optional>
#include <string_view>

// How the store's text values read as numbers.
namespace app {

// Optional leading blanks and sign, then decimal digits or hexadecimal ones after "$" or "0x";
// the whole text must be the number. Decimal must lie in the 32-bit signed range; hexadecimal
// digits give the 32-bit pattern, so "$FFFFFFFF" is -1.
std::optional<int> parseStoredInteger(std::string_view text);

// Only an optional sign and decimal digits in the 32-bit signed range: the reading of values
// whose spelling a checksum depends on, where " 900" or "$64" must not pass for a number.
std::optional<int> parseDecimalInteger(std::string_view text);

}  // namespace app

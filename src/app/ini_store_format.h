#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The on-disk encoding of the settings store: an INI-style text file. The root key's values come
// first, without a header; every sub-key follows as a "[name]" block, an empty one included.
// Names and values are percent-escaped wherever a character could break the line structure, be
// taken for a header or comment, or be lost by trimming, so any text round-trips exactly.
namespace app::ini {

struct Value {
    std::string name;
    std::string text;
};

struct Section {
    std::string name;  // "" is the root key
    std::vector<Value> values;
};

// "%XX" (upper-case hex) for '%', '=', '[', ']', '\', ';', '#', control bytes, bytes above 0x7F
// and spaces at either end; everything else as it is, so ordinary names stay readable.
std::string escape(std::string_view text);
// The inverse of escape; nullopt when a '%' is not followed by two hex digits.
std::optional<std::string> unescape(std::string_view text);

// The file's text for the given sections, the root (name "") first wherever it appears.
std::string format(const std::vector<Section>& sections);

// The sections and values of a file in file order, as written: the same name may occur more than
// once (a hand-edited file), merging is the reader's business. Values before the first header
// belong to the root, returned first and always present. A damaged line is skipped; after a
// damaged header every value up to the next good header is skipped too, so that nothing meant
// for one key lands in another.
std::vector<Section> parse(std::string_view text);

}  // namespace app::ini

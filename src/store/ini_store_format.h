#pragma once
#include <string>
#include <string_view>
#include <vector>

// The on-disk encoding of the settings store: an INI-style text file. The root key's values come
// first, without a header; every sub-key follows as a "[name]" block, an empty one included.
// Names and values are percent-escaped wherever a character could break the line structure, be
// taken for a header or comment, or be lost by trimming, so any text round-trips exactly.
// A file is shared with hand edits and other programs: every line the store cannot use (a
// comment, a damaged header and what follows it, a line without "=") is kept as it stands and
// written back unchanged, and so is every value line nobody changed.
namespace app::ini {

struct Value {
    std::string name;
    std::string text;
    // The line as the file held it, written back as long as the value is unchanged; empty for a
    // value the store wrote, which is formatted anew.
    std::string line;
    // False for a line kept only as text (a comment, a line without "=", anything under a damaged
    // header): it has no name, nobody reads it, and it is written back as `line`.
    bool readable = true;
};

struct Section {
    std::string name;  // "" is the root key
    std::vector<Value> values;
    // The header line as the file held it, written back while the name is unchanged.
    std::string header;
    // A block under a header the store cannot read: never found by name, kept as it stands.
    bool damaged = false;
};

// "%XX" (upper-case hex) for '%', '=', '[', ']', '\', ';', '#', control bytes, bytes above 0x7F
// and spaces at either end; everything else as it is, so ordinary names stay readable.
std::string escape(std::string_view text);
// The inverse of escape. A '%' that does not start two hex digits is an ordinary character, as
// a hand-written "100% mix.mid" means.
std::string unescape(std::string_view text);

// The file's text for the given sections, the root (name "") first wherever it appears.
std::string format(const std::vector<Section>& sections);

// The sections and values of a file in file order, as written: the same name may occur more than
// once (a hand-edited file), merging is the reader's business. Values before the first header
// belong to the root, returned first and always present. A damaged header starts a damaged
// section that holds every line up to the next good header, so that nothing meant for one key
// lands in another and nothing is lost.
std::vector<Section> parse(std::string_view text);

}  // namespace app::ini

// The settings file's text format on any text: what is parsed, formatted and parsed again is
// what was parsed, and escaping any text round-trips.
#include "fuzz_input.h"
#include "store/ini_store_format.h"

namespace {

// Sections and values are compared by position, so a format that reordered them would fail even
// with nothing lost. The size tests come first because they keep the indexes into b in range.
bool sameSections(const std::vector<app::ini::Section>& a, const std::vector<app::ini::Section>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].values.size() != b[i].values.size()) return false;
        for (std::size_t j = 0; j < a[i].values.size(); ++j)
            if (a[i].values[j].name != b[i].values[j].name || a[i].values[j].text != b[i].values[j].text)
                return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = app::ini::parse(text);
    // Holds for empty input too: the first section is the unnamed one, whatever the text begins
    // with.
    FUZZ_CHECK(!parsed.empty() && parsed[0].name.empty());
    const std::string formatted = app::ini::format(parsed);
    FUZZ_CHECK(sameSections(app::ini::parse(formatted), parsed));
    // Compares text, not sections: formatting must settle after one pass, though the raw input may
    // be spelled differently from formatted.
    FUZZ_CHECK(app::ini::format(app::ini::parse(formatted)) == formatted);

    const std::string escaped = app::ini::escape(text);
    FUZZ_CHECK(escaped.find_first_of("\r\n=[];#") == std::string::npos);
    FUZZ_CHECK(app::ini::unescape(escaped) == std::string(text));
    return 0;
}

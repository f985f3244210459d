// The checksum and the signer on any text: a signed text passes the check, signing it again
// changes nothing, and every value but the CRC reads as it did before.
#include <optional>
#include <set>
#include <utility>

#include "blocksets/block_set_crc.h"
#include "blocksets/block_set_signer.h"
#include "blocksets/ini_file.h"
#include "blocksets/ini_lines.h"
#include "fuzz_input.h"

namespace {

using namespace blocksets;

// Every key of the text that the reader finds, with its section, as its lines spell them.
std::set<std::pair<std::string, std::string>> keysOf(std::string_view text) {
    std::set<std::pair<std::string, std::string>> keys;
    std::optional<std::string> section;  // none before the first header
    forEachIniLine(text, [&](const IniLine& line) {
        if (line.kind == IniLineKind::Section) section = std::string(line.name);
        else if (line.kind == IniLineKind::Key && section) keys.emplace(*section, line.name);
    });
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const IniFile before = IniFile::parse(text);
    const SignedBlockSet result = signBlockSetText(text);
    FUZZ_CHECK(result.crc == blockSetChecksum(before));
    if (!result.isBlockSet) {
        FUZZ_CHECK(!before.hasSection("GENERAL"));
        FUZZ_CHECK(!result.changed);
        return 0;
    }
    FUZZ_CHECK(result.changed == (result.text != text));

    const IniFile after = IniFile::parse(result.text);
    FUZZ_CHECK(storedBlockSetCRC(after) == blockSetChecksum(after));
    FUZZ_CHECK(blockSetChecksum(after) == blockSetChecksum(before));
    FUZZ_CHECK(after.sectionNames() == before.sectionNames());
    for (const auto& [section, key] : keysOf(text)) {
        if (equalsIgnoringCase(section, "GENERAL") && equalsIgnoringCase(key, "CRC")) continue;
        FUZZ_CHECK(after.hasKey(section, key));
        FUZZ_CHECK(after.readString(section, key, "") == before.readString(section, key, ""));
    }

    const SignedBlockSet again = signBlockSetText(result.text);
    FUZZ_CHECK(again.isBlockSet && !again.changed && again.text == result.text);
    FUZZ_CHECK(again.crc == result.crc);
    return 0;
}

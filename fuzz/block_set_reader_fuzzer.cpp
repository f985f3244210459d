// The block-set reader on any file: listing (with its checksum), reading and the line scan
// agree, and nothing the file holds can crash them or make them read past the rules' limits.
#include <algorithm>
#include <fstream>

#include "blocksets/block_set_crc.h"
#include "blocksets/block_set_file.h"
#include "blocksets/block_set_list.h"
#include "blocksets/ini_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace blocksets;
    const std::filesystem::path& folder = fuzzing::scratchFolder();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder / "set.bxs", std::ios::binary | std::ios::trunc) << text;

    const BlockSetFileBytes file = readBlockSetFile(folder / "set.bxs");
    FUZZ_CHECK(file.bytes.has_value() == (size <= MaxBlockSetFileBytes));
    if (file.bytes) FUZZ_CHECK(*file.bytes == text);

    const IniFile ini = IniFile::parse(text);
    const BlockSetListing listing = FillBlockSetList(folder, nullptr);
    const bool passes = storedBlockSetCRC(ini) == blockSetChecksum(ini);
    FUZZ_CHECK(listing.damagedFile.has_value() == !passes);
    FUZZ_CHECK(listing.entries.size() == (passes ? 1u : 0u));

    const std::vector<engine::BlockShape> blocks = ReadBlockSet(folder, "set");
    const int count = ini.readInteger("GENERAL", "Count", 0);
    FUZZ_CHECK(blocks.size() == std::size_t(std::clamp(count, 0, MaxBlocksInSet)));
    for (const engine::BlockShape& block : blocks) FUZZ_CHECK(block.Color <= 0xFFFFFFu);
    for (const std::string& section : ini.sectionNames()) FUZZ_CHECK(ini.hasSection(section));
    return 0;
}

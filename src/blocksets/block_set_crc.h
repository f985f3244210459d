#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "blocksets/ini_file.h"

namespace blocksets {

// The constants of the block-set checksum. Every shipped set is signed with these values;
// changing any of them makes every existing set file fail.
struct BlockSetCrcConstants {
    static constexpr std::int32_t CountMultiplier = 40503;
    static constexpr std::int32_t CountModulus = 65521;
    static constexpr std::int32_t BaseAddend = 0x5A3C96E1;  // never 0: an unreadable file fails
    static constexpr std::int32_t RowMultiplier = 69069;
    static constexpr std::int32_t RowModulus = 999983;
    static constexpr std::int32_t NameMultiplier = 2654435;
    static constexpr std::int32_t NameModulus = 8191;
};

// The checksum of a set file's contents. It covers the block count, the rows of the blocks
// 1..Count read as integers, and the bytes of the set's Name; colours are deliberately left
// out, so users may recolour a set freely. Only BLOCK sections present in the file are
// visited (a missing one adds nothing), so a huge Count costs no time.
std::int32_t blockSetChecksum(const IniFile& ini);

// The "CRC" value the file carries (0 when it has none).
std::int32_t storedBlockSetCRC(const IniFile& ini);

// True when the set file fileName (with its extension) in folder carries the right checksum.
// A file that cannot be read has no values at all and fails.
bool CheckBlockSetCRC(const std::filesystem::path& folder, const std::string& fileName);

}  // namespace blocksets

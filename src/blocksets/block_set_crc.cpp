/*
 * Computes a set's checksum from its parsed values, not its raw bytes, and compares it with the
 * value stored in the file. The block count, the rows and the name bytes each add a multiplied and
 * reduced term to one 32-bit running sum, so the order in which sections are visited does not
 * matter. The stored CRC is no part of the sum, so it can be rewritten without altering the
 * checksum.
 */
#include "blocksets/block_set_crc.h"

#include <optional>
#include <string_view>

#include "blocksets/ini_lines.h"

namespace blocksets {

namespace {

using C = BlockSetCrcConstants;

// Products and sums wrap around in 32 bits, as two's-complement hardware does.
std::int32_t wrappedProduct(std::int32_t a, std::int32_t b) {
    return std::int32_t(std::uint32_t(a) * std::uint32_t(b));
}

std::int32_t wrappedSum(std::int32_t a, std::int32_t b) {
    return std::int32_t(std::uint32_t(a) + std::uint32_t(b));
}

// The block number k of a section named "BLOCK" + k (k in decimal, no leading zeros, k >= 1).
std::optional<std::int64_t> blockNumber(std::string_view section) {
    constexpr std::string_view prefix = "block";
    // At most ten digits are taken: enough for the largest 32-bit count, 2147483647, and far too
    // few to overflow k.
    if (section.size() <= prefix.size() || section.size() > prefix.size() + 10) return std::nullopt;
    if (!equalsIgnoringCase(section.substr(0, prefix.size()), prefix)) return std::nullopt;
    const std::string_view digits = section.substr(prefix.size());
    // readBlockSetBlocks asks for "BLOCK1", so a section such as "BLOCK01" is never read as a
    // block and must not count here.
    if (digits.front() == '0') return std::nullopt;
    std::int64_t k = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        k = k * 10 + (c - '0');
    }
    return k;
}

}  // namespace

std::int32_t blockSetChecksum(const IniFile& ini) {
    const std::int32_t n = ini.readInteger("GENERAL", "Count", 0);
    // % truncates towards zero, so a negative count gives a negative remainder.
    std::int32_t sum = wrappedSum(wrappedProduct(n, C::CountMultiplier) % C::CountModulus,
                                  C::BaseAddend);

    for (const std::string& section : ini.sectionNames()) {
        const auto k = blockNumber(section);
        if (!k || *k > n) continue;
        for (int r = 0; r <= 4; ++r) {
            const std::int32_t v = ini.readInteger(section, "ROW" + std::to_string(r), 0);
            sum = wrappedSum(sum, wrappedProduct(v, C::RowMultiplier) % C::RowModulus);
        }
    }

    for (unsigned char b : ini.readString("GENERAL", "Name", "")) {
        // The largest product, 255 * 2654435, still fits in 32 unsigned bits. The letter 'A' (65)
        // gives 172538275, which leaves 3051.
        const std::uint32_t term = (std::uint32_t(b) * std::uint32_t(C::NameMultiplier)) %
                                   std::uint32_t(C::NameModulus);
        sum = wrappedSum(sum, std::int32_t(term));
    }
    return sum;
}

std::int32_t storedBlockSetCRC(const IniFile& ini) { return ini.readInteger("GENERAL", "CRC", 0); }

bool CheckBlockSetCRC(const std::filesystem::path& folder, const std::string& fileName) {
    const IniFile ini = IniFile::load(folder / fileName);
    return storedBlockSetCRC(ini) == blockSetChecksum(ini);
}

}  // namespace blocksets

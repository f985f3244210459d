#include "designer/set_design_file.h"

#include <algorithm>
#include <cstdio>

#include "blocksets/block_set_crc.h"
#include "blocksets/block_set_file.h"
#include "blocksets/block_set_list.h"
#include "blocksets/block_set_signer.h"
#include "blocksets/ini_file.h"
#include "store/atomic_file.h"

namespace designer {

namespace {

bool isRowText(const std::string& row) {
    return row.size() == 5 && std::all_of(row.begin(), row.end(), [](char c) {
        return c == '0' || c == '1';
    });
}

std::string blockLabel(int k) { return "Block " + std::to_string(k) + ": "; }

// The problems of block k (1-based) as the reader sees them.
void addBlockProblems(const blocksets::IniFile& ini, int k, const engine::BlockShape& block,
                      std::vector<std::string>& problems) {
    const std::string section = "BLOCK" + std::to_string(k);
    if (!ini.hasSection(section)) {
        problems.push_back(blockLabel(k) + "its section [" + section +
                           "] is missing; it reads as an empty block.");
    } else {
        for (int r = 0; r <= 4; ++r) {
            const std::string key = "ROW" + std::to_string(r);
            if (!ini.hasKey(section, key))
                problems.push_back(blockLabel(k) + key + " is missing; its cells read as empty.");
            else if (const std::string row = ini.readString(section, key, ""); !isRowText(row))
                problems.push_back(blockLabel(k) + key + " is \"" + row +
                                   "\", not five digits 0 or 1; it reads as far as it can.");
        }
        if (!ini.hasKey(section, "COLOR"))
            problems.push_back(blockLabel(k) + "COLOR is missing; the block is black.");
        else if (!blocksets::parseIniInteger(ini.readString(section, "COLOR", "")))
            problems.push_back(blockLabel(k) + "COLOR is not a number; the block is black.");
    }
    if (engine::isEmpty(block.Cells))
        problems.push_back(blockLabel(k) + "it has no cells; the game skips it.");
}

std::vector<std::string> problemsOf(const blocksets::IniFile& ini,
                                    const std::vector<engine::BlockShape>& blocks) {
    std::vector<std::string> problems;
    if (!ini.hasSection("GENERAL")) problems.push_back("The [GENERAL] section is missing.");
    const int count = ini.readInteger("GENERAL", "Count", 0);
    if (!ini.hasKey("GENERAL", "Count"))
        problems.push_back("Count is missing: the game reads no blocks from this file.");
    else if (count <= 0)
        problems.push_back("Count is not a positive number: the game reads no blocks.");
    else if (count > blocksets::MaxBlocksInSet)
        problems.push_back("Count is " + std::to_string(count) + ": the game reads only the first " +
                           std::to_string(blocksets::MaxBlocksInSet) + " blocks.");
    if (count > DesignerReadLimit)
        problems.push_back("Only the first " + std::to_string(DesignerReadLimit) +
                           " blocks were opened.");
    if (blocksets::storedBlockSetCRC(ini) != blocksets::blockSetChecksum(ini))
        problems.push_back(ini.hasKey("GENERAL", "CRC")
                               ? "The checksum (CRC) does not match the contents: the game refuses "
                                 "this set until it is saved again."
                               : "The checksum (CRC) is missing: the game refuses this set until "
                                 "it is saved again.");
    for (std::size_t i = 0; i < blocks.size(); ++i)
        addBlockProblems(ini, int(i) + 1, blocks[i], problems);
    return problems;
}

// A name with blanks or quotation marks at its ends is written in quotation marks, which the
// reader takes off again, so that it reads back exactly as it was typed.
std::string nameValue(const std::string& name) {
    if (name.empty()) return name;
    const auto needsQuotes = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; };
    if (needsQuotes(name.front()) || needsQuotes(name.back())) return '"' + name + '"';
    return name;
}

std::string colorValue(tk::TColor color) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", unsigned(color & 0xFFFFFFu));
    return text;
}

}  // namespace

std::optional<OpenedBlockSet> openBlockSetFile(const std::filesystem::path& path,
                                               std::string& error) {
    const blocksets::BlockSetFileBytes file = blocksets::readBlockSetFile(path);
    if (!file.bytes) {
        error = "The file cannot be read: " + file.problem + ".";
        return std::nullopt;
    }
    const blocksets::IniFile ini = blocksets::IniFile::parse(*file.bytes);
    OpenedBlockSet opened;
    opened.design.name = ini.readString("GENERAL", "Name", "");
    opened.design.blocks = blocksets::readBlockSetBlocks(ini, DesignerReadLimit);
    opened.problems = problemsOf(ini, opened.design.blocks);
    return opened;
}

std::string blockSetFileText(const BlockSetDesign& design) {
    std::string text = "[GENERAL]\nCount=" + std::to_string(design.blocks.size()) +
                       "\nName=" + nameValue(design.name) + "\nCRC=0\n";
    for (std::size_t i = 0; i < design.blocks.size(); ++i) {
        const engine::BlockShape& block = design.blocks[i];
        text += "\n[BLOCK" + std::to_string(i + 1) + "]\n";
        for (int r = 0; r <= 4; ++r) {
            text += "ROW" + std::to_string(r) + '=';
            for (int y = 0; y < 5; ++y) text += block.Cells[r][y] ? '1' : '0';
            text += '\n';
        }
        text += "COLOR=" + colorValue(block.Color) + '\n';
    }
    return blocksets::signBlockSetText(text).text;
}

bool saveBlockSetFile(const std::filesystem::path& path, const BlockSetDesign& design) {
    return app::writeFileAtomically(path, blockSetFileText(design));
}

std::vector<tk::TColor> colorsOfSetsIn(const std::filesystem::path& folder) {
    std::vector<tk::TColor> colors;
    for (const blocksets::BlockSetEntry& entry : blocksets::FillBlockSetList(folder, {}).entries)
        for (const engine::BlockShape& block : blocksets::ReadBlockSet(folder, entry.name))
            if (std::find(colors.begin(), colors.end(), block.Color) == colors.end())
                colors.push_back(block.Color);
    return colors;
}

}  // namespace designer

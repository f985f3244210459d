#include "blocksets/block_set_signer.h"

#include <optional>

#include "blocksets/block_set_crc.h"
#include "blocksets/block_set_file.h"
#include "blocksets/ini_file.h"
#include "blocksets/ini_lines.h"
#include "store/atomic_file.h"

namespace blocksets {

SignedBlockSet signBlockSetText(std::string_view text) {
    SignedBlockSet result;
    // Computed before the edit and still right after it, because the checksum does not cover the
    // CRC key.
    result.crc = blockSetChecksum(IniFile::parse(text));
    const std::string number = std::to_string(result.crc);

    // One pass finds the CRC line the game reads, or else the line a new one would follow.
    bool inGeneral = false;
    bool firstGeneralOpen = false;              // still inside the first GENERAL section
    std::optional<IniLine> crcLine;
    std::optional<IniLine> insertAfter;
    std::optional<std::string_view> lineBreak;  // the file's own: the first one found
    forEachIniLine(text, [&](const IniLine& line) {
        if (!lineBreak && line.breakEnd > line.end)
            lineBreak = text.substr(line.end, line.breakEnd - line.end);
        if (crcLine) return;
        if (line.kind == IniLineKind::Section) {
            inGeneral = equalsIgnoringCase(line.name, "GENERAL");
            // insertAfter is empty only until the first GENERAL header, so a later GENERAL section
            // can still supply the CRC line but never the place for a new one.
            firstGeneralOpen = inGeneral && !insertAfter;
            if (firstGeneralOpen) insertAfter = line;
            return;
        }
        if (line.kind != IniLineKind::Key || !inGeneral) return;
        if (equalsIgnoringCase(line.name, "CRC")) crcLine = line;
        else if (firstGeneralOpen) insertAfter = line;
    });

    if (crcLine) {
        std::size_t begin = crcLine->rawValueBegin;
        std::size_t end = crcLine->rawValueEnd;
        // The parsed value lacks its quotation marks while the raw range includes them: "123" in
        // quotes spans five characters for a value of three.
        if (crcLine->value.size() + 2 == end - begin) {  // quoted: keep the quotation marks
            ++begin;
            --end;
        }
        result.text = std::string(text.substr(0, begin));
        result.text += number;
        result.text += text.substr(end);
        result.changed = result.text != text;
        return result;
    }
    if (!insertAfter) {
        result.isBlockSet = false;
        return result;
    }

    const IniLine& line = *insertAfter;
    result.text = std::string(text.substr(0, line.end));
    if (line.breakEnd > line.end) {
        result.text += text.substr(line.end, line.breakEnd - line.end);
        result.text += "CRC=" + number;
        result.text += lineBreak.value_or("\n");
    } else {  // the file's last line: it stays without a final line break
        result.text += lineBreak.value_or("\n");
        result.text += "CRC=" + number;
    }
    result.text += text.substr(line.breakEnd);
    result.changed = true;
    return result;
}

SignFileResult signBlockSetFile(const std::filesystem::path& path) {
    SignFileResult result;
    const BlockSetFileBytes file = readBlockSetFile(path);
    if (!file.bytes) {
        result.error = file.problem;
        return result;
    }
    const SignedBlockSet signedSet = signBlockSetText(*file.bytes);
    if (!signedSet.isBlockSet) {
        result.error = "not a block set: it has no [GENERAL] section";
        return result;
    }
    result.crc = signedSet.crc;
    if (!signedSet.changed) {
        result.ok = true;
        return result;
    }

    // The file the player named is signed, through its link when it is one: the player chose the
    // link. The writer's temporary file beside it is created anew and never followed.
    std::string error;
    if (!app::writeFileAtomically(path, signedSet.text, error)) {
        result.error = "cannot be written: " + error;
        return result;
    }
    result.ok = true;
    result.changed = true;
    return result;
}

}  // namespace blocksets

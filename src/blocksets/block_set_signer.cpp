#include "blocksets/block_set_signer.h"

#include <fstream>
#include <optional>
#include <vector>

#include "blocksets/block_set_crc.h"
#include "blocksets/ini_file.h"
#include "blocksets/ini_lines.h"

namespace blocksets {

namespace {

std::string_view lineBreakOf(std::string_view text, const std::vector<IniLine>& lines) {
    for (const IniLine& line : lines)
        if (line.breakEnd > line.end) return text.substr(line.end, line.breakEnd - line.end);
    return "\n";
}

}  // namespace

SignedBlockSet signBlockSetText(std::string_view text) {
    SignedBlockSet result;
    result.crc = blockSetChecksum(IniFile::parse(text));
    const std::string number = std::to_string(result.crc);
    const std::vector<IniLine> lines = scanIniLines(text);

    bool inGeneral = false;
    bool firstGeneralOpen = false;                 // still inside the first GENERAL section
    std::optional<std::size_t> insertAfter;        // line the new "CRC=" line would follow
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const IniLine& line = lines[i];
        if (line.kind == IniLineKind::Section) {
            inGeneral = equalsIgnoringCase(line.name, "GENERAL");
            firstGeneralOpen = inGeneral && !insertAfter;
            if (firstGeneralOpen) insertAfter = i;
            continue;
        }
        if (line.kind != IniLineKind::Key || !inGeneral) continue;
        if (equalsIgnoringCase(line.name, "CRC")) {
            std::size_t begin = line.rawValueBegin;
            std::size_t end = line.rawValueEnd;
            if (line.value.size() + 2 == end - begin) {  // quoted: keep the quotation marks
                ++begin;
                --end;
            }
            result.text = std::string(text.substr(0, begin));
            result.text += number;
            result.text += text.substr(end);
            result.changed = result.text != text;
            return result;
        }
        if (firstGeneralOpen) insertAfter = i;
    }

    const std::string_view lineBreak = lineBreakOf(text, lines);
    if (insertAfter) {
        const IniLine& line = lines[*insertAfter];
        result.text = std::string(text.substr(0, line.end));
        if (line.breakEnd > line.end) {
            result.text += text.substr(line.end, line.breakEnd - line.end);
            result.text += "CRC=" + number;
            result.text += lineBreak;
        } else {  // the file's last line: it stays without a final line break
            result.text += lineBreak;
            result.text += "CRC=" + number;
        }
        result.text += text.substr(line.breakEnd);
    } else {
        result.text = std::string(text);
        if (!lines.empty() && lines.back().breakEnd == lines.back().end) result.text += lineBreak;
        result.text += "[GENERAL]";
        result.text += lineBreak;
        result.text += "CRC=" + number;
        result.text += lineBreak;
    }
    result.changed = true;
    return result;
}

SignFileResult signBlockSetFile(const std::filesystem::path& path) {
    SignFileResult result;
    const auto bytes = readFileBytes(path);
    if (!bytes) {
        result.error = "cannot be read";
        return result;
    }
    const SignedBlockSet signedSet = signBlockSetText(*bytes);
    result.crc = signedSet.crc;
    if (!signedSet.changed) {
        result.ok = true;
        return result;
    }

    std::error_code error;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error) {
        result.error = "cannot be resolved: " + error.message();
        return result;
    }
    const std::filesystem::path temporary = target.string() + ".signing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << signedSet.text;
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            result.error = "cannot be written";
            return result;
        }
    }
    const auto permissions = std::filesystem::status(target, error).permissions();
    if (!error) std::filesystem::permissions(temporary, permissions, error);
    std::filesystem::rename(temporary, target, error);
    if (error) {
        result.error = "cannot be replaced: " + error.message();
        std::filesystem::remove(temporary, error);
        return result;
    }
    result.ok = true;
    result.changed = true;
    return result;
}

}  // namespace blocksets

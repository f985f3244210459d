#include "blocksets/block_set_signer.h"

#include <gtest/gtest.h>

#include "blocksets/block_set_crc.h"
#include "blocksets/ini_file.h"
#include "temp_folder.h"

using namespace blocksets;

namespace {

std::string withCrc(std::string text, std::int32_t crc) {
    const std::string mark = "{crc}";
    const auto at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), std::to_string(crc));
    return text;
}

// The signed text is the input with only the CRC changed or added; {crc} marks the number.
TEST(SignBlockSetText, ChangesOrAddsOnlyTheCrcLine) {
    struct Case { const char* what; std::string input; std::string expected; };
    const Case cases[] = {
        {"value replaced, spacing, quotes and CRLF kept",
         "; comment\r\n  [ general ]  \r\n  Count =  1\r\n\tcRc = \"12345\"  \r\nName='x'\r\n"
         "[BLOCK1]\r\nROW0 = 01100\r\n",
         "; comment\r\n  [ general ]  \r\n  Count =  1\r\n\tcRc = \"{crc}\"  \r\nName='x'\r\n"
         "[BLOCK1]\r\nROW0 = 01100\r\n"},
        {"empty value filled", "[GENERAL]\nCRC=\nCount=0\n", "[GENERAL]\nCRC={crc}\nCount=0\n"},
        {"the CRC the game reads: first in GENERAL, also in a repeated GENERAL",
         "[BLOCK1]\nCRC=1\n[GENERAL]\nCount=1\n[GENERAL]\nCRC=2\nCRC=3\n",
         "[BLOCK1]\nCRC=1\n[GENERAL]\nCount=1\n[GENERAL]\nCRC={crc}\nCRC=3\n"},
        {"commented CRC is no CRC: added after the last key of GENERAL",
         "[GENERAL]\r\n;CRC=5\r\nCount=1\r\n\r\n; block\r\n[BLOCK1]\r\nROW0=1\r\n",
         "[GENERAL]\r\n;CRC=5\r\nCount=1\r\nCRC={crc}\r\n\r\n; block\r\n[BLOCK1]\r\nROW0=1\r\n"},
        {"added after a header without keys", "[GENERAL]\n\n[BLOCK1]\n", "[GENERAL]\nCRC={crc}\n\n[BLOCK1]\n"},
        {"last line without a line break stays so", "[GENERAL]\nCount=0", "[GENERAL]\nCount=0\nCRC={crc}"},
        {"a byte-order mark does not hide the header, and stays",
         "\xEF\xBB\xBF[GENERAL]\r\nCount=0\r\n", "\xEF\xBB\xBF[GENERAL]\r\nCount=0\r\nCRC={crc}\r\n"},
    };
    for (const auto& c : cases) {
        const SignedBlockSet result = signBlockSetText(c.input);
        const IniFile signedIni = IniFile::parse(result.text);
        EXPECT_EQ(result.crc, blockSetChecksum(IniFile::parse(c.input))) << c.what;
        EXPECT_EQ(result.text, withCrc(c.expected, result.crc)) << c.what;
        EXPECT_EQ(storedBlockSetCRC(signedIni), blockSetChecksum(signedIni)) << c.what;
        EXPECT_TRUE(result.changed) << c.what;
        EXPECT_FALSE(signBlockSetText(result.text).changed) << c.what << ": signing twice";
    }
}

// A GENERAL made up by the signer would hold only a CRC: a valid set of no blocks.
TEST(SignBlockSetText, AddsNoGeneralSectionToATextWithoutOne) {
    for (const char* text : {"", "; empty\r\n[BLOCK1]\r\nROW0=1", "[GENERAL\xEF\xBB\xBF]\nCount=1\n",
                             "\xEF\xBB\xBF\xEF\xBB\xBF[GENERAL]\nCount=1\n", "\x89PNG\r\n\x1A\n"}) {
        const SignedBlockSet result = signBlockSetText(text);
        EXPECT_FALSE(result.isBlockSet) << text;
        EXPECT_FALSE(result.changed) << text;
    }
}

TEST(SignBlockSetFile, SignedFilePassesTheCheckWithOnlyTheCrcLineChanged) {
    TempFolder folder;
    const std::string original =
        "; A hand-written set\r\n"
        "[General]\r\n"
        "   Count   =  2   \r\n"
        "Name = \"  Odd  spacing \"\r\n"
        "CRC = 0\r\n"
        "\r\n"
        "[block2]\r\n"
        "ROW0='11100'\r\n"
        "COLOR = $FF\r\n"
        "[BLOCK1]\r\n"
        "\tROW4\t=\t1\r\n";
    folder.write("hand.bxs", original);
    EXPECT_FALSE(CheckBlockSetCRC(folder.path(), "hand.bxs"));

    const SignFileResult result = signBlockSetFile(folder.path() / "hand.bxs");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(CheckBlockSetCRC(folder.path(), "hand.bxs"));

    std::string expected = original;
    expected.replace(expected.find("CRC = 0"), 7, "CRC = " + std::to_string(result.crc));
    EXPECT_EQ(folder.read("hand.bxs"), expected);

    const SignFileResult again = signBlockSetFile(folder.path() / "hand.bxs");
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(again.crc, result.crc);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1) << "no temporary file left behind";
}

TEST(SignBlockSetFile, ReportsAFileThatCannotBeReadOrIsNoBlockSetAndLeavesItAlone) {
    TempFolder folder;
    const SignFileResult missing = signBlockSetFile(folder.path() / "missing.bxs");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing.bxs"));

    const std::string misspelt = "[GENREAL]\nCount=1\n[BLOCK1]\nROW0=1\n";
    folder.write("misspelt.bxs", misspelt);
    const SignFileResult notASet = signBlockSetFile(folder.path() / "misspelt.bxs");
    EXPECT_FALSE(notASet.ok);
    EXPECT_NE(notASet.error.find("not a block set"), std::string::npos) << notASet.error;
    EXPECT_EQ(folder.read("misspelt.bxs"), misspelt);
}

// A link planted at a name the signer might take for its temporary file (the writer's own, and
// the one an earlier signer used) is never written through: the victim keeps its text and mode.
TEST(SignBlockSetFile, NeverWritesThroughALinkAtATemporaryName) {
    namespace fs = std::filesystem;
    for (const char* temporary : {".tmp", ".signing"}) {
        TempFolder folder, elsewhere;
        const auto set = folder.write("My.bxs", "[GENERAL]\nCount=0\n");
        const auto victim = elsewhere.write("victim.txt", "not a set");
        fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
        fs::create_symlink(victim, folder.path() / ("My.bxs" + std::string(temporary)));

        const SignFileResult result = signBlockSetFile(set);
        ASSERT_TRUE(result.ok) << temporary << ": " << result.error;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(set))) << temporary;
        EXPECT_TRUE(CheckBlockSetCRC(folder.path(), "My.bxs")) << temporary;
        EXPECT_EQ(elsewhere.read("victim.txt"), "not a set") << temporary;
        EXPECT_EQ(fs::status(victim).permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << temporary;
    }
}

// A link the player names is theirs: the set it points to is signed and the link stays.
TEST(SignBlockSetFile, SignsTheSetALinkNamesAndKeepsTheLink) {
    namespace fs = std::filesystem;
    TempFolder folder, sets;
    sets.write("Real.bxs", "[GENERAL]\nCount=0\n");
    fs::create_symlink(sets.path() / "Real.bxs", folder.path() / "Link.bxs");

    const SignFileResult result = signBlockSetFile(folder.path() / "Link.bxs");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(fs::is_symlink(folder.path() / "Link.bxs"));
    EXPECT_TRUE(CheckBlockSetCRC(sets.path(), "Real.bxs"));
    EXPECT_EQ(std::distance(fs::directory_iterator(sets.path()), fs::directory_iterator()), 1);
}

}  // namespace

/*
 * Exercises the settings store against real files in temporary folders, then its default path, its
 * escaping of text and the fixed preference defaults. Tests of stored values often write through
 * one store and open a second one on the same path, so the second can only know what reached the
 * disk. Others look at the raw text, or put hand-written text in place before a store opens it.
 * The empty section name stands for the root, whose values come before every section in what the
 * store writes. Expected values and read defaults are usually chosen to differ, so a value that
 * was lost cannot pass as one that was read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "store/ini_store_format.h"
#include "store/settings_store.h"

namespace fs = std::filesystem;
using app::SettingsStore;

namespace {

// Gives each test a folder of its own, so no test sees another's file and the tests may run in any
// order.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string, and afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "brixel-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Only dir exists at this point. The two folders below it are left to the store, so a
        // first write also has to create the path to its file.
        file = dir / "Korvane Software" / "Mentavio" / "Brixel.ini";
    }
    void TearDown() override {
        // The overload with an error code does not report a file system failure by throwing, so a
        // folder that cannot be removed does not fail the test.
        std::error_code error;
        fs::remove_all(dir, error);
    }

    // Reads the file anew at each call, in binary so that carriage returns and stray bytes show as
    // they are. A missing file gives an empty text.
    std::string fileText() const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the whole file, creating its folders first because SetUp does not. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before a test
    // opens a store on it.
    void setFileText(const std::string& text) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Needs the folder to exist, since directory_iterator throws otherwise; call it after
    // something has been written.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path dir;
    fs::path file;
};

// --- encoding of values --------------------------------------------------------------------

TEST_F(SettingsStoreTest, MissingFileGivesEmptyStoreAndCreatesNothing) {
    SettingsStore store(file);
    EXPECT_EQ(store.ReadString("", "MIDI", "dflt"), "dflt");
    EXPECT_EQ(store.ReadInteger("", "Left", 17), 17);
    EXPECT_TRUE(store.ReadBool("", "Sound", true));
    // The root counts as a section that exists even when there is no file, while a named section
    // has to be created first.
    EXPECT_TRUE(store.SectionExists(""));
    EXPECT_FALSE(store.SectionExists("Setup0"));
    // Checked last, after all the reads, because opening a store and asking it for values must not
    // create the file.
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SettingsStoreTest, IntegerTextsAndWhatTheyRead) {
    struct Case {
        const char* text;
        int expected;
    };
    // None of the expected numbers equals this one, so getting it back can only mean that the text
    // was refused.
    const int d = -777;  // the default
    // Hexadecimal text, marked by $ or 0x, may fill all 32 bits and is then taken as a signed
    // number: $FFFFFFFF has every bit set and reads as -1. Decimal text has to fit the signed
    // range, so 2147483648 is refused. Blanks may lead but not trail, and a sign goes before the
    // hexadecimal mark, so -$10 is -16 but $-1 is refused. The smallest int is spelled -2147483647
    // - 1 because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"42", 42}, {"0", 0}, {"007", 7}, {"  42", 42}, {"\t5", 5}, {"+7", 7}, {"-7", -7},
        {"$1F", 31}, {"$1f", 31}, {"0x1f", 31}, {"0X1F", 31}, {"-$10", -16}, {"+0x10", 16},
        {" -0x10", -16}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647}, {"$FFFFFFFF", -1}, {"0x80000000", -2147483647 - 1},
        // Not a number, or not only a number, or too big for 32 bits: the default.
        {"2147483648", d}, {"-2147483649", d}, {"99999999999999999999", d}, {"$100000000", d},
        {"42 ", d}, {"4 2", d}, {"", d}, {"   ", d}, {"abc", d}, {"12abc", d}, {"1e3", d},
        {"1.5", d}, {"$", d}, {"0x", d}, {"-", d}, {"+", d}, {"$-1", d}, {"--1", d}, {"$G", d},
        {"0x1g", d}, {"x10", d},
    };
    SettingsStore store(file);
    for (const Case& c : cases) {
        store.WriteString("", "Value", c.text);
        EXPECT_EQ(store.ReadInteger("", "Value", d), c.expected) << "text \"" << c.text << "\"";
    }
}

TEST_F(SettingsStoreTest, IntegersAreWrittenAsDecimalText) {
    SettingsStore store(file);
    store.WriteInteger("", "Left", -5);
    store.WriteInteger("Setup0", "BWidth", 2147483647);
    // Reading the numbers back as strings shows the stored text itself; ReadInteger alone would
    // also accept a hexadecimal form.
    EXPECT_EQ(store.ReadString("", "Left", ""), "-5");
    EXPECT_EQ(store.ReadString("Setup0", "BWidth", ""), "2147483647");
    SettingsStore reread(file);
    EXPECT_EQ(reread.ReadInteger("", "Left", 0), -5);
    EXPECT_EQ(reread.ReadInteger("Setup0", "BWidth", 0), 2147483647);
}

TEST_F(SettingsStoreTest, BooleansAreZeroOrOneAndReadAsIntegers) {
    SettingsStore store(file);
    store.WriteBool("", "Sound", true);
    store.WriteBool("", "Music", false);
    EXPECT_EQ(store.ReadString("", "Sound", ""), "1");
    EXPECT_EQ(store.ReadString("", "Music", ""), "0");
    EXPECT_FALSE(store.ReadBool("", "Music", true));

    store.WriteString("", "Sound", "2");
    EXPECT_TRUE(store.ReadBool("", "Sound", false));  // any non-zero number is true
    store.WriteString("", "Sound", "-1");
    EXPECT_TRUE(store.ReadBool("", "Sound", false));
    // The $ form is understood here as well, because a boolean is read by the same rules as an
    // integer.
    store.WriteString("", "Sound", "$0");
    EXPECT_FALSE(store.ReadBool("", "Sound", true));
    store.WriteString("", "Sound", "abc");  // not a number: the default
    // Read once with each default: the answer follows the default, so the text counts as no value
    // at all rather than as false.
    EXPECT_TRUE(store.ReadBool("", "Sound", true));
    EXPECT_FALSE(store.ReadBool("", "Sound", false));
    store.WriteString("", "Sound", "true");  // words are not numbers either
    EXPECT_FALSE(store.ReadBool("", "Sound", false));
    EXPECT_TRUE(store.ReadBool("", "Missing", true));
    EXPECT_FALSE(store.ReadBool("", "Missing", false));
}

// The text is planted before the store opens, so it has not passed through WriteBool, which stores
// only 0 or 1. Sound and Next are read with the opposite default, while Music falls back to its
// own.
TEST_F(SettingsStoreTest, StoredSoundOfTwoReadsTrueAfterRestart) {
    setFileText("Sound=2\nMusic=abc\nNext=0\n");
    SettingsStore store(file);
    EXPECT_TRUE(store.ReadBool("", "Sound", false));
    EXPECT_TRUE(store.ReadBool("", "Music", true));
    EXPECT_FALSE(store.ReadBool("", "Next", true));
}

TEST_F(SettingsStoreTest, TextReadsAsStoredIncludingEmpty) {
    SettingsStore store(file);
    // Inside a value the characters #, ; and = are plain text: they neither start a comment nor
    // split the pair a second time.
    store.WriteString("", "MIDI", "/home/p/My Music/Song #1;a=b.mid");
    store.WriteString("", "Empty", "");
    SettingsStore reread(file);
    EXPECT_EQ(reread.ReadString("", "MIDI", ""), "/home/p/My Music/Song #1;a=b.mid");
    EXPECT_TRUE(reread.ValueExists("", "Empty"));
    // A stored empty text is an answer of its own. The default is for names that are missing, so
    // it must not replace it.
    EXPECT_EQ(reread.ReadString("", "Empty", "dflt"), "");
}

// --- names that could break the format ------------------------------------------------------

TEST_F(SettingsStoreTest, AwkwardNamesRoundTripWithoutTouchingOtherKeys) {
    // Each entry would damage a naive writer in its own way: by splitting a line, closing a header
    // early, looking like a comment or an escape, or losing blanks at its ends. The one with a
    // zero byte gives its length, 3 + 1 + 4 = 8, because the string would otherwise stop at that
    // byte.
    const std::vector<std::string> names = {
        "back\\slash", "\\absolute\\path", "a=b", "=", "]", "[", "[Setup0]", "x]\n[Setup0", "100%",
        "%41", " spaced name ", "  ", "Ölig-Block", "日本", "semi;colon", ";lead", "#hash",
        "tab\tname", "line\nbreak\r", std::string("nul\0byte", 8), "\x7f", "4-block",
    };
    {
        SettingsStore store(file);
        store.WriteBool("", "Sound", true);
        store.WriteInteger("Setup0", "BWidth", 10);
        store.WriteString("Other", "Kept", "yes");
        for (const std::string& name : names) {
            // Every name is used in all four places, as a root value, a section, a value within
            // that section and a value's text, since each has to survive the format.
            store.WriteString("", name, "root " + name);
            store.WriteString(name, name, "value " + name);
            store.WriteString(name, "Plain", name);
        }
        // A value text that looks like lines of the file stays one value.
        store.WriteString("Other", "Tricky", "1\n[Setup0]\nBWidth=99\n");
    }
    SettingsStore reread(file);
    for (const std::string& name : names) {
        EXPECT_TRUE(reread.SectionExists(name)) << name;
        EXPECT_EQ(reread.ReadString("", name, "?"), "root " + name) << name;
        EXPECT_EQ(reread.ReadString(name, name, "?"), "value " + name) << name;
        EXPECT_EQ(reread.ReadString(name, "Plain", "?"), name) << name;
    }
    EXPECT_EQ(reread.ReadString("Other", "Tricky", ""), "1\n[Setup0]\nBWidth=99\n");
    EXPECT_TRUE(reread.ReadBool("", "Sound", false));
    EXPECT_EQ(reread.ReadInteger("Setup0", "BWidth", 0), 10);
    // The name holding a line break followed by [Setup0 would, if written raw, open the real
    // Setup0 and drop its Plain value there.
    EXPECT_EQ(reread.ReadString("Setup0", "Plain", "none"), "none");
    EXPECT_EQ(reread.ReadString("Other", "Kept", ""), "yes");
    // Section x would appear if that same name's bracket had closed the header early, and section
    // back if a backslash were taken as a path separator.
    EXPECT_FALSE(reread.SectionExists("x"));
    EXPECT_FALSE(reread.SectionExists("back"));

    // Every line of the file is a comment, a header or one name=value pair.
    std::istringstream lines(fileText());
    int headers = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            ++headers;
            // Searching from the second character, the first bracket found must be the last
            // character of the line, so no bracket from a name is left unescaped in a header.
            EXPECT_EQ(line.find_first_of("[]", 1), line.size() - 1) << line;
        } else {
            EXPECT_EQ(std::count(line.begin(), line.end(), '='), 1) << line;
        }
        // Only printable ASCII may reach the file. The test holds for signed and unsigned char
        // alike: a byte of 0x80 or more is either negative and fails the lower bound, or fails the
        // upper one.
        for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << line;
    }
    // One header for each of the 22 names plus the two ordinary sections makes 24. More would mean
    // a section was split, fewer that two were merged.
    EXPECT_EQ(headers, static_cast<int>(names.size()) + 2);  // + Setup0, Other
}

TEST_F(SettingsStoreTest, OrdinaryNamesStayReadableInTheFile) {
    SettingsStore store(file);
    store.WriteBool("", "Sound", true);
    store.WriteString("", "4-block set", "1");
    store.WriteInteger("Setup0", "BWidth", 10);
    // A blank is escaped only at the start or end of a text, where reading would trim it; the
    // blank inside "4-block set" stays as it is.
    store.WriteString("", " edge", "x ");
    const std::string text = fileText();
    // The line breaks in the pattern pin a whole line, so a longer name that ends in Sound, or a
    // longer value, would not match.
    EXPECT_NE(text.find("\nSound=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n4-block set=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[Setup0]\nBWidth=10\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n%20edge=x%20\n"), std::string::npos) << text;
    // The root's values come before every section.
    EXPECT_LT(text.find("Sound=1"), text.find("[Setup0]"));
}

TEST_F(SettingsStoreTest, RootValuesWrittenAfterASectionStillComeFirstOnDisk) {
    {
        SettingsStore store(file);
        store.WriteInteger("Setup0", "BWidth", 10);
        store.WriteInteger("", "Left", 3);
    }
    SettingsStore reread(file);
    EXPECT_EQ(reread.ReadInteger("", "Left", 0), 3);
    // Had Left been appended after the section, a reload would have placed it under [Setup0],
    // because a value belongs to the header above it.
    EXPECT_FALSE(reread.ValueExists("Setup0", "Left"));
    EXPECT_EQ(reread.ReadInteger("Setup0", "BWidth", 0), 10);
}

// --- letter case ----------------------------------------------------------------------------

TEST_F(SettingsStoreTest, NamesCompareWithoutCaseAndKeepTheirFirstSpelling) {
    {
        SettingsStore store(file);
        store.WriteInteger("", "DropSpeed", 5);
        EXPECT_EQ(store.ReadInteger("", "dropspeed", 0), 5);
        EXPECT_TRUE(store.ValueExists("", "DROPSPEED"));
        store.WriteInteger("", "DROPSPEED", 7);  // replaces, keeps "DropSpeed"
        EXPECT_EQ(store.ReadInteger("", "DropSpeed", 0), 7);

        // The section takes its spelling from this call and the value takes its own from the first
        // write below, so the file must show Setup0 together with bwidth.
        store.CreateSection("Setup0");
        store.WriteString("SETUP0", "bwidth", "12");
        store.WriteString("setup0", "BWIDTH", "13");
        EXPECT_TRUE(store.SectionExists("sEtUp0"));
    }
    const std::string text = fileText();
    EXPECT_NE(text.find("\nDropSpeed=7\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("DROPSPEED"), std::string::npos) << text;
    EXPECT_NE(text.find("[Setup0]\nbwidth=13\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("SETUP0"), std::string::npos) << text;

    SettingsStore reread(file);
    EXPECT_EQ(reread.ReadInteger("", "dropSPEED", 0), 7);
    EXPECT_EQ(reread.ReadInteger("SETUP0", "BWidth", 0), 13);
}

// Folding covers only the ASCII letters, so Ö and ö remain different and the two writes make two
// values instead of one replacing the other.
TEST_F(SettingsStoreTest, NonAsciiLettersCompareExactly) {
    SettingsStore store(file);
    store.WriteString("", "Ölig", "upper");
    store.WriteString("", "ölig", "lower");
    EXPECT_EQ(store.ReadString("", "Ölig", ""), "upper");
    EXPECT_EQ(store.ReadString("", "ölig", ""), "lower");
    EXPECT_EQ(store.ReadString("", "ÖLIG", ""), "upper");  // the ASCII letters still fold
}

// --- sections -------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, WritingAValueCreatesItsSection) {
    SettingsStore store(file);
    EXPECT_FALSE(store.SectionExists("Setup3"));
    store.WriteBool("Setup3", "Insects", true);
    EXPECT_TRUE(store.SectionExists("Setup3"));
    // A fresh store finds the section, so the write has reached the disk and not just the memory
    // of the first store.
    EXPECT_TRUE(SettingsStore(file).SectionExists("Setup3"));
}

TEST_F(SettingsStoreTest, RenameMovesAllValuesAndReplacesTheTarget) {
    {
        SettingsStore store(file);
        store.WriteString("Setup1", "CurrSetup", "Mine");
        store.WriteInteger("Setup1", "BWidth", 12);
        store.WriteInteger("Setup1", "BHeight", 30);
        store.WriteString("Setup0", "CurrSetup", "Old");
        store.WriteInteger("Setup0", "Insects", 1);
        // The source is found without regard to case. The target is replaced and not merged, which
        // is why Insects, present only in the old Setup0, must be gone afterwards.
        store.RenameSection("setup1", "Setup0");
        EXPECT_FALSE(store.SectionExists("Setup1"));
    }
    SettingsStore reread(file);
    EXPECT_FALSE(reread.SectionExists("Setup1"));
    EXPECT_EQ(reread.ReadString("Setup0", "CurrSetup", ""), "Mine");
    EXPECT_EQ(reread.ReadInteger("Setup0", "BWidth", 0), 12);
    EXPECT_EQ(reread.ReadInteger("Setup0", "BHeight", 0), 30);
    EXPECT_FALSE(reread.ValueExists("Setup0", "Insects"));  // the old target is gone
}

TEST_F(SettingsStoreTest, RenameOfAMissingSectionOrOfTheRootChangesNothing) {
    SettingsStore store(file);
    store.WriteString("Setup0", "CurrSetup", "Kept");
    store.WriteString("", "Sound", "1");
    // The target exists here but the source does not. A rename that cleared its target before
    // looking for the source would lose Setup0.
    store.RenameSection("Setup9", "Setup0");
    store.RenameSection("", "Setup5");
    // The root can be neither the source nor the target. Replacing it would drop Sound, which is
    // checked below.
    store.RenameSection("Setup0", "");
    EXPECT_EQ(store.ReadString("Setup0", "CurrSetup", ""), "Kept");
    EXPECT_FALSE(store.SectionExists("Setup5"));
    EXPECT_TRUE(store.ValueExists("", "Sound"));
}

TEST_F(SettingsStoreTest, RenameToAnotherSpellingTakesTheNewSpelling) {
    SettingsStore store(file);
    store.WriteInteger("setup0", "BWidth", 10);
    // Source and target are the same section when case is ignored, so clearing the target first
    // would delete the very values being moved.
    store.RenameSection("SETUP0", "Setup0");
    EXPECT_EQ(store.ReadInteger("Setup0", "BWidth", 0), 10);
    EXPECT_NE(fileText().find("[Setup0]\nBWidth=10\n"), std::string::npos) << fileText();
}

TEST_F(SettingsStoreTest, DeleteSectionAndDeleteValue) {
    {
        SettingsStore store(file);
        store.WriteString("Setup0", "CurrSetup", "A");
        store.WriteString("Setup1", "CurrSetup", "B");
        store.WriteString("", "Sound", "1");
        store.WriteString("", "Music", "1");
        store.DeleteSection("SETUP0");
        store.DeleteValue("", "music");
        // Deleting what is not there does nothing, whether the value, its section or the whole
        // section is missing.
        store.DeleteValue("", "NoSuchValue");
        store.DeleteValue("NoSuchSection", "Sound");
        store.DeleteSection("NoSuchSection");
        store.DeleteSection("");  // the key itself stays
        EXPECT_FALSE(store.SectionExists("Setup0"));
        EXPECT_FALSE(store.ValueExists("", "Music"));
    }
    SettingsStore reread(file);
    EXPECT_FALSE(reread.SectionExists("Setup0"));
    EXPECT_EQ(reread.ReadString("Setup0", "CurrSetup", "none"), "none");
    EXPECT_EQ(reread.ReadString("Setup1", "CurrSetup", ""), "B");
    // Asking to delete the root leaves its values too; Sound is still there after the reload.
    EXPECT_TRUE(reread.ValueExists("", "Sound"));
    EXPECT_FALSE(reread.ValueExists("", "Music"));
    EXPECT_TRUE(reread.SectionExists(""));
}

TEST_F(SettingsStoreTest, EmptySectionsSurviveAReload) {
    {
        SettingsStore store(file);
        store.CreateSection("Empty One");
        store.WriteString("Emptied", "Only", "x");
        // Removing the last value does not remove its section. The header has to be written with
        // nothing below it, or the section would vanish at the next load.
        store.DeleteValue("Emptied", "Only");
    }
    SettingsStore reread(file);
    EXPECT_TRUE(reread.SectionExists("empty one"));
    EXPECT_TRUE(reread.SectionExists("Emptied"));
    EXPECT_FALSE(reread.ValueExists("Emptied", "Only"));
}

// --- the file -------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, HandEditedLinesAreReadWhereTheyCanBeAndAllWrittenBackUnchanged) {
    // These lines must come back in this order, apart from the one the loop below leaves out. They
    // mix comments, loose words, bad escapes and broken headers with ordinary pairs.
    const std::vector<std::string> kept = {
        "; a comment",
        "# another",
        "  Sound = 2  ",
        "just some words",
        "MIDI=/home/me/100% mix.mid",
        "Bad%zz=1",
        "Bad2=%4",
        "[Setup0]",
        "BWidth=10",
        "Name=50% off",
        "[Broken",
        "Lost=1",
        "[a]b]",
        "AlsoLost=1",
        "[ Setup1 ]",
        "BWidth=11",
    };
    // The text starts with a UTF-8 byte order mark and its lines end in CR LF, as some editors
    // save them; neither may become part of a name or a value.
    std::string text = "\xEF\xBB\xBF";
    for (const std::string& line : kept) text += line + "\r\n";
    // The added lines test merging: bwidth=12 still falls under Setup1, [setup0] returns to a
    // section already seen, and [] leads back to the root. The last line has no line break and
    // must still be read.
    setFileText(text + "bwidth=12\r\n[setup0]\r\nBHeight=20\r\n[]\r\nMusic=0");

    SettingsStore store(file);
    // Blanks around the name and around the value are dropped on reading, though the line itself
    // is written back with them.
    EXPECT_EQ(store.ReadInteger("", "Sound", 0), 2);
    // A '%' that starts no escape is an ordinary character.
    EXPECT_EQ(store.ReadString("", "MIDI", ""), "/home/me/100% mix.mid");
    EXPECT_EQ(store.ReadString("", "Bad%zz", ""), "1");
    // The escape needs two hexadecimal digits, and here the line ends after one, so the text is
    // kept as it stands.
    EXPECT_EQ(store.ReadString("", "Bad2", ""), "%4");
    EXPECT_EQ(store.ReadString("Setup0", "Name", ""), "50% off");
    EXPECT_EQ(store.ReadInteger("Setup0", "BWidth", 0), 10);
    EXPECT_EQ(store.ReadInteger("Setup0", "BHeight", 0), 20);  // a repeated section merges
    // Nothing under a damaged header reaches the key before it.
    EXPECT_FALSE(store.ValueExists("Setup0", "Lost"));
    EXPECT_FALSE(store.ValueExists("Setup0", "AlsoLost"));
    EXPECT_FALSE(store.SectionExists("Broken"));
    EXPECT_EQ(store.ReadInteger("Setup1", "BWidth", 0), 12);  // the later value wins
    EXPECT_FALSE(store.ReadBool("", "Music", true));

    // A write elsewhere leaves every line nobody changed as it stood, in its place.
    store.WriteInteger("Setup0", "BHeight", 21);
    store.WriteInteger("", "Left", 3);
    const std::string written = fileText();
    std::size_t from = 0;
    for (const std::string& line : kept) {
        if (line == "BWidth=11") continue;  // merged with its repeat, which wins
        // Each search starts where the previous match ended, so the order of the lines is checked
        // and not just their presence. A match needs the line break directly after the text, so
        // the carriage returns must be gone from the written file.
        const std::size_t at = written.find(line + "\n", from);
        ASSERT_NE(at, std::string::npos) << line << "\n" << written;
        from = at + line.size();
    }
    SettingsStore reread(file);
    EXPECT_EQ(reread.ReadString("", "MIDI", ""), "/home/me/100% mix.mid");
    EXPECT_EQ(reread.ReadInteger("Setup0", "BHeight", 0), 21);
    EXPECT_EQ(reread.ReadInteger("", "Left", 0), 3);
    // Asked again after the write, since a damaged header that was dropped or moved would let the
    // lines below it slip into Setup0.
    EXPECT_FALSE(reread.ValueExists("Setup0", "Lost"));
}

TEST_F(SettingsStoreTest, WritesLeaveNoTemporaryFilesBehind) {
    SettingsStore store(file);
    // There is no batch here, so the store saves after each of the five calls and has five chances
    // to leave something behind.
    for (int i = 0; i < 5; ++i) store.WriteInteger("", "Value" + std::to_string(i), i);
    EXPECT_FALSE(store.lastWriteFailed());
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"Brixel.ini", "Brixel.ini.lock"}));
}

TEST_F(SettingsStoreTest, AnUnwritableFolderLeavesTheStoreWorkingInMemory) {
    // Root may write anywhere, so the folder is made impossible: its place is taken by a file.
    fs::create_directories(dir / "Korvane Software");
    std::ofstream(dir / "Korvane Software" / "Mentavio") << "in the way";
    {
        SettingsStore store(file);
        store.WriteBool("", "Sound", false);
        EXPECT_TRUE(store.lastWriteFailed());
        // Further changes of different kinds follow the failed write. They have to work on the
        // copy in memory, and the failure must stay reported while the path is blocked.
        store.WriteInteger("Setup0", "BWidth", 14);
        store.CreateSection("Setup1");
        store.RenameSection("Setup1", "Setup2");
        EXPECT_FALSE(store.ReadBool("", "Sound", true));
        EXPECT_EQ(store.ReadInteger("Setup0", "BWidth", 0), 14);
        EXPECT_TRUE(store.SectionExists("Setup2"));
        EXPECT_TRUE(store.lastWriteFailed());

        // Once the way is clear, the next call writes everything kept in memory, even one
        // that changes nothing.
        fs::remove(dir / "Korvane Software" / "Mentavio");
        store.WriteBool("", "Sound", false);
        EXPECT_FALSE(store.lastWriteFailed());
    }
    SettingsStore reread(file);
    EXPECT_FALSE(reread.ReadBool("", "Sound", true));
    EXPECT_EQ(reread.ReadInteger("Setup0", "BWidth", 0), 14);
    // Setup2 came about by a rename while nothing could be saved, so the late write must carry the
    // state as it stands and not just the values.
    EXPECT_TRUE(reread.SectionExists("Setup2"));
}

TEST_F(SettingsStoreTest, AStoreWithoutAFileWorksInMemory) {
    // The braces matter: with round brackets this line would declare a function instead of
    // creating a store.
    SettingsStore store{fs::path()};
    store.WriteInteger("", "Left", 4);
    EXPECT_EQ(store.ReadInteger("", "Left", 0), 4);
    EXPECT_FALSE(store.lastWriteFailed());  // nothing was tried
}

TEST_F(SettingsStoreTest, ABatchWritesTheFileOnceAtItsEnd) {
    SettingsStore store(file);
    store.WriteBool("", "Sound", true);
    {
        SettingsStore::Batch batch(store);
        store.WriteBool("", "Music", false);
        {
            // Batches may nest. The end of this one must not write, because the outer one is still
            // open.
            SettingsStore::Batch inner(store);
            store.WriteInteger("", "Left", 5);
        }
        store.WriteInteger("", "Top", 6);
        EXPECT_TRUE(store.ReadBool("", "Sound", false));
        EXPECT_EQ(store.ReadInteger("", "Left", 0), 5);  // reads see the batch's changes
        // Opened after the inner batch has ended but before the outer one has: it sees only Sound,
        // written before either began. It also shows that another store can read the file while a
        // batch is open.
        SettingsStore onDisk(file);
        EXPECT_TRUE(onDisk.ValueExists("", "Sound"));
        EXPECT_FALSE(onDisk.ValueExists("", "Music"));
        EXPECT_FALSE(onDisk.ValueExists("", "Left"));
    }
    SettingsStore onDisk(file);
    EXPECT_FALSE(onDisk.ReadBool("", "Music", true));
    EXPECT_EQ(onDisk.ReadInteger("", "Left", 0), 5);
    EXPECT_EQ(onDisk.ReadInteger("", "Top", 0), 6);
}

// A batch that changed nothing must not create the file, so merely opening and closing one leaves
// no trace.
TEST_F(SettingsStoreTest, AnEmptyBatchWritesNothing) {
    SettingsStore store(file);
    { SettingsStore::Batch batch(store); }
    EXPECT_FALSE(fs::exists(file));
}

// --- where the file lives -------------------------------------------------------------------

TEST(SettingsStorePath, UsesXdgConfigHomeWhenSet) {
    // Both folders are passed in as arguments, so the rule can be checked without changing the
    // environment of the test process. The first one wins when it is usable.
    EXPECT_EQ(SettingsStore::defaultPath("/x/conf", "/home/p"),
              fs::path("/x/conf/Korvane Software/Mentavio/Brixel.ini"));
}

TEST(SettingsStorePath, FallsBackToHomeConfig) {
    const fs::path expected("/home/p/.config/Korvane Software/Mentavio/Brixel.ini");
    // A null first argument stands for a variable that is not set, and an empty one is treated the
    // same way.
    EXPECT_EQ(SettingsStore::defaultPath(nullptr, "/home/p"), expected);
    EXPECT_EQ(SettingsStore::defaultPath("", "/home/p"), expected);
    EXPECT_EQ(SettingsStore::defaultPath("relative/conf", "/home/p"), expected);  // invalid by XDG rules
}

TEST(SettingsStorePath, EmptyWithoutAnyUsableFolder) {
    // The result is an empty path and not an error; a store given an empty path keeps its values
    // in memory only.
    EXPECT_TRUE(SettingsStore::defaultPath(nullptr, nullptr).empty());
    EXPECT_TRUE(SettingsStore::defaultPath("", "").empty());
}

// --- the encoding alone ---------------------------------------------------------------------

TEST(IniStoreFormat, EscapesOnlyWhatCouldBreakTheLine) {
    EXPECT_EQ(app::ini::escape("Setup 0-x_y.z"), "Setup 0-x_y.z");
    // Each escape is a percent sign and the byte in two upper-case hexadecimal digits: = is 0x3D
    // and becomes %3D. The percent sign has to be escaped too, or a name such as %41 would come
    // back as A.
    EXPECT_EQ(app::ini::escape("a=b%[c]\\;#"), "a%3Db%25%5Bc%5D%5C%3B%23");
    EXPECT_EQ(app::ini::escape("  a b  "), "%20%20a b%20%20");
    // Escaping works on bytes and not on letters, so Ö, two bytes in UTF-8, becomes two escapes.
    EXPECT_EQ(app::ini::escape("\xC3\x96\n"), "%C3%96%0A");
    // Reading accepts lower-case digits as well, although writing uses upper case.
    EXPECT_EQ(app::ini::unescape("%c3%96x"), "\xC3\x96x");
    for (const char* literal : {"%", "%4", "%4G", "100% mix", "50%"}) EXPECT_EQ(app::ini::unescape(literal), literal);
    // The first percent sign is followed by another one, so it starts no escape and stays; %41
    // after it then becomes A.
    EXPECT_EQ(app::ini::unescape("%%41"), "%A");
}

TEST(IniStoreFormat, WhatItWritesReadsBackAsItWasRead) {
    const char* texts[] = {
        "a=1\r\r\nb\r\n",                 // stray carriage returns
        "[]\nx=1\n[s]\ny=2\n[]\nz=3",      // the root's header, twice
        "[broken\n[]\nk=%4\n;c\n",         // a damaged block, then the root again
        "  [ s ]  \n  v = 50% \n",          // blanks kept, a lone '%'
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The first pass may tidy the text, so it is not compared with the input. What counts is
        // that a second pass changes nothing more; otherwise the file could shift a little with
        // every load and save.
        const std::string once = app::ini::format(app::ini::parse(text));
        EXPECT_EQ(app::ini::format(app::ini::parse(once)), once);
    }
}

// --- application preferences ----------------------------------------------------------------

TEST(AppSettings, FixedDefaults) {
    const app::AppSettings defaults;
    EXPECT_TRUE(defaults.Sound);
    EXPECT_TRUE(defaults.Music);
    EXPECT_TRUE(defaults.Next);
    EXPECT_EQ(defaults.DropSpeed, 10);
    EXPECT_TRUE(defaults.Resample);
    EXPECT_TRUE(defaults.DAOxyg);
    EXPECT_TRUE(defaults.TWVis);
}

// Checks both limits and a value just outside the upper one: 15 stays 15 and 16 comes back as 15,
// while negative values become 0.
TEST(AppSettings, DropSpeedIsClampedToZeroToFifteen) {
    EXPECT_EQ(app::clampDropSpeed(-3), 0);
    EXPECT_EQ(app::clampDropSpeed(0), 0);
    EXPECT_EQ(app::clampDropSpeed(10), 10);
    EXPECT_EQ(app::clampDropSpeed(15), 15);
    EXPECT_EQ(app::clampDropSpeed(16), 15);
}

}  // namespace

namespace {

TEST(SettingsStoreDisk, AnEditOnDiskIsReadAtTheNextRead) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brixel-store-edit";
    // This test has no fixture and uses a fixed folder name, so whatever a run that stopped early
    // left there is cleared first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    app::SettingsStore store(folder / "Brixel.ini");
    store.WriteInteger("", "BWidth", 10);
    {
        // A second store plays the editor while the first stays open and still holds 10 from its
        // own write.
        app::SettingsStore editor(folder / "Brixel.ini");
        editor.WriteInteger("", "BWidth", 12);
        editor.WriteString("Setup0", "Name", "edited");
    }
    // The first store has to look at the file again to answer 12; its own memory would say 10.
    EXPECT_EQ(store.ReadInteger("", "BWidth", 0), 12);
    EXPECT_TRUE(store.SectionExists("Setup0"));
    store.WriteInteger("", "BHeight", 30);  // a write keeps the edit
    // Had the write of BHeight saved the first store's old copy whole, BWidth would be back at 10.
    EXPECT_EQ(app::SettingsStore(folder / "Brixel.ini").ReadInteger("", "BWidth", 0), 12);
    std::filesystem::remove_all(folder);
}

}  // namespace

#include "blocksets/ini_file.h"

#include <gtest/gtest.h>

#include <climits>

#include "temp_folder.h"

using blocksets::IniFile;
using blocksets::parseIniInteger;

namespace {

struct IntegerCase {
    const char* text;
    std::optional<std::int32_t> value;
};

TEST(IniInteger, ReadsDecimalAndTheThreeHexForms) {
    const IntegerCase cases[] = {
        {"255", 255},           {"00110", 110},         {"+7", 7},
        {"-12", -12},           {" \t-12", -12},        {"0xFF", 255},
        {"0X1f", 31},           {"$FF", 255},           {"xff", 255},
        {"-$10", -16},          {"+x10", 16},           {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN}, {"0xFFFFFFFF", -1},   {"$80000000", INT_MIN},
        {"0x00000000FF", 255},
    };
    for (const auto& c : cases) EXPECT_EQ(parseIniInteger(c.text), c.value) << c.text;
}

TEST(IniInteger, RejectsWhatIsNotWhollyAnIntegerOrDoesNotFit) {
    const char* cases[] = {"",     "-",           "+",          "red",         "12a",
                           "12 ",  "1e3",         "0x",         "0xG1",        "0x-1",
                           "$",    "$-1",         "-0x10",      "X10",         " 0x10",
                           "1 2",  "2147483648",  "-2147483649", "0x100000000", "$1FFFFFFFF"};
    for (const char* text : cases) EXPECT_EQ(parseIniInteger(text), std::nullopt) << '"' << text << '"';
}

TEST(IniFile, FindsSectionsAndKeysInAnyLetterCaseWithBlanksAndQuotesRemoved) {
    const IniFile ini = IniFile::parse(
        "lost=before any section\r\n"
        "  [ General ]  trailing text\r\n"
        "Count = 7 \r\n"
        "\tName\t=\t\"  spaced name  \"\t\n"
        "single='x'\r"
        "mismatched=\"x'\n"
        "twice=\"\"x\"\"\n"
        "empty=\n"
        "equals=a=b\n"
        "; comment=ignored\n"
        "no equals sign here\n"
        "=no name\n"
        "[unclosed\n"
        "key=in unclosed\n");

    struct Case { const char* section; const char* key; const char* value; };
    const Case cases[] = {
        {"GENERAL", "COUNT", "7"},         {"general", "name", "  spaced name  "},
        {"General", "Single", "x"},        {"General", "mismatched", "\"x'"},
        {"General", "twice", "\"x\""},     {"General", "empty", ""},
        {"General", "equals", "a=b"},      {"unclosed", "key", "in unclosed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.readString(c.section, c.key, "default"), c.value) << c.section << "/" << c.key;

    EXPECT_EQ(ini.readString("General", "; comment", "default"), "default");
    EXPECT_EQ(ini.readString("General", "lost", "default"), "default");
    EXPECT_EQ(ini.readString("General", "missing", "default"), "default");
    EXPECT_EQ(ini.readString("Missing", "Count", "default"), "default");
    EXPECT_EQ(ini.readInteger("GENERAL", "count", 0), 7);
    EXPECT_EQ(ini.readInteger("GENERAL", "name", -1), -1);
    EXPECT_EQ(ini.readInteger("GENERAL", "empty", -1), -1);
    EXPECT_TRUE(ini.hasSection("gEnErAl"));
    EXPECT_FALSE(ini.hasSection("lost"));
}

TEST(IniFile, FirstValueOfAKeyWinsAndRepeatedSectionsMerge) {
    const IniFile ini = IniFile::parse(
        "[Block1]\nROW0=11111\nrow0=00000\n"
        "[Other]\nROW0=x\n"
        "[BLOCK1]\nROW0=10101\nCOLOR=255\n");
    EXPECT_EQ(ini.readString("BLOCK1", "ROW0", ""), "11111");
    EXPECT_EQ(ini.readInteger("BLOCK1", "COLOR", 0), 255);
    EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"Block1", "Other"}));
}

TEST(IniFile, MissingOrUnreadableFileReadsAsEmpty) {
    TempFolder folder;
    for (const auto& path : {folder.path() / "missing.ini", folder.path()}) {
        const IniFile ini = IniFile::load(path);
        EXPECT_TRUE(ini.sectionNames().empty());
        EXPECT_EQ(ini.readInteger("GENERAL", "Count", 42), 42);
    }
    folder.write("set.ini", "[GENERAL]\nCount=3\n");
    EXPECT_EQ(IniFile::load(folder.path() / "set.ini").readInteger("general", "count", 0), 3);
}

}  // namespace

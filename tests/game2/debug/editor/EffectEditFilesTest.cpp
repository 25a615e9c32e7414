/*
 * Checks the text side of the effect editor's files, with no file on disc. Settings and name lists
 * are parsed from a pointer and a length, and paths and texture lists are built as strings. Names
 * pass the same kind of test whether they come from a list or are turned into a path, so neither
 * way leads out of the EFFEDIT folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/debug/editor/EffectEditFiles.h"

namespace effect_edit_files_test {

uint32_t Background(const std::string& text)
{
    return ParseEffectEditSettings(text.data(), text.size(), kEffectEditDefaultBackground);
}

std::vector<std::string> Names(const std::string& text)
{
    return ParseEffectEditList(text.data(), text.size());
}

TEST(EffectEditFiles, TheSettingsGiveTheBackgroundOfTheLastColourLine)
{
    struct Case {
        const char* text;
        uint32_t background;
    };
    // A colour line without a readable value gives 0, as "#BGCOLOR" and "zz" show. The default
    // stays only when there is no such line at all.
    const Case cases[] = {
        {"#BGCOLOR=ff0000ff\n", 0xFF0000FF},
        {"#BGCOLOR=ff0000ff", 0xFF0000FF},
        {"; comment\r\n#BGCOLOR=00ff00ff\r\nOTHER=1\r\n", 0x00FF00FF},
        {"#BGCOLOR=11111111\n#BGCOLOR=22222222\n", 0x22222222},
        {"#BGCOLOR\n", 0},
        {"FOG=ff0000ff\n", kEffectEditDefaultBackground},
        {"", kEffectEditDefaultBackground},
        {"#BGCOLOR=zz\n", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Background(c.text), c.background) << c.text;
    // Only 31 characters of value are read: the digits after them are dropped.
    EXPECT_EQ(Background("#BGCOLOR=" + std::string(31, '0') + "ff\n"), 0u);
    // 29 zeros and two digits make exactly 31 characters, so the ff is still read.
    EXPECT_EQ(Background("#BGCOLOR=" + std::string(29, '0') + "ff\n"), 0xFFu);
}

TEST(EffectEditFiles, ListLinesLoseTheirLineEndsAndNamesThatCouldLeaveTheFolderAreLeftOut)
{
    EXPECT_EQ(Names("FIRE\r\nSMOKE\x0f\nWATER"), (std::vector<std::string>{"FIRE", "SMOKE", "WATER"}));
    // 31 characters is the longest name kept: the 32 As are dropped and the 31 Bs stay. Two dots
    // are refused even inside a name, as in "ok..no".
    const std::string hostile = "..\\..\\SYSTEM\nsub/dir\nC:\\x\n\n..\nok..no\n" + std::string(32, 'A') + "\n" +
                                std::string(31, 'B') + "\nta\tb\nGOOD\n";
    EXPECT_EQ(Names(hostile), (std::vector<std::string>{std::string(31, 'B'), "GOOD"}));
    // The explicit length of 10 keeps the zero byte inside the string. It spoils its whole line,
    // not only the part after it.
    EXPECT_EQ(Names(std::string("NU\0LL\nNEXT", 10)), (std::vector<std::string>{"NEXT"}));

    std::string path;
    EXPECT_TRUE(EffectEditPath("/data/tools", "(NO FILE)", ".HEF", &path));
    EXPECT_EQ(path, "/data/tools/EFFEDIT/(NO FILE).HEF");
    for (const char* bad : {"", "../x", "a\\b", "x\n", "a:b"})
        EXPECT_FALSE(EffectEditPath("/data/tools", bad, ".HEF", &path)) << bad;
    EXPECT_EQ(ReplaceEffectExtension("/d/EFFEDIT/FIRE.HEF", ".ALST"), "/d/EFFEDIT/FIRE.ALST");
}

TEST(EffectEditFiles, ListTextIsByteExact)
{
    EXPECT_EQ(EffectEditListText({"a.tga", "b"}),
              "\t#File\t\t\"..\\..\\..\\..\\Design\\2D\\Effect\\DemoEffect\\a.tga\"\r\n"
              "\t#File\t\t\"..\\..\\..\\..\\Design\\2D\\Effect\\DemoEffect\\b\"\r\n");
    EXPECT_EQ(EffectEditListText({}), "");
}

} // namespace effect_edit_files_test

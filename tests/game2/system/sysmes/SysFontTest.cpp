// Glyph and picture geometry of the system font, and the measuring of system texts.
#include <gtest/gtest.h>

#include <string>

#include "game2/system/sysmes/SysFont.h"

namespace {

// Compares exactly, which works because the expected rectangles are whole pixels. The text in what
// names the table row that failed.
void ExpectRect(const SysRect& r, float x, float y, float w, float h, const std::string& what)
{
    EXPECT_EQ(r.x, x) << what;
    EXPECT_EQ(r.y, y) << what;
    EXPECT_EQ(r.w, w) << what;
    EXPECT_EQ(r.h, h) << what;
}

TEST(SysFont, GlyphsStandOnThreeRowsWithTheirFontsWidths)
{
    struct Case {
        uint8_t c;
        int32_t font;
        float x, y, w, h;
    };
    // Rows begin at "!", ":" and "Q", and y is the row number times the glyph height: 28 in font
    // 0, 21 in fonts 1 and 2. Within a row x is the sum of the widths before the glyph, so
    // changing one width moves all that follow it.
    const Case cases[] = {
        {'!', 0, 0, 0, 6, 28},
        {'9', 0, 278, 0, 16, 28},   // the sum of the 24 widths before it
        {'9', 1, 176, 0, 10, 21},
        {':', 0, 0, 28, 16, 28},
        {'A', 0, 66, 28, 16, 28},
        {'a', 0, 66, 28, 16, 28},   // small letters are capitals
        {'A', 2, 42, 21, 10, 21},   // fonts 1 and 2 share a layout
        {'P', 1, 194, 21, 10, 21},
        {'Q', 0, 0, 56, 18, 28},
        {'_', 0, 168, 56, 16, 28},
        {'_', 1, 106, 42, 10, 21},
        {0x05, 0, 0, 0, 6, 28},     // below "!": the rectangle of "!"
        {0xE0, 1, 0, 0, 4, 21},     // from 0x80: the same
        {'`', 0, 0, 0, 0, 0},       // above "_": empty
        {'{', 1, 0, 0, 0, 0},
        {' ', 0, 512, 256, 10, 28}, // outside the atlas, one space wide
        {' ', 1, 512, 256, 5, 21},
    };
    for (const Case& c : cases) {
        const std::string what = std::string("char ") + std::to_string(c.c) + " font " + std::to_string(c.font);
        // The last two arguments are the atlas size. The blank is placed at exactly that corner,
        // which keeps it off the picture while its width still counts for measuring.
        ExpectRect(SysGlyphRect(c.c, c.font, 512, 256), c.x, c.y, c.w, c.h, what);
    }
}

TEST(SysFont, ImageWordsNameTheirPictures)
{
    struct Case {
        const char* word;
        int32_t font;
        float x, y, w, h;
    };
    // The first digit picks the table and the other two the entry. In table 2 entry 5 lies at 5 *
    // 32 = 160 and entry 10 begins the next row, 32 lower. Entries 16 and 17 are 64 wide and end
    // at 320, so 18 and 19 stand in a column there, one on each row.
    const Case cases[] = {
        {"~000", 0, 0, 84, 16, 28},
        {"~015", 1, 144, 63, 8, 21},
        {"~020", 0, 0, 112, 16, 28},
        {"~029", 0, 134, 112, 20, 28},
        {"~029", 2, 84, 84, 16, 21},
        {"~100", 0, 154, 112, 16, 28},
        {"~102", 0, 198, 112, 16, 28},
        {"~102", 1, 120, 84, 10, 21},
        {"~205", 1, 160, 140, 32, 32},  // tables 2 to 5 do not depend on the font
        {"~210", 0, 0, 172, 32, 32},
        {"~216", 0, 192, 172, 64, 32},
        {"~217", 0, 256, 172, 64, 32},
        {"~218", 0, 320, 140, 32, 32},
        {"~219", 0, 320, 172, 32, 32},
        {"~221", 0, 32, 268, 32, 32},
        {"~300", 0, 0, 204, 32, 32},
        {"~317", 0, 256, 236, 64, 32},
        {"~318", 0, 320, 204, 32, 32},
        {"~320", 0, 64, 268, 32, 32},
        {"~321", 1, 96, 268, 32, 32},
        {"~403", 0, 154, 42, 12, 21},
        {"~406", 0, 130, 84, 16, 21},
        {"~500", 0, 184, 56, 24, 28},
        {"~501", 0, 214, 112, 16, 28},
        {"~506", 0, 312, 112, 16, 28},
        {"~507", 0, 208, 56, 38, 28},
        {"~509", 0, 328, 112, 18, 28},
        {"~510", 0, 278, 56, 24, 28},
        // No table has these: they stand for nothing.
        {"~030", 0, 0, 0, 0, 0},
        {"~103", 0, 0, 0, 0, 0},
        {"~222", 0, 0, 0, 0, 0},
        {"~407", 0, 0, 0, 0, 0},
        {"~511", 0, 0, 0, 0, 0},
        {"~600", 0, 0, 0, 0, 0},
        {"~2AB", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SysTextUnit unit;
        ASSERT_NE(NextSysTextUnit(c.word, unit), nullptr);
        // A word counts as a word by its form alone. Even "~600" and "~2AB" are read as one unit,
        // and only the rectangle lookup turns them into nothing.
        EXPECT_TRUE(unit.word);
        ExpectRect(SysUnitRect(unit, c.font, 512, 256), c.x, c.y, c.w, c.h,
                   std::string(c.word) + " font " + std::to_string(c.font));
    }
}

TEST(SysFont, MeasuresWordsOnceAndBlanksByTheSpaceWidth)
{
    EXPECT_EQ(MeasureSysText("abc", 0, 1, 0), MeasureSysText("ABC", 0, 1, 0));
    EXPECT_EQ(MeasureSysText("~210", 1, 1.5f, 2), 32 * 1.5f + 2) << "one picture, not four glyphs";
    EXPECT_EQ(MeasureSysText(" ", 0, 2, 1), 21.0f);
    // The spacing follows every unit, the last included: 11 + 6 + 11 = 28.
    EXPECT_EQ(MeasureSysText("A B", 1, 1, 1), 10 + 1 + 5 + 1 + 10 + 1.0f);
    // Without a unit there is no spacing either, so the 5 does not show.
    EXPECT_EQ(MeasureSysText("", 0, 1, 5), 0.0f);

    EXPECT_EQ(MeasureSysTextHeight("", 1, 2), 0.0f);
    EXPECT_EQ(MeasureSysTextHeight("~210 go", 1, 2), 64.0f) << "a leading picture of table 2 is 32 high";
    // The height comes from the first unit. A table 1 picture is as high as the font's rows, 21 *
    // 2 = 42 in font 1, where the table 2 picture above keeps its 32.
    EXPECT_EQ(MeasureSysTextHeight("~100", 1, 2), 42.0f);
    EXPECT_EQ(MeasureSysTextHeight("go", 0, 0.5f), 14.0f);
}

TEST(SysFont, AWordCutShortByTheEndOfTheTextStandsForNothingAndEndsTheWalk)
{
    // What lies after the terminator is never read as part of the text.
    const char buffer[] = "A~2\0ZZ";
    int32_t units = 0;
    SysTextUnit unit;
    // The walk goes from 0 to 1 past the "A" and to 3 past the cut word, where the terminator
    // makes the next call return null. A pointer beyond 3 would mean that the terminator had been
    // stepped over.
    for (const char* p = buffer; (p = NextSysTextUnit(p, unit)) != nullptr; ++units)
        ASSERT_LE(p, buffer + 3);
    EXPECT_EQ(units, 2);
    // The call that returned null left unit alone, so it still describes the cut word.
    EXPECT_TRUE(unit.word);
    ExpectRect(SysUnitRect(unit, 0, 512, 256), 0, 0, 0, 0, "the cut word");
    // The cut word has no width but still takes its spacing: 17 for the "A" and 1 for the word
    // make 18.
    EXPECT_EQ(MeasureSysText(buffer, 0, 1, 1), 16 + 1 + 0 + 1.0f);
    EXPECT_EQ(MeasureSysText("~", 0, 1, 0), 0.0f);
}

} // namespace

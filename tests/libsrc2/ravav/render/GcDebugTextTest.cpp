// Debug text: the built-in debug font, print styles, conversion of UTF-8 text to the font's codes and the
// text grid.
#include <string>
#include <vector>

#include "GcDrawFixture.h"
#include "libsrc2/ravav/render/GcDebugText.h"

namespace {

using GcDebugTextTest = GcDrawFixture;

// Returns the codes without their terminator. The buffer has room for one code more than
// kGcDebugMaxCodes, so the 0 fits even after the longest text. The 0xEEEE fill makes a terminator
// that was not written show up as a wrong value.
std::vector<uint16_t> Convert(const std::string& text, int32_t* visible)
{
    std::vector<uint16_t> codes(kGcDebugMaxCodes + 1, 0xEEEE);
    const int32_t count = GcDebugTextConvert(text.c_str(), codes.data(), visible);
    EXPECT_EQ(codes[size_t(count)], 0) << text << ": ends with a 0 code";
    codes.resize(size_t(count));
    return codes;
}

TEST_F(GcDebugTextTest, ConvertsJapaneseToTheFontsCodePage)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<uint16_t> codes;
        int32_t visible;
    };
    // The visible count is not the number of codes. "a b" gives three codes but counts 2, since
    // the space adds nothing, while voiced ga is the single code 0xF485 and counts 2.
    const Case cases[] = {
        {"voiced hiragana ga", "\u304C", {0xF485}, 2},
        {"ASCII and a space", "a b", {'a', ' ', 'b'}, 2},
        {"a character the table lacks", "\u4E00", {'*'}, 1},
        {"katakana a and n", "\u30A2\u30F3", {0xB1, 0xDD}, 2},
        {"katakana wo", "\u30F2", {0xA6}, 1},
        {"katakana vu", "\u30F4", {0xF4B3}, 2},
        {"semi-voiced hiragana pa", "\u3071", {0xF599}, 2},
        {"hiragana wo and n", "\u3092\u3093", {0xEE, 0xEF}, 2},
        {"small tsu, ya and a", "\u3063\u3083\u3041\u30C3", {0xF3, 0xF0, 0xA7, 0xAF}, 4},
        {"long vowel and marks", "\u30FC\u309B\u3002", {0xB0, 0xDE, 0xA1}, 3},
        {"full-width forms", "\uFF01\uFF5D\u301C", {0x21, 0x7D, 0x7E}, 3},
        {"minus, not the full-width hyphen-minus", "\u2212\uFF0D", {0x2D, '*'}, 2},
        {"quotes and yen", "\u201D\u2019\uFFE5\u2018", {0x22, 0x27, 0x5C, 0x60}, 4},
        {"ellipsis and arrows", "\u2026\u2191\u2193\u2192\u2190", {0xF6, 0xF6, 0xF7, 0xF8, 0xF9}, 5},
        {"power", "\u529B", {0xB6}, 1},
    };
    for (const Case& c : cases) {
        int32_t visible = -1;
        EXPECT_EQ(Convert(c.text, &visible), c.codes) << c.what;
        EXPECT_EQ(visible, c.visible) << c.what;
    }
    // Overlong input is cut, not refused: of the 1100 letters the last 76 are dropped.
    int32_t visible = 0;
    EXPECT_EQ(Convert(std::string(1100, 'a'), &visible).size(), 1024u) << "at most 1024 bytes are read";
}

TEST_F(GcDebugTextTest, PrintAtFillsTheRowUpToItsEnd)
{
    GcDebugTextReset();
    GcDebugTextSetColor(0x12345678);
    // The result is the length of the text, not the number of cells written. From column 80 only
    // 'a' to 'e' fit, in columns 80 to 84, and 'f' to 'h' are dropped, yet 8 comes back.
    EXPECT_EQ(GcDebugPrintAt(80, 0, "%s", "abcdefgh"), 8);
    EXPECT_EQ(GcDebugGrid[0][79], ' ');
    for (uint32_t c = 80; c < 85; ++c) {
        EXPECT_EQ(GcDebugGrid[0][c], 'a' + (c - 80));
        EXPECT_EQ(GcDebugGridColours[0][c], 0x12345678u);
    }
    EXPECT_EQ(GcDebugGrid[0][85], 0) << "the terminator stays";
    EXPECT_EQ(GcDebugPrintAt(2, 29, "%d", 42), 2);
    EXPECT_EQ(GcDebugGrid[29][3], '2');

    // Rows outside the grid, negative ones included, and columns before it write nothing.
    GcDebugTextReset();
    // A bad row returns 0, but a bad column still returns the text length: "xyz" at column -3
    // gives 3 although no cell changes.
    EXPECT_EQ(GcDebugPrintAt(0, 30, "x"), 0);
    EXPECT_EQ(GcDebugPrintAt(0, -1, "x"), 0);
    EXPECT_EQ(GcDebugPrintAt(0, INT32_MIN, "x"), 0);
    EXPECT_EQ(GcDebugPrintAt(-3, 5, "xyz"), 3);
    for (const auto& row : GcDebugGrid)
        for (uint32_t c = 0; c < kGcDebugColumns; ++c)
            ASSERT_EQ(row[c], ' ');
    // The result counts converted codes: 1 here, neither the three UTF-8 bytes of the character
    // nor its visible count of 2.
    EXPECT_EQ(GcDebugPrint(0, 0, "%s", "\u304C"), 1);
}

TEST_F(GcDebugTextTest, FontUnpacksIntoRegisteredMemoryAndBinds)
{
    ASSERT_TRUE(GcDebugFontInit());
    const GcTexture* font = GcDebugFontTexture();
    EXPECT_EQ(font->width, 128);
    EXPECT_EQ(font->height, 128);
    ASSERT_NE(font->image, nullptr);
    EXPECT_EQ(font->image->format, 1u) << "I8";
    EXPECT_NE(font->textureObject, nullptr);
    const GxRegistryItem* block = cache->FindBlock(font->image);
    ASSERT_NE(block, nullptr);
    // 128 x 128 texels of one byte are 16384 bytes, and the 64 bytes ahead of them make 16448. The
    // texel lookup below skips the same 64.
    EXPECT_EQ(block->size, 16448u);
    EXPECT_EQ(GcDebugPrintStyleInUse(), 1);
    // The top row of 'A' (cell 1, 4): its middle three columns are lit.
    auto texel = [&](uint32_t x, uint32_t y) {
        const uint8_t* data = reinterpret_cast<const uint8_t*>(font->image) + 64;
        // Texels lie in blocks 8 wide and 4 high, 32 bytes each, 16 blocks to a row. Texel (10,
        // 32) is in block 8 * 16 + 1 = 129, so its offset is 129 * 32 + 2 = 4130.
        return data[(y / 4 * 16 + x / 8) * 32 + y % 4 * 8 + x % 8];
    };
    EXPECT_EQ(texel(8 + 1, 32), 0);
    EXPECT_EQ(texel(8 + 2, 32), 255);
    EXPECT_EQ(texel(8 + 4, 32), 255);
    EXPECT_EQ(texel(8 + 5, 32), 0);
}

TEST_F(GcDebugTextTest, StylesKeepTheirValues)
{
    // Each setter returns the value it replaces. For style 2 that is the size as it was set, 16,
    // while the getter returns the scaled size with the fraction dropped: 17.6 reads as 17.
    EXPECT_EQ(GcDebugSetStyle2Size(20), 16);
    EXPECT_EQ(GcDebugStyle2Size(), 17) << "20 x 0.88";
    EXPECT_EQ(GcDebugSetStyle1Size(14), 12);
    EXPECT_EQ(GcDebugStyle1Size(), 14);
    EXPECT_EQ(GcDebugSetStyle1Colour(0x01020304), 0xAAAAAAFFu);
    EXPECT_EQ(GcDebugSetStyle2Colour(0x05060708), 0xAAAAAAFFu);
    EXPECT_EQ(GcDebugSetStyle1Colour(0xAAAAAAFF), 0x01020304u);
    // Puts back the values that the first setter calls returned, so the styles end as the test
    // found them.
    GcDebugSetStyle2Colour(0xAAAAAAFF);
    GcDebugSetStyle1Size(12);
    GcDebugSetStyle2Size(16);
    EXPECT_EQ(GcDebugStyle2Size(), 14) << "16 x 0.88";
}

} // namespace

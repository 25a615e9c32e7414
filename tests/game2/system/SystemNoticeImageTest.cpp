// The built-in system-notice text image binds under the size check with the layout the notice screen
// reads, and every text of it draws from its own glyphs.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "game2/system/SystemNoticeImage.h"
#include "libsrc2/ravav/render/GcStrImage.h"

namespace {

TEST(SystemNoticeImage, BindsWithEveryMessageLineAndGlyphInItsTables)
{
    // The font is bound to a copy and leaves the built-in bytes alone. The copy is declared first
    // and so outlives the font.
    std::vector<uint8_t> copy(SystemNoticeImage(), SystemNoticeImage() + kSystemNoticeImageSize);
    GcStrImage font;
    ASSERT_TRUE(font.Load(copy.data(), kSystemNoticeImageSize));
    ASSERT_NE(font.fontDescription, nullptr) << "STRIMAG2";
    uint32_t counts[4];
    // Four 32-bit counts stand in a row from byte 12. Copying them out avoids a cast that could
    // break alignment rules.
    std::memcpy(counts, copy.data() + 12, sizeof counts);
    EXPECT_EQ(counts[0], 20u) << "line height";
    EXPECT_EQ(counts[1], 42u) << "messages";
    EXPECT_EQ(counts[2], 113u) << "lines";
    EXPECT_EQ(counts[3], 64u) << "glyphs";
    EXPECT_EQ(font.texture.width, 256);
    EXPECT_EQ(font.texture.height, 128);
    EXPECT_EQ(font.textureImage->format, 0u) << "I4";

    std::set<uint16_t> codes;
    for (uint32_t g = 0; g < 64; ++g)
        codes.insert(font.glyphs[g].code);
    EXPECT_EQ(codes.size(), 64u) << "one glyph per character";

    std::set<int16_t> used;
    for (int32_t m = 0; m < 42; ++m) {
        const int32_t lines = font.CountLines(m);
        // Compares two truths, so it fails both for a blank message before 41 and for any line in
        // 41.
        EXPECT_EQ(lines == 0, m == 41) << "message " << m << ": only the last is blank";
        for (int32_t i = 0; i < lines; ++i) {
            // Each message owns 31 line slots, so message 2 starts at entry 62.
            const int16_t line = font.messages[m * 31 + i];
            ASSERT_GE(line, 0);
            ASSERT_LT(line, 113);
            used.insert(line);
            // A line takes 129 entries, and its glyph indexes end at -1 or after 128.
            for (int32_t j = 0; j < 128 && font.lines[line * 129 + j] != -1; ++j) {
                EXPECT_GE(font.lines[line * 129 + j], 0);
                EXPECT_LT(font.lines[line * 129 + j], 64);
            }
        }
        EXPECT_GT(font.DrawMessage(0, 0, m, 4, false, false), m == 41 ? -1.0f : 0.0f) << m;
    }
    EXPECT_EQ(used.size(), 113u) << "every line belongs to a message";
    // 4 times 12 gives 48.
    EXPECT_EQ(font.MeasureText(u"DISC"), 48.0f) << "four glyphs of advance 12";
}

} // namespace

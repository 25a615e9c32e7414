/*
 * Checks the character writer through what it leaves behind: the vertices of each quad, the
 * texture bound in slot 0 and the pipeline state set for colours. Drawing tests give a writer its
 * font and settings, call SetupGX and then Print, and read the result from the fixture's recorder
 * or the graphics context. The fixture's font is shared by all writers of a test, so changes to it
 * affect the prints and set-ups that follow. The font size test draws nothing and runs without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CharWriterFixture.h"
#include "console/gx/GxTexObject.h"
#include "mw/ut/CharWriter.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::ut::CharWriter;
using mw::ut::Color;

using CharWriterDraw = CharWriterFixture;

// Red and blue share no colour channel, so each corner shows which end of the gradation it took.
constexpr Color kRed = {255, 0, 0, 255};
constexpr Color kBlue = {0, 0, 255, 255};

// Colour bytes of the four drawn corners in the writer's corner order: top-left, top-right, bottom-left,
// bottom-right (the quad runs top-left, top-right, bottom-right, bottom-left).
std::vector<Color> Corners(const CharWriterFixture& f, size_t quad)
{
    std::vector<Color> out;
    for (uint32_t i : {0u, 1u, 3u, 2u}) {
        const CharVertex v = f.Vertex(quad, i);
        out.push_back({v.rgba[0], v.rgba[1], v.rgba[2], v.rgba[3]});
    }
    return out;
}

TEST_F(CharWriterDraw, CornerColoursFollowTheGradationAndTheWriterAlpha)
{
    struct Case {
        CharWriter::GradationMode mode;
        Color start, end;
        // Scales each corner's own alpha out of 255 and drops the fraction: 255 * 128 / 255 = 128,
        // while 1 * 128 / 255 is about 0.5 and becomes 0.
        uint8_t alpha;
        std::vector<Color> corners;
    };
    const Case cases[] = {
        {CharWriter::GRADMODE_NONE, kRed, kBlue, 255, {kRed, kRed, kRed, kRed}},
        {CharWriter::GRADMODE_H, kRed, kBlue, 255, {kRed, kBlue, kRed, kBlue}},
        {CharWriter::GRADMODE_V, kRed, kBlue, 255, {kRed, kRed, kBlue, kBlue}},
        {CharWriter::GRADMODE_H, kRed, {0, 0, 255, 1}, 128, {{255, 0, 0, 128}, {0, 0, 255, 0}, {255, 0, 0, 128},
                                                              {0, 0, 255, 0}}},
    };
    for (const Case& c : cases) {
        // A new writer for each row, so no mode or alpha carries over from the row before.
        CharWriter writer;
        writer.SetFont(&font);
        writer.SetAlpha(c.alpha);
        writer.SetGradationMode(c.mode, c.start, c.end);
        writer.SetupGX();
        writer.Print('A');
        // The recorder keeps the quads of earlier rows too, so the one just printed is the last.
        const std::vector<Color> corners = Corners(*this, recorder->begun.size() - 1);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(corners[i], c.corners[i]) << "mode " << c.mode << " alpha " << int(c.alpha) << " corner " << i;
    }
}

TEST_F(CharWriterDraw, AQuadCoversTheGlyphCellScaledAndAFixedWidthCentresIt)
{
    font.charWidths['A'] = 16; // cell (16, 64) of the sheet
    CharWriter writer;
    writer.SetFont(&font);
    writer.SetScale(2.0f, 1.5f);
    writer.SetCursor(100.0f, 50.0f, -3.0f);
    writer.SetupGX();
    // Print returns the scaled advance, 16 * 2 = 32, and moves the cursor by the same amount, from
    // 100 to 132.
    EXPECT_FLOAT_EQ(writer.Print('A'), 32.0f);
    EXPECT_FLOAT_EQ(writer.GetCursorX(), 132.0f);

    ASSERT_EQ(recorder->begun.size(), 1u);
    EXPECT_EQ(recorder->begun[0].primitive, 0x80u);
    EXPECT_EQ(recorder->begun[0].format, 0u);
    EXPECT_EQ(recorder->begun[0].count, 4);
    struct Expected {
        float x, y;
        uint16_t s, t;
    };
    // Texture coordinates run to 0x8000 across the 256 texels of the sheet, 128 steps for each: s
    // 16 * 128 = 0x0800, t 64 * 128 = 0x2000 and 84 * 128 = 0x2A00. The cell is thus 20 texels
    // high and is drawn 20 * 1.5 = 30 high, from y 50 to 80. The scale changes positions only.
    const Expected quad[4] = {
        {100, 50, 0x0800, 0x2000}, {132, 50, 0x1000, 0x2000}, {132, 80, 0x1000, 0x2A00}, {100, 80, 0x0800, 0x2A00}};
    for (uint32_t i = 0; i < 4; ++i) {
        const CharVertex v = Vertex(0, i);
        EXPECT_FLOAT_EQ(v.x, quad[i].x) << i;
        EXPECT_FLOAT_EQ(v.y, quad[i].y) << i;
        EXPECT_FLOAT_EQ(v.z, -3.0f) << i;
        EXPECT_EQ(v.s, quad[i].s) << i;
        EXPECT_EQ(v.t, quad[i].t) << i;
    }

    // A character 10 wide with left bearing 1 in a fixed width of 20 starts 1 + (20 - 10) / 2 in.
    font.left = 1;
    writer.SetScale(1.0f);
    writer.SetFixedWidth(true, 20.0f);
    writer.SetCursor(0.0f, 0.0f);
    // With a fixed width, the advance is that width and not the character's own 10.
    EXPECT_FLOAT_EQ(writer.Print('B'), 20.0f);
    EXPECT_FLOAT_EQ(writer.GetCursorX(), 20.0f);
    EXPECT_FLOAT_EQ(Vertex(1, 0).x, 6.0f);
    // The glyph keeps its width of 10, from 6 to 16; the fixed width only spaces it.
    EXPECT_FLOAT_EQ(Vertex(1, 1).x, 16.0f);
}

TEST_F(CharWriterDraw, CharactersOfOneSheetBindItOnceUntilTheNextSetup)
{
    CharWriter writer;
    writer.SetFont(&font);
    writer.SetupGX();
    writer.Print('A');
    // Finds the texture the first print made for the sheet, to have its identity for comparing
    // with the slot.
    GxTexObject* made = GxTextureCache::Lookup(sheet.data(), 256, 256, 2, 0, 0, false, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GxCtx().textureIds[0], made->identity);

    // Something else takes slot 0: the next character of the same sheet does not bind it back...
    GxCtx().SetTexture(0, made->identity + 1, nullptr);
    // The writer goes by the sheet it remembers and does not look at the slot, so code that binds
    // its own texture between prints has to call SetupGX before printing on.
    writer.Print('B');
    EXPECT_EQ(GxCtx().textureIds[0], made->identity + 1);

    // ...until a set-up forgets the sheet bound last.
    writer.SetupGX();
    writer.Print('C');
    EXPECT_EQ(GxCtx().textureIds[0], made->identity);
}

// The colour and alpha inputs a, b, c, d of a stage word.
std::vector<uint32_t> Inputs(uint32_t word)
{
    // Four bits for each input, with a lowest. The shift binds tighter than the mask, so each term
    // is shifted first and then masked.
    return {word & 15, word >> 4 & 15, word >> 8 & 15, word >> 12 & 15};
}

TEST_F(CharWriterDraw, ColourSetupFollowsTheMappingThenTheSheetFormat)
{
    // Differs from the default minimum in alpha alone, so that one byte is what moves format 0
    // from one stage to two.
    const Color black = {0, 0, 0, 255};
    struct Case {
        const char* name;
        bool withFont;
        int32_t format;
        Color min, max;
        uint32_t stages;
        std::vector<uint32_t> colour0, alpha0;
        bool warns;
    };
    // The format counts only while the mapping is the default one. Formats 0 and 1 share their
    // inputs; format 6, a writer without a font and the unknown format 9 share another set, and
    // only format 9 is reported.
    const Case cases[] = {
        {"no font", false, 0, {0, 0, 0, 0}, {255, 255, 255, 255}, 1, {15, 8, 10, 15}, {7, 4, 5, 7}, false},
        {"format 0", true, 0, {0, 0, 0, 0}, {255, 255, 255, 255}, 1, {15, 15, 15, 10}, {7, 4, 5, 7}, false},
        {"format 1", true, 1, {0, 0, 0, 0}, {255, 255, 255, 255}, 1, {15, 15, 15, 10}, {7, 4, 5, 7}, false},
        {"format 6", true, 6, {0, 0, 0, 0}, {255, 255, 255, 255}, 1, {15, 8, 10, 15}, {7, 4, 5, 7}, false},
        {"format 9", true, 9, {0, 0, 0, 0}, {255, 255, 255, 255}, 1, {15, 8, 10, 15}, {7, 4, 5, 7}, true},
        {"opaque black min", true, 0, black, {255, 255, 255, 255}, 2, {2, 4, 8, 15}, {1, 2, 4, 7}, false},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so the report for format 9 cannot count for the row after it.
        PanicCapture reports;
        font.textureFormat = c.format;
        CharWriter writer;
        if (c.withFont)
            writer.SetFont(&font);
        writer.SetColorMapping(c.min, c.max);
        writer.SetupGX();
        // Read without printing anything: SetupGX alone writes the stages and the vertex layout.
        const GxPixelConstants& p = GxState().pixel;
        EXPECT_EQ(p.tevStageCount, c.stages) << c.name;
        EXPECT_EQ(Inputs(p.tevStages[0][0]), c.colour0) << c.name;
        EXPECT_EQ(Inputs(p.tevStages[0][1]), c.alpha0) << c.name;
        EXPECT_EQ(reports.Saw("CharWriter::SetupGX: Unknown font sheet format(=9)"), c.warns) << c.name;
        // Position, colour 0 and texture 0 come directly with each vertex.
        EXPECT_EQ(GxState().vertex.vertexDescriptor[0], 1u << 18 | 1u << 22 | 1u << 26) << c.name;
        EXPECT_EQ(GxState().vertex.texGenCount, 1u) << c.name;
        if (c.stages == 2) {
            EXPECT_EQ(Inputs(p.tevStages[1][0]), (std::vector<uint32_t>{15, 0, 10, 15}));
            EXPECT_EQ(Inputs(p.tevStages[1][1]), (std::vector<uint32_t>{7, 0, 5, 7}));
            // The registers carry the mapping as fractions of 255: the minimum's alpha of 255
            // gives 1.0 in register 1, and the maximum's red of 255 gives 1.0 in register 2.
            EXPECT_FLOAT_EQ(p.tevRegisters[1][3], 1.0f);
            EXPECT_FLOAT_EQ(p.tevRegisters[2][0], 1.0f);
        }
    }
}

TEST(CharWriter, FontSizeOfAnEmptyFontIsReportedAndKeepsTheScaleFinite)
{
    FakeFont font;
    CharWriter writer;
    writer.SetFont(&font);
    // The scale is the wanted size over the font's own, here 10 by 20: 20 / 10 = 2 and 40 / 20 =
    // 2. Metrics read from the writer are scaled as well.
    writer.SetFontSize(20.0f, 40.0f);
    EXPECT_FLOAT_EQ(writer.GetScaleH(), 2.0f);
    EXPECT_FLOAT_EQ(writer.GetScaleV(), 2.0f);
    EXPECT_FLOAT_EQ(writer.GetFontWidth(), 20.0f);
    EXPECT_FLOAT_EQ(writer.GetFontAscent(), 32.0f);

    PanicCapture reports;
    // A zero width would make the horizontal scale infinite. It is reported and the scale stays
    // finite, while the vertical one is still worked out as 60 / 20 = 3.
    font.width = 0;
    writer.SetFontSize(30.0f, 60.0f);
    EXPECT_TRUE(reports.Saw("mFont->GetWidth() is out of bounds(0)\n1 <= mFont->GetWidth() not satisfied."));
    EXPECT_TRUE(std::isfinite(writer.GetScaleH()));
    EXPECT_FLOAT_EQ(writer.GetScaleV(), 3.0f);
    font.height = 0;
    // With a single size both scales must stay finite, even now that width and height are both
    // zero.
    writer.SetFontSize(10.0f);
    EXPECT_TRUE(reports.Saw("mFont->GetHeight() is out of bounds(0)\n1 <= mFont->GetHeight() not satisfied."));
    EXPECT_TRUE(std::isfinite(writer.GetScaleH()));
    EXPECT_TRUE(std::isfinite(writer.GetScaleV()));
}

TEST_F(CharWriterDraw, PrintingTheInvalidCodeIsReported)
{
    PanicCapture reports;
    CharWriter writer;
    writer.SetFont(&font);
    // No set-up comes first: the report for this code does not depend on one.
    writer.Print(0xFFFF);
    EXPECT_TRUE(reports.Saw("MW:Failed assertion code != Font::INVALID_CHARACTER_CODE"));
}

} // namespace

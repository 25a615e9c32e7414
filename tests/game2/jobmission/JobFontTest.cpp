// The job mini-games' bitmap font: advances, glyph cells, special codes and their button-icon remaps.
#include <gtest/gtest.h>

#include <string>

#include "game2/jobmission/JobFont.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/FakeGameDraw2D.h"

namespace {

// A sheet of 22 cells per row, as the font image has.
constexpr int32_t kSheetWidth = 154;
constexpr int32_t kSheetHeight = 112;

class JobFontTest : public testing::Test {
protected:
    JobFontTest()
    {
        BuildSinTable();
        sheet.width = kSheetWidth;
        sheet.height = kSheetHeight;
        JobFont::ResetSettings();
        JobFont::SetTexture(&sheet);
        screen.spriteTexture = nullptr;
        screen.sizeFactor = 1.0f;
    }
    ~JobFontTest() override
    {
        JobFont::ResetSettings();
        screen.spriteTexture = nullptr;
        screen.sizeFactor = 1.0f;
    }

    // The quad's top-left corner and its cell in texels.
    struct Placed {
        float x, y, w, h, u, v;
    };
    Placed At(size_t i) const
    {
        const FakeGameDraw2D::Quad& q = draw.quads.at(i);
        return {q.corners[0][0], q.corners[0][1], q.corners[2][0] - q.corners[0][0], q.corners[2][1] - q.corners[0][1],
                q.uv[0] * kSheetWidth, q.uv[1] * kSheetHeight};
    }

    FakeGameDraw2D draw;
    GameTexture sheet;
    MiniGameScreen& screen = MiniGameScreen::Instance();
};

TEST_F(JobFontTest, AdvancesAndQuadsOfTexts)
{
    struct Case {
        const char* text;
        float scale;
        int32_t width;
        size_t quads;
    };
    const Case cases[] = {
        {"", 1.0f, 0, 0},
        {"A B", 1.0f, 24, 2}, // the space only advances
        {"A\tB", 1.0f, 24, 2},
        {"PRESS ~200 ", 1.0f, 68, 6}, // the icon is 11 wide and advances 12
        {"AB", 2.0f, 32, 2},
        {"~550", 2.0f, 32, 1},
        {"A", 1.5f, 12, 1}, // 8 x 1.5
        {"~021", 1.5f, 12, 1},
        {"ab", 1.0f, 16, 0}, // outside the table: advances, draws nothing
        {"A~999", 1.0f, 16, 1}, // a code without a glyph advances like a character
        {"A~2", 1.0f, 8, 1}, // a "~" cut short ends the text instead of reading past it
        {"~", 1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" at scale " + std::to_string(c.scale));
        draw.ClearRecords();
        JobFont::SetScale(c.scale);
        EXPECT_EQ(JobFont::MeasureText(c.text), c.width);
        EXPECT_TRUE(draw.quads.empty()) << "measuring draws nothing";
        EXPECT_EQ(JobFont::DrawText(5.0f, 6.0f, c.text), c.width);
        EXPECT_EQ(draw.quads.size(), c.quads);
        if (c.quads > 1) {
            ASSERT_EQ(draw.batches.size(), 1u);
            EXPECT_EQ(size_t(draw.batches[0].count), c.quads) << "the batch announces exactly the quads drawn";
            EXPECT_EQ(draw.batches[0].texture, &sheet);
            EXPECT_TRUE(draw.batches[0].ended);
        } else {
            EXPECT_TRUE(draw.batches.empty());
        }
        EXPECT_EQ(screen.sizeFactor, 1.0f) << "the drawer's scale is handed back";
    }
}

TEST_F(JobFontTest, PlainCharactersTakeTheFirstCellOfTheirColumn)
{
    // Digits and symbols come from row 0, A to V from row 2, W to Z and "." from row 3.
    JobFont::SetColour(0x112233FFu);
    EXPECT_EQ(JobFont::DrawText(10.0f, 20.0f, "0AW.'"), 40);
    ASSERT_EQ(draw.quads.size(), 5u);
    const float cells[5][2] = {{0, 0}, {0, 14}, {0, 21}, {56, 21}, {147, 0}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Placed p = At(i);
        EXPECT_FLOAT_EQ(p.x, 42.0f + 8.0f * float(i)) << "job coordinates sit 32 in";
        EXPECT_FLOAT_EQ(p.y, 28.0f);
        EXPECT_FLOAT_EQ(p.w, 7.0f);
        EXPECT_FLOAT_EQ(p.h, 7.0f);
        EXPECT_NEAR(p.u, cells[i][0], 1e-3);
        EXPECT_NEAR(p.v, cells[i][1], 1e-3);
        EXPECT_EQ(draw.quads[i].colour, 0x112233FFu);
        EXPECT_EQ(draw.quads[i].texture, &sheet);
    }

    // A narrower sheet wraps the glyph index onto more rows: "A" is glyph 44, cell (2, 3) of 14 per row.
    draw.ClearRecords();
    sheet.width = 98;
    JobFont::DrawChar(0.0f, 0.0f, 'A');
    ASSERT_EQ(draw.quads.size(), 1u);
    EXPECT_NEAR(draw.quads[0].uv[0] * 98.0f, 14.0f, 1e-3);
    EXPECT_NEAR(draw.quads[0].uv[1] * kSheetHeight, 21.0f, 1e-3);
}

TEST_F(JobFontTest, SpecialGlyphsAndTheButtonIconRemap)
{
    struct Remap {
        int32_t code;
        int32_t plain;
        int32_t variant;
    };
    for (const Remap r : {Remap{200, 201, 201}, Remap{202, 203, 208}, Remap{209, 208, 203}, Remap{201, 201, 201},
                          Remap{5, 5, 5}}) {
        SCOPED_TRACE(r.code);
        JobFont::SetIconVariant(false);
        EXPECT_EQ(JobFont::RemapCode(r.code), r.plain);
        JobFont::SetIconVariant(true);
        EXPECT_EQ(JobFont::RemapCode(r.code), r.variant);
    }
    JobFont::SetIconVariant(false);

    struct Cell {
        const char* text;
        float u, v, w, h, shift;
    };
    const Cell cells[] = {
        {"~200", 11, 65, 11, 11, -2}, // shows 201
        {"~214", 22, 76, 11, 11, -2},
        {"~021", 7, 57, 7, 8, -1},
        {"~550", 98, 42, 15, 7, 0},
        {"~551", 112, 42, 15, 7, 0},
        {"~700", 42, 21, 7, 7, 0},
        {"~701", 49, 21, 7, 7, 0},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.text);
        draw.ClearRecords();
        JobFont::DrawText(0.0f, 100.0f, c.text);
        ASSERT_EQ(draw.quads.size(), 1u);
        const Placed p = At(0);
        EXPECT_FLOAT_EQ(p.x, 32.0f);
        EXPECT_FLOAT_EQ(p.y, 108.0f + c.shift);
        EXPECT_FLOAT_EQ(p.w, c.w);
        EXPECT_FLOAT_EQ(p.h, c.h);
        EXPECT_NEAR(p.u, c.u, 1e-3);
        EXPECT_NEAR(p.v, c.v, 1e-3);
    }

    // At scale 2 the quad doubles about its centre and the shift doubles.
    draw.ClearRecords();
    JobFont::SetScale(2.0f);
    EXPECT_EQ(JobFont::DrawText(0.0f, 100.0f, "~200"), 24);
    ASSERT_EQ(draw.quads.size(), 1u);
    const Placed p = At(0);
    EXPECT_FLOAT_EQ(p.w, 22.0f);
    EXPECT_FLOAT_EQ(p.x, 32.0f - 5.5f);
    EXPECT_FLOAT_EQ(p.y, 108.0f - 4.0f - 5.5f);
}

TEST_F(JobFontTest, AlignedTextsAndNumbers)
{
    JobFont::DrawTextRight(100.0f, 0.0f, "AB");
    JobFont::DrawTextCentered(100.0f, 0.0f, "ABC");
    JobFont::DrawTextCentered(100.0f, 0.0f, "~550"); // 16 wide: starts 8 left of the centre
    EXPECT_EQ(JobFont::DrawNumber(0.0f, 0.0f, -305), 32);
    ASSERT_EQ(draw.quads.size(), 2u + 3u + 1u + 4u);
    EXPECT_FLOAT_EQ(At(0).x, 32.0f + 84.0f);
    EXPECT_FLOAT_EQ(At(1).x, 32.0f + 92.0f);
    EXPECT_FLOAT_EQ(At(2).x, 32.0f + 88.0f);
    EXPECT_FLOAT_EQ(At(5).x, 32.0f + 92.0f);
    EXPECT_NEAR(At(6).u, 35.0f, 1e-3) << "the minus sign";
    EXPECT_NEAR(At(6).v, 21.0f, 1e-3);
    EXPECT_NEAR(At(7).u, 21.0f, 1e-3);
}

TEST_F(JobFontTest, NothingIsDrawnWithoutASheet)
{
    JobFont::SetTexture(nullptr);
    EXPECT_EQ(JobFont::DrawText(0.0f, 0.0f, "AB ~200"), 16 + 8 + 12);
    EXPECT_TRUE(draw.quads.empty());
    EXPECT_TRUE(draw.batches.empty());
}

} // namespace

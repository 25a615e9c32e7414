// The key-help status window: its frame from the global archive, its fades, and the ticker of its line.
#include <gtest/gtest.h>

#include "game2/system/main/GameSystem.h"
#include "game2/ui/widgets/StatusWindow.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/DxWriter.h"
#include "support/Gct0Writer.h"
#include "support/ravav/RslWriter.h"
#include "SystemTextFixture.h"

namespace {

// The global archive with the fonts and "OskaGlobal\SCR_STATUS.RSL"; the list holds "ExpWindow_DATA" when
// withFrame is set, or lacks it.
Bytes StatusArchive(bool withFrame)
{
    RslWriter list;
    list.Item("ExpWindow_DATA_OTHER", Bytes(32, 1));
    if (withFrame)
        list.Item("ExpWindow_DATA", Gct0Writer().Build());
    std::vector<DxWriter::Node> fonts;
    for (const std::string& name : SystemTextFixture::Fonts())
        fonts.push_back(DxWriter::File(name, Bytes(64, 0)));
    DxWriter writer;
    writer.root.children = {DxWriter::Dir("OskaGlobal", {DxWriter::File("SCR_STATUS.RSL", list.Build(true))}),
                            DxWriter::Dir("Interface", fonts)};
    return writer.Build();
}

class StatusWindows : public SystemTextFixture {
protected:
    Bytes Archive() const override { return StatusArchive(true); }

    // Runs the window through its opening into the shown state.
    void OpenFully(StatusWindow& window)
    {
        window.Open();
        for (int i = 0; i < 21; ++i)
            window.Update();
        ASSERT_TRUE(window.IsShown());
    }
};

TEST_F(StatusWindows, FadeInAndOutWithTheFrameAtSevenTenthsOfTheAlpha)
{
    StatusWindow window;
    ASSERT_NE(window.windowTexture, nullptr);
    EXPECT_GT(window.windowTexture->width, 0) << "bound to the list's frame item";
    window.SetText("~210 SELECT");
    EXPECT_EQ(window.label.direct, 1);
    EXPECT_EQ(window.label.colour, 0xFFFFFF00u);
    EXPECT_EQ(window.label.font, 2);

    window.Open();
    for (int i = 0; i < 10; ++i)
        window.Update();
    EXPECT_FLOAT_EQ(window.alpha, 9.0f / 18);
    window.Draw();
    ASSERT_EQ(draw.sprites.size() > 9, true);
    EXPECT_EQ(draw.sprites[0].texture, window.windowTexture);
    EXPECT_EQ(draw.sprites[0].colour, 0xFFFFFF59u) << "opacity 0.5 x 0.7";
    EXPECT_EQ(draw.sprites.back().colour, 0xFFFFFF7Fu) << "the text at the window's alpha";

    // Close is taken from any state, the opening included.
    window.Close();
    window.Update();
    EXPECT_EQ(window.phase.state, UiWidget::kClosing);
    for (int i = 0; i < 9; ++i)
        window.Update();
    EXPECT_FLOAT_EQ(window.alpha, 0.5f);

    OpenFully(window);
    draw.ClearRecords();
    window.Draw();
    EXPECT_EQ(draw.sprites[0].colour, 0xFFFFFFB2u);
    EXPECT_EQ(draw.sprites.back().colour, 0xFFFFFFFFu);
    // The frame: nine pieces around (353, 407) to (577, 457); the text clipped inside the window.
    EXPECT_FLOAT_EQ(draw.sprites[0].x0, 353 + 16);
    EXPECT_FLOAT_EQ(draw.sprites[8].x1, 353 + 224);
    EXPECT_FLOAT_EQ(draw.sprites[8].y1, 407 + 50);
    ASSERT_FALSE(draw.clips.empty());
    EXPECT_EQ(draw.clips[0].rect, (std::array<int32_t, 4>{367, 407, 196, 50}));

    window.hidden = 1;
    draw.ClearRecords();
    window.Draw();
    EXPECT_TRUE(draw.sprites.empty());
}

TEST_F(StatusWindows, TheLineHolds300FramesThenScrollsAPixelAFrameWithCopies20PixelsApart)
{
    StatusWindow window;
    window.SetText("HELP TEXT THAT RUNS ON");
    const float w = window.TextWidth();
    EXPECT_FLOAT_EQ(window.copyPos[1].x, 367 + w + 20);
    OpenFully(window);
    for (int i = 0; i < 300; ++i)
        window.Update();
    EXPECT_FLOAT_EQ(window.copyPos[0].x, 367) << "still during the pause";
    window.Update();
    EXPECT_FLOAT_EQ(window.copyPos[0].x, 366);
    EXPECT_FLOAT_EQ(window.copyPos[1].x, 367 + w + 19);

    // Once the leading copy has left the window it goes round behind the other, 20 pixels after its end.
    int wraps = 0;
    for (int i = 0; i < 2000; ++i) {
        const uint8_t lead = window.leadCopy;
        const float leadX = window.copyPos[lead].x - 1; // where this update moves it
        window.Update();
        const float gap = window.copyPos[window.leadCopy ^ 1].x - window.copyPos[window.leadCopy].x;
        EXPECT_FLOAT_EQ(gap, w + 20) << i;
        if (window.leadCopy != lead) {
            ++wraps;
            // Sent round in the first frame in which its end lies 15 pixels left of the text's start.
            EXPECT_LT(leadX + w, 353 + 14 - 15);
            EXPECT_GE(leadX + w, 353 + 14 - 15 - 1);
        }
    }
    EXPECT_GE(wraps, 2);

    // The ticker keeps its state across a close and a new open.
    window.Close();
    for (int i = 0; i < 20; ++i)
        window.Update();
    OpenFully(window);
    const float before = window.copyPos[0].x;
    window.Update();
    EXPECT_FLOAT_EQ(window.copyPos[0].x, before - 1);
}

TEST_F(StatusWindows, TheWideModeScalesOnlyTheTextPositions)
{
    GcRender.aspectIndex = 1;
    GcRender.aspectCorrection = 1;
    StatusWindow window;
    window.SetText("OK");
    OpenFully(window);
    window.Draw();
    EXPECT_EQ(GcRender.aspectCorrection, 1) << "aspect correction is back on after the text";
    ASSERT_GT(draw.sprites.size(), 9u);
    EXPECT_FLOAT_EQ(draw.sprites[5].x0, 353) << "the frame's corner where the window is";
    // The first copy's first glyph, then the second copy's.
    const size_t firstCopy = 9, secondCopy = 9 + 2;
    ASSERT_EQ(draw.sprites.size(), 13u);
    EXPECT_FLOAT_EQ(draw.sprites[firstCopy].x0, 367 * 0.7494145f);
    EXPECT_FLOAT_EQ(draw.sprites[secondCopy].x0, window.copyPos[1].x * 0.7494145f);
    EXPECT_FLOAT_EQ(window.copyPos[1].x, 367 + MeasureSysText("OK", 2, 1, 1) / 0.7494145f + 20);
    EXPECT_FLOAT_EQ(draw.sprites[firstCopy].y0, 414);

    // Moved windows keep their copies and clip with them.
    window.SetPosition(100, 300);
    EXPECT_FLOAT_EQ(window.copyPos[0].x, 114);
    EXPECT_FLOAT_EQ(window.copyPos[0].y, 307);
    EXPECT_FLOAT_EQ(window.copyPos[1].x, 114 + window.TextWidth() + 20);
    EXPECT_FLOAT_EQ(window.clipRect[2], 114 + 224 - 28);
    EXPECT_FLOAT_EQ(window.clipRect[3], 350);
}

class StatusWindowsWithoutFrame : public StatusWindows {
protected:
    Bytes Archive() const override { return StatusArchive(false); }
};

TEST_F(StatusWindowsWithoutFrame, DrawTheTextWithoutAFrame)
{
    StatusWindow window;
    ASSERT_NE(window.windowTexture, nullptr);
    EXPECT_EQ(window.windowTexture->width, 0);
    window.SetText("A");
    OpenFully(window);
    window.Draw();
    ASSERT_EQ(draw.sprites.size(), 2u) << "the two copies of the one glyph";
    EXPECT_EQ(draw.sprites[0].texture, Atlas(1));
}

} // namespace

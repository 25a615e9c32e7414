// Framed text plates: the frame pieces around the label, the move into the bounds and the draw.
#include <gtest/gtest.h>

#include "game2/ui/widgets/TextPlate.h"
#include "SystemTextFixture.h"

namespace {

class TextPlates : public SystemTextFixture {
protected:
    void SetUp() override
    {
        SystemTextFixture::SetUp();
        frameTexture.width = 64;
        frameTexture.height = 32;
        plate.textures = textures;
        plate.label.Init("MAP", 0, 0, 0x80FF40FFu, 1, 1, TextLabel::kAlignLeft, 0);
        plate.colour = 0x11223344u;
        plate.bounds[0] = 0;
        plate.bounds[1] = 0;
        plate.bounds[2] = 640;
        plate.bounds[3] = 480;
        plate.x = 100;
        plate.y = 200;
    }
    // The plate's open share: the window's progress.
    void SetOpen(float share) { plate.window.progress = share; }

    GameTexture frameTexture;
    GameTexture* textures[1] = {&frameTexture};
    TextPlate plate;
};

TEST_F(TextPlates, LayoutPutsTheCapsAroundAMiddleThatGrowsWithTheOpenShare)
{
    const float w = plate.label.GetWidth() + 4;
    struct Case {
        int32_t variant;
        float open;
        float leftU, middleU, rightU;
        uint32_t labelAlpha;
    };
    const Case cases[] = {
        {0, 1, 16, 26, 21, 255},
        {1, 0.5f, 27, 37, 32, 63},
        {0, 0, 16, 26, 21, 0}, // shut: a middle of no width and a transparent label
    };
    for (const Case& c : cases) {
        plate.variant = c.variant;
        SetOpen(c.open);
        plate.window.relayout = 1;
        plate.Layout();
        EXPECT_EQ(plate.window.relayout, 0);
        const SpriteQuad* q = plate.quads;
        EXPECT_FLOAT_EQ(q[0].x0, 100);
        EXPECT_FLOAT_EQ(q[0].x1, 110) << "5 texels at scale 2";
        EXPECT_FLOAT_EQ(q[0].y1, 244) << "22 texels at scale 2";
        EXPECT_FLOAT_EQ(q[1].x0, 110);
        EXPECT_FLOAT_EQ(q[1].x1, 110 + c.open * w) << c.open;
        EXPECT_FLOAT_EQ(q[2].x0, 110 + c.open * w);
        EXPECT_FLOAT_EQ(q[2].x1, 120 + c.open * w);
        const float u[3] = {c.leftU, c.middleU, c.rightU};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(q[i].texture, &frameTexture);
            EXPECT_EQ(q[i].colour, 0x11223344u);
            EXPECT_FLOAT_EQ(q[i].s0, u[i] / 64) << c.variant << " piece " << i;
            EXPECT_FLOAT_EQ(q[i].t1, 22.0f / 32);
        }
        EXPECT_EQ(plate.label.anchorX, 112);
        EXPECT_EQ(plate.label.anchorY, 204);
        EXPECT_EQ(plate.label.colour, 0x80FF4000u | c.labelAlpha) << c.open;
        EXPECT_EQ(plate.label.dirty, 1);
    }

    // A narrow frame texture draws the caps at 0.72 of their width.
    frameTexture.narrow = 1;
    SetOpen(1);
    plate.Layout();
    EXPECT_NEAR(plate.quads[0].x1 - plate.quads[0].x0, 7.2f, 1e-4f);
}

TEST_F(TextPlates, LayoutMovesTheFullyOpenPlateIntoItsBoundsAndEndsWhenTheyAreTooSmall)
{
    const float w = plate.label.GetWidth() + 4;
    const float fullWidth = 20 + w;
    struct Case {
        float x, y, open;
        float bounds[4];
        float endX, endY;
    };
    const Case cases[] = {
        {100, 200, 1, {0, 0, 640, 480}, 100, 200},
        {600, 200, 1, {0, 0, 640, 480}, 640 - fullWidth, 200},
        {600, 200, 0, {0, 0, 640, 480}, 640 - fullWidth, 200}, // fit for when it is fully open
        {100, 460, 1, {0, 0, 640, 480}, 100, 436},
        {100, -5, 1, {0, 10, 640, 480}, 100, 10},
        {-100, 200, 1, {0, 0, 640, 480}, -10 - w, 200}, // the right cap is brought inside the left bound
    };
    for (const Case& c : cases) {
        plate.x = c.x;
        plate.y = c.y;
        SetOpen(c.open);
        for (int i = 0; i < 4; ++i)
            plate.bounds[i] = c.bounds[i];
        plate.Layout();
        EXPECT_FLOAT_EQ(plate.x, c.endX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(plate.y, c.endY) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(plate.quads[0].x0, plate.x) << "the pieces are where the plate ended";
        EXPECT_EQ(plate.window.relayout, 0);
    }

    // Bounds narrower than the plate: the clamps would push it back and forth for ever. The layout ends,
    // asks for no new layout, and leaves pieces and label where its last pass put the plate.
    plate.x = 100;
    plate.y = 200;
    SetOpen(0.5f);
    const float narrow[4] = {200, 0, 205, 480};
    for (int i = 0; i < 4; ++i)
        plate.bounds[i] = narrow[i];
    plate.window.relayout = 1;
    plate.Layout();
    EXPECT_EQ(plate.window.relayout, 0);
    EXPECT_FLOAT_EQ(plate.quads[0].x0, plate.x);
    EXPECT_FLOAT_EQ(plate.label.anchorX, plate.x + 12);
}

TEST_F(TextPlates, DrawShowsAVisiblePlateWithItsPiecesUnderTheLabel)
{
    plate.Draw();
    EXPECT_TRUE(draw.sprites.empty()) << "not visible before it opens";
    plate.Open();
    plate.textures = nullptr;
    plate.Draw();
    EXPECT_TRUE(draw.sprites.empty()) << "nothing without textures";
    plate.textures = textures;
    for (int i = 0; i < 13; ++i)
        plate.Update();
    EXPECT_EQ(plate.window.state, PopupWindow::kOpening);
    EXPECT_EQ(plate.window.relayout, 1);
    plate.Draw();
    EXPECT_EQ(plate.window.relayout, 0) << "laid out by the draw";
    ASSERT_EQ(draw.sprites.size(), 6u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(draw.sprites[i].texture, &frameTexture) << i;
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(draw.sprites[i].texture, Atlas(1)) << "the label's glyphs last";
    EXPECT_EQ(draw.batches.size(), 1u) << "no image words";
    EXPECT_TRUE(draw.clips.empty()) << "no clip";
}

} // namespace

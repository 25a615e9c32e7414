// Balloon labels: their open and close animation, active time, blink, pulse, placement on screen and frame.
#include <gtest/gtest.h>

#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "game2/ui/widgets/SpriteCellAnim.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "support/ravav/ScopedScreenMode.h"
#include "support/game2/FakeGameDraw2D.h"

namespace {

class SpriteCellAnims : public ActorManagerFixture {
protected:
    SpriteCellAnims()
    {
        for (int i = 0; i < 4; ++i) {
            textureStore[i].width = 64;
            textureStore[i].height = 32;
            textures[i] = &textureStore[i];
        }
        label.textures = textures;
    }
    ~SpriteCellAnims() override { TutorialWindowFlags::windowExists = 0; }

    void Step(int n)
    {
        for (int i = 0; i < n; ++i)
            label.Update();
    }
    // The texture of the body drawn now.
    GameTexture* BodyTexture()
    {
        draw.ClearRecords();
        label.Draw();
        return draw.sprites.empty() ? nullptr : draw.sprites[0].texture;
    }

    ScopedScreenMode screen; // placements are measured on the 640-wide screen
    FakeGameDraw2D draw;
    GameTexture textureStore[4];
    GameTexture* textures[4];
    SpriteCell cells[2] = {{0, 0, 0, 16, 16, 2, 2, 0, 0}, {1, 16, 0, 16, 16, 2, 2, 0, 0}};
    float offset[2] = {0, 0};
    SpriteCellAnim label;
};

TEST_F(SpriteCellAnims, TurningPartWayRunsOnFromTheCurrentSize)
{
    label.StartAtCorner(cells, offset);
    EXPECT_EQ(label.phase.state, SpriteCellAnim::kIdle) << "opens at the next update";
    Step(10);
    EXPECT_FLOAT_EQ(label.openFraction, 0.5f);

    // Closed halfway: the closing starts at 9 of its 18 frames and ends 9 frames later.
    label.Close(false);
    Step(1);
    EXPECT_EQ(label.phase.state, SpriteCellAnim::kClosing);
    EXPECT_FLOAT_EQ(label.phase.time, 9);
    EXPECT_FLOAT_EQ(label.openFraction, 0.5f);
    Step(8);
    EXPECT_GT(label.openFraction, 0);
    Step(1);
    EXPECT_FLOAT_EQ(label.openFraction, 0);
    Step(1);
    EXPECT_EQ(label.phase.state, SpriteCellAnim::kIdle);

    // A start while closing grows back from where the closing had got to.
    label.StartAtCorner(cells, offset);
    Step(19);
    EXPECT_EQ(label.phase.state, SpriteCellAnim::kOpening);
    Step(1);
    EXPECT_EQ(label.phase.state, SpriteCellAnim::kShown);
    label.Close(false);
    Step(13); // 12 frames into the closing
    EXPECT_NEAR(label.openFraction, 1.0f / 3, 1e-6f);
    label.StartAtCorner(cells, offset);
    Step(1);
    EXPECT_FLOAT_EQ(label.phase.time, 6);
    EXPECT_NEAR(label.openFraction, 1.0f / 3, 1e-6f);

    // Immediate close and reset end it at once; a plain close of an idle label changes nothing.
    label.Close(true);
    EXPECT_EQ(label.phase.state, SpriteCellAnim::kIdle);
    EXPECT_EQ(label.phase.pending, 0);
    EXPECT_EQ(BodyTexture(), nullptr) << "an idle label draws nothing";
    label.Close(false);
    EXPECT_EQ(label.phase.pending, 0);
    label.StartAtCorner(cells, offset);
    Step(3);
    label.Reset();
    EXPECT_EQ(label.phase.state, SpriteCellAnim::kIdle);
    EXPECT_EQ(label.phase.pending, 1);
    Step(1);
    EXPECT_EQ(label.phase.state, SpriteCellAnim::kIdle);
}

TEST_F(SpriteCellAnims, BlinkAlternatesOverridesEvery24FramesOfActiveTimeThatStopsWhileThePlayerIsHeld)
{
    FakeActor* player = BuildPlayer();
    label.textureOverrideOn = 1;
    label.textureOverride[0] = 2;
    label.textureOverride[1] = 3;
    label.StartAtCorner(cells, offset);
    label.blinking = 1;
    for (int frame = 1; frame <= 50; ++frame) {
        Step(1);
        EXPECT_EQ(BodyTexture(), textures[(frame / 24) % 2 == 0 ? 2 : 3]) << frame;
    }

    // Held player, a tutorial window, or no player at all: the active time and so the blink stand still.
    const float before = label.activeTime;
    player->heldState = true;
    Step(30);
    player->heldState = false;
    TutorialWindowFlags::windowExists = 1;
    Step(30);
    TutorialWindowFlags::windowExists = 0;
    EXPECT_EQ(label.activeTime, before);
    Step(1);
    EXPECT_EQ(label.activeTime, before + 1);
    Renew();
    Step(5);
    EXPECT_EQ(label.activeTime, before + 1);

    // A negative override keeps the cell's own texture; without blinking the first cell stays.
    label.textureOverride[0] = -1;
    label.blinking = 0;
    label.activeTime = 30;
    EXPECT_EQ(BodyTexture(), textures[0]);
}

TEST_F(SpriteCellAnims, TheBodyIsKeptOnScreenBy16And18PixelMargins)
{
    const Vec3 eye = {0, 0, 0}, target = {0, 0, -10};
    GcSetCamera(&eye, &target, nullptr);
    GcSetPerspective(60, 4.0f / 3, 1, 1000);
    struct Case {
        int32_t anchor;
        float offsetX, offsetY;
        float x0, y0; // the body's place; it is 32 x 32
    };
    const Case cases[] = {
        {SpriteCellAnim::kAnchorLowCentre, -10, -20, 310, 364},    // inside: as placed
        {SpriteCellAnim::kAnchorLowCentre, 0, 80, 320, 430},       // pushed up to end at 462
        {SpriteCellAnim::kAnchorCorner, 60, 0, 592, 412.8f},       // pushed left to end at 624
        {SpriteCellAnim::kAnchorLowCentre, -400, -400, 16, 18},    // pushed right and down
        {SpriteCellAnim::kAnchorWorldPoint, 10, 10, 16, 18},       // behind the camera: from (-100, -100)
        {SpriteCellAnim::kAnchorPlayer, 10, 10, 16, 18},           // no player: the same
    };
    const Vec3 behind = {0, 0, 10};
    for (const Case& c : cases) {
        const float caseOffset[2] = {c.offsetX, c.offsetY};
        label.Init();
        label.textures = textures;
        if (c.anchor == SpriteCellAnim::kAnchorWorldPoint) {
            label.StartAtPoint(cells, caseOffset, behind);
            label.framed = 0;
        } else {
            label.StartAtCorner(cells, caseOffset);
            label.anchor = c.anchor;
        }
        Step(20); // fully open: scale 1
        draw.ClearRecords();
        label.Draw();
        ASSERT_EQ(draw.sprites.size(), 1u) << c.anchor;
        const FakeGameDraw2D::Sprite& body = draw.sprites[0];
        EXPECT_FLOAT_EQ(body.x0, c.x0) << c.offsetX;
        EXPECT_FLOAT_EQ(body.y0, c.y0) << c.offsetY;
        EXPECT_FLOAT_EQ(body.x1 - body.x0, 32);
        EXPECT_FLOAT_EQ(body.y1 - body.y0, 32);
        EXPECT_EQ(body.colour, 0xFFFFFFFFu);
    }

    // A player behind the camera: the same place.
    FakeActor* player = BuildPlayer();
    player->position = {0, 0, 10};
    label.Init();
    label.textures = textures;
    label.Start(cells, offset, false);
    EXPECT_EQ(label.anchor, SpriteCellAnim::kAnchorPlayer);
    Step(20);
    draw.ClearRecords();
    label.Draw();
    ASSERT_EQ(draw.sprites.size(), 1u);
    EXPECT_FLOAT_EQ(draw.sprites[0].x0, 16);
    EXPECT_FLOAT_EQ(draw.sprites[0].y0, 18);

    // Halfway open: half the size and half the alpha; a narrow texture takes 0.72 of the width.
    textureStore[0].narrow = 1;
    label.Init();
    label.textures = textures;
    label.StartAtCorner(cells, offset);
    label.anchor = SpriteCellAnim::kAnchorLowCentre;
    Step(10);
    draw.ClearRecords();
    label.Draw();
    ASSERT_EQ(draw.sprites.size(), 1u);
    EXPECT_NEAR(draw.sprites[0].x1 - draw.sprites[0].x0, 16 * 0.72f, 1e-4f);
    EXPECT_FLOAT_EQ(draw.sprites[0].y1 - draw.sprites[0].y0, 16);
    EXPECT_EQ(draw.sprites[0].colour, 0xFFFFFF7Fu);
    EXPECT_FLOAT_EQ(draw.sprites[0].s1, 16.0f / 64);
}

TEST_F(SpriteCellAnims, TheBalloonFramesTheBodyWithATailUnderTheAnchor)
{
    // The balloon pieces: left cap, right cap, top edge, bottom edge, tail.
    const SpriteCell frame[5] = {
        {0, 0, 0, 4, 14, 1, 1, -4, -2}, {0, 4, 0, 4, 14, 1, 1, 0, -2}, {0, 8, 0, 1, 2, 1, 1, 0, -2},
        {0, 8, 12, 1, 2, 1, 1, 0, 0},   {0, 8, 2, 7, 8, 1, 1, 0, 0},
    };
    for (int i = 0; i < 5; ++i)
        label.frameCells[i] = &frame[i];
    struct Case {
        float offsetX;
        float tailX; // where the tail lands
    };
    // The anchor is at x 576: a body to its left keeps the tail at its right end, a body around it puts the
    // tail under it, a body to its right keeps the tail at its left end.
    const Case cases[] = {{-100, 476 + 32 - 7}, {-10, 576}, {10, 586}};
    for (const Case& c : cases) {
        const float caseOffset[2] = {c.offsetX, -100};
        label.Init();
        label.textures = textures;
        for (int i = 0; i < 5; ++i)
            label.frameCells[i] = &frame[i];
        label.StartAtCorner(cells, caseOffset);
        label.framed = 1;
        Step(20);
        draw.ClearRecords();
        label.Draw();
        ASSERT_EQ(draw.sprites.size(), 7u);
        const auto& s = draw.sprites;
        const float x0 = s[0].x0, y0 = s[0].y0, x1 = s[0].x1, y1 = s[0].y1;
        EXPECT_FLOAT_EQ(s[1].x0, x0 - 4) << "left cap";
        EXPECT_FLOAT_EQ(s[1].y0, y0 - 2);
        EXPECT_FLOAT_EQ(s[2].x0, x1) << "right cap";
        EXPECT_FLOAT_EQ(s[3].x0, x0) << "top edge";
        EXPECT_FLOAT_EQ(s[3].x1, x1);
        EXPECT_FLOAT_EQ(s[3].y1 - s[3].y0, 2);
        EXPECT_FLOAT_EQ(s[4].x0, c.tailX) << "tail, offset " << c.offsetX;
        EXPECT_FLOAT_EQ(s[4].y0, y1);
        EXPECT_FLOAT_EQ(s[5].x0, x0) << "bottom edge left of the tail";
        EXPECT_FLOAT_EQ(s[5].x1, s[4].x0);
        EXPECT_FLOAT_EQ(s[6].x0, s[4].x1) << "and right of it";
        EXPECT_FLOAT_EQ(s[6].x1, x1);
        EXPECT_FLOAT_EQ(s[5].t0, 12.0f / 32);
    }
}

TEST_F(SpriteCellAnims, APulseTintsTheBodyAndDrawsAGrowingFadingRing)
{
    BuildPlayer();
    label.activeTime = 100; // a pulse keeps the active time it had
    label.StartPulse(cells, offset);
    Step(20);
    EXPECT_EQ(label.activeTime, 120);
    EXPECT_EQ(label.anchor, SpriteCellAnim::kAnchorLowCentre);
    EXPECT_EQ(label.pulsing, 1);
    label.activeTime = 45; // halfway through a 30-frame beat
    draw.ClearRecords();
    label.Draw();
    ASSERT_EQ(draw.sprites.size(), 2u);
    EXPECT_EQ(draw.sprites[0].colour, 0xFF7F00FFu);
    EXPECT_FLOAT_EQ(draw.sprites[0].x1 - draw.sprites[0].x0, 32);
    EXPECT_EQ(draw.sprites[1].colour, 0xFF7F007Fu);
    EXPECT_FLOAT_EQ(draw.sprites[1].x1 - draw.sprites[1].x0, 32 * 1.625f);
    // Only the pulse start changes the pulsing flag.
    label.StartAtCorner(cells, offset);
    EXPECT_EQ(label.pulsing, 1);
}

} // namespace

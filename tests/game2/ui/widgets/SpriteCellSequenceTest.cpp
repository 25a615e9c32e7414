// Looping sprite-cell sequences, and the sprite-cell draws beside them: screen clamp, scroll bar and the
// triple state's start.
#include <gtest/gtest.h>

#include <string>

#include "game2/ui/widgets/ScrollBar.h"
#include "game2/ui/widgets/SpriteCellSequence.h"
#include "game2/ui/widgets/TripleState.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/game2/FakeGameDraw2D.h"

namespace {

class SpriteCellSequences : public testing::Test {
protected:
    SpriteCellSequences()
    {
        for (int i = 0; i < 3; ++i) {
            store[i].width = 64;
            store[i].height = 64;
            textures[i] = &store[i];
        }
    }
    // The cell index shown after each of n updates, as digits.
    std::string Shown(SpriteCellSequence& sequence, int n)
    {
        std::string shown;
        for (int i = 0; i < n; ++i) {
            sequence.Update();
            shown += char('0' + sequence.current->cell);
        }
        return shown;
    }

    FakeGameDraw2D draw;
    GameTexture store[3];
    GameTexture* textures[3];
    const SpriteCell cells[3] = {
        {0, 0, 0, 8, 8, 2, 2, 1, 1}, {1, 8, 0, 8, 8, 1, 1, 0, 0}, {2, 16, 8, 16, 8, 1, 1, 0, 0}};
};

TEST_F(SpriteCellSequences, FramesLastTheirDurationAndLoopToTheSequenceStart)
{
    // Frame 0 is a lead-in; the loop runs over frames 1 and 2 (two frames, then three).
    const SpriteFrame frames[] = {{0, 1, 0, 0}, {1, 2, 0, 0}, {2, 3, 5, 6}, {-1, 0, 0, 0}};
    SpriteCellSequence sequence(textures, cells, frames);
    sequence.Play(1);
    // The first update takes the play; a frame of duration d stays while the whole time is at most d, then
    // the excess carries on: frame 1 for times 0-2, frame 2 for 1-3, then frame 1 again for 1-2, ...
    EXPECT_EQ(Shown(sequence, 12), "111222112221");
    EXPECT_EQ(sequence.phase.duration, SpriteCellSequence::kPlayingFrames);

    // The quad: the cell at the position plus the frame's and the cell's offsets, in the colour.
    sequence.x = 100;
    sequence.y = 50;
    sequence.colour = 0x11223344u;
    sequence.SetFrame(&frames[2]);
    EXPECT_EQ(sequence.quad.texture, textures[2]);
    EXPECT_EQ(sequence.quad.colour, 0x11223344u);
    EXPECT_FLOAT_EQ(sequence.quad.x0, 105);
    EXPECT_FLOAT_EQ(sequence.quad.y0, 56);
    EXPECT_FLOAT_EQ(sequence.quad.x1, 121);
    EXPECT_FLOAT_EQ(sequence.quad.t0, 8.0f / 64);
    sequence.Draw();
    ASSERT_EQ(draw.sprites.size(), 1u);

    sequence.Stop();
    sequence.Update();
    sequence.Draw();
    EXPECT_EQ(draw.sprites.size(), 1u) << "a stopped sequence draws nothing";
}

TEST_F(SpriteCellSequences, ASingleFrameShowsForEverAndAnEndMarkerRestartsAtTheStart)
{
    const SpriteFrame single[] = {{2, 1, 0, 0}, {-1, 0, 0, 0}};
    SpriteCellSequence one(textures, cells, single);
    one.Play(0);
    EXPECT_EQ(Shown(one, 200), std::string(200, '2'));

    const SpriteFrame frames[] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {-1, 0, 0, 0}};
    SpriteCellSequence sequence(textures, cells, frames);
    sequence.Play(0);
    sequence.Update();
    sequence.current = &frames[2];
    EXPECT_EQ(Shown(sequence, 1), "0") << "from the end marker the walk restarts at the sequence start";

    // A sequence started at its end marker has nothing to show and draws nothing.
    SpriteCellSequence empty(textures, cells, frames);
    empty.Play(2);
    for (int i = 0; i < 5; ++i)
        empty.Update();
    draw.ClearRecords();
    empty.Draw();
    EXPECT_TRUE(draw.sprites.empty());
}

TEST(ScreenClamp, MovesTheRectangleInsideTheMarginsWithoutResizingIt)
{
    struct Case {
        int32_t aspect;
        float in[4];
        float out[4];
    };
    const Case cases[] = {
        {0, {100, 100, 150, 130}, {100, 100, 150, 130}},
        {0, {5, 10, 55, 40}, {16, 18, 66, 48}},
        {0, {600, 450, 650, 480}, {574, 432, 624, 462}},
        {1, {800, 200, 850, 230}, {788, 200, 838, 230}}, // 854 wide in the wide mode
        {0, {-50, 470, 700, 490}, {16, 442, 766, 462}},  // wider than the screen: the left margin wins
    };
    const int32_t saved = GcRender.aspectIndex;
    for (const Case& c : cases) {
        GcRender.aspectIndex = c.aspect;
        float rect[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        ClampRectToScreen(rect, 16, 18);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(rect[i], c.out[i]) << c.in[0] << "," << c.in[1] << " [" << i << "]";
    }
    GcRender.aspectIndex = saved;
}

TEST(ScrollBars, ArrowsAtBothEndsAndARedThumbOnTheTrack)
{
    FakeGameDraw2D draw;
    // Without an arrow image the track spans the whole bar, centred on the thumb's width: 50 to 250, the
    // thumb's 40 pixels halfway along the 160 it can travel.
    DrawScrollBar(ScrollBar{nullptr, 100, 50, 200, 0.5f, 0.5f, 40});
    EXPECT_TRUE(draw.sprites.empty());
    ASSERT_EQ(draw.fills.size(), 3u);
    const float bare[3][4] = {{100, 130, 110, 170}, {104, 50, 106, 130}, {104, 170, 106, 250}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(draw.fills[i].x0, bare[i][0]) << i;
        EXPECT_FLOAT_EQ(draw.fills[i].y0, bare[i][1]) << i;
        EXPECT_FLOAT_EQ(draw.fills[i].x1, bare[i][2]) << i;
        EXPECT_FLOAT_EQ(draw.fills[i].y1, bare[i][3]) << i;
    }
    draw.fills.clear();

    GameTexture arrow;
    arrow.width = 16;
    arrow.height = 10;
    DrawScrollBar(ScrollBar{&arrow, 100, 50, 200, 0.5f, 0.5f, 40});
    ASSERT_EQ(draw.sprites.size(), 2u);
    EXPECT_EQ(draw.sprites[0].colour, 0xFFFFFF7Fu);
    EXPECT_FLOAT_EQ(draw.sprites[0].x0, 100);
    EXPECT_FLOAT_EQ(draw.sprites[0].y1, 60);
    EXPECT_TRUE(draw.sprites[1].rotated);
    EXPECT_FLOAT_EQ(draw.sprites[1].x0, 108) << "the lower arrow turned about its centre";
    EXPECT_FLOAT_EQ(draw.sprites[1].y0, 245);
    EXPECT_FLOAT_EQ(draw.sprites[1].angle, 3.14159274f);
    // Track from 66 to 234; the thumb's 40 pixels halfway along the 128 it can travel.
    ASSERT_EQ(draw.fills.size(), 3u);
    const float thumbTop = 66 + 64;
    const float expected[3][4] = {
        {103, thumbTop, 113, thumbTop + 40}, {107, 66, 109, thumbTop}, {107, thumbTop + 40, 109, 234}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(draw.fills[i].colour, 0xC4121E7Fu);
        EXPECT_FLOAT_EQ(draw.fills[i].x0, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(draw.fills[i].y0, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(draw.fills[i].x1, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(draw.fills[i].y1, expected[i][3]) << i;
    }
}

TEST(TripleStates, StartAtRestAndGlideToTheGoal)
{
    TripleState state;
    state.axes[1].current = 7;
    state.summary = 0;
    state.Init();
    EXPECT_EQ(state.summary, TripleState::kResting);
    EXPECT_EQ(state.axes[1].current, 0);
    EXPECT_EQ(state.axes[2].state, EaseAxis::kAtTarget);

    // The shop camera's step: a share of 0.15 of the distance, at least 0.05.
    state.SetGoal(1, -2, 0);
    EXPECT_EQ(state.goal[1], -2);
    EXPECT_EQ(state.Step(0.15f, 0.05f), TripleState::kMoving);
    EXPECT_FLOAT_EQ(state.values[0], 0.15f);
    EXPECT_FLOAT_EQ(state.values[1], -0.3f);
    int steps = 1;
    while (state.Step(0.15f, 0.05f) != TripleState::kResting && steps < 1000)
        ++steps;
    EXPECT_LT(steps, 1000);
    EXPECT_EQ(state.values[0], 1);
    EXPECT_EQ(state.values[1], -2);
}

} // namespace

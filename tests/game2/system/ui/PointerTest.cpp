// The easing step and the pad-driven pointer.
#include <gtest/gtest.h>

#include "game2/system/ui/Pointer.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeGameDraw2D.h"

namespace {

// With a share of 0.8 and a minimum of 1, going from 0 to 10 moves 8, then 0.8 x 2 = 1.6. The next
// share would be 0.32, so the minimum applies, passes the target and is cut back to exactly 10.
TEST(Easing, StepsByAShareOfTheDistanceButAtLeastTheMinimumAndLands)
{
    // State 0 means still rising, 1 still falling, 2 landed in this step and 3 was already there
    // before it.
    struct Step {
        float current;
        int32_t state;
    };
    EaseAxis up{0, 10, EaseAxis::kAtTarget};
    const Step rising[] = {{8, 0}, {9.6f, 0}, {10, 2}, {10, 3}};
    for (const Step& s : rising) {
        EXPECT_EQ(EaseToward1(up, 0.8f, 1), s.state);
        EXPECT_FLOAT_EQ(up.current, s.current);
    }
    EaseAxis down{10, 0, EaseAxis::kAtTarget};
    const Step falling[] = {{2, 1}, {0.4f, 1}, {0, 2}, {0, 3}};
    for (const Step& s : falling) {
        EXPECT_EQ(EaseToward1(down, 0.8f, 1), s.state);
        EXPECT_FLOAT_EQ(down.current, s.current);
    }

    // The record has arrived when all three axes are at their targets, or two are and the third lands now.
    TripleState record;
    // The two untouched axes count as arrived. Half of the distance is 0.5, so the minimum of 1
    // moves the axis exactly onto its target.
    record.axes[0] = {0, 1, EaseAxis::kAtTarget};
    EXPECT_EQ(record.Step(0.5f, 1), 0) << "a step that just reaches the target has not passed it";
    EXPECT_EQ(record.values[0], 1);
    record.axes[0].target = 1.5f;
    EXPECT_EQ(record.Step(0.5f, 1), 2);
    EXPECT_EQ(record.values[0], 1.5f);
    record.axes[0].target = 5;
    record.axes[1].target = 5;
    // Two steps take axis 0 from 1.5 through 3.25 to 4.25, and axis 1 from 0 through 2.5 to 3.75.
    EXPECT_EQ(record.Step(0.5f, 1), 0);
    EXPECT_EQ(record.Step(0.5f, 1), 0);
    EXPECT_EQ(record.Step(0.5f, 1), 0) << "both still moving";
    // The minimum step is what ends this loop, since a share of 0.5 alone would keep halving the
    // distance.
    while (record.Step(0.5f, 1) == 0) {
    }
    EXPECT_EQ(record.values[0], 5);
    EXPECT_EQ(record.values[1], 5);
}

// The pad state is global, so it is cleared on both sides of each test. The pointer works from the
// address of the table, which is why a test can change the table after Init and see the effect.
class Pointers : public testing::Test {
protected:
    void SetUp() override
    {
        GcPad::State() = GcPadState();
        for (int i = 0; i < 12; ++i)
            textures[i] = &texture;
        table = {textures, 12};
        pointer.Init(&table, 100, 50, 300, 250);
    }
    void TearDown() override { GcPad::State() = GcPadState(); }

    GameTexture texture{64, 32, 0};
    GameTexture* textures[12] = {};
    SpriteTextureTable table;
    Pointer pointer;
};

TEST_F(Pointers, StartsAtTheCentreAndTheDpadMovesItsTargetInsideTheRectangle)
{
    EXPECT_EQ(pointer.ShownX(), 200);
    EXPECT_EQ(pointer.ShownY(), 150);
    // Hold stays set across updates, so each update moves the target by 5 on both axes until the
    // rectangle stops it.
    GcPad::State().buttons[kGcPadRight].hold = 1;
    GcPad::State().buttons[kGcPadUp].hold = 1;
    pointer.Update();
    EXPECT_EQ(pointer.targetX, 205);
    EXPECT_EQ(pointer.targetY, 145);
    EXPECT_EQ(pointer.ShownX(), 204) << "eased by 0.8 of the way";
    // Forty updates would cover 200, well past the 95 left to either edge.
    for (int i = 0; i < 40; ++i)
        pointer.Update();
    EXPECT_EQ(pointer.targetX, 300) << "held inside the rectangle";
    EXPECT_EQ(pointer.targetY, 50);
    EXPECT_EQ(pointer.ShownX(), 300);
    pointer.Recentre();
    EXPECT_EQ(pointer.ShownX(), 200);

    // The buttons are still held here, so it is the missing Init that keeps this pointer at 0.
    Pointer idle;
    idle.Update();
    EXPECT_EQ(idle.targetX, 0) << "no owner, no movement";
}

TEST_F(Pointers, TheStickMovesByTheCubeOfItsDeflection)
{
    // Full deflection, 127, gives 1 cubed x 5 = 5. Half gives 0.125 x 5 = 0.625.
    GcPad::State().leftX = 127;
    pointer.Update();
    EXPECT_FLOAT_EQ(pointer.targetX, 205);
    GcPad::State().leftX = 0;
    GcPad::State().leftY = 63.5f; // half up: y shrinks by 5 / 8
    pointer.Update();
    EXPECT_FLOAT_EQ(pointer.targetY, 150 - 0.625f);
    GcPad::State().leftY = 0.005f; // below the dead zone
    pointer.Update();
    EXPECT_FLOAT_EQ(pointer.targetY, 150 - 0.625f);
}

TEST_F(Pointers, DrawsItsCellFromTheOwnersTableNarrowTexturesAtReducedWidth)
{
    FakeGameDraw2D draw;
    pointer.Draw();
    ASSERT_EQ(draw.sprites.size(), 1u);
    const FakeGameDraw2D::Sprite& s = draw.sprites[0];
    EXPECT_EQ(s.texture, &texture);
    EXPECT_EQ(s.colour, 0xFFFFFFFFu);
    EXPECT_EQ(std::make_tuple(s.x0, s.y0, s.x1, s.y1), std::make_tuple(200.0f, 150.0f, 232.0f, 182.0f));
    // On this 64 x 32 texture the coordinates span 16 x 16 texels, stretched to 32 x 32 on screen.
    EXPECT_EQ(std::make_tuple(s.s0, s.t0, s.s1, s.t1), std::make_tuple(0.0f, 0.0f, 0.25f, 0.5f));

    texture.narrow = 1;
    pointer.Draw();
    EXPECT_FLOAT_EQ(draw.sprites[1].x1, 200 + 32 * 0.72f);

    // The array still holds a twelfth pointer, so the count alone decides that the cell cannot be
    // drawn.
    table.count = 11; // the cell's texture 11 is not in the table
    pointer.Draw();
    EXPECT_EQ(draw.sprites.size(), 2u);
}

} // namespace

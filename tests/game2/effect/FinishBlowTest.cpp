// The finishing blow's mark: the tilt derived from the blade's points, the slash with its streaks, bolts and
// explosion, and the ring of kind 1, which is drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/FinishBlow.h"
#include "game2/effect/MetalElect.h"

namespace {

using FinishBlowTest = EffectDrawFixture;

constexpr float kPi = 3.14159265f;

TEST_F(FinishBlowTest, TheDerivedTiltIsTheCutSeenFromBehindTheAttacker)
{
    // Facing -pi the view turn is none: the tilt is the cut's own angle in the x, y plane.
    const struct {
        // The angle is that of the line from the end of the cut back to its start: (0,0,0) to
        // (2,0,0) gives x = -2, hence 180 degrees. At facing 0 the half turn flips the sign of x,
        // so (1,0,0) also ends at 180, while a vertical cut has no x to flip and stays at 90.
        Vec3 from, to;
        float facing, degrees;
    } cases[] = {
        {{1, 1, 0}, {0, 0, 0}, -kPi, 45.0f},
        {{1, -1, 0}, {0, 0, 0}, -kPi, -45.0f},
        {{0, 0, 0}, {2, 0, 0}, -kPi, 180.0f},
        {{0, 0, 5}, {0, 0, 0}, -kPi, 0.0f},     // no x or y: x is taken as 1
        {{0, 2, 0}, {0, 0, 0}, 0.0f, 90.0f},    // straight down the cut, whatever the facing
        {{1, 0, 0}, {0, 0, 0}, 0.0f, 180.0f},   // facing 0 turns the view half round
    };
    // The tilt comes in radians; 57.29578 turns it into degrees for the comparison.
    for (const auto& c : cases)
        EXPECT_NEAR(FinishBlow::DerivedTilt(c.from, c.facing, c.to) * 57.29578f, c.degrees, 1e-3f)
            << c.from.x << " " << c.from.y << " " << c.from.z << " facing " << c.facing;
}

TEST_F(FinishBlowTest, TheSlashTiltsItsStreaksAFewDegreesAsideFeedsBoltsAndTakesItsArcWithIt)
{
    FinishBlow* blow = FinishBlow::Spawn({0, 5, 0}, {0, 0, 0}, 0.0f, {0, 0, 0}, 0.5f, 0);
    const TaskHandle handle(blow);
    ASSERT_NE(blow->arc, nullptr);
    // A handle of its own, since blow->arc can't be read once the blow is freed.
    const TaskHandle arc(blow->arc);
    // The tilt of 0.5 radians given to Spawn, as the quads hold it: about 28.65 degrees.
    const float g = 0.5f * 57.29578f;
    EXPECT_FLOAT_EQ(blow->slash.rotation.z, g);
    for (const EffectQuad& streak : blow->streaks) {
        // The streaks may lean to either side, so only the distance is bounded: here about 13.6 to
        // 23.6 or 33.6 to 43.6 degrees.
        const float off = std::fabs(streak.rotation.z - g);
        EXPECT_GE(off, 5.0f - 1e-4f);
        EXPECT_LE(off, 15.0f + 1e-4f);
    }
    Task* explosion = nullptr;
    // The task list is searched both ways from the blow, so the test doesn't depend on where the
    // explosion was linked in.
    for (Task* t = blow->listPrev; t != nullptr; t = t->listPrev)
        if (t->classIndex == Explosion::kClassIndex)
            explosion = t;
    for (Task* t = blow->listNext; t != nullptr; t = t->listNext)
        if (t->classIndex == Explosion::kClassIndex)
            explosion = t;
    ASSERT_NE(explosion, nullptr) << "an explosion at the start";
    EXPECT_EQ(static_cast<Explosion*>(explosion)->debrisOn, 0);
    // The explosion is a separate task that the blow's end is not shown to take along, unlike the
    // arc, so the test ends it itself.
    explosion->Kill();

    blow->Update();
    EXPECT_EQ(blow->arc->flags & MetalElect::kStateMask, 3) << "a bolt on the first whole frame";
    EXPECT_FLOAT_EQ(blow->slash.corners[2].x, 7.5f) << "widened by 2.5";
    blow->Draw();
    ASSERT_EQ(Begun().size(), 2u) << "streaks, then the slash; no ring";
    // Three streaks of four vertices in one batch.
    EXPECT_EQ(Begun()[0].count, 12u);

    // The blow first asks for its end, once the slash has faded to 0, and stays readable until the
    // following update kills it.
    while (blow->killRequest == 0)
        blow->Update();
    EXPECT_FLOAT_EQ(blow->slash.GetAlpha(), 0.0f);
    blow->Update();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(arc.IsValid()) << "the arc task dies with it";
}

TEST_F(FinishBlowTest, TheRingGrowsFadesFromWholeAgeFortyAndIsDrawn)
{
    // The last argument is the kind: 1 makes the ring, where the test above uses 0 for the slash.
    FinishBlow* blow = FinishBlow::Spawn({0, 0, 0}, {0, 0, 0}, 0.0f, {0, 0, 0}, 0.0f, 1);
    const TaskHandle handle(blow);
    for (int n = 0; n < 39; ++n)
        blow->Update();
    EXPECT_EQ(blow->wholeAge, 39);
    EXPECT_FLOAT_EQ(blow->rings[0].GetAlpha(), 255.0f);
    // 1 + 39 x 0.4 = 16.6 after 39 whole steps, with the alpha still untouched.
    EXPECT_NEAR(blow->rings[0].corners[2].x, 1.0f + 39 * 0.4f, 1e-4f) << "grown by 0.4 a whole step";
    blow->Update();
    EXPECT_EQ(blow->wholeAge, 40);
    EXPECT_LT(blow->rings[0].GetAlpha(), 255.0f) << "the fade starts at whole age 40";

    blow->Draw();
    ASSERT_EQ(Begun().size(), 1u) << "kind 1 shows its ring";
    // Four quads of four vertices, all in the one batch.
    EXPECT_EQ(Begun()[0].count, 16u);
    while (blow->killRequest == 0)
        blow->Update();
    EXPECT_FLOAT_EQ(blow->rings[0].GetAlpha(), 0.0f);
    // The update that reaches age 40 already takes the first fade step, so the twentieth falls on
    // 59 and not on 60.
    EXPECT_EQ(blow->wholeAge, 59) << "faded over 20 whole steps from 40";
    blow->Update();
    EXPECT_FALSE(handle.IsValid());
}

} // namespace

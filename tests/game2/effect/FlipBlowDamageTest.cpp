// The hit flip's fade and size, and the blow damage's elements, variants and tilt.
#include <gtest/gtest.h>

#include "game2/effect/BlowDamage.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Flip.h"

namespace {

using FlipTest = EffectDrawFixture;
using BlowDamageTest = EffectDrawFixture;

TEST_F(FlipTest, FadesInOverTenFramesThenOutOverEightAndAsksForItsEnd)
{
    // Spawn leaves the quad with alpha 1 and a corner at 3, the start values for the sums below.
    Flip* flip = Flip::Spawn({1, 2, 3});
    EXPECT_EQ(flip->flags, 0x3B) << "set up and started";
    EXPECT_FLOAT_EQ(flip->quad.color.a, 1.0f);
    EXPECT_FLOAT_EQ(flip->quad.corners[2].x, 3.0f);
    flip->Start({9, 9, 9});
    EXPECT_FLOAT_EQ(flip->quad.position.x, 1.0f) << "a started flip is not started again";

    std::vector<float> alphas;
    std::vector<float> sizes;
    // The 18 updates are ten of fade-in and eight of fade-out. The end is requested by the last of
    // them, the one that brings alpha to 0, and not earlier.
    for (int update = 1; update <= 18; ++update) {
        flip->Update();
        alphas.push_back(flip->quad.color.a);
        sizes.push_back(flip->quad.corners[2].x);
        EXPECT_EQ(flip->killRequest, update == 18 ? 1 : 0) << update;
    }
    EXPECT_EQ(alphas[9], 255.0f) << "exactly at the end of the fade-in";
    for (int i = 0; i < 9; ++i)
        EXPECT_LT(alphas[i], 255.0f) << i;
    EXPECT_EQ(alphas[17], 0.0f) << "exactly at the end of the fade-out";
    // Size turns one update before alpha does. Nine steps of 0.9375 take it from 3 to 11.4375,
    // then the tenth update, which brings alpha to 255, already shrinks it. Updates 10 to 18 are
    // nine steps down, back to 3.
    EXPECT_FLOAT_EQ(sizes[8], 3.0f + 9 * 0.9375f) << "grows while fading in";
    EXPECT_FLOAT_EQ(sizes[17], 3.0f + 9 * 0.9375f - 9 * 0.9375f) << "shrinks from the turn";

    // A flip that has asked for its end still draws its quad until the next update ends it.
    flip->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 4u);
    const TaskHandle handle(flip);
    flip->Update();
    EXPECT_FALSE(handle.IsValid()) << "ends on its kill request";
}

TEST_F(FlipTest, TheRegistryCreatesAStartedFlipAtTheOrigin)
{
    // The call returns a plain Task, so the class index is what confirms the cast.
    Task* task = Flip::CreateAtOrigin();
    Flip* flip = static_cast<Flip*>(task);
    EXPECT_EQ(task->classIndex, Flip::kClassIndex);
    EXPECT_EQ(flip->quad.position.y, 0.0f);
    EXPECT_EQ(flip->flags & 0x03, 0x03);
    task->Kill();
}

TEST_F(BlowDamageTest, ElementsRunFromTheirFirstToTheirSecondValuesAndTheTaskEndsAfter61Ticks)
{
    // Spawn already runs one update, so the elements are one tick past their first values. The
    // flash grows from 4 to 9 over 6 ticks, hence 4 + 5/6, and the splash loses 1/28 of its alpha
    // of 70 a tick, leaving 67.5.
    BlowDamage* blow = BlowDamage::Spawn({0, 0, 0}, {0, 0, 1}, 0);
    ASSERT_NE(blow, nullptr);
    EXPECT_EQ(blow->counter, 1) << "its first update has run";
    EXPECT_FLOAT_EQ(blow->elements[BlowDamage::kFlash].size, 4.0f + 5.0f / 6.0f);
    EXPECT_FLOAT_EQ(blow->elements[BlowDamage::kFlash].alpha, 255.0f / 6.0f);
    EXPECT_FLOAT_EQ(blow->elements[BlowDamage::kSplash].alpha, 70.0f - 70.0f / 28.0f);
    // Five more updates make six ticks with the one inside Spawn, which is the whole duration of
    // the flash.
    for (int i = 0; i < 5; ++i)
        blow->Update();
    EXPECT_EQ(blow->elements[BlowDamage::kFlash].alpha, 0.0f) << "gone once its duration is reached";
    EXPECT_FLOAT_EQ(blow->elements[BlowDamage::kFlash].size, 9.0f);

    const TaskHandle handle(blow);
    // The count starts at 6 to include the update inside Spawn and the five above.
    int updates = 6;
    while (handle.IsValid() && updates < 100) {
        blow->Update();
        ++updates;
    }
    EXPECT_EQ(updates, 61);
    // Variants run from 0 to 2; a number on either side yields no task.
    EXPECT_EQ(BlowDamage::Spawn({0, 0, 0}, {0, 0, 1}, 3), nullptr);
    EXPECT_EQ(BlowDamage::Spawn({0, 0, 0}, {0, 0, 1}, -1), nullptr);
}

TEST_F(BlowDamageTest, VariantTwoDrawsNoSplashAndTiltsItsSparksByTheLastTiltUsed)
{
    // The spark quads of a draw: the four primitives after the flash.
    const auto sparkCorners = [&](BlowDamage* blow) {
        // Clearing first leaves only this draw in Begun(), and the primitive counts checked after
        // each call depend on that.
        Begun().clear();
        blow->Draw();
        std::vector<float> corners;
        // Primitive 0 is the flash, so reading starts at 1. The size check keeps the loop within a
        // draw that made fewer primitives.
        for (size_t p = 1; p < 5 && p < Begun().size(); ++p)
            for (uint32_t v = 0; v < 4; ++v) {
                const EffectVertexRead read = ReadVertex(Begun()[p], v, 1);
                corners.insert(corners.end(), {read.position.x, read.position.y, read.position.z});
            }
        return corners;
    };
    // All three share a position and direction, so a difference between their spark corners comes
    // from the variant.
    BlowDamage* zero = BlowDamage::Spawn({0, 0, 0}, {1, 0, 0}, 0);
    BlowDamage* one = BlowDamage::Spawn({0, 0, 0}, {1, 0, 0}, 1);
    BlowDamage* two = BlowDamage::Spawn({0, 0, 0}, {1, 0, 0}, 2);
    // The sparks and splashes draw with their images; the fixture's effect archive holds none.
    for (BlowDamage* blow : {zero, one, two})
        blow->sparkTexture = blow->splashTexture = SmallTexture();

    // The draw order matters, because the last tilt is shared by all blows. Variant two matches
    // zero when drawn after it, and matches one once that has drawn. Drawing two first would tie
    // the result to whatever tilt an earlier blow left behind.
    const std::vector<float> tiltZero = sparkCorners(zero);
    EXPECT_EQ(Begun().size(), 7u) << "flash, four sparks, two splashes";
    EXPECT_EQ(sparkCorners(two), tiltZero);
    EXPECT_EQ(Begun().size(), 5u) << "no splash";
    const std::vector<float> tiltOne = sparkCorners(one);
    EXPECT_NE(tiltOne, tiltZero);
    EXPECT_EQ(sparkCorners(two), tiltOne);
    // This is -7 degrees in radians, left by variant one; variant two has drawn since and kept it.
    EXPECT_FLOAT_EQ(BlowDamage::lastTilt, -0.12217304f);
    for (BlowDamage* blow : {zero, one, two})
        blow->Kill();
}

} // namespace

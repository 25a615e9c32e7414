// The poison vomit: a ribbon segment a update that meets the one before it, at most 30 in the air; landings
// raise smoke and, every other frame, a snake, at most 90; a snake's 120 frames at full strength and 50 of
// fading; the touch test's untested first and tail segments; the owner's ways to end it; and the
// subtractive draw of ribbon and snakes.
#include <cmath>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/VomitSneke.h"
#include "game2/system/util/GameRandom.h"

namespace {

// Each test hangs a vomit on a mouth node, steps it with Update and inspects its segments, snakes
// and kill request. Update spouts ribbon segments that fall from the mouth; those that reach the
// ground raise smoke and feed the pool of snakes, whose trails Touches tests. The mouth's height
// decides what a test sees: 1000 keeps the ribbon in the air throughout, while 2 or less brings
// landings within two updates. Setting spoutOver or calling Stop leads to the end, which waits for
// the countdown and the last snake.
class VomitSnekes : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        UseEffectImages({"poison-vomit.BIN", "poison-vomit-uneune.BIN"});
    }
    static int LiveSnakes(const VomitSneke& vomit)
    {
        int n = 0;
        // The whole pool is scanned by its alive flags, so the count does not depend on which
        // slots are in use.
        for (const PoisonSnake& snake : vomit.snakes)
            n += snake.alive != 0 ? 1 : 0;
        return n;
    }
    static bool SamePoint(const Vec3& a, const Vec3& b)
    {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
    }
};

TEST_F(VomitSnekes, SetUpAimsAlongTheGroundAndAVomitWithoutAMouthDoesNothing)
{
    ModelNode mouth = OwnerNodeAt({10, 50, 0});
    VomitSneke* vomit = Active(VomitSneke::Create(&mouth, {10, 0, 40}));
    // From (10, 50, 0) to (10, 0, 40) leaves (0, 0, 40) once the height is dropped, which
    // normalises to +Z.
    EXPECT_FLOAT_EQ(vomit->direction.z, 1.0f) << "the height of the target is left out";
    EXPECT_NEAR(vomit->left.x, -0.4f, 1e-6f) << "the ribbon's edges lie across the direction";
    EXPECT_NEAR(vomit->right.x, 0.4f, 1e-6f);
    EXPECT_NEAR(vomit->right.z, 0.0f, 1e-6f);
    EXPECT_EQ(vomit->ribbonTexture.height, 4);
    EXPECT_EQ(vomit->snakeTexture.height, 8);
    ASSERT_NE(vomit->smoke.Get(), nullptr);
    // With the height dropped, mouth and target coincide and there is no direction to normalise,
    // hence the fixed fallback.
    VomitSneke* straightDown = Active(VomitSneke::Create(&mouth, {10, -5, 0}));
    EXPECT_FLOAT_EQ(straightDown->direction.x, 1.0f) << "a target under the mouth aims along +X";

    VomitSneke* mouthless = Active(VomitSneke::Create(nullptr, {0, 0, 0}));
    EXPECT_EQ(mouthless->smoke.Get(), nullptr);
    // An unchanged seed proves that the updates drew no random number, which a new segment would
    // do.
    const uint32_t seed = GameRandSeed;
    UpdateTimes(mouthless, 3);
    EXPECT_EQ(mouthless->liveSegments, 0);
    EXPECT_EQ(GameRandSeed, seed);
    for (VomitSneke* v : {vomit, straightDown, mouthless})
        v->Kill();
}

TEST_F(VomitSnekes, EachNewSegmentMeetsThePreviousOneAndNoMoreThanThirtyFall)
{
    ModelNode mouth = OwnerNodeAt({0, 1000, 0});
    VomitSneke* vomit = Active(VomitSneke::Create(&mouth, {0, 0, 10}));
    vomit->Update();
    vomit->Update();
    EXPECT_EQ(vomit->liveSegments, 2);
    EXPECT_TRUE(SamePoint(vomit->segments[1].lowerLeft, vomit->segments[0].upperLeft));
    EXPECT_TRUE(SamePoint(vomit->segments[1].lowerRight, vomit->segments[0].upperRight));
    EXPECT_NEAR(vomit->segments[0].upperLeft.y, 1000.0f - 1.4f, 1e-3f) << "spouted at the mouth, fallen twice";
    // Together with the two updates above this fills all 30 slots, so the next update finds none
    // free.
    UpdateTimes(vomit, 28);
    EXPECT_EQ(vomit->liveSegments, VomitSneke::kSegments);
    const uint32_t seed = GameRandSeed;
    vomit->Update();
    EXPECT_EQ(vomit->liveSegments, VomitSneke::kSegments);
    EXPECT_EQ(GameRandSeed, seed) << "no segment made, no random drawn";
    EXPECT_EQ(vomit->landed, 0);
    vomit->Kill();
}

TEST_F(VomitSnekes, LandingSegmentsRaiseSmokeAndSendASnakeEveryOtherFrameUpToNinety)
{
    ModelNode mouth = OwnerNodeAt({0, 2, 0});
    VomitSneke* vomit = Active(VomitSneke::Create(&mouth, {0, 0, 10}));
    vomit->Update();
    EXPECT_EQ(vomit->landed, 0);
    vomit->Update();
    // The mouth is 2 high, so a fall of 2.1 ends at -0.1.
    EXPECT_EQ(vomit->landed, 1) << "below the ground after falling 2.1";
    EXPECT_EQ(vomit->smoke.Get()->activeCount, 5);
    EXPECT_EQ(LiveSnakes(*vomit), 1) << "on the frame mark of frame 2";
    vomit->Update();
    EXPECT_EQ(LiveSnakes(*vomit), 1) << "odd frame";
    // Eight updates have now run, and frames 2, 4, 6 and 8 each sent a snake.
    UpdateTimes(vomit, 5);
    EXPECT_EQ(LiveSnakes(*vomit), 4);

    // Filling the free slots by hand brings the pool to its limit without waiting for 90 landings,
    // by which time the first snakes would have died.
    for (PoisonSnake& snake : vomit->snakes) {
        if (snake.alive != 0)
            continue;
        snake = PoisonSnake{};
        snake.alive = 1;
        snake.trailCount = 1;
        snake.fade = 1.0f;
    }
    const int32_t agesBefore = vomit->snakes[89].age;
    // Two updates are needed so that one falls on an even frame, when a snake would be due. Age
    // grows by 100 an update, so a snake that was replaced would not show a gain of 200.
    UpdateTimes(vomit, 2);
    EXPECT_EQ(LiveSnakes(*vomit), VomitSneke::kSnakes);
    EXPECT_EQ(vomit->snakes[89].age, agesBefore + 200) << "no snake was made over a live one";
    vomit->Kill();
}

TEST_F(VomitSnekes, ASnakeCrawlsAtFullStrengthForOneHundredTwentyFramesThenFadesOverFifty)
{
    ModelNode mouth = OwnerNodeAt({0, 0.5f, 0});
    VomitSneke* vomit = Active(VomitSneke::Create(&mouth, {0, 0, 10}));
    UpdateTimes(vomit, 2);
    ASSERT_EQ(LiveSnakes(*vomit), 1);
    // No new segments means no further snakes, which leaves snake 0 alone to decide when the vomit
    // ends.
    vomit->spoutOver = 1;
    const PoisonSnake& snake = vomit->snakes[0];
    int full = 1; // the update that made it
    int fading = 0;
    while (snake.alive != 0 && full + fading < 400) {
        vomit->Update();
        // The update that ends the snake belongs to neither count.
        if (snake.alive == 0)
            break;
        if (snake.fade == 1.0f)
            ++full;
        else
            ++fading;
        EXPECT_LE(snake.trailCount, 10u);
    }
    EXPECT_EQ(full, 120);
    // The margin of one allows for rounding, as 0.02 has no exact float value.
    EXPECT_NEAR(fading, 50, 1) << "0.02 a frame";
    EXPECT_EQ(vomit->stopping, 1) << "spout over with no countdown stops at once";
    // The kill is not asked for in the update that loses the last snake, only in the one after.
    EXPECT_EQ(vomit->killRequest, 0);
    vomit->Update();
    EXPECT_EQ(vomit->killRequest, 1) << "stopping with no snake left";
    vomit->Kill();
}

TEST_F(VomitSnekes, OnlyTrailSegmentsBeforeTheLastCutOneTouch)
{
    ModelNode mouth = OwnerNodeAt({0, 0.5f, 0});
    VomitSneke* vomit = Active(VomitSneke::Create(&mouth, {0, 0, 10}));
    UpdateTimes(vomit, 2);
    vomit->spoutOver = 1;
    const PoisonSnake& snake = vomit->snakes[0];
    // Trail segment i joins points i and i + 1. Its middle is probed with a small radius to keep
    // neighbouring segments out of the result.
    auto midpoint = [&](int i) {
        const Vec3& a = snake.trail[i];
        const Vec3& b = snake.trail[i + 1];
        return Vec3{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
    };
    vomit->Update();
    ASSERT_EQ(snake.trailCount, 3u);
    // The trail is cut before the update adds its point, so lastSegment lags behind trailCount. It
    // is the number of points cut minus 2, and Touches tests only the segments below it: none at
    // 0, segment 0 at 1.
    EXPECT_EQ(snake.lastSegment, 0) << "cut with two points: one segment";
    EXPECT_FALSE(vomit->Touches(midpoint(0), 0.2f)) << "fewer than three points were cut";
    vomit->Update();
    EXPECT_EQ(snake.lastSegment, 1);
    EXPECT_TRUE(vomit->Touches(midpoint(0), 0.2f));
    UpdateTimes(vomit, 10);
    ASSERT_EQ(snake.trailCount, 10u);
    // Ten points make segments 0 to 8, so 7 is the last one that can be touched.
    ASSERT_EQ(snake.lastSegment, 8);
    EXPECT_TRUE(vomit->Touches(midpoint(7), 0.1f));
    EXPECT_FALSE(vomit->Touches(midpoint(8), 0.1f)) << "the tail segment is never tested";
    EXPECT_FALSE(vomit->Touches({100, 0, 100}, 1.0f));
    vomit->Kill();
}

TEST_F(VomitSnekes, TheCountdownRunsOnlyWhileStoppingAndTheEndWaitsForIt)
{
    struct Case {
        bool stop;
        int32_t countdown;
        int endsAfter; // updates until the kill request; 0: never within 20
    };
    // The countdown loses 100 an update once stopping, so 500 lasts five updates. In the last case
    // a countdown is still set, so spoutOver alone does not begin the stop.
    const Case cases[] = {{true, 0, 1}, {true, 500, 5}, {false, 300, 0}};
    for (const Case& c : cases) {
        ModelNode mouth = OwnerNodeAt({0, 1000, 0});
        VomitSneke* vomit = Active(VomitSneke::Create(&mouth, {0, 0, 10}));
        vomit->spoutOver = 1;
        vomit->countdown = c.countdown;
        if (c.stop)
            vomit->Stop();
        int endedAt = 0;
        for (int update = 1; update <= 20 && endedAt == 0; ++update) {
            vomit->Update();
            if (vomit->killRequest != 0)
                endedAt = update;
        }
        EXPECT_EQ(endedAt, c.endsAfter) << c.stop << " " << c.countdown;
        if (c.stop) {
            // The ribbon loses 4 of its alpha an update while stopping: 251 after one update, 235
            // after five.
            EXPECT_FLOAT_EQ(vomit->ribbonAlpha, 255.0f - 4.0f * float(c.endsAfter));
        } else {
            EXPECT_EQ(vomit->countdown, c.countdown);
        }
        vomit->Kill();
    }
}

TEST_F(VomitSnekes, DrawsTheRibbonFromAtlasCellsAndEachSnakePointAsAFadingSquare)
{
    ModelNode mouth = OwnerNodeAt({0, 2, 0});
    VomitSneke* vomit = Active(VomitSneke::Create(&mouth, {0, 0, 10}));
    // Six updates from this height leave segments still falling as well as snakes on the ground,
    // so both primitives have something to draw.
    UpdateTimes(vomit, 6);
    ASSERT_GT(vomit->liveSegments, 0);
    ASSERT_GT(vomit->snakePoints, 0);
    Begun().clear();
    vomit->Draw();
    ASSERT_EQ(Begun().size(), 2u);
    EXPECT_EQ(Begun()[0].count, uint32_t(4 * vomit->liveSegments));
    EXPECT_EQ(Begun()[1].count, uint32_t(4 * vomit->snakePoints));
    int first = 0;
    // Dead segments are not drawn, so the first square belongs to the first live slot.
    while (vomit->segments[first].alive == 0)
        ++first;
    // The slot number picks one of four cells in a 2 by 2 atlas. Slot 5, for instance, takes cell
    // 1: left 0.5, top 0.
    const float left = 0.5f * float(first % 4 % 2), top = 0.5f * float(first % 4 / 2);
    const EffectVertexRead lowerLeft = ReadVertex(Begun()[0], 0, 1);
    EXPECT_TRUE(SamePoint(lowerLeft.position, vomit->segments[first].lowerLeft));
    EXPECT_FLOAT_EQ(lowerLeft.uv[0][0], left);
    EXPECT_FLOAT_EQ(lowerLeft.uv[0][1], top + 0.5f);
    EXPECT_EQ(lowerLeft.colour[3], 255);
    const EffectVertexRead head = ReadVertex(Begun()[1], 0, 1);
    EXPECT_EQ(head.colour[0], 255) << "a young snake's head at full strength";
    EXPECT_EQ(head.colour[3], 255);
    // A corner lies half a diagonal from the centre, so the square reaches 1.4 to each side of the
    // snake's point.
    EXPECT_NEAR(Distance(head.position, vomit->snakes[0].drawn[0]), 1.4f * std::sqrt(2.0f), 1e-4f);
    vomit->Kill();
}

} // namespace

// The character code's shared small functions: task references, cone and angle tests, table turns, the
// random percentage, flagged task records and the 2D tests.
#include <gtest/gtest.h>

#include "game2/actor/CharacterUtil.h"
#include "game2/model/GameUtility.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

// Exercises free helper functions one group at a time, with no fixture between them. The geometry
// tests work on plain vectors, while others first set up the global they rely on: the sine table,
// the random seed, the task manager, the sound slots or the collision world. What a test lends to
// such a global from its own stack is taken back before the test ends.
TEST(CharacterUtil, ConesIncludeTheirEdgesAndAFullTurnTakesEverything)
{
    const Vec3 from = {0, 0, 0};
    struct Case {
        Vec3 to;
        float cone, yaw;
        bool within;
    };
    // The cone is its full width, so half of it lies on either side of the yaw: kPi reaches a
    // quarter turn each way. In the last case the cone spans 3.0 to 3.2 and the heading is pi,
    // about 0.04 from its middle.
    const Case cases[] = {
        {{0, 0, 1}, 0.0f, 0.0f, true},          // exactly ahead with no cone
        {{0.01f, 0, 1}, 0.0f, 0.0f, false},
        {{0, 0, -1}, 2.0f * kPi, 0.0f, true},   // behind, full turn
        {{1, 0, 0}, kPi, 0.0f, true},           // a quarter turn on the edge of a half-turn cone
        {{1, 0, -0.01f}, kPi, 0.0f, false},
        {{0, 0, -1}, 0.2f, 3.1f, true},         // across the wrap
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectionWithinCone(from, c.to, c.cone, c.yaw), c.within) << c.to.x << "," << c.to.z;
    // The gap is 2 pi - 6.2, about 0.08, inside half of 0.2. In the next line a gap of 1.0 is
    // beyond half of 1.9.
    EXPECT_TRUE(YawWithinCone(-3.1f, 3.1f, 0.2f));
    EXPECT_FALSE(YawWithinCone(0.0f, 1.0f, 1.9f));
}

TEST(CharacterUtil, QuadrantConesTurnByQuartersFromTheReferenceBehind)
{
    BuildSinTable();
    const Vec3 point = {5, 0, 5};
    // One unit along reference + pi with reference 0 is straight back (-z): heading pi.
    EXPECT_TRUE(DirectionWithinQuadrantCone(point, 2, 0.1f, 0.0f, 0.0f));
    // Quadrant 2 is two quarter turns and meets the heading pi; quadrant 0 looks the opposite way.
    EXPECT_FALSE(DirectionWithinQuadrantCone(point, 0, 0.1f, 0.0f, 0.0f));
    EXPECT_TRUE(DirectionWithinQuadrantCone(point, 1, 0.1f, kPi * 0.5f, 0.0f));
}

TEST(CharacterUtil, AngleGapsTakeTheSmallerArcStrictlyBetweenTheBounds)
{
    EXPECT_TRUE(AngleGapWithin(0.1f, 2.0f * kPi - 0.1f, 0.1f, 0.3f)) << "0.2 the short way round";
    EXPECT_FALSE(AngleGapWithin(0.0f, 0.2f, 0.2f, 0.3f)) << "the lower bound itself is outside";
    // The short way between these angles is a quarter turn, 1.571, just over the upper bound of
    // 1.5.
    EXPECT_FALSE(AngleGapWithin(-kPi, kPi * 0.5f, 0.0f, 1.5f));
}

TEST(CharacterUtil, TurnsUseTheTableAndNormalisingLeavesTinyVectors)
{
    BuildSinTable();
    Vec3 v = {1, 2, 0};
    const int32_t index = RotateXZByAngle(v, kPi * 0.5f);
    // A quarter turn is 1024 table steps, 4096 to the full turn; the returned index carries a
    // further quarter on top of the angle.
    EXPECT_EQ(index, 1024 + 1024);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.z, -1.0f, 1e-6f);
    EXPECT_EQ(v.y, 2.0f);
    Vec3 w = {0, 0, 2};
    RotateXZByYawPitch(w, 0.0f, kPi / 3.0f);
    // Pitch shortens the horizontal part by its cosine. A third of pi is 682.67 steps, between two
    // entries, so the table's value is not exactly 0.5.
    EXPECT_FLOAT_EQ(w.z, 2.0f * SinTableCos(kPi / 3.0f)) << "the table cosine of the pitch (quantised, not 0.5)";
    EXPECT_NE(w.z, 1.0f);

    // A vector this short keeps its value, as dividing by a length near zero would blow it up.
    Vec3 tiny = {0, 1e-6f, 0};
    NormalizeUnlessTiny(tiny);
    EXPECT_EQ(tiny.y, 1e-6f);
    Vec3 unit = {3, 0, 4};
    NormalizeUnlessTiny(unit);
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
}

TEST(CharacterUtil, RandomPercentStaysBelowAHundred)
{
    // The fixed seed makes the draws repeat, so finding 99 among 2000 of them does not depend on
    // luck.
    CrtSrand(1);
    int highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const int32_t p = RandomPercent();
        ASSERT_GE(p, 0);
        ASSERT_LE(p, 99);
        highest = std::max(highest, int(p));
    }
    EXPECT_EQ(highest, 99);
}

TEST(CharacterUtil, TaskReferencesAndRecordsForgetTasksThatHaveGone)
{
    TaskManager::Init();
    Task* task = new Task(kTaskClassBlackPlane);
    TaskRef ref = {task, TaskHandle()};
    EXPECT_TRUE(ref.IsAlive());
    // The reference starts with an empty handle, and the first IsAlive fills it from the pointer.
    // Later calls can then tell that the task has gone and clear the pointer.
    EXPECT_EQ(ref.handle.task, task);
    task->Kill(); // pending: freed at once
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(ref.task, nullptr);
    EXPECT_FALSE(ref.IsAlive());

    FlaggedTaskRecord records[kTaskRecordCount] = {};
    EXPECT_FALSE(AnyRecordActive(kTaskRecordCount, records));
    EXPECT_TRUE(AnyRecordFree(kTaskRecordCount, records));
    Task* kept = new Task(kTaskClassBlackPlane);
    records[3] = {1, kept, TaskHandle(kept)};
    EXPECT_TRUE(AnyRecordActive(kTaskRecordCount, records));
    // Starting at records + 3 with a count of 1 looks at the used record alone.
    EXPECT_FALSE(AnyRecordFree(1, records + 3));
    // Killing the records clears their own handles, so a separate one is needed to see that the
    // task itself has gone.
    const TaskHandle handle(kept);
    KillTaskRecords(records);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(records[3].task, nullptr);
    EXPECT_EQ(records[3].flag, 0);
}

TEST(CharacterUtil, QuadAndSegmentTests)
{
    // The corners go row by row, not round the outline: c2 and c3 lie diagonally opposite each
    // other.
    const Vec3 c1 = {0, 0, 0}, c2 = {10, 0, 0}, c3 = {0, 0, 10}, c4 = {10, 0, 10};
    EXPECT_TRUE(PointInQuad(c1, c2, c3, c4, {5, 0, 5}));
    EXPECT_FALSE(PointInQuad(c1, c2, c3, c4, {10, 0, 5})) << "edges are outside";
    EXPECT_TRUE(SegmentsCross2D({0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}));
    // The lines through these segments would meet at x = 4/3, past the ends of both.
    EXPECT_FALSE(SegmentsCross2D({0, 0, 0}, {1, 0, 1}, {0, 0, 2}, {1, 0, 1.5f}));
    EXPECT_TRUE(SegmentsCross2D({0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0})) << "collinear overlap";
    EXPECT_FALSE(SegmentsCross2D({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0})) << "collinear apart";
    EXPECT_FALSE(SegmentsCross2D({0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {2, 0, 1})) << "parallel";
}

TEST(CharacterUtil, SoundStopsClearTheHandleAndRefuseAnEmptyOne)
{
    FakeGameSoundSlots sound;
    SetGameSoundSlots(&sound);
    int32_t now = int32_t(sound.Play(7, 0));
    int32_t faded = int32_t(sound.Play(8, 0));
    // The stops overwrite the handle with -1, so the values are copied for the checks on the log
    // below.
    const uint32_t nowHandle = uint32_t(now);
    const uint32_t fadedHandle = uint32_t(faded);
    EXPECT_TRUE(StopSoundNow(now));
    EXPECT_TRUE(StopSoundFade(faded, 1800));
    EXPECT_EQ(now, -1);
    EXPECT_EQ(faded, -1);
    EXPECT_FALSE(StopSoundNow(now));
    EXPECT_FALSE(StopSoundFade(faded, 1800));
    // Unhooked before the next assertion, which may leave the test early and destroy the local
    // sound object.
    SetGameSoundSlots(nullptr);
    // Two plays and two stops; the refused stops must not reach the sound slots.
    ASSERT_EQ(sound.calls.size(), 4u);
    EXPECT_EQ(sound.calls[2], "stop " + std::to_string(nowHandle) + " fade 0");
    EXPECT_EQ(sound.calls[3], "stop " + std::to_string(fadedHandle) + " fade 1800");
}

TEST(CharacterUtil, ThePathBehindIsFreeUnlessTheRayFromAboveMeetsSomething)
{
    StartGcCollWorld();
    GcCollSphere wall;
    // The sphere spans heights 45 to 55, far above the position at height 0. It blocks the way
    // because the ray starts from above.
    wall.sphere = {{0.0f, 50.0f, -20.0f}, 5.0f};
    ASSERT_TRUE(g_GcCollWorld->tree.Insert(&wall));
    EXPECT_FALSE(IsPathBehindFree({0, 0, 0}, {0, 0, 1}));  // facing +z: behind lies the sphere
    EXPECT_TRUE(IsPathBehindFree({0, 0, 0}, {0, 0, -1}));
    EXPECT_TRUE(IsPathBehindFree({0, 60, 0}, {0, 0, 1}));  // the ray passes above it
    EXPECT_FALSE(IsPathBehindFree({0, 0, 0}, {0, 9, 3}));  // only the horizontal direction counts
    // The tree holds a pointer to this local sphere, so it must be removed before it goes out of
    // scope.
    g_GcCollWorld->Remove(&wall);
}

} // namespace

// The shared pieces of the boss classes: task slots that forget dead tasks, attack tables, voice and flinch
// lookups, the shot schedule of gun motions, the grabbed player's place, the bind counter's wait and the
// line of fire over the collision world's contacts.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BindCounter.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/BossTables.h"
#include "game2/boss/common/LineOfFire.h"
#include "game2/boss/common/ShotSchedule.h"
#include "game2/boss/common/TaskSlot.h"
#include "game2/demo/MiniDemo.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "support/game2/FakeMiniDemoScene.h"
#include "support/game2/FakeRayContacts.h"
#include "support/game2/RecordingTask.h"

namespace {

// The slot learns of a death only when Live is called. InUse reports what the slot last knew, so
// the order of the checks matters: InUse is still true after the task is gone, Live then finds
// nothing and empties the slot, and only then does InUse turn false.
TEST(TypedTaskSlot, ForgetsATaskOnceTheTaskSystemHasFreedIt)
{
    TaskManager::Init();
    TaskLog log;
    TaskSlot<RecordingTask> slot;
    auto* task = new RecordingTask(18, "SHOT", &log);
    slot.Hold(task);
    TaskManager::Flush();
    ASSERT_EQ(slot.Live(), task);

    task->Kill();
    TaskManager::Flush();
    EXPECT_TRUE(slot.InUse()) << "not looked at since";
    EXPECT_EQ(slot.Live(), nullptr);
    EXPECT_FALSE(slot.InUse());
    slot.Kill(); // nothing left to kill: no touch of the freed task
    TaskManager::Flush();
}

TEST(TypedTaskSlot, KillsWhatStillLivesAndEmpties)
{
    TaskManager::Init();
    TaskLog log;
    TaskSlot<RecordingTask> slot;
    auto* task = new RecordingTask(18, "SHOT", &log);
    slot.Hold(task);
    TaskManager::Flush();
    // A separate handle is taken before the kill, because the slot empties at once and the raw
    // pointer must not be followed after the flush. The handle alone can then tell that the task
    // itself died.
    const TaskHandle held(task);
    slot.Kill();
    EXPECT_FALSE(slot.InUse());
    TaskManager::Flush();
    EXPECT_FALSE(held.IsValid());
}

TEST(BossAttackTable, AnswersItsRowsAndZeroOutsideThem)
{
    // The sixth field is the motion that RowOfMotion searches for; Value reaches only the five
    // before it. Column 5 of row 1 therefore reads 0 below, although the row holds 46 there.
    static constexpr AttackRow rows[] = {{20.0f, 1.5708f, 1.0f, 1.0f, 2, 43}, {30.0f, 3.1416f, 1.0f, 30.0f, 260, 46}};
    constexpr AttackTable table{rows};
    EXPECT_EQ(table.RowOfMotion(46), 1);
    EXPECT_EQ(table.RowOfMotion(44), -1);
    EXPECT_FLOAT_EQ(table.Value(1, 0), 30.0f);
    EXPECT_FLOAT_EQ(table.Value(1, 1), 3.1416f);
    EXPECT_FLOAT_EQ(table.Value(1, 3), 30.0f);
    EXPECT_FLOAT_EQ(table.Value(1, 4), 260.0f);
    for (const auto& [row, column] : {std::pair{1, 5}, {0, 6}, {0, -1}, {2, 0}, {-1, 0}})
        EXPECT_EQ(table.Value(row, column), 0.0f) << row << " " << column;
}

TEST(BossTables, VoiceAndPhaseFlinchLookups)
{
    static constexpr VoiceEntry voices[] = {{1, 1191}, {9, 1228}};
    EXPECT_EQ(VoiceFor(voices, 9), 1228);
    EXPECT_EQ(VoiceFor(voices, 2), -1);

    // The two named states win over the phase: state 7 in phase 4 gives 2000, not the late 6000.
    // Any other state tested goes by phase, and lateFrom itself counts as late, so phase 3 gives
    // 6000 and phase 2 gives 0.
    constexpr PhaseFlinch flinch{.idleState = 1, .idle = 6000, .guardState = 7, .guard = 2000, .lateFrom = 3,
                                 .late = 6000, .early = 0};
    EXPECT_EQ(flinch.Window(1, 0), 6000);
    EXPECT_EQ(flinch.Window(7, 4), 2000);
    EXPECT_EQ(flinch.Window(12, 3), 6000);
    EXPECT_EQ(flinch.Window(12, 2), 0);
    EXPECT_EQ(flinch.Window(12, -1), 0) << "no phase track counts as early";
}

TEST(BossShotSchedule, FiresEachThresholdOnceAndAtMostOneAFrame)
{
    static constexpr int32_t thresholds[] = {1600, 2400, 3600};
    ShotSchedule schedule;
    EXPECT_EQ(schedule.Next(1500, thresholds), -1);
    // Reaching a threshold exactly is enough to fire. The answer is the index of the shot, with -1
    // for none.
    EXPECT_EQ(schedule.Next(1600, thresholds), 0);
    EXPECT_EQ(schedule.Next(1700, thresholds), -1) << "the first shot fires once";
    // Both remaining thresholds passed in one jump: one now, the other on the next call.
    EXPECT_EQ(schedule.Next(4000, thresholds), 1);
    EXPECT_EQ(schedule.Next(4000, thresholds), 2);
    EXPECT_EQ(schedule.Next(9000, thresholds), -1);
    // A replay without clearing fires nothing; clearing arms every shot again.
    EXPECT_EQ(schedule.Next(1600, thresholds), -1);
    schedule.Clear();
    EXPECT_EQ(schedule.Next(1600, thresholds), 0);
    // More thresholds than flags: the extra ones are never fired.
    static constexpr int32_t seven[] = {0, 0, 0, 0, 0, 0, 0};
    // Time 100 is past all seven thresholds, so the loop can end only when no shot is left that
    // may fire, and the count is then the number of flags.
    ShotSchedule many;
    int fired = 0;
    while (many.Next(100, seven) >= 0)
        ++fired;
    EXPECT_EQ(fired, ShotSchedule::kMaxShots);
}

TEST(BossGeometry, PlacesTheGrabbedPlayerAtTheTurnedEndOffsetFacingTheBoss)
{
    struct Case {
        float yaw;
        Vec3 offset;
        Vec3 expected;
    };
    constexpr float halfPi = 1.5707964f;
    // Without a turn the offset is simply added: (5, 1, 10) plus (0, 2, 10) is (5, 3, 20). A
    // quarter turn sends the offset's +Z to world +X, giving x = 15, and its +X to world -Z,
    // giving z = 10 - 4 = 6. The height is never turned.
    for (const Case& c : {Case{0.0f, {0, 2, 10}, {5, 3, 20}}, Case{halfPi, {0, 0, 10}, {15, 1, 10}},
                          Case{halfPi, {4, 0, 0}, {5, 1, 6}}}) {
        const GrabPlace place = PlaceGrabbedPlayer({5.0f, 1.0f, 10.0f}, c.yaw, c.offset);
        EXPECT_NEAR(place.position.x, c.expected.x, 1e-4f) << c.yaw;
        EXPECT_NEAR(place.position.y, c.expected.y, 1e-4f) << c.yaw;
        EXPECT_NEAR(place.position.z, c.expected.z, 1e-4f) << c.yaw;
        // Its facing points back at the boss.
        const Vec3 facing = YawDirection(place.yaw);
        // Facing is compared as a flat direction, not as an angle, so yaws a full turn apart count
        // as equal and the height of the offset plays no part. Each case has a sideways offset,
        // which keeps the length above zero.
        const float dx = 5.0f - place.position.x, dz = 10.0f - place.position.z;
        const float length = std::sqrt(dx * dx + dz * dz);
        EXPECT_NEAR(facing.x, dx / length, 1e-4f);
        EXPECT_NEAR(facing.z, dz / length, 1e-4f);
    }
}

TEST(BossBindCounter, IsDueOnceTheSceneHasEndedAndOnlyOnce)
{
    FakeMiniDemoScene scene;
    // With the player at the origin the first node is 100 away and the second 3, so index 1 must
    // win over the order of the list.
    scene.nodes = {{"POS000", {100.0f, 0.0f, 0.0f}}, {"POS001", {0.0f, 0.0f, 3.0f}}};
    BindCounter counter;
    EXPECT_FALSE(counter.Due()) << "nothing started";
    counter.Start(359);
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->motionIndex, 0);
    EXPECT_EQ(demo->soundBase, 359);
    EXPECT_EQ(demo->placeAtStagePosition, 1);
    EXPECT_EQ(demo->startPositionIndex, 1) << "the position node nearest the player (at the origin)";
    EXPECT_FALSE(counter.Due());
    // The state is set by hand, as nothing runs the scene here. 9 is not yet the end and 10 is;
    // the first true answer uses up the blow, so asking again gives false.
    demo->state = 9;
    EXPECT_FALSE(counter.Due());
    demo->state = 10;
    EXPECT_TRUE(counter.Due());
    EXPECT_FALSE(counter.Due());
    MiniDemo::Discard();
    // With no scene made at all, the blow is due at once.
    MiniDemo::SetScene(nullptr);
    counter.Start(359);
    EXPECT_TRUE(counter.Due());
    // Puts the fake back after the null scene of the last case.
    MiniDemo::SetScene(&scene);
}

TEST(BossLineOfFire, IsBlockedByAContactNearTheOriginOrShortOfTheTarget)
{
    FakeRayContacts rays;
    struct Case {
        const char* what;
        std::vector<Vec3> contacts;
        bool clear;
    };
    // From the origin along +Z to a target 100 away.
    const Case cases[] = {
        {"no contact", {}, true},
        {"beyond the target", {{0, 0, 120}}, true},
        {"at the target", {{0, 0, 100}}, false},
        {"short of the target", {{0, 0, 60}}, false},
        {"within 20 of the origin, off the line", {{12, 0, -12}}, false},
        {"one far, one short: any blocks", {{0, 0, 150}, {0, 0, 50}}, false},
    };
    // Two rules decide: a contact near the origin blocks in any direction, as (12, 0, -12) does
    // from about 17 away and behind, and a contact up to and including the target's distance
    // blocks, so 100 of 100 is not clear.
    for (const Case& c : cases) {
        rays.contacts = c.contacts;
        EXPECT_EQ(IsLineOfFireClear({0, 0, 0}, {0, 0, 1}, 100.0f), c.clear) << c.what;
    }
    ASSERT_FALSE(rays.casts.empty());
    EXPECT_EQ(rays.casts.back().mask, 0xFFFFFFFDu) << "every group but the stage's second";
}

TEST(BossLineOfFire, ReadsTheCollisionWorldsContactsWhenNoTestSourceIsInstalled)
{
    GcCollWorld* world = StartGcCollWorld();
    GcCollSphere wall;
    wall.sphere.centre = {0.0f, 0.0f, 50.0f};
    wall.sphere.radius = 5.0f;
    // Group bit 2 is the one bit missing from the mask checked in the test above, and a sphere
    // carrying it stops the line. Bit 1 is in that mask, and the same sphere then lets the line
    // pass.
    ASSERT_TRUE(wall.SetGroupBits(2)) << "a stage wall";
    ASSERT_TRUE(world->tree.Insert(&wall));
    EXPECT_FALSE(IsLineOfFireClear({0, 0, 0}, {0, 0, 1}, 100.0f)) << "the sphere stands between";
    EXPECT_TRUE(IsLineOfFireClear({0, 0, 0}, {0, 0, -1}, 100.0f)) << "nothing the other way";
    wall.SetGroupBits(1);
    EXPECT_TRUE(IsLineOfFireClear({0, 0, 0}, {0, 0, 1}, 100.0f)) << "only stage walls stop the shots";
    // The tree was given the address of a local sphere, so it has to be taken out before the test
    // returns.
    world->Remove(&wall);
}

} // namespace

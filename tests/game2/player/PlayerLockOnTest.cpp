// The lock-on: which actor the button locks (ties keep the first met), the aim dummy it falls back to,
// what drops a target, switching between markers, the one-shot keep on release, and the attack code's
// nearest enemy in front. The player stands at the origin facing +z, with no stage walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/ActorStageFixture.h"
#include "game2/enemy/NavGraph.h"
#include "game2/player/PlayerThinkFixture.h"
#include "support/game2/FakeBattleIcon.h"
#include "support/game2/FakeEffectMaker.h"

namespace {

class PlayerLockOn : public PlayerThinkFixture {
protected:
    PlayerLockOn() : effects(trace) {}
    ~PlayerLockOn() override
    {
        ReleaseAll();
        for (RecordingActor* actor : placed)
            actor->battleIcon = nullptr;
    }

    RecordingActor* Place(int32_t kind, float x, float y, float z)
    {
        RecordingActor* actor = Join("ZAK", kind);
        actor->position = {x, y, z};
        actor->life = 1.0f;
        actor->lifeState = 0;
        placed.push_back(actor);
        return actor;
    }
    static float Heading(const Actor& actor) { return std::atan2(actor.position.x, actor.position.z); }
    void Step()
    {
        player.PlaceAimDummy();
        player.UpdateLockOn();
    }

    FakeEffectMaker effects;
    std::vector<RecordingActor*> placed;
};

TEST_F(PlayerLockOn, TheButtonLocksTheNearestCandidateAndATieKeepsTheFirstMet)
{
    RecordingActor* left = Place(3, 30.0f, 0.0f, 40.0f);
    RecordingActor* right = Place(3, -30.0f, 0.0f, 40.0f);
    Actor* metFirst = nullptr;
    for (Actor* actor = ActorList::First(); actor != nullptr && metFirst == nullptr; actor = ActorList::Next(actor))
        if (actor == left || actor == right)
            metFirst = actor;
    Hold(33);
    Step();
    EXPECT_EQ(player.lockTarget, metFirst);
    EXPECT_NEAR(player.rotation.y, Heading(*metFirst), 1e-5f) << "faces the target";
    EXPECT_TRUE(effects.HasLockMarker(left));
    EXPECT_TRUE(effects.HasLockMarker(right));
    EXPECT_EQ(player.lockPoint.x, metFirst->position.x);

    // A nearer one met later wins the search.
    ReleaseAll();
    player.ReleaseLockOn();
    RecordingActor* nearer = Place(3, 0.0f, 0.0f, 20.0f);
    Hold(33);
    Step();
    EXPECT_EQ(player.lockTarget, nearer);

    // Letting go of the button lets go of the target and its markers.
    ReleaseAll();
    Step();
    EXPECT_EQ(player.lockTarget, nullptr);
    EXPECT_TRUE(effects.markers.empty());
    EXPECT_EQ(player.lockPoint.z, 0.0f);
}

TEST_F(PlayerLockOn, WithNothingToLockTheAimDummyAheadIsTheTarget)
{
    Hold(33);
    Step();
    EXPECT_TRUE(player.IsLockedOnDummy());
    EXPECT_NEAR(player.lockOnPoint.position.z, 197.0f, 1e-3f);
    EXPECT_FALSE(effects.HasLockMarker(&player.lockOnPoint)) << "the dummy is never marked";
    // A grunt close behind the player is out of the search ahead, but the second pass takes it over the dummy.
    RecordingActor* behind = Place(3, 0.0f, 0.0f, -40.0f);
    Step();
    EXPECT_EQ(player.lockTarget, behind);
}

TEST_F(PlayerLockOn, ABossBeyondThePointAheadStaysLockableWhateverItsHeight)
{
    struct Case {
        int32_t kind;
        bool locked;
    };
    for (const Case& c : {Case{20, true}, Case{3, false}}) {
        RecordingActor* far = Place(c.kind, 0.0f, 100.0f, 350.0f);
        far->lockOnRange = 400.0f;
        Hold(33);
        Step();
        EXPECT_EQ(player.lockTarget == far, c.locked) << c.kind;
        ReleaseAll();
        player.ReleaseLockOn();
        far->lifeState = 3; // out of the next case's way
    }
}

TEST_F(PlayerLockOn, AHeldLockDropsAGruntLeavingRangeOrHeightButABossOnlyByRange)
{
    struct Case {
        int32_t kind;
        Vec3 moveTo;
        bool dropped;
    };
    const Case cases[] = {
        {3, {0.0f, 20.0f, 30.0f}, true},   // above the grunt's upward band
        {3, {0.0f, 0.0f, 210.0f}, true},   // beyond its lock range
        {3, {10.0f, 5.0f, 60.0f}, false},
        {20, {0.0f, 20.0f, 30.0f}, false}, // a boss keeps its lock at any height
        {20, {0.0f, 0.0f, 210.0f}, true},
    };
    for (const Case& c : cases) {
        RecordingActor* target = Place(c.kind, 0.0f, 0.0f, 30.0f);
        Hold(33);
        Step();
        ASSERT_EQ(player.lockTarget, target) << c.kind;
        target->position = c.moveTo;
        Step();
        EXPECT_EQ(player.lockTarget != target, c.dropped) << c.kind << " to " << c.moveTo.y << " " << c.moveTo.z;
        ReleaseAll();
        player.ReleaseLockOn();
        target->lifeState = 3;
    }
}

TEST_F(PlayerLockOn, TheSwitchButtonMovesToTheNextMarkerAndASingleMarkerChangesNothing)
{
    FakeBattleIcon icon;
    RecordingActor* first = Place(3, 0.0f, 0.0f, 30.0f);
    first->battleIcon = &icon;
    Hold(33);
    Step();
    ASSERT_EQ(player.lockTarget, first);
    icon.calls.clear();
    Press(34);
    Step();
    EXPECT_EQ(player.lockTarget, first);
    EXPECT_TRUE(effects.HasLockMarker(first));
    EXPECT_EQ(std::count(icon.calls.begin(), icon.calls.end(), "off 2"), 0) << "the icon stays on";

    // Locked again with a second grunt marked beside the nearer first.
    ReleaseAll();
    player.ReleaseLockOn();
    RecordingActor* second = Place(3, 20.0f, 0.0f, 50.0f);
    Hold(33);
    Step();
    ASSERT_EQ(player.lockTarget, first);
    ASSERT_TRUE(effects.HasLockMarker(second));
    Press(34);
    Step();
    EXPECT_EQ(player.lockTarget, second);
    EXPECT_NEAR(player.rotation.y, Heading(*second), 1e-5f);
    EXPECT_NE(std::count(icon.calls.begin(), icon.calls.end(), "off 2"), 0) << "the old target's icon goes off";
}

TEST_F(PlayerLockOn, KeepOnReleaseKeepsTheTargetForOneReleaseOnly)
{
    FakeBattleIcon icon;
    RecordingActor* target = Place(3, 0.0f, 0.0f, 30.0f);
    target->battleIcon = &icon;
    Hold(33);
    Step();
    ASSERT_EQ(player.lockTarget, target);
    icon.marks.flags |= 0x20;
    player.keepLockOnRelease = 1;
    player.ReleaseLockOn();
    EXPECT_EQ(player.lockTarget, target);
    EXPECT_EQ(player.keepLockOnRelease, 0);
    EXPECT_TRUE(effects.markers.empty());
    EXPECT_EQ(player.lockPoint.z, 0.0f);
    EXPECT_EQ(icon.marks.flags & 0x20u, 0u);
    EXPECT_EQ(trace.Count("sound 432"), 1) << "the locked mark goes with its sound";
    player.ReleaseLockOn();
    EXPECT_EQ(player.lockTarget, nullptr);
    EXPECT_EQ(trace.Count("sound 432"), 1);
}

TEST_F(PlayerLockOn, TheNearestLivingEnemyInFrontIsTurnedTo)
{
    Place(3, 0.0f, 0.0f, -10.0f);                 // behind
    Place(3, 5.0f, 30.0f, 20.0f);                 // too high
    Place(3, 0.0f, 0.0f, 15.0f)->lifeState = 2;   // dying
    Place(1000, 2.0f, 0.0f, 5.0f);                // not an enemy
    RecordingActor* front = Place(20, 30.0f, 0.0f, 30.0f);
    Place(3, 60.0f, 0.0f, 60.0f);                 // farther
    EXPECT_EQ(player.TurnToNearestEnemyInFront(), front);
    EXPECT_NEAR(player.rotation.y, Heading(*front), 1e-5f);
    // Nothing while something is locked.
    player.lockTarget = front;
    player.rotation.y = 0.0f;
    EXPECT_EQ(player.TurnToNearestEnemyInFront(), nullptr);
    EXPECT_EQ(player.rotation.y, 0.0f);
    player.lockTarget = nullptr;
}

// The player in the game's collision world, as play has it.
class PlayerLockOnInWorld : public PlayerFixtureOn<ActorStageFixture> {
protected:
    PlayerLockOnInWorld() : effects(trace) {}
    FakeEffectMaker effects;
};

TEST_F(PlayerLockOnInWorld, AGruntsWayThroughTheAimDummyIsClear)
{
    Hold(33);
    player.PlaceAimDummy();
    player.UpdateLockOn();
    ASSERT_TRUE(player.IsLockedOnDummy());
    const Vec3 aim = player.lockOnPoint.position;
    ASSERT_NEAR(aim.z, 197.0f, 1e-3f);

    // A grunt crossing in front of the player walks the line its route test asks, right through the aim
    // point; the point's own collision step each frame keeps it out of the world.
    const Vec3 from = {aim.x - 40.0f, aim.y, aim.z};
    const Vec3 to = {aim.x + 40.0f, aim.y, aim.z};
    EXPECT_FALSE(IsSegmentBlocked(from, to));
    EXPECT_TRUE(player.lockOnPoint.UpdateCollisionAndTransform());
    EXPECT_FALSE(IsSegmentBlocked(from, to));
    EXPECT_EQ(player.lockOnPoint.bodyCapsule.cell, nullptr);

    // Its kind stays out of the grunts' range: the code that counts or casts grunts never meets it.
    EXPECT_EQ(ActorList::CountGrunts(), 0);
    ReleaseAll();
}

} // namespace

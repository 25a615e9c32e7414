// What the state machine does around combat and riding: the counter out of a light hit, the electric stun,
// the bike's end, the alternate control modes and where the head looks.
#include <gtest/gtest.h>

#include "game2/player/PlayerThinkFixture.h"

namespace {

class PlayerReaction : public PlayerThinkFixture {
protected:
    void Tap(int32_t entry) { pad.press[entry].flag = 1; }
    void Untap(int32_t entry) { pad.press[entry].flag = 0; }
};

TEST_F(PlayerReaction, ASlashEarlyInALightHitQueuesACounterThatFiresAtTheWindowsEnd)
{
    struct Case {
        int32_t reaction;
        float window;
    };
    for (const Case& c : {Case{46, 1200.0f}, Case{51, 1600.0f}}) {
        trace.calls.clear();
        RecordingActor* attacker = Join("ZAK", 3);
        attacker->position = {0.0f, 0.0f, 20.0f};
        player.counterTarget = attacker;
        player.gauge = 0.8f;
        player.mainState = player.previousMainState = 7;
        player.PlayMotion(c.reaction, false, 0, true, 1.0f);
        MotionAt(c.window - 100.0f);
        Tap(22);
        Think();
        Untap(22);
        EXPECT_EQ(player.counterQueued, 1) << c.reaction;
        EXPECT_EQ(player.motionId, c.reaction);
        MotionAt(c.window);
        Think();
        EXPECT_EQ(player.counterQueued, 0);
        EXPECT_EQ(player.motionId, 111) << c.reaction;
        EXPECT_EQ(player.mainState, 4);
        EXPECT_EQ(manager->slowMotionLeft, 1800);
        EXPECT_EQ(trace.Count("PlayCounterSound"), 1);
        EXPECT_EQ(player.counterTarget, nullptr) << "the attack's end forgets it";
    }
    // Too far, or the gauge too low: the slash queues nothing.
    RecordingActor* far = Join("ZAK", 3);
    far->position = {0.0f, 0.0f, 30.0f};
    player.counterTarget = far;
    player.mainState = player.previousMainState = 7;
    player.PlayMotion(46, false, 0, true, 1.0f);
    MotionAt(100.0f);
    Tap(22);
    Think();
    EXPECT_EQ(player.counterQueued, 0);
    Untap(22);
}

TEST_F(PlayerReaction, TheElectricStunBoltsUntilItsTimerRunsOut)
{
    player.mainState = player.previousMainState = 7;
    player.PlayMotion(17, false, 0, true, 1.0f);
    Think();
    EXPECT_EQ(trace.Count("SpawnElectricBolt"), 1);
    EndMotion();
    Think();
    EXPECT_EQ(player.motionId, 18);
    player.stunTimer = 150;
    Think();
    EXPECT_EQ(player.motionId, 18);
    Think();
    EXPECT_EQ(player.motionId, 19);
    EndMotion();
    Think();
    EXPECT_EQ(player.mainState, 4);
    EXPECT_EQ(player.motionId, Set(127));
}

TEST_F(PlayerReaction, LeavingTheBikeRestoresTheFootView)
{
    player.mainState = player.previousMainState = 5;
    parts.hasBike = true;
    parts.updateBike = true;
    Think();
    EXPECT_EQ(player.mainState, 5);
    parts.updateBike = false;
    manager->viewAngle = 70.0f;
    Think();
    EXPECT_EQ(player.mainState, 0);
    EXPECT_FLOAT_EQ(manager->viewAngle, 55.0f);
}

TEST_F(PlayerReaction, TheAlternateModesWalkAndStandByTheirOwnMotions)
{
    struct Case {
        uint8_t shock;
        uint8_t alt;
        uint8_t bladeDrawn;
        int32_t standing;
        int32_t walking;
    };
    for (const Case& c : {Case{1, 0, 0, 16, 20}, Case{0, 1, 1, 21, 22}, Case{0, 1, 0, 21, 23}}) {
        player.shockWalk = c.shock;
        player.altStance = c.alt;
        player.bladeDrawn = c.bladeDrawn;
        player.mainState = player.previousMainState = c.bladeDrawn != 0 ? 4 : 0;
        player.PlayMotion(c.standing, true, 0, true, 1.0f);
        Stick(0.0f, 100.0f);
        Think();
        EXPECT_EQ(player.motionId, c.walking) << int(c.shock) << int(c.alt) << int(c.bladeDrawn);
        Stick(0.0f, 0.0f);
        Think();
        EXPECT_EQ(player.motionId, c.standing) << int(c.shock) << int(c.alt) << int(c.bladeDrawn);
    }
    // The shock walk pitches the music up.
    EXPECT_FLOAT_EQ(player.pitchTween.target, 1.25f);
    player.shockWalk = player.altStance = 0;
}

TEST_F(PlayerReaction, TheHeadLooksAtTheNearestActorInFrontUnlessSomethingComesFirst)
{
    player.rotation.y = 0.0f;
    RecordingActor* behind = Join("NPC", 50);
    behind->position = {0.0f, 0.0f, -10.0f};
    RecordingActor* far = Join("NPC", 50);
    far->position = {0.0f, 0.0f, 60.0f};
    RecordingActor* near = Join("NPC", 50);
    near->position = {5.0f, 0.0f, 30.0f};
    RecordingActor* high = Join("NPC", 50);
    high->position = {0.0f, 40.0f, 10.0f};
    parts.isHeadLookAllowed = true;
    player.UpdateHeadLook();
    EXPECT_EQ(player.headLookTarget, near);
    EXPECT_FLOAT_EQ(parts.headLookPoint.z, 30.0f);
    player.lockTarget = far;
    player.UpdateHeadLook();
    EXPECT_EQ(player.headLookTarget, far) << "the lock target first";
    parts.findLookRequest = behind;
    player.UpdateHeadLook();
    EXPECT_EQ(player.headLookTarget, behind) << "an actor asking to be looked at before that";
    player.lockTarget = nullptr;
    parts.findLookRequest = nullptr;

    near->position = {0.0f, 0.0f, -30.0f};
    far->position = {0.0f, 0.0f, 80.0f};
    trace.calls.clear();
    player.UpdateHeadLook();
    EXPECT_EQ(player.headLookTarget, nullptr);
    EXPECT_EQ(trace.Count("SetHeadLook off"), 1);
}

} // namespace

// What the state machine does around combat and riding: the counter out of a light hit, the electric stun,
// the bike's end, the alternate control modes and where the head looks.
#include <gtest/gtest.h>

#include "game2/player/AttackData.h"
#include "game2/player/Bike.h"
#include "game2/player/PlayerThinkFixture.h"

namespace {

// Tap and Untap write the press flag of one pad entry directly. The tests put them around Think,
// so that a press does not carry over into later frames.
class PlayerReaction : public PlayerThinkFixture {
protected:
    void Tap(int32_t entry) { pad.press[entry].flag = 1; }
    void Untap(int32_t entry) { pad.press[entry].flag = 0; }
};

TEST_F(PlayerReaction, ASlashEarlyInALightHitQueuesACounterThatFiresAtTheWindowsEnd)
{
    // Each light-hit motion has its own window end. For motion 46 the slash comes at 1100, which
    // only sets counterQueued while the reaction plays on; the frame at 1200 then uses up the flag
    // and starts motion 111. For 51 the same happens at 1500 and 1600.
    struct Case {
        int32_t reaction;
        float window;
    };
    for (const Case& c : {Case{46, 1200.0f}, Case{51, 1600.0f}}) {
        // Cleared for each case, so that the single PlayCounterSound expected below belongs to
        // this counter alone.
        trace.calls.clear();
        RecordingActor* attacker = Join("ZAK", 3);
        // At 20 units the attacker is close enough to be countered; the last part of the test
        // repeats the slash at 30, where it is refused.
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

// The stun runs through three motions: 17 starts it, 18 holds it while stunTimer lasts, and 19
// leads out into the drawn stance's idle.
TEST_F(PlayerReaction, TheElectricStunBoltsUntilItsTimerRunsOut)
{
    player.mainState = player.previousMainState = 7;
    player.PlayMotion(17, false, 0, true, 1.0f);
    Think();
    EXPECT_EQ(trace.Count("SpawnElectricBolt"), 1);
    EndMotion();
    Think();
    EXPECT_EQ(player.motionId, 18);
    // A frame takes 100 off the timer. The first Think leaves 50, which keeps motion 18, and the
    // second uses up the rest and moves on to 19.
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
    player.bike = new Bike(0.0f, 0.0f, 0.0f, 0.0f);
    // Bike state 13 is not enough to end the ride. The player's own motion must have run out too,
    // so the first Think stays in state 5.
    player.bike->state = 13;
    Think();
    EXPECT_EQ(player.mainState, 5) << "the dismount motion still plays";
    EndMotion();
    // Set away from the foot view's 55, so that the restored angle can be told from one that was
    // never touched.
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
    // The shock walk goes from 16 to 20. The alternate stance stands in 21 whether the blade is
    // drawn or not, but walks in 22 with it and in 23 without.
    for (const Case& c : {Case{1, 0, 0, 16, 20}, Case{0, 1, 1, 21, 22}, Case{0, 1, 0, 21, 23}}) {
        player.shockWalk = c.shock;
        player.altStance = c.alt;
        player.bladeDrawn = c.bladeDrawn;
        // The main state has to agree with the blade: 4 is the drawn stance, 0 is standing with
        // the blade put away.
        player.mainState = player.previousMainState = c.bladeDrawn != 0 ? 4 : 0;
        player.PlayMotion(c.standing, true, 0, true, 1.0f);
        Stick(0.0f, 100.0f);
        Think();
        EXPECT_EQ(player.motionId, c.walking) << int(c.shock) << int(c.alt) << int(c.bladeDrawn);
        // Letting go of the stick must lead back to the mode's own standing motion and not to the
        // ordinary idle.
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
    // With a yaw of 0 the player faces +z. The actor at z = -10 is behind, and the one 40 up is
    // passed over although its z is only 10. Of the two left, the one at z = 30 beats the one at
    // 60.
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
    // The request wins even for the actor behind the player, so the test for being in front
    // applies only to the search for the nearest actor.
    parts.findLookRequest = behind;
    player.UpdateHeadLook();
    EXPECT_EQ(player.headLookTarget, behind) << "an actor asking to be looked at before that";
    player.lockTarget = nullptr;
    parts.findLookRequest = nullptr;

    // Now nothing qualifies: two actors are behind, one is too high and one is 80 away. The target
    // is cleared and the head look is switched off once.
    near->position = {0.0f, 0.0f, -30.0f};
    far->position = {0.0f, 0.0f, 80.0f};
    trace.calls.clear();
    player.UpdateHeadLook();
    EXPECT_EQ(player.headLookTarget, nullptr);
    EXPECT_EQ(trace.Count("SetHeadLook off"), 1);
}

TEST_F(PlayerReaction, AGuardReactionIsLeftBySideStepOrAttackOnlyAsItsCountdownAllows)
{
    RecordingActor* target = Join("ZAK", 3);
    target->position = {0.0f, 0.0f, 20.0f};
    player.lockTarget = target;
    player.bladeDrawn = 1;
    // The recoil holds the player until its motion time passes the reaction timer.
    player.hitReactionTimer = 6000;
    struct Case {
        int32_t motion; // a guard recoil (set motion 217) or another guard motion (set motion 200)
        int32_t countdown;
        bool steps;
    };
    // The limits are compared after the frame's 100 has been taken off. A recoil allows the side
    // step with 800 left but not with 900; the other guard motion already allows it with 1600 but
    // not with 1700.
    for (const Case& c : {Case{217, 900, false}, Case{217, 800, true}, Case{200, 1700, false}, Case{200, 1600, true}}) {
        player.mainState = player.previousMainState = 7;
        player.PlayMotion(Set(c.motion), false, 0, true, 1.0f);
        MotionAt(100.0f);
        player.guardCountdown = c.countdown + 100; // one frame runs off first
        Stick(0.0f, 100.0f);
        Press(21);
        Think();
        // The button and the stick are let go before the next case, so its reaction does not start
        // with input held over.
        ReleaseAll();
        Stick(0.0f, 0.0f);
        EXPECT_EQ(player.motionId == 32, c.steps) << c.motion << " " << c.countdown;
    }
    // An attack waits for the countdown to run out.
    player.mainState = player.previousMainState = 7;
    player.PlayMotion(Set(217), false, 0, true, 1.0f);
    MotionAt(100.0f);
    // The first Think leaves 100, so the reaction holds although the attack is pressed. The second
    // brings the countdown to 0 and the slash starts, which is why the press flag stays set over
    // both frames.
    player.guardCountdown = 200;
    pad.press[22].flag = 1;
    Think();
    EXPECT_EQ(player.mainState, 7);
    Think();
    pad.press[22].flag = 0;
    EXPECT_EQ(player.mainState, 4);
    EXPECT_TRUE(player.IsSlashAttackMotion()) << "the slash starts";

    // Holding the guard again ends the reaction at once.
    player.mainState = player.previousMainState = 7;
    player.PlayMotion(Set(200), false, 0, true, 1.0f);
    MotionAt(100.0f);
    // At 3000 the countdown is above both side step limits, so only the held guard can end the
    // reaction here.
    player.guardCountdown = 3000;
    Hold(33);
    Think();
    EXPECT_EQ(player.mainState, 4);
    player.lockTarget = nullptr;
}

TEST_F(PlayerReaction, BusyMotionsTurnTowardTheirTargetUntilTheHitWindowAndSteerByTheStick)
{
    player.bladeDrawn = 1;
    player.mainState = player.previousMainState = 4;
    RecordingActor* target = Join("ZAK", 3);
    // A target straight along -x lies at a yaw of minus a quarter turn, the -1.5707964 expected
    // below.
    target->position = {-30.0f, 0.0f, 0.0f};
    player.attackTarget = target;
    player.PlayMotion(80, false, 0, true, 1.0f); // a busy combat motion
    // One step from running out, so that the reset to 60000 shows the combat control took part in
    // this frame.
    player.idleTimer = 1;
    Think();
    EXPECT_NEAR(player.rotation.y, -1.5707964f, 1e-5f);
    EXPECT_EQ(player.idleTimer, 60000) << "the combat control runs and holds off the idle flourish";
    // Once the swing is active the stick steers, relative to the camera.
    MotionAt(player.GetAttackData(80).activeStart * 200.0f);
    Stick(0.0f, 100.0f);
    Think();
    EXPECT_NEAR(player.rotation.y, 0.0f, 1e-5f);
    // A lock target forbids it.
    player.lockTarget = target;
    // Without the lock, a stick pushed sideways would turn the player away from 0, so an unchanged
    // yaw shows that the steering is off.
    Stick(-100.0f, 0.0f);
    Think();
    EXPECT_NEAR(player.rotation.y, 0.0f, 1e-5f);
    player.lockTarget = nullptr;
}

TEST_F(PlayerReaction, TheMenuWaitsWhileTheBikeTurnsOverOrLeavesItsRide)
{
    player.bike = new Bike(0.0f, 0.0f, 0.0f, 0.0f);
    Press(27);
    struct Case {
        int32_t bikeState;
        bool turningOver;
        bool opens;
    };
    // The first and last rows share bike state 3 and differ only in the bike's motion, so there
    // the motion alone holds the menu back. States 11 and 17 hold it back with the ordinary motion
    // 5. Entry 27 stays pressed through all rows.
    for (const Case& c : {Case{3, true, false}, Case{11, false, false}, Case{17, false, false}, Case{3, false, true}}) {
        player.mainState = player.previousMainState = 5;
        player.bike->state = c.bikeState;
        // The take-off, air and landing motions are the bike turning over.
        player.bike->motionIndex = c.turningOver ? 25 : 5;
        Think();
        EXPECT_EQ(player.mainState == 6, c.opens) << c.bikeState << " " << c.turningOver;
    }
}

} // namespace

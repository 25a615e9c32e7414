// The handlers of the walking states, the exits of the special moves, the blade-check show, the alternate
// stance, the grab start, the side step and the watched guide motion.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/player/PlayerThinkFixture.h"
#include "support/game2/FakeBattleIcon.h"

namespace {

using PlayerStates = PlayerThinkFixture;

// Pushing the stick takes the player from standing to state 2 with the walk motion 3. Letting go
// picks a stop motion by the motion that was playing, and the state is already 0 while that stop
// still plays.
TEST_F(PlayerStates, WalkingStartsWithTheStickAndStopsWithItsStopMotion)
{
    Stick(0.0f, 100.0f);
    Think();
    EXPECT_EQ(player.mainState, 2);
    EXPECT_EQ(player.motionId, 3);

    // A walk stops in 5, a run in 9, the fast run in 12; the run's other stop (6) is never chosen.
    struct Case {
        int32_t moving;
        int32_t stop;
    };
    Stick(0.0f, 0.0f);
    for (const Case& c : {Case{3, 5}, Case{8, 9}, Case{11, 12}}) {
        player.mainState = player.previousMainState = 2;
        player.PlayMotion(c.moving, true, 0, true, 1.0f);
        MotionAt(5000.0f);
        Think();
        EXPECT_EQ(player.motionId, c.stop) << c.moving;
        EXPECT_EQ(player.mainState, 0);
        // The stop motion ends in standing.
        EndMotion();
        Think();
        EXPECT_EQ(player.motionId, 0);
    }
}

TEST_F(PlayerStates, TheTurnMotionsEndFacingTheOtherWay)
{
    struct Case {
        int32_t turn;
        int32_t after;
    };
    // The yaw stays put while the turn plays, and the half turn is applied when it ends: 0.25
    // becomes about -2.89. Motion 7 then ends in standing, while 10 passes on to 9, the run's
    // stop.
    for (const Case& c : {Case{7, 0}, Case{10, 9}}) {
        player.mainState = player.previousMainState = 2;
        player.rotation.y = 0.25f;
        player.PlayMotion(c.turn, false, 0, true, 1.0f);
        Think();
        EXPECT_EQ(player.motionId, c.turn) << "waits for the motion";
        EndMotion();
        Think();
        EXPECT_NEAR(player.rotation.y, 0.25f - 3.1415927f, 1e-5f);
        EXPECT_EQ(player.motionId, c.after);
        EXPECT_EQ(player.mainState, 0);
    }
}

TEST_F(PlayerStates, TheStandingChainAndTheHeldState)
{
    // Each motion hands over to the next, 13 to 14 to 15, and the last one returns to the standing
    // motion 0.
    for (int32_t motion : {13, 14, 15}) {
        player.PlayMotion(motion, false, 0, true, 1.0f);
        EndMotion();
        Think();
        EXPECT_EQ(player.motionId, motion == 15 ? 0 : motion + 1);
    }
    // The lock button with the blade put away holds the player; the draw input lets go again.
    Press(33);
    Think();
    EXPECT_EQ(player.mainState, 1);
    ReleaseAll();
    // Three frames without the button do not end the hold, so the state lasts until the draw input
    // and not just while the lock button is down.
    Think(3);
    EXPECT_EQ(player.mainState, 1);
    Press(20);
    Think();
    EXPECT_EQ(player.mainState, 0);
    EXPECT_EQ(trace.Count("ReturnPlayerToManager"), 1);
}

TEST_F(PlayerStates, ASpecialMoveEndsByTheBladeAndTheStick)
{
    struct Case {
        uint8_t bladeDrawn;
        bool stick;
        uint8_t alt;
        int32_t motion; // set motions above 126 are given as motion-set-0 numbers
        int32_t state;
    };
    // With the blade away the stick decides between walking (3, state 2) and standing (0, state
    // 0). With it drawn the choice is between set motions 142 and 127, and the alternate stance
    // replaces the latter with its own motion 21 while the state stays 4.
    const Case cases[] = {
        {0, true, 0, 3, 2}, {0, false, 0, 0, 0}, {1, true, 0, 142, 3}, {1, false, 0, 127, 4}, {1, false, 1, 21, 4},
    };
    for (const Case& c : cases) {
        player.bladeDrawn = c.bladeDrawn;
        player.altStance = c.alt;
        Stick(0.0f, c.stick ? 100.0f : 0.0f);
        // The special move's motion is started again for each row, so the motion checked below
        // comes from this call to UpdateRecoverState.
        player.PlayMotion(776, false, 0, true, 1.0f);
        player.UpdateRecoverState();
        // Numbers above 126 depend on the blade's motion set and go through Set; the lower ones
        // are compared as they are.
        EXPECT_EQ(player.motionId, c.motion > 126 ? Set(c.motion) : c.motion) << int(c.bladeDrawn) << c.stick;
        EXPECT_EQ(player.mainState, c.state);
    }
    player.altStance = 0;
}

TEST_F(PlayerStates, TheBladeCheckLightsTheBladeOnlyBetweenItsMarks)
{
    player.mainState = player.previousMainState = 11;
    Think();
    EXPECT_EQ(player.motionId, 123);
    struct Step {
        float time;
        bool end; // the motion has run out
        int32_t motion;
        uint8_t lit;
    };
    // The blade is dark at 1300 and lit from 1400 on. It stays lit across the change from motion
    // 123 to 125 and goes dark at 7000 of the second one. In the row that ends the motion, the
    // time is only a label.
    const Step steps[] = {
        {1300, false, 123, 0}, {1400, false, 123, 1}, {5600, false, 123, 1}, {0, true, 125, 1},
        {6900, false, 125, 1}, {7000, false, 125, 0},
    };
    for (const Step& s : steps) {
        if (s.end)
            EndMotion();
        else
            MotionAt(s.time);
        Think();
        EXPECT_EQ(player.motionId, s.motion) << s.time;
        EXPECT_EQ(player.bladeLit, s.lit) << s.time;
        EXPECT_EQ(player.useWeaponEffect, s.lit) << s.time;
    }
    EndMotion();
    Think();
    EXPECT_EQ(player.motionId, 0);
    EXPECT_EQ(player.mainState, 0);
}

TEST_F(PlayerStates, TheAlternateStanceSwitchedOnTwiceOnlyReplaysItsMotion)
{
    // The value the test double hands out as the loop sound's handle; the player has to keep it in
    // altStanceLoopSound.
    parts.startLoopSound = 77;
    player.SetAltStance(true);
    EXPECT_EQ(player.motionId, 21);
    EXPECT_EQ(player.altStanceLoopSound, 77);
    EXPECT_EQ(trace.Count("notice 5"), 1);
    // Another motion is put in between, so that 21 coming back shows the replay. The counts below
    // stay at 1 because the second call starts no further sound and sends no further notice.
    player.PlayMotion(0, true, 0, true, 1.0f);
    player.SetAltStance(true);
    EXPECT_EQ(player.motionId, 21);
    EXPECT_EQ(trace.Count("StartLoopSound"), 1);
    EXPECT_EQ(trace.Count("notice 5"), 1);

    // Off with the blade out: the stance, the end sound, the states remembered.
    player.bladeDrawn = 1;
    player.SetAltStance(false);
    EXPECT_EQ(player.mainState, 4);
    EXPECT_EQ(player.previousMainState, 4);
    EXPECT_EQ(player.savedMainState, 4);
    EXPECT_EQ(player.motionId, Set(127));
    EXPECT_EQ(trace.Count("sound 1640"), 1);
    EXPECT_EQ(trace.Count("notice 6"), 1);
}

TEST_F(PlayerStates, AGrabNeedsAMarkedGruntAtTheSameHeight)
{
    FakeBattleIcon icon;
    struct Case {
        int32_t kind;
        bool marked;
        float height;
        bool grabs;
    };
    // The height limit is 2 either way and includes 2 itself; 2.5 is refused. The last two rows
    // stand at the right height but fail for lack of a mark and for the kind of enemy.
    const Case cases[] = {
        {3, true, 0.0f, true}, {3, true, 2.0f, true}, {3, true, -2.0f, true}, {3, true, 2.5f, false},
        {3, true, -2.5f, false}, {3, false, 0.0f, false}, {20, true, 0.0f, false},
    };
    RecordingActor* previous = nullptr;
    for (const Case& c : cases) {
        // Only the newest enemy stands: the grab goes for the nearest one.
        if (previous != nullptr)
            previous->lifeState = 3;
        RecordingActor* enemy = Join("ZAK", c.kind);
        previous = enemy;
        enemy->position = {0.0f, c.height, 15.0f};
        enemy->flags |= kActorSolid;
        enemy->battleIcon = c.marked ? &icon : nullptr;
        player.position = {};
        player.grabbedActor = nullptr;
        // Set again for each case, so a refused grab must leave the full 120000 standing.
        manager->instantFinishTimer = 120000;
        EXPECT_EQ(player.TryGrabEnemy(), c.grabs) << c.kind << " " << c.height;
        EXPECT_EQ(manager->instantFinishTimer, c.grabs ? 0 : 120000) << "only a grab that starts clears it";
        if (c.grabs) {
            EXPECT_EQ(player.grabbedActor, enemy);
            EXPECT_EQ(player.motionId, 93);
            // The grabbed enemy stops being solid and gets bit 26 of its flags set.
            EXPECT_EQ(enemy->flags & kActorSolid, 0u);
            EXPECT_NE(enemy->flags & (1u << 26), 0u);
            // The player stands at the origin, so the enemy is moved from 15 to 25 units ahead of
            // it.
            EXPECT_NEAR(enemy->position.z, 25.0f, 1e-4f) << "placed in front of the player";
            // Half a turn to the left and to the right is the same facing, so the sign is ignored.
            EXPECT_NEAR(std::fabs(enemy->rotation.y), 3.1415927f, 1e-5f) << "facing the player";
        }
        // The icon is a local of this test, so no actor may keep pointing at it afterwards.
        enemy->battleIcon = nullptr;
    }
    // A blocked grab refuses.
    previous->lifeState = 3;
    RecordingActor* enemy = Join("ZAK", 3);
    enemy->position = {0.0f, 0.0f, 15.0f};
    enemy->battleIcon = &icon;
    player.position = {};
    // Apart from this flag the enemy matches the first row, which grabs, so the refusal comes from
    // the flag alone.
    player.throwBlockFlag = 1;
    player.grabbedActor = nullptr;
    EXPECT_FALSE(player.TryGrabEnemy());
    enemy->battleIcon = nullptr;
    manager->instantFinishTimer = 0;
}

TEST_F(PlayerStates, ASideStepNeedsAQuickPressCloseToTheTarget)
{
    RecordingActor* grunt = Join("ZAK", 3);
    grunt->position = {0.0f, 0.0f, 20.0f};
    player.lockTarget = grunt;
    struct Case {
        int32_t entry;
        int32_t holdA;
        int32_t holdB;
        bool steps;
        int32_t motion;
    };
    // Entry 21 is timed by holdTimerA and steps with motion 32; entry 22 uses holdTimerB and
    // motion 33. A press counts as quick below 3000: 2999 still steps, 3000 does not.
    const Case cases[] = {
        {21, 2900, 0, true, 32}, {21, 3000, 0, false, 0}, {22, 0, 2999, true, 33}, {22, 0, 3000, false, 0},
    };
    for (const Case& c : cases) {
        ReleaseAll();
        Press(c.entry);
        player.PlayMotion(0, true, 0, true, 1.0f);
        player.holdTimerA = c.holdA;
        player.holdTimerB = c.holdB;
        player.lastTarget = nullptr;
        player.gauge = 0.0f;
        EXPECT_EQ(player.TrySideStep(), c.steps) << c.entry << " " << c.holdA << " " << c.holdB;
        EXPECT_EQ(player.motionId, c.motion);
        // lastTarget was cleared above, so a refused step is seen to record the lock target, while
        // a step that starts leaves it empty.
        EXPECT_EQ(player.lastTarget, c.steps ? nullptr : grunt);
        // A step adds 0.0075 to the gauge, and a refusal adds nothing.
        EXPECT_FLOAT_EQ(player.gauge, c.steps ? 0.0075f : 0.0f);
    }
    // Two of the four rows step, and each step calls the target's hook and plays the sound once.
    EXPECT_EQ(trace.Count("ZAK:hook-d"), 2);
    EXPECT_EQ(trace.Count("sound 539"), 2);

    // The press is as quick as can be, so only the distance can refuse it; the rows above stepped
    // at 20.
    grunt->position = {0.0f, 0.0f, 25.0f};
    ReleaseAll();
    Press(21);
    player.holdTimerA = 0;
    EXPECT_FALSE(player.TrySideStep()) << "25 away is too far";
    player.lockTarget = nullptr;
}

TEST_F(PlayerStates, AWatchedGuideMotionClosesItsGuideWhenItEnds)
{
    player.PlayMotion(40, false, 0, true, 1.0f);
    EXPECT_FLOAT_EQ(player.WatchGuideMotion(41, 3), 0.0f) << "only the current motion";
    // The result tells whether the watch began: 60 when it is accepted, 0 for a motion that is not
    // playing or while another watch runs.
    EXPECT_FLOAT_EQ(player.WatchGuideMotion(40, 3), 60.0f);
    EXPECT_FLOAT_EQ(player.WatchGuideMotion(40, 3), 0.0f) << "one watch at a time";
    EXPECT_TRUE(player.UpdateGuideMotion());
    // Changing the motion counts as its end. The next update hides the guide, returns false and
    // sets guideMotion back to -1, the value for no watch.
    player.PlayMotion(0, true, 0, true, 1.0f);
    EXPECT_FALSE(player.UpdateGuideMotion());
    EXPECT_EQ(trace.Count("guide-shown 0"), 1);
    EXPECT_EQ(player.guideMotion, -1);
}

} // namespace

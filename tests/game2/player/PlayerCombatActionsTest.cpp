// The battle stance's combat control: which inputs an attack buffers and when it lets them go, how a combo
// steps on, the charge and its slash, the counter slash of a perfect guard, the counter step, the throw's
// end and the return to the stance. The attack rows and combo tables are the game's own.
#include <cmath>

#include <gtest/gtest.h>

#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr int32_t kHighSlash = 22;
constexpr int32_t kLowSlash = 21;
constexpr int32_t kSet0HighRow = 2;
constexpr int32_t kSet3HighRow = 8;

class PlayerCombat : public PlayerThinkFixture {
protected:
    PlayerCombat()
    {
        player.equipSlots[0].itemCode = 0; // motion set 0, whose motion numbers the tests name
        player.bladeDrawn = 1;
        player.mainState = player.previousMainState = 4;
        player.gauge = 1.0f; // every step strong, the long table
        player.ResetCombo();
        player.PlayStanceIdle(false, 1.0f);
    }
    ~PlayerCombat() override
    {
        GameFrame.frames = 1;
        ProgressOptions::SetGameLevel(savedLevel);
    }

    // The player at frame (model time) of an attack motion, at a combo row and step.
    void Attack(int32_t motion, float frame, int32_t row = -1, int32_t step = 0)
    {
        player.PlayMotion(motion, false, 0, true, 1.0f);
        MotionAt(frame);
        if (row >= 0)
            player.comboRow = row;
        player.chainStep = step;
    }
    void Tap(int32_t entry) { pad.press[entry].flag = 1; }
    void Untap() { std::memset(pad.press, 0, sizeof pad.press); }

    int32_t savedLevel = ProgressOptions::GameLevel();
};

TEST_F(PlayerCombat, ASlashIsBufferedOnlyInsideItsChainWindowWhichATwoFrameStepWidensByOneFrame)
{
    struct Case {
        // 237: a low slash, its chain window to frame 15 (3000); 230: a high one, which may be chained until
        // its motion ends whatever its window (to frame 8, 1600) says.
        int32_t motion;
        int32_t step;
        int32_t entry;
        float frame;
        int32_t frames;
        uint8_t buffered;
    };
    for (const Case& c : {Case{237, 3, kLowSlash, 2900.0f, 1, 1}, Case{237, 3, kLowSlash, 3000.0f, 1, 0},
                          Case{237, 3, kLowSlash, 3050.0f, 2, 1}, Case{237, 3, kLowSlash, 3100.0f, 2, 0},
                          Case{230, 1, kHighSlash, 1700.0f, 1, 1}}) {
        player.ResetCombo();
        Attack(c.motion, c.frame, -1, c.step);
        GameFrame.frames = c.frames;
        Tap(c.entry);
        player.UpdateCombatActions();
        Untap();
        EXPECT_EQ(player.slashQueued, c.buffered) << c.motion << " at " << c.frame << " in steps of " << c.frames;
        EXPECT_EQ(player.motionId, c.motion) << "nothing is released on the frame it is buffered";
    }
}

TEST_F(PlayerCombat, ABufferedSlashStartsTheNextStepAtTheChainWindowsEndAndAHeightChangeRestartsTheCombo)
{
    player.SetBatteryCharge(100, -1);
    // Motion 229 (the high row's first step) holds its chain window to frame 6 (1200).
    Attack(229, 1000.0f, kSet0HighRow, 0);
    player.slashQueued = 1;
    player.UpdateCombatActions();
    EXPECT_EQ(player.motionId, 229) << "still inside the window";
    MotionAt(1200.0f);
    player.UpdateCombatActions();
    EXPECT_EQ(player.motionId, 230);
    EXPECT_EQ(player.chainStep, 1);
    EXPECT_EQ(player.slashQueued, 0);
    EXPECT_LT(player.GetBatteryCharge(-1), 100) << "the step costs its swing";

    // A low slash buffered in a high step starts the low row over from its first step, blended in softly.
    Attack(229, 1000.0f, kSet0HighRow, 0);
    Tap(kLowSlash);
    player.UpdateCombatActions();
    Untap();
    ASSERT_EQ(player.slashQueued, 1);
    MotionAt(1200.0f);
    player.UpdateCombatActions();
    EXPECT_EQ(player.motionId, 234);
    EXPECT_EQ(player.chainStep, 0);
    EXPECT_EQ(player.softBlendNext, 1);
}

TEST_F(PlayerCombat, AQuickDrawReleasesNothingUntilItHasHit)
{
    // The charge slash 223 ends its active part at frame 6 (1200); the queue may go 600 later.
    Attack(Set(223), 1900.0f, kSet0HighRow, 3);
    player.quickDraw = 1;
    player.slashQueued = 1;
    player.UpdateCombatActions();
    EXPECT_EQ(player.motionId, Set(223));
    EXPECT_EQ(player.slashQueued, 1);

    player.quickDrawHit = 1;
    player.UpdateCombatActions();
    EXPECT_EQ(player.slashQueued, 0);
    EXPECT_EQ(player.quickDraw, 0);
    EXPECT_EQ(player.motionId, 229) << "the combo starts over from its first step";
}

TEST_F(PlayerCombat, AnAttackEndsInItsFollowUpItsLinkedStepOrTheStance)
{
    player.equipSlots[0].itemCode = 3; // motion set 3 links its slashes on its own
    struct Case {
        int32_t motion;
        int32_t step;
        float gauge;
        int32_t next; // -1: back to the stance
    };
    for (const Case& c : {Case{599, 2, 1.0f, 600}, Case{599, 4, 0.0f, -1}, Case{590, 0, 1.0f, 596},
                          Case{112, 0, 1.0f, 113}, Case{605, 0, 1.0f, -1}}) {
        player.mainState = 4;
        player.gauge = c.gauge;
        Attack(c.motion, 0.0f, kSet3HighRow, c.step);
        player.slashQueued = 1;
        EndMotion();
        player.UpdateCombatActions();
        EXPECT_EQ(player.motionId, c.next == -1 ? Set(127) : c.next) << c.motion << " step " << c.step;
        EXPECT_EQ(player.slashQueued, c.next == -1 ? 0 : 1) << "only the stance clears the combo";
    }
}

TEST_F(PlayerCombat, AHeldBossLosesOneShareOfItsLifePerThrowWhateverTheStep)
{
    ProgressOptions::SetGameLevel(0);
    RecordingActor* boss = Join("BOS", 18);
    boss->life = boss->maxLife = 100.0f;
    player.grabbedActor = boss;
    player.throwPromptDone[0] = player.throwPromptDone[1] = 1;
    Attack(100, 5900.0f);
    GameFrame.frames = 2;
    player.UpdateCombatActions();
    EXPECT_FLOAT_EQ(boss->life, 100.0f);
    MotionAt(6100.0f); // the step passed frame 6000 without landing on it
    player.UpdateCombatActions();
    EXPECT_FLOAT_EQ(boss->life, 85.0f);
    MotionAt(6300.0f);
    player.UpdateCombatActions();
    EXPECT_FLOAT_EQ(boss->life, 85.0f);

    // The throw over, the boss stands solid again and the next throw may take its share.
    EndMotion();
    player.UpdateCombatActions();
    EXPECT_EQ(player.bossThrowDamageDone, 0);
    EXPECT_NE(boss->flags & kActorSolid, 0u);
    EXPECT_EQ(player.mainState, 4);
}

TEST_F(PlayerCombat, AMeleeInputAtTheLastStepQueuesTheEnderThatTheWindowsEndReleasesAsAFinisher)
{
    // 233 is the last step of the high row; it ends its active part at frame 16 (3200).
    Attack(233, 2000.0f, kSet0HighRow, 4);
    pad.press[20].flag = 1;
    player.UpdateCombatActions();
    Untap();
    EXPECT_EQ(player.meleeQueued, 1);
    EXPECT_EQ(player.queuedEnderMotion, 87);
    MotionAt(3200.0f);
    player.UpdateCombatActions();
    EXPECT_EQ(player.motionId, 87);
    EXPECT_EQ(player.queuedEnderMotion, -1);
    EXPECT_EQ(trace.Count("sound 535"), 1);
    EXPECT_TRUE(manager->IsFinisherRunning());

    // Earlier steps choose the ender by the slash they interrupt.
    manager->EndFinisher();
    struct Case {
        int32_t motion;
        int32_t ender;
    };
    for (const Case& c : {Case{230, 91}, Case{231, 85}, Case{232, 87}}) {
        player.ResetCombo();
        Attack(c.motion, 100.0f, kSet0HighRow, c.motion - 229);
        pad.press[20].flag = 1;
        player.UpdateCombatActions();
        Untap();
        EXPECT_EQ(player.queuedEnderMotion, c.ender) << c.motion;
    }
}

TEST_F(PlayerCombat, AHeldChargeStartsItsHoldThenItsSlashOnRelease)
{
    player.SetBatteryCharge(100, -1);
    pad.press[kHighSlash].timer = 3000; // held past a tap
    player.UpdateCombatActions();
    EXPECT_EQ(player.motionId, Set(162));
    EXPECT_EQ(trace.Count("sound 845"), 1);
    // The close camera widens: the drawn stance's zoom heads for -15 over 3000.
    EXPECT_FLOAT_EQ(player.cameraZoom.target, -15.0f);
    EXPECT_EQ(player.cameraZoom.duration, 3000u);
    EXPECT_EQ(trace.Count("StartChargeHoldSound"), 1);
    pad.press[kHighSlash].timer = 0;

    Hold(kHighSlash);
    EndMotion();
    player.UpdateCombatActions();
    EXPECT_EQ(player.motionId, Set(163));
    EXPECT_EQ(player.chargeTimer, 6000);
    player.UpdateCombatActions();
    EXPECT_EQ(player.motionId, Set(163)) << "held, the charge waits";

    ReleaseAll();
    player.UpdateCombatActions();
    EXPECT_EQ(player.motionId, Set(223));
}

TEST_F(PlayerCombat, ASlashInThePerfectGuardWindowIsTheCounterChargeSlash)
{
    player.perfectGuardWindow = 4200;
    player.perfectGuardDelay = 1200;
    Tap(kLowSlash);
    player.UpdateCombatActions();
    EXPECT_EQ(player.counterSlash, 0) << "the guard's delay has not run out";
    EXPECT_EQ(player.motionId, 234);

    player.EndAction(true, true);
    player.perfectGuardDelay = 0;
    player.UpdateCombatActions();
    Untap();
    EXPECT_EQ(player.counterSlash, 1);
    EXPECT_EQ(player.counterCharge, 6000);
    EXPECT_EQ(player.perfectGuardWindow, 0);
    EXPECT_EQ(player.motionId, Set(224));
    EXPECT_EQ(trace.Count("SetChargeEffects 2"), 1);
}

TEST_F(PlayerCombat, ACounterTargetIsPulledInFrontOrBehindByWhereItStands)
{
    player.SetBatteryCharge(100, -1);
    RecordingActor* enemy = Join("ZAK", 3);
    combat.isCounterTarget = true;
    struct Case {
        float x, z;
        int32_t motion;
        float endZ; // the player faces +z either way: it turns its back on an enemy behind it
    };
    for (const Case& c : {Case{0.0f, 10.0f, Set(221), 13.0f}, Case{0.0f, -10.0f, 117, -7.5f}}) {
        player.EndAction(true, true);
        player.position = {};
        player.SetYaw(0.0f);
        enemy->position = {c.x, 0.0f, c.z};
        enemy->flags |= kActorSolid;
        Tap(kHighSlash);
        player.UpdateCombatActions();
        Untap();
        EXPECT_EQ(player.motionId, c.motion);
        EXPECT_EQ(player.counterTarget, enemy);
        EXPECT_EQ(enemy->flags & kActorSolid, 0u) << "it can no longer be pushed";
        EXPECT_NEAR(std::cos(player.rotation.y), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(enemy->moveTween[2].target, c.endZ);
    }
}

TEST_F(PlayerCombat, EndingAnActionReturnsToTheStanceAndForgetsTheAttack)
{
    RecordingActor* enemy = Join("ZAK", 3);
    struct Case {
        int32_t state;
        float stickX;
        int32_t motion;
        int32_t endState;
    };
    for (const Case& c : {Case{4, 0.0f, Set(127), 4}, Case{4, 100.0f, Set(130), 3}, Case{0, 0.0f, 0, 0},
                          Case{0, 100.0f, 3, 2}}) {
        player.mainState = c.state;
        Attack(233, 100.0f, kSet0HighRow, 4);
        player.attackTarget = player.counterTarget = player.finisherTarget = enemy;
        player.finisherSoundFlag = 1;
        player.meleeQueued = player.slashQueued = 1;
        player.finisherType = 2;
        trace.calls.clear();
        player.cameraZoom.Set(-15.0f);
        Stick(c.stickX, 0.0f);
        player.EndAction(true, true);
        Stick(0.0f, 0.0f);
        EXPECT_EQ(player.motionId, c.motion) << c.state << " " << c.stickX;
        EXPECT_EQ(player.mainState, c.endState);
        EXPECT_EQ(player.attackTarget, nullptr);
        EXPECT_EQ(player.counterTarget, nullptr);
        EXPECT_EQ(player.finisherTarget, nullptr);
        EXPECT_EQ(player.chainStep, 0);
        EXPECT_EQ(player.meleeQueued + player.slashQueued, 0);
        EXPECT_EQ(player.finisherType, 7);
        EXPECT_EQ(trace.Count("sound 534"), 1) << "the finishing blow's closing sound";
        EXPECT_FLOAT_EQ(player.cameraZoom.target, 0.0f) << "the close camera returns to its base";
        EXPECT_EQ(player.cameraZoom.duration, 6000u);
    }
}

TEST_F(PlayerCombat, TheCounterChargeEndsItsHoldSoundAndBringsTheCloseCameraBack)
{
    player.chargeSounds[0] = 7;
    player.cameraZoom.Set(-15.0f);
    player.EndCounterCharge();
    EXPECT_EQ(player.chargeSounds[0], -1) << "the hold sound is the player's own to stop";
    EXPECT_FLOAT_EQ(player.cameraZoom.target, 0.0f);
    EXPECT_EQ(player.cameraZoom.duration, 1800u);
    EXPECT_EQ(trace.Count("FreeCounterChargeEffect"), 1);
}

} // namespace

// The player's state machine: the prologue's timers, the way back out of the menu, the menu entry, the
// battery charge pumped with the direction buttons, the idle flourishes, the reactions and the weapon shows.
#include <gtest/gtest.h>

#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/main/GameSystem.h"

namespace {

using PlayerThink = PlayerThinkFixture;

TEST_F(PlayerThink, LeavingTheMenuGoesBackToTheSavedStateOrTheStance)
{
    struct Case {
        uint8_t bladeDrawn;
        int32_t saved;
        int32_t expected;
    };
    const Case cases[] = {
        {1, 7, 4}, {1, 8, 4}, {1, 9, 4}, {1, 10, 4}, {1, 12, 4}, {1, 13, 4}, // the blade out: the stance
        {1, 3, 3}, {1, 0, 0},                                                // states it may go back to
        {0, 7, 7}, {0, 2, 2},                                                // the blade put away
        {0, 1, 0}, {1, 1, 0},                                                // never back into the held state
    };
    for (const Case& c : cases) {
        player.bladeDrawn = c.bladeDrawn;
        player.mainState = player.previousMainState = 6;
        player.savedMainState = c.saved;
        parts.isMenuOpen = true;
        Think();
        EXPECT_EQ(player.mainState, 6) << "held while the menu is open";
        parts.isMenuOpen = false;
        Think();
        EXPECT_EQ(player.mainState, c.expected) << int(c.bladeDrawn) << " " << c.saved;
    }
}

TEST_F(PlayerThink, TheMenuOpensOnTheTalkInputButNotTheFrameAStateWasLeft)
{
    // From the stance the menu opens at once.
    player.bladeDrawn = 1;
    player.mainState = player.previousMainState = 4;
    player.PlayStanceIdle(false, 1.0f);
    Press(27);
    Think();
    EXPECT_EQ(player.mainState, 6);
    EXPECT_EQ(trace.Count("OpenMenu"), 1);

    // Moving in the drawn stance ends in the stance the same frame: no menu until the next one.
    trace.calls.clear();
    player.mainState = player.previousMainState = 3;
    player.PlayMotion(Set(130), true, 0, true, 1.0f);
    Think();
    EXPECT_EQ(player.mainState, 4);
    EXPECT_EQ(trace.Count("OpenMenu"), 0);
    Think();
    EXPECT_EQ(player.mainState, 6);

    // Out of the blade switch: its draw motion has ended.
    trace.calls.clear();
    player.mainState = player.previousMainState = 12;
    player.PlayMotion(35, false, 0, true, 1.0f);
    EndMotion();
    Think();
    EXPECT_EQ(player.mainState, 4);
    EXPECT_EQ(trace.Count("OpenMenu"), 0);

    // Out of the held state back to free walk.
    player.bladeDrawn = 0;
    player.mainState = player.previousMainState = 1;
    player.savedMainState = 0;
    Press(33);
    Think();
    EXPECT_EQ(player.mainState, 0);
    EXPECT_EQ(trace.Count("OpenMenu"), 0);

    // A running delay holds the menu and counts down by one a frame.
    ReleaseAll();
    Press(27);
    player.mainState = player.previousMainState = 0;
    player.menuOpenDelay = 2;
    Think();
    EXPECT_EQ(player.menuOpenDelay, 1);
    EXPECT_EQ(player.mainState, 0);
    Think();
    Think();
    EXPECT_EQ(player.mainState, 6);
}

TEST_F(PlayerThink, TheScreenFlashFadesWithItsTimer)
{
    struct Case {
        int32_t timer; // before the frame; one frame (100) runs off
        uint8_t flash;
        uint32_t alpha;
    };
    const Case cases[] = {{3100, 1, 255}, {1600, 1, 127}, {200, 1, 8}, {100, 0, 0}};
    for (const Case& c : cases) {
        GameSystem.screenFlash = 0;
        GameSystem.screenFlashColour = 0;
        player.flashTimer = c.timer;
        Think();
        EXPECT_EQ(GameSystem.screenFlash, c.flash) << c.timer;
        EXPECT_EQ(GameSystem.screenFlashColour & 0xFF, c.alpha) << c.timer;
        EXPECT_EQ(player.flashTimer, c.timer - 100);
    }
    GameSystem.screenFlash = 0;
    GameSystem.screenFlashColour = 0;
}

TEST_F(PlayerThink, HoldTimersAndTheGuardPressCountWithTheFrames)
{
    GameFrame.frames = 2; // a step of 200
    Hold(8);
    Think();
    EXPECT_EQ(player.holdTimerA, 200);
    EXPECT_EQ(player.holdTimerNone, 0);
    ReleaseAll();
    Hold(9);
    Think();
    EXPECT_EQ(player.holdTimerA, 6000) << "the other direction while one counts fills both";
    EXPECT_EQ(player.holdTimerB, 6000);
    ReleaseAll();
    Think(29);
    EXPECT_EQ(player.holdTimerNone, 5800);
    EXPECT_EQ(player.holdTimerA, 6000);
    Think();
    EXPECT_EQ(player.holdTimerNone, 6000);
    EXPECT_EQ(player.holdTimerA, 0) << "a full second without either clears them";
    EXPECT_EQ(player.holdTimerB, 0);

    // The guard press grows to the difficulty's cap while the lock-on button is held.
    Hold(33);
    Think(20);
    EXPECT_EQ(player.guardPressTime, 3000);
    player.guardBlock = 1;
    Think();
    EXPECT_EQ(player.guardPressTime, 0);
}

TEST_F(PlayerThink, DifficultyHoldLimits)
{
    EXPECT_EQ(Player::DifficultyHoldLimit(0), 3000);
    EXPECT_EQ(Player::DifficultyHoldLimit(1), 2700);
    EXPECT_EQ(Player::DifficultyHoldLimit(2), 2400);
    EXPECT_EQ(Player::DifficultyHoldLimit(3), 0);
    EXPECT_EQ(Player::DifficultyHoldLimit(-1), 0);
}

TEST_F(PlayerThink, TheBatteryChargeLoopsUntilTheFifthCountThenFinishesAtTheMaximum)
{
    player.bladeDrawn = 1;
    player.mainState = player.previousMainState = 4;
    player.SetBatteryMax(1000, -1);
    player.SetBatteryCharge(100, -1);
    player.attackBonus = 1.0f; // the hero's charge rate 2.0
    hud.chargeGauge = 400.0f;
    player.PlayMotion(Set(159), false, 0, true, 1.0f);

    // A press while the loop still plays adds charge but starts no loop.
    Press(12);
    Think();
    EXPECT_EQ(player.chargeCount, 0);
    EXPECT_EQ(player.GetBatteryCharge(-1), 130) << "(int)(2.0 x 5) x 3";

    // Each press after a loop ended counts and chooses the next loop.
    EndMotion();
    ReleaseAll();
    Press(13); // a reversal counts 6
    Think();
    EXPECT_EQ(player.chargeCount, 6);
    EXPECT_EQ(player.motionId, Set(161));
    EXPECT_EQ(trace.Count("PlayChargeLoopSound 425 1.20"), 1) << "pitch 400 / 1000 + 0.8";

    player.chargeCount = 0;
    player.lastDirection = -1;
    EndMotion();
    ReleaseAll();
    Press(15);
    Think();
    EXPECT_EQ(player.chargeCount, 3);
    EXPECT_EQ(player.motionId, Set(159));

    // No press below the maximum: nothing.
    ReleaseAll();
    Think();
    EXPECT_EQ(player.motionId, Set(159));

    // At the maximum without a press the charge finishes; the end motion then returns to the stance.
    hud.chargeGauge = 1000.0f;
    trace.calls.clear();
    Think();
    EXPECT_EQ(player.motionId, Set(160));
    EXPECT_EQ(trace.Count("guide-shown 0"), 1);
    EndMotion();
    Think();
    EXPECT_EQ(trace.Count("ShowChargeGauge 0"), 1);
    EXPECT_EQ(player.motionId, Set(127));
}

TEST_F(PlayerThink, TheChargeStartsOnItsInputAndAnAttackInterruptsIt)
{
    player.bladeDrawn = 1;
    player.mainState = player.previousMainState = 4;
    player.PlayStanceIdle(false, 1.0f);
    // A full battery takes no charge: the input does nothing.
    Press(18);
    Think();
    EXPECT_NE(player.motionId, Set(158));
    player.SetBatteryCharge(500, -1);
    Think();
    EXPECT_EQ(player.motionId, Set(158)) << "below its capacity the charge starts";

    // An attack while charging commits the shown gauge into the blade and ends the charge.
    hud.chargeGauge = 321.0f;
    player.PlayMotion(Set(159), false, 0, true, 1.0f);
    player.chargeTimer = 1;
    player.noBatteryDrain = 1; // the slash that follows takes nothing from the committed charge
    ReleaseAll();
    pad.press[22].flag = 1;
    Think();
    EXPECT_EQ(player.GetBatteryCharge(-1), 321);
    EXPECT_EQ(trace.Count("guide-close-of 6"), 1);
    EXPECT_TRUE(player.IsSlashAttackMotion()) << "the slash starts";
    EXPECT_EQ(player.chargeTimer, 0);
    pad.press[22].flag = 0;
}

TEST_F(PlayerThink, StandingStillPlaysAnIdleFlourishAfterTenSeconds)
{
    struct Case {
        int32_t state;
        uint8_t bladeDrawn;
        int32_t first; // the two flourishes of the state
        int32_t second;
    };
    for (const Case& c : {Case{0, 0, 1, 2}, Case{4, 1, 26, 27}}) {
        player.bladeDrawn = c.bladeDrawn;
        player.mainState = player.previousMainState = c.state;
        if (c.state == 0)
            player.PlayMotion(0, true, 0, true, 1.0f);
        else
            player.PlayStanceIdle(false, 1.0f);
        const int32_t standing = player.motionId;
        player.idleTimer = 60000;
        Think(599);
        EXPECT_EQ(player.motionId, standing) << c.state;
        Think();
        EXPECT_TRUE(player.motionId == c.first || player.motionId == c.second) << c.state << " " << player.motionId;
        EXPECT_EQ(player.idleTimer, 60000);
    }

    // Without control the count stands still.
    player.mainState = player.previousMainState = 0;
    player.bladeDrawn = 0;
    player.PlayMotion(0, true, 0, true, 1.0f);
    player.controlOn = 0;
    player.idleTimer = 100;
    Think(3);
    EXPECT_EQ(player.idleTimer, 100);
    EXPECT_EQ(player.motionId, 0);
}

TEST_F(PlayerThink, KnockedDownThePlayerStrugglesUpByThePad)
{
    player.mainState = player.previousMainState = 7;
    player.PlayMotion(57, true, 0, true, 1.0f);
    player.struggleCount = 6;
    player.struggleTimer = 600;
    // Buttons and a stick off centre: 1 + 4 off the count, the rising byte for the hero.
    Hold(3);
    Stick(100.0f, 0.0f);
    Think();
    EXPECT_EQ(player.struggleCount, 1);
    EXPECT_EQ(player.risingFlag, 1);
    EXPECT_EQ(player.motionId, 58);
    // Everything centred: nothing happens.
    ReleaseAll();
    Stick(0.0f, 0.0f);
    Think();
    EXPECT_EQ(player.struggleCount, 1);
    Hold(3);
    Think();
    EXPECT_EQ(player.struggleCount, 0);
    // The struggle over, the get-up is the rising attack from a fresh combo.
    player.chainStep = 3;
    player.dodgeQueued = 1;
    Think();
    EXPECT_EQ(player.motionId, 119);
    EXPECT_EQ(player.risingFlag, 0);
    EXPECT_EQ(player.chainStep, 0);
    EXPECT_EQ(player.dodgeQueued, 0);
}

TEST_F(PlayerThink, ReactionsEndInTheStanceOrFreeWalk)
{
    struct Case {
        int32_t saved;
        uint8_t bladeDrawn;
        int32_t expectedState;
    };
    for (const Case& c : {Case{3, 0, 4}, Case{4, 0, 4}, Case{0, 1, 4}, Case{0, 0, 0}, Case{2, 0, 0}}) {
        player.mainState = 7;
        player.previousMainState = 7;
        player.savedMainState = c.saved;
        player.bladeDrawn = c.bladeDrawn;
        player.PlayMotion(Set(155), false, 0, true, 1.0f); // a stagger
        Think();
        EXPECT_EQ(player.mainState, 7) << "the stagger plays on";
        EndMotion();
        Think();
        EXPECT_EQ(player.mainState, c.expectedState) << c.saved << " " << int(c.bladeDrawn);
    }
}

TEST_F(PlayerThink, DyingEndsInDeathAndRevivalRestoresLife)
{
    player.mainState = player.previousMainState = 13;
    player.PlayMotion(69, false, 0, true, 1.0f);
    player.struggleCount = 5;
    EndMotion();
    Think();
    EXPECT_EQ(trace.Count("ClearContinueMarker"), 1);
    EXPECT_EQ(player.controlOn, 0) << "the dying sequence ends in death";
    EXPECT_EQ(player.controlBytes[1], 1);
    player.controlOn = 1;

    player.PlayMotion(74, false, 0, true, 1.0f);
    player.life = 1.0f;
    player.flags |= 1u << 12;
    EndMotion();
    Think();
    EXPECT_EQ(player.mainState, 4);
    EXPECT_FLOAT_EQ(player.life, player.maxLife);
    EXPECT_EQ(player.revivalCount, 1);
    EXPECT_EQ(player.flags & (1u << 12), 0u);
    EXPECT_EQ(trace.Count("RestoreAfterRevival"), 1);
}

TEST_F(PlayerThink, AThrowOnlySheatheShowEndsInsteadOfHoldingThePlayer)
{
    player.sheatheSequenceActive = 1;
    player.throwModeOnly = 1;
    player.mainState = player.previousMainState = 4;
    Think();
    EXPECT_EQ(player.mainState, 0);
    EXPECT_EQ(player.sheatheSequenceActive, 0);
    // The next frame is a free-walk frame again: the stick walks.
    Stick(0.0f, 100.0f);
    Think();
    EXPECT_EQ(player.mainState, 2);
}

TEST_F(PlayerThink, AWeaponShowWaitsForTheCharacterAndEndsInItsMotion)
{
    player.equipSlots[0].itemCode = 0;
    player.igniteSequenceActive = 1;
    player.equipSlots[2].state = 5; // a part still to load
    Think(3);
    EXPECT_EQ(player.igniteSequenceActive, 1);
    EXPECT_EQ(player.bladeDrawn, 0) << "the show has not begun";
    player.equipSlots[2].state = 10;
    Think();
    EXPECT_EQ(player.motionId, 244);
    EXPECT_EQ(player.bladeDrawn, 1);
    // The first motion ends into the loop that waits for the button, which lights the blade.
    EndMotion();
    Think();
    EXPECT_EQ(player.motionId, 245);
    Press(20);
    Think();
    ReleaseAll();
    EXPECT_EQ(player.motionId, 246);
    EXPECT_EQ(player.bladeLit, 1);
    EXPECT_EQ(player.igniteSequenceActive, 1);
    EndMotion();
    Think();
    EXPECT_EQ(player.igniteSequenceActive, 0);
    EXPECT_EQ(player.motionId, Set(127));
    EXPECT_EQ(trace.Count("hud-show"), 1);
    EXPECT_EQ(hud.state, 3) << "the display stays idle, so that it takes the show of the player status";
}

TEST_F(PlayerThink, AForcedMotionEndsOnlyWithControl)
{
    player.PlayMotion(0, true, 0, true, 1.0f);
    player.motionId = 126;
    EndMotion();
    player.controlOn = 0;
    Think();
    EXPECT_EQ(player.motionId, 126);
    player.controlOn = 1;
    Think();
    EXPECT_EQ(player.motionId, 0) << "ended back in free walk";
    EXPECT_EQ(player.mainState, 0);
}

} // namespace

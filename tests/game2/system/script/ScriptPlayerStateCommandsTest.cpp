// The player commands that switch control and single moves and poll the fight, as a script's call reaches
// them: each restriction byte, the motion classes the polls recognise, the battle-event bit the charged-hit
// clear takes, and what the commands answer without a player.
#include <string>

#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/player/PlayerThinkFixture.h"

namespace {

// Adds nothing but the command caller; the player, the manager and the motion helpers come from
// the fixtures below it.
class ScriptPlayerSwitches : public ScriptRuntimeOver<PlayerThinkFixture> {
protected:
    ScriptCommandCall call;
};

TEST_F(ScriptPlayerSwitches, EachRestrictionCommandSetsItsOwnByteOfThePlayer)
{
    // The flag is a pointer to member, so one loop can read the byte a command should set as well
    // as those it should leave alone.
    struct Row {
        const char* command;
        uint8_t Player::*flag;
    };
    const Row rows[] = {
        {"SetPcThrowModeOnly", &Player::throwModeOnly},
        {"SetPcSlashModeOnly", &Player::slashModeOnly},
        {"SetPcCatchModeDisEnable", &Player::catchDisabled},
        {"SetPcFightTameDisEnable", &Player::chargedPunchDisabled},
        {"SetPcSlashTameDisEnable", &Player::chargedSlashDisabled},
        {"SetPcTsubaDisEnable", &Player::bladeLockDisabled},
        {"SetJustEscapeDisEnable", &Player::perfectDodgeDisabled},
        {"SetDashAtkDisEnable", &Player::dashAttackDisabled},
        {"SetJustGuardDisEnable", &Player::perfectGuardDisabled},
        {"SetAutoSubBatteryDisEnable", &Player::noAutoBatteryGain},
        {"SetDontSubBattery", &Player::noBatteryDrain},
        {"SetCantChargeBattery", &Player::chargeForbidden},
        {"SetAlwaysEmptyBattery", &Player::batteryAlwaysEmpty},
        {"SetPcOperate", &Player::controlOn},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        // 7 and not 1, to show that the command stores a truth value and not its argument.
        call.Int(row.command, "II", {7});
        EXPECT_EQ(player.*(row.flag), 1) << "any non-zero value sets it to 1";
        // With one row set, the other restriction bytes must read 0, which catches a command wired
        // to a neighbour's byte. controlOn is left out of this check, so its value does not matter
        // while another row is tested.
        for (const Row& other : rows)
            if (other.flag != row.flag && other.flag != &Player::controlOn) {
                EXPECT_EQ(player.*(other.flag), 0) << other.command;
            }
        // Clearing is also what the next rows rely on, since they expect this byte to be 0 again.
        call.Int(row.command, "II", {0});
        EXPECT_EQ(player.*(row.flag), 0);
    }
    // The last row left control off. It goes back on so that the 0 expected below is a real
    // change.
    call.Int("SetPcOperate", "II", {1});

    manager->cameraResetPending = 0;
    call.Int("SetPcOperatesm", "II", {0});
    EXPECT_EQ(player.controlOn, 0);
    EXPECT_EQ(manager->cameraResetPending, 1) << "the control override is raised first";

    EXPECT_EQ(call.Int("SetPuppetMode", "II", {1}), 1);
    EXPECT_EQ(player.puppetMode, 1);
    EXPECT_EQ(call.Int("SetUseWeaponEffect", "II", {1}), 1);
    EXPECT_EQ(player.useWeaponEffect, 1);
}

TEST_F(ScriptPlayerSwitches, ThePollsRecogniseTheirMotions)
{
    struct Poll {
        const char* command;
        int32_t motion;
        int32_t answer;
    };
    // Rows sit on the edges of the motion classes: 28 and 31 are side steps while 27 is not, 33 is
    // an escape while 34 is not. Damage is no single range, since 17, 68 and 76 count but 20 and
    // 69 between them do not.
    const Poll polls[] = {
        {"CheckEscape", 32, 1},       {"CheckEscape", 33, 1},       {"CheckEscape", 34, 0},
        {"CheckSideStep", 28, 1},     {"CheckSideStep", 31, 1},     {"CheckSideStep", 27, 0},
        {"CheckDamageMotion", 17, 1}, {"CheckDamageMotion", 68, 1}, {"CheckDamageMotion", 76, 1},
        {"CheckDamageMotion", 791, 1}, {"CheckDamageMotion", 69, 0}, {"CheckDamageMotion", 20, 0},
        {"CheckTsubaAttack", 222, 1}, {"CheckTsubaAttack", 343, 1}, {"CheckTsubaAttack", 466, 1},
        {"CheckTsubaAttack", 589, 1}, {"CheckTsubaAttack", 733, 1}, {"CheckTsubaAttack", 888, 1},
        {"CheckTsubaAttack", 221, 0}, {"CheckTsubaAttack", 0, 0},
        // Generic motions of the current motion set.
        {"CheckBattryCharge", Set(158), 1}, {"CheckBattryCharge", Set(161), 1}, {"CheckBattryCharge", Set(162), 0},
        {"CheckGuardMotion", Set(169), 1}, {"CheckGuardMotion", Set(220), 1}, {"CheckGuardMotion", Set(167), 0},
    };
    // State 13 makes CheckDamageMotion answer 1 whatever the motion is, so the rows expecting 0
    // need another state.
    player.mainState = 0;
    for (const Poll& poll : polls) {
        SCOPED_TRACE(testing::Message() << poll.command << " " << poll.motion);
        player.motionId = poll.motion;
        EXPECT_EQ(call.Int(poll.command, "I"), poll.answer);
    }

    // Motion 0 is no damage motion, so the answers below come from the state and then from the
    // hold. Each is reset before the next is tried, so neither can stand in for the other.
    player.motionId = 0;
    player.mainState = 13;
    EXPECT_EQ(call.Int("CheckDamageMotion", "I"), 1) << "dying counts as damage";
    player.mainState = 0;
    player.enemyHitsIgnored = 1;
    EXPECT_EQ(call.Int("CheckDamageMotion", "I"), 1) << "so does the damage hold";
    player.enemyHitsIgnored = 0;

    player.finisherPrepare = 1;
    EXPECT_EQ(call.Int("CheckTodomePrepareMode", "I"), 1);
    EXPECT_EQ(call.Int("ClearTodomePrepareMode", "I"), 1);
    EXPECT_EQ(call.Int("CheckTodomePrepareMode", "I"), 0);
    // A negative result comes back as it is, not turned into 0 or 1.
    player.throwInputResult = -3;
    EXPECT_EQ(call.Int("CheckThrowInputResult", "I"), -3);
    // The poll reduces the timer to yes or no: 100 left answers 1, not 100.
    player.bonusModeTimer = 100;
    EXPECT_EQ(call.Int("CheckDarkSideMode", "I"), 1);
    player.bonusModeTimer = 0;
    EXPECT_EQ(call.Int("CheckDarkSideMode", "I"), 0);
}

TEST_F(ScriptPlayerSwitches, TheChargedHitClearTakesOnlyItsOwnBattleEventBit)
{
    // All eight low bits are set so that a lost one shows: 0xFF without 0x08 is 0xF7, the other
    // seven staying up.
    manager->flags = 0xFFu;
    call.Int("CheckTameDamageClear", "I");
    EXPECT_EQ(manager->flags, 0xF7u);
    manager->slowMotionLeft = 1;
    EXPECT_EQ(call.Int("GetSlowMotionTick", "I"), 1);
    manager->slowMotionLeft = 0;
    EXPECT_EQ(call.Int("GetSlowMotionTick", "I"), 0);
}

TEST_F(ScriptPlayerSwitches, WithoutAPlayerTheSwitchesAnswerZeroAndTheBladeCommandsFail)
{
    manager->player = nullptr;
    // 5 left still answers 1, so despite its name the command tells whether slow motion is running
    // and not how much remains.
    manager->slowMotionLeft = 5;
    EXPECT_EQ(call.Int("GetSlowMotionTick", "I"), 1) << "the manager's, player or not";
    manager->slowMotionLeft = 0;
    EXPECT_EQ(call.Int("SetPuppetMode", "II", {1}), 0);
    EXPECT_EQ(call.Int("SetUseWeaponEffect", "II", {1}), 0);
    // Two kinds of answer without a player: these two commands report -1, while the other switches
    // here give 0. A script that tests only for non-zero would take -1 for success.
    EXPECT_EQ(call.Int("SetBattou", "II", {1}), -1);
    EXPECT_EQ(call.Int("SetAlwaysEmptyBattery", "II", {1}), -1);
    EXPECT_EQ(call.Int("SetPcThrowModeOnly", "II", {1}), 0);
    for (const char* poll : {"CheckEscape", "CheckDamageMotion", "CheckTsubazeriai", "TestBattouButton",
                             "CheckDarkSideMode", "mGetWiryStart"}) {
        SCOPED_TRACE(poll);
        // mGetWiryStart takes a float, so its call needs another signature. The std::string makes
        // the comparison go by text and not by pointer.
        EXPECT_EQ(std::string(poll) == "mGetWiryStart" ? call.Int(poll, "IF", {0.5f}) : call.Int(poll, "I"), 0);
    }
    manager->player = &player;
}

} // namespace

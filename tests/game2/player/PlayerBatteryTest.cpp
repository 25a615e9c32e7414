// The blade batteries and the blade hum: the record lookup by type, the drain's scaling, the charge's
// power-on sound and clamp, the slow recharge, the commit of a charge and the hum's start conditions.
#include <gtest/gtest.h>

#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/RecordingTask.h"

namespace {

// A type of -1 passed to the battery calls below stands for whichever blade Equip put in slot 0.
class PlayerBatteryCharge : public PlayerThinkFixture {
protected:
    // Each record's type equals its index here, so a lookup by type and one by index agree until a
    // test changes a type. Charge and capacity both start at 1000.
    PlayerBatteryCharge()
    {
        SetGameSoundSlots(&sound);
        for (int32_t i = 0; i < 4; ++i)
            player.batteries[i] = {i, 1000, 1000, 1.0f, 0, {}};
        Equip(0);
    }
    // The sound slots are reached through a global pointer, so it is cleared before the sound
    // member is destroyed. Tests also change playerCharacter, which goes back to 0.
    ~PlayerBatteryCharge() override
    {
        SetGameSoundSlots(nullptr);
        manager->playerCharacter = 0;
    }
    // Only the item code is written. No model is attached, which is enough for the battery code,
    // since it reads the code as the battery type.
    void Equip(int32_t blade) { player.equipSlots[0].itemCode = blade; }
    int32_t Plays(int32_t id) const { return sound.CountOf(id); }

    FakeGameSoundSlots sound;
};

TEST_F(PlayerBatteryCharge, DrainScalesByCharacterAndMotionSetAndIsNeverBelowOne)
{
    struct Case {
        int32_t character, blade, amount, drop;
    };
    // The factors apply in turn: 10 x 0.7 = 7, and motion set 1 makes it 14. For an amount of 1,
    // 0.7 truncates to 0, is raised to 1 and only then doubled to 2; doubling before the raise
    // would give 1. An amount of 5000 would take 3500, but only the 1000 present can go.
    const Case cases[] = {
        {0, 0, 10, 7},   // x 0.7 at difficulty 0 (the game without a progress record)
        {0, 0, 1, 1},    // 0.7 truncates to 0, raised to 1
        {0, 1, 10, 14},  // motion set 1 doubles
        {0, 1, 1, 2},    // the raised 1 doubled too
        {1, 0, 30, 14},  // the second character: 30 x 2 / 3 = 20, x 0.7
        {2, 0, 30, 0},   // the third never drains
        {0, 0, 5000, 1000}, // clamped at empty
    };
    for (const Case& c : cases) {
        manager->playerCharacter = c.character;
        Equip(c.blade);
        // Each case starts again from 1000, so the drop can be read as 1000 minus what is left.
        player.SetBatteryCharge(1000, -1);
        player.DrainBattery(c.amount);
        EXPECT_EQ(1000 - player.GetBatteryCharge(-1), c.drop)
            << "character " << c.character << " blade " << c.blade << " amount " << c.amount;
    }
    manager->playerCharacter = 0;
    // Switched off by the scripts, or while a bonus mode runs: nothing.
    player.SetBatteryCharge(1000, -1);
    player.noBatteryDrain = 1;
    player.DrainBattery(100);
    EXPECT_EQ(player.GetBatteryCharge(-1), 1000);
    // The switch is cleared first, so that the timer alone has to stop the second drain.
    player.noBatteryDrain = 0;
    player.bonusModeTimer = 600;
    player.DrainBattery(100);
    EXPECT_EQ(player.GetBatteryCharge(-1), 1000);
}

TEST_F(PlayerBatteryCharge, AnUnknownTypeUsesRecordZeroForReadsAndWrites)
{
    // Record 0 now answers to type 2 and record 2 to type 9, which leaves type 0 without a record
    // and makes index and type differ.
    player.batteries[0].type = 2;
    player.batteries[2].type = 9;
    player.SetBatteryCharge(77, 0); // no record holds type 0
    EXPECT_EQ(player.batteries[0].charge, 77);
    EXPECT_EQ(player.GetBatteryCharge(2), 77) << "record 0 is the one that holds type 2";
    EXPECT_EQ(player.GetBatteryCharge(9), 1000);
    // With -1 in the slot, asking for the equipped blade's type gives -1 again, which matches no
    // record, so the write falls back to record 0.
    Equip(-1);
    player.SetBatteryMax(555, -1);
    EXPECT_EQ(player.batteries[0].maxCharge, 555) << "no blade equipped: record 0";
    player.SetBatteryFlag(3, 1);
    EXPECT_EQ(player.batteries[3].flag, 1);

    // The defaults follow the type, not the record's place.
    player.ResetBatteries();
    // Record 0 still holds type 2 after the reset, so it gets that type's 1500 and 1.2. The reset
    // refills the values but leaves the types alone.
    EXPECT_EQ(player.batteries[0].maxCharge, 1500);
    EXPECT_FLOAT_EQ(player.batteries[0].rate, 1.2f);
    EXPECT_EQ(player.batteries[2].charge, 1200) << "type 9 keeps the common capacity";
    EXPECT_EQ(player.GetBatteryMax(3), 2000);
    EXPECT_EQ(player.GetBatteryMax(1), 1000);
}

TEST_F(PlayerBatteryCharge, ChargingAnEmptyBladeOfItsOwnSetPlaysItsPowerOnSound)
{
    Equip(2);
    player.SetBatteryCharge(0, -1);
    // The sound depends on the charge before the addition, 0 here, and on a positive amount. 0 +
    // 5000 is then cut to the capacity of 1000.
    player.AddBatteryCharge(5000);
    EXPECT_EQ(player.GetBatteryCharge(-1), 1000) << "clamped at the capacity";
    EXPECT_EQ(Plays(856), 1);
    // Not empty any more, or nothing added: no sound.
    player.AddBatteryCharge(10);
    // The blade is empty again, so for the next two calls only the amount can hold the sound back.
    // The -10 must also not push the charge below 0.
    player.SetBatteryCharge(0, -1);
    player.AddBatteryCharge(0);
    player.AddBatteryCharge(-10);
    EXPECT_EQ(player.GetBatteryCharge(-1), 0);
    EXPECT_EQ(Plays(856), 1);
    // The second character's set 4 has no power-on sound.
    manager->playerCharacter = 1;
    // The charge is still 0 and the amount is positive, so only the character differs from the
    // call that played. Counting slots rather than plays of 856 catches a different sound as well.
    player.AddBatteryCharge(10);
    EXPECT_EQ(sound.slots.size(), 1u);
    EXPECT_EQ(player.GetBatteryCharge(-1), 10);
}

TEST_F(PlayerBatteryCharge, OwnedBladesRechargeOneEveryEighthFrame)
{
    // Only blade 1 goes into the locker, so type 3 stands for a blade the player does not own.
    player.AddItemToLocker(1);
    player.SetBatteryCharge(0, 1);
    player.SetBatteryCharge(0, 3);
    // 8 is a multiple of eight, so the step is due. The frame counter is set by hand because
    // RegenerateBattery is called directly here.
    player.batteryFrame = 8;
    player.RegenerateBattery(1);
    player.RegenerateBattery(3);
    EXPECT_EQ(player.GetBatteryCharge(1), 2) << "empty becomes 1, then the eighth frame adds 1";
    EXPECT_EQ(player.GetBatteryCharge(3), 0) << "not owned";
    // Frame 9 is not a multiple of eight and a charge of 2 is not empty, so neither of the two
    // additions applies.
    player.batteryFrame = 9;
    player.RegenerateBattery(1);
    EXPECT_EQ(player.GetBatteryCharge(1), 2);
    player.SetBatteryCharge(1000, 1);
    // 16 is due again, so only the capacity can keep the charge at 1000.
    player.batteryFrame = 16;
    player.RegenerateBattery(1);
    EXPECT_EQ(player.GetBatteryCharge(1), 1000) << "never past the capacity";
}

TEST_F(PlayerBatteryCharge, CommittingAChargeNeverLowersIt)
{
    player.SetBatteryCharge(600, -1);
    // The gauge stands below the stored 600, so the commit must keep the larger value. The motion
    // and the HUD calls follow even when the charge does not change.
    hud.chargeGauge = 400.0f;
    player.EndBatteryCharge();
    EXPECT_EQ(player.GetBatteryCharge(-1), 600);
    EXPECT_EQ(player.motionId, Set(160));
    EXPECT_EQ(trace.Count("ShowChargeGauge 0"), 1);
    EXPECT_EQ(trace.Count("guide-close-of 6"), 1);
    // Now the gauge is above the stored charge and wins, with its fraction cut off: 812.7 becomes
    // 812.
    hud.chargeGauge = 812.7f;
    player.EndBatteryCharge();
    EXPECT_EQ(player.GetBatteryCharge(-1), 812);
}

TEST_F(PlayerBatteryCharge, AnEmptyBladeIsNeverLit)
{
    // Drawn, lit and visible are all set beforehand, so the empty charge is the only thing left
    // that can refuse the light.
    player.bladeDrawn = player.bladeLit = 1;
    player.flags |= kActorWeaponsVisible;
    player.SetBatteryCharge(0, -1);
    EXPECT_FALSE(player.SetBladeLit(true));
    EXPECT_EQ(player.flags & kActorBladeEffectsVisible, 0u);
    for (int32_t mode : {0, 1, 2})
        EXPECT_FALSE(player.IsBladeActive(mode)) << mode;
    player.SetBatteryCharge(10, -1);
    EXPECT_TRUE(player.SetBladeLit(true));
    for (int32_t mode : {0, 1, 2})
        EXPECT_TRUE(player.IsBladeActive(mode)) << mode;
    // The scripts' weapon effect answers modes 0 and 1 on a visible player, never mode 2.
    player.SetBatteryCharge(0, -1);
    // The charge is 0 again, so a true answer can come only from the scripts' effect and not from
    // the blade.
    player.useWeaponEffect = 1;
    player.flags |= kActorVisible;
    EXPECT_TRUE(player.IsBladeActive(0));
    EXPECT_TRUE(player.IsBladeActive(1));
    EXPECT_FALSE(player.IsBladeActive(2));
}

// The conditions are lifted one at a time, so each -1 has a single cause: first the stage byte,
// then the character, then the mute. The handle stays -1 while no hum plays.
TEST_F(PlayerBatteryCharge, TheHumPlaysOnlyForADrawnChargedBladeWhileTheStageRuns)
{
    player.bladeDrawn = 1;
    player.flags |= kActorVisible;
    player.position = {1.0f, 2.0f, 3.0f};
    player.controlBytes[5] = 0;
    player.UpdateBladeHum();
    EXPECT_EQ(player.bladeHumSound, -1) << "between stages";
    player.controlBytes[5] = 1;
    manager->playerCharacter = 1;
    player.UpdateBladeHum();
    EXPECT_EQ(player.bladeHumSound, -1) << "the second character has none";
    manager->playerCharacter = 0;
    player.StopBladeHum(1);
    player.UpdateBladeHum();
    EXPECT_EQ(player.bladeHumSound, -1) << "muted";
    // The argument is kept as the mute state, so passing 0 is what lets the next update start the
    // hum.
    player.StopBladeHum(0);
    player.UpdateBladeHum();
    ASSERT_NE(player.bladeHumSound, -1);
    const FakeGameSoundSlots::Slot& hum = sound.slots.at(uint32_t(player.bladeHumSound));
    EXPECT_EQ(hum.sound, 880);
    EXPECT_TRUE(hum.positioned);
    EXPECT_FLOAT_EQ(player.bladeHumVolume, 1.0f);
    player.position = {4.0f, 5.0f, 6.0f};
    // A running hum is moved, not started again, which the slot count of 1 confirms.
    player.UpdateBladeHum();
    EXPECT_FLOAT_EQ(sound.slots.at(uint32_t(player.bladeHumSound)).position.z, 6.0f) << "follows the player";
    EXPECT_EQ(sound.slots.size(), 1u);

    player.StopBladeHum(1);
    EXPECT_EQ(player.bladeHumSound, -1);
    EXPECT_EQ(player.bladeHumVolume, 0.0f);
    EXPECT_EQ(player.bladeHumMuted, 1);
}

} // namespace

namespace {

TEST_F(PlayerBatteryCharge, EndingTheBonusModeEndsOnlyTheFirstRunningOne)
{
    player.waveMode = 1;
    player.tigerMode = 1;
    // One timer serves both modes, so it reaches 0 although the tiger mode's own flag stays set.
    player.bonusModeTimer = 3000;
    player.gauge = 0.5f;
    player.EndDarkSideMode();
    EXPECT_EQ(player.waveMode, 0);
    EXPECT_EQ(player.tigerMode, 1) << "the tiger comes after the wave";
    EXPECT_EQ(player.bonusModeTimer, 0);
    EXPECT_EQ(player.gauge, 0.0f);
    EXPECT_EQ(Plays(548), 1);
    // With none running only the timer is cleared.
    player.tigerMode = 0;
    // No mode flag is set now, so the end sound must not play a second time.
    player.bonusModeTimer = 100;
    player.EndDarkSideMode();
    EXPECT_EQ(player.bonusModeTimer, 0);
    EXPECT_EQ(Plays(548), 1);
}

TEST_F(PlayerBatteryCharge, ReleasingTheAttachedFireAsksItToEndAndClearsTheBurn)
{
    TaskManager::Init();
    TaskLog log;
    auto* fire = new RecordingTask(18, "FIRE", &log);
    // The handle keeps the task reachable after the player has dropped its own pointer.
    const TaskHandle handle(fire);
    player.fireEffect = fire;
    player.fireLimit = 30000;
    player.fireTimer = 12000;
    player.fireClock = 600;
    player.fireStrength = 2.0f;
    player.ReleaseAttachedObject();
    // The release only asks the task to end. The object still exists here, so its request can be
    // read.
    EXPECT_EQ(fire->killRequest, 1);
    EXPECT_EQ(player.fireEffect, nullptr);
    EXPECT_EQ(player.fireLimit, 0);
    EXPECT_EQ(player.fireTimer, 0);
    EXPECT_EQ(player.fireClock, 0);
    EXPECT_EQ(player.fireStrength, 0.0f);
    player.ReleaseAttachedObject(); // nothing burns any more
    EXPECT_EQ(player.fireLimit, 0);
    // The task was given a pointer to the local log, so it is ended before the log goes out of
    // scope.
    handle.Kill();
    TaskManager::Flush();
}

} // namespace

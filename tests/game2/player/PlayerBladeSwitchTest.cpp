// Changing the blade: the selector's order and its walk over the owned types, and main state 12's
// put-away, load and draw with the new blade's battery and draw sound.
#include <gtest/gtest.h>

#include "game2/player/PlayerThinkFixture.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

class PlayerBladeSwitch : public PlayerThinkFixture {
protected:
    PlayerBladeSwitch() { SetGameSoundSlots(&sound); }
    ~PlayerBladeSwitch() override { SetGameSoundSlots(nullptr); }

    // One selector step with the modifier held.
    void Step(int32_t entry)
    {
        ReleaseAll();
        Hold(17);
        Press(entry);
        player.OpenBladeSelect();
        ReleaseAll();
    }
    void Own(std::initializer_list<int32_t> blades)
    {
        for (int32_t& entry : player.locker)
            entry = -1;
        for (int32_t blade : blades)
            player.AddItemToLocker(blade);
    }

    FakeGameSoundSlots sound;
};

TEST_F(PlayerBladeSwitch, TheSelectorWalksTheOwnedBladesInTheOrderOneZeroTwoThree)
{
    player.equipSlots[0].itemCode = 1;
    struct Case {
        std::initializer_list<int32_t> owned;
        int32_t entry; // 8 back, 9 forward
        int32_t chosen;
    };
    const Case cases[] = {
        {{1}, 8, 1}, {{1}, 9, 1},               // only the current blade: it stays
        {{1, 0, 3}, 9, 0}, {{1, 0, 3}, 8, 3},   // forward to 0, back (wrapping) to 3
        {{1, 3}, 9, 3}, {{1, 2}, 8, 2},         // unowned places are skipped
    };
    for (const Case& c : cases) {
        Own(c.owned);
        player.lastBladeType = 1;
        Step(c.entry);
        EXPECT_EQ(player.lastBladeType, c.chosen) << c.entry << " from 1";
        EXPECT_EQ(player.blockSwitchCheck, 1);
    }
    // Without the modifier nothing happens.
    player.blockSwitchCheck = 0;
    Press(9);
    player.OpenBladeSelect();
    ReleaseAll();
    EXPECT_EQ(player.blockSwitchCheck, 0);
    EXPECT_EQ(player.lastBladeType, 2);
    // Each step sounds and shows the selector again on the new choice.
    EXPECT_EQ(trace.Count("ShowBladeSelector 2"), 1);
}

TEST_F(PlayerBladeSwitch, TheMotionSetsOwnTypeIsSelectableWithoutTheLocker)
{
    Own({});
    player.equipSlots[0].itemCode = 2;
    EXPECT_TRUE(player.IsBladeSelectable(2));
    EXPECT_FALSE(player.IsBladeSelectable(3));
    Own({0});
    EXPECT_TRUE(player.IsBladeSelectable(7)) << "any other type looks for blade 0";
}

TEST_F(PlayerBladeSwitch, ASwitchPutsAwayLoadsAndDrawsTheNewBladeWithCharge)
{
    player.equipSlots[0].itemCode = 0;
    player.bladeDrawn = player.bladeLit = 1;
    player.AddItemToLocker(2);
    player.lastBladeType = 2;
    player.SetBatteryCharge(0, 2);
    player.motions[39] = Load(12000); // set 2's draw, past its sound's mark at 90 frames
    player.StartDrawStance();
    EXPECT_EQ(player.mainState, 12);
    EXPECT_EQ(player.motionId, 36);
    player.SetBladeLit(true);
    MotionAt(3400.0f);
    EXPECT_TRUE(player.UpdateBladeSwitch());
    EXPECT_EQ(player.flags & kActorBladeEffectsVisible, 0u) << "the beam goes out";
    EXPECT_EQ(player.motionId, 36);
    EndMotion();
    EXPECT_TRUE(player.UpdateBladeSwitch());
    EXPECT_EQ(player.motionId, 34) << "the switch pose";
    EXPECT_EQ(player.weaponHiddenOnLoad, 1);
    EXPECT_EQ(player.flags & kActorWeaponsVisible, 0u);

    // The pose equips the chosen blade, then draws once it has loaded.
    EXPECT_TRUE(player.UpdateBladeSwitch());
    EXPECT_EQ(player.drawStep, 1);
    EXPECT_EQ(player.equipSlots[0].itemCode, 2);
    player.equipSlots[0].state = 5;
    EXPECT_TRUE(player.UpdateBladeSwitch());
    EXPECT_EQ(player.drawStep, 1) << "still loading";
    player.equipSlots[0].state = 10;
    EXPECT_TRUE(player.UpdateBladeSwitch());
    EXPECT_EQ(player.drawStep, 1) << "the new set's motions still loading";
    player.setMotionState = 4;
    player.bladeSoundState = 2;
    EXPECT_TRUE(player.UpdateBladeSwitch());
    EXPECT_EQ(player.drawStep, 2);
    EXPECT_EQ(player.motionId, 39) << "the draw motion of set 2";
    EXPECT_EQ(player.GetBatteryCharge(2), 1) << "an empty blade is raised to 1";

    // The draw's sound comes once at its mark; the ended draw finishes the switch.
    MotionAt(9000.0f);
    EXPECT_TRUE(player.UpdateBladeSwitch());
    EXPECT_TRUE(player.UpdateBladeSwitch());
    ASSERT_EQ(sound.slots.size(), 1u);
    EXPECT_EQ(sound.slots.begin()->second.sound, 856);
    EXPECT_TRUE(sound.slots.begin()->second.started);
    EXPECT_NE(player.flags & kActorWeaponsVisible, 0u);
    EXPECT_EQ(player.drawSoundPlayed, 1);
    EndMotion();
    EXPECT_FALSE(player.UpdateBladeSwitch());
}

} // namespace

// The weapon shows and the instant draw and sheathe: when the blade goes dark and is put away in the
// sheathe show, that the ignite show lights the blade only on the button, its pause for the script, and
// the state the instant operations leave.
#include <gtest/gtest.h>

#include "game2/player/PlayerThinkFixture.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

class PlayerWeaponShows : public PlayerThinkFixture {
protected:
    PlayerWeaponShows()
    {
        SetGameSoundSlots(&sound);
        // Long enough for the sheathe show's put-away marks (82 and 88 frames).
        longMotion = Load(9000);
        player.motions[24] = player.motions[25] = longMotion;
    }
    ~PlayerWeaponShows() override { SetGameSoundSlots(nullptr); }

    int32_t Plays(int32_t id) const { return sound.CountOf(id); }
    void Equip(int32_t blade) { player.equipSlots[0].itemCode = blade; }

    FakeGameSoundSlots sound;
    Motion* longMotion = nullptr;
};

TEST_F(PlayerWeaponShows, TheSheatheShowGoesDarkTwoFramesInAndPutsTheBladeAwayByItsMotion)
{
    struct Case {
        int32_t blade, motion;
        float awayAt;
        int32_t offSound;
    };
    for (const Case& c : {Case{0, 24, 8200.0f, 882}, Case{3, 25, 8800.0f, 921}}) {
        sound.slots.clear();
        Equip(c.blade);
        player.bladeDrawn = player.bladeLit = 1;
        player.flags |= kActorWeaponsVisible;
        player.sheatheSequenceActive = 1;
        player.weaponSequenceStep = 0;
        ASSERT_TRUE(player.UpdateSheatheSequence());
        ASSERT_EQ(player.motionId, c.motion) << c.blade;
        MotionAt(100.0f);
        player.UpdateSheatheSequence();
        EXPECT_EQ(player.bladeLit, 1) << "one frame in";
        MotionAt(200.0f);
        player.UpdateSheatheSequence();
        EXPECT_EQ(player.bladeLit, 0) << c.blade;
        EXPECT_EQ(Plays(c.offSound), 1) << c.blade;
        MotionAt(c.awayAt - 100.0f);
        player.UpdateSheatheSequence();
        EXPECT_EQ(player.bladeDrawn, 1) << c.blade;
        MotionAt(c.awayAt);
        player.UpdateSheatheSequence();
        EXPECT_EQ(player.bladeDrawn, 0) << c.blade;
        EXPECT_EQ(player.flags & kActorWeaponsVisible, 0u) << "the hero's weapon is out of sight";
        EndMotion();
        EXPECT_FALSE(player.UpdateSheatheSequence()) << "finished with its motion";
        player.sheatheSequenceActive = 0;
    }
}

TEST_F(PlayerWeaponShows, AnEmptyBladeGoesDarkWithoutItsSound)
{
    Equip(0);
    player.SetBatteryCharge(0, -1);
    player.bladeDrawn = player.bladeLit = 1;
    player.sheatheSequenceActive = 1;
    player.weaponSequenceStep = 0;
    player.UpdateSheatheSequence();
    MotionAt(300.0f);
    player.UpdateSheatheSequence();
    EXPECT_EQ(player.bladeLit, 0);
    EXPECT_TRUE(sound.slots.empty());
}

TEST_F(PlayerWeaponShows, TheIgniteShowLightsTheBladeOnlyOnTheButton)
{
    Equip(2);
    player.SetBatteryCharge(0, -1);
    player.igniteSequenceActive = 1;
    player.weaponSequenceStep = 0;
    EXPECT_TRUE(player.UpdateIgniteSequence());
    EXPECT_EQ(player.motionId, 488);
    EXPECT_EQ(player.bladeDrawn, 1);
    EXPECT_EQ(player.GetBatteryCharge(-1), 1) << "an empty blade gets enough to light";
    EndMotion();
    player.UpdateIgniteSequence();
    EXPECT_EQ(player.motionId, 489);
    EXPECT_EQ(trace.Count("key-guide 8"), 1);
    // Without the button the waiting motion goes on for good.
    for (int32_t i = 0; i < 200; ++i)
        EXPECT_TRUE(player.UpdateIgniteSequence());
    EXPECT_EQ(player.motionId, 489);
    EXPECT_EQ(player.bladeLit, 0);
    Press(20);
    player.UpdateIgniteSequence();
    ReleaseAll();
    EXPECT_EQ(player.bladeLit, 1);
    EXPECT_NE(player.flags & kActorBladeEffectsVisible, 0u);
    EXPECT_EQ(player.motionId, 490);
    EXPECT_EQ(Plays(856), 1);
    EndMotion();
    EXPECT_FALSE(player.UpdateIgniteSequence());
    EXPECT_EQ(player.igniteReleased, -1);
    EXPECT_EQ(player.weaponSequenceStep, 0);
}

TEST_F(PlayerWeaponShows, AnIgniteShowThatWaitsPausesUntilTheScriptReleasesIt)
{
    Equip(0);
    player.EnterBattleStance(true);
    EXPECT_FALSE(player.ReleaseWeaponSequence()) << "nothing waits yet";
    player.UpdateIgniteSequence();
    player.UpdateIgniteSequence();
    EXPECT_EQ(player.weaponSequenceStep, 2);
    EXPECT_NE(player.flags & 0x8000u, 0u);
    player.UpdateIgniteSequence();
    EXPECT_EQ(player.weaponSequenceStep, 2) << "held";
    EXPECT_TRUE(player.ReleaseWeaponSequence());
    EXPECT_EQ(player.flags & 0x8000u, 0u);
    EXPECT_EQ(player.igniteReleased, 1);
    player.UpdateIgniteSequence();
    EXPECT_EQ(player.weaponSequenceStep, 3);
}

TEST_F(PlayerWeaponShows, EachIgniteMotionLeadsThroughItsOwnTwoSuccessors)
{
    for (int32_t first : {244, 365, 488, 631, 634, 787, 913}) {
        EXPECT_EQ(Player::IgniteSuccessor(first), first + 1);
        EXPECT_EQ(Player::IgniteSuccessor(first + 1), first + 2);
        EXPECT_EQ(Player::IgniteSuccessor(first + 2), 0) << first;
    }
    EXPECT_EQ(Player::IgniteSuccessor(0), 0);
    // Motion set 3 starts on one of its two at random.
    Equip(3);
    bool seen631 = false, seen634 = false;
    for (int32_t i = 0; i < 64 && !(seen631 && seen634); ++i) {
        player.PlayMotion(0, true, 0, true, 1.0f);
        player.weaponSequenceStep = 0;
        player.UpdateIgniteSequence();
        seen631 = seen631 || player.motionId == 631;
        seen634 = seen634 || player.motionId == 634;
    }
    EXPECT_TRUE(seen631 && seen634);
    // The draw is the game's C runtime sequence: restarted from a seed, it makes the same choice again.
    auto firstOfShow = [&](uint32_t seed) {
        CrtSrand(seed);
        player.PlayMotion(0, true, 0, true, 1.0f);
        player.weaponSequenceStep = 0;
        player.UpdateIgniteSequence();
        return player.motionId;
    };
    for (uint32_t seed = 1; seed <= 8; ++seed)
        EXPECT_EQ(firstOfShow(seed), firstOfShow(seed)) << "seed " << seed;
}

TEST_F(PlayerWeaponShows, ADrawAskedForWhileTheStageStartsPutAwayFollowsItIntoTheBattleStance)
{
    // A stage's script draws the sword (the ignite show) before the player's stage start has run, which finds
    // the drawn stance and starts the put-away show over it; both shows use the one sequence step.
    Equip(0);
    player.DrawWeaponNow(0);
    player.EnterBattleStance(false);
    player.OnStageStart();
    ASSERT_EQ(player.sheatheSequenceActive, 1);
    ASSERT_EQ(player.igniteSequenceActive, 1);
    Think();
    ASSERT_EQ(player.motionId, 24) << "the put-away runs first";
    for (float frame : {200.0f, 8200.0f}) {
        MotionAt(frame);
        Think();
    }
    EXPECT_EQ(player.bladeLit, 0);
    EXPECT_EQ(player.bladeDrawn, 0);
    EndMotion();
    Think();
    ASSERT_EQ(player.sheatheSequenceActive, 0);
    // The draw then plays from its first motion into the battle stance, the blade lit on the button.
    Think();
    EXPECT_EQ(player.motionId, 244);
    EXPECT_EQ(player.mainState, 4);
    EndMotion();
    Think();
    EXPECT_EQ(player.motionId, 245);
    Press(20);
    Think();
    ReleaseAll();
    EXPECT_EQ(player.bladeLit, 1);
    EndMotion();
    Think();
    EXPECT_EQ(player.igniteSequenceActive, 0);
    EXPECT_EQ(player.bladeDrawn, 1);
    EXPECT_EQ(player.mainState, 4);
}

TEST_F(PlayerWeaponShows, TheInstantDrawAndSheatheSetTheStateAtOnce)
{
    Equip(0);
    player.bladeHumMuted = 1;
    player.DrawWeaponNow(0);
    EXPECT_EQ(player.bladeDrawn, 1);
    EXPECT_EQ(player.bladeLit, 1);
    EXPECT_EQ(player.bladeHumMuted, 0);
    EXPECT_EQ(player.mainState, 4);
    EXPECT_EQ(player.savedMainState, 4);
    EXPECT_EQ(player.motionId, Set(127));

    player.counterCharge = 6000;
    player.SheatheWeaponNow(1);
    EXPECT_EQ(player.bladeDrawn, 1) << "keepState keeps the blade";
    EXPECT_EQ(player.counterCharge, 0) << "but the weapon effects stop";
    EXPECT_EQ(trace.Count("StopCombatBladeEffects"), 1);
    player.SheatheWeaponNow(0);
    EXPECT_EQ(player.bladeDrawn, 0);
    EXPECT_EQ(player.bladeLit, 0);
    EXPECT_EQ(player.mainState, 0);
    EXPECT_EQ(player.motionId, 0);
    EXPECT_EQ(player.flags & kActorBladeEffectsVisible, 0u);
}

} // namespace

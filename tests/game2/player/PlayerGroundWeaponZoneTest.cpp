// The ground's automatic draw and sheathe: battle ground draws the blade (not on the bike, not on the
// stage that forbids it), quiet ground puts it away and stops the music, and battle ground afterwards
// brings the music back or only its volume.
#include <gtest/gtest.h>

#include "game2/player/PlayerThinkFixture.h"
#include "game2/sound/StageMusic.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeInterfaceServices.h"

namespace {

class PlayerGroundWeaponZone : public PlayerThinkFixture {
protected:
    PlayerGroundWeaponZone()
    {
        savedMusic = StageMusic();
        player.groundObject = &ground;
        player.equipSlots[0].itemCode = 0;
        player.lastBladeType = 0;
    }
    ~PlayerGroundWeaponZone() override
    {
        player.groundObject = nullptr;
        player.groundContact.material = nullptr;
        StageMusic() = savedMusic;
    }
    void StandOn(const char* material)
    {
        player.groundContact.material = material;
        player.UpdateGroundWeaponZone();
    }

    GcCollSphere ground;
    StageMusicState savedMusic;
};

TEST_F(PlayerGroundWeaponZone, BattleGroundDrawsTheBladeUnlessRidingOrForbidden)
{
    player.mainState = 5; // the bike state
    StandOn("B");
    EXPECT_EQ(player.bladeDrawn, 0) << "on the bike";
    player.mainState = 0;
    player.SetBatteryCharge(0, -1);
    StandOn("B");
    EXPECT_EQ(player.bladeDrawn, 1);
    EXPECT_EQ(player.bladeLit, 1);
    EXPECT_EQ(player.mainState, 12);
    EXPECT_EQ(player.motionId, 35);
    EXPECT_EQ(player.GetBatteryCharge(-1), 1) << "an empty blade gets charge to light";
    EXPECT_EQ(StageMusic().volume.target, 1.0f) << "no music was stopped: only the volume returns";
}

TEST_F(PlayerGroundWeaponZone, QuietGroundPutsTheBladeAwayAndBattleGroundBringsTheMusicBack)
{
    player.bladeDrawn = player.bladeLit = 1;
    player.mainState = player.previousMainState = 4;
    FakeGameSoundSlots sound;
    SetGameSoundSlots(&sound);
    PlayStageBgm(42);
    FakeInterfaceServices reel(trace);
    reel.bonusFlags = 0x1A; // kinds 1, 3 and 4 pending
    reel.bonusPending = true;
    StandOn("N");
    EXPECT_EQ(player.sheatheSequenceActive, 1);
    EXPECT_EQ(player.mainState, 0);
    EXPECT_EQ(player.savedBgmId, 42);
    EXPECT_EQ(player.savedBgmVolume, 0.0f);
    EXPECT_EQ(reel.bonusFlags, 0x18u) << "the first pending bonus is taken, the others wait";
    EXPECT_FALSE(reel.bonusPending);

    // A blade of another type than the one last taken in hand stays.
    player.sheatheSequenceActive = 0;
    player.lastBladeType = 2;
    player.mainState = 4;
    StandOn("N");
    EXPECT_EQ(player.sheatheSequenceActive, 0);

    // Back on battle ground the stopped music starts again.
    player.bladeDrawn = player.bladeLit = 0;
    player.mainState = 0;
    StandOn("B");
    EXPECT_EQ(player.savedBgmId, -1);
    EXPECT_EQ(StageMusic().number, 42);
    SetGameSoundSlots(nullptr);
}

TEST_F(PlayerGroundWeaponZone, WallGroundMarksItselfAndNoMaterialDoesNothing)
{
    StandOn("W");
    EXPECT_EQ(player.onWallGround, 1) << "nothing to put away: only the mark";
    player.groundObject = nullptr;
    StandOn("B");
    EXPECT_EQ(player.onWallGround, 0);
    EXPECT_EQ(player.bladeDrawn, 0);
}

} // namespace

// The heads-up elements as the game reaches them: the player's values through the player view, the slot
// reel through the interface services while a display drives it, and the actor manager's button guide.
#include <gtest/gtest.h>

#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/ui/InterfaceServices.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/hud/HudPlayerView.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/RecordingTask.h"

namespace {

// Checks the paths by which game code reaches the heads-up elements. The player view is read from
// the player the manager points to. Slot reel calls go through the interface services and take
// effect while a driver is set, and button guide calls go through the actor port once
// InstallHudElements has filled it. The reel and the guide belong to one program-wide object, so
// those tests set up or tidy its state themselves.
class HudPlayerOfTheGame : public PlayerThinkFixture {};

TEST_F(HudPlayerOfTheGame, ReadsTheManagersPlayer)
{
    player.life = 40;
    player.maxLife = 160;
    player.gauge = 0.75f;
    player.money = 1234;
    player.bonusModeTimer = 6000;
    // Each battery gets its own charge, 100 to 400, so the 300 read below can come only from index
    // 2, the equipped item code.
    for (int32_t i = 0; i < 4; ++i)
        player.batteries[i] = {i, int16_t(100 * (i + 1)), 1000, 1.0f, 0, {}};
    player.equipSlots[0].itemCode = 2;
    // Emptied with -1 because 0 is itself a blade number, and blade 0 is expected not to be owned.
    for (int32_t& code : player.locker)
        code = -1;
    player.locker[7] = 3;

    HudPlayerView* view = CurrentHudPlayer();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->Life(), 40);
    EXPECT_FLOAT_EQ(view->MaxLife(), 160);
    EXPECT_FLOAT_EQ(view->Tension(), 0.75f);
    EXPECT_EQ(view->Money(), 1234);
    EXPECT_EQ(view->SpecialModeTimer(), 6000);
    EXPECT_EQ(view->Battery(), 300) << "the equipped blade's battery";
    EXPECT_EQ(view->BatteryMax(), 1000);
    EXPECT_FALSE(view->InChargeMotion());
    EXPECT_FLOAT_EQ(view->BikeSpeedFactor(), 0) << "no bike";
    EXPECT_FALSE(view->BikeBoost());
    EXPECT_TRUE(view->OwnsBlade(2)) << "equipped";
    EXPECT_TRUE(view->OwnsBlade(3)) << "in the locker";
    EXPECT_FALSE(view->OwnsBlade(0));
    EXPECT_FALSE(view->OwnsBlade(1));

    manager->player = nullptr;
    EXPECT_EQ(CurrentHudPlayer(), nullptr);
    manager->player = &player;
}

class HudElementsOfTheGame : public testing::Test {
protected:
    HudElementsOfTheGame()
    {
        SetGameSoundSlots(&sounds);
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1;
    }
    // The globals are cleared here because the sound fake is a member and is destroyed right after
    // this body.
    ~HudElementsOfTheGame() override
    {
        elements.SetDriver(nullptr);
        ActorPortSet.buttonGuide = nullptr;
        SetGameSoundSlots(nullptr);
    }

    FakeGameSoundSlots sounds;
    // A reference to the shared instance: what one test leaves in the reel or the guide is still
    // there for the next.
    HudElements& elements = ProgramHudElements();
};

TEST_F(HudElementsOfTheGame, PlayerCodeReachesTheReelOnlyWhileADisplayDrivesIt)
{
    InterfaceServices& services = GetInterfaceServices();
    elements.reel.Init(nullptr);
    services.StartSlotReel(3, 52);
    EXPECT_EQ(elements.reel.phase, 0) << "no display steps the reel yet";
    EXPECT_FALSE(services.IsSlotReelSpinning());

    // A local object, so the driver has to be cleared before this test returns.
    RecordingTask display(0, "hud", nullptr);
    elements.SetDriver(&display);
    services.StartSlotReel(3, 52);
    EXPECT_TRUE(services.IsSlotReelSpinning());
    EXPECT_TRUE(services.SlotBonusFlag(1)) << "outcome 52 grants kind 1";
    EXPECT_FALSE(services.SlotBonusFlag(0));
    for (int i = 0; i < 200; ++i)
        elements.Update();
    EXPECT_FALSE(services.IsSlotReelSpinning()) << "the display's steps ran the spin out";
    EXPECT_TRUE(services.SlotBonusFlag(1));
    services.ClearSlotBonusFlag(1);
    EXPECT_FALSE(services.SlotBonusFlag(1));
    EXPECT_EQ(sounds.CountOf(438), 1) << "the fanfare";

    elements.SetDriver(nullptr);
    // Bits are set by hand so that the false answer below comes from the absent driver, not from
    // empty flags.
    elements.reel.bonusFlags = 0x0F;
    EXPECT_FALSE(services.SlotBonusFlag(0));
}

TEST_F(HudElementsOfTheGame, TheActorManagersButtonGuideIsTheProgramsGuide)
{
    InstallHudElements();
    ASSERT_NE(ActorPortSet.buttonGuide, nullptr);
    ButtonGuide& guide = elements.guide;
    guide.Update();
    // Either state is accepted, since the shared guide may have been used before.
    ASSERT_TRUE(guide.phase.state == ButtonGuide::kOff || guide.phase.state == ButtonGuide::kClosed);
    ActorPortSet.buttonGuide->ShowButtonGuideLayout(6);
    // Showing a layout only leaves a request; this update takes it and opens the guide.
    guide.Update();
    EXPECT_EQ(guide.phase.state, ButtonGuide::kOn);
    EXPECT_EQ(guide.layout, 6);
    EXPECT_TRUE(guide.IsLabelActive(6));
    ActorPortSet.buttonGuide->CloseButtonGuide();
    guide.Update();
    EXPECT_EQ(guide.phase.state, ButtonGuide::kClosed);
    EXPECT_EQ(guide.labels[6].phase.state, SpriteCellAnim::kClosing);
    // Resets the labels at once, so the shared guide is not left with label 6 halfway through
    // closing.
    guide.SetShown(true);
}

} // namespace

// The drawn stance as the combat hub: dodges and their follow-ups, the grab inputs of the other characters,
// the blade menu and the blade switch, the exits of the special moves, and what the prologue does when
// control comes back or a blade change was asked for.
#include <gtest/gtest.h>

#include "game2/player/PlayerThinkFixture.h"

namespace {

class PlayerStance : public PlayerThinkFixture {
protected:
    PlayerStance()
    {
        player.bladeDrawn = 1;
        player.mainState = player.previousMainState = 4;
        player.PlayStanceIdle(false, 1.0f);
    }
    void Tap(int32_t entry) { pad.press[entry].flag = 1; }
    void Untap(int32_t entry) { pad.press[entry].flag = 0; }
};

TEST_F(PlayerStance, ASlashOutOfADodgeNeedsASecondOfItLeft)
{
    // The wave bonus runs with its entries free.
    player.waveMode = 1;
    player.bonusModeTimer = 600000;
    RecordingActor* grunt = Join("ZAK", 3);
    grunt->life = 1.0f;
    grunt->position = {20.0f, 0.0f, 20.0f};
    struct Case {
        float remaining;
        int32_t motion;
    };
    for (const Case& c : {Case{1000.0f, 112}, Case{900.0f, 28}}) {
        player.PlayMotion(28, false, 0, true, 1.0f);
        MotionAt(6000.0f - c.remaining);
        Tap(22);
        Think();
        Untap(22);
        EXPECT_EQ(player.motionId, c.motion) << c.remaining;
    }
    // The slash out of the dodge turned the player to the grunt in front.
    EXPECT_NEAR(player.rotation.y, 0.785398f, 1e-4f);
    // The dodge over, the action ends in the stance.
    EndMotion();
    player.slashQueued = 1;
    Think();
    EXPECT_EQ(player.motionId, Set(127));
    EXPECT_EQ(player.slashQueued, 0);
}

TEST_F(PlayerStance, TheEvasionSlowsTheWorldOnceNearItsEndAndLetsAnAttackOut)
{
    RecordingActor* target = Join("ZAK", 3);
    target->position = {30.0f, 0.0f, 0.0f};
    player.faceTarget = target;
    player.slowMotionByte = 1;
    player.PlayMotion(32, false, 0, true, 1.0f);
    MotionAt(2000.0f);
    Think();
    EXPECT_EQ(player.motionTailStep, 0);
    EXPECT_NEAR(player.rotation.y, 1.5707964f, 1e-5f) << "faces its target";
    MotionAt(3000.0f);
    Think();
    EXPECT_EQ(player.motionTailStep, 1);
    EXPECT_EQ(manager->slowMotionLeft, 2400);
    manager->slowMotionLeft = 0;
    Think();
    EXPECT_EQ(manager->slowMotionLeft, 0) << "only on the first pass";
    MotionAt(5000.0f);
    Think();
    EXPECT_EQ(player.motionTailStep, 2);
    Tap(21);
    Think();
    Untap(21);
    EXPECT_TRUE(player.IsSlashAttackMotion()) << "the slash starts";
}

TEST_F(PlayerStance, TheOtherCharactersGrabInputsLeadToTheirSpecialStates)
{
    struct Case {
        int32_t character;
        int32_t state;
        int32_t motion; // -1: not checked
    };
    for (const Case& c : {Case{1, 9, 776}, Case{2, 10, -1}, Case{0, 4, -1}}) {
        manager->playerCharacter = c.character;
        player.mainState = player.previousMainState = 4;
        player.PlayStanceIdle(false, 1.0f);
        trace.calls.clear();
        Press(20);
        Tap(20);
        Think();
        Untap(20);
        ReleaseAll();
        EXPECT_EQ(player.mainState, c.state) << c.character;
        if (c.motion != -1) {
            EXPECT_EQ(player.motionId, c.motion);
        }
        if (c.character == 0) {
            EXPECT_EQ(player.motionId, 77) << "the melee combo starts";
        }
    }
    manager->playerCharacter = 0;
}

TEST_F(PlayerStance, SpecialMovesEndThroughTheRecoveryOrTheStance)
{
    player.mainState = player.previousMainState = 9;
    Think();
    EXPECT_EQ(player.mainState, 4) << "no air combo: the stance";
    // The third character's dodge special ends in the stance after its last motion, else by the recovery.
    manager->playerCharacter = 2;
    player.bladeDrawn = 0;
    player.mainState = player.previousMainState = 10;
    player.PlayMotion(912, false, 0, true, 1.0f);
    Think();
    EXPECT_EQ(player.mainState, 4);
    EXPECT_EQ(player.motionId, 912) << "the dodge special's end keeps its motion";
    player.mainState = player.previousMainState = 10;
    player.PlayMotion(911, false, 0, true, 1.0f);
    Think();
    EXPECT_EQ(player.mainState, 0) << "the blade put away: free walk";
    manager->playerCharacter = 0;
}

TEST_F(PlayerStance, TheBladeMenuAndABladeChangeAskedFor)
{
    player.AddItemToLocker(2);
    player.lastBladeType = 1;
    Hold(32);
    Hold(17);
    Think();
    EXPECT_EQ(trace.Count("ShowBladeSelector 1"), 1) << "with the modifier held the selector shows";
    ReleaseAll();
    player.bladeSelectShown = 0;
    hud.activeLabels = 1u << 4;
    Hold(32);
    Hold(17);
    Think();
    EXPECT_EQ(trace.Count("ShowBladeSelector 1"), 1) << "not while guide label 4 shows";
    ReleaseAll();

    player.lastBladeType = player.GetMotionSet();
    player.blockSwitchCheck = 1;
    Think();
    EXPECT_EQ(player.mainState, 4) << "the same blade";
    EXPECT_EQ(player.blockSwitchCheck, 0);
    player.lastBladeType = 3;
    player.blockSwitchCheck = 1;
    parts.isBladeSwitchBlocked = true;
    Think();
    EXPECT_EQ(player.mainState, 4) << "blocked";
    player.blockSwitchCheck = 1;
    parts.isBladeSwitchBlocked = false;
    Think();
    EXPECT_EQ(player.mainState, 12) << "the switch begins";
    EXPECT_EQ(player.drawStep, 0);
}

TEST_F(PlayerStance, RegainingControlTurnsTheCameraBehindThePlayer)
{
    struct Case {
        int32_t stage;
        bool locked;
        bool turns;
    };
    for (const Case& c : {Case{2, false, true}, Case{13, false, false}, Case{2, true, false}}) {
        stage.stageId = c.stage;
        GameCamera::Instance().mode = 1;
        player.lockTarget = c.locked ? Join("ZAK", 3) : nullptr;
        // Only a lock that the lock-on keeps without the button lives through the frames.
        player.autoLock = c.locked ? 1 : 0;
        player.controlBytes[3] = 1;
        Think();
        manager->cameraResetPending = 0;
        player.steeringRate = 0.3f;
        player.controlBytes[3] = 0;
        Think();
        EXPECT_EQ(manager->cameraResetPending, c.turns ? 1 : 0) << c.stage << " " << c.locked;
        EXPECT_EQ(player.steeringRate == 0.005f, c.turns) << "the turn toward the stick starts";
        Think();
        EXPECT_EQ(player.controlByte4Copy, 0);
    }
    player.lockTarget = nullptr;
    player.autoLock = 0;
}

} // namespace

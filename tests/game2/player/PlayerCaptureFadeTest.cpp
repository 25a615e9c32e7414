// The capture fade over a cut in play: the start and its refusals, the world held for the whole fade, and
// what happens under cover (the bike's respawn holds the cover; a bonus mode puts the camera behind).
#include <gtest/gtest.h>

#include "game2/player/Bike.h"
#include "game2/player/GameBikeParts.h"
#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/ui/ScreenCaptureFade.h"
#include "support/game2/FakeGameDraw2D.h"

namespace {

class PlayerCaptureFade : public PlayerThinkFixture {
protected:
    // The draw half of a frame: the capture is taken once the fade has been queued.
    void Draw()
    {
        if (player.captureFade != nullptr)
            ScreenCaptureFade::DrawCallback(player.captureFade);
    }
    // Frames until the player has control again; -1 when it never comes back within limit.
    int32_t FramesUntilControl(int32_t limit)
    {
        for (int32_t frame = 1; frame <= limit; ++frame) {
            player.UpdateCaptureFade();
            Draw();
            if (player.controlOn == 1)
                return frame;
            EXPECT_EQ(player.eventHold, 1) << "the world moves at frame " << frame;
        }
        return -1;
    }

    FakeGameDraw2D draw;
};

TEST_F(PlayerCaptureFade, ASecondFadeIsRefusedAndTheWorldStaysFrozenUntilTheFirstHasFadedOut)
{
    ASSERT_TRUE(player.StartCaptureFade(1000));
    EXPECT_EQ(player.captureFadeState, 1);
    EXPECT_EQ(player.eventHold, 1);
    EXPECT_EQ(player.controlOn, 0);
    ScreenCaptureFade* first = player.captureFade;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->state, ScreenCaptureFade::kCaptureRequested);
    EXPECT_EQ(first->alpha, 255.0f);

    EXPECT_FALSE(player.StartCaptureFade(1000));
    EXPECT_EQ(player.captureFade, first) << "the running fade is kept";
    ASSERT_EQ(draw.targets.size(), 1u) << "no second capture is made";
    EXPECT_EQ(draw.targets[0].copyFormat, ScreenCaptureFade::kTimedCopyFormat);

    // 1000 units fade out over 10 frames, after the frame that captures and the one that starts the fade.
    const int32_t frames = FramesUntilControl(40);
    EXPECT_GE(frames, 11);
    EXPECT_LE(frames, 13);
    EXPECT_EQ(player.eventHold, 0);
    EXPECT_EQ(player.captureFade, nullptr);
    EXPECT_EQ(player.captureFadeState, 2);
    EXPECT_EQ(player.captureFadeStarted, 0);
    EXPECT_EQ(player.captureFadeEnding, 0);
    EXPECT_EQ(draw.screenCopies.size(), 1u);

    // Idle again: a new fade may start.
    EXPECT_TRUE(player.StartCaptureFade(0));
}

TEST_F(PlayerCaptureFade, TheGameBikeFallCoversTheRidersScreenOnce)
{
    GameBikeParts parts;
    parts.FadeOutScreen(player, 3000);
    ASSERT_NE(player.captureFade, nullptr);
    EXPECT_EQ(player.captureFadeState, 1);
    EXPECT_EQ(player.controlOn, 0);
    ScreenCaptureFade* fall = player.captureFade;
    parts.FadeOutScreen(player, 3000);
    EXPECT_EQ(player.captureFade, fall) << "the fall's second request while the first fade runs";
}

TEST_F(PlayerCaptureFade, WithoutACaptureTheStartFailsAndNothingChanges)
{
    draw.refuseTargets = true;
    EXPECT_FALSE(player.StartCaptureFade(3000));
    EXPECT_EQ(player.captureFade, nullptr);
    EXPECT_EQ(player.captureFadeState, 2);
    EXPECT_EQ(player.captureFadeStarted, 0);
    EXPECT_EQ(player.controlOn, 1);
    EXPECT_EQ(player.eventHold, 0);
    player.UpdateCaptureFade();
    EXPECT_EQ(player.controlOn, 1);
}

TEST_F(PlayerCaptureFade, TheCoverHoldsUntilTheBikesRespawnIsDone)
{
    player.bike = new Bike(0.0f, 0.0f, 0.0f, 0.0f);
    player.bike->state = 18;
    player.position = {5.0f, 0.0f, 5.0f};
    ASSERT_TRUE(player.StartCaptureFade(600));
    // The first step under the cover puts rider and bike back; the picture is still held then.
    int32_t frames = 0;
    while (player.bike->respawnPhase == 0 && frames < 10) {
        player.UpdateCaptureFade();
        Draw();
        ++frames;
    }
    ASSERT_EQ(player.bike->respawnPhase, 1);
    EXPECT_EQ(player.captureFade->state, ScreenCaptureFade::kShown) << "still covered";
    EXPECT_EQ(player.captureFade->alpha, 255.0f);
    EXPECT_EQ(player.captureFadeEnding, 0);
    EXPECT_EQ(player.controlOn, 0);
    EXPECT_NEAR(player.position.x, 1517.8f, 1e-3f);
    EXPECT_NEAR(player.position.z, 930.0f, 1e-3f);
    EXPECT_EQ(player.bike->parked, 0);

    // With the ground there the bike stands ready and the picture fades out.
    EXPECT_GT(FramesUntilControl(30), 0);
    EXPECT_EQ(player.bike->parked, 1);
    EXPECT_EQ(player.bike->state, 0);
    EXPECT_EQ(player.bike->respawnPhase, 0);

    // A falling bike (state 17) shows itself under the cover and is not put back.
    player.bike->state = 17;
    player.position = {5.0f, 0.0f, 5.0f};
    ASSERT_TRUE(player.StartCaptureFade(600));
    EXPECT_GT(FramesUntilControl(30), 0);
    EXPECT_EQ(player.bike->state, 17);
    EXPECT_EQ(player.bike->respawnPhase, 0);
    EXPECT_EQ(player.position.x, 5.0f);
}

TEST_F(PlayerCaptureFade, InABonusModeTheCameraIsPutBehindThePlayerAndTheBikeIsLeftAlone)
{
    player.bike = new Bike(0.0f, 0.0f, 0.0f, 0.0f);
    player.bike->state = 18;
    player.position = {5.0f, 0.0f, 5.0f};
    player.bonusModeTimer = 120000;
    player.rotation.y = 0.5f;
    manager->cameraYaw = 0.0f;
    ASSERT_TRUE(player.StartCaptureFade(600));
    EXPECT_GT(FramesUntilControl(30), 0);
    EXPECT_EQ(player.bike->respawnPhase, 0);
    EXPECT_EQ(player.position.x, 5.0f) << "the rider is not put back";
    EXPECT_NEAR(manager->cameraYaw, 0.5f - 3.14159265f, 1e-4f) << "behind the player";
}

} // namespace

// The event objects' player and bike over the published actor manager, its Player, display and button
// guide, and the game's sound layer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/EventWorldOfPlay.h"
#include "support/engine/ScopedGxState.h"
#include "support/game2/FakeActorWorld.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

// Checks the event world used in play against a real ActorManager and Player, with the actor
// ports, status display and sound slots faked. The world reaches the player through the installed
// manager, so a test calls WithPlayer first unless it wants the answers given without one. Results
// are read from the player's own fields or from the recorded calls. The installed manager and
// sound slots are global and have to be cleared after each test.
class EventWorldOfPlayTest : public testing::Test {
protected:
    // What the player's construction told the actor world is not the event world's.
    void SetUp() override { trace.calls.clear(); }
    void TearDown() override
    {
        // Both globals point at objects that belong to a single test, so they are reset before the
        // next one can reach them.
        ActorManager::Install(nullptr);
        SetGameSoundSlots(nullptr);
    }
    // A published manager whose player is the test's.
    void WithPlayer()
    {
        actors = std::make_unique<ActorManager>();
        // The player is linked before the manager is installed, so the world never finds this
        // manager without one.
        actors->player = &player;
        ActorManager::Install(actors.get());
    }

    ScopedGxState gx;
    // Member order matters: the ports write into the trace, and the player comes after them
    // because its constructor already calls the actor world. Destruction runs in reverse.
    CallTrace trace;
    FakeActorWorld ports{trace};
    Player player;
    std::unique_ptr<ActorManager> actors;
    PlayEventWorld world;
};


TEST_F(EventWorldOfPlayTest, WithoutAPlayerNothingIsFoundAndNothingIsSteered)
{
    // Nonzero values, so that a failed query writing zeros would be noticed.
    Vec3 at{1, 2, 3};
    EXPECT_FALSE(world.PlayerPosition(&at));
    EXPECT_EQ(at.x, 1.0f) << "the position is left alone";
    EXPECT_EQ(world.PlayerGroundMaterial(), nullptr);
    EXPECT_FALSE(world.PlayerHasControl());
    // Without a player the answer is -1, unlike the 4 given for a player who has no bike.
    EXPECT_EQ(world.BikeState(), -1);
    EXPECT_FALSE(world.StatusDisplayOff());
    world.PlacePlayer({5, 0, 5}, 1.0f);
    world.SetStatusDisplayOff(true);
    world.HoldActorUpdate();
    world.ClosePrompt(-1);
    // The setters above must return without passing anything on to the actor ports.
    EXPECT_TRUE(trace.calls.empty()) << trace.Text();

    actors = std::make_unique<ActorManager>();
    ActorManager::Install(actors.get());
    EXPECT_FALSE(world.PlayerPosition(&at)) << "a manager without its player";
    world.SetPlayerControl(true);
    world.InitPlayerCamera();
    // The fixture's player was never linked to this manager, so the control request must not have
    // reached it.
    EXPECT_EQ(player.controlOn, 0);
}

TEST_F(EventWorldOfPlayTest, ThePlayerIsPlacedMovedTurnedAndItsBytesSet)
{
    WithPlayer();
    world.PlacePlayer({10, 0, 20}, 0.5f);
    Vec3 at{};
    ASSERT_TRUE(world.PlayerPosition(&at));
    EXPECT_FLOAT_EQ(at.x, 10.0f);
    EXPECT_FLOAT_EQ(at.z, 20.0f);
    EXPECT_FLOAT_EQ(world.PlayerYaw(), 0.5f);

    // Forward is (sin yaw, cos yaw) in x and z, so a quarter turn sends the whole 0.3 step into x.
    world.PlacePlayer({0, 0, 0}, float(M_PI) / 2.0f);
    world.MovePlayerForward(0.3f);
    ASSERT_TRUE(world.PlayerPosition(&at));
    EXPECT_NEAR(at.x, 0.3f, 1e-5f) << "along the yaw: +x at a quarter turn";
    EXPECT_NEAR(at.z, 0.0f, 1e-5f);

    // The player stands at about (0.3, 0, 0), so the offset is 0 in x and -5 in z, which gives a
    // yaw of pi.
    world.TurnPlayerToward({0.3f, 0.0f, -5.0f});
    EXPECT_NEAR(world.PlayerYaw(), float(M_PI), 1e-5f) << "facing -z";
    // The offset is zero here and has no direction; atan2(0, 0) would yield 0 and turn the player
    // around.
    world.TurnPlayerToward(at);
    EXPECT_NEAR(world.PlayerYaw(), float(M_PI), 1e-5f) << "standing on the point keeps the facing";

    // Pairs each setter with the player byte it must change, so one loop covers them all.
    struct ByteCase {
        const char* what;
        void (PlayEventWorld::*set)(bool);
        const uint8_t* byte;
    };
    const ByteCase cases[] = {
        {"camera hold", &PlayEventWorld::SetPlayerCameraHold, &player.controlBytes[3]},
        {"freeze", &PlayEventWorld::FreezePlayer, &player.controlBytes[2]},
        {"control", &PlayEventWorld::SetPlayerControl, &player.controlOn},
        {"in event area", &PlayEventWorld::SetPlayerInEventArea, &player.inEventArea},
    };
    // Setting and then clearing catches a setter that ignores its argument, and leaves every byte
    // at 0 for the checks that follow.
    for (const ByteCase& c : cases) {
        (world.*c.set)(true);
        EXPECT_EQ(*c.byte, 1) << c.what;
        (world.*c.set)(false);
        EXPECT_EQ(*c.byte, 0) << c.what;
    }
    world.FreezePlayer(true);
    EXPECT_TRUE(player.IsWorldFrozen()) << "a frozen player holds the world";
    world.SetPlayerControl(true);
    EXPECT_TRUE(world.PlayerHasControl());

    world.SetPlayerActionMode(5);
    EXPECT_EQ(world.PlayerActionMode(), 5);
    EXPECT_TRUE(world.PlayerRiding()) << "action mode 5 counts as riding";
    world.SetPlayerActionMode(0);
    EXPECT_FALSE(world.PlayerRiding());
    EXPECT_FALSE(world.PlayerEventHeld());
    player.eventHold = 1;
    EXPECT_TRUE(world.PlayerEventHeld());
    // Cleared first, so that worldHold alone must account for the next answer.
    player.eventHold = 0;
    player.worldHold = 1;
    EXPECT_TRUE(world.PlayerEventHeld()) << "the world stop is the second event hold";
}

TEST_F(EventWorldOfPlayTest, AGroundMaterialFillingAllEightBytesIsAnsweredTerminated)
{
    WithPlayer();
    EXPECT_EQ(world.PlayerGroundMaterial(), nullptr) << "standing on nothing";
    // The contact's name is not terminated when eight long: the bytes after it belong to something else.
    const char group[12] = {'F', 'L', 'O', 'O', 'R', '_', 'T', '1', 'X', 'Y', 'Z', 0};
    player.groundContact.material = group;
    const char* name = world.PlayerGroundMaterial();
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "FLOOR_T1");
    // A short name ends at its own terminator, and nothing of the earlier eight characters may
    // show after it.
    player.groundContact.material = "T2";
    EXPECT_STREQ(world.PlayerGroundMaterial(), "T2");
}

TEST_F(EventWorldOfPlayTest, TheStatusDisplayStaysOffThroughTheManagersStepUntilTurnedBackOn)
{
    WithPlayer();
    player.SetDisplayEnable(1);
    actors->UpdateHudVisibility();
    EXPECT_FALSE(world.StatusDisplayOff());

    world.SetStatusDisplayOff(true);
    // The manager's step runs between the switch and the check: a bit changed only in the manager
    // would be overwritten here, so the switch has to reach the player.
    actors->UpdateHudVisibility();
    EXPECT_TRUE(world.StatusDisplayOff()) << "the manager re-reads the bit from the player each step";
    world.SetStatusDisplayOff(false);
    actors->UpdateHudVisibility();
    EXPECT_FALSE(world.StatusDisplayOff());
    // Switching off and on again ends at the enable value the test started with.
    EXPECT_EQ(player.DisplayEnable(), 1);
}

TEST_F(EventWorldOfPlayTest, PromptsGoToTheButtonGuideAndTheDisplayTheDefaultOneAsLayoutFourAndItsBusyFlagIsRead)
{
    WithPlayer();
    FakeStatusDisplay hud{trace};
    actors->hud = &hud;
    world.ShowPrompt(9);
    // -1 asks for the default prompt, which both showing and closing turn into layout 4, so a
    // close matches its show.
    world.ShowPrompt(-1);
    world.ClosePrompt(14);
    world.ClosePrompt(-1);
    const std::vector<std::string> expected = {"guide-layout 9", "guide-layout 4", "guide-close-of 14",
                                               "guide-close-of 4"};
    EXPECT_EQ(trace.calls, expected);

    EXPECT_FALSE(world.StatusDisplayBusy());
    hud.busy = true;
    EXPECT_TRUE(world.StatusDisplayBusy()) << "a busy display holds the circles' events";
}

TEST_F(EventWorldOfPlayTest, EventSoundsPlayFlatAndATitleStopsEverySoundAndHoldsTheManager)
{
    WithPlayer();
    FakeGameSoundSlots sound;
    SetGameSoundSlots(&sound);
    world.PlayEventSound(403);
    // Started on the slots directly rather than through the world, to show that the stop also
    // reaches sounds the world did not start.
    sound.Play(77, 1);
    world.StopAllSounds();
    EXPECT_FALSE(sound.IsPlayingId(403));
    EXPECT_FALSE(sound.IsPlayingId(77));
    // Asserted first, because front and back are undefined on an empty list.
    ASSERT_GE(sound.calls.size(), 2u);
    EXPECT_EQ(sound.calls.front(), "play 403 category 0");
    EXPECT_EQ(sound.calls.back(), "stop all");

    EXPECT_EQ(actors->flags & 1u, 0u);
    world.HoldActorUpdate();
    // Holding the update sets the lowest bit of the manager's flags, which the check above found
    // clear.
    EXPECT_EQ(actors->flags & 1u, 1u) << "the manager's own steps hold";
}

TEST_F(EventWorldOfPlayTest, APlayerWithoutABikeIsTakenAsParkedAndOneWithABikeAnswersItsState)
{
    WithPlayer();
    Vec3 at{};
    EXPECT_FALSE(world.BikePosition(&at));
    EXPECT_FALSE(world.BikeHandleNode(&at));
    // Position and handle queries fail without a bike, but the state is still 4, so code waiting
    // for a parked bike can go on.
    EXPECT_EQ(world.BikeState(), 4) << "no bike to wait for";
    player.bike = new Bike(0.0f, 0.0f, 0.0f, 0.0f);
    player.bike->state = 2;
    EXPECT_EQ(world.BikeState(), 2);
}

} // namespace

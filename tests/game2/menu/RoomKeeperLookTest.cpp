// The town rooms' keepers follow the player: every frame a room runs, its own keeper (and no other
// character) looks at the player's eyes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game2/jobmission/GymTrainer.h"
#include "game2/menu/GymGimmick.h"
#include "game2/menu/LabTalkPoint.h"
#include "game2/menu/ShopRoomGimmick.h"
#include "game2/menu/ShopTalkPoint.h"
#include "game2/menu/NpcTalkWorld.h"
#include "game2/menu/TalkRoomGimmick.h"
#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/main/GameSystem.h"
#include "support/game2/FakeActorModelServices.h"
#include "support/game2/FakeCounterWorld.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeNpcTalkWorld.h"
#include "support/game2/FakeShopWorld.h"
#include "support/game2/FakeWmMenuWorld.h"

namespace {

// Builds each room over recording fakes and reads the calls back as text, so the checks are on
// what a room asks of its world. The fixture sets the global GameFrame and sound slots before a
// test and undoes both afterwards. The second fixture further down sends the same look through the
// play implementation and checks what reaches the model's bone controller.
class RoomKeeperLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFrames = GameFrame;
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1.0f;
        SetGameSoundSlots(&sound);
    }
    void TearDown() override
    {
        SetGameSoundSlots(nullptr);
        GameFrame = savedFrames;
    }

    FakeGameSoundSlots sound;
    FakeShopWorld shop;
    FakeCounterWorld counter;
    FakeWmMenuWorld world;
    GameFrameTime savedFrames{};
};

TEST_F(RoomKeeperLook, EachRoomTurnsItsOwnKeeperTowardThePlayersEyesEveryFrame)
{
    struct Case {
        const char* room;
        // A factory, so that each room is constructed inside the loop, after the FakeNpcTalkWorld
        // of its own case exists.
        std::function<std::unique_ptr<StageObject>()> make;
        const char* keeper;
    };
    const Case cases[] = {
        {"shop", [] { return std::make_unique<ShopRoomGimmick>(); }, ShopTalkPoint::kClerk},
        {"counter", [] { return std::make_unique<TalkRoomGimmick>(); }, LabTalkPoint::kOwner},
        {"gym", [] { return std::make_unique<GymGimmick>(); }, GymTrainer::kModel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        FakeNpcTalkWorld talk;
        std::unique_ptr<StageObject> room = c.make();
        room->Init();
        // Drops what Init recorded, so the next check covers a single Update.
        talk.Take();
        room->Update();
        EXPECT_TRUE(talk.Take("look ").empty()) << "no keeper on the stage yet";
        // All three keepers stand on the stage, so a room that looked up the wrong one would find
        // it and log the wrong name.
        for (const Case& other : cases)
            talk.AddActor(other.keeper);
        for (int frame = 0; frame < 2; ++frame) {
            room->Update();
            // Take removes what it returns, so each pass must bring exactly one new look; a room
            // that looked only once would fail the second pass.
            EXPECT_EQ(talk.Take("look "), std::vector<std::string>{std::string("look ") + c.keeper + " 16.5"});
        }
        room.reset();
    }
}

// The running game's look: the keeper's drawn model turns its bone controller on and aims it at the player.
class RoomKeeperLookInPlay : public PlayerFixtureOn<ActorModelFixture> {};

TEST_F(RoomKeeperLookInPlay, TheKeepersDrawnModelAimsItsBoneControllerAtThePlayersEyes)
{
    FakeActorModelServices services{trace};
    RecordingActor keeper{"MDU10", 1, &trace};
    player.position = {4.0f, 2.0f, -6.0f};
    trace.calls.clear();
    NpcTalkWorldOfPlay().LookAtPlayer(&keeper, 16.5f);
    EXPECT_TRUE(trace.calls.empty()) << "a keeper without a model";

    keeper.model = BuildModel();
    NpcTalkWorldOfPlay().LookAtPlayer(&keeper, 16.5f);
    // 18.5 is the player's height 2 plus the eye height 16.5; x and z arrive unchanged as 4 and
    // -6.
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"bone-switch 1 1", "bone-aim 4 18.5 -6"}));
    // Detaches the model before the keeper is destroyed at the end of the scope.
    keeper.model = nullptr;
}

} // namespace

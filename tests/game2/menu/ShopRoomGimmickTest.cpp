// The shop's room: its greeting sound, and a whole visit from the script's talk start through the clerk's
// arrival, the shop's menu made and deleted, and the leaving scene to the end of the visit.
#include <gtest/gtest.h>

#include <memory>

#include "game2/menu/ShopRoomGimmick.h"
#include "game2/menu/WmMenuManagerShopAREA51.h"
#include "game2/system/main/GameSystem.h"
#include "support/game2/FakeCounterWorld.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeNpcTalkWorld.h"
#include "support/game2/FakeShopWorld.h"
#include "support/game2/FakeWmMenuWorld.h"

namespace {

// Steps the shop's room one frame at a time over fake worlds and reads the outcome from their
// recorded calls and flags. SetUp puts the clerk on the stage before the room's Init, and the room
// is destroyed while the fakes still exist. The visit test plays the player's part itself: it
// closes the clerk's greeting and sets the menu's timer to finished.
class ShopRoomGimmickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFrames = GameFrame;
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1.0f;
        SetGameSoundSlots(&sound);
        talk.AddActor(ShopTalkPoint::kClerk);
        room = std::make_unique<ShopRoomGimmick>();
        room->Init();
    }
    void TearDown() override
    {
        // Left to the member destructors, the room would outlive the sound slots, which are set to
        // null next.
        room.reset();
        SetGameSoundSlots(nullptr);
        GameFrame = savedFrames;
    }
    int32_t GreetingSounds()
    {
        int32_t count = 0;
        // rfind from position 0 can match only at the start, so a call counts only when it begins
        // with this sound number.
        for (const std::string& call : sound.calls)
            count += call.rfind("play 2867 at", 0) == 0 ? 1 : 0;
        return count;
    }

    FakeGameSoundSlots sound;
    FakeNpcTalkWorld talk;
    FakeCounterWorld counter;
    FakeShopWorld shop;
    FakeWmMenuWorld world;
    std::unique_ptr<ShopRoomGimmick> room;
    GameFrameTime savedFrames{};
};

TEST_F(ShopRoomGimmickTest, TheRoomGreetsOnceAFewFramesAfterItOpensUnlessPositionedSoundsAreSuppressed)
{
    for (bool suppressed : {false, true}) {
        world.suppressed = suppressed;
        sound.calls.clear();
        // The greeting is expected once per room, so each case gets a new one.
        room = std::make_unique<ShopRoomGimmick>();
        room->Init();
        int32_t at = -1;
        for (int32_t frame = 0; frame < 30; ++frame) {
            room->Update();
            // Keeps the first frame with the sound; the loop still runs all 30 frames, so a
            // repeated greeting would raise the count to 2 and fail.
            if (at < 0 && GreetingSounds() > 0)
                at = frame;
        }
        EXPECT_EQ(GreetingSounds(), suppressed ? 0 : 1) << suppressed;
        if (!suppressed) {
            // Frames count from zero, so 5 to 8 means the sixth to the ninth Update.
            EXPECT_GE(at, 5);
            EXPECT_LE(at, 8);
        }
    }
}

TEST_F(ShopRoomGimmickTest, AVisitRunsTheArrivalTheShopsMenuAndTheLeavingSceneThenEnds)
{
    ASSERT_TRUE(room->StartTalk());
    EXPECT_FALSE(room->StartTalk()) << "a visit runs";
    EXPECT_TRUE(room->VisitRunning());
    EXPECT_FALSE(talk.playerVisible);
    EXPECT_FALSE(counter.battleMode) << "the visit holds the player";

    // The clerk's greeting closes once the scene waits for it.
    auto runUntil = [&](auto done, int32_t limit) {
        // The condition is tested before each step and once more on return, so one met in the last
        // allowed frame still counts.
        for (int32_t frame = 0; frame < limit && !done(); ++frame) {
            if (room->talkPoint.State() == 5)
                talk.liveTalkState = -1;
            room->Update();
        }
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return room->Menu() != nullptr; }, 400));
    EXPECT_NE(dynamic_cast<WmMenuManagerShopAREA51*>(room->Menu()), nullptr);
    EXPECT_EQ(room->talkPoint.State(), 8);
    EXPECT_TRUE(talk.playerVisible) << "shown for the menu";
    // Take also empties these entries, which leaves only the farewell for the check at the end of
    // the visit.
    EXPECT_EQ(talk.Take("talk"), std::vector<std::string>{"talk FIRST_ENTER_01"});

    // The menu runs through its states; once it has finished the room deletes it and the clerk says goodbye.
    room->Menu()->timer.Set(WmMenuManagerShopAREA51::kFinished, 0.0f, 0.0f);
    ASSERT_TRUE(runUntil([&] { return room->Menu() == nullptr; }, 5));
    ASSERT_TRUE(runUntil([&] { return !room->VisitRunning(); }, 400));
    EXPECT_EQ(talk.Take("talk"), std::vector<std::string>{"talk EXIT_01"});
    EXPECT_EQ(room->talkPoint.State(), 9);
    EXPECT_TRUE(talk.playerVisible);
    EXPECT_TRUE(counter.battleMode) << "and lets it go once the clerk has said goodbye";
    EXPECT_TRUE(room->StartTalk()) << "a new visit can start";
}

} // namespace

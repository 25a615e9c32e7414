// The save room over the real save system and menu: the room's model and paper become the menu's, the menu
// unrolls and asks, the room is finished once the player has left the menu, rolls back on the reveal's
// word and gives everything back when it closes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/save/SaveRoom.h"
#include "game2/save/SaveStorage.h"
#include "game2/system/SystemFlags.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeFlashStorage.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeSaveGame.h"
#include "support/game2/FakeSaveSounds.h"
#include "support/game2/SaveFileWriter.h"

namespace {

// The tests open, start and close the room themselves, over fakes for the flash, the game, the
// sounds and the drawing. Members are destroyed in reverse order, so room goes first, while the
// paper, the model image and the fakes still exist.
class SaveRoomTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The pad, the task manager and the flags below are global and outlive a test, so they are
        // set again before the room reads them.
        GcPad::State() = GcPadState();
        TaskManager::Init();
        SaveStorage::Instance().SetBackend(&flash);
        InstallSavePorts(&game, &sounds, nullptr);
        StorageBusyFlag = 0;
        SystemMenuFlag = 1;
        flash.Put("savedata.bin", SaveFileBytes());
    }
    void TearDown() override
    {
        // Closing comes first, while the flash backend and the save ports are still in place. One
        // test has already closed the room by now and the other never opened it, so Close has to
        // accept both.
        room.Close();
        SaveStorage::Instance().SetBackend(nullptr);
        InstallSavePorts(nullptr, nullptr, nullptr);
        GcPad::State() = GcPadState();
        TaskManager::Init();
    }
    Model* RoomModel()
    {
        Gm2Writer writer;
        writer.roots.push_back(Gm2Node("ROOM"));
        // The fixture keeps the image, so the bytes handed to CreateFromImage outlive this call; a
        // second call would replace them.
        image = std::make_unique<Gm2Image>(writer.Build(false));
        return Model::CreateFromImage(image->data(), image->size(), 1, true, false, nullptr, 0);
    }
    // Flash requests made during the update are run after it, so the next update finds them
    // completed. Triggers are cleared last, which makes a press set by a test last exactly one
    // frame.
    void Frame()
    {
        room.Update();
        flash.RunAll();
        for (GcPadButton& button : GcPad::State().buttons)
            button.trigger = 0;
    }
    // Frames until the room's mode is `mode`; the frames run.
    int32_t FramesUntilMode(int32_t mode, int32_t limit = 400)
    {
        int32_t frames = 0;
        // The mode is tested before a frame runs: a room already in it gives 0, and a wait that
        // runs out gives the limit.
        while (room.Mode() != mode && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    FakeFlashStorage flash;
    FakeSaveGame game;
    FakeSaveSounds sounds;
    FakeGameDraw2D draw;
    std::unique_ptr<Gm2Image> image;
    std::vector<uint8_t> paper = std::vector<uint8_t>(64, 7);
    SaveRoom room;
};

TEST_F(SaveRoomTest, TheRoomAsksOverItsModelFinishesWhenThePlayerDeclinesAndRollsBackOnTheReveal)
{
    ASSERT_TRUE(room.Open());
    EXPECT_EQ(InstalledSavePorts().menu, room.Host().Menu()) << "the room's menu is the save system's";
    EXPECT_FALSE(room.IsFinished());
    Frame();
    EXPECT_EQ(room.Mode(), SaveRoom::kRoomMade) << "nothing runs before the room is built";

    room.Start(RoomModel(), paper.data(), uint32_t(paper.size()));
    EXPECT_EQ(room.Mode(), SaveRoom::kRoomStarted);
    EXPECT_EQ(SaveMode, 5) << "the in-game save menu";
    EXPECT_EQ(room.Host().Save()->Variant(), 0) << "the paper";
    EXPECT_EQ(SaveMenuStep, kSaveMenuUnroll);
    ASSERT_EQ(draw.textures.size(), 1u);
    EXPECT_EQ(draw.images.front(), paper.data()) << "the paper is the strips' texture";

    // Once unrolled the menu asks; the player says no and the menu lets go.
    FramesUntilMode(SaveRoom::kRoomAsking);
    ASSERT_EQ(room.Mode(), SaveRoom::kRoomAsking);
    // An outcome other than 1 ends the wait as well, for a menu that finishes without asking.
    while (SaveMenuStep != kSaveMenuAsk && SaveOutcome == 1)
        Frame();
    EXPECT_FALSE(room.IsFinished());
    GcPad::State().buttons[kGcPadB].trigger = 1;
    // A wait that ran out would return 400 and pass here too, so the IsFinished check below is
    // what proves the mode was reached.
    EXPECT_GT(FramesUntilMode(SaveRoom::kRoomFinished), 1) << "the question fades out first";
    EXPECT_EQ(SaveOutcome, 6);
    EXPECT_TRUE(room.IsFinished());
    EXPECT_FALSE(room.IsRolledBack());

    // Setting the mode reaches the menu at once: its step has changed before another frame runs.
    room.SetMode(SaveRoom::kRoomRollingBack);
    EXPECT_EQ(SaveMenuStep, kSaveMenuRollBack);
    EXPECT_GT(FramesUntilMode(SaveRoom::kRoomRolledBack), 1) << "the strips step back";
    EXPECT_TRUE(room.IsRolledBack());

    room.Close();
    EXPECT_EQ(room.Host().Save(), nullptr);
    EXPECT_EQ(InstalledSavePorts().menu, nullptr);
    // The release is matched by address, so it has to be the very texture made in Start.
    ASSERT_EQ(draw.released.size(), 1u);
    EXPECT_EQ(draw.released.front(), &draw.textures.front()) << "the paper texture is given back";
}

// Open is never called here, so Start meets a room without a menu. No texture is made, the room
// counts as finished at once, and a roll back is over without a single frame.
TEST_F(SaveRoomTest, ARoomWithoutItsMenuReleasesTheModelAndHasNothingToWaitFor)
{
    Model* model = RoomModel();
    ASSERT_NE(model, nullptr);
    room.Start(model, paper.data(), uint32_t(paper.size()));
    EXPECT_TRUE(room.IsFinished());
    EXPECT_TRUE(draw.textures.empty());
    room.SetMode(SaveRoom::kRoomRollingBack);
    EXPECT_TRUE(room.IsRolledBack()) << "nothing to roll back";
}

} // namespace

// The game behind the save system: its sounds on the game's sound layer, and a loaded slot's options
// reaching the live volumes, the script's subtitle switch and the pad's rumble switch.
#include <gtest/gtest.h>

#include "game2/save/GameSaveServices.h"
#include "game2/save/QeSave.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/YbGameTask.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/CallTrace.h"
#include "support/game2/FakeGameSoundControl.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeMainPorts.h"

namespace {

// Builds the services over a recording slot layer and a recording control, then points the live
// globals at the same fakes. A change made through the services can so be read back in the globals
// and in the logs.
class GameSaveServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two volumes differ so that swapping effects and music would show up in the option
        // words.
        MainTask::optionVolume1 = 100;
        MainTask::optionVolume2 = 90;
        MainPortSet.script = &script;
        // The live volumes reach the sound layer the game step uses, the one the services play on.
        GamePortSet.sound = &control;
        GcPad::SetRumbleEnabled(true);
    }
    void TearDown() override
    {
        // The ports are globals and the fakes are members of the fixture, so a pointer left
        // installed would dangle once the test object is gone.
        MainPortSet.script = nullptr;
        GamePortSet.sound = nullptr;
        MainTask::optionVolume1 = 0;
        MainTask::optionVolume2 = 0;
        GcPad::SetRumbleEnabled(false);
        InstallSavePorts(nullptr, nullptr, nullptr);
    }

    // Declared ahead of the control and the script because both are constructed with this trace;
    // members are built in declaration order.
    CallTrace trace;
    FakeGameSoundSlots slots;
    FakeGameSoundControl control{trace};
    FakeMainScript script{trace};
    GameSaveServices services{slots, control};
};

TEST_F(GameSaveServicesTest, TheMenuSoundsPlayAndStopOnTheGamesSoundLayer)
{
    const uint32_t handle = services.Play(395);
    EXPECT_NE(handle, 0u);
    services.Stop(handle);
    services.StopAll();
    services.Update();
    // The slot layer logs plays and stops, while the update goes to the control and lands in the
    // other log.
    EXPECT_EQ(slots.calls, (std::vector<std::string>{"play 395 category 0", "stop " + std::to_string(handle) +
                                                         " fade 0", "stop all"}));
    EXPECT_EQ(trace.Text(), "sound-update");
}

TEST_F(GameSaveServicesTest, ALoadedSlotsOptionsBecomeTheLiveVolumesSubtitlesAndRumble)
{
    // Held by reference: the test edits these words in place, and the Apply and Update calls below
    // carry the edits to the live settings.
    GameOptionWords& words = services.OptionWords();
    EXPECT_EQ(words.soundVolume, 100) << "the words are the game's as they are now";
    EXPECT_EQ(words.musicVolume, 90);
    EXPECT_EQ(words.rumbleEnable, 1);

    words.soundVolume = 64;
    words.musicVolume = 32;
    services.ApplyVolumeSettings();
    EXPECT_EQ(MainTask::optionVolume1, 64);
    EXPECT_EQ(MainTask::optionVolume2, 32);
    EXPECT_EQ(trace.Count("option-volume effects 64"), 1) << trace.Text();
    EXPECT_EQ(trace.Count("option-volume music 32"), 1);

    words.rumbleEnable = 0;
    services.UpdateRumble();
    EXPECT_FALSE(GcPad::IsRumbleEnabled());
    services.SetSubtitles(true);
    EXPECT_TRUE(script.subtitles);
    services.SetSubtitles(false);
    EXPECT_FALSE(script.subtitles);
}

TEST_F(GameSaveServicesTest, InstalledTheyAreTheSaveSystemsGameAndSoundAndKeepItsMenu)
{
    InstallGameSaveServices(slots, control);
    const SavePorts& ports = InstalledSavePorts();
    ASSERT_NE(ports.game, nullptr);
    // The game and sound ports are different interface types, so both are cast to the concrete
    // class before their addresses are compared. Equal addresses mean one object serves both
    // ports.
    EXPECT_EQ(static_cast<void*>(dynamic_cast<GameSaveServices*>(ports.game)),
              static_cast<void*>(dynamic_cast<GameSaveServices*>(ports.sounds)));
    const uint32_t handle = PlaySaveSound(QeSave::kSavingSound[0]);
    EXPECT_NE(handle, 0u) << "the save system's sounds reach the layer";
    uint8_t record[kSaveSlotSize] = {7};
    ports.game->CaptureProgress(record);
    EXPECT_EQ(record[0], 7) << "without a MAIN task the record stays as it was";
}

} // namespace

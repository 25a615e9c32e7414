// The stage music: its handle, the area-sound fades it starts, and the volume and pitch requests.
#include <gtest/gtest.h>

#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/sound/StageSound.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

class StageMusicTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetGameSoundSlots(&sound);
        StageMusic() = StageMusicState();
        StageSound::State().volume = 0.4f;
    }
    void TearDown() override { SetGameSoundSlots(nullptr); }
    FakeGameSoundSlots sound;
};


TEST_F(StageMusicTest, PlayAndStopKeepTheHandleAndFadeTheAreaSounds)
{
    EXPECT_FALSE(IsBgmPlaying());
    const uint32_t handle = PlayStageBgm(30);
    EXPECT_NE(handle, 0u);
    EXPECT_TRUE(IsBgmPlaying());
    EXPECT_EQ(StageMusic().number, 30);
    EXPECT_EQ(StageSound::State().targetVolume, 1.0f);
    EXPECT_FLOAT_EQ(StageSound::State().volumeStep, 0.6f / 120.0f);

    BgmPauseResume(1, 3050);
    EXPECT_TRUE(sound.slots[handle].paused);
    EXPECT_TRUE(StopStageBgm(6000));
    EXPECT_FALSE(IsBgmPlaying());
    EXPECT_FALSE(StopStageBgm(6000)) << "no music: the area sounds fade out instead";
    EXPECT_EQ(StageSound::State().targetVolume, 0.0f);
    EXPECT_FLOAT_EQ(StageSound::State().volumeStep, -0.4f / 120.0f);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play 30 category 1", "pause fade 30", "stop " + std::to_string(handle) + " fade 6000"}));

    sound.full = true;
    EXPECT_EQ(PlayStageBgm(31), 0u);
    EXPECT_FALSE(IsBgmPlaying());
}

TEST_F(StageMusicTest, RequestsApplyAtTheNextUpdateOrStepOverTheirTime)
{
    const uint32_t handle = PlayStageBgm(30);
    RequestBgmVolume(0, 0.5f);
    EXPECT_EQ(sound.slots[handle].volume, 1.0f);
    UpdateBgmRequests();
    EXPECT_EQ(sound.slots[handle].volume, 0.5f);
    EXPECT_EQ(StageMusic().volume.counter, -1);

    // 12,000 units: 120 updates of 100 each, then the target itself.
    RequestBgmVolume(12000, 0.0f);
    int updates = 0;
    while (StageMusic().volume.counter > 0) {
        UpdateBgmRequests();
        ++updates;
    }
    EXPECT_EQ(updates, 120);
    EXPECT_NEAR(sound.slots[handle].volume, 0.0f, 1e-5f);
    UpdateBgmRequests();
    EXPECT_EQ(sound.slots[handle].volume, 0.0f);
    EXPECT_EQ(StageMusic().volume.counter, -1);

    // The pitch goes up and stops at 1.0; a negative time leaves a request idle.
    sound.slots[handle].pitch = 0.9f;
    RequestBgmPitch(200, 1.5f);
    UpdateBgmRequests();
    EXPECT_FLOAT_EQ(sound.slots[handle].pitch, 1.0f);
    RequestBgmPitch(-5, 0.2f);
    UpdateBgmRequests();
    EXPECT_FLOAT_EQ(sound.slots[handle].pitch, 1.0f);

    // Without music the request still counts down; the volume step is taken from -1.
    StopStageBgm(0);
    RequestBgmVolume(300, 1.0f);
    EXPECT_FLOAT_EQ(StageMusic().volume.step, 2.0f / 3.0f);
}

} // namespace

// The sound manager's own operations, with its loop held back so that the test sees what a caller sees
// before the loop runs, then run by the test thread; and its pump as the audio loop drives it.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "platform/win32/MediaFoundation.h"
#include "support/engine/FakeAudioDevice.h"

namespace {

// The device start in SetUp is held back like the other calls, so the fake device has nothing to
// show before the first RunLoop. The loop is declared before the manager that is given it, and so
// is destroyed after it.
class AudioSystemTest : public testing::Test {
protected:
    void SetUp() override { manager.StartDevice(device.Get()); }
    // Carries out what was posted, as the loop's thread.
    void RunLoop()
    {
        loop->AttachToCurrentThread();
        loop->Update();
    }

    RefPtr<CommandLoop> loop{new CommandLoop(1 << 16, false, 0)};
    RefPtr<FakeAudioDevice> device{new FakeAudioDevice};
    AudioSystem manager{loop.Get()};
};

TEST_F(AudioSystemTest, ABusVolumeReadsBackAtOnceAndReachesTheDeviceOnlyWhenItChanges)
{
    manager.SetBusVolume(3, 0.0f); // bus 3 is already at 0
    manager.SetBusVolume(2, 0.5f);
    EXPECT_EQ(manager.GetBusVolume(2), 0.5f) << "before the loop has run";
    EXPECT_EQ(manager.AppliedBusVolume(2), 0.0f);
    manager.SetBusVolume(7, 1.0f); // no such bus
    EXPECT_EQ(manager.GetBusVolume(7), 0.0f);
    RunLoop();
    // Just one entry: bus 3 was set to the 0 it already had and bus 7 does not exist, so neither
    // reached the device.
    EXPECT_EQ(device->volumes, (std::vector<FakeAudioDevice::Volume>{{2, 0.5f}}));
    EXPECT_EQ(manager.GetBusVolume(3), 0.0f);
    EXPECT_EQ(manager.GetBusVolume(2), 0.5f);
    EXPECT_EQ(manager.GetBusVolume(0), 1.0f);
    manager.SetBusVolume(2, 0.25f);
    manager.SetBusVolume(2, 0.75f);
    EXPECT_EQ(manager.GetBusVolume(2), 0.75f) << "the last request";
}

TEST_F(AudioSystemTest, OutputPausesOnceAndAResumeUndoesAnyNumberOfPauses)
{
    manager.PauseOutput();
    manager.PauseOutput();
    RunLoop();
    EXPECT_TRUE(manager.OutputPaused());
    EXPECT_EQ(device->engineStops, 1);
    manager.ResumeOutput();
    RunLoop();
    EXPECT_FALSE(manager.OutputPaused());
    EXPECT_EQ(device->engineStarts, 1);
}

// Packs the call into one number: serial 1 with user value 7 gives 1 x 100 + 7 = 107. A target
// left at 0 shows that no call came.
void CountChange(void* target, const uint32_t* serial, uint32_t user, uint32_t)
{
    *static_cast<uint32_t*>(target) = *serial * 100 + user;
}

TEST_F(AudioSystemTest, AnUpdateTellsOfAChangedDeviceAndYieldsToPaceTheLoop)
{
    uint32_t seen = 0;
    manager.SetDeviceChangeCallback(&seen, &CountChange, 7);
    RunLoop();
    manager.Update(0.005f);
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(device->yields, 1);
    device->ChangeConfiguration();
    manager.Update(0.005f);
    EXPECT_EQ(seen, 107u);
    // Cleared by hand, since a second call with the same serial would write 107 again and go
    // unseen.
    seen = 0;
    manager.Update(0.005f);
    EXPECT_EQ(seen, 0u) << "once per change";
}

TEST(AudioSystem, ADeviceThatCannotStartGivesWayToTheSilentDevice)
{
    RefPtr<FakeAudioDevice> failing(new FakeAudioDevice);
    failing->initSucceeds = false;
    MFStartup(MF_VERSION, MFSTARTUP_FULL); // as the device's creation does
    // Taken after the start above, so starts - 1 below means that giving up the failed device
    // released exactly one start.
    const ULONG starts = MediaFoundationStartCount();
    {
        // The inner block destroys the manager before the last check: a manager becomes the
        // Instance when it is built and stops being it when destroyed.
        AudioSystem manager(nullptr);
        EXPECT_EQ(AudioSystem::Instance(), &manager);
        manager.StartDevice(failing.Get());
        EXPECT_EQ(failing->shutdowns, 1);
        EXPECT_EQ(MediaFoundationStartCount(), starts - 1);
        ASSERT_NE(manager.Device(), nullptr);
        EXPECT_NE(manager.Device(), failing.Get());
        EXPECT_NE(dynamic_cast<NullAudioDevice*>(manager.Device()), nullptr);
        EXPECT_EQ(manager.Device()->OutputChannels(), 2u);
    }
    EXPECT_EQ(AudioSystem::Instance(), nullptr);
}

// The pump is given a plain function, so the device it makes reaches the test through this global,
// which holds no reference.
FakeAudioDevice* madeDevice = nullptr;

AudioDevice* MakeFakeDevice(bool)
{
    madeDevice = new FakeAudioDevice;
    return madeDevice;
}

TEST(AudioSystem, ThePumpMakesTheManagerOnStartUpdatesItAndTakesItDownOnStop)
{
    RefPtr<CommandLoop> loop(new CommandLoop(1 << 16, false, 0));
    // Posted commands now run at once, so the manager exists by the time StartOutput returns.
    loop->SetInline(true);
    RefPtr<AudioSystemPump> pump(new AudioSystemPump(loop.Get(), &MakeFakeDevice));
    pump->StartOutput();
    ASSERT_NE(pump->Manager(), nullptr);
    EXPECT_EQ(AudioSystem::Instance(), pump->Manager());
    ASSERT_EQ(pump->Manager()->Device(), madeDevice);
    EXPECT_FLOAT_EQ(pump->Manager()->Listener()->Placement().front.z, -1.0f);
    pump->UpdateOutput(0.005f);
    EXPECT_EQ(madeDevice->yields, 1);
    // Taken before the stop, which ends the manager's hold on the device; without this reference
    // the shutdown count could be read from a deleted object.
    RefPtr<FakeAudioDevice> keep(madeDevice);
    pump->StopOutput();
    EXPECT_EQ(pump->Manager(), nullptr);
    EXPECT_EQ(AudioSystem::Instance(), nullptr);
    EXPECT_EQ(keep->shutdowns, 1);
}

} // namespace

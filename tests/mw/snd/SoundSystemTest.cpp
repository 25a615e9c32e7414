// The sound system's set-up over one work area and its shut-down: the pools, stages, threads and engine
// callbacks it installs and gives back, a second set-up changing nothing, and the reset wait that gives up
// after one second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/os/OsTime.h"
#include "mw/snd/AxManager.h"
#include "mw/snd/AxVoiceManager.h"
#include "mw/snd/Channel.h"
#include "mw/snd/ChannelManager.h"
#include "mw/snd/RemoteSpeaker.h"
#include "mw/snd/SoundStages.h"
#include "mw/snd/SoundSystem.h"
#include "mw/snd/SoundThread.h"
#include "mw/snd/TaskThread.h"
#include "mw/snd/VoiceManager.h"
#include "support/engine/FakeAudioDevice.h"
#include "support/engine/ManualEngineClock.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::SoundSystem;
using mw::snd::SoundSystemParam;

// These two do nothing. Their addresses are compared to show that the shut-down restores what was
// registered before the set-up.
void PreviousFrame() {}
void PreviousAux(AxAuxChannels*, uint32_t) {}

// A work area for the parameters, shut down on the way out.
struct SoundSystemRun {
    // In the initializers param is the constructor's argument, while size is the member, so size
    // must stay declared ahead of memory. Whole 8-byte words keep the area aligned, and the extra
    // one covers any remainder: 52824 bytes become 6604 words, or 52832 bytes.
    explicit SoundSystemRun(const SoundSystemParam& param = {})
        : param(param), size(SoundSystem::GetRequiredMemSize(param)), memory(new uint64_t[size / 8 + 1])
    {
    }
    // The destructor body runs before the members are destroyed, so the system is shut down while
    // its work area still exists.
    ~SoundSystemRun() { SoundSystem::ShutdownSoundSystem(); }
    void Init() { SoundSystem::InitSoundSystem(param, memory.get(), size); }

    SoundSystemParam param;
    uint32_t size;
    std::unique_ptr<uint64_t[]> memory;
};

TEST(SoundSystem, TheWorkAreaHoldsBothStacksAndTheRecordsOfNinetySixVoices)
{
    PanicCapture panics;
    EXPECT_EQ(SoundSystem::GetRequiredMemSize({4, 0, 3, 0}), 52824u);
    // The stacks add exactly their own sizes: 0x2000 + 0x1000 is 12288, and 52824 + 12288 is
    // 65112.
    EXPECT_EQ(SoundSystem::GetRequiredMemSize({4, 0x2000, 3, 0x1000}), 65112u);
    EXPECT_TRUE(panics.Reports().empty());
    // 12 is not a multiple of 8, so the sound thread's stack size fails the check.
    SoundSystem::GetRequiredMemSize({4, 12, 3, 0});
    ASSERT_EQ(panics.Reports().size(), 1u);
    EXPECT_NE(panics.Reports()[0].find("MW:Failed assertion param.soundThreadStackSize % 8 == 0"), std::string::npos);
}

TEST(SoundSystem, SetUpInstallsEverythingOnceAndShutDownGivesTheEngineBack)
{
    // Declared before the run, so the engine is still there when the run's destructor shuts the
    // system down.
    PublishedAudioEngine audio;
    AxSystem& engine = *audio.engine;
    engine.RegisterFrameCallback(&PreviousFrame);
    engine.RegisterAuxCallback(1, &PreviousAux, 77);
    SoundSystemRun run(SoundSystemParam{4, 0x100, 3, 0x2000});
    {
        PanicCapture panics;
        // Eight bytes too few: the set-up must refuse the area, report once and leave the system
        // down. The inner scope ends this capture, so the next one starts with no reports.
        SoundSystem::InitSoundSystem(run.param, run.memory.get(), run.size - 8);
        EXPECT_FALSE(SoundSystem::IsInitializedSoundSystem());
        ASSERT_EQ(panics.Reports().size(), 1u);
        EXPECT_NE(panics.Reports()[0].find("workMemSize >= GetRequiredMemSize( param )"), std::string::npos);
    }
    PanicCapture panics;
    run.Init();
    mw::snd::ChannelManager& channels = mw::snd::ChannelManager::GetInstance();
    // Used after the first set-up, after the repeated one and after the restart. The pool checks
    // add free and used records, so they hold whether or not a channel is in use.
    auto expectSetUp = [&] {
        EXPECT_TRUE(SoundSystem::IsInitializedSoundSystem());
        EXPECT_TRUE(mw::snd::AxManager::GetInstance().IsInitialized());
        // Registering returns the callback that was installed until then. Passing the same one
        // again therefore reads it without changing anything.
        EXPECT_EQ(engine.RegisterFrameCallback(&mw::snd::AxManager::FrameCallback), &mw::snd::AxManager::FrameCallback);
        AxAuxCallback aux;
        uint32_t context;
        engine.GetAuxCallback(1, &aux, &context);
        // The set-up has to clear the aux callback that the test registered above.
        EXPECT_EQ(aux, nullptr);
        EXPECT_TRUE(mw::snd::RemoteSpeakerManager::GetInstance().IsInitialized());
        mw::snd::AxVoiceManager& handles = mw::snd::AxVoiceManager::GetInstance();
        EXPECT_EQ(handles.CountFree() + handles.CountInUse(), 112);
        EXPECT_EQ(mw::snd::VoiceManager::GetInstance().CountFree() + mw::snd::VoiceManager::GetInstance().CountActive(),
            96);
        EXPECT_EQ(channels.CountFree() + uint32_t(channels.CountInUse()), 97u);
        EXPECT_EQ(mw::snd::SoundVoiceStage::Get(), &mw::snd::VoiceStage::GetInstance());
        EXPECT_EQ(mw::snd::SoundChannelStage::Get(), &channels);
        EXPECT_TRUE(mw::snd::TaskThread::GetInstance().IsCreated());
        EXPECT_TRUE(mw::snd::SoundThread::GetInstance().IsCreated());
    };
    expectSetUp();
    // The records lie in the work area, after both stacks.
    mw::snd::Channel* channel = mw::snd::Channel::Allocate(1, 1, 64, nullptr, nullptr);
    ASSERT_NE(channel, nullptr);
    const auto* area = reinterpret_cast<const uint8_t*>(run.memory.get());
    // The stacks take 0x100 + 0x2000 = 0x2100 bytes at the front of the area, so no record may
    // start before that offset.
    EXPECT_GE(reinterpret_cast<const uint8_t*>(channel), area + 0x2100);
    EXPECT_LT(reinterpret_cast<const uint8_t*>(channel), area + run.size);

    // A second set-up changes nothing: the channel in use stays in use.
    run.Init();
    expectSetUp();
    // Had the pools been built again, the channel allocated above would no longer count as in use.
    EXPECT_EQ(channels.CountInUse(), 1);
    EXPECT_TRUE(panics.Reports().empty());

    SoundSystem::ShutdownSoundSystem();
    EXPECT_FALSE(SoundSystem::IsInitializedSoundSystem());
    EXPECT_FALSE(mw::snd::AxManager::GetInstance().IsInitialized());
    // The returned value shows that PreviousFrame was already back in place before this call.
    EXPECT_EQ(engine.RegisterFrameCallback(&PreviousFrame), &PreviousFrame);
    AxAuxCallback aux;
    uint32_t context;
    engine.GetAuxCallback(1, &aux, &context);
    EXPECT_EQ(aux, &PreviousAux);
    EXPECT_EQ(context, 77u);
    EXPECT_FALSE(mw::snd::RemoteSpeakerManager::GetInstance().IsInitialized());
    EXPECT_FALSE(channels.IsInitialized());
    // The test never frees its channel; the shut-down has to take it back.
    EXPECT_EQ(channels.CountInUse(), 0);
    EXPECT_EQ(mw::snd::VoiceManager::GetInstance().CountFree(), 0);
    EXPECT_EQ(mw::snd::SoundVoiceStage::Get(), nullptr);
    EXPECT_EQ(mw::snd::SoundChannelStage::Get(), nullptr);
    EXPECT_FALSE(mw::snd::TaskThread::GetInstance().IsCreated());
    EXPECT_FALSE(mw::snd::SoundThread::GetInstance().IsCreated());

    // And up again.
    run.Init();
    expectSetUp();
    EXPECT_EQ(channels.CountInUse(), 0);
}

TEST(SoundSystemReset, TheWaitEndsAtOnceUnlessAResetIsPreparedAndThenAfterOneSecond)
{
    PublishedAudioEngine audio;
    ManualEngineClock clock;
    // Each read moves the clock on, so a wait that polls it can run through its whole second here.
    ManualEngineClock::StepEachRead(10);
    PanicCapture panics;
    // Not set up: nothing to wait for.
    SoundSystem::WaitForResetReady();
    SoundSystemRun run;
    run.Init();
    const int64_t start = OsGetTicks();
    SoundSystem::WaitForResetReady();
    // With no reset prepared, the wait has to end within a tenth of a second and without a report.
    EXPECT_LT(OsGetTicks() - start, kOsTicksPerSecond / 10);
    EXPECT_TRUE(panics.Reports().empty());

    mw::snd::AxManager::GetInstance().PrepareReset();
    // The counter stands at -1 once a reset is prepared, and the wait below runs to its time
    // limit.
    EXPECT_EQ(mw::snd::AxManager::GetInstance().GetResetReadyCounter(), -1);
    const int64_t waitStart = OsGetTicks();
    SoundSystem::WaitForResetReady();
    const int64_t waited = OsGetTicks() - waitStart;
    EXPECT_GE(waited, kOsTicksPerSecond);
    // The time-out may not come before one second has passed, and may overshoot by less than a
    // tenth.
    EXPECT_LT(waited, kOsTicksPerSecond + kOsTicksPerSecond / 10);
    ASSERT_EQ(panics.Reports().size(), 1u);
    EXPECT_NE(panics.Reports()[0].find("SoundSystem::WaitForResetReady is TIME OUT.\n"), std::string::npos);

    // Down and up again: the reset prepared before is gone, so the wait ends at once.
    SoundSystem::ShutdownSoundSystem();
    run.Init();
    const int64_t againStart = OsGetTicks();
    SoundSystem::WaitForResetReady();
    EXPECT_LT(OsGetTicks() - againStart, kOsTicksPerSecond / 10);
    // Still the one report from the earlier time-out; this last wait added none.
    EXPECT_EQ(panics.Reports().size(), 1u);
}

} // namespace

// The output stage: its installation on the engine, the aux buses and their effects, the volumes it writes
// each frame, the output mode, and the instance pools.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "mw/snd/AxManager.h"
#include "mw/snd/InstancePool.h"
#include "support/mw/FakeFxEffect.h"
#include "support/mw/OutputStageHarness.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::AxManager;

// These callbacks do nothing; they serve as recognisable addresses for the engine to hold and hand
// back.
void SomeAuxCallback(AxAuxChannels*, uint32_t) {}
void SomeFrameCallback() {}

// Three aux channel buffers of an engine frame, filled with a pattern.
struct AuxBuffers {
    int32_t left[160], right[160], surround[160];
    AuxBuffers()
    {
        // The fill covers the whole object, channels included, so the pointers have to be set
        // after it. 0xAB is not zero, so zeros found later were written by the callback.
        memset(this, 0xAB, sizeof *this);
        channels = {left, right, surround};
    }
    // Bytes of one buffer from its start that read zero.
    static size_t ZeroBytes(const int32_t* buffer)
    {
        const auto* p = reinterpret_cast<const uint8_t*>(buffer);
        size_t n = 0;
        // sizeof left is 640 bytes, which keeps the scan inside one buffer even if it is zero
        // throughout.
        while (n < sizeof left && p[n] == 0)
            ++n;
        return n;
    }
    AxAuxChannels channels;
};

TEST(AxManager, InitInstallsOnceAndShutdownPutsTheEnginesCallbacksBack)
{
    PublishedAudioEngine audio;
    AxSystem& engine = *audio.engine;
    engine.RegisterAuxCallback(1, SomeAuxCallback, 7);
    engine.RegisterFrameCallback(SomeFrameCallback);
    AxManager& output = AxManager::GetInstance();
    output.Shutdown(); // without Init: nothing
    // Registering returns the callback it replaces, so registering the same one again reads the
    // current state without changing it.
    EXPECT_EQ(engine.RegisterFrameCallback(SomeFrameCallback), SomeFrameCallback);

    // Init saves the engine's callbacks, leaves the aux ones null and installs its own frame
    // callback. Shutdown puts the saved ones back, the aux one with its context.
    output.Init();
    void* zero = output.GetZeroBufferAddress();
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(zero) % 32, 0u);
    EXPECT_EQ(AxManager::kZeroBufferBytes, 256u);
    const std::vector<uint8_t> zeros(256, 0);
    EXPECT_EQ(memcmp(zero, zeros.data(), 256), 0);
    output.Init(); // a second time: the same buffer, and the nulls it left are not saved over the callbacks
    EXPECT_EQ(output.GetZeroBufferAddress(), zero);
    AxAuxCallback callback;
    uint32_t context;
    engine.GetAuxCallback(1, &callback, &context);
    EXPECT_EQ(callback, nullptr);
    EXPECT_EQ(engine.RegisterFrameCallback(&AxManager::FrameCallback), &AxManager::FrameCallback);

    output.Shutdown();
    engine.GetAuxCallback(1, &callback, &context);
    EXPECT_EQ(callback, SomeAuxCallback);
    EXPECT_EQ(context, 7u);
    EXPECT_EQ(engine.RegisterFrameCallback(nullptr), SomeFrameCallback);
    PanicCapture capture;
    // The zero buffer goes with Shutdown. Asking for it afterwards makes a report and gives null.
    EXPECT_EQ(output.GetZeroBufferAddress(), nullptr);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].find("Panic:Zero buffer is not created.\n"), std::string::npos);
}

TEST(AxManager, ABussFirstEffectGetsTwoSilentFramesThenEveryEffectRunsInOrder)
{
    OutputStageHarness harness;
    AxManager& output = AxManager::GetInstance();
    std::vector<std::string> log;
    FakeFxEffect first(&log, "first");
    FakeFxEffect second(&log, "second");
    FakeFxEffect refusing(&log, "refusing", false);

    // The first effect on a bus installs the manager's aux callback, with the bus number as its
    // context.
    ASSERT_TRUE(output.AppendEffect(0, &first));
    AxAuxCallback callback;
    uint32_t context;
    harness.Engine().GetAuxCallback(0, &callback, &context);
    EXPECT_EQ(callback, &AxManager::AuxCallback);
    EXPECT_EQ(context, 0u);

    // The test plays the engine's part and calls the callback by hand. Frames 0 and 1 zero the
    // start of each buffer and run no effect; frame 2 runs both, although second joined a frame
    // later than first.
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 1) {
            ASSERT_TRUE(output.AppendEffect(0, &second)) << "a second effect does not restart the wait";
        }
        AuxBuffers buffers;
        callback(&buffers.channels, 0);
        const size_t zeroed = frame < 2 ? 384 : 0;
        for (const int32_t* buffer : {buffers.left, buffers.right, buffers.surround})
            EXPECT_EQ(AuxBuffers::ZeroBytes(buffer), zeroed) << "frame " << frame;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"first start", "second start", "first process", "second process"}));
    ASSERT_EQ(first.processed.size(), 1u);
    const FakeFxEffect::Process& p = first.processed[0];
    EXPECT_EQ(p.channelCount, 3u);
    // 384 bytes are 96 samples of 4 bytes, or 3 ms at 32000 Hz. The test's buffers are longer, so
    // the zero count also shows where the silence stops.
    EXPECT_EQ(p.bufferSize, 384u);
    EXPECT_EQ(p.sampleFormat, 0u);
    EXPECT_EQ(p.sampleRate, 32000.0f);
    EXPECT_EQ(p.outputMode, 0u);

    // An effect that refuses to start is not kept on the bus: the stops logged below come from
    // first and second alone.
    EXPECT_FALSE(output.AppendEffect(0, &refusing));
    // An empty bus is left as the engine has it.
    harness.Engine().RegisterAuxCallback(2, SomeAuxCallback, 9);
    output.ClearEffect(2);
    harness.Engine().GetAuxCallback(2, &callback, &context);
    EXPECT_EQ(callback, SomeAuxCallback);
    log.clear();
    // Both effects have been stopped, in the order they were appended, and the engine's callback
    // removed by the time this returns.
    output.ClearEffect(0, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"first stop", "second stop"}));
    harness.Engine().GetAuxCallback(0, &callback, &context);
    EXPECT_EQ(callback, nullptr);

    PanicCapture capture;
    EXPECT_FALSE(output.AppendEffect(3, &first));
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].find("bus is out of bounds(3)\n0 <= bus < 3 not satisfied."), std::string::npos);
}

TEST(AxManager, VolumesRampInFramesAndTheEngineGetsMainOutTimesReset)
{
    OutputStageHarness harness;
    AxManager& output = AxManager::GetInstance();
    // With a time of 0 the volume changes in the call itself, without waiting for an Update.
    output.SetMasterVolume(0.5f, 0);
    EXPECT_EQ(output.GetMasterVolume(), 0.5f);
    EXPECT_EQ(harness.log, std::vector<std::string>{"dirty 8"}) << "every voice at once";

    harness.log.clear();
    output.SetMasterVolume(1.0f, 12); // (12 + 4) / 5 = 3 frames
    EXPECT_TRUE(harness.log.empty());
    // Each frame covers a third of the way from 0.5 to 1. The fourth update finds the ramp
    // finished, so the voices are marked three times, not four.
    const float expected[] = {0.5f + 0.5f / 3.0f, 0.5f + 1.0f / 3.0f, 1.0f, 1.0f};
    for (float volume : expected) {
        output.Update();
        EXPECT_FLOAT_EQ(output.GetMasterVolume(), volume);
    }
    EXPECT_EQ(harness.log, (std::vector<std::string>{"dirty 8", "dirty 8", "dirty 8"})) << "while it ramps";

    struct Case {
        float mainOut;
        uint16_t engine;
    };
    // The engine takes 16-bit volumes with 0x8000 as full. 2.0 is held at full and -1.0 at
    // silence, while 0.5 gives 0x4000. No reset is prepared here, so the reset volume is still 1.
    for (const Case& c : {Case{2.0f, 0x8000}, Case{0.0f, 0}, Case{0.5f, 0x4000}, Case{-1.0f, 0}}) {
        output.SetMainOutVolume(c.mainOut, 0);
        output.Update();
        EXPECT_EQ(harness.Engine().GetMasterVolume(), c.engine) << c.mainOut;
    }
}

TEST(AxManager, APreparedResetSilencesOnceAndShutdownLeavesTheNextStartAtFullVolume)
{
    OutputStageHarness harness;
    AxManager& output = AxManager::GetInstance();
    // Runs a whole fade and is called twice. The second run gives the same values only if Shutdown
    // and Init have brought the reset volume back to full.
    auto fadeOut = [&] {
        output.PrepareReset();
        EXPECT_EQ(output.GetResetReadyCounter(), -1);
        std::vector<uint16_t> volumes;
        for (int frame = 0; frame < 4; ++frame) {
            output.Update();
            volumes.push_back(harness.Engine().GetMasterVolume());
        }
        // Three frames from full volume to silence, truncated to 16 bits.
        EXPECT_EQ(volumes, (std::vector<uint16_t>{0x5555, 0x2AAA, 0, 0}));
    };
    fadeOut();
    output.PrepareReset(); // once: a second call restarts nothing
    // Had the second call restarted the fade, this update would show 0x5555 again.
    output.Update();
    EXPECT_EQ(harness.Engine().GetMasterVolume(), 0u);

    output.Shutdown();
    EXPECT_EQ(output.GetResetReadyCounter(), 0);
    output.Init();
    output.Update();
    EXPECT_EQ(harness.Engine().GetMasterVolume(), 0x8000u) << "the next start is not silent";
    EXPECT_EQ(output.GetResetReadyCounter(), 0);
    fadeOut(); // and a reset can be prepared again
}

TEST(AxManager, OutputModeSetsTheEngineModeAndTellsVoicesAndEffectsOnlyWhenItChanges)
{
    OutputStageHarness harness;
    AxManager& output = AxManager::GetInstance();
    std::vector<std::string> log;
    FakeFxEffect effect(&log);
    ASSERT_TRUE(output.AppendEffect(1, &effect));
    struct Case {
        uint32_t mode, engineMode;
    };
    // Neighbouring cases must differ in mode, because setting the current mode does nothing. The
    // run ends at 0, the mode the same-mode check below relies on.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{0, 0}}) {
        harness.log.clear();
        log.clear();
        // 7 is a marker that no case expects. Modes 3 and 0 both give engine mode 0, so without it
        // a missing write in the last case would go unseen.
        harness.Engine().SetMode(7);
        output.SetOutputMode(c.mode);
        EXPECT_EQ(output.GetOutputMode(), c.mode);
        EXPECT_EQ(harness.Engine().GetMode(), c.engineMode) << c.mode;
        EXPECT_EQ(harness.log, std::vector<std::string>{"dirty 16"});
        EXPECT_EQ(log, std::vector<std::string>{"effect mode " + std::to_string(c.mode)});
    }
    harness.log.clear();
    log.clear();
    harness.Engine().SetMode(7);
    output.SetOutputMode(0);
    EXPECT_EQ(harness.Engine().GetMode(), 7u) << "the same mode does nothing";
    EXPECT_TRUE(harness.log.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_STREQ(mw::snd::OutputModeName(3), "MONO");
    // The effect is a local that is destroyed before the harness, so the bus must let go of it
    // here.
    output.ClearEffect(1);
}

TEST(InstancePool, EntriesAreWordAlignedHighestFirstAndDestroyKeepsTheOthersOrder)
{
    alignas(4) uint8_t first[1 + 3 * 52 + 10];
    alignas(4) uint8_t second[2 * 8];
    mw::snd::InstancePool pool;
    // From 4n + 1: entries of 52 bytes from 4n + 4, as many as fit.
    EXPECT_EQ(pool.Create(first + 1, sizeof first - 1, 50), 3u);
    EXPECT_EQ(pool.Count(), 3u);
    EXPECT_EQ(pool.Create(second, sizeof second, 5), 2u);
    EXPECT_EQ(pool.Count(), 5u);

    // Destroy goes by address range, so start and size need not be those given to Create. It takes
    // out the three entries inside first and leaves the two of second.
    pool.Destroy(first, sizeof first);
    EXPECT_EQ(pool.Count(), 2u);
    EXPECT_EQ(pool.Alloc(), second + 8);
    EXPECT_EQ(pool.Alloc(), second);
    EXPECT_EQ(pool.Alloc(), nullptr);

    pool.Create(first + 1, sizeof first - 1, 50);
    void* top = pool.Alloc();
    EXPECT_EQ(top, first + 4 + 2 * 52);
    // A freed entry goes to the front and is the next one handed out.
    pool.Free(top);
    EXPECT_EQ(pool.Alloc(), top);

    PanicCapture capture;
    EXPECT_EQ(pool.Create(nullptr, 64, 8), 0u);
    // An entry of 8 bytes does not fit in 2, which gives 0 without a report. The single report
    // comes from the null buffer.
    EXPECT_EQ(pool.Create(first, 2, 8), 0u) << "nothing fits";
    EXPECT_EQ(capture.Reports().size(), 1u);
}

} // namespace

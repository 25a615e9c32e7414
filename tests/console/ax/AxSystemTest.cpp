/*
 * Checks the audio engine's pause count, mixer pass, pulled stream voice and fallback device
 * without real sound output. Most tests own a PublishedAudioEngine and step it by hand:
 * RunMixerPass renders and queues, Update on a fake voice makes the queue visible, and Play hands
 * buffers back for the next pass. The callbacks registered here report through namespace variables
 * that outlive a test, so a test resets the ones it reads before it starts. The stream pull is
 * registered through a static function and is cleared again at the end of the tests that set it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "support/engine/FakeAudioDevice.h"

namespace {

TEST(AxSystemOutput, PausesAreCountedAndOutputResumesWithTheLastResume)
{
    PublishedAudioEngine audio;
    AxSystem& engine = *audio.engine;
    enum Step { Pause, Resume };
    // The two counters are running totals for the device, so a row repeats the numbers of the row
    // before it when its step must not reach the device.
    struct Case {
        Step step;
        bool paused;
        int engineStops;
        int engineStarts;
    };
    // A resume without a pause does nothing, also after the count came back to 0.
    const Case steps[] = {{Resume, false, 0, 0}, {Pause, true, 1, 0},  {Pause, true, 1, 0},  {Resume, true, 1, 0},
                          {Resume, false, 1, 1}, {Resume, false, 1, 1}, {Pause, true, 2, 1}, {Resume, false, 2, 2}};
    int index = 0;
    // Rows two to five take the count through 1, 2, 1, 0: the device stops once, at the first
    // pause, and starts once, at the last resume.
    for (const Case& c : steps) {
        SCOPED_TRACE(index++);
        if (c.step == Pause)
            engine.PauseOutput();
        else
            engine.ResumeOutput();
        EXPECT_EQ(engine.IsOutputPaused(), c.paused);
        EXPECT_EQ(c.paused ? audio.Paused() : audio.Playing(), true);
        EXPECT_EQ(audio.device->engineStops, c.engineStops);
        EXPECT_EQ(audio.device->engineStarts, c.engineStarts);
    }
}

TEST(AxSystemOutput, PauseAndResumeWithoutDeviceOrVoicesOnlyCount)
{
    // Init is not called on this engine, so the count has to work with no device and no voice to
    // act on.
    AxSystem* engine = new AxSystem;
    engine->PauseOutput();
    EXPECT_TRUE(engine->IsOutputPaused());
    engine->ResumeOutput();
    EXPECT_FALSE(engine->IsOutputPaused());
    EXPECT_EQ(engine->lockOwner, 0) << "the recursive lock is free again";
    delete engine;
}

int framesBegun = 0;
std::vector<AxAuxChannels> auxCalls;
std::vector<uint32_t> auxContexts;

TEST(AxMixerLoop, RendersAllSixteenFramesAtStartThenOneForEachBufferPlayed)
{
    PublishedAudioEngine audio;
    AxSystem& engine = *audio.engine;
    framesBegun = 0;
    auxCalls.clear();
    auxContexts.clear();
    engine.RegisterFrameCallback([] { ++framesBegun; });
    engine.RegisterAuxCallback(AxSystem::kAuxB, [](AxAuxChannels* channels, uint32_t context) {
        auxCalls.push_back(*channels);
        auxContexts.push_back(context);
    }, 77);

    // Nothing is queued before the first pass, so it begins a frame for each of the 16 buffers.
    engine.RunMixerPass();
    EXPECT_EQ(framesBegun, 16);
    audio.Output().Update();
    ASSERT_EQ(audio.Output().queued.size(), 16u);
    for (const AxBufferSpan* record : audio.Output().queued)
        EXPECT_EQ(record->length, 640u);
    ASSERT_EQ(auxCalls.size(), 1u) << "once a pass, after its frames";
    EXPECT_EQ(auxContexts[0], 77u);
    EXPECT_TRUE(auxCalls[0].left == auxCalls[0].right && auxCalls[0].right == auxCalls[0].surround);

    engine.RunMixerPass();
    EXPECT_EQ(framesBegun, 16) << "nothing has played yet";
    // The auxiliary callback ran again although this pass began no frame: its count follows
    // passes, not frames.
    EXPECT_EQ(auxCalls.size(), 2u);

    // The oldest frames come back first and go out again in the order they came.
    AxBufferSpan* first = audio.Output().queued[0];
    // Both pointers are taken before playing, because the queue positions shift once records leave
    // the front.
    AxBufferSpan* second = audio.Output().queued[1];
    // Two buffers come back, so the next pass begins two frames, 16 + 2 = 18, and the returned
    // records land in the last places, 14 and 15.
    audio.Output().Play(2);
    engine.RunMixerPass();
    EXPECT_EQ(framesBegun, 18);
    audio.Output().Update();
    ASSERT_EQ(audio.Output().queued.size(), 16u);
    EXPECT_EQ(audio.Output().queued[14], first);
    EXPECT_EQ(audio.Output().queued[15], second);
}

struct Pull {
    // Has to stay the first member, since Pull{1000} below sets it by position.
    int32_t fill = 0; // bytes each call claims
    int calls = 0;
    void* userData = nullptr;
    uint32_t reason = 0;
    uint32_t capacity = 0;
};
Pull pull;

void PullMovieSound(AxStreamRequest* request, void* userData, uint32_t reason)
{
    ++pull.calls;
    pull.userData = userData;
    pull.reason = reason;
    pull.capacity = request->capacity;
    // The write is limited to the capacity, while the count reported afterwards is fill itself.
    // With fill at 0 the buffer stays untouched and the engine is told that nothing was decoded.
    if (pull.fill > 0)
        memset(request->buffer, 0x11, size_t(pull.fill) < request->capacity ? size_t(pull.fill) : request->capacity);
    request->filled = pull.fill;
}

TEST(AxStreamVoice, PlaysWhatThePullFilledAndGivesItsTime)
{
    PublishedAudioEngine audio;
    AxSystem& engine = *audio.engine;
    AxSystem::RegisterStreamPull(PullMovieSound);
    // Besides clearing the counts, this puts fill back to 0, so the first pass below gets no data.
    pull = Pull{};
    int userData = 0;
    ASSERT_TRUE(engine.OpenStreamVoice(2, 48000, 0, &userData, 0.5f));
    EXPECT_EQ(audio.Stream().sampleRate, 48000u);
    EXPECT_EQ(audio.Stream().State(), kAudioVoicePlaying);
    EXPECT_EQ(audio.Stream().gains, (std::vector<float>{0.5f, 0.5f}));
    // An open stream that has played nothing reports 0.0, which keeps it distinct from the -1.0 of
    // a closed one.
    EXPECT_EQ(engine.GetStreamVoiceTime(), 0.0);

    // Nothing decoded yet: the buffer stays free and is offered again next pass.
    engine.RunMixerPass();
    EXPECT_EQ(pull.calls, 1);
    EXPECT_EQ(pull.userData, &userData);
    EXPECT_EQ(pull.reason, 2u);
    EXPECT_EQ(pull.capacity, 8192u);
    audio.Stream().Update();
    EXPECT_TRUE(audio.Stream().queued.empty());

    // A part of a buffer plays as that part; all three buffers go out, then the pull waits for one back.
    pull.fill = 1000;
    engine.RunMixerPass();
    // One call came from the empty pass and one for each of the three buffers now filled: 1 + 3 =
    // 4.
    EXPECT_EQ(pull.calls, 4);
    audio.Stream().Update();
    ASSERT_EQ(audio.Stream().queued.size(), 3u);
    EXPECT_EQ(audio.Stream().queued[0]->length, 1000u);
    audio.Stream().Play(1);
    engine.RunMixerPass();
    EXPECT_EQ(pull.calls, 5);
    // A stereo sample of 16 bits takes 4 bytes, so 1000 bytes are 250 samples. The time counts
    // what was filled, not the 8192 bytes of capacity.
    EXPECT_DOUBLE_EQ(engine.GetStreamVoiceTime(), 250.0 / 48000.0) << "1000 bytes of 16-bit stereo";

    engine.CloseStreamVoice();
    EXPECT_EQ(engine.GetStreamVoiceTime(), -1.0);
    engine.RunMixerPass();
    // After closing, a pass must not call the pull, although it is still registered.
    EXPECT_EQ(pull.calls, 5);
    AxSystem::RegisterStreamPull(nullptr);
}

TEST(AxStreamVoice, AStreamTheDeviceRefusesLeavesNoStreamVoice)
{
    PublishedAudioEngine audio;
    AxSystem& engine = *audio.engine;
    AxSystem::RegisterStreamPull(PullMovieSound);
    // The pull would deliver data if asked, so the zero calls at the end show that a refused
    // stream is never pulled.
    pull = Pull{1000};
    struct Case {
        const char* what;
        uint32_t channels;
        uint32_t rate;
        uint32_t buffers; // the device has this many buffers left
    };
    for (const Case& c : {Case{"six channels", 6, 48000, ~0u}, Case{"a rate of 96000 Hz", 2, 96000, ~0u},
                          Case{"a rate of 4000 Hz", 1, 4000, ~0u}, Case{"no third buffer", 2, 32000, 2}}) {
        SCOPED_TRACE(c.what);
        // Has to be set before the open. With 2, the first two buffers are granted and the third
        // is not, so a half-built voice must be given up as well.
        audio.device->refuseBuffersAfter = c.buffers;
        EXPECT_FALSE(engine.OpenStreamVoice(c.channels, c.rate, 0, nullptr, 1.0f));
        EXPECT_EQ(engine.streamVoice, nullptr);
        EXPECT_EQ(engine.GetStreamVoiceTime(), -1.0);
        // These calls run with no stream voice and have to cope with that, which the null check
        // above has just established.
        engine.RunMixerPass();
        engine.PauseOutput();
        engine.ResumeOutput();
        engine.StartStreamVoice();
        engine.SetStreamVoiceVolume(0.5f);
    }
    EXPECT_EQ(pull.calls, 0);
    AxSystem::RegisterStreamPull(nullptr);
}

TEST(AxSystemDevice, WithoutADeviceOrItsOutputVoiceTheSilentDevicePacesTheEngine)
{
    // Fails Init and hands out no voice either, so the engine cannot use it whichever it asks for
    // first.
    struct RefusingDevice final : AudioDevice {
        RefusingDevice() : AudioDevice(false, 2) {}
        bool Init() override { return false; }
        void Yield() override {}
        void StopEngine() override {}
        void StartEngine() override {}
        void Shutdown() override {}
        void SetVolume(uint32_t, float) override {}
        AudioVoice* NewVoice() override { return nullptr; }
    };
    for (bool withDevice : {false, true}) {
        SCOPED_TRACE(withDevice ? "a device that gives no voice" : "no device");
        AxSystem engine;
        engine.Init(withDevice ? RefPtr<AudioDevice>(new RefusingDevice) : RefPtr<AudioDevice>(), false);
        // The cast shows which device the engine ended up with, in both rounds.
        ASSERT_NE(dynamic_cast<NullAudioDevice*>(engine.device.Get()), nullptr);
        ASSERT_NE(engine.outputVoice, nullptr);
        EXPECT_EQ(engine.outputVoice->State(), kAudioVoicePlaying);
        engine.RunMixerPass();
        EXPECT_EQ(engine.outputVoice->PendingCount(), 16u);
        engine.PauseOutput();
        EXPECT_EQ(engine.outputVoice->State(), kAudioVoicePaused);
        engine.ResumeOutput();
    }
}

} // namespace

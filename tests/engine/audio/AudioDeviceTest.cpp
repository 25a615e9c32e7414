/*
 * Checks audio devices and voices on a hand-driven clock, so play times are exact and no test
 * waits for real sound. Records are queued on a voice, the voice is started, and each Update may
 * hand back a record whose play time has passed, which the test then takes. A device whose
 * initialisation failed has to keep the same pace as the null device, because its caller goes on
 * using it. The remaining tests cover voice creation, the folding of speaker gains and the order
 * of the buffer queue.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/CreateAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "support/engine/ManualEngineClock.h"

using namespace audiotest;

namespace {

// Has the signature of the XAudio2 creation function, so the device can be given it in place of
// the real one.
HRESULT FailingCreate(IXAudio2** engine, UINT32, XAUDIO2_PROCESSOR)
{
    *engine = nullptr;
    // The literal is unsigned; as a signed 32-bit value it is negative, which is what marks an
    // HRESULT as failed.
    return int32_t(0x80004005);
}

// Starts the voice with one record queued and updates it after each millisecond of the clock until the
// record comes back; the milliseconds that took, or -1 after ten seconds.
int MillisecondsUntilReturned(ManualEngineClock& clock, AudioVoice* voice, AxBufferSpan* record)
{
    // The voice is left running and its record handed back, so the caller decides how to tear it
    // down.
    voice->QueueBuffer(record);
    EXPECT_TRUE(voice->Start());
    for (int ms = 0; ms <= 10000; ++ms) {
        // Updating before the clock moves makes 0 a possible result, for a record returned at
        // once. A result of 5 means exactly five one-millisecond steps.
        EXPECT_TRUE(voice->Update());
        if (AxBufferSpan* back = voice->TakeReturnedBuffer()) {
            EXPECT_EQ(back, record);
            return ms;
        }
        clock.AdvanceMilliseconds(1);
    }
    return -1;
}

TEST(XAudio2Device, FailedInitLeavesADeviceThatPlaysSilentlyAtTheRealPace)
{
    // Declared before the device so that it is destroyed after it.
    ManualEngineClock clock;
    RefPtr<XAudio2Device> device(new XAudio2Device(false, &FailingCreate));
    EXPECT_FALSE(device->Init());
    EXPECT_EQ(device->Engine(), nullptr);
    EXPECT_EQ(device->OutputChannels(), 0u);

    // What the console audio engine does next, without looking at the result.
    device->SetVolume(0, 1.0f);
    AudioVoice* voice = device->CreateVoice(MakeFormat(kAudioSampleInt16, 2, 32000), nullptr);
    ASSERT_NE(voice, nullptr);
    voice->SetMode(kAudioModePan);
    voice->SetSpeakerGains(1.0f, 1.0f, 0, 0, 0, 0, 0, 0);
    auto* bytes = static_cast<uint8_t*>(device->AllocBuffer(640));
    ASSERT_NE(bytes, nullptr);
    // 640 bytes at 4 bytes per stereo 16-bit frame are 160 frames, and 160 / 32000 s is 5 ms.
    AxBufferSpan record = {bytes, 640, 0};
    // With no engine present, stopping and starting must neither crash nor change the pace
    // measured below.
    device->StopEngine();
    device->StartEngine();
    EXPECT_EQ(MillisecondsUntilReturned(clock, voice, &record), 5) << "160 frames at 32 kHz";
    EXPECT_EQ(voice->SamplesPlayed(), 160u);
    EXPECT_TRUE(voice->Pause());
    EXPECT_TRUE(voice->Stop());
    // The voice goes before the buffer it played from, and both go before the device is shut down.
    voice->Release();
    delete voice;
    device->FreeBuffer(bytes);
    device->Shutdown();
}

TEST(XAudio2Device, InitFailsCleanlyWhenNoOutputDeviceOpens)
{
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    RefPtr<AudioDevice> device(CreateAudioDevice(false));
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->Init());
    EXPECT_EQ(static_cast<XAudio2Device*>(device.Get())->Engine(), nullptr);
    // The environment belongs to the whole process, so later tests would inherit the bad driver
    // name. A variable that was not set is removed again instead of being set to an empty text.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    device->Shutdown();
}

TEST(NullAudioVoice, ReturnsOneBufferPerUpdateOnceItsPlayTimeHasPassed)
{
    ManualEngineClock clock;
    RefPtr<NullAudioDevice> device(new NullAudioDevice());
    ASSERT_TRUE(device->Init());
    EXPECT_EQ(device->OutputChannels(), 2u);
    AudioVoice* voice = device->CreateVoice(MakeFormat(kAudioSampleInt16, 2, 32000), nullptr);
    ASSERT_NE(voice, nullptr);
    // The voice is given pointers to the spans inside these records, so the array has to stay in
    // place until the last one has been taken back.
    Record records[3] = {Record(Pcm16(160, 2, 0)), Record(Pcm16(160, 2, 0)), Record(Pcm16(160, 2, 0))};
    for (Record& record : records)
        voice->QueueBuffer(&record.span);
    // Nothing moves before the start.
    clock.AdvanceMilliseconds(20);
    ASSERT_TRUE(voice->Update());
    EXPECT_EQ(voice->ReturnedCount(), 0u);

    // Each record lasts 5 ms.
    ASSERT_TRUE(voice->Start());
    // One tick less than 5 ms. The 20 ms that passed before the start must not count, or the first
    // record would already be back.
    clock.AdvanceTicks(ManualEngineClock::TicksPerSecond() * 5 / 1000 - 1);
    ASSERT_TRUE(voice->Update());
    EXPECT_EQ(voice->ReturnedCount(), 0u) << "a tick short of its play time";
    clock.AdvanceMilliseconds(40); // enough for all three, but they come back one per update
    for (uint32_t i = 1; i <= 3; i++) {
        ASSERT_TRUE(voice->Update());
        EXPECT_EQ(voice->ReturnedCount(), i);
    }
    // Returned records wait in the order they were queued, and each take removes one.
    for (Record& record : records)
        EXPECT_EQ(voice->TakeReturnedBuffer(), &record.span);
    // Three records of 160 frames each.
    EXPECT_EQ(voice->SamplesPlayed(), 480u);
    delete voice;
}

TEST(NullAudioVoice, FloatBuffersPlayForTheirOwnLength)
{
    ManualEngineClock clock;
    RefPtr<NullAudioDevice> device(new NullAudioDevice());
    // 25,600 bytes at 32 kHz stereo: 100 ms of float samples, 200 ms of 16-bit ones.
    struct Case {
        uint32_t type;
        int ms;
        uint64_t frames;
    };
    // A float stereo frame takes 8 bytes, so 25600 bytes are 3200 frames; a 16-bit one takes 4,
    // which gives 6400. At 32 frames per millisecond they last 100 and 200 ms.
    const Case cases[] = {{kAudioSampleFloat32, 100, 3200}, {kAudioSampleInt16, 200, 6400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A new voice for each case starts its sample count at zero, while the clock runs on from
        // the previous case.
        AudioVoice* voice = device->CreateVoice(MakeFormat(c.type, 2, 32000), nullptr);
        ASSERT_NE(voice, nullptr);
        Record record(std::vector<uint8_t>(25600, 0));
        EXPECT_EQ(MillisecondsUntilReturned(clock, voice, &record.span), c.ms);
        EXPECT_EQ(voice->SamplesPlayed(), c.frames);
        delete voice;
    }
}

TEST(NullAudioVoice, RefusesWhatARealDeviceRefuses)
{
    RefPtr<NullAudioDevice> device(new NullAudioDevice());
    // In turn no channels, a sample rate of zero and an unsupported sample type.
    EXPECT_EQ(device->CreateVoice(MakeFormat(kAudioSampleInt16, 0, 32000), nullptr), nullptr);
    EXPECT_EQ(device->CreateVoice(MakeFormat(kAudioSampleInt16, 1, 0), nullptr), nullptr);
    EXPECT_EQ(device->CreateVoice(MakeFormat(2, 1, 32000), nullptr), nullptr);
}

TEST(AudioDevice, CreateVoiceTakesOnlySupportedKindsAndSetsTheCreationFields)
{
    struct Case {
        bool manualUpdate;
        uint32_t kind;
        bool created;
    };
    // Only kind 0 gives a voice, whichever way the device is updated.
    const Case cases[] = {{false, 0, true}, {false, 1, false}, {false, 7, false}, {true, 0, true}, {true, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "manual " << c.manualUpdate << ", kind " << c.kind);
        RefPtr<NullAudioDevice> device(new NullAudioDevice(c.manualUpdate));
        AudioFormat format = MakeFormat(kAudioSampleInt16, 2, 32000);
        format.kind = c.kind;
        format.priority = 5;
        AudioVoice* voice = device->CreateVoice(format, nullptr);
        EXPECT_EQ(voice != nullptr, c.created);
        if (!voice)
            continue;
        EXPECT_EQ(voice->Priority(), 5);
        EXPECT_EQ(voice->OutputChannelCount(), 2u);
        EXPECT_TRUE(voice->IsDirty());
        EXPECT_EQ(voice->State(), kAudioVoiceStopped);
        EXPECT_EQ(voice->Mode(), kAudioMode3D);
        delete voice;
    }
}

TEST(AudioDevice, DownmixFoldsEightSpeakerGainsOntoTheOutputChannels)
{
    // All gains differ, so a swapped or missing speaker changes the sums.
    const float g[8] = {1, 2, 3, 4, 5, 6, 7, 8}; // FL FR C LFE SL SR BL BR
    struct Case {
        uint32_t n;
        float expected[8];
    };
    // For stereo, the left output is 1 + 0.707 * (3 + 5 + 7) = 11.605. The LFE gain 4 goes into no
    // output, and the LFE output itself is 0 in the layouts that have one.
    const Case cases[] = {
        {2, {float(1 + 0.707 * (3 + 5 + 7)), float(2 + 0.707 * (3 + 6 + 8)), -1, -1, -1, -1, -1, -1}},
        {6, {1, 2, 3, 0, float(5 + 0.707 * 7), float(6 + 0.707 * 8), -1, -1}},
        {8, {1, 2, 3, 0, 5, 6, 7, 8}},
        {4, {-1, -1, -1, -1, -1, -1, -1, -1}}, // unknown layouts are left untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // No mix of these positive gains can give -1, so an output still holding it was not
        // written, such as those past the channel count.
        float out[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        DownmixSpeakerGains(g, out, c.n);
        for (int i = 0; i < 8; i++)
            EXPECT_FLOAT_EQ(out[i], c.expected[i]) << "output " << i;
    }
}

TEST(AudioBufferQueue, KeepsRecordsInArrivalOrder)
{
    // Pushes and pops are mixed so that the queue is extended while partly drained, and emptied at
    // the end. Results are compared by address, so the contents of the records do not matter.
    AxBufferSpan records[5] = {};
    AudioBufferQueue queue;
    EXPECT_EQ(queue.PopFront(), nullptr);
    EXPECT_EQ(queue.Front(), nullptr);
    queue.PushBack(&records[0]);
    queue.PushBack(&records[1]);
    EXPECT_EQ(queue.PopFront(), &records[0]);
    queue.PushBack(&records[2]);
    queue.PushBack(&records[3]);
    // Records 1, 2 and 3 are queued at this point. Front only looks, so the next pop has to give
    // the same record.
    EXPECT_EQ(queue.Count(), 3u);
    EXPECT_EQ(queue.Front(), &records[1]);
    EXPECT_EQ(queue.PopFront(), &records[1]);
    EXPECT_EQ(queue.PopFront(), &records[2]);
    queue.PushBack(&records[4]);
    EXPECT_EQ(queue.PopFront(), &records[3]);
    EXPECT_EQ(queue.PopFront(), &records[4]);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.PopFront(), nullptr);
}

} // namespace

/*
 * Plays sample buffers through an offline audio engine and compares rendered values, returned
 * buffers and played-sample counts exactly. Buffers queued on a voice stay pending until Start or
 * Update submits them, and finished ones come back through Update, so the tests call Render and
 * then Update before they look at what was played. Rendered output is read as two values a frame,
 * front left at the even index. A voice keeps the addresses of spans inside records owned by the
 * test, so DestroyVoice runs before those records leave scope. Fakes for the engine, listener and
 * effect capture what the voice or device passes to them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AudioTestSupport.h"
#include "engine/audio/AudioEffect.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/XAudio2Voice.h"

using namespace audiotest;

namespace {

// One step of a 16-bit sample as a float. It is a power of two, so products such as 1000 * kUnit16
// are exact and can be compared with EXPECT_EQ.
constexpr float kUnit16 = 1.0f / 32768.0f;

XAudio2Voice* CreateXAudio2Voice(AudioDevice* device, const AudioFormat& format, AudioListener* listener = nullptr)
{
    AudioVoice* voice = device->CreateVoice(format, listener);
    auto* xaudio2 = dynamic_cast<XAudio2Voice*>(voice);
    // EXPECT rather than ASSERT, because the fatal macros only compile in functions returning
    // void. After a failed cast the null pointer still goes back to the caller.
    EXPECT_NE(xaudio2, nullptr);
    return xaudio2;
}

// An engine that records the source formats it is asked for and passes everything on to an offline one.
class RecordingEngine final : public IXAudio2 {
public:
    // Static because the device builds the engine itself through Create, so the test has no
    // instance to ask. Each CreateSourceVoice call overwrites all three, so they must be read
    // before the next voice is made.
    static inline WAVEFORMATEX lastFormat = {};
    static inline UINT32 lastFlags = 0;
    static inline float lastMaxRatio = 0.0f;

    // Has the signature the device expects of its engine factory. The two unnamed arguments are
    // ignored, and the result is that of creating the inner offline engine.
    static HRESULT Create(IXAudio2** engine, UINT32, XAUDIO2_PROCESSOR)
    {
        auto* recording = new RecordingEngine();
        HRESULT hr = CreateOfflineAudioEngine(&recording->inner);
        *engine = recording;
        return hr;
    }

    // Answered by the inner engine, so calls on an interface obtained here go past the recording.
    HRESULT QueryInterface(REFIID riid, void** object) override { return inner->QueryInterface(riid, object); }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override
    {
        // The new count is kept in a local because the members are gone after delete this, and the
        // return value is still needed.
        ULONG after = --references;
        if (after == 0) {
            inner->Release();
            delete this;
        }
        return after;
    }
    HRESULT CreateSourceVoice(IXAudio2SourceVoice** voice, const WAVEFORMATEX* format, UINT32 flags, float maxRatio,
                              IXAudio2VoiceCallback* callback, const XAUDIO2_VOICE_SENDS* sends,
                              const XAUDIO2_EFFECT_CHAIN* chain) override
    {
        // Copied by value: the test reads it after this call has returned, when the caller's
        // structure may no longer exist.
        lastFormat = *format;
        lastFlags = flags;
        lastMaxRatio = maxRatio;
        return inner->CreateSourceVoice(voice, format, flags, maxRatio, callback, sends, chain);
    }
    HRESULT CreateMasteringVoice(IXAudio2MasteringVoice** voice, UINT32 channels, UINT32 rate, UINT32 flags,
                                 LPCWSTR device, const XAUDIO2_EFFECT_CHAIN* chain,
                                 AUDIO_STREAM_CATEGORY category) override
    {
        return inner->CreateMasteringVoice(voice, channels, rate, flags, device, chain, category);
    }
    HRESULT StartEngine() override { return inner->StartEngine(); }
    void StopEngine() override { inner->StopEngine(); }

private:
    // Private, so the object can only be destroyed by the last Release, which also lets go of the
    // inner engine.
    ~RecordingEngine() = default;
    IXAudio2* inner = nullptr;
    // Starts at one for the reference that Create hands to its caller.
    ULONG references = 1;
};

TEST(XAudio2Device, InitOpensAnEightChannelMasteringVoice)
{
    OfflineDevice offline;
    EXPECT_NE(offline.device->Engine(), nullptr);
    EXPECT_NE(offline.device->Master(), nullptr);
    EXPECT_EQ(offline.device->OutputChannels(), 8u);
    // Shutdown must clear both pointers, not merely stop the engine.
    offline.device->Shutdown();
    EXPECT_EQ(offline.device->Engine(), nullptr);
    EXPECT_EQ(offline.device->Master(), nullptr);
}

TEST(XAudio2Device, RefusesVoiceFormatsOutsideTheSupportedRange)
{
    OfflineDevice offline;
    struct Case {
        uint32_t type;
        uint32_t channels;
        uint32_t rate;
        bool accepted;
    };
    // Values just inside and just outside each limit: one or two channels, 8000 to 48000 Hz
    // inclusive, and sample types 0 and 1. A refused format yields a null voice.
    const Case cases[] = {
        {0, 3, 32000, false}, {0, 0, 32000, false}, {0, 1, 7999, false}, {0, 2, 48001, false},
        {2, 2, 32000, false}, {0, 1, 8000, true},   {0, 2, 48000, true}, {1, 1, 8000, true},
        {1, 2, 48000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.channels << " ch, " << c.rate << " Hz");
        AudioVoice* voice = offline.device->CreateVoice(MakeFormat(c.type, c.channels, c.rate), nullptr);
        EXPECT_EQ(voice != nullptr, c.accepted);
        if (voice)
            DestroyVoice(voice);
    }
}

TEST(XAudio2Device, SourceFormatFollowsTheSampleType)
{
    RefPtr<XAudio2Device> device(new XAudio2Device(false, &RecordingEngine::Create));
    ASSERT_TRUE(device->Init());
    struct Case {
        uint32_t type;
        WORD tag;
        WORD blockAlign;
        DWORD bytesPerSecond;
        WORD bits;
    };
    // For two channels at 32000 Hz, 16-bit samples give 2 * 2 = 4 bytes a frame and 4 * 32000 =
    // 128000 bytes a second. Floats double both figures.
    const Case cases[] = {
        {kAudioSampleInt16, WAVE_FORMAT_PCM, 4, 128000, 16},
        {kAudioSampleFloat32, WAVE_FORMAT_IEEE_FLOAT, 8, 256000, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        AudioVoice* voice = device->CreateVoice(MakeFormat(c.type, 2, 32000), nullptr);
        ASSERT_NE(voice, nullptr);
        const WAVEFORMATEX& wave = RecordingEngine::lastFormat;
        EXPECT_EQ(wave.wFormatTag, c.tag);
        EXPECT_EQ(wave.nChannels, 2);
        EXPECT_EQ(wave.nSamplesPerSec, 32000u);
        EXPECT_EQ(wave.nBlockAlign, c.blockAlign);
        EXPECT_EQ(wave.nAvgBytesPerSec, c.bytesPerSecond);
        EXPECT_EQ(wave.wBitsPerSample, c.bits);
        EXPECT_EQ(wave.cbSize, 0);
        // The filter flag and the maximum ratio are the same for both sample types.
        EXPECT_EQ(RecordingEngine::lastFlags, XAUDIO2_VOICE_USEFILTER);
        EXPECT_EQ(RecordingEngine::lastMaxRatio, 2.0f);
        DestroyVoice(voice);
    }
    device->Shutdown();
}

TEST(XAudio2Device, UpdateReturnsPlayedBuffersInSubmissionOrder)
{
    OfflineDevice offline;
    XAudio2Voice* voice = CreateXAudio2Voice(offline.device.Get(), MakeFormat(0, 2, 48000));
    Record first(Pcm16(160, 2, 0)), second(Pcm16(160, 2, 0)), third(Pcm16(160, 2, 0));
    voice->QueueBuffer(&first.span);
    voice->QueueBuffer(&second.span);
    voice->QueueBuffer(&third.span);
    ASSERT_TRUE(voice->Start());
    EXPECT_EQ(voice->State(), kAudioVoicePlaying);
    // Start alone moves the whole pending queue to the platform, with no Update needed.
    EXPECT_EQ(voice->SubmittedCount(), 3u);
    EXPECT_EQ(voice->PendingCount(), 0u);

    // 320 frames cover two buffers of 160, so two are finished and the third is still queued.
    offline.Render(320); // the platform now holds one of the three
    ASSERT_TRUE(voice->Update());
    EXPECT_EQ(voice->SubmittedCount(), 1u);
    EXPECT_EQ(voice->TakeReturnedBuffer(), &first.span);
    EXPECT_EQ(voice->TakeReturnedBuffer(), &second.span);
    EXPECT_EQ(voice->TakeReturnedBuffer(), nullptr);
    // The played count runs three source frames behind what was rendered: 320 - 3 = 317. The
    // second buffer is already returned although its last three frames are not yet counted.
    EXPECT_EQ(voice->SamplesPlayed(), 317u);
    DestroyVoice(voice);
}

// A mono voice heard on both sides.
XAudio2Voice* CenteredMonoVoice(OfflineDevice& offline)
{
    XAudio2Voice* voice = CreateXAudio2Voice(offline.device.Get(), MakeFormat(0, 1, 48000));
    // Only front left and front right get a gain, both 1.0, so a sample value reaches each side
    // unscaled.
    voice->SetSpeakerGains(1.0f, 1.0f, 0, 0, 0, 0, 0, 0);
    return voice;
}

TEST(XAudio2Device, PauseThenStartResumesTheSameAudio)
{
    OfflineDevice offline;
    XAudio2Voice* voice = CenteredMonoVoice(offline);
    Record first(Pcm16(100, 1, 1000)), second(Pcm16(100, 1, 2000));
    voice->QueueBuffer(&first.span);
    voice->QueueBuffer(&second.span);
    ASSERT_TRUE(voice->Start());
    // Three frames of lead-in plus 50 heard frames make 53.
    offline.Render(53); // frames 0..49 of the first buffer heard
    ASSERT_TRUE(voice->Pause());
    EXPECT_EQ(voice->State(), kAudioVoicePaused);
    std::vector<float> paused = offline.Render(100);
    // Silence begins with the first frame after Pause, without a tail of the old audio.
    EXPECT_EQ(paused[0], 0.0f);
    ASSERT_TRUE(voice->Update());
    EXPECT_EQ(voice->SamplesPlayed(), 50u);
    // The first buffer is only half played, so pausing must not give it back.
    EXPECT_EQ(voice->ReturnedCount(), 0u);

    ASSERT_TRUE(voice->Start());
    // 50 frames left of the first buffer plus 100 of the second make 150. The lead-in is not
    // repeated after a pause, so index 0 already carries sound.
    std::vector<float> resumed = offline.Render(150);
    EXPECT_EQ(resumed[0], 1000 * kUnit16);       // frame 50 of the first buffer
    EXPECT_EQ(resumed[2 * 49], 1000 * kUnit16);  // frame 99
    EXPECT_EQ(resumed[2 * 50], 2000 * kUnit16);  // the second buffer follows
    ASSERT_TRUE(voice->Update());
    EXPECT_EQ(voice->TakeReturnedBuffer(), &first.span);
    EXPECT_EQ(voice->TakeReturnedBuffer(), &second.span);
    DestroyVoice(voice);
}

TEST(XAudio2Device, StopReturnsEverySubmittedBufferAndStartPlaysOnlyWhatIsPending)
{
    OfflineDevice offline;
    XAudio2Voice* voice = CenteredMonoVoice(offline);
    Record records[4] = {Record(Pcm16(100, 1, 1000)), Record(Pcm16(100, 1, 1000)), Record(Pcm16(100, 1, 1000)),
                         Record(Pcm16(100, 1, 1000))};
    for (Record& record : records)
        voice->QueueBuffer(&record.span);
    ASSERT_TRUE(voice->Start());
    // Half of the first buffer, so none of the four has finished when Stop is called.
    offline.Render(50);
    ASSERT_TRUE(voice->Stop());
    EXPECT_EQ(voice->State(), kAudioVoiceStopped);
    ASSERT_TRUE(voice->Update());
    // All four come back in queue order, including the three that never began to play.
    for (Record& record : records)
        EXPECT_EQ(voice->TakeReturnedBuffer(), &record.span);
    EXPECT_EQ(voice->SubmittedCount(), 0u);

    Record fresh(Pcm16(100, 1, 3000));
    voice->QueueBuffer(&fresh.span);
    ASSERT_TRUE(voice->Start());
    std::vector<float> out = offline.Render(20);
    EXPECT_EQ(out[0], 0.0f); // nothing of the stopped buffers is left
    // Playback after Stop starts afresh with the three-frame lead-in, so frame 3 is the first
    // frame of the new buffer.
    EXPECT_EQ(out[2 * 3], 3000 * kUnit16);
    DestroyVoice(voice);
}

TEST(XAudio2Device, RefusedSubmissionKeepsTheRecordPendingForTheNextUpdate)
{
    OfflineDevice offline;
    XAudio2Voice* voice = CenteredMonoVoice(offline);
    std::vector<Record> records;
    // The voice will keep addresses inside these elements, so the vector is filled to its final
    // size before the first one is queued. Growing it later would leave those addresses dangling.
    records.reserve(XAUDIO2_MAX_QUEUED_BUFFERS + 1);
    for (uint32_t i = 0; i <= XAUDIO2_MAX_QUEUED_BUFFERS; i++)
        records.emplace_back(Pcm16(10, 1, 0));
    for (uint32_t i = 0; i < XAUDIO2_MAX_QUEUED_BUFFERS; i++)
        voice->QueueBuffer(&records[i].span);
    ASSERT_TRUE(voice->Start());
    // One more than the platform's limit. It is queued after Start, so the next Update is what
    // tries to submit it.
    voice->QueueBuffer(&records.back().span);
    EXPECT_FALSE(voice->Update()); // the platform holds all it can
    EXPECT_EQ(voice->PendingCount(), 1u);

    // Ten frames use up the first record and free one slot. The single Update that follows both
    // returns that record and submits the waiting one.
    offline.Render(10);
    ASSERT_TRUE(voice->Update());
    EXPECT_EQ(voice->PendingCount(), 0u);
    EXPECT_EQ(voice->TakeReturnedBuffer(), &records[0].span);
    DestroyVoice(voice);
}

TEST(XAudio2Device, OutputMatrixFollowsTheSpeakerTable)
{
    // Gains in speaker order FL FR C LFE SL SR BL BR; rows in the mastering order FL FR C LFE BL BR SL SR.
    const float L[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The matrix has one row per output and one column per source channel, so entry i of a stereo
    // case is row i / 2, column i % 2.
    struct Case {
        const char* name;
        uint32_t channels;
        uint32_t mode;
        float matrix[16];
    };
    // The side and back gains change places between the two orders, which is why 7, 8 come before
    // 5, 6. In modes 0 and 1 each stereo side feeds only its own speakers, while centre and LFE
    // take both. In mode 2 both sides feed every speaker.
    const Case cases[] = {
        {"mono", 1, kAudioMode3D, {1, 2, 3, 4, 7, 8, 5, 6}},
        {"stereo, mode 0", 2, kAudioModeDirect, {1, 0, 0, 2, 3, 3, 4, 4, 7, 0, 0, 8, 5, 0, 0, 6}},
        {"stereo, mode 1", 2, kAudioModePan, {1, 0, 0, 2, 3, 3, 4, 4, 7, 0, 0, 8, 5, 0, 0, 6}},
        {"stereo, mode 2", 2, kAudioMode3D, {1, 1, 2, 2, 3, 3, 4, 4, 7, 7, 8, 8, 5, 5, 6, 6}},
    };
    OfflineDevice offline;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XAudio2Voice* voice = CreateXAudio2Voice(offline.device.Get(), MakeFormat(0, c.channels, 32000));
        voice->SetMode(c.mode);
        ASSERT_EQ(voice->SetOutputMatrix(L, 8), S_OK);
        float applied[16] = {};
        // Read back from the platform voice, so the test sees what was really set there.
        voice->Source()->GetOutputMatrix(nullptr, c.channels, 8, applied);
        for (uint32_t i = 0; i < 8 * c.channels; i++)
            EXPECT_EQ(applied[i], c.matrix[i]) << "entry " << i;
        DestroyVoice(voice);
    }
}

TEST(XAudio2Device, StereoModeDecidesWhetherBothSidesReachFrontLeft)
{
    struct Case {
        uint32_t mode;
        float left;
    };
    // With only the front left gain set, mode 1 passes the left sample alone, 0.25, and mode 2
    // adds both sides, 0.25 + 0.5 = 0.75.
    const Case cases[] = {{kAudioModePan, 0.25f}, {kAudioMode3D, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        OfflineDevice offline;
        XAudio2Voice* voice = CreateXAudio2Voice(offline.device.Get(), MakeFormat(0, 2, 48000));
        voice->SetMode(c.mode);
        voice->SetSpeakerGains(1.0f, 0, 0, 0, 0, 0, 0, 0);
        Record record(Pcm16(100, 2, 0));
        auto* samples = reinterpret_cast<int16_t*>(record.bytes.data());
        for (int i = 0; i < 100; i++) {
            samples[2 * i] = 8192;      // left 0.25
            samples[2 * i + 1] = 16384; // right 0.5
        }
        voice->QueueBuffer(&record.span);
        ASSERT_TRUE(voice->Start());
        std::vector<float> out = offline.Render(50);
        // Frame 10 is well past the three-frame lead-in.
        EXPECT_EQ(out[2 * 10], c.left);
        EXPECT_EQ(out[2 * 10 + 1], 0.0f);
        DestroyVoice(voice);
    }
}

TEST(XAudio2Device, MasterVolumeIgnoresTheBusIndex)
{
    auto levelWith = [](uint32_t bus, float volume) {
        // A new device for each call, so a volume set by one case cannot carry over to the next.
        OfflineDevice offline;
        offline.device->SetVolume(bus, volume);
        XAudio2Voice* voice = CenteredMonoVoice(offline);
        Record record(Pcm16(100, 1, 16384));
        voice->QueueBuffer(&record.span);
        EXPECT_TRUE(voice->Start());
        float level = offline.Render(50)[2 * 10];
        DestroyVoice(voice);
        return level;
    };
    // The sample 16384 is 0.5, and a volume of 0.5 brings it to 0.25 whether the bus is 5 or 0.
    EXPECT_EQ(levelWith(5, 0.5f), 0.25f);
    EXPECT_EQ(levelWith(0, 0.5f), 0.25f);
    EXPECT_EQ(levelWith(0, 1.0f), 0.5f);
}

TEST(XAudio2Device, VoiceWithoutListenerKeepsItsSpeakerGainsAcrossUpdates)
{
    OfflineDevice offline;
    XAudio2Voice* voice = CreateXAudio2Voice(offline.device.Get(), MakeFormat(0, 1, 32000));
    voice->SetSpeakerGains(0.5f, 0.25f, 0, 0, 0, 0, 0, 0);
    voice->SetVolume(0.1f);
    voice->SetPitch(1.5f);
    EXPECT_TRUE(voice->IsDirty());
    ASSERT_TRUE(voice->Update());
    EXPECT_FALSE(voice->IsDirty());
    float applied[8];
    voice->Source()->GetOutputMatrix(nullptr, 1, 8, applied);
    // The gains arrive as set: the voice volume of 0.1 is not multiplied into the matrix.
    EXPECT_EQ(applied[0], 0.5f);
    EXPECT_EQ(applied[1], 0.25f);
    DestroyVoice(voice);
}

// Records its inputs and returns fixed results, so a test can tell which values came from the
// listener.
class FakeListener final : public AudioListener {
public:
    void ComputeVoiceOutput(float volume, const AudioVoice3D& block, const float* speakerGains,
                            uint32_t outputChannels, float* outputGains, float* dopplerRatio,
                            float* filterValue) const override
    {
        calls++;
        seenVolume = volume;
        seenMode = block.mode;
        seenChannels = outputChannels;
        seenGain = speakerGains[0];
        outputGains[0] = 0.5f;
        outputGains[1] = 0.25f;
        *dopplerRatio = 2.0f;
        *filterValue = 0.5f;
    }
    // Mutable because ComputeVoiceOutput is const yet has to record its call.
    mutable int calls = 0;
    mutable float seenVolume = 0;
    mutable uint32_t seenMode = 0;
    mutable uint32_t seenChannels = 0;
    mutable float seenGain = 0;
};

TEST(XAudio2Device, ListenerResultsBecomeMatrixRatioAndFilterAtTheNextUpdate)
{
    OfflineDevice offline;
    RefPtr<FakeListener> listener(new FakeListener());
    XAudio2Voice* voice = CreateXAudio2Voice(offline.device.Get(), MakeFormat(0, 1, 48000), listener.Get());
    voice->SetVolume(0.75f);
    voice->SetPitch(0.75f);
    Record record(Pcm16(4000, 1, 0));
    voice->QueueBuffer(&record.span);
    ASSERT_TRUE(voice->Start());
    ASSERT_TRUE(voice->Update());
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(listener->seenVolume, 0.75f);
    // Neither SetMode nor SetSpeakerGains was called, so this mode and the gain of 1.0 below are
    // the voice's defaults.
    EXPECT_EQ(listener->seenMode, kAudioMode3D);
    EXPECT_EQ(listener->seenChannels, 8u);
    EXPECT_EQ(listener->seenGain, 1.0f);
    float applied[8];
    voice->Source()->GetOutputMatrix(nullptr, 1, 8, applied);
    EXPECT_EQ(applied[0], 0.5f);
    EXPECT_EQ(applied[1], 0.25f);

    // Pitch 0.75 times Doppler 2.0: 1.5 source frames per output frame.
    offline.Render(1000);
    ASSERT_TRUE(voice->Update());
    // 1000 output frames at 1.5 take 1500 source frames, less the three the count lags behind:
    // 1497. The record of 4000 frames is long enough not to run out.
    EXPECT_EQ(voice->SamplesPlayed(), 1497u);
    EXPECT_EQ(listener->calls, 1); // not dirty again
    DestroyVoice(voice);
}

class FakeEffect final : public AudioEffect {
public:
    int32_t ApplyToVoice(AudioVoice* voice) override
    {
        appliedTo = voice;
        // Any value other than S_OK will do: it shows that SetEffect passes the effect's own
        // result back unchanged.
        return 7;
    }
    AudioVoice* appliedTo = nullptr;
};

TEST(XAudio2Device, SetEffectAppliesTheEffectOrClearsTheChain)
{
    OfflineDevice offline;
    XAudio2Voice* voice = CreateXAudio2Voice(offline.device.Get(), MakeFormat(0, 2, 32000));
    RefPtr<FakeEffect> effect(new FakeEffect());
    EXPECT_EQ(voice->SetEffect(effect.Get()), 7);
    EXPECT_EQ(effect->appliedTo, voice);
    EXPECT_EQ(voice->SetEffect(nullptr), S_OK);
    DestroyVoice(voice);
}

} // namespace

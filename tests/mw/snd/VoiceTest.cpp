// Voices in the sound frame: the mix of every pan curve and output mode, start, pause and resume on the
// engine voices, the first volume ramp, and the ways a voice ends (its wave released, the engine taking
// one of its voices). Fixtures: a PCM16 and a DSP-ADPCM wave in sample memory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "console/ax/AxSampleMemory.h"
#include "mw/snd/AxManager.h"
#include "mw/snd/AxVoiceManager.h"
#include "mw/snd/DisposeCallbackManager.h"
#include "mw/snd/VoiceManager.h"
#include "support/mw/PanicCapture.h"
#include "support/mw/SampleMemoryWave.h"
#include "support/mw/VoicePoolHarness.h"

namespace {

using mw::snd::AxManager;
using mw::snd::AxVoice;
using mw::snd::Voice;
using mw::snd::VoiceManager;
using mw::snd::VoiceStage;
using mw::snd::WaveData;

// Stepping this far from channel 1's address leaves the samples of both channels behind, which the
// dispose test relies on.
constexpr uint32_t kWaveBytes = kSampleMemoryWaveBytes;

// Records each status in the order told. It frees the voice only on kFinished and kCanceled; after
// kDropDsp the voice has already been freed, so the callback must leave it alone.
struct VoiceOwner {
    static void Callback(Voice* voice, uint32_t status, void* data)
    {
        static_cast<VoiceOwner*>(data)->statuses.push_back(status);
        if (status == Voice::kFinished || status == Voice::kCanceled)
            voice->Free();
    }
    std::vector<uint32_t> statuses;
};

// One set of inputs and the gains it must give, where 1.0 stands for 32768 in the mix. Pan runs
// from -1 (left) to 1 (right), span from 0 (front) to 2 (rear). Curves come as a plain form, then
// one divided by its centre gain, then one divided and limited to 1.
struct MixCase {
    const char* name;
    uint32_t mode;
    int32_t curve;
    float pan;
    float span;
    // main L, R, S, aux A L, R, S, aux C L, R, S
    double expected[9];
};

double Sqrt(int entry)
{
    return std::sqrt(1.0 - entry / 256.0);
}

TEST(VoiceMix, PanCurvesAndOutputModesGiveTheirGains)
{
    VoicePoolHarness harness;
    const double r = std::sqrt(0.5);
    // Matrix encoder at pan 1, surround 0.5: x 0.925, s 0.76, so the entries are 246 and 10 (sides) and
    // 97 and 159 (front and rear).
    const double l2 = Sqrt(246), r2 = Sqrt(10), f2 = Sqrt(97), b2 = Sqrt(159);
    // In mode 2 the slots change meaning: main surround carries the rear left and aux C left the
    // rear right, while aux A surround and aux C right carry the same two at the aux A send. In
    // the sine quarter case, pan 0.5 is step 192, so the left is cos(67.5 degrees) / r, about
    // 0.541, and the right, at step 64, about 1.307.
    const MixCase cases[] = {
        {"sqrt hard left", 0, 0, -1.0f, 0.0f, {1, 0, 0, 0.5, 0, 0, 0, 0, 0}},
        {"sqrt centre", 0, 0, 0.0f, 0.0f, {r, r, 0, r / 2, r / 2, 0, 0, 0, 0}},
        {"sqrt centre divided", 0, 1, 0.0f, 0.0f, {1, 1, 0, 0.5, 0.5, 0, 0, 0, 0}},
        {"sqrt divided limited", 0, 2, -1.0f, 0.0f, {1, 0, 0, 0.5, 0, 0, 0, 0, 0}},
        {"sine centre", 0, 3, 0.0f, 0.0f, {r, r, 0, r / 2, r / 2, 0, 0, 0, 0}},
        {"sine quarter divided", 0, 4, 0.5f, 0.0f,
            {std::cos(192 / 256.0 * M_PI / 2) / r, std::cos(64 / 256.0 * M_PI / 2) / r, 0,
                std::cos(192 / 256.0 * M_PI / 2) / r / 2, std::cos(64 / 256.0 * M_PI / 2) / r / 2, 0, 0, 0, 0}},
        {"linear centre", 0, 6, 0.0f, 0.0f, {0.5, 0.5, 0, 0.25, 0.25, 0, 0, 0, 0}},
        {"linear divided left beyond", 0, 7, -1.0f, 0.0f, {2, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"linear divided limited", 0, 8, -1.0f, 0.0f, {1, 0, 0, 0.5, 0, 0, 0, 0, 0}},
        {"unknown curve is the plain root", 0, 12, 0.0f, 0.0f, {r, r, 0, r / 2, r / 2, 0, 0, 0, 0}},
        {"surround front", 1, 0, 0.0f, 0.0f, {r, r, 0, r / 2, r / 2, 0, 0, 0, 0}},
        {"surround rear", 1, 0, 0.0f, 2.0f, {0, 0, 0.70794576, 0, 0, 0.70794576 / 2, 0, 0, 0}},
        {"surround middle", 1, 0, 0.0f, 1.0f, {r * r, r * r, r * 0.70794576, 0.25, 0.25, r * 0.70794576 / 2, 0, 0, 0}},
        {"dpl2 centre stays in front", 2, 0, 0.0f, 0.0f, {r, r, 0, r / 2, r / 2, 0, 0, 0, 0}},
        {"dpl2 rear", 2, 0, 0.0f, 2.0f, {0, 0, r, 0, 0, r / 2, r, r / 2, 0}},
        {"dpl2 side", 2, 0, 1.0f, 0.5f,
            {l2 * f2, r2 * f2, l2 * b2, l2 * f2 / 2, r2 * f2 / 2, l2 * b2 / 2, r2 * b2, r2 * b2 / 2, 0}},
        {"mono", 3, 0, -1.0f, 0.0f, {0.5, 0.5, 0, 0.25, 0.25, 0, 0, 0, 0}},
    };
    Voice* voice = VoiceManager::GetInstance().AllocVoice(1, 1, 10, nullptr, nullptr);
    ASSERT_NE(voice, nullptr);
    // Only aux A gets a send, so its expected gains are half the main ones and aux B has to stay
    // at 0.
    voice->SetFxSend(0, 0.5f);
    // One voice serves all the cases, so each sets mode, curve, pan and surround pan anew; a value
    // left out would carry over from the case before.
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.name);
        AxManager::GetInstance().SetOutputMode(c.mode);
        voice->SetPanCurve(c.curve);
        voice->SetPan(c.pan);
        voice->SetSurroundPan(c.span);
        uint16_t mix[AxVoice::kMixChannelCount];
        uint16_t remote = 0;
        voice->CalcMixVolumes(0, 0, mix, &remote);
        // The same order as MixCase::expected; the two lists must change together.
        const int slots[9] = {AxVoice::kMainLeft, AxVoice::kMainRight, AxVoice::kMainSurround, AxVoice::kAuxALeft,
            AxVoice::kAuxARight, AxVoice::kAuxASurround, AxVoice::kAuxCLeft, AxVoice::kAuxCRight,
            AxVoice::kAuxCSurround};
        // Gains are cut to whole numbers and held to 16 bits: the linear curve's 2.0 would be
        // 65536 and becomes 65535. The tolerance of 1 covers rounding in the float products.
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(mix[slots[i]], std::min(65535.0, std::floor(c.expected[i] * 32768.0)), 1.0) << i;
        EXPECT_EQ(mix[AxVoice::kAuxBLeft], 0);
    }
}

TEST(VoiceMix, SendsLinesAndStereoChannels)
{
    VoicePoolHarness harness;
    Voice* voice = VoiceManager::GetInstance().AllocVoice(2, 1, 10, nullptr, nullptr);
    ASSERT_NE(voice, nullptr);
    uint16_t mix[AxVoice::kMixChannelCount];
    uint16_t remote = 0;
    auto calc = [&](int32_t channel) { voice->CalcMixVolumes(channel, 0, mix, &remote); };

    // Stereo at centre: each channel to its own side.
    calc(0);
    EXPECT_EQ(mix[AxVoice::kMainLeft], 32768);
    EXPECT_EQ(mix[AxVoice::kMainRight], 0);
    calc(1);
    EXPECT_EQ(mix[AxVoice::kMainLeft], 0);
    EXPECT_EQ(mix[AxVoice::kMainRight], 32768);
    // Balance: the channel keeps its side and the pan reads from the centre.
    voice->SetPanMode(1);
    calc(1);
    EXPECT_EQ(mix[AxVoice::kMainLeft], 0);
    EXPECT_EQ(mix[AxVoice::kMainRight], 23170);

    struct Send {
        float offset, outVolume;
        uint16_t left;
    };
    // The send is 1 plus the offset, held within 0 and 1, and the out volume multiplies it. An
    // offset of -0.5 gives 0.5 * 23170 = 11585, while 2.0 gives no more than the full 23170, which
    // is sqrt(0.5) * 32768 cut to a whole number.
    for (const Send& s : {Send{0.0f, 1.0f, 23170}, Send{-1.0f, 1.0f, 0}, Send{0.0f, 0.5f, 11585},
             Send{-0.5f, 1.0f, 11585}, Send{2.0f, 1.0f, 23170}}) {
        voice->SetMainSend(s.offset);
        voice->SetMainOutVolume(s.outVolume);
        calc(0);
        EXPECT_EQ(mix[AxVoice::kMainLeft], s.left) << s.offset << " " << s.outVolume;
    }
    // The main send is back at full, so the zero main gain below comes from the output line and
    // not from the send.
    voice->SetMainSend(0.0f);
    voice->SetMainOutVolume(1.0f);

    // The remote line alone: no main or aux, the remote gets its send at the centre gain.
    voice->SetFxSend(1, 1.0f);
    voice->SetOutputLine(2);
    voice->SetRemoteSend(0, -0.5f);
    calc(0);
    EXPECT_EQ(mix[AxVoice::kMainLeft], 0);
    EXPECT_EQ(mix[AxVoice::kAuxBLeft], 0);
    // The offset of -0.5 leaves half the send: 0.5 * 0.35355 * 32768 is 5792 after the cut.
    EXPECT_EQ(remote, uint16_t(0.5 * (std::sqrt(0.5) / 2) * 32768));
    // 3 selects the main line as well as the remote, and aux B comes back with it at its full
    // send.
    voice->SetOutputLine(3);
    calc(0);
    EXPECT_EQ(mix[AxVoice::kAuxBLeft], 23170);

    // Each index below is the first one past its range: buses run 0..2, there is one remote, and
    // outs run 0..3. The calls report and return, so all three reports can be read together.
    PanicCapture capture;
    voice->SetFxSend(3, 1.0f);
    voice->SetRemoteSend(1, 0.0f);
    voice->SetVoiceOutParam(4, mw::snd::VoiceOutParam{});
    const std::vector<std::string> reports = capture.Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].find("bus is out of bounds(3)\n0 <= bus < 3 not satisfied."), std::string::npos);
    EXPECT_NE(reports[1].find("remoteIndex is out of bounds(1)\n0 <= remoteIndex < 1 not satisfied."),
        std::string::npos);
    EXPECT_NE(reports[2].find("voiceOutIndex is out of bounds(4)\n0 <= voiceOutIndex <= 3 not satisfied."),
        std::string::npos);
}

TEST(VoiceRunState, StartPauseAndResumeReachTheEngineVoicesAtTheNextFrameAndResumeKeepsTheResampler)
{
    VoicePoolHarness harness;
    VoiceStage& stage = VoiceStage::GetInstance();
    // One channel with two outs holds two engine voices, so each change of run state has to reach
    // both a and b.
    Voice* voice = VoiceManager::GetInstance().AllocVoice(1, 2, 10, nullptr, nullptr);
    ASSERT_NE(voice, nullptr);
    voice->Setup(MakeSampleMemoryWave(mw::snd::kSampleFormatPcm16), 0);
    voice->SetEnvelopeVolume(1.0f, 0.5f);
    voice->SetPitch(2.0f);
    voice->Start();
    AxVoiceHeader* a = voice->GetAxVoice(0, 0)->GetVoice();
    AxVoiceHeader* b = voice->GetAxVoice(0, 1)->GetVoice();
    // Start only records the request; the engine voice stays stopped until UpdateVoices passes it
    // on.
    EXPECT_EQ(a->pending.state, 0);

    stage.UpdateVoices();
    EXPECT_TRUE(voice->IsRun());
    EXPECT_EQ(a->pending.state, 1);
    EXPECT_EQ(b->pending.state, 1);
    EXPECT_EQ(a->pending.src.ratioInteger, 2);
    // The first volume ramps from the envelope's start, up towards its target.
    EXPECT_EQ(a->pending.envelopeLevel, 16383);
    // The level goes from 0.5 (16383) to 1.0 (32767) in 160 steps: 16384 / 160 is 102 in whole
    // numbers.
    EXPECT_EQ(a->pending.envelopeStep, (32767 - 16383) / 160);
    stage.FinishRamps();
    EXPECT_EQ(voice->GetDirtyFlags(), 0);

    // The engine's resampler has moved on; pausing and resuming leave it there.
    a->pending.src.currentFraction = 0x1234;
    // Cleared here so that any resampler bit found set below must come from the pause or the
    // resume.
    a->syncWord = 0;
    voice->Pause(true);
    EXPECT_EQ(a->pending.state, 1);
    stage.UpdateVoices();
    EXPECT_TRUE(voice->IsPause());
    EXPECT_EQ(a->pending.state, 0);
    EXPECT_EQ(b->pending.state, 0);
    voice->Pause(false);
    stage.UpdateVoices();
    EXPECT_EQ(a->pending.state, 1);
    EXPECT_EQ(b->pending.state, 1);
    EXPECT_EQ(a->pending.src.currentFraction, 0x1234);
    EXPECT_EQ(a->syncWord & (kAxChangeSrc | kAxChangeSrcRatio), 0u);

    // A later pitch change sends only the ratio; a later volume ramps from where the last one ended (the
    // target, reached within the frames since).
    voice->SetPitch(1.0f);
    voice->SetVolume(0.5f);
    stage.UpdateVoices();
    EXPECT_EQ(a->pending.src.ratioInteger, 1);
    EXPECT_EQ(a->pending.src.currentFraction, 0x1234);
    EXPECT_NE(a->syncWord & kAxChangeSrcRatio, 0u);
    EXPECT_EQ(a->pending.envelopeLevel, 32767);
    // Half volume is 16383, so the step is -16384 / 160, cut towards zero to -102.
    EXPECT_EQ(a->pending.envelopeStep, (16383 - 32767) / 160);

    // Stop reaches the engine voice at once, without the frame update that Start and Pause wait
    // for.
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(a->pending.state, 0);
}

TEST(VoiceSetup, EveryFormatSetsTheDecoderSoAVoiceThatEndedBeforeDoesNotSilenceTheNext)
{
    VoicePoolHarness harness;
    Voice* voice = VoiceManager::GetInstance().AllocVoice(1, 1, 10, nullptr, nullptr);
    ASSERT_NE(voice, nullptr);
    AxVoiceHeader* header = voice->GetAxVoice(0, 0)->GetVoice();
    AxVoiceRecord* record = harness.Engine().RecordOf(header);
    // Stands for a voice that has played to its end. The mark is on the engine's record, so a new
    // user of the same voice would inherit it unless Setup has the decoder state sent again.
    record->ended = 1;
    voice->Setup(MakeSampleMemoryWave(mw::snd::kSampleFormatPcm16), 0);
    voice->Start();
    // The order matters: UpdateVoices fills in the pending state, and SyncVoices then carries it
    // to the record and mixer block checked below.
    VoiceStage::GetInstance().UpdateVoices();
    harness.Engine().SyncVoices();
    EXPECT_EQ(record->ended, 0);
    EXPECT_EQ(record->mixerBlock.adpcm.gain, 0x800);
    EXPECT_EQ(record->mixerBlock.state, 1);
    EXPECT_EQ(voice->GetFormat(), mw::snd::kSampleFormatPcm16);

    // DSP-ADPCM from sample 30: the decoder starts with the header of frame 2 (samples 28..41).
    voice->Stop();
    const WaveData adpcm = MakeSampleMemoryWave(mw::snd::kSampleFormatDspAdpcm);
    // An ADPCM frame holds 14 samples, so sample 30 is in frame 30 / 14 = 2, two samples past its
    // start.
    voice->Setup(adpcm, 30);
    EXPECT_EQ(header->pending.adpcm.predictorScale, 2);
    EXPECT_EQ(header->pending.adpcm.coefficients[0], 0x800);
    EXPECT_EQ(header->pending.adpcmLoop.predictorScale, 0x21);
    EXPECT_EQ(header->pending.adpcmLoop.history2, 6);
    EXPECT_EQ(voice->GetFormat(), mw::snd::kSampleFormatDspAdpcm);
    EXPECT_EQ(voice->GetPlayPosition(), 30u);

    PanicCapture capture;
    // Only the address is removed from a copy, so the single report below can be put down to it.
    WaveData missing = adpcm;
    missing.channelParam[0].dataAddr = nullptr;
    voice->Setup(missing, 0);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].find("waveParam.channelParam[channelIndex].dataAddr"), std::string::npos);
}

TEST(VoiceEnds, ReleasingItsWaveCancelsItAndAnEngineDropFreesItAndSaysSo)
{
    // Declared before the harness so that it is destroyed after it: voices still held at the
    // harness's shutdown report to this object.
    VoiceOwner owner;
    VoicePoolHarness harness;
    const WaveData wave = MakeSampleMemoryWave(mw::snd::kSampleFormatPcm16, 2);
    Voice* voice = VoiceManager::GetInstance().AllocVoice(2, 1, 10, &VoiceOwner::Callback, &owner);
    ASSERT_NE(voice, nullptr);
    voice->Setup(wave, 0);
    voice->Start();
    harness.Frame();
    // Taken now because the voice gives up its handles when it is freed, and the engine voice's
    // state is checked after that.
    AxVoiceHeader* right = voice->GetAxVoice(1, 0)->GetVoice();

    // Memory that holds neither channel's data leaves it playing.
    auto& dispose = mw::snd::DisposeCallbackManager::GetInstance();
    dispose.DisposeWave(static_cast<const uint8_t*>(wave.channelParam[1].dataAddr) + kWaveBytes, 64);
    EXPECT_TRUE(owner.statuses.empty());
    // Releasing the right channel's data alone cancels the whole stereo voice, and the owner hears
    // of it within this call, before any frame.
    dispose.DisposeWave(wave.channelParam[1].dataAddr, kWaveBytes);
    EXPECT_EQ(owner.statuses, std::vector<uint32_t>{Voice::kCanceled});
    EXPECT_FALSE(voice->IsActive());
    EXPECT_EQ(right->pending.state, 0);
    EXPECT_EQ(VoiceManager::GetInstance().CountActive(), 0);

    // The engine takes one engine voice of a started stereo voice: at the next frame the other is given
    // back, the voice is freed and its owner told.
    owner.statuses.clear();
    voice = VoiceManager::GetInstance().AllocVoice(2, 1, 10, &VoiceOwner::Callback, &owner);
    ASSERT_NE(voice, nullptr);
    voice->Setup(wave, 0);
    voice->Start();
    harness.Frame();
    // Every free engine voice goes to a user above this voice's engine priority.
    for (uint32_t i = 2; i < AxSystem::kVoiceCount; ++i)
        ASSERT_NE(harness.Engine().AcquireVoice(20, 0), nullptr);
    // The voice holds 2 of the 96 engine voices and the loop has taken the other 94 at priority
    // 20. With none free, a request at 17 outranks only the stereo voice, so it has to take one of
    // its two.
    ASSERT_NE(harness.Engine().AcquireVoice(17, 0), nullptr);
    EXPECT_TRUE(owner.statuses.empty());
    harness.Frame();
    EXPECT_EQ(owner.statuses, std::vector<uint32_t>{Voice::kDropDsp});
    EXPECT_FALSE(voice->IsActive());
    EXPECT_EQ(mw::snd::AxVoiceManager::GetInstance().CountInUse(), 0);
    uint32_t freeVoices = 0;
    for (const AxVoiceRecord& record : harness.Engine().voices)
        freeVoices += record.header.priority == 0;
    // 96 less the 94 taken in the loop and the one taken at 17 leaves one: the stereo voice's
    // other half, given back.
    EXPECT_EQ(freeVoices, 1u);
}

TEST(VoiceEnds, AFinishedWaveTellsItsOwnerOnceAndShutDownCancelsTheRest)
{
    VoiceOwner owner;
    VoicePoolHarness harness;
    WaveData wave = MakeSampleMemoryWave(mw::snd::kSampleFormatPcm16);
    // Without a loop, an engine voice found in the zero buffer counts as finished.
    wave.loop = false;
    Voice* finishing = VoiceManager::GetInstance().AllocVoice(1, 1, 10, &VoiceOwner::Callback, &owner);
    Voice* playing = VoiceManager::GetInstance().AllocVoice(1, 1, 10, &VoiceOwner::Callback, &owner);
    ASSERT_NE(finishing, nullptr);
    ASSERT_NE(playing, nullptr);
    for (Voice* voice : {finishing, playing}) {
        voice->Setup(wave, 0);
        voice->Start();
    }
    harness.Frame();
    // The engine has played past the end into the zero buffer.
    AxVoice* handle = finishing->GetAxVoice(0, 0);
    const uint32_t zero = AxVoice::GetDspAddressBySample(AxManager::GetInstance().GetZeroBufferAddress(), 0, 1);
    // The engine keeps the play address as two 16-bit halves, so both have to be set.
    handle->GetVoice()->pending.address.currentAddressHigh = uint16_t(zero >> 16);
    handle->GetVoice()->pending.address.currentAddressLow = uint16_t(zero);
    harness.Frame();
    // A further frame after the end must not tell the owner again.
    harness.Frame();
    EXPECT_EQ(owner.statuses, std::vector<uint32_t>{Voice::kFinished});
    EXPECT_FALSE(finishing->IsActive());
    EXPECT_TRUE(playing->IsRun());

    // The finished voice is already free, so only the one still playing is told, and with
    // kCanceled.
    VoiceManager::GetInstance().Shutdown();
    EXPECT_EQ(owner.statuses, (std::vector<uint32_t>{Voice::kFinished, Voice::kCanceled}));
}

} // namespace

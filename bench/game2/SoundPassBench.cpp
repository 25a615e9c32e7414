// The sound thread's whole 5 ms pass, as the engine's thread runs it once the output voice has given one
// buffer back: the middleware's sound frame (output stage, channels with their envelopes, voices), the
// voice sync, the frame's rendering, the aux effects (a high-quality reverb on aux A, a chorus on aux B,
// as the game's effect presets attach them) and the stream feeding. 64 and 96 channels play looping waves,
// half DSP-ADPCM, half PCM16, at pitches from 0.5 to 1.5, every one sending to both aux buses. The
// "share of 5 ms" counter is the part of the pass's 5 ms that one pass takes on this machine; thread CPU
// time, so the machine's other work does not count. The reference beside it is the render alone of the
// same voices (RenderFrame), measured in the same run: the pass's figure over it shows what the middleware
// frame, the sync and the effects add.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/ThreadClock.h"
#include "mw/snd/Channel.h"
#include "mw/snd/FxBase.h"
#include "mw/snd/FxChorus.h"
#include "mw/snd/FxReverb.h"
#include "mw/snd/SoundThread.h"
#include "support/mw/ChannelPoolHarness.h"
#include "support/mw/SampleMemoryWave.h"

namespace {

alignas(8) uint8_t soundPassStack[8];

// The voices of the engine that the last frame rendered (state running in the renderer's copy).
uint32_t RunningVoices(const AxSystem& engine)
{
    uint32_t running = 0;
    for (const AxVoiceRecord& record : engine.voices)
        running += record.mixerBlock.state == 1 ? 1 : 0;
    return running;
}

// The middleware over the published engine with its pools, frame and effects, and the channels playing.
class SoundPassRig {
public:
    explicit SoundPassRig(uint32_t channelCount)
    {
        soundFrameCreated = mw::snd::SoundThread::GetInstance().Create(4, soundPassStack, sizeof soundPassStack);
        // Each effect's work memory, as the game's presets give it.
        reverb.AttachWorkMemory(reverbWork, sizeof reverbWork);
        chorus.AttachWorkMemory(chorusWork, sizeof chorusWork);
        effectsAttached = mw::snd::AxManager::GetInstance().AppendEffect(0, &reverb) &&
                          mw::snd::AxManager::GetInstance().AppendEffect(1, &chorus);
        static const mw::snd::WaveData adpcm = MakeSampleMemoryWave(mw::snd::kSampleFormatDspAdpcm);
        static const mw::snd::WaveData pcm = MakeSampleMemoryWave(mw::snd::kSampleFormatPcm16);
        for (uint32_t i = 0; i < channelCount; ++i) {
            mw::snd::Channel* channel = mw::snd::Channel::Allocate(1, 1, 64, nullptr, nullptr);
            if (channel == nullptr)
                break;
            channel->SetUserPitch(0.5f + float(i % 11) * 0.1f);
            channel->SetUserPan(float(i % 5) * 0.5f - 1.0f);
            channel->SetFxSend(0, 0.4f);
            channel->SetFxSend(1, 0.2f);
            channel->Start(i % 2 == 0 ? adpcm : pcm, 0, 0);
            channels.push_back(channel);
        }
        // The first pass renders the whole output queue, as at the engine's start; later passes one frame.
        Engine().RunMixerPass();
    }
    ~SoundPassRig()
    {
        for (mw::snd::Channel* channel : channels)
            channel->Stop();
        pools.Frame();
        mw::snd::AxManager::GetInstance().ClearEffect(0);
        mw::snd::AxManager::GetInstance().ClearEffect(1);
    }

    AxSystem& Engine() { return pools.voices.Engine(); }
    // One pass of the engine's thread after the device played one buffer.
    void Pass()
    {
        pools.voices.output.audio.Output().Play(1);
        Engine().RunMixerPass();
    }
    const char* Problem(uint32_t channelCount)
    {
        if (!soundFrameCreated)
            return "the sound frame could not be registered";
        if (!effectsAttached)
            return "an aux effect could not be started";
        if (channels.size() != channelCount)
            return "fewer channels than asked";
        if (RunningVoices(Engine()) != channelCount)
            return "not every channel's voice is rendered";
        return nullptr;
    }

private:
    ChannelPoolHarness pools;
    mw::snd::FxReverbHi reverb;
    mw::snd::FxChorus chorus;
    alignas(8) uint8_t reverbWork[mw::snd::FxBase::kRequiredMemSize] = {};
    alignas(8) uint8_t chorusWork[mw::snd::FxBase::kRequiredMemSize] = {};
    std::vector<mw::snd::Channel*> channels;
    bool soundFrameCreated = false;
    bool effectsAttached = false;
};

void ReportShareOfPass(benchmark::State& state, double seconds)
{
    const double perPass = seconds / double(state.iterations());
    state.counters["us per pass (thread CPU)"] = perPass * 1e6;
    state.counters["share of 5 ms"] = perPass / 0.005;
}

void SoundThreadWholePass(benchmark::State& state)
{
    const uint32_t channelCount = uint32_t(state.range(0));
    SoundPassRig rig(channelCount);
    rig.Pass();
    if (const char* problem = rig.Problem(channelCount)) {
        state.SkipWithError(problem);
        return;
    }
    bench::ThreadTimer timer;
    for (auto _ : state)
        timer.Time([&] { rig.Pass(); });
    ReportShareOfPass(state, timer.Seconds());
    state.counters["voices rendered"] = double(RunningVoices(rig.Engine()));
}
BENCHMARK(SoundThreadWholePass)->Arg(64)->Arg(96)->Unit(benchmark::kMicrosecond);

// The reference: only the render of the same voices, no middleware frame, sync or effects.
void SoundThreadRenderOnly(benchmark::State& state)
{
    const uint32_t channelCount = uint32_t(state.range(0));
    SoundPassRig rig(channelCount);
    rig.Pass();
    if (const char* problem = rig.Problem(channelCount)) {
        state.SkipWithError(problem);
        return;
    }
    std::vector<uint8_t> bytes(AxSystem::kFrameBytes);
    AxBufferSpan output = {bytes.data(), 0, 0};
    bench::ThreadTimer timer;
    for (auto _ : state) {
        timer.Time([&] { rig.Engine().RenderFrame(&output); });
        benchmark::DoNotOptimize(bytes.data());
    }
    ReportShareOfPass(state, timer.Seconds());
}
BENCHMARK(SoundThreadRenderOnly)->Arg(64)->Arg(96)->Unit(benchmark::kMicrosecond);

} // namespace

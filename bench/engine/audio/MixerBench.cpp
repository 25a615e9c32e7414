// Cost of one 5 ms mixing pass (240 frames at 48 kHz) over many voices: 32 kHz stereo sources resampled
// to the output rate, filtered, and spread over the eight-channel bus, as the engine sets them up.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/xaudio2/OfflineAudio.h"

namespace {

void MixPass(benchmark::State& state)
{
    const int voiceCount = int(state.range(0));
    IXAudio2* engine = nullptr;
    CreateOfflineAudioEngine(&engine);
    IXAudio2MasteringVoice* master = nullptr;
    engine->CreateMasteringVoice(&master, 8, 48000);

    // One second of a ramp, shared read-only by every voice.
    std::vector<int16_t> samples(2 * 32000);
    for (size_t i = 0; i < samples.size(); i++)
        samples[i] = int16_t((i * 37) & 0x7FFF);
    XAUDIO2_BUFFER buffer = {};
    buffer.AudioBytes = uint32_t(samples.size() * 2);
    buffer.pAudioData = reinterpret_cast<const BYTE*>(samples.data());

    WAVEFORMATEX format = {WAVE_FORMAT_PCM, 2, 32000, 128000, 4, 16, 0};
    std::vector<IXAudio2SourceVoice*> voices(voiceCount);
    const float matrix[16] = {1, 0, 0, 1, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0.2f, 0, 0, 0.2f};
    for (int v = 0; v < voiceCount; v++) {
        engine->CreateSourceVoice(&voices[v], &format, XAUDIO2_VOICE_USEFILTER, 2.0f);
        voices[v]->SetOutputMatrix(nullptr, 2, 8, matrix);
        voices[v]->SetFrequencyRatio(1.0f + 0.01f * float(v % 10));
        XAUDIO2_FILTER_PARAMETERS filter = {LowPassFilter, 0.5f, 1.0f};
        voices[v]->SetFilterParameters(&filter);
        voices[v]->Start();
    }

    std::vector<float> out(2 * 240);
    for (auto _ : state) {
        for (IXAudio2SourceVoice* voice : voices) {
            XAUDIO2_VOICE_STATE voiceState;
            voice->GetState(&voiceState);
            if (voiceState.BuffersQueued < 2)
                voice->SubmitSourceBuffer(&buffer);
        }
        RenderOfflineAudio(engine, out.data(), 240);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * voiceCount * 240);

    for (IXAudio2SourceVoice* voice : voices)
        voice->DestroyVoice();
    master->DestroyVoice();
    engine->Release();
}

BENCHMARK(MixPass)->Arg(1)->Arg(16)->Arg(64);

} // namespace

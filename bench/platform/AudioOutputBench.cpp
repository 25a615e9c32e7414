// The real-time pace of the audio engine on SDL's dummy output device: source samples played per second of
// wall time as a fraction of the source's rate (1.0 is real time), for a voice at ratio 1 and one at
// ratio 2 (whose fraction should be twice the other's). The tests drive the engine's passes by hand; only
// here does a real device set the pace.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/win32/Thread.h"
#include "platform/xaudio2/XAudio2.h"

namespace {

uint64_t SamplesPlayed(IXAudio2SourceVoice* voice)
{
    XAUDIO2_VOICE_STATE state;
    voice->GetState(&state, 0);
    return state.SamplesPlayed;
}

void DummyDevicePace(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    IXAudio2* engine = nullptr;
    IXAudio2MasteringVoice* master = nullptr;
    if (XAudio2Create(&engine) < 0 || engine->CreateMasteringVoice(&master, 2) < 0) {
        state.SkipWithError("no dummy audio device");
        return;
    }
    constexpr uint32_t kRate = 32000;
    std::vector<int16_t> second(kRate, 0);
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = 2 * kRate;
    IXAudio2SourceVoice* voices[2] = {};
    const float ratios[2] = {1.0f, 2.0f};
    for (int v = 0; v < 2; ++v) {
        engine->CreateSourceVoice(&voices[v], &format);
        XAUDIO2_BUFFER buffer = {};
        buffer.AudioBytes = uint32_t(second.size() * 2);
        buffer.pAudioData = reinterpret_cast<const BYTE*>(second.data());
        for (int i = 0; i < 60; ++i)
            voices[v]->SubmitSourceBuffer(&buffer);
        voices[v]->SetFrequencyRatio(ratios[v]);
        voices[v]->Start();
    }
    Sleep(100); // past the device's start

    double seconds = 0.0;
    uint64_t played[2] = {};
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        uint64_t before[2] = {SamplesPlayed(voices[0]), SamplesPlayed(voices[1])};
        Sleep(250);
        auto t1 = std::chrono::steady_clock::now();
        for (int v = 0; v < 2; ++v)
            played[v] += SamplesPlayed(voices[v]) - before[v];
        seconds += std::chrono::duration<double>(t1 - t0).count();
    }
    state.counters["ratio1_of_real_time"] = double(played[0]) / seconds / kRate;
    state.counters["ratio2_of_real_time"] = double(played[1]) / seconds / kRate;

    for (IXAudio2SourceVoice* voice : voices)
        voice->DestroyVoice();
    master->DestroyVoice();
    engine->Release();
}
BENCHMARK(DummyDevicePace)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

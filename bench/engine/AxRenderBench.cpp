// One frame of the audio voice engine with all 96 voices running: a third each of DSP-ADPCM, PCM16 and
// PCM8, at ratios from 0.5 to 1.5 (a quarter at exactly 1.0), through every listed mixer control and the
// general case. A frame covers 5 ms of sound: the "share of frame" counter is the part of those 5 ms that
// rendering takes on this machine. Under the emulator here that share is larger than native, so the
// reference beside it, the plain sum of the same 96 x 160 samples into one frame, measured in the same
// run, gives the figure that carries over: the frame's cost as a multiple of merely reading its samples.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/ax/AxSampleMemory.h"
#include "console/ax/AxSystem.h"
#include "engine/audio/NullAudioDevice.h"

namespace {

constexpr uint32_t kSampleBytes = 64 * 1024;

void SetUpVoice(AxSystem& engine, uint32_t i, const uint8_t* samples)
{
    static const uint32_t kControls[] = {0x3,      0x1,      0x2,      0x7,      0x10001,  0x20002,  0x200001,
                                         0x210001, 0x400002, 0x420002, 0x600003, 0x630003, 0x630007, 0xE70007};
    AxVoiceHeader* voice = engine.AcquireVoice(1 + i % 31, i);
    AxParamBlock& block = voice->pending;
    const uint16_t formats[] = {kAxFormatAdpcm, kAxFormatPcm16, kAxFormatPcm8};
    const uint16_t format = formats[i % 3];
    const uint32_t byte = uint32_t(uintptr_t(samples));
    const uint32_t start = format == kAxFormatAdpcm ? byte * 2 + 2 : format == kAxFormatPcm16 ? byte / 2 : byte;
    const uint32_t units = format == kAxFormatAdpcm ? kSampleBytes * 2 : format == kAxFormatPcm16 ? kSampleBytes / 2
                                                                                               : kSampleBytes;
    const uint32_t end = start + units - 3;
    block.address = {1, format, uint16_t(start >> 16), uint16_t(start), uint16_t(end >> 16), uint16_t(end),
                     uint16_t(start >> 16), uint16_t(start)};
    block.adpcm = {};
    block.adpcm.coefficients[0] = 1800;
    block.adpcm.coefficients[1] = -700;
    block.adpcm.predictorScale = 0x03;
    block.adpcmLoop = {0x03, 0, 0};
    const uint32_t step = i % 4 == 0 ? 0x10000 : 0x8000 + (i * 0x2F3) % 0x10000;
    block.src = {uint16_t(step >> 16), uint16_t(step), 0, {}};
    for (int target = 0; target < 6; ++target) {
        block.mix.words[target * 2] = uint16_t(0x2000 + i * 64);
        block.mix.words[target * 2 + 1] = uint16_t(i % 2 == 0 ? 0 : -1);
    }
    block.mixerControl = i < 84 ? kControls[i % 14] : 0x4010001;
    block.envelopeLevel = 0x7000;
    block.envelopeStep = 0;
    block.state = 1;
    voice->syncWord = 0x7FFFF;
}

// Noise in sample memory, the same for every benchmark of the run.
const uint8_t* NoiseSamples()
{
    static uint8_t* samples = [] {
        auto* bytes = static_cast<uint8_t*>(AxAllocSampleMemory(kSampleBytes));
        uint32_t noise = 1;
        for (uint32_t i = 0; i < kSampleBytes; ++i) {
            noise = noise * 214013u + 2531011u;
            bytes[i] = uint8_t(noise >> 16);
        }
        return bytes;
    }();
    return samples;
}

// The part of a 5 ms frame that one iteration takes.
void ReportShareOfFrame(benchmark::State& state)
{
    state.counters["share of frame"] =
        benchmark::Counter(double(state.iterations()) * 0.005, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The reference: 160 16-bit samples of each of the 96 voices added into one frame of accumulators, with
// no decoding, resampling, envelope or mixing.
void AxReferenceSum96Voices(benchmark::State& state)
{
    const uint8_t* samples = NoiseSamples();
    std::vector<int32_t> frame(AxSystem::kFrameSamples);
    for (auto _ : state) {
        std::fill(frame.begin(), frame.end(), 0);
        for (uint32_t voice = 0; voice < AxSystem::kVoiceCount; ++voice) {
            const uint8_t* at = samples + voice * 2 * AxSystem::kFrameSamples % (kSampleBytes - 2 * AxSystem::kFrameSamples);
            for (uint32_t i = 0; i < AxSystem::kFrameSamples; ++i)
                frame[i] += int16_t(uint16_t(at[2 * i] << 8 | at[2 * i + 1]));
        }
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    ReportShareOfFrame(state);
}
BENCHMARK(AxReferenceSum96Voices)->Unit(benchmark::kMicrosecond);

void AxRenderFrame96Voices(benchmark::State& state)
{
    const uint8_t* samples = NoiseSamples();
    AxSystem engine;
    engine.Init(RefPtr<AudioDevice>(new NullAudioDevice), false);
    for (uint32_t i = 0; i < AxSystem::kVoiceCount; ++i)
        SetUpVoice(engine, i, samples);
    engine.SyncVoices();
    std::vector<uint8_t> bytes(AxSystem::kFrameBytes);
    AxBufferSpan output = {bytes.data(), 0, 0};
    for (auto _ : state) {
        engine.RenderFrame(&output);
        benchmark::DoNotOptimize(bytes.data());
    }
    ReportShareOfFrame(state);
}
BENCHMARK(AxRenderFrame96Voices)->Unit(benchmark::kMicrosecond);

} // namespace

// One frame of the audio voice engine with all 96 voices running: a third each of DSP-ADPCM, PCM16 and
// PCM8, at ratios from 0.5 to 1.5 (a quarter at exactly 1.0), through every listed mixer control and the
// general case. A frame covers 5 ms of sound: the "share of frame" counter is the part of those 5 ms that
// rendering takes on this machine (under the emulator here, slower than native).
#include <benchmark/benchmark.h>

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

void AxRenderFrame96Voices(benchmark::State& state)
{
    auto* samples = static_cast<uint8_t*>(AxAllocSampleMemory(kSampleBytes));
    uint32_t noise = 1;
    for (uint32_t i = 0; i < kSampleBytes; ++i) {
        noise = noise * 214013u + 2531011u;
        samples[i] = uint8_t(noise >> 16);
    }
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
    state.counters["share of frame"] =
        benchmark::Counter(double(state.iterations()) * 0.005, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(AxRenderFrame96Voices)->Unit(benchmark::kMicrosecond);

} // namespace

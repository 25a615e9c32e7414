#pragma once
// The record that asks a device for a voice.
#include <cstdint>

constexpr uint32_t kAudioSampleInt16 = 0;   // signed 16-bit PCM
constexpr uint32_t kAudioSampleFloat32 = 1; // 32-bit IEEE float

struct AudioFormat {
    uint32_t kind;     // index into the device's table of supported kinds
    int32_t priority;  // kept by the voice; 0 or INT32_MAX in practice
    uint32_t sampleType;
    uint32_t channels;
    uint32_t sampleRate; // Hz
    // Copied by the sound player from its stream; the device layer does not read them.
    uint32_t durationMs;
    uint32_t firstMarker;
    uint32_t secondMarker;
};

// What every device can play: 1 or 2 channels, 8,000 to 48,000 Hz, 16-bit integer or float samples.
bool IsPlayableAudioFormat(const AudioFormat& format);
// Bytes of one sample of one channel: 2 or 4.
uint32_t AudioSampleBytes(uint32_t sampleType);

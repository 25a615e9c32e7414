#pragma once
// The engine's own decoders behind the decoder table's entries: WAV 16-bit PCM, WAV IMA ADPCM, Ogg Vorbis,
// AIFF and MPEG audio (whose reader no platform here has: its files open to nothing).
#include <cstdint>

#include "engine/audio/AudioDecoderTable.h"

class EngineAudioDecoderMaker final : public AudioDecoderMaker {
public:
    // Decoders deliver samples of sampleType (kAudioSampleInt16 or kAudioSampleFloat32).
    explicit EngineAudioDecoderMaker(uint32_t sampleType) : sampleType(sampleType) {}

    AudioDecoder* Create(AudioDecoderFormat format, AudioByteSource* source) override;

private:
    uint32_t sampleType;
};

// Installs the engine's maker (16-bit samples) for the process.
void InstallEngineAudioDecoders();

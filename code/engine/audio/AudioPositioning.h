#pragma once
// What a voice of the engine's sound manager is given from its parameters and the listener: a gain per
// output channel, a Doppler ratio and a low-pass filter value, by the voice's mode: direct gains, a pan
// between the two front speakers, or a place in space (distance, cone, Doppler) panned over eight
// speakers at -30, 30, 90, 135, 225, 270 and 330 degrees (front left, front right, side right, back right,
// back left, side left, front left again).
#include <cstdint>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioVoice.h"

struct AudioListenerPlacement {
    AudioVector3 position = {0, 0, 0};
    AudioVector3 velocity = {0, 0, 0};
    AudioVector3 front = {0, 0, -1}; // unit length or 0
    AudioVector3 up = {0, 1, 0};     // unit length or 0
};

// outputGains has room for eight; the speaker gains are applied in the direct and 3D modes only.
void ComputeVoiceOutput(const AudioListenerPlacement& listener, float volume, const AudioVoice3D& block,
                        const float* speakerGains, uint32_t outputChannels, float* outputGains,
                        float* dopplerRatio, float* filterValue);

// A vector of length 1e-6 or less becomes 0.
AudioVector3 NormalizedOrZero(const AudioVector3& v);

// The sound manager's listener.
class PositionalAudioListener final : public AudioListener {
public:
    // front and up are stored normalised.
    void Place(const AudioVector3& position, const AudioVector3& velocity, const AudioVector3& front,
               const AudioVector3& up);
    const AudioListenerPlacement& Placement() const { return placement; }

    void ComputeVoiceOutput(float volume, const AudioVoice3D& block, const float* speakerGains,
                            uint32_t outputChannels, float* outputGains, float* dopplerRatio,
                            float* filterValue) const override;

private:
    ~PositionalAudioListener() override = default;

    AudioListenerPlacement placement;
};

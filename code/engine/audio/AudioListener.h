#pragma once
// The listener that turns a voice's parameters into what its platform voice is given. The positioning
// arithmetic itself (direct gains, two-dimensional pan, three-dimensional placement with distance, cones
// and Doppler shift) belongs to the sound manager's listener, which implements this interface.
#include <cstdint>

#include "engine/core/RefCounted.h"

struct AudioVoice3D;

class AudioListener : public RefCounted {
public:
    // From the voice's volume, 3D block, eight speaker gains and output channel count: one gain per output
    // channel (outputGains has room for eight), a Doppler ratio and a low-pass filter value.
    virtual void ComputeVoiceOutput(float volume, const AudioVoice3D& block, const float* speakerGains,
                                    uint32_t outputChannels, float* outputGains, float* dopplerRatio,
                                    float* filterValue) const = 0;

protected:
    ~AudioListener() override = default;
};

#pragma once
// An effect that the sound player runs over decoded samples before they reach a voice, and that a voice
// can be given (AudioVoice::SetEffect). Applying one to a voice is the effect's own business.
#include <cstdint>

#include "engine/core/RefCounted.h"

class AudioVoice;
struct AudioStreamFormat;

class AudioEffect : public RefCounted {
public:
    // How long the effect keeps sounding after its input ends; the player feeds that much silence.
    virtual float GetTailSeconds() const { return 0.0f; }
    // bytes of float samples of the stream's format from input to output (both hold bytes).
    virtual void Process(const float* /*input*/, float* /*output*/, uint32_t /*bytes*/,
                         const AudioStreamFormat& /*format*/)
    {
    }
    // The result goes back to SetEffect's caller (0 for success, negative for failure).
    virtual int32_t ApplyToVoice(AudioVoice* voice) = 0;

protected:
    ~AudioEffect() override = default;
};

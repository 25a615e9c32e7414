#pragma once
// An effect that a voice can be given (AudioVoice::SetEffect). The sound player's effects implement it;
// applying one to a voice is the effect's own business.
#include <cstdint>

#include "engine/core/RefCounted.h"

class AudioVoice;

class AudioEffect : public RefCounted {
public:
    // The result goes back to SetEffect's caller (0 for success, negative for failure).
    virtual int32_t ApplyToVoice(AudioVoice* voice) = 0;

protected:
    ~AudioEffect() override = default;
};

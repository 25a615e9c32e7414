#pragma once
// A sound source that records the volume requests the audio loop applies to it.
#include <cstdint>
#include <vector>

#include "engine/audio/SoundSource.h"

class FakeSoundSource final : public SoundSource {
public:
    struct Applied {
        float volume;
        float fadeTime;
        uint32_t requestCount;
        bool operator==(const Applied&) const = default;
    };

    explicit FakeSoundSource(CommandLoop* audioLoop) : SoundSource(audioLoop) {}

    void ApplyVolume(float volume, float fadeTime, uint32_t requestCount) override
    {
        applied.push_back({volume, fadeTime, requestCount});
    }

    std::vector<Applied> applied;
};

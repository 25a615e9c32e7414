#pragma once
// An audio output device whose passes the test runs by hand, as the device's thread would: the device's
// pace is whatever the test makes it. The engine owns the object; the test keeps a pointer to it.
#include <cstdint>
#include <vector>

#include "platform/xaudio2/AudioOutput.h"

class ManualAudioOutput final : public AudioOutput {
public:
    HRESULT Open(uint32_t rate, PassFunction passFunction, void* passContext) override
    {
        sampleRate = rate;
        pass = passFunction;
        context = passContext;
        ++opens;
        return S_OK;
    }
    void Close() override { pass = nullptr; }

    bool IsOpen() const { return pass != nullptr; }

    // frames frames of interleaved stereo, mixed in passes of at most passFrames frames each.
    std::vector<float> Pull(uint32_t frames, uint32_t passFrames = 256)
    {
        std::vector<float> stereo(size_t(frames) * 2, -2.0f);
        for (uint32_t done = 0; IsOpen() && done < frames; done += passFrames)
            pass(context, stereo.data() + size_t(done) * 2, frames - done < passFrames ? frames - done : passFrames);
        return stereo;
    }

    uint32_t sampleRate = 0;
    int opens = 0;

private:
    PassFunction pass = nullptr;
    void* context = nullptr;
};

#pragma once
// A stream voice for the movie tests: it can refuse to open, reports the seconds the test sets, and pulls
// the movie's decoded sound when the test asks, as the audio engine's thread would.
#include <cstdint>
#include <vector>

#include "console/ax/AxSystem.h"
#include "engine/movie/MovieSound.h"
#include "engine/movie/MovieSoundOutput.h"

class FakeMovieSoundOutput final : public MovieSoundOutput {
public:
    bool Open(uint32_t channelCount, uint32_t rate, MovieSound* sound, float volume) override
    {
        ++opens;
        Close();
        if (refuse)
            return false;
        source = sound;
        channels = channelCount;
        sampleRate = rate;
        openVolume = volume;
        return true;
    }
    void Close() override { source = nullptr; }
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }
    void SetGains(float value) override { gain = value; }
    double PlayedSeconds() override { return source != nullptr ? played : -1.0; }

    // One pull of bytes as the voice makes it; the filled count.
    int32_t Pull(std::vector<uint8_t>& buffer, uint32_t reason = kAxStreamPullReason)
    {
        AxStreamRequest request = {buffer.data(), uint32_t(buffer.size()), 0};
        if (source != nullptr)
            source->PullAudio(request, reason);
        return request.filled;
    }

    bool refuse = false;
    bool paused = false;
    uint32_t opens = 0;
    MovieSound* source = nullptr;
    uint32_t channels = 0;
    uint32_t sampleRate = 0;
    float openVolume = 0.0f;
    float gain = -1.0f;
    double played = 0.0;
};

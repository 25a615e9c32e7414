#pragma once
// Where a movie's sound plays: the audio engine's stream voice, which pulls the decoded sound and whose
// played samples are the movie's clock.
#include <cstdint>

class MovieSound;

class MovieSoundOutput {
public:
    virtual ~MovieSoundOutput() = default;
    // Closes any stream first. False, with no stream, when the format is refused or no engine exists.
    virtual bool Open(uint32_t channels, uint32_t sampleRate, MovieSound* source, float volume) = 0;
    virtual void Close() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Both speaker gains.
    virtual void SetGains(float gain) = 0;
    // Seconds played, below 0 without a stream.
    virtual double PlayedSeconds() = 0;
};

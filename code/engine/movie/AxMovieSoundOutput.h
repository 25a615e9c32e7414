#pragma once
// The movie's sound on the emulated console audio engine's stream voice. The engine is looked up at each
// call: it exists only once the game's sound start-up has made it, and a movie before then is silent.
#include "engine/movie/MovieSoundOutput.h"

class AxMovieSoundOutput final : public MovieSoundOutput {
public:
    // Registers the movie pull with the audio engine.
    AxMovieSoundOutput();

    bool Open(uint32_t channels, uint32_t sampleRate, MovieSound* source, float volume) override;
    void Close() override;
    void Pause() override;
    void Resume() override;
    void SetGains(float gain) override;
    double PlayedSeconds() override;
};

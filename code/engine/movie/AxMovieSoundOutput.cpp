/*
 * Passes the movie's sound calls on to the audio engine's stream voice, and hands that voice's
 * pulls back to the MovieSound given to Open, which returns as the pull's user data.
 */
#include "engine/movie/AxMovieSoundOutput.h"

#include "console/ax/AxSystem.h"
#include "engine/movie/MovieSound.h"

namespace {

void PullMovieSound(AxStreamRequest* request, void* userData, uint32_t reason)
{
    if (userData != nullptr && request != nullptr)
        static_cast<MovieSound*>(userData)->PullAudio(*request, reason);
}

} // namespace

// The pull function is registered here, before this object can open a voice that would need it.
AxMovieSoundOutput::AxMovieSoundOutput()
{
    AxSystem::RegisterStreamPull(&PullMovieSound);
}

bool AxMovieSoundOutput::Open(uint32_t channels, uint32_t sampleRate, MovieSound* source, float volume)
{
    AxSystem* engine = AxSystem::Instance();
    return engine != nullptr && engine->OpenStreamVoice(channels, sampleRate, 0, source, volume);
}

void AxMovieSoundOutput::Close()
{
    if (AxSystem* engine = AxSystem::Instance())
        engine->CloseStreamVoice();
}

void AxMovieSoundOutput::Pause()
{
    if (AxSystem* engine = AxSystem::Instance())
        engine->StopStreamVoice();
}

void AxMovieSoundOutput::Resume()
{
    if (AxSystem* engine = AxSystem::Instance())
        engine->StartStreamVoice();
}

void AxMovieSoundOutput::SetGains(float gain)
{
    if (AxSystem* engine = AxSystem::Instance())
        engine->SetStreamVoiceVolume(gain);
}

// Without an engine the answer is -1.0, which a caller can tell from 0.0 seconds played.
double AxMovieSoundOutput::PlayedSeconds()
{
    AxSystem* engine = AxSystem::Instance();
    return engine != nullptr ? engine->GetStreamVoiceTime() : -1.0;
}

/*
 * Plays a movie through the installed movie port beside one shared skip prompt, which Open creates
 * and Update frees once the port no longer reports the movie as playing.
 */
#include "game2/system/flow/GameMovie.h"

#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/MainMoviePort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/ui/SkipPrompt.h"

SkipPrompt* GameMovie::skipPrompt = nullptr;

namespace {

void FreeSkipPrompt()
{
    if (GameMovie::skipPrompt == nullptr)
        return;
    GameMovie::skipPrompt->Release();
    delete GameMovie::skipPrompt;
    // Cleared because Open and Update both come here and would otherwise delete the same prompt
    // twice.
    GameMovie::skipPrompt = nullptr;
}

} // namespace

bool GameMovie::Open(const char* name)
{
    // A prompt left by a movie that was never updated to its end would otherwise leak here.
    FreeSkipPrompt();
    skipPrompt = new SkipPrompt();
    MainMoviePort* movie = MainPortSet.movie;
    if (movie == nullptr || name == nullptr)
        return false;
    char file[64];
    EngineMovieName(name, file, sizeof file);
    return movie->Open(file);
}

bool GameMovie::Update()
{
    MainMoviePort* movie = MainPortSet.movie;
    // The port is updated before it is asked, so a movie that ends in this frame frees its prompt
    // in the same call.
    if (movie != nullptr)
        movie->Update();
    const bool playing = movie != nullptr && movie->IsPlaying();
    if (!playing) {
        FreeSkipPrompt();
        return false;
    }
    if (skipPrompt != nullptr) {
        skipPrompt->Update();
        if (skipPrompt->state == SkipPrompt::kSkipRequested)
            movie->Stop();
    }
    return true;
}

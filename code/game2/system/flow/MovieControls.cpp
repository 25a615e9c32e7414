/*
 * Passes volume, stop and end-of-movie requests to the installed movie port, keeping one flag of
 * its own that stretches a reported end over two polls.
 */
#include "game2/system/flow/MovieControls.h"

#include "game2/system/flow/MainMoviePort.h"
#include "game2/system/flow/MainPorts.h"

namespace {

constexpr float kVolumeScale = 0.007874016f; // 1 / 127

// Set by the poll that finished the movie, so that the next poll reports the end too.
bool g_endLatched = false;

} // namespace

void SetMovieVolume(int32_t volume)
{
    if (MainMoviePort* movie = MainPortSet.movie)
        movie->SetVolume(float(volume) * kVolumeScale);
}

bool StopMovie()
{
    if (MainMoviePort* movie = MainPortSet.movie)
        movie->Stop();
    return true;
}

bool PollMovieEnd()
{
    MainMoviePort* movie = MainPortSet.movie;
    if (movie != nullptr && movie->HasFinished()) {
        movie->Finish();
        // Finish leaves the movie no longer set up, so HasFinished cannot report this end again;
        // the latch carries it to one more poll.
        g_endLatched = true;
        return true;
    }
    if (g_endLatched) {
        g_endLatched = false;
        return true;
    }
    return false;
}

int32_t IsMovieFinished()
{
    MainMoviePort* movie = MainPortSet.movie;
    return movie != nullptr && movie->HasFinished() ? 0 : -1;
}

// Movies in the program: the application makes the engine's movie player at start-up, with its decoder
// thread, and the game's start-up installs it behind the MAIN task's movie port. A game movie named as the
// game data names it opens as the engine's WebM file from the data archive, plays on the render thread
// (its pictures decoded into the planes the draw reads, its sound through the stream voice, whose played
// samples are its clock) and ends by itself at its last picture; a movie that is not there opens nothing.
#include <algorithm>
#include <fstream>

#include "ProgramRun.h"
#include "engine/app/App.h"
#include "game2/system/flow/GameMovie.h"
#include "game2/system/flow/MainMoviePort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/PresenterMoviePort.h"
#include "game2/system/main/GameMain.h"
#include "support/GameStartData.h"
#include "support/ThreadNames.h"
#include "support/WebmWriter.h"

namespace {

using ProgramMovie = ProgramRun;

GameHookTable g_movieGame;
const char* g_movieReportPath = nullptr;
int g_movieTicks = 0;
bool g_opened = false;
bool g_missingOpened = true;
int g_endTick = -1;
std::string g_picture = "none";
bool g_finishedSeen = false;

bool HasThread(const std::string& name)
{
    const std::vector<std::string> names = ProcessThreadNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The game's own tick, then the movie as the game flow drives it: opened on the first tick, then updated
// and drawn each tick while it plays. The report is rewritten each tick.
bool MovieTick()
{
    const bool result = g_movieGame.tick();
    ++g_movieTicks;
    MainMoviePort* port = MainPortSet.movie;
    FramePresenter* presenter = App::Instance() != nullptr ? App::Instance()->Presenter() : nullptr;
    if (g_movieTicks == 1) {
        g_missingOpened = GameMovie::Open("movie/Nowhere.thp");
        GameMovie::Update();
        g_opened = GameMovie::Open("movie/Sample.thp");
    } else if (g_opened && g_endTick < 0) {
        const bool playing = GameMovie::Update();
        // The size of the picture the render thread decoded last (kept after the end). A slow frame may
        // see the whole movie decoded at its first update: the clock is the sound played meanwhile.
        if (PresenterMoviePlayer* player = presenter != nullptr ? presenter->MoviePlayer() : nullptr) {
            const PresenterRect r = player->VideoRect();
            if (r.right > 0)
                g_picture = std::to_string(int(r.right)) + "x" + std::to_string(int(r.bottom));
        }
        if (playing) {
            port->Draw();
        } else {
            g_endTick = g_movieTicks;
            g_finishedSeen = port->HasFinished();
            port->Finish();
        }
    }
    std::ofstream report(g_movieReportPath, std::ios::trunc);
    report << "port " << (port == &PresenterMoviePort() ? "presenter" : port != nullptr ? "other" : "none") << "\n";
    report << "decoder-thread " << HasThread("ZQ MovieDecoder") << "\n";
    report << "missing " << g_missingOpened << "\n";
    report << "opened " << g_opened << "\n";
    report << "picture " << g_picture << "\n";
    report << "ended " << (g_endTick > 0) << " finished " << g_finishedSeen << "\n";
    report << "playing-now " << (port != nullptr && port->IsPlaying()) << "\n";
    report << "presenter " << (presenter != nullptr) << "\n";
    return result;
}

TEST_F(ProgramMovie, TheStartUpInstallsTheEnginePlayerBehindTheGamesMoviePortAndAMoviePlaysToItsEnd)
{
    // A third of a second of pictures with a tone under it.
    std::vector<uint8_t> lumas;
    for (int i = 0; i < 10; ++i)
        lumas.push_back(uint8_t(30 + 20 * i));
    const std::vector<uint8_t> movie = WriteTestMovie(32, 16, lumas, 30.0, 1, 22050, 22050 / 3);
    VfsWriter data;
    AddGameStartData(data);
    data.AddFile("movie/Sample.webm", std::string(movie.begin(), movie.end()));
    folder.Write("game/data.vfs", data.Build());

    const std::string path = folder.Path("movie.txt");
    g_movieReportPath = path.c_str();
    g_movieGame = GameMainHooks();
    GameHookTable hooks = g_movieGame;
    hooks.tick = MovieTick;
    ASSERT_EQ(Wait(StartWithHooks(240, hooks)), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("movie.txt");
    EXPECT_EQ(report,
              "port presenter\ndecoder-thread 1\nmissing 0\nopened 1\npicture 32x16\nended 1 finished 1\nplaying-now 0\n"
              "presenter 1\n")
        << folder.Read("errors.txt");
}

} // namespace

// Movies in the program: the application makes the engine's movie player at start-up, with its decoder
// thread, and the game's start-up installs it behind the MAIN task's movie port. A game movie named as the
// game data names it opens as the engine's WebM file from the data archive, plays on the render thread
// (its pictures decoded into the planes the draw reads, its sound through the stream voice, whose played
// samples are its clock) and ends by itself at its last picture; a movie that is not there opens nothing.
#include <algorithm>
#include <csignal>
#include <fstream>

#include <unistd.h>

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

// A movie whose sound runs far ahead of its first picture, through the program's own threads: a stop a
// moment after the open ends it at the next frame (the frame's update waits for the render thread to have
// run the stop); opened again it plays its sound, shows its picture and a stop then ends it as quickly. A movie whose picture codec is neither VP kind is refused with its
// reason in the log, and a 10-bit one ends without pictures, the log saying why once.
struct AheadRun {
    int ticks = 0;
    int phase = 0; // 0 first open, 1 first play, 2 second play, 3 done
    int stopTick = -1;
    std::vector<int> stopFrames;
    bool reopened = false;
    bool closing = false;
    std::string picture = "none";
};
AheadRun g_ahead;

bool AheadTick()
{
    const bool result = g_movieGame.tick();
    AheadRun& run = g_ahead;
    ++run.ticks;
    MainMoviePort* port = MainPortSet.movie;
    FramePresenter* presenter = App::Instance() != nullptr ? App::Instance()->Presenter() : nullptr;
    PresenterMoviePlayer* player = presenter != nullptr ? presenter->MoviePlayer() : nullptr;
    if (run.ticks == 1) {
        // The 10-bit movie shows nothing and ends by itself.
        GameMovie::Open("movie/Deep.thp");
    } else if (run.phase == 0) {
        if (GameMovie::Update())
            return result;
        port->Finish();
        // Its refusal comes from the decoder's thread: the log tells it.
        GameMovie::Open("movie/Other.thp");
        GameMovie::Update();
        g_opened = GameMovie::Open("movie/Ahead.thp");
        run.phase = g_opened ? 1 : 3;
    } else if (run.phase < 3) {
        const bool playing = GameMovie::Update();
        if (run.phase == 2 && run.stopTick < 0 && player != nullptr && player->VideoRect().right > 0) {
            const PresenterRect r = player->VideoRect();
            run.picture = std::to_string(int(r.right)) + "x" + std::to_string(int(r.bottom));
        }
        const bool stopNow = run.phase == 1 || run.picture != "none";
        if (run.stopTick < 0 && stopNow) {
            run.stopTick = run.ticks;
            port->Stop();
        }
        if (playing) {
            port->Draw();
        } else {
            run.stopFrames.push_back(run.stopTick < 0 ? -1 : run.ticks - run.stopTick);
            port->Finish();
            run.stopTick = -1;
            if (run.phase == 1)
                run.reopened = GameMovie::Open("movie/Ahead.thp");
            run.phase = run.phase == 1 && run.reopened ? 2 : 3;
        }
    }
    std::ofstream report(g_movieReportPath, std::ios::trunc);
    report << "opened " << g_opened << " reopened " << run.reopened << "\n";
    report << "picture " << run.picture << "\n";
    for (const int frames : run.stopFrames)
        report << "stopped-after " << frames << "\n";
    report << "done " << (run.phase == 3) << "\n";
    // Done: the run closes as at the window's close button rather than play on to its frame limit.
    if (run.phase == 3 && !run.closing) {
        run.closing = true;
        kill(getpid(), SIGTERM);
    }
    return result;
}

TEST_F(ProgramMovie, SoundFarAheadOfTheFirstPictureNeverHoldsTheMovieAndAStopEndsItAtTheNextFrame)
{
    // Four and a half seconds of loud stereo noise, more than the sound rings hold, all ahead of three
    // pictures.
    MovieLayout layout;
    layout.channels = 2;
    layout.rate = 48000;
    layout.soundFrames = 48000 * 9 / 2;
    layout.sound.noise = true;
    layout.sound.quality = 1.0f;
    layout.pictureStart = 4.5;
    const std::vector<uint8_t> movie = WriteMovie(24, 16, {40, 80, 120}, 30.0, layout);
    ASSERT_GT(movie.size(), size_t(300 * 1024)) << "the packet and decoded rings hold 288 KB";
    std::vector<WebmTrack> av1(1);
    av1[0].codecId = "V_AV1";
    const std::vector<uint8_t> other = WriteWebm(av1, {{1, 0, true, std::vector<uint8_t>(30, 1)}});
    MovieLayout deepLayout;
    deepLayout.bitDepth = 10;
    const std::vector<uint8_t> deep = WriteMovie(16, 16, {60, 90}, 30.0, deepLayout);
    VfsWriter data;
    AddGameStartData(data);
    data.AddFile("movie/Ahead.webm", std::string(movie.begin(), movie.end()));
    data.AddFile("movie/Deep.webm", std::string(deep.begin(), deep.end()));
    data.AddFile("movie/Other.webm", std::string(other.begin(), other.end()));
    folder.Write("game/data.vfs", data.Build());

    const std::string path = folder.Path("movie.txt");
    g_movieReportPath = path.c_str();
    g_movieGame = GameMainHooks();
    GameHookTable hooks = g_movieGame;
    hooks.tick = AheadTick;
    // The frame limit only ends a run that never gets done (at 60 frames a second, about four times the
    // sound's length).
    ASSERT_EQ(Wait(StartWithHooks(1200, hooks)), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("movie.txt");
    EXPECT_EQ(ReportOne(report, "opened"), "1 reopened 1") << report;
    EXPECT_EQ(ReportOne(report, "picture"), "24x16") << report;
    EXPECT_EQ(ReportOne(report, "done"), "1") << report;
    const std::vector<std::string> stops = ReportValues(report, "stopped-after");
    ASSERT_EQ(stops.size(), 2u) << report;
    for (const std::string& frames : stops)
        EXPECT_EQ(frames, "1") << "the update after the stop finds the movie ended\n" << report;
    const std::string log = folder.Read("saved/KVZ2/kvz2.log");
    const std::string deepLine = "Movie: pictures of 10 bits a sample cannot be shown";
    const size_t deepAt = log.find(deepLine);
    EXPECT_NE(deepAt, std::string::npos) << log;
    EXPECT_EQ(log.find(deepLine, deepAt + 1), std::string::npos) << "said once\n" << log;
    EXPECT_NE(folder.Read("saved/KVZ2/kvz2.log").find("Movie: cannot play the movie: its video codec \"V_AV1\" begins "
                                                      "with neither V_VP8 nor V_VP9"),
              std::string::npos)
        << folder.Read("saved/KVZ2/kvz2.log");
}

} // namespace

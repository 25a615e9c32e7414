// The program as a user starts it, in a child process without a display: it opens its window, paces and
// presents frames, writes its settings on a first start and ends with exit code 0; a second start while
// one runs ends at once with -1, saying so; a start-up that cannot go on ends with 1, saying why; a start
// without a sound device says so in one line.
#include <dlfcn.h>
#include <sys/syscall.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "ProgramRun.h"
#include "ProgramSampleRun.h"
#include "SampleGameDriver.h"
#include "engine/app/RenderLoop.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "support/GameStartData.h"
#include "support/ScopedEnvironment.h"
#include "support/VfsWriter.h"

namespace {

using ProgramStart = ProgramRun;
// Frames enough for the sample's boot to make its save file.
constexpr int kSaveFrames = 300;

TEST_F(ProgramStart, RunsItsFramesWritesTheSettingsAndEndsWithZero)
{
    EXPECT_EQ(Wait(Start(kFrames)), 0);
    const std::string settings = folder.Read("saved/KVZ2/kvz2.ini");
    EXPECT_EQ(settings.rfind("[Version]\r\nVersion=12\r\n", 0), 0u) << settings;
    EXPECT_NE(settings.find("WindowSize=1280,960"), std::string::npos) << settings;
    EXPECT_FALSE(folder.Exists("saved/ZQ_Application")) << "no crash dump";
}

TEST_F(ProgramStart, AnUnreadableGlobalArchiveEndsTheStartUpWithOneSayingSoOnTheErrorOutputAndInTheLog)
{
    VfsWriter data;
    AddBaseSoundTables(data);
    data.AddFile("Global/Global.bin", "junk");
    folder.Write("game/data.vfs", data.Build());
    folder.Write("saved/KVZ2/kvz2.log", "a line of the last run\n");
    EXPECT_EQ(Wait(Start(1 << 30)), 1) << "ended by itself, not by the frame limit";
    const std::string errors = folder.Read("errors.txt");
    const std::string log = folder.Read("saved/KVZ2/kvz2.log");
    EXPECT_EQ(log.find("a line of the last run"), std::string::npos) << "each start empties the log: " << log;
    // The person at the terminal is told why the start-up ends; the game's own report of the read is in the log.
    const char* const ending = "kvz2: the start-up cannot go on: the global archive \"Global/Global.bin\" cannot "
                               "be read from the data archives";
    EXPECT_NE(errors.find(ending), std::string::npos) << errors;
    EXPECT_NE(log.find(ending), std::string::npos) << log;
    const char* const report = "DaRidiziVude: \"Global/Global.bin\" could not be read";
    EXPECT_EQ(errors.find(report), std::string::npos) << errors;
    EXPECT_NE(log.find(report), std::string::npos) << log;
}

// Archives that hold no global archive (junk, or valid ones without it) end the start-up at once with 1
// and a line naming the missing file, rather than leaving the program waiting for it to its frame limit.
TEST_F(ProgramStart, ArchivesWithoutTheGlobalArchiveEndTheStartUpWithOneNamingIt)
{
    struct Case {
        const char* name;
        bool junk;
    };
    for (const Case& c : {Case{"junk archives", true}, Case{"an archive without it", false}}) {
        SCOPED_TRACE(c.name);
        if (c.junk) {
            folder.Write("game/data.vfs", "not an archive at all");
            folder.Write("game/world.vfs", "nor this");
        } else {
            VfsWriter data;
            AddBaseSoundTables(data);
            folder.Write("game/data.vfs", data.Build());
        }
        EXPECT_EQ(Wait(Start(1 << 30)), 1) << "ended by itself, not by the frame limit";
        const std::string errors = folder.Read("errors.txt");
        const std::string log = folder.Read("saved/KVZ2/kvz2.log");
        const char* line = "kvz2: the start-up cannot go on: the global archive \"Global/Global.bin\" is missing "
                           "from the data archives";
        EXPECT_NE(errors.find(line), std::string::npos) << errors;
        EXPECT_NE(log.find(line), std::string::npos) << log;
    }
}

// A start on a machine without a sound device: the person running the program reads one line saying so and,
// of the census of services, only the seams that run no real owner. The sound library's own complaints, why
// no device opened and the whole census are in the log.
TEST_F(ProgramStart, WithoutASoundDeviceTheErrorOutputSaysOnceThatTheGameRunsSilentAndTheLogSaysWhy)
{
    // The sound library reading a configuration without a default device stands for a machine without a
    // sound card, on any host.
    folder.Write("alsa.conf", "");
    ScopedEnvironment environment;
    environment.Set("ALSA_CONFIG_PATH", folder.Path("alsa.conf").c_str());
    audioDriver = "alsa";
    ASSERT_EQ(Wait(Start(kFrames)), 0) << folder.Read("errors.txt");
    const std::string errors = folder.Read("errors.txt");
    const std::string log = folder.Read("saved/KVZ2/kvz2.log");

    const std::string silent = "sound: no sound device could be opened, so the game runs silent\n";
    ASSERT_NE(errors.find(silent), std::string::npos) << errors;
    EXPECT_EQ(errors.find(silent), errors.rfind(silent)) << "once: " << errors;
    EXPECT_EQ(errors.find("ALSA"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("census:"), std::string::npos) << "no census line: " << errors;

    EXPECT_NE(log.find(silent), std::string::npos) << log;
    EXPECT_NE(log.find("audio: "), std::string::npos) << "why SDL opened no device: " << log;
    EXPECT_NE(log.find(" installed\n"), std::string::npos) << "the whole census: " << log;
    // Where the machine has the sound library, SDL tried it and the library's complaints reached the log.
    if (void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        dlclose(library);
        EXPECT_NE(log.find("audio: ALSA lib "), std::string::npos) << log;
    }
}

// A start of the sample shows the person at the terminal nothing they cannot act on: the census, the store
// client's report and the sound stream's buffer size go to the log alone.
TEST_F(ProgramStart, ASampleStartKeepsTheCensusAndTheReportsForTheDebuggerInTheLogAlone)
{
    ASSERT_EQ(CopySampleDataSet(), "");
    // Past the sound's start-up, which opens the stream buffer.
    ASSERT_EQ(Wait(Start(kSaveFrames)), 0) << folder.Read("errors.txt");
    const std::string errors = folder.Read("errors.txt");
    const std::string log = folder.Read("saved/KVZ2/kvz2.log");
    for (const char* line : {"census: ", "StoreClient -- Received stats and achievements from Store",
                             "Sound Strem Buffer Size : "}) {
        EXPECT_EQ(errors.find(line), std::string::npos) << errors;
        EXPECT_NE(log.find(line), std::string::npos) << log;
    }
    const std::vector<std::string> census = ReportValues(log, "census:");
    ASSERT_FALSE(census.empty()) << log;
    EXPECT_NE(census.front().find(" on their defaults, "), std::string::npos) << "the count comes first: " << log;
}

TEST_F(ProgramStart, AGraphicsDeviceThatCannotStartEndsTheStartUpWithOne)
{
    DrawWithGl();
    EXPECT_EQ(Wait(Start(kFrames, "no-such-video-driver")), 1);
    EXPECT_FALSE(folder.Exists("saved/KVZ2/kvz2.ini")) << "the application never started";
}

TEST_F(ProgramStart, TheNullRendererAndHeadlessRunNeedNoDisplayOrGraphicsLibrary)
{
    // No GL library can be loaded in these runs.
    ScopedEnvironment environment;
    environment.Set("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/vendor.json");
    environment.Set("LIBGL_DRIVERS_PATH", "/nonexistent");
    struct Case {
        const char* what;
        bool gl;
        const char* videoDriver;
        std::vector<std::string> arguments;
        int exitCode;
    };
    const Case cases[] = {
        {"GL, which cannot start", true, "offscreen", {}, 1},
        {"the null renderer by the environment setting", false, "offscreen", {}, 0},
        {"--headless, over GL and a video driver that does not exist", true, "no-such-video-driver", {"--headless"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.Path("saved"));
        DrawWithGl(c.gl);
        EXPECT_EQ(Wait(Start(kFrames, c.videoDriver, c.arguments)), c.exitCode) << folder.Read("errors.txt");
        EXPECT_EQ(folder.Exists("saved/KVZ2/kvz2.ini"), c.exitCode == 0);
    }
}

TEST_F(ProgramStart, SecondStartWhileOneRunsEndsWithMinusOne)
{
    struct Case {
        const char* what;
        bool runtimeFolder;
        std::string lockFolder;
    };
    // The data folder does not exist yet when the first start takes the lock there.
    for (const Case& c : {Case{"no runtime folder: the data folder", false, "saved"},
                          Case{"the runtime folder", true, "runtime"}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.Path("saved"));
        withRuntimeFolder = c.runtimeFolder;
        errorFile = "errors.txt";
        pid_t first = Start(1 << 30);
        // The first holds the instance lock once its window exists.
        ASSERT_TRUE(WaitForFile(first, c.lockFolder + "/ZQ_Application.lock")
                    && WaitForFile(first, c.lockFolder + "/ZQ_Application.sock"))
            << "the first instance ended early: " << folder.Read("errors.txt");
        errorFile = "second.txt";
        EXPECT_EQ(Wait(Start(kFrames)), -1);
        EXPECT_EQ(folder.Read("second.txt"),
                  "kvz2: a copy is already running; its window \"Velmora 2\" was brought to the front\n");
        kill(first, SIGKILL);
        int status = 0;
        waitpid(first, &status, 0);
        if (!c.runtimeFolder) {
            EXPECT_FALSE(folder.Exists("runtime/ZQ_Application.lock"));
        }
    }
}

TEST_F(ProgramStart, TerminateAndInterruptEndItAsAClosedWindowDoes)
{
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        std::filesystem::remove_all(folder.Path("saved"));
        pid_t child = Start(1 << 30);
        // The first start writes the settings from App::Init: the program runs by then.
        ASSERT_TRUE(WaitForFile(child, "saved/KVZ2/kvz2.ini"));
        kill(child, signal);
        EXPECT_EQ(Wait(child), 0);
        EXPECT_EQ(folder.Read("saved/KVZ2/kvz2.ini").rfind("[Version]\r\nVersion=12\r\n", 0), 0u);
    }
}

// The hooked game's tick that sends the end signal to its own process, and where the report goes.
int g_endSignal = 0;
const char* g_endReportPath = nullptr;
int g_startTicks = 0;
uint32_t g_framesAtSignal = 0;

// At the process's end: the frames handed to the render thread when the signal was sent and at the end,
// and the ticks run.
void ReportFramesAtEnd()
{
    const RenderLoop* loop = RenderLoop::Instance();
    FILE* report = fopen(g_endReportPath, "w");
    if (report == nullptr)
        return;
    fprintf(report, "ticks %d\nframes at signal %u\nframes at end %u\n", g_startTicks, g_framesAtSignal,
            loop != nullptr ? loop->FramesPosted() : 0xFFFFFFFFu);
    fclose(report);
}

// The second tick, once a frame has been drawn, sends the signal.
bool TickThatEndsItself()
{
    if (++g_startTicks == 2) {
        const RenderLoop* loop = RenderLoop::Instance();
        g_framesAtSignal = loop != nullptr ? loop->FramesPosted() : 0xFFFFFFFFu;
        std::at_quick_exit(ReportFramesAtEnd);
        kill(getpid(), g_endSignal);
    }
    return true;
}

TEST_F(ProgramStart, AnEndSignalDuringTheGameTickEndsItBeforeTheFrameIsDrawn)
{
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        std::filesystem::remove_all(folder.Path("saved"));
        const std::string report = folder.Path("end.txt");
        std::filesystem::remove(report);
        g_endSignal = signal;
        g_endReportPath = report.c_str();
        EXPECT_EQ(Wait(StartWithHooks(1 << 30, ProgramGameHooks(nullptr, TickThatEndsItself, nullptr, nullptr))), 0)
            << folder.Read("errors.txt");
        const std::string text = folder.Read("end.txt");
        EXPECT_EQ(ReportOne(text, "ticks"), "2") << text;
        EXPECT_NE(ReportOne(text, "frames at signal"), "4294967295") << "the run has a render loop";
        EXPECT_EQ(ReportOne(text, "frames at end"), ReportOne(text, "frames at signal"))
            << "no frame handed on for drawing after the signal";
        EXPECT_EQ(folder.Read("saved/KVZ2/kvz2.ini").rfind("[Version]\r\nVersion=12\r\n", 0), 0u)
            << "the program had started";
    }
}

// --- an end signal at each point of the sample's start-up ---

// Where the sample's start-up stands when the run gets the end signal: from the test once a file that the
// start-up writes appears (its log, before the window exists; its settings, while the application's start-up
// runs), or from the run itself on the hooked game's first tick on which the start-up stands there.
enum class EndAt { LogWritten, SettingsWritten, GameInit, SaveCheck, TitleMenu, Logos, StageLoad, Play };

EndAt g_endAt = EndAt::GameInit;
int g_endAtSignal = 0;
std::string g_endAtReport;
GameHookTable g_endAtGame;
sample_game::SampleGameDriver g_endAtDriver;
int g_endAtTicks = 0;
int g_endAtSentOn = -1;
int g_endAtStep = -1;
bool g_endAtTitleSeen = false;

// At the process's end: the tick the run sent the signal on (-1 when it sent none), the MAIN task's step then,
// and the ticks run.
void ReportEndAt()
{
    if (FILE* report = fopen(g_endAtReport.c_str(), "w")) {
        fprintf(report, "sent %d\nstep %d\nticks %d\n", g_endAtSentOn, g_endAtStep, g_endAtTicks);
        fclose(report);
    }
}

void SendEndAt()
{
    if (g_endAtSentOn >= 0)
        return;
    g_endAtSentOn = g_endAtTicks;
    g_endAtStep = MainTask::current != nullptr ? MainTask::current->step : -1;
    kill(getpid(), g_endAtSignal);
}

bool EndAtInit()
{
    std::at_quick_exit(ReportEndAt);
    const bool result = g_endAtGame.init();
    if (g_endAt == EndAt::GameInit)
        SendEndAt();
    return result;
}

bool EndAtTick()
{
    const bool result = g_endAtGame.tick();
    ++g_endAtTicks;
    const bool playing = g_endAtDriver.Step() != nullptr;
    const YbGameTask* main = MainTask::current;
    const int32_t step = main != nullptr ? main->step : -1;
    const auto* title = static_cast<const BwTitle*>(LiveFrontScreen(FrontScreen::Title));
    const bool titleMenu = title != nullptr && title->state == BwTitle::kMenu;
    g_endAtTitleSeen = g_endAtTitleSeen || titleMenu;
    const StageManager* stages = StageManager::Instance();
    const bool stageLoading = g_endAtTitleSeen && stages != nullptr && stages->loadStep != kLoadNothing &&
                              stages->loadStep != kLoadDone;
    if ((g_endAt == EndAt::SaveCheck && step >= 1 && step <= 8) ||
        (g_endAt == EndAt::Logos && (step == 20 || (step >= 104 && step <= 109))) ||
        (g_endAt == EndAt::TitleMenu && titleMenu) || (g_endAt == EndAt::StageLoad && stageLoading) ||
        (g_endAt == EndAt::Play && playing))
        SendEndAt();
    return result;
}

using ProgramStartOnTheSample = ProgramSampleRun;

// A close asked for at any point of the start-up ends the program as a closed window does, with 0: before the
// window exists, while the application's and the game's start-up hold the message pump, in the save check, on
// the title's menu (a save is in use), in the logos that NEW GAME leads through, while the stage loads and in
// play. A run ends on the tick it sends the
// signal on: the frame limit, far beyond where play begins, never ends one.
TEST_F(ProgramStartOnTheSample, AnEndSignalAtEachPointOfTheStartUpEndsItWithZero)
{
    struct Case {
        const char* what;
        EndAt at;
        const char* file;
    };
    const Case cases[] = {
        {"the log written, before the window exists", EndAt::LogWritten, "saved/KVZ2/kvz2.log"},
        {"the settings written, in the application's start-up", EndAt::SettingsWritten, "saved/KVZ2/kvz2.ini"},
        {"in the game's start-up", EndAt::GameInit, nullptr},
        {"in the save check", EndAt::SaveCheck, nullptr},
        {"on the title's menu", EndAt::TitleMenu, nullptr},
        {"in the logos after NEW GAME", EndAt::Logos, nullptr},
        {"while the stage loads", EndAt::StageLoad, nullptr},
        {"in play", EndAt::Play, nullptr},
    };
    constexpr int kEndAtFrames = 20000;
    int index = 0;
    for (const Case& c : cases) {
        const int signal = index++ % 2 == 0 ? SIGTERM : SIGINT;
        SCOPED_TRACE(std::string(c.what) + (signal == SIGTERM ? ", SIGTERM" : ", SIGINT"));
        std::filesystem::remove_all(folder.Path("saved/KVZ2/kvz2.ini"));
        std::filesystem::remove_all(folder.Path("saved/KVZ2/kvz2.log"));
        g_endAtReport = folder.Path("end.txt");
        std::filesystem::remove(g_endAtReport);
        g_endAt = c.at;
        g_endAtSignal = c.file != nullptr ? 0 : signal;
        g_endAtDriver = sample_game::SampleGameDriver();
        g_endAtTicks = 0;
        g_endAtSentOn = -1;
        g_endAtStep = -1;
        g_endAtTitleSeen = false;
        g_endAtGame = GameMainHooks();
        GameHookTable hooks = g_endAtGame;
        hooks.init = EndAtInit;
        hooks.tick = EndAtTick;
        const pid_t child = StartWithHooks(kEndAtFrames, hooks);
        if (c.file != nullptr) {
            ASSERT_TRUE(WaitForFile(child, c.file)) << folder.Read("errors.txt");
            kill(child, signal);
        }
        EXPECT_EQ(Wait(child), 0) << folder.Read("errors.txt");
        const std::string report = folder.Read("end.txt");
        if (c.file != nullptr) {
            const std::vector<std::string> ticks = ReportValues(report, "ticks");
            ASSERT_EQ(ticks.size(), 1u) << report;
            EXPECT_LT(std::stoi(ticks[0]), kEndAtFrames) << "the signal ended it, not the frame limit";
            continue;
        }
        EXPECT_NE(ReportOne(report, "sent"), "-1") << "the start-up got there\n" << report;
        EXPECT_EQ(ReportOne(report, "ticks"), ReportOne(report, "sent")) << "and ended on that tick\n" << report;
    }
}

TEST_F(ProgramStart, MissingDataArchivesEndItAtOnceNamingEachAndWhereItLooked)
{
    struct Case {
        const char* remove;
        std::vector<std::string> missing;
        std::vector<std::string> present;
    };
    for (const Case& c : {Case{"game/data.vfs game/world.vfs", {"data.vfs", "world.vfs"}, {}},
                          Case{"game/world.vfs", {"world.vfs"}, {"data.vfs"}}}) {
        SCOPED_TRACE(c.remove);
        WriteProgramRunFolder(folder);
        std::istringstream names(c.remove);
        for (std::string name; names >> name;)
            std::filesystem::remove(folder.Path(name));
        EXPECT_EQ(Wait(Start(kFrames)), 1);
        const std::string errors = folder.Read("errors.txt");
        const std::string log = folder.Read("saved/KVZ2/kvz2.log");
        for (const std::string& name : c.missing) {
            EXPECT_NE(errors.find("\"" + name + "\" is missing"), std::string::npos) << errors;
            EXPECT_NE(log.find("\"" + name + "\" is missing"), std::string::npos) << "the log says it too: " << log;
        }
        for (const std::string& name : c.present)
            EXPECT_EQ(errors.find("\"" + name + "\""), std::string::npos) << errors;
        EXPECT_NE(errors.find(std::filesystem::canonical(folder.Path("game")).string()), std::string::npos)
            << "names the folder it started in: " << errors;
        EXPECT_FALSE(folder.Exists("saved/KVZ2/kvz2.ini")) << "the application never started";
    }
}

// The files of a folder of the test's folder whose names begin and end as given.
std::vector<std::string> FilesLike(const std::string& folder, const std::string& prefix, const std::string& suffix)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() >= suffix.size()
            && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    return names;
}

// A first start makes the save file. Where it cannot be written (a folder stands in its place, which no
// user, the superuser included, can write a file over, as a read-only save folder stops a user), the
// program goes on and says so, naming the file, on the error output and in the log.
TEST_F(ProgramStart, ASaveFileThatCannotBeWrittenIsSaidOnTheErrorOutputAndInTheLog)
{
    ASSERT_EQ(CopySampleDataSet(), "");
    std::error_code made;
    std::filesystem::create_directories(folder.Path("saved/KVZ2/saves/savedata.bin"), made);
    ASSERT_FALSE(made) << made.message();
    EXPECT_EQ(Wait(Start(kSaveFrames)), 0) << folder.Read("errors.txt");
    const std::string said = "the save file " + folder.Path("saved/KVZ2/saves/savedata.bin") + " cannot be written";
    EXPECT_NE(folder.Read("errors.txt").find(said), std::string::npos) << folder.Read("errors.txt");
    EXPECT_NE(folder.Read("saved/KVZ2/kvz2.log").find(said), std::string::npos) << folder.Read("saved/KVZ2/kvz2.log");
}

TEST_F(ProgramStart, AFaultOnTheMainThreadLeavesTheStoreReportAndTheCrashDumpAndEndsWithMinusOne)
{
    pid_t child = Start(1 << 30);
    ASSERT_TRUE(WaitForFile(child, "saved/KVZ2/kvz2.ini"));
    // The main thread's id is the process's.
    syscall(SYS_tgkill, child, child, SIGSEGV);
    EXPECT_EQ(Wait(child), -1);

    const std::vector<std::string> reports = FilesLike(folder.Path("saved/KVZ2/saves"), "store_", "_crash.vdf");
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = folder.Read("saved/KVZ2/saves/" + reports[0]);
    EXPECT_EQ(report.rfind("store report: code 0xc0000005 build 0x00000000\n", 0), 0u) << report;
    EXPECT_NE(report.find("signal: 11 SIGSEGV"), std::string::npos) << report;

    const std::vector<std::string> dumps = FilesLike(folder.Path("saved/ZQ_Application"), "crash_", ".dmp");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(folder.Read("saved/ZQ_Application/" + dumps[0]).find("access violation"), std::string::npos);
}


} // namespace

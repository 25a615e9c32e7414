// The audio voice engine in the program: the game's init creates it over the platform's audio device, and
// its thread, "AX audio", renders frames from then on, running the sound middleware's frame before each one;
// the middleware's task thread waits for work beside it.
#include <dirent.h>
#include <sched.h>

#include <atomic>
#include <fstream>

#include "ProgramRun.h"
#include "console/ax/AxSystem.h"
#include "game2/system/StandInGame.h"
#include "mw/snd/AxManager.h"
#include "mw/snd/SoundThread.h"

namespace {

using ProgramAudio = ProgramRun;

std::atomic<int> framesBegun{0};
const char* reportPath = nullptr;

bool ThreadRuns(const std::string& wanted)
{
    bool found = false;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* entry = tasks != nullptr ? readdir(tasks) : nullptr) {
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        found = found || name == wanted;
    }
    if (tasks != nullptr)
        closedir(tasks);
    return found;
}

// Counts the sound frames the middleware runs, one before each frame the engine renders.
class FrameCounter : public mw::snd::SoundFrameListener {
public:
    void BeginFrame() override { ++framesBegun; }
};
FrameCounter counter;

bool Init()
{
    const bool result = StandInGameHooks().init();
    mw::snd::SoundThread::GetInstance().AddFrameListener(&counter);
    return result;
}

// Each game frame rewrites the report; the last one stays. Once the sound frame runs, a game frame waits
// for the engine thread's first pass, which renders the whole output queue (16 frames) at once.
bool Tick()
{
    while (mw::snd::SoundThread::GetInstance().IsCreated() && framesBegun.load() < 16)
        sched_yield();
    std::ofstream report(reportPath, std::ios::trunc);
    report << "engine " << (AxSystem::Instance() != nullptr) << "\n";
    report << "thread " << ThreadRuns("AX audio") << "\n";
    report << "output stage " << mw::snd::AxManager::GetInstance().IsInitialized() << "\n";
    report << "sound frames " << (framesBegun.load() >= 16) << "\n";
    report << "task thread " << ThreadRuns("NWTaskThread") << "\n";
    return true;
}

TEST_F(ProgramAudio, TheGamesInitStartsTheEngineWhoseThreadRunsTheSoundFrameBeforeEachFrame)
{
    const std::string path = folder.Path("audio.txt");
    reportPath = path.c_str();
    GameHookTable hooks = StandInGameHooks();
    hooks.init = Init;
    hooks.tick = Tick;
    ASSERT_EQ(Wait(StartWithHooks(kFrames, hooks)), 0);
    EXPECT_EQ(folder.Read("audio.txt"),
        "engine 1\nthread 1\noutput stage 1\nsound frames 1\ntask thread 1\n");
}

} // namespace

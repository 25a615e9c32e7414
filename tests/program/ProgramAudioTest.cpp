// The audio voice engine in the program: the game's init creates it over the platform's audio device, and
// its thread, "AX audio", renders frames from then on.
#include <dirent.h>
#include <sched.h>

#include <atomic>
#include <fstream>

#include "ProgramRun.h"
#include "console/ax/AxSystem.h"
#include "game2/system/StandInGame.h"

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

bool Init()
{
    const bool result = StandInGameHooks().init();
    if (AxSystem* engine = AxSystem::Instance())
        engine->RegisterFrameCallback([] { ++framesBegun; });
    return result;
}

// Each game frame rewrites the report; the last one stays. Once the engine exists, a frame waits for its
// thread's first pass, which renders the whole output queue (16 frames) at once.
bool Tick()
{
    while (AxSystem::Instance() != nullptr && framesBegun.load() < 16)
        sched_yield();
    std::ofstream report(reportPath, std::ios::trunc);
    report << "engine " << (AxSystem::Instance() != nullptr) << "\n";
    report << "thread " << ThreadRuns("AX audio") << "\n";
    report << "frames " << (framesBegun.load() >= 16) << "\n";
    return true;
}

TEST_F(ProgramAudio, TheGamesInitStartsTheEngineWhoseThreadRendersFrames)
{
    const std::string path = folder.Path("audio.txt");
    reportPath = path.c_str();
    GameHookTable hooks = StandInGameHooks();
    hooks.init = Init;
    hooks.tick = Tick;
    ASSERT_EQ(Wait(StartWithHooks(kFrames, hooks)), 0);
    EXPECT_EQ(folder.Read("audio.txt"), "engine 1\nthread 1\nframes 1\n");
}

} // namespace

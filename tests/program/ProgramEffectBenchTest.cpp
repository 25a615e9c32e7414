// The effect bench in the running program: asked for through the developer entry point's environment
// variable, the start-up makes it once the MAIN task runs; it reads its list from the game's data, builds its
// scene, lives on through the game's own flow, selects a kind with the pad and starts that kind's real effect.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/debug/DevEntry.h"
#include "game2/debug/bench/RTest.h"
#include "game2/effect/BossDead.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/GameStartData.h"
#include "support/ScopedEnvironment.h"
#include "support/game2/BenchListWriter.h"
#include "support/game2/RecordingTask.h"

namespace program_effect_bench {
namespace {

GameHookTable g_benchGame;
std::string g_benchReport;
int g_benchTick = -1;
int g_benchReadyAt = -1;
constexpr int kBenchFrames = 200;

RTest* Bench()
{
    const TaskHandle bench = DevTask();
    return bench.IsValid() && bench.task->state != kTaskDying ? static_cast<RTest*>(bench.task) : nullptr;
}

// Runs before the bench in every update pass: once the bench is ready, two presses of "previous" (the boss
// death, two kinds before the first), then the start button held from the next frame on.
void DriveBench(RecordingTask&)
{
    RTest* bench = Bench();
    if (bench == nullptr || bench->state != RTest::kReady)
        return;
    if (g_benchReadyAt < 0)
        g_benchReadyAt = g_benchTick;
    const int since = g_benchTick - g_benchReadyAt;
    GcPadButton* buttons = GcPad::State().buttons;
    if (since < 2) {
        buttons[RTest::kPrevious].hold = buttons[RTest::kPrevious].trigger = 1;
    } else {
        buttons[RTest::kStart].hold = 1;
        buttons[RTest::kStart].trigger = since == 2 ? 1 : 0;
    }
}

// Once the entry point has made the bench, its driver; then each tick "bench" with the tick, whether the
// bench lives, its state, its kind, the kind's name, the class of the boss-death slot's task (-1 for none)
// and whether the stage and object are drawn.
bool BenchTick()
{
    const bool result = g_benchGame.tick();
    if (g_benchTick < 0 && DevTask().task != nullptr) {
        g_benchTick = 0;
        static TaskLog log;
        auto* driver = new RecordingTask(45, "drive", &log);
        driver->onUpdate = DriveBench;
        return result;
    }
    if (g_benchTick < 0)
        return result;
    ++g_benchTick;
    RTest* bench = Bench();
    Task* boss = bench != nullptr ? bench->SlotTask(31) : nullptr;
    if (FILE* report = std::fopen(g_benchReport.c_str(), "a")) {
        std::fprintf(report, "bench %d %d %d %d %s %d %d\n", g_benchTick, int(bench != nullptr),
                     bench != nullptr ? int(bench->state) : -1, bench != nullptr ? bench->kind : -1,
                     bench != nullptr ? bench->KindName() : "-", boss != nullptr ? boss->classIndex : -1,
                     bench != nullptr ? int(bench->DrawsScenery()) : -1);
        std::fclose(report);
    }
    return result;
}

class ProgramEffectBench : public ProgramRun {};

TEST_F(ProgramEffectBench, TheEntryPointMakesTheBenchWhichLoadsOutlivesTheFlowAndStartsTheSelectedEffect)
{
    VfsWriter data;
    AddGameStartData(data);
    AddResidentSoundArchive(data);
    const Bytes list = BenchListWriter().Build();
    data.AddFile(RTest::kListPath, std::string(list.begin(), list.end()));
    folder.Write("game/data.vfs", data.Build());
    g_benchReport = folder.Path("report.txt");
    g_benchGame = GameMainHooks();
    GameHookTable hooks = g_benchGame;
    hooks.tick = BenchTick;
    ScopedEnvironment environment;
    environment.Set(kDevTaskVariable, "RTest");
    ASSERT_EQ(Wait(StartWithHooks(kBenchFrames, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::string errors = folder.Read("errors.txt");
    EXPECT_NE(errors.find("developer task: RTest made\n"), std::string::npos) << errors;
    const std::vector<std::string> ticks = ReportValues(report, "bench");
    ASSERT_GT(ticks.size(), size_t(100)) << report;

    int firstReady = -1;
    for (const std::string& line : ticks) {
        int tick = 0, alive = 0, state = 0;
        std::istringstream(line) >> tick >> alive >> state;
        ASSERT_EQ(alive, 1) << "tick " << tick << report;
        if (firstReady < 0 && state == RTest::kReady)
            firstReady = tick;
    }
    ASSERT_GT(firstReady, 0) << "the list was read and the scene built" << report;

    int tick = 0, alive = 0, state = 0, kind = 0, bossClass = 0, scenery = 0;
    std::string name;
    std::istringstream(ticks.back()) >> tick >> alive >> state >> kind >> name >> bossClass >> scenery;
    EXPECT_EQ(kind, 31) << report;
    EXPECT_EQ(name, "BossDead") << report;
    EXPECT_EQ(bossClass, BossDead::kClassIndex) << "the game's own boss-death effect runs" << report;
    EXPECT_EQ(scenery, 0) << "only the character is drawn while it runs" << report;
}

} // namespace
} // namespace program_effect_bench

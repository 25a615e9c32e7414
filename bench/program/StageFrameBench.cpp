// One whole frame of the game in play, on the null graphics driver: the program's start-up runs in a forked
// child with the game's own hooks (as the program tests start it), brings the main task into play with the
// first character (a body model that draws) and loads a stage; once the stage runs and the player is ready
// and a few frames have settled, kStageMeasured frames are timed. Per frame three figures come out:
// - "tick_ms": thread CPU time of the game's tick alone (task lists, actors, stage, the draw lists built);
// - "frame_thread_ms": thread CPU time of the main thread from one tick's start to the next (the tick plus
//   the frame presenter's work on that thread: submitting to the null device, pacing's own work);
// - "frame_process_ms": CPU time of every thread of the process (and, under the emulator, of its own
//   threads) over the same frames; the sound thread's passes are in it.
// Against the 16.7 ms of a 60 Hz frame: the share of the frame that one frame of play costs. The stage
// here is the fixture's small one (a ground root, no meshes of its own): the figure is the floor of a
// frame of play, its fixed cost before a stage's geometry and its enemies.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <string>

#include "HookedProgramRun.h"
#include "ProgramStageVisit.h"
#include "common/ThreadClock.h"
#include "engine/app/Bootstrap.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/main/GameMain.h"
#include "support/TempFolder.h"
#include "support/engine/ProgramRunFolder.h"
#include "support/ravav/CharacterListWriter.h"

namespace {

constexpr int kStageSettleFrames = 10;
constexpr int kStageMeasured = 60;
constexpr int kStageFrameLimit = 400;
constexpr const char* kStage = "STG0101";

GameHookTable g_stageFrameGame;
std::string g_stageFrameReport;

// The measurement inside the child, written once kStageMeasured frames were timed.
struct FrameSums {
    int settled = 0;
    int measured = 0;
    double tick = 0;
    double frameThread = 0;
    double frameProcess = 0;
    double lastThread = 0;
    double lastProcess = 0;
    bool written = false;
};
FrameSums g_sums;

bool InPlay()
{
    const StageManager* manager = StageManager::Instance();
    return manager != nullptr && manager->state == kStageRunning && manager->loadStep == kLoadDone &&
           MainPortSet.player != nullptr && MainPortSet.player->IsReady();
}

bool StageFrameTick()
{
    static program_stage::VisitSteps steps;
    const double threadStart = bench::ThreadSeconds();
    const double processStart = bench::ProcessSeconds();
    const bool timing = g_sums.settled >= kStageSettleFrames && g_sums.measured < kStageMeasured;
    if (timing && g_sums.lastThread != 0) {
        // The previous tick's start to this one's: one whole frame of the main thread and the process.
        g_sums.frameThread += threadStart - g_sums.lastThread;
        g_sums.frameProcess += processStart - g_sums.lastProcess;
        ++g_sums.measured;
    }
    const bool result = g_stageFrameGame.tick();
    if (timing)
        g_sums.tick += bench::ThreadSeconds() - threadStart;
    steps.Advance(kStage, true);
    if (InPlay() && g_sums.settled < kStageSettleFrames)
        ++g_sums.settled;
    if (g_sums.settled >= kStageSettleFrames) {
        g_sums.lastThread = threadStart;
        g_sums.lastProcess = processStart;
    }
    if (g_sums.measured == kStageMeasured && !g_sums.written) {
        g_sums.written = true;
        // The tick of the frame that opened the timing has no frame before it counted: kStageMeasured frames,
        // kStageMeasured + 1 ticks; the tick sum is scaled back to kStageMeasured.
        const double ticks = g_sums.tick * double(kStageMeasured) / double(kStageMeasured + 1);
        program_stage::ReportLine(g_stageFrameReport, std::to_string(kStageMeasured) + " " + std::to_string(ticks) +
                                                          " " + std::to_string(g_sums.frameThread) + " " +
                                                          std::to_string(g_sums.frameProcess));
    }
    return result;
}

void WriteStageFrameData(TempFolder& folder)
{
    VfsWriter data = program_stage::VisitData();
    data.AddFile("CHR/KEL001.rsl", program_stage::Text(CharacterList({"KEL_IDLE.ga2"}, false, true)));
    program_stage::AddFirstCharacterEquipment(data, program_stage::Text(program_stage::SmallModel("PART")));
    program_stage::WriteVisit(folder, data, kStage, program_stage::StageList(kStage));
}

// One run: false when the child did not reach play and time its frames.
bool RunStageFrames(double* tick, double* frameThread, double* frameProcess)
{
    TempFolder folder;
    WriteProgramRunFolder(folder);
    WriteStageFrameData(folder);
    g_stageFrameReport = folder.Path("report.txt");
    g_stageFrameGame = GameMainHooks();
    GameHookTable hooks = g_stageFrameGame;
    hooks.tick = StageFrameTick;
    if (!RunHookedProgram(folder, kStageFrameLimit, hooks))
        return false;
    std::ifstream report(folder.Path("report.txt"));
    int frames = 0;
    if (!(report >> frames >> *tick >> *frameThread >> *frameProcess) || frames != kStageMeasured)
        return false;
    return true;
}

void StageFrameWithPlayer(benchmark::State& state)
{
    double tick = 0, frameThread = 0, frameProcess = 0;
    for (auto _ : state) {
        double runTick = 0, runThread = 0, runProcess = 0;
        if (!RunStageFrames(&runTick, &runThread, &runProcess)) {
            state.SkipWithError("the program did not reach play with the player on the stage and time its frames");
            return;
        }
        state.SetIterationTime(runThread / kStageMeasured);
        tick += runTick;
        frameThread += runThread;
        frameProcess += runProcess;
    }
    const double frames = double(kStageMeasured) * double(state.iterations());
    state.counters["tick_ms"] = 1000.0 * tick / frames;
    state.counters["frame_thread_ms"] = 1000.0 * frameThread / frames;
    state.counters["frame_process_ms"] = 1000.0 * frameProcess / frames;
    state.counters["share_of_16.7ms"] = frameThread / frames / (1.0 / 60.0);
}
BENCHMARK(StageFrameWithPlayer)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

// Frames of the sample game in play, on the null graphics driver: the data set tool writes the sample's two
// archives, the program's start-up runs in a forked child with the game's own hooks (as the program tests
// start it) and the sample's player takes it through the title into play on the sample stage, where the
// sword is drawn and the two grunts close in. Once the sword is out and a few frames have settled,
// kSampleMeasured frames are timed:
// - "fps": frames per second by the wall clock (pacing holds the program at 60 at most; under the emulator
//   it runs well below that);
// - "frame_thread_ms": thread CPU time of the main thread from one tick's start to the next;
// - "frame_process_ms": CPU time of every thread of the process over the same frames.
// ProgramFrames/null (ProgramFrameRateBench) gives the idle frame of the same program in the same run: the
// difference is what play on the sample stage costs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <string>

#include "HookedProgramRun.h"
#include "SampleGameDriver.h"
#include "common/ThreadClock.h"
#include "engine/app/Bootstrap.h"
#include "game2/system/main/GameMain.h"
#include "support/TempFolder.h"
#include "support/engine/ProgramRunFolder.h"

namespace {

constexpr int kSampleSettleFrames = 10;
constexpr int kSampleMeasured = 120;
// Play begins some 230 frames in under the emulator; the sword's show takes some 130 more.
constexpr int kSampleFrameLimit = 3000;

GameHookTable g_sampleBenchGame;
std::string g_sampleBenchReport;

// The measurement inside the child, written and ended once kSampleMeasured frames were timed.
struct SampleFrameSums {
    sample_game::SampleGameDriver driver;
    int settled = 0;
    int measured = 0;
    double frameThread = 0, frameProcess = 0, frameWall = 0;
    double lastThread = 0, lastProcess = 0, lastWall = 0;
};
SampleFrameSums g_sampleSums;

bool SampleFrameTick()
{
    SampleFrameSums& sums = g_sampleSums;
    const double thread = bench::ThreadSeconds(), process = bench::ProcessSeconds(), wall = bench::WallSeconds();
    if (sums.settled >= kSampleSettleFrames && sums.lastThread != 0) {
        // The previous tick's start to this one's: one whole frame.
        sums.frameThread += thread - sums.lastThread;
        sums.frameProcess += process - sums.lastProcess;
        sums.frameWall += wall - sums.lastWall;
        if (++sums.measured == kSampleMeasured) {
            if (std::ofstream report(g_sampleBenchReport); report)
                report << kSampleMeasured << " " << sums.frameThread << " " << sums.frameProcess << " "
                       << sums.frameWall << "\n";
            _exit(0);
        }
    }
    const bool result = g_sampleBenchGame.tick();
    const Player* player = sums.driver.Step();
    if (player != nullptr && sample_game::SampleGameDriver::SwordReady(*player) && sums.settled < kSampleSettleFrames)
        ++sums.settled;
    if (sums.settled >= kSampleSettleFrames) {
        sums.lastThread = thread;
        sums.lastProcess = process;
        sums.lastWall = wall;
    }
    return result;
}

struct SampleFrameCost {
    double thread = 0, process = 0, wall = 0;
};

// One run: false when the sample was not written or the child did not reach play and time its frames.
bool RunSampleFrames(SampleFrameCost* cost)
{
    TempFolder folder;
    if (!WriteSampleGameFolder(folder))
        return false;
    g_sampleBenchReport = folder.Path("report.txt");
    g_sampleBenchGame = GameMainHooks();
    GameHookTable hooks = g_sampleBenchGame;
    hooks.tick = SampleFrameTick;
    if (!RunHookedProgram(folder, kSampleFrameLimit, hooks))
        return false;
    std::ifstream report(folder.Path("report.txt"));
    int frames = 0;
    return report >> frames >> cost->thread >> cost->process >> cost->wall && frames == kSampleMeasured;
}

void SampleGameInPlay(benchmark::State& state)
{
    SampleFrameCost total;
    for (auto _ : state) {
        SampleFrameCost run;
        if (!RunSampleFrames(&run)) {
            state.SkipWithError("the program did not play the sample into play and time its frames");
            return;
        }
        state.SetIterationTime(run.wall);
        total.thread += run.thread;
        total.process += run.process;
        total.wall += run.wall;
    }
    const double frames = double(kSampleMeasured) * double(state.iterations());
    state.counters["fps"] = frames / total.wall;
    state.counters["frame_thread_ms"] = 1000.0 * total.thread / frames;
    state.counters["frame_process_ms"] = 1000.0 * total.process / frames;
}
BENCHMARK(SampleGameInPlay)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

// Frames per second of the whole program, on the null graphics driver and on GL, in the same run and
// under the same runner (the emulator where the host cannot run 32-bit programs). Each iteration starts
// the program twice in a fresh game folder holding the fixture archives of the program tests, once for
// kShortRun frames and once for kLongRun; the difference between the two is what the extra frames took,
// so start-up and shutdown do not count. Two rates come out: wall-clock frames per second, which the
// program's pacing holds at 60 at most, and the processor time each frame cost (every thread of the
// program and of its runner), which pacing does not hide.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/RunnerExec.h"
#include "support/TempFolder.h"
#include "support/engine/ProgramRunFolder.h"

namespace {

constexpr int kShortRun = 10;
constexpr int kLongRun = 70;

struct RunCost {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
};

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// One run of the program for `frames` frames in a fresh game folder.
RunCost MeasureProgramRun(const char* renderer, int frames)
{
    TempFolder folder;
    WriteProgramRunFolder(folder);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        EnterProgramRunFolder(folder, renderer, frames);
        ExecThroughRunner(KVZ2_RUNNER, {KVZ2_PROGRAM});
    }
    int status = 0;
    rusage usage{};
    RunCost cost;
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return cost;
    cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}

void ProgramFrames(benchmark::State& state, const char* renderer)
{
    double cpu = 0;
    for (auto _ : state) {
        const RunCost shortRun = MeasureProgramRun(renderer, kShortRun);
        const RunCost longRun = MeasureProgramRun(renderer, kLongRun);
        if (!shortRun.ok || !longRun.ok) {
            state.SkipWithError("the program did not run its frames and end with 0");
            return;
        }
        state.SetIterationTime(std::max(longRun.wallSeconds - shortRun.wallSeconds, 1e-3));
        cpu += longRun.cpuSeconds - shortRun.cpuSeconds;
    }
    constexpr int frames = kLongRun - kShortRun;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["cpu_ms_per_frame"] = 1000.0 * cpu / double(frames * state.iterations());
}

BENCHMARK_CAPTURE(ProgramFrames, null, "null")->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(ProgramFrames, gl, "gl")->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);

} // namespace

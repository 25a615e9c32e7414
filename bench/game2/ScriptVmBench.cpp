// VM steps per second on a loop-heavy program: an endless loop that pushes literals and variable
// references, calls a small script function and jumps back.
#include <benchmark/benchmark.h>

#include <vector>

#include "game2/system/script/ScriptVM.h"
#include "support/ScriptAssembler.h"

namespace {

std::vector<uint8_t> LoopProgram()
{
    ScriptAssembler a;
    ScriptCode& loop = a.AddFunction("Main").code;
    loop.Reserve(kScriptInt32, 3);
    uint32_t top = loop.Here();
    loop.Var(kScriptInt32, 3, 1).Int16(500).Int32(100000).EndStatement();
    loop.Var(kScriptInt32, 0, 2).Call(1).EndStatement();
    loop.JumpTo(top);
    a.AddFunction("Helper", kScriptInt32, {kScriptInt32}).code.Var(kScriptInt32, 3, 0).ReturnValue();
    return a.Build();
}

void BM_ScriptVmStepsOnLoop(benchmark::State& state)
{
    std::vector<uint8_t> image = LoopProgram();
    ScriptVM vm;
    if (!vm.Load(image.data(), image.size())) {
        state.SkipWithError("program refused");
        return;
    }
    int64_t steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            steps += vm.Step();
    }
    state.SetItemsProcessed(steps);
    state.counters["steps_per_second"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScriptVmStepsOnLoop);

} // namespace

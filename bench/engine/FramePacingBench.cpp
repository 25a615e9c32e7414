// Frame pacing of the application over a headless main loop: frames per second and the jitter of the
// frame intervals while the game's tick takes 2, 10 or 20 ms of work. The render loop's hand-shake is
// immediate here, so what is measured is the pacing rule with its sleeps around the game's own time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/EngineTimer.h"
#include "engine/app/GameHooks.h"
#include "engine/app/PresenterTestDoubles.h"
#include "platform/win32/Thread.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kFrames = 60;

std::chrono::microseconds tickWork{0};

bool BusyTick()
{
    const auto until = Clock::now() + tickWork;
    while (Clock::now() < until) {
    }
    return true;
}

class TimingParts : public AppParts {
public:
    TimingParts() { device.formatSupport = D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET; }
    bool MountArchive(const char*, uint32_t) override { return true; }
    ID3D11Device* Device() override { return &device; }
    PresenterRenderer* Renderer() override { return &renderer; }
    PresenterGx* Gx() override { return &gx; }
    InputManager* Input() override { return nullptr; }
    PresenterMoviePlayer* MoviePlayer() override { return nullptr; }
    CommandLoop* SaveLoop() override { return nullptr; }
    void BeginFrame() override {}
    void WaitForFrames() override {}
    void EndFrame() override
    {
        frameTimes.push_back(Clock::now());
        renderer.log.clear();
        log.clear();
    }
    void Flush(bool) override {}
    RefPtr<File> OpenForReading(const String&) override { return {}; }
    void Sleep(uint32_t ms) override { ::Sleep(ms); }
    void RunStoreCallbacks() override {}
    bool ResourceRingEmpty() override { return true; }
    float ActionValue(const Settings&, int32_t) override { return 0.0f; }
    void SetCursorPosition(int32_t, int32_t) override {}
    bool CloseOnEndRequest() override { return false; }
    void EndProcess(int) override {}

    FakeDevice device;
    presentertest::RecordingRenderer renderer;
    presentertest::FakeGx gx;
    std::vector<std::string> log;
    std::vector<Clock::time_point> frameTimes;
};

void FramePacing(benchmark::State& state)
{
    EngineTimer::Init();
    tickWork = std::chrono::microseconds(state.range(0) * 1000);
    const GameHookTable saved = GameHooks;
    GameHooks = GameHookTable{};
    GameHooks.appName = "KVZ2";
    GameHooks.settingsFileName = "kvz2.ini";
    GameHooks.tick = BusyTick;

    double fps = 0.0;
    double jitter = 0.0;
    double worst = 0.0;
    for (auto _ : state) {
        TimingParts parts;
        parts.gx.log = &parts.log;
        RefPtr<MainLoop> loop(new MainLoop(nullptr));
        RefPtr<App> app(new App(*loop, parts));
        loop->SetApp(app.Get());
        // No settings file is read: the presenter starts from the defaults.
        app->Init();
        loop->InitApp();
        app->SetFrameLimit(kFrames + 1);
        loop->Run();

        std::vector<double> intervals;
        for (size_t i = 2; i < parts.frameTimes.size(); ++i)
            intervals.push_back(std::chrono::duration<double, std::milli>(parts.frameTimes[i] - parts.frameTimes[i - 1]).count());
        double sum = 0.0;
        for (double ms : intervals)
            sum += ms;
        const double mean = intervals.empty() ? 0.0 : sum / double(intervals.size());
        double squares = 0.0;
        worst = 0.0;
        for (double ms : intervals) {
            squares += (ms - mean) * (ms - mean);
            worst = std::max(worst, std::fabs(ms - mean));
        }
        jitter = intervals.empty() ? 0.0 : std::sqrt(squares / double(intervals.size()));
        fps = mean > 0.0 ? 1000.0 / mean : 0.0;
    }
    state.counters["fps"] = fps;
    state.counters["jitter_ms"] = jitter;
    state.counters["worst_ms"] = worst;
    GameHooks = saved;
}

BENCHMARK(FramePacing)->Arg(2)->Arg(10)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The application over recording parts: start-up order, the frame and its hand-shake with the render loop,
// the sleep when no tick is due, the frame limit and the drain before the process ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "PresenterTestDoubles.h"
#include "engine/app/App.h"
#include "engine/app/EngineTimer.h"
#include "engine/app/FramePacing.h"
#include "engine/app/GameHooks.h"
#include "engine/app/PlatformServices.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "support/engine/FakeAudioDevice.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

using namespace presentertest;
using Log = std::vector<std::string>;

Log* hookLog = nullptr;

class RecordingParts : public AppParts {
public:
    explicit RecordingParts(Log* log) : log(log) { device.formatSupport = D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET; }
    bool MountArchive(const char* name, uint32_t flags) override
    {
        Note("mount " + std::string(name) + " " + std::to_string(flags));
        return true;
    }
    ID3D11Device* Device() override { return &device; }
    PresenterRenderer* Renderer() override { return &renderer; }
    PresenterGx* Gx() override { return &gx; }
    InputManager* Input() override { return nullptr; }
    PresenterMoviePlayer* MoviePlayer() override { return nullptr; }
    CommandLoop* SaveLoop() override { return nullptr; }
    void BeginFrame() override { Note("frame start"); }
    void WaitForFrames() override { Note("wait frames"); }
    void EndFrame() override { Note("frame done"); }
    void Flush(bool wait) override { Note(wait ? "flush wait" : "flush"); }
    RefPtr<File> OpenForReading(const String&) override { return {}; }
    void Sleep(uint32_t ms) override { Note("sleep " + std::to_string(ms)); }
    void RunStoreCallbacks() override { Note("store"); }
    bool ResourceRingEmpty() override
    {
        Note("ring?");
        return --busyPasses < 0;
    }
    float ActionValue(const Settings&, int32_t) override { return 0.0f; }
    void SetCursorPosition(int32_t, int32_t) override {}
    void EndProcess(int exitCode) override { Note("end process " + std::to_string(exitCode)); }
    bool CloseOnEndRequest() override { return std::exchange(endRequested, false); }
    void Note(const std::string& line) { log->push_back(line); }

    Log* log;
    FakeDevice device;
    RecordingRenderer renderer;
    FakeGx gx;
    int busyPasses = 0;
    bool endRequested = false;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EngineTimer::Init();
        saved = GameHooks;
        GameHooks = GameHookTable{};
        GameHooks.appName = "KVZ2";
        GameHooks.settingsFileName = "kvz2.ini";
        GameHooks.init = [] { return Hook("init"); };
        GameHooks.tick = [] { return Hook("tick"); };
        GameHooks.frameBegin = [] { return Hook("frame begin"); };
        GameHooks.frameClear = [] { Hook("frame clear"); };
        hookLog = &log;
        parts.renderer.log.clear();
        parts.gx.log = &log;
        app = new App(*loop, parts); // after the hook table, whose names the settings take
    }
    void TearDown() override
    {
        app = nullptr;
        loop = nullptr;
        GameHooks = saved;
        hookLog = nullptr;
    }
    static bool Hook(const char* name)
    {
        hookLog->push_back(std::string("hook ") + name);
        return true;
    }
    // The renderer's lines join the log where they happened.
    Log Take()
    {
        Log out;
        out.swap(log);
        return out;
    }

    Log log;
    GameHookTable saved{};
    RecordingParts parts{&log};
    RefPtr<MainLoop> loop{new MainLoop(nullptr)};
    RefPtr<App> app;
};

TEST_F(AppTest, InitLoadsSettingsMountsWorldOverDataThenStartsThePresenterAndTheGame)
{
    TempFolder home;
    ScopedEnvironment env;
    env.Set("XDG_DATA_HOME", home.Path("data").c_str());
    ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem())));
    FileSystem::MountFolder(false, String(home.WinPath().c_str()));
    ComPtr<PlatformServices> services(new PlatformServices);
    services->Init(String("KVZ2\\saves"));
    loop->SetDisplayMode(1920, 1080);
    parts.renderer.log.clear();
    ASSERT_TRUE(app->Init());
    EXPECT_TRUE(home.Exists("data/KVZ2/kvz2.ini")) << "a first start writes the settings at once";
    EXPECT_EQ(loop->WindowedSize().width, 1920) << "the windowed start takes the desktop size";
    EXPECT_EQ(loop->WindowedSize().height, 1080);
    EXPECT_EQ(Take(), (Log{"mount data.vfs 0", "mount world.vfs 16", "hook init"}));
    ASSERT_NE(app->Presenter(), nullptr);
    EXPECT_FALSE(parts.renderer.log.empty()) << "the presenter made its targets";
    EXPECT_EQ(app->Presenter()->Viewport().Width(), 640) << "the output size the loop has so far";
    services.Reset();
    FileSystem::Shutdown();
}

TEST_F(AppTest, AFrameWaitsForThePreviousOneAndRunsOneTickElseTheLoopSleeps)
{
    app->Init();
    Take();
    // 9 ms from an empty accumulator: a frame; then 5 ms short of the next one: a sleep.
    app->Tick(0.009f, 0.009f);
    // The default anti-aliasing (1) runs its pass over the drawn frame: a flush and reset of the emulation.
    EXPECT_EQ(Take(), (Log{"frame start", "wait frames", "gx reset", "hook frame clear", "hook frame begin",
                           "hook tick", "gx flush", "gx flush", "gx reset", "frame done", "store"}));
    EXPECT_NEAR(app->Stats().accumulator, -0.0076667f, 1e-6f);
    app->Tick(0.0127f, 0.0217f); // accumulator 5 ms
    EXPECT_EQ(Take(), (Log{"sleep 9", "store"}));

    // A 2 s stall: one frame, the other ticks dropped but counted.
    const uint32_t before = app->Stats().totalTicks;
    app->Tick(2.0f, 2.0f);
    EXPECT_EQ(app->Stats().totalTicks - before, 60u);
    EXPECT_EQ(app->FramesRun(), 2u);

    uint32_t frames = 0, ticks = 0, total = 0;
    ASSERT_TRUE(GetAppFrames(&frames, &ticks, &total));
    EXPECT_EQ(frames, 3u) << "every pass counts";
    EXPECT_EQ(ticks, 60u);
    EXPECT_EQ(total, 61u);
    app = nullptr;
    EXPECT_FALSE(GetAppFrames(&frames, &ticks, &total));
}

TEST_F(AppTest, AnEndAskedForDuringTheGameTickSkipsTheFramesDrawAndPresent)
{
    app->Init();
    Take();
    parts.renderer.log.clear();
    parts.endRequested = true;
    app->Tick(1.0f / 60.0f, 0.0f);
    EXPECT_EQ(Take(), (Log{"frame start", "wait frames", "gx reset", "hook frame clear", "hook frame begin",
                           "hook tick", "gx flush"}));
    // The presenter's draw into the back buffer begins with its bind.
    const auto presents = [&] {
        return std::count_if(parts.renderer.log.begin(), parts.renderer.log.end(),
                             [](const std::string& line) { return line.rfind("bind back", 0) == 0; });
    };
    EXPECT_EQ(presents(), 0) << "nothing drawn";
    EXPECT_EQ(app->FramesRun(), 0u);

    // With no end asked for, the next frame draws and presents again.
    app->Tick(1.0f / 60.0f, 0.0f);
    const Log next = Take();
    EXPECT_EQ(std::vector<std::string>(next.end() - 2, next.end()), (Log{"frame done", "store"}));
    EXPECT_EQ(presents(), 1);
    EXPECT_EQ(app->FramesRun(), 1u);
}

// Every presented frame gets the anti-aliasing pass between the game's drawing and the present while the
// setting asks for it (1); with none (0) the frame is presented as drawn.
TEST_F(AppTest, EachPresentedFrameIsAntiAliasedBeforeItsPresentOnlyWhileTheSettingIsOne)
{
    app->Init();
    struct Case {
        int32_t antiAliasing;
        size_t passes;
    };
    for (const Case& c : {Case{1, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.antiAliasing);
        app->GetSettings().SetAntiAliasing(c.antiAliasing);
        app->Presenter()->CreateRenderTargets();
        parts.renderer.log.clear();
        app->Tick(1.0f / 60.0f, 0.0f);
        app->Tick(1.0f / 60.0f, 0.0f);
        std::vector<size_t> fxaa, presents;
        for (size_t i = 0; i < parts.renderer.log.size(); ++i) {
            if (parts.renderer.log[i].rfind("pipeline 0x18441", 0) == 0)
                fxaa.push_back(i);
            if (parts.renderer.log[i].rfind("bind back", 0) == 0)
                presents.push_back(i);
        }
        ASSERT_EQ(presents.size(), 2u);
        ASSERT_EQ(fxaa.size(), c.passes);
        for (size_t frame = 0; frame < c.passes; ++frame) {
            EXPECT_LT(fxaa[frame], presents[frame]) << "before its own present";
            if (frame > 0) {
                EXPECT_GT(fxaa[frame], presents[frame - 1]) << "after the previous frame's";
            }
        }
    }
}

TEST_F(AppTest, FrameLimitAsksToQuitTheLoopDrainsTheResourceRingWithoutTickingAndTheEndWaitsForTheLastFrame)
{
    app->Init();
    loop->SetApp(app.Get());
    loop->InitApp();
    app->SetFrameLimit(2);
    parts.busyPasses = 3;
    Take();
    for (int i = 0; i < 2; ++i) {
        app->Tick(1.0f / 60.0f, 0.0f);
    }
    ASSERT_TRUE(loop->Flags() & kMainLoopQuit);
    Take();
    loop->Run(); // returns once the resource ring is empty
    EXPECT_EQ(Take(), (Log{"ring?", "ring?", "ring?", "ring?"})) << "no frame, no tick, no store pass";
    EXPECT_EQ(app->FramesRun(), 2u);
    // The second frame was posted and never waited for: the process ends only once it is presented (its
    // screenshot written whole), as the render thread is not stopped before the end.
    loop->QuitApp();
    EXPECT_EQ(Take(), (Log{"wait frames", "end process 0"}));
}

TEST_F(AppTest, SuspendPausesTheEmulatedAudioAndZeroesTheNextStepAndResumeResumesIt)
{
    EXPECT_TRUE(app->Suspend()) << "without the audio engine only the step";
    EXPECT_TRUE(loop->Flags() & kMainLoopZeroStep);
    app->Resume();

    PublishedAudioEngine audio;
    loop->ClearFlags(kMainLoopZeroStep);
    EXPECT_TRUE(app->Suspend());
    EXPECT_TRUE(audio.Paused());
    EXPECT_TRUE(loop->Flags() & kMainLoopZeroStep);
    app->Resume();
    EXPECT_TRUE(audio.Playing());
}

TEST(FramePacing, TicksDueAndTheAccumulatorLeft)
{
    struct Case {
        float accumulator;
        float step;
        uint32_t ticks;
        float accumulatorAfter;
    };
    const Case cases[] = {
        {0.0f, 0.009f, 1, 0.009f - 1.0f / 60.0f},  // 0.54 frame times: more than half, one tick
        {0.0f, 0.008f, 0, 0.008f},                 // 0.48: not yet
        {0.0f, 2.0f, 60, 0.0f},                    // clamped to 1 s
        {0.0f, NAN, 60, 0.0f},                     // not a number counts as 1 s
        {-0.008f, 0.0f, 0, -0.008f},
        {0.01f, 0.03f, 2, 0.04f - 2.0f / 60.0f},   // floor of 2.4
    };
    for (const Case& c : cases) {
        FrameStats stats;
        stats.accumulator = c.accumulator;
        EXPECT_EQ(AdvanceFramePacing(stats, c.step), c.ticks) << c.step;
        EXPECT_NEAR(stats.accumulator, c.accumulatorAfter, 1e-6f) << c.step;
        EXPECT_EQ(stats.frameCount, 1u);
        EXPECT_EQ(stats.totalTicks, c.ticks);
    }
}

TEST(FramePacing, WithOneFrameAsTheLongestStepALatePassRunsOneTickAndNeverCatchesUp)
{
    SetFramePacingLongestStep(1.0f / 60.0f);
    FrameStats stats;
    // Late passes (three frame times, a second, not a number) and on-time ones, in turn.
    const float steps[] = {0.05f, 1.0f, NAN, 0.016f, 0.017f, 0.05f, 0.004f, 0.05f};
    uint32_t ticks = 0;
    for (float step : steps) {
        const uint32_t due = AdvanceFramePacing(stats, step);
        EXPECT_LE(due, 1u) << step;
        ticks += due;
        EXPECT_LT(stats.accumulator, 1.0f / 60.0f) << step;
    }
    EXPECT_EQ(ticks, 7u);
    // Out-of-range settings fall back to the second.
    for (float seconds : {0.0f, -1.0f, 2.0f, float(NAN)}) {
        SetFramePacingLongestStep(seconds);
        FrameStats fresh;
        EXPECT_EQ(AdvanceFramePacing(fresh, 5.0f), 60u) << seconds;
    }
}

TEST(FramePacing, SleepsTheRestOfTheFrameLessTwoMilliseconds)
{
    const struct {
        float accumulator;
        uint32_t ms;
    } cases[] = {{0.005f, 9}, {0.008f, 6}, {-0.008f, 22}, {0.0145f, 0}, {0.0157f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FramePacingSleepMs(c.accumulator), c.ms) << c.accumulator;
}

} // namespace

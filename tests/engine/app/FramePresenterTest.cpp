/*
 * Drives a FramePresenter with doubles in place of renderer, emulation, window host and movie
 * player, and compares the calls they receive. The doubles append text to one shared log, so the
 * tests check the order of calls across them, not just that they happen. Start sets up a presenter
 * and empties the log, and Take returns the entries since the last look and empties it again. A
 * second fixture feeds real input messages through a raw-input manager to see them arrive in the
 * presenter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FramePresenter.h"
#include "PresenterTestDoubles.h"
#include "engine/app/Settings.h"
#include "engine/input/RawInputTestSupport.h"

namespace {

using namespace presentertest;

// Holds the presenter and its doubles. Init isn't called here, so a test can choose its settings
// first, through Start or by itself.
class FramePresenterTest : public ::testing::Test {
protected:
    // Points the other doubles at the renderer's log. With separate logs the order between, say, a
    // movie call and a submit could not be checked.
    FramePresenterTest()
    {
        gx.log = &renderer.log;
        host.log = &renderer.log;
        movie->log = &renderer.log;
    }
    // The settings have to be in place before Init, which reads them to build the targets.
    // Clearing the log afterwards keeps the setup calls out of the test's first comparison.
    void Start(int32_t antiAliasing, UINT deviceSamples, bool force43 = false)
    {
        settings.SetAntiAliasing(antiAliasing);
        settings.SetForce43(force43);
        SampleDevice samples(deviceSamples);
        presenter->Init(samples.device, nullptr, movie.Get());
        renderer.log.clear();
    }
    // Swapping with an empty vector hands the entries over and leaves the log empty for the next
    // step.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(renderer.log);
        return out;
    }

    Settings settings;
    RecordingRenderer renderer;
    FakeGx gx;
    FakeHost host;
    RefPtr<FakeMovie> movie{new FakeMovie()};
    // Declared last because it is given references to the members above, which therefore are built
    // before it and destroyed after it.
    RefPtr<FramePresenter> presenter{new FramePresenter(renderer, gx, host, settings)};
};

using Log = std::vector<std::string>;

TEST_F(FramePresenterTest, InitBuildsTargetsForTheViewportAndSamplesThenCallsTheGame)
{
    settings.SetAntiAliasing(4);
    settings.SetForce43(true);
    SampleDevice samples(4);
    presenter->Init(samples.device, nullptr, movie.Get());
    EXPECT_EQ(presenter->MaxSampleCount(), 4u);
    EXPECT_EQ(presenter->SampleCount(), 4u);
    // The host's output is 1920 x 1080, so forced 4:3 makes targets of 1440 x 1080. The
    // multisampled pair carries s4, while the resolve and filter targets have one sample. The
    // game's hook comes last, when the targets exist.
    EXPECT_EQ(Take(), (Log{"submit", "depth depth_msaa 1440x1080 s4", "color color_msaa 1440x1080 f87 s4",
                           "color color 1440x1080 f87 s1", "color fxaa 1440x1080 f28 s1", "init hook"}));
    EXPECT_EQ(gx.virtualWidth, 854);
    // The sizes grow from the 640 x 480 base to the viewport by 1440 / 640 = 1080 / 480 = 2.25, so
    // 320 x 240 becomes 720 x 540.
    EXPECT_EQ(gx.resizes, (std::vector<std::vector<int32_t>>{
                              {640, 480, 1440, 1080}, {480, 480, 1080, 1080}, {320, 240, 720, 540}, {160, 120, 360, 270}}));

    // FXAA: one sample, no resolve target; more than the device offers is lowered to its maximum.
    struct Case {
        int32_t aa;
        uint32_t inUse;
        bool color;
    };
    // 16 asks for more than the device's 4 and gets 4. 0 and 1 both end up with one sample, and
    // then Color is null because there is nothing to resolve.
    for (Case c : {Case{1, 1, false}, Case{0, 0, false}, Case{16, 4, true}, Case{2, 2, true}}) {
        settings.SetAntiAliasing(c.aa);
        presenter->CreateRenderTargets();
        EXPECT_EQ(presenter->SampleCount(), c.inUse) << c.aa;
        EXPECT_EQ(presenter->Color() != nullptr, c.color) << c.aa;
    }
    // The settings' presentation update rebuilds for a new output.
    host.width = 2560;
    settings.SetForce43(false);
    settings.SetForce169(false);
    // Called through the interface the settings use, after the host's width changed, so the new
    // viewport can only come from this update.
    static_cast<SettingsPresentation&>(*presenter).RequestPresentationUpdate();
    EXPECT_EQ(presenter->Viewport().Width(), 2560);
    EXPECT_EQ(gx.virtualWidth, 1138);
}

TEST_F(FramePresenterTest, PresentResolvesOrDrawsIntoTheViewportAndClearsForTheNextFrame)
{
    Start(4, 4, true); // 1440 x 1080 inside 1920 x 1080: bars
    presenter->Present();
    // A Direct3D resolve can't place or scale the picture, so with bars it goes into the color
    // target first and a draw then puts it between 240 and 1680. The back buffer is cleared to
    // black beforehand because the draw doesn't cover the bars.
    EXPECT_EQ(Take(), (Log{"bind back 1920x1080", "clear back 0,0,0,1", "resolve color_msaa->color f87",
                           "pipeline 0x441", "draw color 0,0,1440,1080 -> 240,0,1680,1080", "flush",
                           "clear frame color_msaa+depth_msaa 0.25,0.5,0.75,1 z0.25"}));

    settings.SetForce43(false); // whole output: the resolve goes straight to the back buffer
    presenter->CreateRenderTargets();
    // Drops the calls made while the targets were rebuilt, so that the next comparison sees
    // Present alone.
    Take();
    presenter->Present();
    // The picture fills the output, so neither the black clear nor the extra draw is needed.
    EXPECT_EQ(Take(), (Log{"bind back 1920x1080", "resolve color_msaa->back f87",
                           "clear frame color_msaa+depth_msaa 0.25,0.5,0.75,1 z0.25"}));

    settings.SetAntiAliasing(1); // single-sample: drawn from color_msaa
    presenter->CreateRenderTargets();
    Take();
    presenter->Present();
    // With one sample there is nothing to resolve, so the scene target is drawn directly.
    EXPECT_EQ(Take(), (Log{"bind back 1920x1080", "pipeline 0x441", "draw color_msaa 0,0,1920,1080 -> 0,0,1920,1080",
                           "flush", "clear frame color_msaa+depth_msaa 0.25,0.5,0.75,1 z0.25"}));
}

TEST_F(FramePresenterTest, FxaaRunsOnlyWithOneSample)
{
    Start(4, 4);
    // The targets have four samples, and the call must leave no trace, not even the flush of the
    // emulation's batch.
    presenter->ApplyFxaa();
    EXPECT_TRUE(Take().empty());

    settings.SetAntiAliasing(1);
    presenter->CreateRenderTargets();
    Take();
    presenter->ApplyFxaa();
    // Draws still in the emulation's batch are posted first, and its cached state is made stale.
    EXPECT_EQ(Take(), (Log{"gx flush", "gx reset", "bind fxaa", "ortho 1920x1080", "pipeline 0x18441 c8",
                           "draw color_msaa 0,0,1920,1080 -> 0,0,1920,1080", "flush", "bind color_msaa",
                           "pipeline 0x1c009 c8", "draw fxaa 0,0,1920,1080 -> 0,0,1920,1080", "flush"}));
    // The filter pass gets the same constants as the preparation.
    ASSERT_EQ(renderer.lastConstants.size(), 32u);
    EXPECT_FLOAT_EQ(renderer.lastConstants[4], 1.0f / 1920.0f);
    EXPECT_FLOAT_EQ(renderer.lastConstants[25], 0.125f);
}

TEST_F(FramePresenterTest, CopyToTextureByPixelFormatKindAndBlur)
{
    Start(1, 8);
    // Edges of the source, so the copy is 330 - 10 = 320 wide and 260 - 20 = 240 high.
    const PresenterViewport rect = {10, 20, 330, 260};
    // What each copy has to end with, even when nothing was drawn: the scene targets bound again,
    // the saved state restored and the emulation's cached state reset.
    const Log tail = {"bind color_msaa+depth_msaa", "restore", "gx reset", "frame clear hook"};
    // Takes the list by value, so appending the tail doesn't alter the head that later cases
    // reuse.
    auto with = [&](Log head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Log head = {"gx flush", "save 15 clear", "bind texture 0,0,320,240", "ortho 320x240"};

    struct KindCase {
        int32_t kind;
        const char* pipeline;
    };
    for (KindCase c : {KindCase{1, "pipeline 0x10441"}, KindCase{3, "pipeline 0x14441"},
                       KindCase{4, "pipeline 0xc441"}, KindCase{6, "pipeline 0x441"}}) {
        // Blur level 100 is past the range that blurs, so this is a plain copy and the kind alone
        // picks the pipeline.
        presenter->CopyToTexture(rect, nullptr, c.kind, 100);
        Log expected = head;
        expected.insert(expected.end(), {c.pipeline, "draw color_msaa 10,20,330,260 -> 0,0,320,240", "flush"});
        EXPECT_EQ(Take(), with(expected)) << c.kind;
    }
    presenter->CopyToTexture(rect, nullptr, 2, 100); // unknown kind: nothing drawn, the pass still ends
    EXPECT_EQ(Take(), with(head));

    // Depth copies draw the depth target into the destination, also when a blur is asked for (only
    // colour copies blur).
    gx.pixelFormat = 3;
    Log depth = head;
    depth.insert(depth.end(), {"pipeline 0x8441", "draw depth_msaa 10,20,330,260 -> 0,0,320,240", "flush"});
    for (int32_t blurLevel : {100, 5}) {
        presenter->CopyToTexture(rect, nullptr, 1, blurLevel);
        EXPECT_EQ(Take(), with(depth)) << blurLevel;
    }
    // For this format the pass is opened and closed without a draw, although kind 1 has a
    // pipeline.
    gx.pixelFormat = 0;
    presenter->CopyToTexture(rect, nullptr, 1, 100);
    EXPECT_EQ(Take(), with(head));

    // Blurred: across into the spare target (which the rectangle then fills), then down from all of it into
    // the destination through the one-channel blur, whatever the kind.
    gx.pixelFormat = 1;
    for (int32_t kind : {1, 3, 4, 6, 2}) {
        presenter->CopyToTexture(rect, nullptr, kind, 5);
        // The step is one texel of the full-size target, 1 / 1920 across and then 1 / 1080 down,
        // and level 5 gives 13 taps. The destination is bound only for the second draw. Kind 2,
        // which a plain copy doesn't draw, is blurred as well.
        EXPECT_EQ(Take(), with({"gx flush", "save 15 clear", "ortho 320x240", "bind fxaa",
                                "blur 0x20441 step 0.000520833,0 taps 13",
                                "draw color_msaa 10,20,330,260 -> 0,0,320,240", "flush", "bind texture 0,0,320,240",
                                "blur 0x24441 step 0,0.000925926 taps 13", "draw fxaa 0,0,1920,1080 -> 0,0,320,240",
                                "flush"}))
            << kind;
    }
}

TEST_F(FramePresenterTest, MoviesOpenPlayDrawAndReportTheirState)
{
    Start(1, 8, true);
    settings.SetCutsceneVolume(0.5f);
    // The game asks for the console's file name. The extension is replaced by the given one before
    // the host opens the movie.
    EXPECT_EQ(OpenConsoleMovie(*presenter, "movie/op.thp", ".webm"), movie.Get());
    EXPECT_EQ(host.opened, std::vector<std::string>{"movie/op.webm"});
    EXPECT_EQ(Take(), (Log{"movie open", "submit block", "movie play 0.500000", "submit block"}));
    // One request for opening and one for playing. The player hasn't processed either yet, so its
    // reported state is still out of date.
    EXPECT_EQ(movie->requestCount, 2);

    // Requests still pending: the requested state answers.
    EXPECT_TRUE(presenter->MoviePlaying());
    // Once the processed count has caught up with the requests, the reported state counts, and the
    // same question now gives false.
    movie->processedCount = 2;
    movie->reportedState = PresenterMoviePlayer::kStopped;
    EXPECT_FALSE(presenter->MoviePlaying());
    EXPECT_EQ(Take(), (Log{"movie query", "flush wait", "movie query", "flush wait"}));
    // The update goes ahead of the query, so the answer already sees a movie that ended at this update.
    EXPECT_FALSE(presenter->UpdateMovie());
    EXPECT_EQ(Take(), (Log{"movie update", "movie query", "flush wait"}));
    presenter->SetMovieVolume(0.25f);
    EXPECT_EQ(Take(), (Log{"movie volume 0.250000"}));

    presenter->DrawMovieFrame();
    // The 1280 x 704 movie picture is drawn to the movie rectangle of a 1440 x 1080 viewport, rows
    // 72 to 864. As with copies, the pass ends with the state restored and the emulation's cache
    // reset.
    EXPECT_EQ(Take(), (Log{"save 15 clear", "ortho 1440x1080", "pipeline 0x4001", "movie samplers",
                           "movie draw 0,0,1280,704 -> 0,72,1440,864", "restore", "gx reset", "frame clear hook"}));

    presenter->DrawMovieTexture({10, 20, 330, 200});
    EXPECT_EQ(Take(), (Log{"movie texture -> 10,20,330,200"}));

    presenter->RequestMovieStop();
    presenter->StopMovie();
    // The two stop calls together add a single request, from 2 to 3.
    EXPECT_EQ(movie->requestCount, 3);
    EXPECT_EQ(Take(), (Log{"movie stop", "submit block", "movie stop wait", "flush wait"}));

    host.openFails = true;
    // A failed open gives null and must not touch the player, so the log stays empty.
    EXPECT_EQ(presenter->OpenMovie("missing.webm"), nullptr);
    EXPECT_TRUE(Take().empty());
}

TEST_F(FramePresenterTest, PointerAndKeyQueriesFollowModeAndActivity)
{
    Start(1, 8, true); // viewport 240..1680 x 0..1080, virtual width 854
    uint8_t current[128] = {};
    uint8_t previous[128] = {};
    // Down now and up in the previous state, so these keys count both as held and as newly
    // pressed.
    current[57] = 1;
    current[17] = 1;
    PresenterMouse mouse;
    mouse.x = 960;
    mouse.y = 540;
    presenter->SetInput(KeyStates{128, current, previous}, mouse);

    float x = 0, y = 0;
    ASSERT_TRUE(presenter->PointerPosition(false, &x, &y));
    EXPECT_FLOAT_EQ(x, 427.0f);
    EXPECT_FLOAT_EQ(y, 240.0f);
    EXPECT_TRUE(presenter->PointerInRect(427, 240, 10, 10, 0));
    EXPECT_TRUE(presenter->PageUpHeld());
    EXPECT_FALSE(presenter->PageDownHeld());
    EXPECT_EQ(presenter->KeyboardPadBitsIfActive(), 0x20u);

    presenter->SetKeyboardNavigation(true);
    EXPECT_FALSE(presenter->PointerPosition(false, &x, &y));
    // Passing true asks for the position even during keyboard navigation. It doesn't help while a
    // pad is in use or the window is inactive, as the checks below show.
    EXPECT_TRUE(presenter->PointerPosition(true, &x, &y));
    EXPECT_FALSE(presenter->PointerInRect(427, 240, 10, 10, 0));
    presenter->SetKeyboardNavigation(false);

    settings.SetPadInUse(true);
    EXPECT_FALSE(presenter->PointerPosition(true, &x, &y));
    settings.SetPadInUse(false);
    host.active = false;
    EXPECT_FALSE(presenter->PointerPosition(true, &x, &y));
    EXPECT_FALSE(presenter->PageUpHeld());
    EXPECT_EQ(presenter->KeyboardPadBitsIfActive(), 0u);
}

// Lets a test hold the settings directly. The other members do nothing, so the held flag is the
// only thing that can change the frame.
class HeldSettings : public FrameInputSettings {
public:
    bool IsHeld() override { return held; }
    bool PadInUse() override { return false; }
    void SetPadInUse(bool) override {}
    void HandleHotKeys(const KeyStates&) override {}
    bool held = false;
};

// Its RunTick writes into the shared log, which places the tick among the presenter's own calls.
// The pointer has to be set before RunFrame.
class TickHost : public FrameInputHost {
public:
    bool IsAppActive() override { return true; }
    void HideCursor() override {}
    void ShowCursor() override {}
    bool GetClientArea(int32_t*, int32_t*, int32_t*, int32_t*) override { return false; }
    void MoveCursor(int32_t, int32_t) override {}
    float ReadActionValue(int32_t) override { return 0.0f; }
    void RunTick() override { log->push_back("tick hook"); }
    std::vector<std::string>* log = nullptr;
};

TEST_F(FramePresenterTest, FrameRunsHooksAndOneTickUnlessTheSettingsAreHeld)
{
    Start(4, 4);
    HeldSettings held;
    TickHost tick;
    tick.log = &renderer.log;
    presenter->RunFrame(nullptr, held, tick);
    // The tick runs after the targets are bound and the begin hook has been called, and the
    // emulation's remaining draws are flushed after it.
    EXPECT_EQ(Take(), (Log{"bind color_msaa+depth_msaa", "gx reset", "frame clear hook", "frame begin hook",
                           "tick hook", "gx flush"}));
    held.held = true; // the configuration tool runs: the frame goes on without input or tick
    presenter->RunFrame(nullptr, held, tick);
    EXPECT_EQ(Take(), (Log{"bind color_msaa+depth_msaa", "gx reset", "frame clear hook", "frame begin hook",
                           "gx flush"}));
}

// The presenter's input states attached to the devices of a raw-input manager, as the frame leaves them.
class FramePresenterInputTest : public inputtest::RawInputFixture {
protected:
    class Host : public FrameInputHost {
    public:
        bool IsAppActive() override { return true; }
        void HideCursor() override {}
        void ShowCursor() override {}
        bool GetClientArea(int32_t*, int32_t*, int32_t*, int32_t*) override { return false; }
        void MoveCursor(int32_t, int32_t) override {}
        float ReadActionValue(int32_t) override { return 0.0f; }
        void RunTick() override {}
    };

    // One frame of input, in the order the data travels: the manager collects posted messages,
    // Step reads the devices, and TakeFrameInput copies the result to where the presenter's
    // queries look. With another order the queries would answer from the frame before.
    void Frame()
    {
        manager->Update(1.0f / 60.0f);
        SettingsFrameInput view(settings);
        presenter->Input().Step(manager.Get(), view, frameHost);
        presenter->TakeFrameInput();
    }

    Settings settings;
    RecordingRenderer renderer;
    FakeGx gx;
    FakeHost host;
    Host frameHost;
    std::vector<std::string> log;
    RefPtr<FramePresenter> presenter{new FramePresenter(renderer, gx, host, settings)};
};

TEST_F(FramePresenterInputTest, InitAttachesTheManagersPadKeyboardAndMouse)
{
    gx.log = &log;
    host.log = &log;
    renderer.log.clear();
    Build();
    // The pad has to be present before Init, which attaches the presenter's input to what the
    // manager offers at that time.
    xinputPads[0]->present = true;
    SampleDevice samples(1);
    presenter->Init(samples.device, manager.Get(), nullptr);
    FrameInput& input = presenter->Input();
    EXPECT_TRUE(input.keyboardKeys.IsBound());
    EXPECT_TRUE(input.mouseButtons.IsBound());
    EXPECT_TRUE(input.pointer.IsBound());
    EXPECT_EQ(input.padAxes.Device(), xinputPads[0].Get()) << "the first pad registered";
    EXPECT_EQ(input.padButtons.Device(), xinputPads[0].Get());

    PostKey(0x52, 0x13, 0); // R
    // Posted before the frame together with the key, so a single update has to deliver the press,
    // the wheel and the movement.
    PostMouse(MOUSE_MOVE_RELATIVE, RI_MOUSE_LEFT_BUTTON_DOWN | RI_MOUSE_WHEEL, 120, 3, -2);
    Frame();
    EXPECT_EQ(presenter->KeyboardPadBitsIfActive(), 0x20u);
    const PresenterMouse* mouse = presenter->Mouse();
    ASSERT_NE(mouse, nullptr);
    EXPECT_TRUE(mouse->buttonPressed[0]);
    EXPECT_FALSE(mouse->buttonPressed[1]);
    EXPECT_FLOAT_EQ(mouse->moveX, 3.0f);
    EXPECT_FLOAT_EQ(mouse->moveY, -2.0f);
    EXPECT_FLOAT_EQ(mouse->wheel, 120.0f);

    Frame(); // still held: no new press
    // The key is still down but was also down in the last frame, so it no longer gives a bit. The
    // mouse button follows the same rule.
    EXPECT_EQ(presenter->KeyboardPadBitsIfActive(), 0u);
    EXPECT_FALSE(presenter->Mouse()->buttonPressed[0]);
}

TEST_F(FramePresenterInputTest, WithoutAManagerNothingIsAttachedAndQueriesGiveNothing)
{
    gx.log = &log;
    host.log = &log;
    SampleDevice samples(1);
    presenter->Init(samples.device, nullptr, nullptr);
    presenter->TakeFrameInput();
    EXPECT_FALSE(presenter->Input().keyboardKeys.IsBound());
    EXPECT_EQ(presenter->KeyboardPadBitsIfActive(), 0u);
    EXPECT_FALSE(presenter->PageUpHeld());
    // The mouse state exists even without a device and reads as nothing pressed, so callers get a
    // pointer in either case.
    ASSERT_NE(presenter->Mouse(), nullptr);
    EXPECT_FALSE(presenter->Mouse()->buttonPressed[0]);
}

} // namespace

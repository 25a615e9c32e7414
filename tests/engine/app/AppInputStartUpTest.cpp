// The application started as the program starts it (platform, window, raw-input manager, App::Init and
// the main loop's passes), with recording graphics: keys, the mouse and pads from the desktop reach what
// the game reads in its tick (the emulated console pad and remote, the action values, the menus' pointer
// buttons), and the game's rumble requests reach the pad's motors.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "PresenterTestDoubles.h"
#include "console/os/OsPadRumble.h"
#include "console/pad/PadStatus.h"
#include "engine/app/App.h"
#include "engine/app/AppWindow.h"
#include "engine/app/Bootstrap.h"
#include "engine/app/PlatformAppParts.h"
#include "engine/input/ActionValues.h"
#include "engine/input/PointerButton.h"
#include "engine/input/RawInputManager.h"
#include "support/FakeXInputPads.h"
#include "support/ScopedEnvironment.h"
#include "support/SdlEvents.h"
#include "support/TempFolder.h"

namespace {

using namespace presentertest;

std::function<void()> onTick;

bool NoHook() { return true; }
void NoClear() {}
bool TickHook()
{
    if (onTick)
        onTick();
    return true;
}

// The program's parts with recording graphics in place of the render device and no data archives (input
// needs none): input, the resource loop and the pacing's sleep are the platform's own.
class RecordingGraphicsParts final : public AppParts {
public:
    explicit RecordingGraphicsParts(PlatformWin32& platform) : program(platform)
    {
        device.formatSupport = D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET;
        gx.log = &gxLog;
    }
    bool MountArchive(const char*, uint32_t) override { return true; }
    ID3D11Device* Device() override { return &device; }
    PresenterRenderer* Renderer() override { return &renderer; }
    PresenterGx* Gx() override { return &gx; }
    InputManager* Input() override { return program.Input(); }
    PresenterMoviePlayer* MoviePlayer() override { return nullptr; }
    CommandLoop* SaveLoop() override { return program.SaveLoop(); }
    void BeginFrame() override { program.BeginFrame(); }
    void WaitForFrames() override { program.WaitForFrames(); }
    void EndFrame() override { program.EndFrame(); }
    void Flush(bool wait) override { program.Flush(wait); }
    RefPtr<File> OpenForReading(const String& path) override { return program.OpenForReading(path); }
    void Sleep(uint32_t milliseconds) override { program.Sleep(milliseconds); }
    void RunStoreCallbacks() override {}
    bool ResourceRingEmpty() override { return program.ResourceRingEmpty(); }
    float ActionValue(const Settings& settings, int32_t action) override
    {
        return program.ActionValue(settings, action);
    }
    void SetCursorPosition(int32_t x, int32_t y) override { program.SetCursorPosition(x, y); }
    void EndProcess(int) override {}
    bool CloseOnEndRequest() override { return false; }

private:
    PlatformAppParts program;
    FakeDevice device;
    RecordingRenderer renderer;
    FakeGx gx;
    std::vector<std::string> gxLog;
};

class AppInputStartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.Ok());
        environment.Set("SDL_VIDEODRIVER", "offscreen");
        environment.Set("XDG_RUNTIME_DIR", folder.Path("runtime").c_str());
        environment.Set("XDG_DATA_HOME", folder.Path("saved").c_str());
        folder.Write("runtime/.keep", "");
        savedHooks = GameHooks;
        GameHooks = ProgramGameHooks(NoHook, TickHook, NoHook, NoClear);
        pad = pads.Plug();

        PlatformWin32::SetInputMaker(CreateRawInputPlatformInput);
        platform = new AppPlatform(kPlatformMountFolders, String("KVZ2\\saves"));
        window = new AppWindow(platform.Get(), nullptr, LoadCursorA(nullptr, IDC_ARROW));
        ASSERT_NE(window->GetWindowHandle(), nullptr);
        parts = std::make_unique<RecordingGraphicsParts>(*platform);
        app = new App(*window, *parts);
        window->SetApp(app.Get());
        window->SetInline(true);
        window->Start();
        window->InitApp();
        ASSERT_NE(app->Presenter(), nullptr);
        ASSERT_FALSE(app->GetSettings().IsToolRunning());
        Push(sdlevents::Window(WindowId(), SDL_WINDOWEVENT_FOCUS_GAINED));
        RunFrame();
    }

    void TearDown() override
    {
        onTick = nullptr;
        gameTickActive = 0;
        window->SetApp(nullptr);
        window->Shutdown();
        app = nullptr;
        window = nullptr;
        parts.reset();
        platform = nullptr;
        GameHooks = savedHooks;
    }

    // Main-loop passes as the program runs them, until one has run a frame.
    void RunFrame()
    {
        const uint32_t before = app->FramesRun();
        while (app->FramesRun() == before) {
            window->PumpMessages();
            window->Update();
        }
    }

    uint32_t WindowId() const { return sdlevents::WindowId(window->GetWindowHandle()); }
    void Key(SDL_Scancode code, bool down) { Push(sdlevents::Key(WindowId(), code, down)); }
    void LeftButton(bool down) { Push(sdlevents::MouseButton(WindowId(), SDL_BUTTON_LEFT, down)); }
    // The mouse moved to a place in the window's client area: the cursor is placed there, and the desktop
    // reports the move that took it there.
    void PointAt(int32_t x, int32_t y)
    {
        POINT point{x, y};
        ASSERT_TRUE(ClientToScreen(window->GetWindowHandle(), &point));
        ASSERT_TRUE(SetCursorPos(point.x, point.y));
        Push(sdlevents::Motion(WindowId(), x, y, 1, 0));
    }
    static void Push(SDL_Event event) { ASSERT_TRUE(sdlevents::Push(event)); }

    TempFolder folder;
    ScopedEnvironment environment;
    GameHookTable savedHooks{};
    FakeXInputPads pads;
    uint32_t pad = 0;
    RefPtr<AppPlatform> platform;
    RefPtr<AppWindow> window;
    std::unique_ptr<RecordingGraphicsParts> parts;
    RefPtr<App> app;
};

TEST_F(AppInputStartUp, KeysAndMouseReachTheEmulatedPadAndTheActionValues)
{
    PadStatus seen{};
    float menuUp = -1.0f;
    onTick = [&] {
        EmulatePadStatus();
        seen = gPadStatus;
        menuUp = ReadActionAnalogValue(app->GetSettings(), 3);
    };
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_SPACE, true);
    RunFrame();
    EXPECT_EQ(seen.button, kPadButtonUp | kPadButtonR);
    EXPECT_EQ(seen.triggerR, 255);
    EXPECT_EQ(menuUp, 1.0f) << "\"menu_up\" is bound to W";
    EXPECT_TRUE(app->Presenter()->KeyboardNavigation());

    Key(SDL_SCANCODE_W, false);
    Key(SDL_SCANCODE_SPACE, false);
    PointAt(100, 50);
    LeftButton(true);
    RunFrame();
    EXPECT_EQ(seen.button, kPadButtonA) << "a click inside the output area is A";
    EXPECT_EQ(seen.analogA, 255);
    EXPECT_EQ(menuUp, 0.0f);
}

TEST_F(AppInputStartUp, MenuPointerButtonsHoverAndClickOnANewPressDuringTheGameTick)
{
    const WindowSize output = window->OutputSize();
    ASSERT_GT(output.width, 0);
    PointerButton button;
    button.centreX = int32_t(int64_t(200) * 854 / output.width);
    button.centreY = int32_t(int64_t(120) * 480 / output.height);
    button.width = 20;
    button.height = 20;
    button.enabled = 1;
    button.ComputeCorners();
    std::vector<int> clicks;
    onTick = [&] {
        gameTickActive = 1;
        button.UpdatePress();
        clicks.push_back(button.clicked);
        gameTickActive = 0;
    };
    PointAt(200, 120);
    RunFrame();
    EXPECT_TRUE(button.hovered);
    LeftButton(true);
    RunFrame();
    RunFrame(); // still held: no second click
    LeftButton(false);
    PointAt(400, 300);
    RunFrame();
    EXPECT_FALSE(button.hovered);
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 0, 0}));

    // Outside the game's tick the pointer takes no click.
    onTick = [&] {
        button.UpdatePress();
        clicks.push_back(button.clicked);
    };
    PointAt(200, 120);
    LeftButton(true);
    RunFrame();
    EXPECT_TRUE(button.hovered);
    EXPECT_EQ(clicks.back(), 0);
}

TEST_F(AppInputStartUp, PadButtonsReachTheEmulatedRemoteAndRumbleReachesTheMotors)
{
    RemoteStatus seen{};
    int32_t built = -1;
    bool rumble = false;
    onTick = [&] {
        built = EmulateRemoteStatus();
        seen = gRemoteStatus;
        if (std::exchange(rumble, false))
            PadSetRumble(0, true);
    };
    pads[pad].state.wButtons = 0x1000; // A
    RunFrame();
    RunFrame(); // the pad's first poll connects it, the frame after binds its readers
    ASSERT_EQ(built, 1);
    EXPECT_EQ(seen.remoteButtons, uint32_t(kRemoteA));
    EXPECT_EQ(seen.extButtons, uint32_t(kExtA));

    rumble = true;
    RunFrame();
    RunFrame(); // the next pass's device update sends the levels
    ASSERT_FALSE(pads[pad].motors.empty());
    EXPECT_EQ(pads[pad].motors.back().wLeftMotorSpeed, 65535);
    EXPECT_EQ(pads[pad].motors.back().wRightMotorSpeed, 65535);
}

} // namespace

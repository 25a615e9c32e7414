// Input from the desktop through the application window to the input manager: SDL events injected on the
// offscreen driver, the window's pump, and the records its procedure hands on.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "AppTestDoubles.h"
#include "engine/app/AppWindow.h"
#include "engine/app/EngineTimer.h"
#include "platform/win32/RawInput.h"
#include "support/TempFolder.h"

namespace {


// Pushes SDL events at a real AppWindow and reads back what a recording input manager received
// from it. The events carry the window's own SDL id, and nothing reaches the manager until
// PumpMessages runs. Mouse and keyboard input arrives as raw-input handles, while a focus change
// arrives as a typed record. The fixture publishes the manager through g_recordingInput, so SetUp
// installs its maker before building the platform and window, and TearDown clears both again.
class AppWindowInput : public ::testing::Test {
protected:
    // The last argument 0 keeps a video driver the environment already names; offscreen is only
    // the default.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    void SetUp() override
    {
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        EngineTimer::Init();
        // The maker has to be installed before the platform, window and Start, because the manager
        // is expected to exist once Start has returned.
        PlatformWin32::SetInputMaker(MakeRecordingInput);
        platform = new PlatformWin32(0);
        window = new AppWindow(platform.Get(), nullptr, LoadCursorA(nullptr, IDC_ARROW));
        ASSERT_NE(window->GetWindowHandle(), nullptr);
        window->SetApp(app.Get());
        window->SetInline(true);
        window->Start();
        ASSERT_NE(g_recordingInput, nullptr);
    }

    void TearDown() override
    {
        window->Shutdown();
        window = nullptr;
        platform = nullptr;
        PlatformWin32::SetInputMaker(nullptr);
        g_recordingInput = nullptr;
    }

    // The HWND is the SDL_Window pointer under another type, so the cast is enough to get the id
    // that events must carry.
    uint32_t WindowId() { return SDL_GetWindowID(reinterpret_cast<SDL_Window*>(window->GetWindowHandle())); }

    TempFolder runtime;
    RefPtr<PlatformWin32> platform;
    RefPtr<AppWindow> window;
    RefPtr<RecordingApp> app{new RecordingApp};
};

TEST_F(AppWindowInput, RelativePacketsAndWheelNotchesArriveInOrderAndFocusLossPostsItsRecord)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
    // Two moves of different sign show that packets are neither merged nor reordered: they must
    // come out as 4, then -9.
    for (int xrel : {4, -9}) {
        event = SDL_Event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = WindowId();
        event.motion.xrel = xrel;
        event.motion.yrel = 1;
        SDL_PushEvent(&event);
    }
    event = SDL_Event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowId();
    // One event of two notches is expected as two records of WHEEL_DELTA each, which makes five in
    // all: two moves, two notches and one key.
    event.wheel.y = 2;
    event.wheel.preciseY = 2.0f;
    SDL_PushEvent(&event);
    event = SDL_Event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = WindowId();
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_KP_ENTER;
    SDL_PushEvent(&event);
    window->PumpMessages();
    EXPECT_TRUE(window->Flags() & kMainLoopActive);

    std::vector<RAWINPUT> records;
    // The handles are resolved after the pump has returned, so their data must still be readable
    // by then.
    for (LPARAM handle : g_recordingInput->rawInputs) {
        RAWINPUT record{};
        UINT size = sizeof(record);
        ASSERT_NE(GetRawInputData(reinterpret_cast<HRAWINPUT>(handle), RID_INPUT, &record, &size,
                                  sizeof(RAWINPUTHEADER)),
                  UINT(-1));
        records.push_back(record);
    }
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].data.mouse.lLastX, 4);
    EXPECT_EQ(records[1].data.mouse.lLastX, -9);
    for (int i : {2, 3}) {
        EXPECT_EQ(records[i].data.mouse.usButtonFlags, RI_MOUSE_WHEEL);
        // usButtonData is unsigned, so the cast restores the sign of the wheel's direction before
        // comparing.
        EXPECT_EQ(int16_t(records[i].data.mouse.usButtonData), WHEEL_DELTA);
    }
    EXPECT_EQ(records[4].header.dwType, RIM_TYPEKEYBOARD);
    // Both Enter keys share the virtual key 0x0D (VK_RETURN); the E0 flag is what tells the
    // keypad's apart.
    EXPECT_EQ(records[4].data.keyboard.VKey, 0x0D);
    EXPECT_TRUE(records[4].data.keyboard.Flags & RI_KEY_E0) << "keypad Enter";
    // Zero here means that the single record counted below can only come from the focus loss.
    EXPECT_EQ(g_recordingInput->Count(kInputRecordFocusLost), 0u);

    event = SDL_Event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    window->PumpMessages();
    EXPECT_FALSE(window->Flags() & kMainLoopActive);
    EXPECT_EQ(g_recordingInput->Count(kInputRecordFocusLost), 1u);
}

} // namespace

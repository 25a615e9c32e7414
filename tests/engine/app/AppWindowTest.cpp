// The application window over SDL's offscreen driver: message handling, the pump, the main loop's end,
// window modes against a running render loop, and cursors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AppTestDoubles.h"
#include "engine/app/AppWindow.h"
#include "engine/app/EngineTimer.h"
#include "support/engine/FakeRenderDevice.h"
#include "support/TempFolder.h"

namespace {

// A back buffer that notes, with each resize, whether the window was on the screen and top-most.
class WatchingBackBuffer : public RecordingBackBuffer {
public:
    // The window's state at the moment of one resize, which could no longer be read once the mode
    // switch has finished.
    struct Change {
        BackBufferSize size;
        bool visible;
        bool topMost;
    };
    // Takes the snapshot before handing the size to the base class, so it shows the window as it
    // stood when the resize arrived.
    void Resize(const BackBufferSize& size) override
    {
        resizes.push_back(Change{size, IsWindowVisible(window) != 0,
                                 (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0});
        RecordingBackBuffer::Resize(size);
    }
    // Set by Make after Start, as the window does not exist when the device's maker is registered.
    HWND window = nullptr;
    std::vector<Change> resizes; // the render thread writes, the test reads after CallSync returned
};

// A render device with no graphics behind it: the thread hooks have nothing to bind, and the one
// back buffer is a member that lives as long as the device.
class WatchingDevice : public RenderDevice {
public:
    void BeginRenderThread() override {}
    void EndRenderThread() override {}
    BackBufferTarget* BackBuffer() override { return &backBuffer; }
    WatchingBackBuffer backBuffer;
};

// Carries no ownership. It lets tests reach the back buffer, and TearDown resets it so that Make
// can tell whether this test has a device.
WatchingDevice* device = nullptr;

RefPtr<RenderDevice> MakeDevice(uint32_t, uint32_t)
{
    device = new WatchingDevice;
    return RefPtr<RenderDevice>(device);
}

class AppWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    // Makes no window: each test calls Make itself to choose whether a render device is present.
    void SetUp() override
    {
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        EngineTimer::Init();
    }

    void TearDown() override
    {
        if (window) {
            // A failed assertion in Make returns before Start, and a loop that was never started
            // must not be shut down.
            if (started)
                window->Shutdown();
            window = nullptr;
        }
        platform = nullptr;
        PlatformWin32::SetRenderDeviceMaker(nullptr);
        PlatformWin32::SetInputMaker(nullptr);
        device = nullptr;
        g_recordingInput = nullptr;
    }

    // As the program's start-up makes it: Alt+Enter allowed, calls posted to the loop run at once.
    void Make(bool withDevice)
    {
        // Registered before the platform is built; without it device stays null and the back
        // buffer hook-up at the end is skipped.
        if (withDevice)
            PlatformWin32::SetRenderDeviceMaker(MakeDevice);
        PlatformWin32::SetInputMaker(MakeRecordingInput);
        platform = new PlatformWin32(0);
        window = new AppWindow(platform.Get(), nullptr, LoadCursorA(nullptr, IDC_ARROW));
        ASSERT_NE(window->GetWindowHandle(), nullptr);
        window->SetApp(app.Get());
        window->SetFlags(kMainLoopAltEnterToggles);
        window->SetInline(true);
        window->Start();
        started = true;
        if (device != nullptr)
            device->backBuffer.window = window->GetWindowHandle();
    }

    // Only queues the message. Its effects show after the next PumpMessages or Run, so a test can
    // line up several first.
    void Post(UINT message, WPARAM wParam, LPARAM lParam)
    {
        PostMessageA(window->GetWindowHandle(), message, wParam, lParam);
    }

    TempFolder runtime;
    RefPtr<PlatformWin32> platform;
    RefPtr<AppWindow> window;
    RefPtr<RecordingApp> app{new RecordingApp};
    bool started = false;
};

TEST_F(AppWindowTest, AltEnterTogglesFullScreenOnlyWithItsFlag)
{
    Make(false);
    std::vector<bool> states;
    // The node hands &states back as the context, so the lambda needs no captures.
    ListenerList<bool>::Node node(&states, [](void* context, bool state) {
        static_cast<std::vector<bool>*>(context)->push_back(state);
    });
    window->FullScreenListenerList().Add(&node);

    // The cases run in order on one window: the first enters full screen, the second leaves it,
    // and the last two must change nothing and notify nobody.
    const struct {
        bool flag;
        WPARAM key;
        std::vector<bool> states;
    } cases[] = {
        {true, VK_RETURN, {true}},
        {true, VK_RETURN, {false}},
        {false, VK_RETURN, {}},
        {true, 'A', {}},
    };
    for (const auto& c : cases) {
        states.clear();
        if (c.flag)
            window->SetFlags(kMainLoopAltEnterToggles);
        else
            window->ClearFlags(kMainLoopAltEnterToggles);
        uint32_t before = window->Flags() & kMainLoopFullScreen;
        // Bit 29 of a key message's lParam is the context code, which says that Alt is down.
        Post(WM_SYSKEYDOWN, c.key, LPARAM(1u << 29));
        window->PumpMessages();
        EXPECT_EQ(states, c.states);
        EXPECT_EQ((window->Flags() & kMainLoopFullScreen) != before, !c.states.empty());
    }
    EXPECT_EQ(AppWindow::WindowProc(window->GetWindowHandle(), WM_SYSCOMMAND, SC_KEYMENU, 0), 0)
        << "Alt alone is swallowed";
}

TEST_F(AppWindowTest, EachInactiveActivationPostsOneFocusLostRecord)
{
    Make(false);
    ASSERT_NE(g_recordingInput, nullptr);
    Post(WM_ACTIVATE, WA_INACTIVE, 0);
    window->PumpMessages();
    EXPECT_FALSE(window->Flags() & kMainLoopActive);
    EXPECT_EQ(g_recordingInput->Count(kInputRecordFocusLost), 1u);
    EXPECT_EQ(app->suspends, 1);
    // A repeated deactivation posts a second focus-lost record but no second suspend, and two
    // activations in a row give one resume.
    Post(WM_ACTIVATE, WA_INACTIVE, 0);
    Post(WM_ACTIVATE, WA_ACTIVE, 0);
    Post(WM_ACTIVATE, WA_ACTIVE, 0);
    Post(WM_CHAR, 0x263A, 1);
    Post(WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
    Post(WM_DEVICECHANGE, 0x0018, 0); // a configuration change: not a device list change
    window->PumpMessages();
    EXPECT_TRUE(window->Flags() & kMainLoopActive);
    EXPECT_EQ(g_recordingInput->Count(kInputRecordFocusLost), 2u);
    // The application is suspended and resumed on changes only, so its pauses stay balanced.
    EXPECT_EQ(app->suspends, 1);
    EXPECT_EQ(app->resumes, 1);
    EXPECT_EQ(g_recordingInput->Count(kInputRecordDeviceChange), 1u);
    ASSERT_EQ(g_recordingInput->Count(kInputRecordCharacter), 1u);
    for (const auto& record : g_recordingInput->records)
        if (record.type == kInputRecordCharacter) {
            // The character travels as four little-endian bytes: 0x263A becomes 3A 26 00 00.
            EXPECT_EQ(record.payload, (std::vector<uint8_t>{0x3A, 0x26, 0, 0}));
        }

    // The application sees the state at its next tick through the flag; a stand-in platform input
    // is updated each pass.
    window->InitApp();
    window->Update();
    EXPECT_EQ(g_recordingInput->updates.size(), 1u);
}

TEST_F(AppWindowTest, CloseSetsQuitAndRunEndsOnlyWhenTheApplicationCanQuit)
{
    Make(false);
    window->InitApp();
    // CanQuit answers calls > refuseQuit, so calls 1 to 3 refuse and the fourth lets Run return.
    app->refuseQuit = 3;
    Post(WM_CLOSE, 0, 0);
    window->Run();
    EXPECT_TRUE(window->Flags() & kMainLoopQuit);
    EXPECT_EQ(app->canQuitCalls, 4);
    EXPECT_TRUE(app->steps.empty()) << "no tick once quit is set";
}

TEST_F(AppWindowTest, PumpPostsUserMessageOnlyAfterOtherMessages)
{
    Make(false);
    window->PumpMessages(); // whatever the window's creation left
    // The first pass may meet other messages and so post a WM_USER. This second one consumes it
    // and, having seen nothing else, posts no more.
    window->PumpMessages();
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) << "a pass of WM_USER alone posts nothing";

    // WM_NULL has no effect of its own, but it counts as another message and so triggers the
    // WM_USER.
    Post(WM_NULL, 0, 0);
    window->PumpMessages();
    // PM_NOREMOVE leaves the message queued, so the next pump has it to consume. The queue must
    // then be empty, or the pump would keep feeding itself.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_USER);
    window->PumpMessages();
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(AppWindowTest, MinimumTrackingSizeNoResizeWhileMinimisedAndAResizedClientBecomesTheOutput)
{
    Make(false);
    HWND handle = window->GetWindowHandle();
    MINMAXINFO info{};
    // Calling the procedure directly fills info at once, with no pump needed.
    AppWindow::WindowProc(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 640 + 2 * kFrameBorder);
    // The limits are outer sizes around a 640 x 480 client: a border on both sides, but only the
    // caption above and one border below.
    EXPECT_EQ(info.ptMinTrackSize.y, 480 + kFrameCaption + kFrameBorder);

    std::vector<std::pair<int32_t, int32_t>> sizes;
    MainLoop::SizeListeners::Node node(&sizes, [](void* context, int32_t w, int32_t h) {
        static_cast<std::vector<std::pair<int32_t, int32_t>>*>(context)->emplace_back(w, h);
    });
    window->SizeListenerList().Add(&node);
    window->ApplyWindowMode();
    WindowSize before = window->WindowedSize();
    // A minimised window's client area says nothing about the size wanted, so it must neither
    // reach the listeners nor replace the windowed size.
    ShowWindow(handle, SW_SHOWMINIMIZED);
    window->UpdateClientArea();
    EXPECT_TRUE(sizes.empty());
    EXPECT_EQ(window->WindowedSize().width, before.width);

    ShowWindow(handle, SW_RESTORE);
    // SWP_NOMOVE makes the zero position ignored; 900 x 700 is the outer size, from which the
    // frame is taken off to get the client.
    SetWindowPos(handle, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
    window->UpdateClientArea();
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], std::make_pair(int32_t(900 - 2 * kFrameBorder), int32_t(700 - kFrameCaption - kFrameBorder)));
    // What the frame's targets are made at from now on.
    EXPECT_EQ(window->OutputSize().width, sizes[0].first);
    EXPECT_EQ(window->OutputSize().height, sizes[0].second);
}

TEST_F(AppWindowTest, WindowedStartCoversTheDesktopAtTheScreenOrigin)
{
    Make(true);
    int desktopWidth = GetSystemMetrics(SM_CXSCREEN);
    int desktopHeight = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(desktopWidth, 0);
    EXPECT_EQ(window->FullScreenSize().width, desktopWidth);
    // What the application's Init does before showing the window.
    window->SetWindowedSize(window->FullScreenSize());
    window->ApplyWindowMode();
    HWND handle = window->GetWindowHandle();
    RECT client{};
    RECT outer{};
    GetClientRect(handle, &client);
    GetWindowRect(handle, &outer);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    EXPECT_EQ(client.right, desktopWidth);
    EXPECT_EQ(client.bottom, desktopHeight);
    // The client alone is as large as the desktop, so with the outer corner at the origin any
    // frame runs past the screen's right and bottom edges.
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_TRUE(IsWindowVisible(handle));
    ASSERT_FALSE(device->backBuffer.resizes.empty());
    // Only the last resize counts, since showing the window may have caused earlier ones.
    const auto& last = device->backBuffer.resizes.back();
    EXPECT_EQ(last.size.width, uint32_t(desktopWidth));
    EXPECT_EQ(last.size.height, uint32_t(desktopHeight));
    EXPECT_EQ(last.size.flag, 0u);
}

TEST_F(AppWindowTest, WithoutCompositionFullScreenIsExclusiveTopMostAndHiddenDuringTheSwitch)
{
    Make(true);
    // Clearing this flag selects the exclusive path; the borderless test below leaves it as the
    // window set it.
    window->ClearFlags(kMainLoopBorderless);
    window->ApplyWindowMode();
    // Drops what the first showing recorded, so the single resize expected next belongs to the
    // toggle. CallSync has returned by then, so the list can be touched from this thread.
    device->backBuffer.resizes.clear();
    window->ToggleFullScreen();
    HWND handle = window->GetWindowHandle();
    ASSERT_EQ(device->backBuffer.resizes.size(), 1u);
    const auto& resize = device->backBuffer.resizes[0];
    EXPECT_EQ(resize.size.flag, 1u) << "exclusive output";
    EXPECT_EQ(resize.size.width, uint32_t(window->FullScreenSize().width));
    EXPECT_FALSE(resize.visible) << "off the screen while the output switches";
    EXPECT_TRUE(resize.topMost);
    EXPECT_EQ(GetWindowLongA(handle, GWL_STYLE) & WS_POPUP, WS_POPUP);
    EXPECT_TRUE(window->Flags() & kMainLoopPopup);

    // Back to windowed: not top-most, framed, windowed output.
    device->backBuffer.resizes.clear();
    window->ToggleFullScreen();
    EXPECT_FALSE(GetWindowLongA(handle, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // WS_OVERLAPPEDWINDOW is several style bits, so the masked value is compared whole; a non-zero
    // result would prove only one of them.
    EXPECT_EQ(GetWindowLongA(handle, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    ASSERT_FALSE(device->backBuffer.resizes.empty());
    EXPECT_EQ(device->backBuffer.resizes.back().size.flag, 0u);
    EXPECT_FALSE(window->Flags() & kMainLoopPopup);
}

TEST_F(AppWindowTest, BorderlessFullScreenFillsTheDisplay)
{
    Make(true);
    window->ApplyWindowMode();
    window->ToggleFullScreen();
    HWND handle = window->GetWindowHandle();
    RECT client{};
    GetClientRect(handle, &client);
    EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(client.bottom, GetSystemMetrics(SM_CYSCREEN));
    // Unlike exclusive output, borderless mode covers the display without being top-most.
    EXPECT_FALSE(GetWindowLongA(handle, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(window->OutputSize().width, client.right);
    EXPECT_TRUE(IsWindowVisible(handle));
}

TEST_F(AppWindowTest, CursorsFromImagesAreSelectedThroughTheWindow)
{
    Make(false);
    // 2 x 1: an opaque red pixel and a transparent one.
    const uint8_t pixels[] = {255, 0, 0, 255, 9, 9, 9, 0};
    // The first two arguments are the hot spot, read back below as xHotspot 1. The first id given
    // is 0, so failure has to be -1.
    int32_t id = window->AddCursorFromImage(1, 0, pixels, 2, 1);
    ASSERT_EQ(id, 0);
    EXPECT_EQ(window->AddCursorFromImage(0, 0, nullptr, 2, 1), -1);
    // Raw pixels are not a cursor resource, so this must fail without using up an id.
    EXPECT_EQ(window->AddCursorFromResource(pixels, sizeof(pixels)), -1);

    window->PumpMessages();
    window->SelectCursor(id);
    HCURSOR made = window->CurrentCursor();
    ASSERT_NE(made, window->DefaultCursor());
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(made, &info));
    // Two pixels of four bytes in blue, green, red, alpha order, which puts the first pixel's red
    // at index 2. The mask has one bit per pixel in rows padded to 16 bits, hence two bytes.
    uint8_t color[8];
    uint8_t mask[2];
    GetBitmapBits(info.hbmColor, sizeof(color), color);
    GetBitmapBits(info.hbmMask, sizeof(mask), mask);
    EXPECT_EQ(color[2], 255) << "red";
    EXPECT_EQ(color[4] | color[5] | color[6], 0) << "transparent pixels are black";
    // 0x40 is binary 01000000: the opaque left pixel has its mask bit clear and the transparent
    // one beside it has it set.
    EXPECT_EQ(mask[0], 0x40);
    EXPECT_EQ(info.xHotspot, 1u);
    // GetIconInfo makes new bitmaps that the caller owns, so they are deleted here.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    window->PumpMessages();
    EXPECT_EQ(GetCursor(), made) << "the posted WM_SETCURSOR shows it while the window is active";
    // An id that was never handed out leaves the selection as it was, whereas -1 below goes back
    // to the default cursor.
    window->SelectCursor(7); // never given
    EXPECT_EQ(window->CurrentCursor(), made);
    // The flag affects what is shown, not what is selected: CurrentCursor still reports the
    // default while GetCursor gives none.
    window->SetFlags(kMainLoopNoCursor);
    window->SelectCursor(-1);
    window->PumpMessages();
    EXPECT_EQ(window->CurrentCursor(), window->DefaultCursor());
    EXPECT_EQ(GetCursor(), nullptr) << "no cursor over the client area";
}

} // namespace

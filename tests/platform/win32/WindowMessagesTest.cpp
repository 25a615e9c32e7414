// The window layer over SDL's offscreen driver: geometry, the messages injected SDL events become, the
// thread queues, cursor resources and the single-instance lookup across processes.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/RawInput.h"
#include "platform/win32/SdlEventMessages.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/WinUser.h"
#include "support/RecordingWindow.h"
#include "support/SdlEvents.h"
#include "support/TempFolder.h"

namespace {

// Gives each test a window with a 640 by 480 client area. Tests push SDL events at it, call Drain
// to pump them, and then look through the recorded messages.
class WindowLayer : public RecordingWindowTest {
protected:
    void SetUp() override
    {
        // Starts as the wanted client area and is grown to the outer rectangle. The size is taken
        // as a difference because the frame also extends to the left of and above the client's
        // origin.
        RECT rect{0, 0, 640, 480};
        AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
        Open("test", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, rect.right - rect.left, rect.bottom - rect.top);
    }

    void Key(SDL_Scancode scancode, bool down) { sdlevents::Push(sdlevents::Key(WindowId(), scancode, down)); }
};

TEST_F(WindowLayer, FrameModelRoundTripsBetweenWindowAndClientRectangles)
{
    RECT client{};
    RECT outer{};
    ASSERT_TRUE(GetClientRect(window, &client));
    ASSERT_TRUE(GetWindowRect(window, &outer));
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    // The width has a border on both sides; the height has the caption above and a single border
    // below.
    EXPECT_EQ(outer.right - outer.left, 640 + 2 * kFrameBorder);
    EXPECT_EQ(outer.bottom - outer.top, 480 + kFrameCaption + kFrameBorder);

    // A pop-up has no frame: the same outer rectangle is all client.
    SetWindowLongA(window, GWL_STYLE, LONG_PTR(WS_POPUP | WS_VISIBLE));
    // The style has to be changed first: only without a frame does an outer size of 800 by 600
    // give a client area of the same size. The insert-after handle HWND_TOPMOST is also what sets
    // the WS_EX_TOPMOST bit checked below.
    SetWindowPos(window, HWND_TOPMOST, 10, 20, 800, 600, 0);
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    EXPECT_EQ(outer.left, 10);
    EXPECT_EQ(outer.top, 20);
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE);

    ShowWindow(window, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(window));
    ShowWindow(window, SW_SHOWMINIMIZED);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 0) << "a minimised window has no client area";
}

TEST_F(WindowLayer, KeysBecomeRawRecordsAndKeyMessagesAndAltAloneAsksForTheMenu)
{
    struct Case {
        const char* name;
        std::vector<std::pair<SDL_Scancode, bool>> keys;
        std::vector<UINT> keyMessages; // in order, raw input and characters left out
        bool keyMenu;
    };
    // The last row has to end with the release of Alt, because the checks after the loop read the
    // record that row leaves in messages.
    const Case cases[] = {
        {"plain key", {{SDL_SCANCODE_A, true}, {SDL_SCANCODE_A, false}}, {WM_KEYDOWN, WM_KEYUP}, false},
        {"alt alone", {{SDL_SCANCODE_LALT, true}, {SDL_SCANCODE_LALT, false}}, {WM_SYSKEYDOWN, WM_SYSKEYUP}, true},
        {"alt+enter",
         {{SDL_SCANCODE_LALT, true}, {SDL_SCANCODE_RETURN, true}, {SDL_SCANCODE_RETURN, false}, {SDL_SCANCODE_LALT, false}},
         {WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row counts only its own messages; without this the raw input count would add up
        // over the rows.
        messages.clear();
        for (auto [scancode, down] : c.keys)
            Key(scancode, down);
        Drain();
        std::vector<UINT> keyMessages;
        // WM_CHAR (0x102) lies inside the range from WM_KEYDOWN (0x100) to WM_SYSKEYUP (0x105), so
        // it has to be left out by name.
        for (const RecordedMessage& entry : messages)
            if (entry.message >= WM_KEYDOWN && entry.message <= WM_SYSKEYUP && entry.message != WM_CHAR)
                keyMessages.push_back(entry.message);
        EXPECT_EQ(keyMessages, c.keyMessages);
        EXPECT_EQ(Of(WM_INPUT).size(), c.keys.size()) << "one keyboard record per key event";
        bool keyMenu = false;
        // The low four bits of a WM_SYSCOMMAND wParam are reserved for the system, so they are
        // masked off before the comparison.
        for (const RecordedMessage& entry : Of(WM_SYSCOMMAND))
            keyMenu = keyMenu || (entry.wParam & 0xFFF0) == SC_KEYMENU;
        EXPECT_EQ(keyMenu, c.keyMenu);
    }

    // The record of the last key of the table: Alt released.
    const RAWINPUT raw = Of(WM_INPUT).back().Record();
    EXPECT_EQ(raw.header.dwType, RIM_TYPEKEYBOARD);
    EXPECT_EQ(raw.header.hDevice, SystemKeyboardHandle());
    EXPECT_EQ(raw.data.keyboard.VKey, VK_MENU);
    // Scan code 0x38 is shared by both Alt keys; the right one would add RI_KEY_E0 to the flags,
    // so a bare RI_KEY_BREAK means the left one.
    EXPECT_EQ(raw.data.keyboard.MakeCode, 0x38);
    EXPECT_EQ(raw.data.keyboard.Flags, RI_KEY_BREAK);
    EXPECT_EQ(raw.data.keyboard.Message, WM_SYSKEYUP);
}

// All events are queued before the single Drain, so the raw records come out in push order and can
// be checked by index.
TEST_F(WindowLayer, TextMouseFocusAndCloseEvents)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = WindowId();
    std::strcpy(event.text.text, "a\xC3\xA9\xF0\x9F\x98\x80"); // a, e-acute, a character past U+FFFF
    SDL_PushEvent(&event);
    event = SDL_Event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId();
    event.motion.xrel = 5;
    event.motion.yrel = -3;
    SDL_PushEvent(&event);
    event = SDL_Event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowId();
    event.wheel.y = -2;
    SDL_PushEvent(&event);
    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId();
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    event = SDL_Event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
    Drain();

    std::vector<WPARAM> characters;
    for (const RecordedMessage& entry : Of(WM_CHAR))
        characters.push_back(entry.wParam);
    // WM_CHAR carries one UTF-16 unit, so three characters give four messages. U+1F600 less
    // 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200, give
    // 0xDE00.
    EXPECT_EQ(characters, (std::vector<WPARAM>{'a', 0xE9, 0xD83D, 0xDE00}));

    std::vector<RecordedMessage> raw = Of(WM_INPUT);
    ASSERT_EQ(raw.size(), 4u) << "motion, two wheel notches, button";
    for (const RecordedMessage& entry : raw) {
        EXPECT_EQ(entry.Record().header.dwType, RIM_TYPEMOUSE);
        EXPECT_EQ(entry.Record().header.hDevice, SystemMouseHandle());
    }
    EXPECT_EQ(raw[0].Record().data.mouse.lLastX, 5);
    EXPECT_EQ(raw[0].Record().data.mouse.lLastY, -3);
    // One SDL wheel event with y = -2 becomes two records of one notch each. usButtonData is
    // unsigned, so -120 is stored as 0xFF88 and needs the cast to int16_t to get its sign back.
    for (int notch : {1, 2}) {
        EXPECT_EQ(raw[notch].Record().data.mouse.usButtonFlags, RI_MOUSE_WHEEL);
        EXPECT_EQ(int16_t(raw[notch].Record().data.mouse.usButtonData), -WHEEL_DELTA);
    }
    EXPECT_EQ(raw[3].Record().data.mouse.usButtonFlags, RI_MOUSE_RIGHT_BUTTON_UP);

    ASSERT_EQ(Of(WM_ACTIVATE).size(), 1u);
    EXPECT_EQ(LOWORD(Of(WM_ACTIVATE)[0].wParam), WA_INACTIVE);
    EXPECT_EQ(Of(WM_CLOSE).size(), 1u);
    EXPECT_EQ(IsWindow(window), FALSE) << "the default handling of WM_CLOSE destroys the window";
    // The handle is dead by now; clearing it keeps the fixture from holding on to a destroyed
    // window.
    window = nullptr;
}

TEST_F(WindowLayer, QuitComesAfterQueuedMessagesAndPostsReachTheOwnerThread)
{
    std::thread poster([&] {
        EXPECT_TRUE(PostMessageA(window, WM_USER + 1, 7, 0));
        // The poster's own queue stays empty.
        MSG message;
        EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    });
    // Joining before the next post fixes the order: WM_USER + 1 is in the queue before WM_USER +
    // 2.
    poster.join();
    // Called before the second post on purpose: the quit request is held back until the posted
    // messages are gone, so WM_QUIT must still come out last.
    PostQuitMessage(3);
    PostMessageA(window, WM_USER + 2, 0, 0);

    std::vector<UINT> order;
    MSG message;
    // PeekMessageA returns TRUE for WM_QUIT as well, unlike GetMessageA, so the loop runs on until
    // the queue is really empty.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(message.message);
        if (message.message == WM_QUIT) {
            EXPECT_EQ(message.wParam, 3u);
        }
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_QUIT}));
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "WM_QUIT comes once";
    UINT size = 0;
    EXPECT_EQ(GetRawInputData(reinterpret_cast<HRAWINPUT>(uintptr_t(0xFFFFFF)), RID_INPUT, nullptr, &size,
                              sizeof(RAWINPUTHEADER)),
              UINT(-1))
        << "an unknown record";
}

// A cursor resource: hot spot, info header, bottom-up 32-bit colour rows, 1-bit mask rows.
std::vector<uint8_t> CursorResource(int width, int height, uint16_t bitCount, int declaredHeight)
{
    // The size follows from the arguments: 2 by 2 at 32 bits gives 4 bytes of hot spot, 40 of
    // header, 16 of colour and 8 of mask, 68 in all. declaredHeight goes only into the header, so
    // a caller can make it disagree with the rows that follow.
    std::vector<uint8_t> bytes;
    auto put16 = [&](uint32_t v) {
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    put16(3);
    put16(4);
    put32(40);
    put32(uint32_t(width));
    // The height in the header counts colour and mask rows together, so a well-formed cursor of 2
    // rows declares 4.
    put32(uint32_t(declaredHeight));
    put16(1);
    put16(bitCount);
    // The six remaining header fields, 24 bytes, complete the 40 announced in its first field.
    for (int i = 0; i < 6; ++i)
        put32(0);
    // Rows are padded to whole 32-bit units: at width 2 a colour row takes 8 bytes, and a mask row
    // takes 4 although it holds just 2 bits.
    size_t colorStride = size_t((width * bitCount + 31) / 32 * 4);
    size_t maskStride = size_t((width + 31) / 32 * 4);
    for (int y = 0; y < height; ++y)
        for (size_t i = 0; i < colorStride; ++i)
            bytes.push_back(uint8_t(0x10 * (y + 1))); // bottom row first
    for (int y = 0; y < height; ++y)
        for (size_t i = 0; i < maskStride; ++i)
            bytes.push_back(y == 0 ? 0x80 : 0x00); // bottom row: first pixel transparent
    return bytes;
}

TEST(CursorResource, ParsesWellFormedResourcesAndRefusesTruncatedOrHostileOnes)
{
    std::vector<uint8_t> good = CursorResource(2, 2, 32, 4);
    HCURSOR cursor = CreateIconFromResource(good.data(), DWORD(good.size()), FALSE, 0x30000);
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_EQ(info.xHotspot, 3u);
    EXPECT_EQ(info.yHotspot, 4u);
    uint8_t color[16];
    uint8_t mask[4];
    // Bitmap bits come back top row first, with mask rows padded to 16 bits instead of 32. The
    // second colour row therefore starts at byte 8 and the second mask row at byte 2.
    ASSERT_EQ(GetBitmapBits(info.hbmColor, sizeof(color), color), 16);
    ASSERT_EQ(GetBitmapBits(info.hbmMask, sizeof(mask), mask), 4);
    EXPECT_EQ(color[0], 0x20) << "top row is the last stored";
    EXPECT_EQ(color[8], 0x10);
    EXPECT_EQ(mask[0], 0x00);
    EXPECT_EQ(mask[2], 0x80) << "bottom row's first pixel is transparent";
    // GetIconInfo hands its caller two new bitmaps, which have to be deleted apart from the
    // cursor.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_TRUE(DestroyCursor(cursor));

    struct Bad {
        const char* name;
        std::vector<uint8_t> bytes;
        DWORD version;
    };
    std::vector<uint8_t> truncated = good;
    truncated.resize(truncated.size() - 1);
    std::vector<uint8_t> huge = CursorResource(2, 2, 32, 4);
    // The width is at offset 8, after the 4 hot spot bytes and the header's size field, low byte
    // first. Multiplied by 32 bits per pixel it no longer fits 32-bit arithmetic.
    huge[8] = 0xFF;
    huge[9] = 0xFF;
    huge[10] = 0xFF;
    huge[11] = 0x7F; // width 0x7FFFFFFF
    // Each row breaks one thing: 67 of 68 bytes, a height that cannot be halved, a bit depth whose
    // rows are otherwise consistent, or a version other than the one accepted above.
    const Bad bad[] = {
        {"truncated", truncated, 0x30000},
        {"odd height", CursorResource(2, 2, 32, 3), 0x30000},
        {"8 bits", CursorResource(2, 2, 8, 4), 0x30000},
        {"huge width", huge, 0x30000},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20), 0x30000},
        {"old version", good, 0x20000},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        std::vector<uint8_t> bytes = b.bytes;
        EXPECT_EQ(CreateIconFromResource(bytes.data(), DWORD(bytes.size()), FALSE, b.version), nullptr);
    }
}

TEST(SingleInstance, SecondProcessFindsTheFirstAndMaximisesIt)
{
    // The driver is only a default that an existing setting overrides, while the runtime folder is
    // always replaced. Both are set before the fork, so the two processes agree on them.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    // The process id keeps runs at the same time apart; it is read before the fork, so parent and
    // child use the same name.
    std::string className = "InstanceTest" + std::to_string(getpid());

    // The child blocks on this pipe until the parent's window exists, or its lookup could come too
    // early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The second start: nothing of its own, the first one's window by class.
        char go = 0;
        // The child leaves through _exit, which skips destructors and exit handlers inherited from
        // the test, such as that of the temporary folder. Codes 10 to 13 tell the parent which
        // step failed.
        if (read(ready[0], &go, 1) != 1)
            _exit(10);
        if (FindWindowA("NoSuchClass", nullptr) != nullptr)
            _exit(11);
        HWND other = FindWindowA(className.c_str(), nullptr);
        if (other == nullptr)
            _exit(12);
        SetFocus(other);
        if (!ShowWindow(other, SW_SHOWMAXIMIZED))
            _exit(13);
        SetForegroundWindow(other);
        _exit(0);
    }

    WNDCLASSA description{};
    description.lpfnWndProc = DefWindowProcA;
    description.lpszClassName = className.c_str();
    ASSERT_NE(RegisterClassA(&description), 0);
    HWND window = CreateWindowExA(0, className.c_str(), "first", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(write(ready[1], "g", 1), 1);

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The other process's requests reach this window through its pump: the process has ended, so they all
    // wait in the window's socket, which the pump's pass serves.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE, 0);
    EXPECT_TRUE(IsWindowVisible(window));

    DestroyWindow(window);
    UnregisterClassA(className.c_str(), nullptr);
    EXPECT_EQ(access(InstanceSocketPath(className).c_str(), F_OK), -1) << "the socket goes with the window";
    close(ready[0]);
    close(ready[1]);
}

} // namespace

#pragma once
// The program's one top-level window and, through MainLoop, the main thread's loop. It registers the
// window class "ZQ_Application" (which also lets a second start of the program find this one), switches
// between windowed, borderless full-screen and exclusive full-screen, tells the render side the output
// size, answers the window messages, hands raw input, characters, focus loss and device changes to the
// input manager, keeps a table of cursors, and runs the main loop.
#include "engine/app/MainLoop.h"
#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "platform/win32/WinUser.h"

class AppWindow : public MainLoop {
public:
    static constexpr const char* kClassName = "ZQ_Application";
    static constexpr const char* kTitle = "Velmora 2";

    // Registers the class and creates the window, hidden, at the minimum client size; gives the window
    // handle to the platform. icon may be null (the desktop's default). A window that cannot be made
    // leaves GetWindowHandle null.
    AppWindow(PlatformWin32* platform, HICON icon, HCURSOR cursor);
    ~AppWindow() override;

    // MainLoop's Start, then the desktop mode from the render device, when there is one.
    void Start() override;
    // Releases the render output, then MainLoop's Shutdown.
    void Shutdown() override;
    void Run() override;
    // Takes the thread's pending messages; posts WM_USER to the window after any other message.
    void PumpMessages() override;
    HWND GetWindowHandle() override { return topWindow; }
    void ApplyWindowMode() override;
    // Cursor ids index the cursor table; -1 stands for the default cursor.
    int32_t AddCursorFromImage(int32_t hotX, int32_t hotY, const uint8_t* pixels, int32_t width,
                               int32_t height) override;
    int32_t AddCursorFromResource(const uint8_t* bytes, uint32_t size) override;
    void SelectCursor(int32_t id) override;
    void SetCursorHandle(HCURSOR cursor) override;

    // Re-reads the client size and the window position after a size change or a move.
    void UpdateClientArea();

    void SetActiveDialog(HWND dialog) { activeDialog = dialog; }
    HWND ActiveDialog() const { return activeDialog; }
    HCURSOR CurrentCursor() const { return currentCursor; }
    HCURSOR DefaultCursor() const { return defaultCursor; }
    uint32_t CursorCount() const { return cursors.Count(); }
    bool IsApplyingMode() const { return applyingMode != 0; }

    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void FillBlack();
    // Makes handle the current cursor and asks the window to show it.
    void ChangeCursor(HCURSOR handle);

    WNDCLASSA windowClass{};
    HWND window = nullptr;
    HWND topWindow = nullptr;
    HWND activeDialog = nullptr;
    DWORD windowedStyle = WS_OVERLAPPEDWINDOW;
    String title;
    uint8_t applyingMode = 0;
    Array<HCURSOR> cursors;
    HCURSOR currentCursor = nullptr;
    HCURSOR defaultCursor = nullptr;
};

/*
 * Makes the top-level window, switches its display mode and turns window messages into loop flags,
 * input records and application calls. The constructor stores the object in the window's user
 * data, and the static WindowProc reads it back from there, so messages that arrive earlier find
 * null. ApplyWindowMode and WindowProc share applyingMode, the loop flags and the stored sizes.
 * Run alternates between pumping messages and updating until the quit flag is set and CanQuit
 * agrees.
 */
#include "engine/app/AppWindow.h"

#include <cstring>
#include <vector>

#include "engine/app/RenderLoop.h"
#include "engine/app/TextEntryDialog.h"

namespace {

// Class style: double-clicks, redraw on horizontal and vertical size changes.
constexpr UINT kClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;

// The threads' own message pump for loops that run outside the main loop's Run.
void PumpThreadMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// PostCall takes a plain function and a context pointer, so the window travels as the context.
void ToggleFullScreenCall(void* context) { static_cast<AppWindow*>(context)->ToggleFullScreen(); }

} // namespace

AppWindow::AppWindow(PlatformWin32* platform, HICON icon, HCURSOR cursor) : MainLoop(platform), title(kTitle)
{
    currentCursor = cursor;
    defaultCursor = cursor;

    windowClass.style = kClassStyle;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = icon != nullptr ? icon : LoadIconA(nullptr, IDI_APPLICATION);
    // With no class cursor, Windows does not put a shape of its own back as the mouse moves; the
    // WM_SETCURSOR case chooses it.
    windowClass.hCursor = nullptr;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);

    RECT rect{0, 0, minimumClient.width, minimumClient.height};
    // CreateWindowExA wants the outer size, so the frame is added to the client size first. This
    // moves the left and top edges below zero: with 8-pixel side frames a width of 640 becomes -8
    // to 648, so right - left gives 656.
    AdjustWindowRect(&rect, windowedStyle, FALSE);
    window = CreateWindowExA(0, kClassName, title.CStr(), windowedStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                             rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                             windowClass.hInstance, nullptr);
    topWindow = window;
    // Without a window no handle is passed on and no pump is installed. The destructor copes with
    // this state because it tests window.
    if (window == nullptr)
        return;
    FillBlack();
    SetWindowLongA(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (platform != nullptr)
        platform->SetWindowHandle(window);
    SetLoopMessagePump(PumpThreadMessages);
}

AppWindow::~AppWindow()
{
    SetLoopMessagePump(nullptr);
    // The setter returns what it replaced, so this swap doubles as a query: a dialog that is not
    // this window's own is put back.
    const TextEntryDialog* installed = SetTextEntryDialog(nullptr);
    if (installed != AppTextEntryDialog())
        SetTextEntryDialog(installed);
    if (window != nullptr) {
        // DestroyWindow sends messages straight to WindowProc. With the user data cleared first,
        // they find null instead of an object that is half destroyed.
        SetWindowLongA(window, GWL_USERDATA, 0);
        DestroyWindow(window);
    }
    // A class can be unregistered only when no window of it is left, so this follows
    // DestroyWindow.
    UnregisterClassA(kClassName, windowClass.hInstance);
    for (uint32_t i = 0; i < cursors.Count(); ++i)
        DestroyCursor(cursors[i]);
}

void AppWindow::Start()
{
    // The keyboard's and the mouse's text entry shows its dialog over this window.
    SetTextEntryDialog(AppTextEntryDialog());
    MainLoop::Start();
    RenderDevice* device = platform ? platform->Device() : nullptr;
    if (device == nullptr)
        return;
    // The id is kept because Shutdown needs it to release the same output.
    renderOutputId = device->AcquireOutput();
    RenderDisplayMode mode{};
    device->GetDisplayMode(&mode);
    SetDisplayMode(mode.width, mode.height);
}

void AppWindow::Shutdown()
{
    if (RenderDevice* device = platform ? platform->Device() : nullptr)
        device->ReleaseOutput(renderOutputId);
    MainLoop::Shutdown();
}

void AppWindow::Run()
{
    for (;;) {
        // A quit request alone does not end the loop: while CanQuit refuses, messages and updates
        // go on, and both conditions are tested again before the next pass.
        if ((flags.load() & kMainLoopQuit) && CanQuit())
            return;
        PumpMessages();
        Update();
    }
}

void AppWindow::PumpMessages()
{
    MSG message;
    bool handled = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            flags.fetch_or(kMainLoopQuit);
        // WM_USER is what this method posts itself. If it counted, every pump would post another
        // for the next one without end; as it is, one key press leads to one WM_USER, and the pump
        // that takes it posts nothing.
        if (message.message != WM_USER)
            handled = true;
        // A message that the dialog has processed must not be translated and dispatched a second
        // time.
        if (activeDialog != nullptr && IsDialogMessageA(activeDialog, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (handled && window != nullptr)
        PostMessageA(window, WM_USER, 0, 0);
}

void AppWindow::FillBlack()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, windowClass.hbrBackground);
    EndPaint(window, &paint);
}

void AppWindow::ApplyWindowMode()
{
    if (window == nullptr)
        return;
    // Showing, moving and restyling send WM_SIZE before the calls return. This flag keeps
    // WindowProc from taking those passing sizes for a resize by the user and storing them in
    // windowed.
    applyingMode = 1;
    if (!(flags.load() & kMainLoopShown)) {
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        SetForegroundWindow(window);
        flags.fetch_or(kMainLoopShown);
    }

    uint32_t mode = flags.load();
    bool fullScreenMode = (mode & kMainLoopFullScreen) != 0;
    // Borderless counts only together with full screen: both flags give borderless, full screen
    // alone gives exclusive, and the borderless flag alone still means windowed.
    bool borderlessMode = fullScreenMode && (mode & kMainLoopBorderless);
    bool exclusiveMode = fullScreenMode && !borderlessMode;

    if (!fullScreenMode) {
        RECT rect{0, 0, windowed.width, windowed.height};
        AdjustWindowRect(&rect, windowedStyle, FALSE);
        // GWL_STYLE replaces the whole style, so WS_VISIBLE has to be given again.
        SetWindowLongA(window, GWL_STYLE, LONG_PTR(windowedStyle | WS_VISIBLE));
        // HWND_NOTOPMOST undoes the topmost state that the exclusive mode sets.
        SetWindowPos(window, HWND_NOTOPMOST, windowX, windowY, rect.right - rect.left, rect.bottom - rect.top, 0);
    } else if (borderlessMode) {
        // kMainLoopPopup is brought up to date only at the end of this method, so here it still
        // tells that the previous switch left the window full screen.
        if (mode & kMainLoopPopup)
            ResizeOutput(borderless.width, borderless.height, false);
        SetWindowLongA(window, GWL_STYLE, LONG_PTR(WS_POPUP | WS_VISIBLE));
    } else {
        SetWindowLongA(window, GWL_STYLE, LONG_PTR(WS_POPUP | WS_VISIBLE));
        // SWP_NOSIZE makes the two zero sizes ignored; the window only moves to the origin and
        // becomes topmost.
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
        // Off the screen while the render side takes the output.
        ShowWindow(window, SW_HIDE);
    }

    if (!fullScreenMode) {
        ResizeOutput(windowed.width, windowed.height, false);
        output = windowed;
    } else if (borderlessMode) {
        ShowWindow(window, SW_SHOWMAXIMIZED);
        RECT client{};
        GetClientRect(window, &client);
        WindowSize size{client.right - client.left, client.bottom - client.top};
        // The maximised client size can be read only after ShowWindow. The render side hears of it
        // only if it differs from output: going from 1280x720 to 1920x1080 resizes, staying at
        // 1920x1080 does not.
        if (size.width != output.width || size.height != output.height) {
            ResizeOutput(size.width, size.height, false);
            borderless = size;
            output = size;
        }
    } else {
        ResizeOutput(fullScreen.width, fullScreen.height, true);
        output = fullScreen;
    }

    // Brings back the window that the exclusive branch hid.
    if (!IsWindowVisible(window))
        ShowWindow(window, SW_SHOW);
    if (!exclusiveMode)
        FillBlack();
    if (fullScreenMode)
        flags.fetch_or(kMainLoopPopup);
    else
        flags.fetch_and(~uint32_t(kMainLoopPopup));
    applyingMode = 0;
}

void AppWindow::UpdateClientArea()
{
    RECT client{};
    GetClientRect(window, &client);
    int32_t width = client.right - client.left;
    int32_t height = client.bottom - client.top;
    // A minimised window has an empty client area. Returning here keeps the last real size and
    // position.
    if (width == 0 || height == 0)
        return;
    if (width != windowed.width || height != windowed.height) {
        windowed = WindowSize{width, height};
        ResizeOutput(width, height, false);
        // The output is the size last sent to the render side: the frame's targets are made at it again once
        // the listeners hear of the change, so a resized window is drawn at its new size, not scaled from the
        // old one.
        if (!(flags.load() & kMainLoopFullScreen))
            output = windowed;
        sizeListeners.Notify(width, height);
    }
    RECT outer{};
    GetWindowRect(window, &outer);
    // The outer corner is what ApplyWindowMode later passes to SetWindowPos, so a return to
    // windowed mode finds the window's last place.
    if (outer.left != windowX || outer.top != windowY) {
        windowX = outer.left;
        windowY = outer.top;
        moveListeners.Notify(windowX, windowY);
    }
}

// Leaving the switch with break passes the message on to DefWindowProcA; a return ends it here.
// self is null before the constructor stores it and after the destructor clears it, and input is
// null without a platform as well, so the cases test them before use.
LRESULT AppWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<AppWindow*>(GetWindowLongA(window, GWL_USERDATA));
    PlatformInput* input = self != nullptr && self->platform ? self->platform->Input() : nullptr;
    switch (message) {
    case WM_DESTROY:
        return 0;
    case WM_SIZE:
        // In full screen the stored windowed size must stay untouched, as it is the size to go
        // back to.
        if (self != nullptr && !self->applyingMode && !(self->Flags() & kMainLoopFullScreen))
            self->UpdateClientArea();
        break;
    case WM_EXITSIZEMOVE:
        if (self != nullptr)
            self->UpdateClientArea();
        break;
    case WM_ACTIVATE:
        if (self != nullptr) {
            // The application hears of changes only: a repeated activation must not pause twice.
            const bool wasActive = (self->Flags() & kMainLoopActive) != 0;
            AppBase* app = self->App();
            // Only the low word holds the activation state; the high word tells whether the window
            // is minimised.
            if (LOWORD(wParam) != WA_INACTIVE) {
                self->SetFlags(kMainLoopActive);
                if (!wasActive && app != nullptr)
                    app->Resume();
            } else {
                self->ClearFlags(kMainLoopActive);
                if (input != nullptr)
                    input->PostRecord(kInputRecordFocusLost, nullptr, 0);
                if (wasActive && app != nullptr)
                    app->Suspend();
            }
        }
        break;
    case WM_PAINT: {
        // The pair marks the window as painted. Without it Windows would go on sending WM_PAINT.
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_CLOSE:
        // Only asks for the end: PumpMessages turns the resulting WM_QUIT into the quit flag.
        // Returning keeps DefWindowProcA from destroying the window while the loop still runs.
        PostQuitMessage(0);
        return 0;
    case WM_ERASEBKGND:
        // Says that the background is already erased, so the black class brush is not painted over
        // the picture.
        return 1;
    case WM_SETCURSOR:
        // Over the frame or while inactive, the default handling picks the shape, such as the
        // sizing arrows. A null cursor hides the pointer.
        if (reinterpret_cast<HWND>(wParam) == window && self != nullptr && (self->Flags() & kMainLoopActive)
            && LOWORD(lParam) == HTCLIENT) {
            SetCursor((self->Flags() & kMainLoopNoCursor) ? nullptr : self->currentCursor);
            return 1;
        }
        break;
    case WM_GETMINMAXINFO: {
        // CreateWindowExA sends this message before the user data is set, hence the fixed size for
        // a null self.
        WindowSize minimum = self != nullptr ? self->minimumClient : WindowSize{640, 480};
        RECT rect{0, 0, minimum.width, minimum.height};
        AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (info != nullptr)
            info->ptMinTrackSize = POINT{rect.right - rect.left, rect.bottom - rect.top};
        return 0;
    }
    case WM_INPUT:
        if (self != nullptr && input != nullptr)
            input->PostRawInput(lParam);
        // DefWindowProcA must still see WM_INPUT so that the system can clean up after it.
        break;
    case WM_CHAR:
        if (self != nullptr && input != nullptr) {
            uint32_t character = uint32_t(wParam);
            input->PostRecord(kInputRecordCharacter, &character, sizeof(character));
        }
        break;
    case WM_SYSKEYDOWN:
        if (wParam == VK_RETURN && self != nullptr && (self->Flags() & kMainLoopAltEnterToggles)) {
            // Queued instead of called, so the window is not restyled from inside its own message
            // handler.
            self->PostCall(self, ToggleFullScreenCall);
            return 0;
        }
        break;
    // Windows uses the low four bits of wParam itself, so they are masked off: 0xF101 still
    // matches SC_KEYMENU, 0xF100.
    case WM_SYSCOMMAND:
        // Alt alone does not open the window menu.
        if ((wParam & 0xFFF0) == SC_KEYMENU)
            return 0;
        break;
    case WM_DEVICECHANGE:
        if ((wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE || wParam == DBT_DEVNODES_CHANGED)
            && input != nullptr)
            input->PostRecord(kInputRecordDeviceChange, nullptr, 0);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int32_t AppWindow::AddCursorFromImage(int32_t hotX, int32_t hotY, const uint8_t* pixels, int32_t width,
                                      int32_t height)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return -1;
    // Mask rows are padded to 16 bits; colour pixels are blue, green, red, unused.
    size_t maskStride = size_t((width + 15) / 16) * 2;
    // For a width of 17 a mask row takes (17 + 15) / 16 * 2 = 4 bytes. A clear mask bit shows the
    // colour pixel; a set bit over black lets the screen show through.
    std::vector<uint8_t> mask(maskStride * size_t(height), 0);
    std::vector<uint8_t> color(size_t(width) * size_t(height) * 4, 0);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* in = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4;
            uint8_t* out = color.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            // Alpha only decides between opaque and transparent: any value but 0 copies the pixel,
            // with red and blue changing places.
            if (in[3] != 0) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            } else {
                // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1 of
                // the row.
                mask[size_t(y) * maskStride + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
            }
        }
    }
    HBITMAP maskBitmap = CreateBitmap(width, height, 1, 1, mask.data());
    HBITMAP colorBitmap = CreateBitmap(width, height, 1, 32, color.data());
    // FALSE makes a cursor and not an icon, so the hot spot is used.
    ICONINFO info{FALSE, DWORD(hotX), DWORD(hotY), maskBitmap, colorBitmap};
    HCURSOR cursor = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not it
    // succeeded.
    if (maskBitmap != nullptr)
        DeleteObject(maskBitmap);
    if (colorBitmap != nullptr)
        DeleteObject(colorBitmap);
    if (cursor == nullptr)
        return -1;
    cursors.Append(cursor);
    // Entries are only ever appended, so an id stays valid until the destructor.
    return int32_t(cursors.Count() - 1);
}

int32_t AppWindow::AddCursorFromResource(const uint8_t* bytes, uint32_t size)
{
    HCURSOR cursor = CreateIconFromResource(const_cast<PBYTE>(bytes), size, FALSE, 0x30000);
    if (cursor == nullptr)
        return -1;
    cursors.Append(cursor);
    return int32_t(cursors.Count() - 1);
}

void AppWindow::SelectCursor(int32_t id)
{
    if (id == -1) {
        ChangeCursor(defaultCursor);
        return;
    }
    // An id the table never gave changes nothing.
    if (id < 0 || uint32_t(id) >= cursors.Count())
        return;
    ChangeCursor(cursors[uint32_t(id)]);
}

void AppWindow::SetCursorHandle(HCURSOR cursor) { ChangeCursor(cursor); }

void AppWindow::ChangeCursor(HCURSOR handle)
{
    if (handle == currentCursor)
        return;
    currentCursor = handle;
    // WindowProc does the showing, as it checks the active and no-cursor flags. The window in
    // wParam and 1, HTCLIENT, in lParam are what its test expects, so the new shape need not wait
    // for a mouse move.
    if (window != nullptr)
        PostMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), 1);
}

// Window classes, windows and their geometry over SDL windows.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/d3d11/GraphicsDriver.h"
#include "platform/win32/Thread.h"
#include "platform/win32/WindowInternal.h"

namespace win32window {
namespace {

// Keeps a record for each open window beside the SDL window it belongs to, and answers the window
// calls from the two together. A class must be registered before a window of it can be created;
// creation copies the class's procedure into the record, and destruction removes the record again.
// Sizes given by callers are outer sizes, while SDL holds client sizes, so the geometry calls
// convert between them with FrameOf. One recursive lock guards the class list, the window list and
// the start of SDL video. The thread that starts video becomes the one that takes SDL events.
const char* const kRecordKey = "win32.window";

// The name is an owned copy; the string pointers inside description are nulled at registration, so
// nothing here depends on the caller's strings.
struct WindowClass {
    std::string name;
    WNDCLASSA description;
};

// Recursive because callers that already hold it, such as UnregisterClassA and DestroyWindow, call
// FindByClass, which takes it again. A plain mutex would deadlock there.
std::recursive_mutex& Lock()
{
    static std::recursive_mutex lock;
    return lock;
}

std::vector<WindowClass>& Classes()
{
    static std::vector<WindowClass> classes;
    return classes;
}

// In creation order, which FirstWindow, FindByClass and the fallback of FocusWindow rely on. The
// list holds the records from creation until DestroyWindow deletes them.
std::vector<WindowRecord*>& Windows()
{
    static std::vector<WindowRecord*> windows;
    return windows;
}

// 0 until video has started, then the id of the thread whose EnsureVideo call started it.
DWORD eventThread = 0;

// WS_POPUP wins over the frame bits: WS_POPUP | WS_CAPTION has no frame. WS_CAPTION is two bits,
// and either one is enough here.
bool HasFrame(DWORD style) { return (style & (WS_CAPTION | WS_THICKFRAME)) != 0 && (style & WS_POPUP) == 0; }

// The bounds a maximised window of the style fills: the whole display for a pop-up, the usable part for a
// framed window.
SDL_Rect MaximisedBounds(WindowRecord& record)
{
    // SDL gives a negative index on failure; the first display is used then.
    int display = std::max(0, SDL_GetWindowDisplayIndex(record.sdl));
    SDL_Rect bounds{0, 0, 0, 0};
    if (HasFrame(record.style)) {
        if (SDL_GetDisplayUsableBounds(display, &bounds) != 0)
            SDL_GetDisplayBounds(display, &bounds);
    } else {
        SDL_GetDisplayBounds(display, &bounds);
    }
    return bounds;
}

// Takes the client rectangle, not the outer one: callers add the frame first. SDL refuses sizes
// below 1, so a window smaller than its frame gets a client side of 1 instead of keeping its old
// size.
void PlaceClient(WindowRecord& record, int x, int y, int width, int height)
{
    SDL_SetWindowPosition(record.sdl, x, y);
    SDL_SetWindowSize(record.sdl, std::max(1, width), std::max(1, height));
}

} // namespace

// Compares handle values without dereferencing them, so a stale or foreign handle simply gives
// null. The lock is released on return: the record is valid only until DestroyWindow deletes it,
// so don't keep it across a call that may destroy the window.
WindowRecord* Find(HWND window)
{
    if (window == nullptr)
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(Lock());
    for (WindowRecord* record : Windows())
        if (ToHandle(record->sdl) == window)
            return record;
    return nullptr;
}

// Class names match without regard to case, titles exactly; a null title matches any window. With
// several matches the oldest window wins.
HWND FindByClass(const std::string& className, const char* title)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    for (WindowRecord* record : Windows()) {
        if (SDL_strcasecmp(record->className.c_str(), className.c_str()) != 0)
            continue;
        if (title != nullptr && std::strcmp(SDL_GetWindowTitle(record->sdl), title) != 0)
            continue;
        return ToHandle(record->sdl);
    }
    return nullptr;
}

// Falls back to the oldest window when none has the input focus, so null means that no window is
// open, not that the focus is elsewhere.
HWND FocusWindow()
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (Windows().empty())
        return nullptr;
    for (WindowRecord* record : Windows())
        if (SDL_GetWindowFlags(record->sdl) & SDL_WINDOW_INPUT_FOCUS)
            return ToHandle(record->sdl);
    return ToHandle(Windows().front()->sdl);
}

HWND FirstWindow()
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    return Windows().empty() ? nullptr : ToHandle(Windows().front()->sdl);
}

// Checks the SDL window against the list as well, so an SDL window that has no record here gives
// null.
HWND FromSdlId(uint32_t id)
{
    SDL_Window* window = SDL_GetWindowFromID(id);
    return window != nullptr && Find(ToHandle(window)) != nullptr ? ToHandle(window) : nullptr;
}

// The result is four side thicknesses in a RECT, not a rectangle: 8, 31, 8, 8 for a framed style
// and zeros for any other.
RECT FrameOf(DWORD style)
{
    if (!HasFrame(style))
        return RECT{0, 0, 0, 0};
    return RECT{kFrameBorder, kFrameCaption, kFrameBorder, kFrameBorder};
}

bool IsEventThread() { return eventThread != 0 && eventThread == GetCurrentThreadId(); }

// Starts video once and may be called again freely. The caller that starts it becomes the event
// thread, whether it came to create a window or only to ask for GetSystemMetrics.
bool EnsureVideo()
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (eventThread != 0)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    // Set only after SDL has started, so a failed start leaves it at 0 and a later call tries
    // again.
    eventThread = GetCurrentThreadId();
    // Without a display SDL falls back to a driver that shows nothing: a start that seems to do nothing
    // says why, unless the run asked for such a driver itself (--headless, or SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0))
        std::fprintf(stderr, "kvz2: no display was found (DISPLAY and WAYLAND_DISPLAY are unset or unreachable); "
                             "running without a window on the \"%s\" video driver\n", driver);
    return true;
}

} // namespace win32window

using namespace win32window;

ATOM RegisterClassA(const WNDCLASSA* windowClass)
{
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr)
        return 0;
    std::lock_guard<std::recursive_mutex> hold(Lock());
    for (const WindowClass& known : Classes())
        if (SDL_strcasecmp(known.name.c_str(), windowClass->lpszClassName) == 0)
            return 0;
    WindowClass added{windowClass->lpszClassName, *windowClass};
    // The caller's strings may be gone after this call; the name lives on in the copy, and the
    // menu name is not used.
    added.description.lpszClassName = nullptr;
    added.description.lpszMenuName = nullptr;
    Classes().push_back(added);
    // Counted after the insertion, so the first class gives 0xC001 and 0 stays free to mean
    // failure.
    return ATOM(0xC000 + Classes().size());
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE)
{
    if (className == nullptr)
        return FALSE;
    std::lock_guard<std::recursive_mutex> hold(Lock());
    // A class with an open window stays registered.
    if (FindByClass(className, nullptr) != nullptr)
        return FALSE;
    auto& classes = Classes();
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (SDL_strcasecmp(it->name.c_str(), className) == 0) {
            // Before the erase, which destroys the string that it->name refers to.
            UnregisterInstance(it->name);
            classes.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                     int height, HWND, HMENU, HINSTANCE, LPVOID)
{
    // Under the null graphics driver nothing draws into windows: no GL library is loaded for them.
    const bool graphics = SelectedGraphicsDriver() == GraphicsDriver::Gl;
    return CreateWindowWithKind(exStyle, className, title, style, x, y, width, height, graphics, HasFrame(style));
}

// Looks up the class, starts video, creates the SDL window hidden, then lists its record and only
// then shows it. The caller chooses decorated, which sets only SDL's border; the size is still
// reduced by the frame that the style implies.
HWND win32window::CreateWindowWithKind(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                                       int width, int height, bool graphics, bool decorated)
{
    if (className == nullptr)
        return nullptr;
    WNDPROC procedure = nullptr;
    std::string name;
    {
        std::lock_guard<std::recursive_mutex> hold(Lock());
        for (const WindowClass& known : Classes())
            if (SDL_strcasecmp(known.name.c_str(), className) == 0) {
                procedure = known.description.lpfnWndProc;
                // The registered spelling, not the caller's, goes into the record and to
                // RegisterInstance.
                name = known.name;
            }
    }
    // Registration refuses a null procedure, so null here can only mean an unknown class.
    if (procedure == nullptr || !EnsureVideo())
        return nullptr;

    RECT frame = FrameOf(style);
    int left = x == CW_USEDEFAULT ? 0 : x;
    int top = y == CW_USEDEFAULT ? 0 : y;
    // From outer to client size: a framed 800 x 600 window gets a client area of 784 x 561, and at
    // (0, 0) that area starts at (8, 31).
    int clientWidth = std::max(1, int(width - frame.left - frame.right));
    int clientHeight = std::max(1, int(height - frame.top - frame.bottom));
    // Created hidden whatever the style says; ShowWindow below does the showing, so that the
    // record's visible flag agrees with SDL.
    uint32_t flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (style & WS_THICKFRAME)
        flags |= SDL_WINDOW_RESIZABLE;
    if (!decorated)
        flags |= SDL_WINDOW_BORDERLESS;
    const char* text = title != nullptr ? title : "";
    // The swap chain draws into the window through GL; a desktop without GL still gets a window.
    SDL_Window* sdl = nullptr;
    if (graphics)
        sdl = SDL_CreateWindow(text, left + frame.left, top + frame.top, clientWidth, clientHeight,
                               flags | SDL_WINDOW_OPENGL);
    if (sdl == nullptr)
        sdl = SDL_CreateWindow(text, left + frame.left, top + frame.top, clientWidth, clientHeight, flags);
    if (sdl == nullptr)
        return nullptr;

    auto* record = new WindowRecord;
    record->sdl = sdl;
    record->className = name;
    record->procedure = procedure;
    // Visibility is kept in the visible flag alone; GetWindowLongA adds WS_VISIBLE back when the
    // style is read.
    record->style = style & ~WS_VISIBLE;
    record->exStyle = exStyle;
    record->thread = GetCurrentThreadId();
    SDL_SetWindowData(sdl, kRecordKey, record);
    {
        std::lock_guard<std::recursive_mutex> hold(Lock());
        // Must be asked before the record is added, or the search would find the new window itself
        // and the class would not be announced.
        bool firstOfClass = FindByClass(name, nullptr) == nullptr;
        Windows().push_back(record);
        if (firstOfClass)
            RegisterInstance(name);
    }
    if (exStyle & WS_EX_TOPMOST)
        SDL_SetWindowAlwaysOnTop(sdl, SDL_TRUE);
    // Only after the record is listed, since ShowWindow finds the window through the list.
    if (style & WS_VISIBLE)
        ShowWindow(ToHandle(sdl), SW_SHOW);
    return ToHandle(sdl);
}

BOOL DestroyWindow(HWND window)
{
    WindowRecord* record = Find(window);
    if (record == nullptr)
        return FALSE;
    // Sent while the record is still listed and without taking the lock, so the procedure can
    // still use the handle, for example to read its GWL_USERDATA.
    record->procedure(window, WM_DESTROY, 0, 0);
    {
        std::lock_guard<std::recursive_mutex> hold(Lock());
        auto& windows = Windows();
        // Off the list first: Find no longer returns the record, and the class test below sees
        // only the remaining windows.
        windows.erase(std::find(windows.begin(), windows.end(), record));
        if (FindByClass(record->className, nullptr) == nullptr)
            UnregisterInstance(record->className);
    }
    SDL_SetWindowData(record->sdl, kRecordKey, nullptr);
    SDL_DestroyWindow(record->sdl);
    delete record;
    return TRUE;
}

BOOL IsWindow(HWND window) { return Find(window) != nullptr || IsOtherInstance(window) ? TRUE : FALSE; }

HWND FindWindowA(LPCSTR className, LPCSTR title)
{
    if (className == nullptr)
        return nullptr;
    if (HWND local = FindByClass(className, title))
        return local;
    // Other instances are looked up by class alone, so a search with a title stays within this
    // process.
    return title == nullptr ? FindOtherInstance(className) : nullptr;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_CLOSE:
        // Sends WM_DESTROY through DestroyWindow; the handle is dead when this returns.
        DestroyWindow(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    // The close is posted as a message instead of done here, so the window's own procedure sees
    // WM_CLOSE and can decline it.
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the window.
        if (wParam == VK_F4)
            PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
    default:
        return 0;
    }
}

BOOL ShowWindow(HWND window, int command)
{
    if (IsOtherInstance(window))
        return RaiseOtherInstance(window, command) ? TRUE : FALSE;
    WindowRecord* record = Find(window);
    if (record == nullptr)
        return FALSE;
    BOOL wasVisible = record->visible ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE:
        SDL_HideWindow(record->sdl);
        record->visible = false;
        record->style &= ~WS_MAXIMIZE;
        break;
    case SW_SHOWMAXIMIZED: {
        SDL_ShowWindow(record->sdl);
        record->visible = true;
        record->style = (record->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
        // The bounds are applied explicitly as well as asking SDL to maximise, which is a request
        // that the desktop may not grant. A usable area of 1920 x 1040 at (0, 0) gives a framed
        // window a client area of 1904 x 1001 at (8, 31).
        SDL_Rect bounds = MaximisedBounds(*record);
        RECT frame = FrameOf(record->style);
        PlaceClient(*record, bounds.x + frame.left, bounds.y + frame.top, bounds.w - frame.left - frame.right,
                    bounds.h - frame.top - frame.bottom);
        SDL_MaximizeWindow(record->sdl);
        break;
    }
    case SW_SHOWMINIMIZED:
        SDL_ShowWindow(record->sdl);
        SDL_MinimizeWindow(record->sdl);
        // A minimised window still counts as visible; GetClientRect reports it as empty through
        // WS_MINIMIZE.
        record->visible = true;
        record->style = (record->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        SDL_ShowWindow(record->sdl);
        if (record->style & (WS_MAXIMIZE | WS_MINIMIZE))
            SDL_RestoreWindow(record->sdl);
        record->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
        record->visible = true;
        break;
    // SW_SHOW and any other command only show the window and leave its maximised or minimised bits
    // as they are.
    default:
        SDL_ShowWindow(record->sdl);
        record->visible = true;
        break;
    }
    return wasVisible;
}

BOOL UpdateWindow(HWND window)
{
    WindowRecord* record = Find(window);
    if (record == nullptr)
        return FALSE;
    // Called directly, past the message queue and on the calling thread, and on every call, since
    // no record of invalid areas is consulted.
    record->procedure(window, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL SetForegroundWindow(HWND window)
{
    if (IsOtherInstance(window))
        return ForegroundOtherInstance(window) ? TRUE : FALSE;
    WindowRecord* record = Find(window);
    if (record == nullptr)
        return FALSE;
    SDL_RaiseWindow(record->sdl);
    return TRUE;
}

HWND SetFocus(HWND window)
{
    // Read before the focus moves, as the return value is the earlier window.
    HWND previous = FocusWindow();
    if (IsOtherInstance(window)) {
        FocusOtherInstance(window);
        return previous;
    }
    if (WindowRecord* record = Find(window))
        SDL_SetWindowInputFocus(record->sdl);
    else
        FocusDialogControl(window);
    return previous;
}

BOOL IsWindowVisible(HWND window)
{
    WindowRecord* record = Find(window);
    return record != nullptr && record->visible ? TRUE : FALSE;
}

LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value)
{
    WindowRecord* record = Find(window);
    if (record == nullptr)
        return 0;
    // Read before the change. A 0 result is ambiguous: it can be the old value, an unknown window
    // or an unknown index.
    LONG_PTR previous = GetWindowLongA(window, index);
    switch (index) {
    case GWL_STYLE: {
        // Only the style changes, not the client size, so the outer size follows the new frame: a
        // framed 800 x 600 window turned into a pop-up measures 784 x 561 until SetWindowPos
        // resizes it.
        record->style = DWORD(value) & ~WS_VISIBLE;
        SDL_SetWindowBordered(record->sdl, HasFrame(record->style) ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowResizable(record->sdl, (record->style & WS_THICKFRAME) && HasFrame(record->style)
                                                ? SDL_TRUE
                                                : SDL_FALSE);
        // Setting WS_VISIBLE shows a hidden window; leaving it out does not hide a shown one.
        if ((DWORD(value) & WS_VISIBLE) && !record->visible)
            ShowWindow(window, SW_SHOW);
        break;
    }
    case GWL_EXSTYLE:
        record->exStyle = DWORD(value);
        SDL_SetWindowAlwaysOnTop(record->sdl, (value & WS_EX_TOPMOST) ? SDL_TRUE : SDL_FALSE);
        break;
    case GWL_USERDATA:
        record->userData = value;
        break;
    default:
        return 0;
    }
    return previous;
}

LONG_PTR GetWindowLongA(HWND window, int index)
{
    WindowRecord* record = Find(window);
    if (record == nullptr)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return LONG_PTR(record->style | (record->visible ? WS_VISIBLE : 0));
    case GWL_EXSTYLE:
        return LONG_PTR(record->exStyle);
    case GWL_USERDATA:
        return record->userData;
    default:
        return 0;
    }
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    WindowRecord* record = Find(window);
    if (record == nullptr)
        return FALSE;
    // Only the two topmost values have an effect; HWND_TOP or another window as insertAfter leaves
    // the order alone. Going through SetWindowLongA keeps exStyle and SDL in step.
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST)
            SetWindowLongA(window, GWL_EXSTYLE, record->exStyle | WS_EX_TOPMOST);
        else if (insertAfter == HWND_NOTOPMOST)
            SetWindowLongA(window, GWL_EXSTYLE, record->exStyle & ~WS_EX_TOPMOST);
    }
    RECT current{};
    GetWindowRect(window, &current);
    // Works in outer coordinates throughout: whatever a flag holds fixed comes from GetWindowRect,
    // and the frame is taken off once at the end. With both flags set the window therefore lands
    // where it was.
    int left = (flags & SWP_NOMOVE) ? current.left : x;
    int top = (flags & SWP_NOMOVE) ? current.top : y;
    int outerWidth = (flags & SWP_NOSIZE) ? current.right - current.left : width;
    int outerHeight = (flags & SWP_NOSIZE) ? current.bottom - current.top : height;
    RECT frame = FrameOf(record->style);
    PlaceClient(*record, left + frame.left, top + frame.top, outerWidth - frame.left - frame.right,
                outerHeight - frame.top - frame.bottom);
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(window, SW_SHOW);
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    WindowRecord* record = Find(window);
    if (record == nullptr || rect == nullptr)
        return FALSE;
    int width = 0;
    int height = 0;
    // Either sign of being minimised gives an empty rectangle. The size is in SDL's window units;
    // as windows allow high DPI, the drawable may have more pixels.
    if (!(SDL_GetWindowFlags(record->sdl) & SDL_WINDOW_MINIMIZED) && !(record->style & WS_MINIMIZE))
        SDL_GetWindowSize(record->sdl, &width, &height);
    *rect = RECT{0, 0, width, height};
    return TRUE;
}

// The inverse of the conversion in SetWindowPos: a framed client area of 784 x 561 at (8, 31)
// gives (0, 0, 800, 600).
BOOL GetWindowRect(HWND window, RECT* rect)
{
    WindowRecord* record = Find(window);
    if (record == nullptr || rect == nullptr)
        return FALSE;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(record->sdl, &x, &y);
    SDL_GetWindowSize(record->sdl, &width, &height);
    RECT frame = FrameOf(record->style);
    *rect = RECT{x - frame.left, y - frame.top, x + width + frame.right, y + height + frame.bottom};
    return TRUE;
}

// Grows a client rectangle to the outer one: (0, 0, 800, 600) with a frame becomes (-8, -31, 808,
// 608), and a window created 816 x 639 has exactly that 800 x 600 client area.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL)
{
    if (rect == nullptr)
        return FALSE;
    RECT frame = FrameOf(style);
    rect->left -= frame.left;
    rect->top -= frame.top;
    rect->right += frame.right;
    rect->bottom += frame.bottom;
    return TRUE;
}

int GetSystemMetrics(int index)
{
    // The display can't be asked before video runs; 0 stands for failure and for an unknown index
    // alike.
    if (!EnsureVideo())
        return 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 0;
    switch (index) {
    case SM_CXSCREEN:
        return mode.w;
    case SM_CYSCREEN:
        return mode.h;
    default:
        return 0;
    }
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    if (paint == nullptr || Find(window) == nullptr)
        return nullptr;
    std::memset(paint, 0, sizeof(*paint));
    GetClientRect(window, &paint->rcPaint);
    // The window handle serves as the device context: callers need only a value that is not null,
    // which FillRect tests.
    paint->hdc = window;
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT*) { return Find(window) != nullptr ? TRUE : FALSE; }

int FillRect(HDC dc, const RECT* rect, HBRUSH) { return dc != nullptr && rect != nullptr ? 1 : 0; }

HGDIOBJ GetStockObject(int object)
{
    // Only the addresses matter: each index from 0 to 7, BLACK_BRUSH among them, gives its own
    // non-null handle.
    static int stock[8];
    return object >= 0 && object < 8 ? &stock[object] : nullptr;
}

HMODULE GetModuleHandleA(LPCSTR name)
{
    // Its address is the handle of the program itself, given for a null name; a named module is
    // not found.
    static int self;
    return name == nullptr ? &self : nullptr;
}

HICON LoadIconA(HINSTANCE, LPCSTR) { return nullptr; }

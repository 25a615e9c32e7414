#pragma once
// The window, message, cursor and display subset of Win32 that the application window calls, over SDL2.
//
// A window handle is the SDL window (see WinTypes.h). Each window belongs to the thread that created it:
// messages posted to it wait in that thread's queue, and PeekMessageA on that thread first turns the
// pending SDL events into messages (SdlEventMessages.h). Only one thread, the first that creates a
// window, takes SDL events.
//
// Window geometry: a window with a caption or a sizing frame (WS_CAPTION, WS_THICKFRAME) has a fixed
// frame around its client area (kFrameBorder on the left, right and bottom, kFrameCaption on top);
// pop-ups have none. AdjustWindowRect, SetWindowPos and GetWindowRect all use this one model, so sizes
// round-trip whatever the desktop draws.
//
// Painting: the swap chain owns the window's pixels, so the GDI calls here (BeginPaint, FillRect...) do
// nothing and report success.
#include "platform/win32/WinTypes.h"

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;
using ATOM = WORD;
using HINSTANCE = void*;
using HMODULE = void*;
using HMENU = void*;
using HDC = void*;
using HGDIOBJ = void*;
using HBRUSH = void*;
using HBITMAP = void*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
using LPCSTR = const char*;
using PBYTE = BYTE*;

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

constexpr WORD LOWORD(uintptr_t value) { return WORD(value & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t value) { return WORD((value >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return LPARAM(uint32_t(low) | (uint32_t(high) << 16)); }

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_INPUT = 0x00FF;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_EXITSIZEMOVE = 0x0232;
constexpr UINT WM_DEVICECHANGE = 0x0219;
constexpr UINT WM_USER = 0x0400;

// WM_ACTIVATE states (low word of wParam).
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;
// WM_SYSCOMMAND: the keyboard request for the window menu (Alt pressed and released alone).
constexpr WPARAM SC_KEYMENU = 0xF100;
// WM_SETCURSOR hit test.
constexpr WORD HTCLIENT = 1;
// WM_DEVICECHANGE events.
constexpr WPARAM DBT_DEVNODES_CHANGED = 0x0007;
constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;

// Virtual keys.
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_MENU = 0x12;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_F4 = 0x73;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

constexpr int CW_USEDEFAULT = int(0x80000000);

// Frame of captioned and sizable windows, in pixels.
constexpr LONG kFrameBorder = 8;
constexpr LONG kFrameCaption = 31;

constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;

// ShowWindow commands (the first two, which a new process's start-up information takes too, are in
// WinTypes.h).
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_RESTORE = 9;

// SetWindowPos.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(intptr_t(-1));
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(intptr_t(-2));
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

constexpr int BLACK_BRUSH = 4;

// Resource names that are small integers.
inline LPCSTR MAKEINTRESOURCEA(WORD id) { return reinterpret_cast<LPCSTR>(uintptr_t(id)); }
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(32512);
inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCEA(32512);

// Classes and windows. A class is registered once per process; registering it again fails.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
// The window is created hidden unless the style has WS_VISIBLE; CW_USEDEFAULT places it at (0, 0).
// WM_CREATE is not sent. Null when the class is unknown or SDL has no video.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter);
// Sends WM_DESTROY, then destroys the window.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// A window of the class with the title (null: any), in this process or, for a class whose first window
// is open in another process of the same user, a stand-in for that window: ShowWindow, SetFocus and
// SetForegroundWindow on it ask the other process to raise its window (SingleInstance.h).
HWND FindWindowA(LPCSTR className, LPCSTR title);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
BOOL SetForegroundWindow(HWND window);
// A dialog's control (Dialog.h) takes the dialog's keyboard focus, and its dialog the window's.
HWND SetFocus(HWND window);
BOOL IsWindowVisible(HWND window);
// GWL_STYLE changes the frame (a WS_POPUP window has no border); GWL_USERDATA is free for the owner.
LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongA(HWND window, int index);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);

// Messages. PeekMessageA takes only messages of the calling thread's queue; WM_QUIT comes once the
// queue holds nothing else. A filter window of null takes every message of the thread.
BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT remove);
// Posts WM_CHAR for the control characters of a key press (Backspace, Tab, Enter, Escape); the other
// characters come with the text events. TRUE for a key message.
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageA(const MSG* message);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// TRUE, having dispatched it, when the message is for the dialog window.
BOOL IsDialogMessageA(HWND dialog, MSG* message);

// Display: the desktop of the first display.
int GetSystemMetrics(int index);

// Painting (see above).
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
HGDIOBJ GetStockObject(int object);

// Modules and icons: a program has no icon resources here; LoadIconA gives null, and the window shows the
// desktop's own icon.
HMODULE GetModuleHandleA(LPCSTR name);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);

// Cursors (Cursor.cpp). LoadCursorA knows the system arrow. A cursor made from an image is the caller's
// until DestroyCursor.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// Null hides the cursor over the program's windows. Returns the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);
// Cursor positions are in screen coordinates (a window's client area starts at its SDL position).
// SetCursorPos moves the cursor inside the window under the point (or the focus window), which gives no
// raw-input motion; FALSE when no window of this program holds the point and the desktop cannot move it.
BOOL SetCursorPos(int x, int y);
// Where the cursor was last seen over a window of this program; FALSE before that.
BOOL GetCursorPos(POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL ClientToScreen(HWND window, POINT* point);
// The display count of the cursor: shown while it is 0 or more. Gives the new count.
int ShowCursor(BOOL show);
BOOL DestroyCursor(HCURSOR cursor);
// Bitmaps as the cursor calls use them: planes must be 1, bits 1 (rows padded to 16 bits) or 32 (rows
// of 4-byte pixels blue, green, red, unused). A bitmap is freed with DeleteObject.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
BOOL DeleteObject(HGDIOBJ object);
// A cursor (fIcon FALSE) from a mask and a colour bitmap of the same size: mask bit 1 with a black colour
// is transparent, mask bit 0 shows the colour.
HICON CreateIconIndirect(ICONINFO* info);
// A cursor resource: hot spot (two 16-bit words), then a bottom-up device-independent bitmap of 32 or 24
// bits per pixel whose height counts the colour rows and the 1-bit mask rows after them. Null for any
// other form or a resource shorter than it says.
HICON CreateIconFromResource(PBYTE bytes, DWORD size, BOOL icon, DWORD version);
HCURSOR GetCursor();
// Fresh copies of the cursor's mask and colour bitmaps (the caller deletes them) and its hot spot.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// Copies up to count bytes of the bitmap's rows; the bytes copied.
LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits);

// Keyboard codes (KeyCodes.cpp): MapVirtualKeyA translations.
constexpr UINT MAPVK_VK_TO_VSC = 0;
constexpr UINT MAPVK_VSC_TO_VK = 1;
constexpr UINT MAPVK_VSC_TO_VK_EX = 3;
// VSC_TO_VK and VSC_TO_VK_EX take a scan code, with 0xE0 in the high byte for an E0 key; VSC_TO_VK_EX tells
// left from right Shift, Ctrl and Alt (VK_LSHIFT...), VSC_TO_VK gives VK_SHIFT, VK_CONTROL, VK_MENU. Keypad
// scan codes give their Num Lock off keys. VK_TO_VSC gives the scan code of a virtual key. 0 for no key or
// another translation.
UINT MapVirtualKeyA(UINT code, UINT mapType);

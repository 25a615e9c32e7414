#pragma once
// What the window layer's files share: the record behind each window, the thread queues and the
// conversion of SDL events. Not for callers outside code/platform/win32.
#include <string>

#include "platform/win32/RawInput.h"

struct SDL_Window;

namespace win32window {

struct WindowRecord {
    SDL_Window* sdl = nullptr;
    std::string className;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR userData = 0;
    DWORD thread = 0; // the owner thread's id
    bool visible = false;
};

inline HWND ToHandle(SDL_Window* window) { return reinterpret_cast<HWND>(window); }
// The record of a live window of this process, or null.
WindowRecord* Find(HWND window);
// The first live window of the class, or null.
HWND FindByClass(const std::string& className, const char* title);
// Any live window that has the input focus, else the first live window; null when none exists.
HWND FocusWindow();
// The first live window, or null.
HWND FirstWindow();
// The window of an SDL window id, or null.
HWND FromSdlId(uint32_t id);

// CreateWindowExA with the SDL window's kind chosen: graphics windows can carry a GL context (the swap
// chain draws into them), others are drawn through the window's surface; a decorated window gets the
// desktop's title bar and close box whatever its style says.
HWND CreateWindowWithKind(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                          int height, bool graphics, bool decorated);

// Frame thickness of a style: left, top, right, bottom.
RECT FrameOf(DWORD style);

// Appends to the owner thread's queue (the caller's when window is null).
void Post(DWORD thread, const MSG& message);
// Whether SDL video is up and the calling thread is the one that takes its events.
bool IsEventThread();
// Brings SDL video up on the calling thread (which becomes the event thread); false when it fails.
bool EnsureVideo();

// Dialog.cpp: gives the focus to a dialog control; false when the handle names none.
bool FocusDialogControl(HWND control);

// SdlEventMessages.cpp: takes the pending SDL events and posts their messages; a request to end the
// program (SDL's quit event, or an end signal) becomes WM_CLOSE to the first window once one exists.
void TranslatePendingEvents();
// The end request part of it: a pending end signal or quit becomes WM_CLOSE to the first window; true when
// posted.
bool PostPendingClose();
// EndSignals.cpp: whether an end signal arrived since the last call (always false until they are routed).
bool TakeEndSignal();
// A motion event that SetCursorPos will cause: the place in the window's client area it moves to.
void NoteCursorWarp(HWND window, int x, int y);

// RawInputRecords.cpp. Makes a raw-input record (header.dwSize bytes of it, or size bytes) and gives its
// handle.
HRAWINPUT StoreRawInput(const RAWINPUT& record);
HRAWINPUT StoreRawInputBytes(const void* record, UINT size);
// Whether a HID pad class (usage page 1, usage 4 or 5) is registered.
bool RawInputPadsRegistered();

// SingleInstance.cpp.
void RegisterInstance(const std::string& className);
void UnregisterInstance(const std::string& className);
// A stand-in for another process's window of the class, or null.
HWND FindOtherInstance(const std::string& className);
bool IsOtherInstance(HWND window);
// Requests to the other process: a show command, the focus, the foreground.
bool RaiseOtherInstance(HWND window, int showCommand);
bool FocusOtherInstance(HWND window);
bool ForegroundOtherInstance(HWND window);
// Takes raise requests from other processes and applies them.
void ServeInstanceRequests();

} // namespace win32window

// The cursor's position in screen coordinates, over SDL's window-relative mouse state.
#include <SDL2/SDL.h>

#include "platform/win32/WindowInternal.h"

using namespace win32window;

namespace {

// The last known cursor position in screen coordinates. SDL's mouse state is relative to a window,
// so while the mouse is over none of the program's windows GetCursorPos answers from here.
POINT lastSeen{0, 0};
// False until lastSeen holds a real position. Until then GetCursorPos returns FALSE, though it
// still writes 0, 0 to the caller's point.
bool seen = false;

// A window handle is the SDL window pointer under another type, so this is a cast without a check.
// Callers look the handle up with Find first where it may be foreign.
SDL_Window* Sdl(HWND window) { return reinterpret_cast<SDL_Window*>(window); }

POINT ClientOrigin(HWND window)
{
    POINT origin{0, 0};
    SDL_GetWindowPosition(Sdl(window), &origin.x, &origin.y);
    return origin;
}

// The window of this program whose client area holds the screen point, else the focus window.
HWND WindowAt(int x, int y)
{
    HWND focus = FocusWindow();
    if (focus == nullptr)
        return nullptr;
    SDL_Window* mouseWindow = SDL_GetMouseFocus();
    // The window under the mouse is tried first, so it wins where it and the focus window both
    // cover the point.
    for (HWND candidate : {mouseWindow != nullptr ? ToHandle(mouseWindow) : nullptr, focus}) {
        if (candidate == nullptr || Find(candidate) == nullptr)
            continue;
        POINT origin = ClientOrigin(candidate);
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(Sdl(candidate), &width, &height);
        if (x >= origin.x && y >= origin.y && x < origin.x + width && y < origin.y + height)
            return candidate;
    }
    // SetCursorPos tests the bounds again, so this fallback leads to the global warp there.
    return focus;
}

} // namespace

BOOL GetCursorPos(POINT* point)
{
    if (point == nullptr)
        return FALSE;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Window* window = SDL_GetMouseFocus();
        if (window != nullptr && Find(ToHandle(window)) != nullptr) {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            POINT origin = ClientOrigin(ToHandle(window));
            // With the window at 200, 100 and the mouse at 15, 20 inside it, the result is 215,
            // 120.
            lastSeen = POINT{origin.x + x, origin.y + y};
            seen = true;
        }
    }
    *point = lastSeen;
    return seen ? TRUE : FALSE;
}

BOOL SetCursorPos(int x, int y)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return FALSE;
    HWND window = WindowAt(x, y);
    if (window != nullptr) {
        POINT origin = ClientOrigin(window);
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(Sdl(window), &width, &height);
        int clientX = x - origin.x;
        int clientY = y - origin.y;
        if (clientX >= 0 && clientY >= 0 && clientX < width && clientY < height) {
            int nowX = 0;
            int nowY = 0;
            SDL_GetMouseState(&nowX, &nowY);
            // A move to where the cursor already is makes no event to wait for.
            if (SDL_GetMouseFocus() != Sdl(window) || nowX != clientX || nowY != clientY)
                NoteCursorWarp(window, clientX, clientY);
            SDL_WarpMouseInWindow(Sdl(window), clientX, clientY);
            lastSeen = POINT{x, y};
            seen = true;
            return TRUE;
        }
    }
    // Reached without a window or with a point outside its client area. A nonzero result is SDL's
    // failure, and lastSeen then keeps its old value.
    if (SDL_WarpMouseGlobal(x, y) != 0)
        return FALSE;
    lastSeen = POINT{x, y};
    seen = true;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    if (point == nullptr || Find(window) == nullptr)
        return FALSE;
    POINT origin = ClientOrigin(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// The inverse of ScreenToClient. On failure the point stays unchanged.
BOOL ClientToScreen(HWND window, POINT* point)
{
    if (point == nullptr || Find(window) == nullptr)
        return FALSE;
    POINT origin = ClientOrigin(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

#pragma once
// SDL events as the desktop sends them to a window, for tests that drive windows through the offscreen
// driver: SDL_PushEvent queues them, and the window layer's pump takes them.
#include <SDL2/SDL.h>

namespace sdlevents {

inline uint32_t WindowId(void* window) { return SDL_GetWindowID(static_cast<SDL_Window*>(window)); }

inline SDL_Event Key(uint32_t windowId, SDL_Scancode scancode, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    return event;
}

inline SDL_Event MouseButton(uint32_t windowId, uint8_t button, bool down, int32_t x = 0, int32_t y = 0)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowId;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

inline SDL_Event Motion(uint32_t windowId, int32_t x, int32_t y, int32_t xrel, int32_t yrel)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    return event;
}

inline SDL_Event Text(uint32_t windowId, const char* utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = windowId;
    SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
    return event;
}

inline SDL_Event Window(uint32_t windowId, uint8_t kind)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = kind;
    return event;
}

// True when SDL took the event.
inline bool Push(SDL_Event event) { return SDL_PushEvent(&event) == 1; }

} // namespace sdlevents

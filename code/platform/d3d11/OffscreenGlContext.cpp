#include "platform/d3d11/OffscreenGlContext.h"

#include <SDL.h>

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    std::unique_ptr<OffscreenGlContext> host(new OffscreenGlContext);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    host->window = window;
    if (!window)
        return nullptr;
    host->context = SDL_GL_CreateContext(window);
    if (!host->context || !host->MakeCurrent())
        return nullptr;
    return host;
}

OffscreenGlContext::~OffscreenGlContext()
{
    if (context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool OffscreenGlContext::MakeCurrent()
{
    return SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window), static_cast<SDL_GLContext>(context)) == 0;
}

void* OffscreenGlContext::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

#include "platform/d3d11/OffscreenGlContext.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

// SDL unloads the GL library when its last GL window goes, and the driver goes with it, while the driver's
// own worker threads may still be finishing and would then run on in unmapped code. So the objects loaded
// by the first context are marked never to be unloaded: the driver stays resident for the process, and
// later contexts find it loaded. The names are gathered first because the loader is not re-entered from
// inside its own iteration.
void KeepGlDriverResident()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::vector<std::string> names;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* out) {
                if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                    static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
                return 0;
            },
            &names);
        // Each handle is kept on purpose: with RTLD_NODELETE the object outlives every dlclose anyway.
        for (const std::string& name : names)
            dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    });
}

} // namespace

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(OffscreenGlContext* shareWith)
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
    // SDL shares with the context current on the calling thread; the attribute is process-wide, so it is
    // cleared again at once.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, shareWith ? 1 : 0);
    host->context = SDL_GL_CreateContext(window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (shareWith) {
        // Creation made the new context current here; the sharer goes back in its place.
        const bool restored = shareWith->MakeCurrent();
        if (!host->context || !restored)
            return nullptr;
        return host;
    }
    if (!host->context || !host->MakeCurrent())
        return nullptr;
    KeepGlDriverResident();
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

bool OffscreenGlContext::IsCurrent() { return context && SDL_GL_GetCurrentContext() == context; }

void OffscreenGlContext::ReleaseCurrent() { SDL_GL_MakeCurrent(nullptr, nullptr); }

std::unique_ptr<GlContextHost> OffscreenGlContext::CreateShared() { return Create(this); }

bool OffscreenGlContext::AcceptsWindow(void* target)
{
    auto* sdlWindow = static_cast<SDL_Window*>(target);
    return sdlWindow && (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL);
}

bool OffscreenGlContext::MakeCurrentWithWindow(void* target)
{
    auto* sdlWindow = static_cast<SDL_Window*>(target);
    if (!AcceptsWindow(sdlWindow))
        return false;
    return SDL_GL_MakeCurrent(sdlWindow, static_cast<SDL_GLContext>(context)) == 0;
}

void OffscreenGlContext::SwapWindow(void* target, int interval)
{
    // Drivers without a swap interval (the offscreen one among them) present at once.
    SDL_GL_SetSwapInterval(interval);
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(target));
}

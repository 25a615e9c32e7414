#include "engine/render/GlslcLibrary.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Format.h"
#include "engine/core/Memory.h"
#include "platform/win32/Library.h"

namespace {

GlslcLibrary gLibrary = {};

void* Allocate(size_t size, size_t alignment)
{
    return AlignedAlloc(size, alignment);
}

void Free(void* block)
{
    AlignedFree(block);
}

// The new block keeps the old one's alignment as far as the allocator's own (16 bytes) goes.
void* Reallocate(void* block, size_t size)
{
    if (block == nullptr)
        return AlignedAlloc(size, 16);
    void* fresh = AlignedAlloc(size, 16);
    if (fresh == nullptr)
        return nullptr;
    const size_t old = malloc_usable_size(block);
    memcpy(fresh, block, old < size ? old : size);
    AlignedFree(block);
    return fresh;
}

template <typename F>
F Lookup(void* module, const char* name)
{
    return reinterpret_cast<F>(GetProcAddress(module, name));
}

} // namespace

bool GlslcLibrary::Load()
{
    Unload();
    gLibrary = GlslcLibrary{};
    const char* root = getenv("CONSOLE_SDK_ROOT");
    if (root == nullptr)
        return false;
    char path[260];
    if (sprintf_s(path, sizeof path, "%s\\Tools\\Graphics\\GlslTools\\ConsoleGlslc32.dll", root) < 0)
        return false;
    void* module = LoadLibraryA(path);
    if (module == nullptr)
        return false;
    gLibrary.module = module;
    gLibrary.setAllocator = Lookup<GlslcSetAllocatorFn>(module, "glslcSetAllocator");
    gLibrary.getDefaultOptions = Lookup<GlslcGetDefaultOptionsFn>(module, "glslcGetDefaultOptions");
    gLibrary.initialize = Lookup<GlslcInitializeFn>(module, "glslcInitialize");
    gLibrary.finalize = Lookup<GlslcFinalizeFn>(module, "glslcFinalize");
    gLibrary.compile = Lookup<GlslcCompileFn>(module, "glslcCompile");
    gLibrary.writeOutputsToDiskForDebugger =
        Lookup<GlslcWriteOutputsToDiskForDebuggerFn>(module, "glslcWriteOutputsToDiskForDebugger");
    if (!gLibrary.IsLoaded())
        return false;
    if (gLibrary.setAllocator != nullptr)
        gLibrary.setAllocator(Allocate, Free, Reallocate, nullptr);
    return true;
}

void GlslcLibrary::Unload()
{
    if (gLibrary.module != nullptr)
        FreeLibrary(gLibrary.module);
    gLibrary = GlslcLibrary{};
}

void GlslcLibrary::EnsureLoaded()
{
    static const bool loaded = [] {
        bool ok = Load();
        std::atexit(Unload);
        return ok;
    }();
    (void)loaded;
}

const GlslcLibrary& GlslcLibrary::Get()
{
    return gLibrary;
}

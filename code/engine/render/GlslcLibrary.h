#pragma once
// The process-wide table of the GLSL compiler library: found through "CONSOLE_SDK_ROOT" as
// "<root>\Tools\Graphics\GlslTools\ConsoleGlslc32.dll". The compile entry points load it once per process
// (a missing library is not tried again) and a process-exit hook frees it.
#include "engine/render/GlslcApi.h"

struct GlslcLibrary {
    GlslcSetAllocatorFn setAllocator;
    GlslcGetDefaultOptionsFn getDefaultOptions;
    GlslcInitializeFn initialize;
    GlslcFinalizeFn finalize;
    GlslcCompileFn compile;
    GlslcWriteOutputsToDiskForDebuggerFn writeOutputsToDiskForDebugger;
    void* module;

    // Clears the table (freeing a module loaded before) and loads the library named by the environment;
    // true when it loaded with glslcInitialize, glslcFinalize, glslcCompile and
    // glslcWriteOutputsToDiskForDebugger. The allocator goes to the library when glslcSetAllocator is
    // there as well.
    static bool Load();
    static void Unload();
    // Loads on the first call of the process only, registering Unload to run at exit.
    static void EnsureLoaded();
    // The table; its entry points are null when the library is not loaded.
    static const GlslcLibrary& Get();
    bool IsLoaded() const { return module != nullptr && initialize && finalize && compile && writeOutputsToDiskForDebugger; }
};

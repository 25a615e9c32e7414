#pragma once
// The calls and records of the console SDK's GLSL compiler library, as this engine uses them. The
// library lies outside this system; these records fix the fields the engine reads and writes:
// - the options record of 36 words, of which words 2 and 3 carry the bits the engine sets;
// - the compile object, whose first word leads to the results: the status (info log and its length)
//   and the compiler output, a block whose total size is the word at byte 68.
#include <cstddef>
#include <cstdint>

struct GlslcOptions {
    uint32_t words[36];
};
static_assert(sizeof(GlslcOptions) == 144);

struct GlslcStatus {
    const char* infoLog;
    uint32_t reserved;
    uint32_t infoLogLength; // bytes, without the terminator
};

struct GlslcResults {
    GlslcStatus* status;
    uint32_t reserved;
    const uint8_t* output;
};

struct GlslcInput {
    const char* const* sources;
    const uint32_t* stages;
    uint32_t sourceCount;
};

struct GlslcCompileObject {
    GlslcResults* results;
    GlslcInput input;
    GlslcOptions options;
    void* library; // the library's own state
};

// The compiler output's total size in bytes, at byte 68 of the block.
constexpr uint32_t kGlslcOutputSizeOffset = 68;

using GlslcAllocate = void* (*)(size_t size, size_t alignment);
using GlslcFree = void (*)(void* block);
using GlslcReallocate = void* (*)(void* block, size_t size);

extern "C" {
using GlslcSetAllocatorFn = void (*)(GlslcAllocate allocate, GlslcFree free, GlslcReallocate reallocate, void* user);
using GlslcGetDefaultOptionsFn = GlslcOptions (*)();
using GlslcInitializeFn = uint8_t (*)(GlslcCompileObject* object);
using GlslcFinalizeFn = void (*)(GlslcCompileObject* object);
using GlslcCompileFn = uint8_t (*)(GlslcCompileObject* object);
using GlslcWriteOutputsToDiskForDebuggerFn = uint8_t (*)(const char* folder, const uint8_t* const* outputs, uint32_t count,
    uint32_t* written);
}

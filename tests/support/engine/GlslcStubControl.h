#pragma once
// The control record of the test stand-in for the GLSL compiler library (tests/glslc-stub): tests set
// what its calls answer and read what the last compile was given. The library hands it out through its
// export "glslcStubControl".
#include <cstdint>

#include "engine/render/GlslcApi.h"

struct GlslcStubControl {
    // Answers.
    uint8_t initializeResult;
    uint8_t compileResult;
    uint8_t writeResult;
    const uint8_t* output; // the block a successful compile gives
    const char* infoLog;   // the log a failed compile gives
    GlslcOptions defaults;

    // What the calls saw.
    uint32_t setAllocatorCalls;
    uint32_t initializeCalls;
    uint32_t compileCalls;
    uint32_t finalizeCalls;
    uint32_t writeCalls;
    GlslcOptions options;
    char source[8192];
    uint32_t sourceLength; // the whole length, even where source holds less
    uint32_t stage;
    uint32_t sourceCount;
    char writeFolder[260];
    // The engine's allocator kept a block's bytes through a reallocation.
    uint8_t reallocateKeptBytes;
};

extern "C" {
using GlslcStubControlFn = GlslcStubControl* (*)();
}

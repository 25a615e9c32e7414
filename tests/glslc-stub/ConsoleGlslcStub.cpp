// A stand-in for the console SDK's GLSL compiler library, built as a host shared library under the
// name the engine looks for. It compiles nothing: it records what each call was given and answers as
// the test's control record says (support/engine/GlslcStubControl.h).
#include <cstring>

#include "support/engine/GlslcStubControl.h"

namespace {

GlslcStubControl gControl = {1, 1, 1, nullptr, "", {}, 0, 0, 0, 0, 0, {}, {}, 0, 0, 0, {}, 0};
GlslcAllocate gAllocate = nullptr;
GlslcFree gFree = nullptr;
GlslcReallocate gReallocate = nullptr;

struct StubState {
    GlslcResults results;
    GlslcStatus status;
};

} // namespace

extern "C" {

__attribute__((visibility("default"))) GlslcStubControl* glslcStubControl()
{
    return &gControl;
}

__attribute__((visibility("default"))) void glslcSetAllocator(GlslcAllocate allocate, GlslcFree free,
    GlslcReallocate reallocate, void*)
{
    ++gControl.setAllocatorCalls;
    gAllocate = allocate;
    gFree = free;
    gReallocate = reallocate;
}

__attribute__((visibility("default"))) GlslcOptions glslcGetDefaultOptions()
{
    return gControl.defaults;
}

__attribute__((visibility("default"))) uint8_t glslcInitialize(GlslcCompileObject* object)
{
    ++gControl.initializeCalls;
    if (!gControl.initializeResult || gAllocate == nullptr)
        return 0;
    // The state goes through the engine's allocator, grown once, as a real compiler's would.
    auto* state = static_cast<StubState*>(gAllocate(sizeof(StubState) / 2, 16));
    memset(state, 0x5A, sizeof(StubState) / 2);
    state = static_cast<StubState*>(gReallocate(state, sizeof(StubState)));
    const auto* bytes = reinterpret_cast<const uint8_t*>(state);
    gControl.reallocateKeptBytes = bytes[0] == 0x5A && bytes[sizeof(StubState) / 2 - 1] == 0x5A;
    memset(state, 0, sizeof *state);
    state->results.status = &state->status;
    object->library = state;
    object->results = &state->results;
    return 1;
}

__attribute__((visibility("default"))) uint8_t glslcCompile(GlslcCompileObject* object)
{
    ++gControl.compileCalls;
    gControl.options = object->options;
    gControl.sourceCount = object->input.sourceCount;
    gControl.stage = object->input.stages[0];
    const char* text = object->input.sources[0];
    gControl.sourceLength = uint32_t(strlen(text));
    strncpy(gControl.source, text, sizeof gControl.source - 1);
    auto* state = static_cast<StubState*>(object->library);
    if (gControl.compileResult) {
        state->results.output = gControl.output;
        return 1;
    }
    state->status.infoLog = gControl.infoLog;
    state->status.infoLogLength = uint32_t(strlen(gControl.infoLog));
    return 0;
}

__attribute__((visibility("default"))) void glslcFinalize(GlslcCompileObject* object)
{
    ++gControl.finalizeCalls;
    gFree(object->library);
    object->library = nullptr;
    object->results = nullptr;
}

__attribute__((visibility("default"))) uint8_t glslcWriteOutputsToDiskForDebugger(const char* folder,
    const uint8_t* const*, uint32_t, uint32_t* written)
{
    ++gControl.writeCalls;
    strncpy(gControl.writeFolder, folder, sizeof gControl.writeFolder - 1);
    *written = 1;
    return gControl.writeResult;
}

} // extern "C"

// Fuzz target of a script instance's resource list: any bytes as the list file an instance has read. The
// instance must reach its loaded state, take only motions, a model table and a title from inside the
// buffer, accept calls only with a program, and give everything back when deleted.
#include <cstdint>

#include "FuzzInput.h"
#include "game2/motion/Motion.h"
#include "game2/system/script/ScriptCallContext.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptVM.h"
#include "libsrc2/ravav/data/RslTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    ScriptInstance* instance = ScriptInstance::FindById(ScriptInstance::Create());
    const uint32_t bytes = copy.size();
    instance->fileBuffer = copy.Release();
    instance->fileBufferSize = bytes;
    const uint8_t* buffer = instance->fileBuffer;
    instance->TakeResources();
    if (instance->LoadState() != kScriptLoaded)
        __builtin_trap();
    for (const Motion* motion : instance->motions) {
        if (motion != nullptr && !Within(buffer, bytes, motion->image, motion->imageSize))
            __builtin_trap();
    }
    if (instance->modelTable != nullptr && !Within(buffer, bytes, instance->modelTable, sizeof(RslTable)))
        __builtin_trap();
    if (instance->titlePresent && instance->title.image != nullptr &&
        !Within(buffer, bytes, instance->title.image, 64))
        __builtin_trap();
    const bool called = instance->CallFunction("StageSetUp", kScriptInt32, 3, kScriptInt32, 0, kScriptInt32, -1,
                                               kScriptInt32, 0) != nullptr;
    if (called != (instance->Program() != nullptr))
        __builtin_trap();
    // A hostile "Terminate" could loop for ever; the list reader is what is tested here.
    instance->LoadProgram(nullptr, 0);
    ScriptInstance::Delete(instance);
    return 0;
}

#pragma once
// Host objects: arrays of variable stores that the game may bind to a VM, reached by variable references
// of storage 2. An entry pairs its element stores with the descriptor that sized them.
#include <cstdint>

#include "game2/system/script/ScriptVarStore.h"

class ScriptVM;

// Called by a host-object callback instruction with the instruction's two values.
using ScriptHostCallback = void (*)(ScriptVM* vm, int32_t first, int32_t second);

struct ScriptHostObjectDesc {
    ScriptHostCallback callback = nullptr;
    uint32_t elementCount = 0;
    // Reserve counts of each element's int8, int16, int32, int64 and float arrays (strings get 4).
    uint32_t reserveCounts[5] = {};
};

struct ScriptHostObject {
    ScriptVarStore* stores = nullptr; // elementCount stores of desc
    const ScriptHostObjectDesc* desc = nullptr;
};

struct ScriptHostObjectTable {
    uint32_t enabled = 0;
    uint32_t count = 0;
    ScriptHostObject* entries = nullptr;
};

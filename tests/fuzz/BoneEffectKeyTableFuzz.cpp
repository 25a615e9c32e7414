// Fuzz target of the bone-effect key rules: any bytes as the data pack's text item; a table that is read
// is then asked for keys of a few models and for its tuned keys.
#include <cstdint>
#include <string_view>

#include "game2/model/BoneEffectKeyTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BoneEffectKeyTable table;
    if (!table.Parse({reinterpret_cast<const char*>(data), size}, nullptr))
        return 0;
    for (const char* name : {"KEL01", "EPIP1", "OBJ0001", "X"})
        for (int32_t kind : {0, 18, 1000, 1001})
            if (const char* key = GetBoneEffectKey(table.Rules(), name, kind, "OBJ_DOOR"))
                if (key[0] == '\0')
                    __builtin_trap();
    for (const char* tuned : {table.TunedKeyA(), table.TunedKeyB()})
        if (tuned != nullptr && tuned[0] == '\0')
            __builtin_trap();
    return 0;
}

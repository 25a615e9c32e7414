// Fuzz target of the motion sound-effect name table: any bytes as the data pack's text item; a table that
// is read is then asked for the entries of a few names.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "game2/motion/MotionSoundTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MotionSoundTable table;
    if (!table.Parse({reinterpret_cast<const char*>(data), size}, nullptr))
        return 0;
    for (const char* name : {"KEL01.RSL", "ZAKO", "", static_cast<const char*>(nullptr)}) {
        const MotionSoundEntry* entry = table.Lookup(name);
        if ((entry == nullptr) != table.Entries().empty())
            __builtin_trap();
        if (entry != nullptr && (entry->prefix[0] == '\0' || std::strlen(entry->prefix) > MotionSoundTable::kMaxPrefix ||
                                 entry->soundGroup < -1 || entry->soundGroup > 65535))
            __builtin_trap();
    }
    return 0;
}

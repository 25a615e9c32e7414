// Fuzz target of the effect-set tables: any bytes as a "SEST" table. A refused table must be left as it
// was; an accepted one must let sets start and clear, reading only inside the table, and taking the
// converted table again must change nothing.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "game2/sound/SoundEffectTable.h"
#include "support/game2/FakeAuxEffectBuses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    FakeAuxEffectBuses buses;
    SoundEffectTable::SetBuses(&buses);
    if (!SoundEffectTable::Init(copy.bytes(), copy.size())) {
        if (memcmp(copy.bytes(), data, size) != 0)
            __builtin_trap();
        SoundEffectTable::SetBuses(nullptr);
        return 0;
    }
    for (const char* name : {"hall", "", "sixteen-chars-ok", "a"})
        SoundEffectTable::Start(name);
    SoundEffectTable::Start(nullptr);
    const std::vector<uint8_t> converted(copy.bytes(), copy.bytes() + size);
    if (!SoundEffectTable::Init(copy.bytes(), copy.size()) || memcmp(copy.bytes(), converted.data(), size) != 0)
        __builtin_trap();
    SoundEffectTable::Clear();
    SoundEffectTable::SetBuses(nullptr);
    return 0;
}

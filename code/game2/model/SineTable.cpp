/*
 * Fills the table from the library's sine values and turns angles into indices, where the mask
 * maps step -1 to 4095.
 */
#include "game2/model/SineTable.h"

#include "libsrc2/ravav/geom/SinTable.h"

bool SineTable::Init()
{
    for (int32_t i = 0; i < kEntries; ++i)
        entries[i] = SinTableEntryValue(i);
    return true;
}

int32_t SineTable::Step(float angle)
{
    return SinTableStep(angle) & 4095;
}

const SineTable& GeometrySineTable()
{
    static const SineTable table = [] {
        SineTable t;
        t.Init();
        return t;
    }();
    return table;
}

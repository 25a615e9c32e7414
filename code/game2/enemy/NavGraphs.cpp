#include "game2/enemy/NavGraphs.h"

#include "libsrc2/ravav/data/RslTable.h"

TaggedArray<NavGraph> NavGraphArray;
int32_t NavGraphCount = 0;

void LoadNavGraphs(RslTable* table)
{
    if (table == nullptr)
        return;
    const int32_t entries = int32_t(table->entryCount);
    if (!NavGraphArray.Resize(entries, "SVASTM"))
        return;
    NavGraphCount = entries;
    if (entries > 0)
        NavGraphArray[0].heightLimit = 1;
    for (int32_t j = 0; j < entries; ++j)
        NavGraphArray[j].Load(table->GetItemData(j), table->GetItemSize(j));
}

void FreeNavGraphs()
{
    NavGraphArray.Free();
    NavGraphCount = 0;
}

NavGraph* GetNavGraph(int32_t index)
{
    return index >= 0 && index < NavGraphCount ? &NavGraphArray[index] : nullptr;
}

void DecrementNavGraphThrottles()
{
    for (int32_t i = 0; i < NavGraphCount; ++i)
        NavGraphArray[i].DecrementThrottle();
}

void DrawNavGraphsDebug()
{
    for (int32_t i = 0; i < NavGraphCount; ++i)
        NavGraphArray[i].DrawDebug();
}

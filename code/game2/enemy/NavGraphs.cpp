/*
 * Builds a stage's navigation graphs from the entries of a resource table and hands them out by
 * index. Loading sizes the shared array first, then takes the entries in order against one byte
 * budget, so a refused entry loses only its own graph. The per-frame calls loop up to the count,
 * which FreeNavGraphs sets to 0, so they do nothing until the next load.
 */
#include "game2/enemy/NavGraphs.h"

#include "console/os/OsReport.h"
#include "libsrc2/ravav/data/RslTable.h"

TaggedArray<NavGraph> NavGraphArray;
int32_t NavGraphCount = 0;

void LoadNavGraphs(RslTable* table, const char* stage)
{
    if (table == nullptr)
        return;
    const char* name = stage != nullptr ? stage : "";
    const int32_t entries = int32_t(table->entryCount);
    if (!NavGraphArray.Resize(entries, "SVASTM")) {
        OsLogFormat("NavGraphs: stage '%s': no storage for %d navigation graphs; paths are straight", name, entries);
        return;
    }
    NavGraphCount = entries;
    // Set before the loop, so that the flag is in place when Load runs. With 0 entries the array
    // has no element to write to.
    if (entries > 0)
        NavGraphArray[0].heightLimit = 1;
    uint32_t tableBytes = 0;
    for (int32_t j = 0; j < entries; ++j) {
        const void* image = table->GetItemData(j);
        const uint32_t size = table->GetItemSize(j);
        const int32_t nodes = NavGraph::ImageNodeCount(image, size);
        if (nodes < 0) {
            OsLogFormat("NavGraphs: stage '%s' entry %d is not a navigation image; its paths are straight", name, j);
            continue;
        }
        const uint32_t bytes = NavGraph::DistanceTableBytes(nodes);
        // Only accepted entries are added to tableBytes, so it stays within the limit and the
        // subtraction cannot wrap. With three quarters used, an entry needing half is refused,
        // while a later one needing a quarter still fits.
        if (bytes > kNavStageTableBytes - tableBytes) {
            OsLogFormat("NavGraphs: stage '%s' entry %d (%d nodes) would take the stage's graphs past %u bytes; "
                        "its paths are straight",
                        name, j, nodes, kNavStageTableBytes);
            continue;
        }
        if (!NavGraphArray[j].Load(image, size)) {
            OsLogFormat("NavGraphs: stage '%s' entry %d (%d nodes) has no storage; its paths are straight", name, j,
                        nodes);
            continue;
        }
        tableBytes += bytes;
    }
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

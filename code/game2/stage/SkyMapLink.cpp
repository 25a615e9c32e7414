#include "game2/stage/SkyMapLink.h"

#include "engine/core/ServiceCensus.h"

namespace {

SkyMapLink* g_skyMap = nullptr;
// The link itself lives only while the city stage does; its owner is installed once for the program.
bool g_skyMapOwned = false;
const CensusEntry g_census("SkyMapLink", [] { return g_skyMap != nullptr || g_skyMapOwned; });

} // namespace

SkyMapLink* GetSkyMapLink()
{
    return g_skyMap;
}

void SetSkyMapLink(SkyMapLink* link)
{
    g_skyMap = link;
}

void SetSkyMapLinkOwned(bool owned)
{
    g_skyMapOwned = owned;
}

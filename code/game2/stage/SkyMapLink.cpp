#include "game2/stage/SkyMapLink.h"

#include "engine/core/ServiceCensus.h"

namespace {

SkyMapLink* g_skyMap = nullptr;
const CensusEntry g_census("SkyMapLink", [] { return g_skyMap != nullptr; });

} // namespace

SkyMapLink* GetSkyMapLink()
{
    return g_skyMap;
}

void SetSkyMapLink(SkyMapLink* link)
{
    g_skyMap = link;
}

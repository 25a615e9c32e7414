#include "game2/stage/SkyMapLink.h"

namespace {

SkyMapLink* g_skyMap = nullptr;

} // namespace

SkyMapLink* GetSkyMapLink()
{
    return g_skyMap;
}

void SetSkyMapLink(SkyMapLink* link)
{
    g_skyMap = link;
}

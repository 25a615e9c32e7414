/*
 * Keeps the installed shake link as a plain pointer, not owned, and reports its presence to the
 * census.
 */
#include "game2/camera/CameraShake.h"

#include "engine/core/ServiceCensus.h"

namespace {

CameraShakeLink* g_link = nullptr;
const CensusEntry g_census("CameraShakeLink", [] { return g_link != nullptr; });

} // namespace

CameraShakeLink* GetCameraShakeLink()
{
    return g_link;
}

void SetCameraShakeLink(CameraShakeLink* link)
{
    g_link = link;
}

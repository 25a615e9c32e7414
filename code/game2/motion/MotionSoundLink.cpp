/*
 * Keeps the single installed link as a plain global pointer that it never deletes.
 */
#include "game2/motion/MotionSoundLink.h"

#include "engine/core/ServiceCensus.h"

namespace {

MotionSoundLink* g_link = nullptr;
const CensusEntry g_census("MotionSoundLink", [] { return g_link != nullptr; });

} // namespace

MotionSoundLink* GetMotionSoundLink()
{
    return g_link;
}

void SetMotionSoundLink(MotionSoundLink* link)
{
    g_link = link;
}

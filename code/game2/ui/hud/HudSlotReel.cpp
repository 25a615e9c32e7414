#include "game2/ui/hud/HudSlotReel.h"

namespace {

// Installed with the heads-up elements' driver (HudElements::SetDriver), which the census counts.
SlotReel* g_reel = nullptr;

} // namespace

SlotReel* HudSlotReel()
{
    return g_reel;
}

void SetHudSlotReel(SlotReel* reel)
{
    g_reel = reel;
}

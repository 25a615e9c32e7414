#include "game2/player/BikeParts.h"

#include "game2/player/GameBikeParts.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// The game's own parts stand behind the bike unless another is installed.
constinit ServiceSlot<BikeParts, GameBikeParts> g_slot;

} // namespace

BikeParts& GetBikeParts()
{
    return g_slot.Get();
}

void SetBikeParts(BikeParts* parts)
{
    g_slot.Set(parts);
}

/*
 * Holds the one installed plasma maker, with a fallback that returns null, so callers can use
 * GetPlasmaMaker at once and need to check only the plasma they get.
 */
#include "game2/chrfx/PlasmaEffect.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoPlasmaMaker final : public PlasmaMaker {
public:
    PlasmaEffect* CreatePlasma(int32_t) override { return nullptr; }
};

constinit ServiceSlot<PlasmaMaker, NoPlasmaMaker> g_plasmaMakerSlot;
const CensusEntry g_plasmaMakerCensus("PlasmaMaker", [] { return g_plasmaMakerSlot.Installed(); });

} // namespace

PlasmaMaker& GetPlasmaMaker()
{
    return g_plasmaMakerSlot.Get();
}

void SetPlasmaMaker(PlasmaMaker* maker)
{
    g_plasmaMakerSlot.Set(maker);
}

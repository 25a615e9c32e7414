/*
 * Keeps one replaceable maker for each of the two death effects and hands it out by reference, so
 * callers test only the task they get back, which is null from both fallback makers.
 */
#include "game2/enemy/ZakoDeathEffects.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoCutBodyMaker final : public CutBodyMaker {
public:
    Task* Create(Model*, int32_t, const ZakoCutPiece*, int32_t) override { return nullptr; }
};

class NoSectionFlashMaker final : public SectionFlashMaker {
public:
    Task* Spawn(Model*, const Vec3&, uint32_t, Actor*) override { return nullptr; }
};

// constinit has both slots initialised before any dynamic initialiser runs, so a Set call made
// from another file's static constructor is not overwritten later.
constinit ServiceSlot<CutBodyMaker, NoCutBodyMaker> g_cutBody;
constinit ServiceSlot<SectionFlashMaker, NoSectionFlashMaker> g_sectionFlash;
const CensusEntry g_census[] = {
    {"CutBodyMaker", [] { return g_cutBody.Installed(); }},
    {"SectionFlashMaker", [] { return g_sectionFlash.Installed(); }},
};

} // namespace

CutBodyMaker& GetCutBodyMaker()
{
    return g_cutBody.Get();
}

SectionFlashMaker& GetSectionFlashMaker()
{
    return g_sectionFlash.Get();
}

void SetCutBodyMaker(CutBodyMaker* maker)
{
    g_cutBody.Set(maker);
}

void SetSectionFlashMaker(SectionFlashMaker* maker)
{
    g_sectionFlash.Set(maker);
}

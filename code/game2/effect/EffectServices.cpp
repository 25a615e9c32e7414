#include "game2/effect/EffectServices.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// Without the effects code nothing is made and nothing is drawn.
class NoEffects final : public EffectMaker {
public:
    BoltEffect* CreateBolts() override { return nullptr; }
    AfterImageEffect* CreateAfterImage() override { return nullptr; }
    BladeAuraEffect* CreateBladeAura(Model*) override { return nullptr; }
    DistortionBatch* CreateDistortionBatch(int32_t) override { return nullptr; }
    SlashSmokeEffect* CreateSlashSmoke() override { return nullptr; }
    ConcentrationLinesEffect* CreateConcentrationLines() override { return nullptr; }
    Task* SpawnBlowDamage(const Vec3&, const Vec3&, int32_t) override { return nullptr; }
    Task* SpawnExplosion(const Vec3&, float, uint32_t, int32_t) override { return nullptr; }
    Task* SpawnHitSpark(const Vec3&) override { return nullptr; }
    Task* CreateMetalSpark() override { return nullptr; }
    Task* SpawnPointSparkAt(const Vec3&, float, float, float) override { return nullptr; }
    Task* SpawnPop(const Vec3&, uint32_t, float, float, float) override { return nullptr; }
    void EmitAtNodes(Task*, const Vec3*, int32_t, const void*) override {}
    Task* CreateSmoke(int32_t, int32_t) override { return nullptr; }
    // CreateSmoke above answers null, so a caller may arrive here with a null task; the empty body
    // never touches it.
    void EmitSmoke(Task*, const Vec3&, const Vec3&, const Vec3&, uint32_t) override {}
    // Stays false even straight after CreateLockMarker, which records nothing here, and agrees
    // with LockMarkerAfter finding no actor.
    bool HasLockMarker(const Actor*) override { return false; }
    void CreateLockMarker(Actor*) override {}
    void RemoveLockMarker(Actor*) override {}
    Actor* LockMarkerAfter(const Actor*) override { return nullptr; }
};

class NoScreenEffects final : public ScreenEffectMaker {
public:
    ScreenTintEffect* CreateScreenTint(uint32_t) override { return nullptr; }
    void SetSpeedBlur(float, float, int32_t, int32_t) override {}
    void PulseFilmFilter(float, float) override {}
};

class NoBattleItemDrops final : public BattleItemDrops {
public:
    void DropBattleItem(int32_t, const Vec3&) override {}
    // The money award is part of this call too, so without installed drops a defeat raises no
    // money either.
    void DropOnDefeat(Actor&) override {}
};

// Callers get a null effect from each of these and must test it before attaching, colouring or
// killing it.
class NoBladeEffects final : public BladeEffectMaker {
public:
    SwordLaserEffect* CreateSwordLaser(const void*) override { return nullptr; }
    SwordTrailEffect* CreateSwordTrail(int32_t) override { return nullptr; }
    HeatEffect* CreateHeatEffect(Model*) override { return nullptr; }
};

class NoVehicleEffects final : public VehicleEffectMaker {
public:
    DriftMarkEffect* CreateDriftMarks(int32_t) override { return nullptr; }
    SmokeSource* CreateKeepSmoke(int32_t) override { return nullptr; }
    FlameEffect* CreateFlame(const Vec3&, const Vec3&, uint32_t, float, float, int32_t) override { return nullptr; }
    // Draws within the call and returns no object, so an empty body is enough and the caller has
    // nothing to test.
    void DrawProjectedShadow(const ProjectedShadowParams&, Model*, const Vec3&, const Vec3&) override {}
};

class NoDropShadows final : public DropShadowDrawer {
public:
    void SetShadowDrawState(int32_t) override {}
    void DrawDropShadow(const FootShadowRecord&, Model*) override {}
};

// constinit has the slot initialised before any dynamic initialiser runs, so a maker installed by
// another file's start-up code is not wiped by a later construction here.
constinit ServiceSlot<EffectMaker, NoEffects> g_slot;
// The lambda asks the slot each time it is called, so a maker installed after this entry was built
// is still seen.
const CensusEntry g_census("EffectMaker", [] { return g_slot.Installed(); });
constinit ServiceSlot<ScreenEffectMaker, NoScreenEffects> g_screenSlot;
const CensusEntry g_screenCensus("ScreenEffectMaker", [] { return g_screenSlot.Installed(); });
constinit ServiceSlot<BattleItemDrops, NoBattleItemDrops> g_dropSlot;
const CensusEntry g_dropCensus("BattleItemDrops", [] { return g_dropSlot.Installed(); });
constinit ServiceSlot<BladeEffectMaker, NoBladeEffects> g_bladeSlot;
const CensusEntry g_bladeCensus("BladeEffectMaker", [] { return g_bladeSlot.Installed(); });
constinit ServiceSlot<VehicleEffectMaker, NoVehicleEffects> g_vehicleSlot;
const CensusEntry g_vehicleCensus("VehicleEffectMaker", [] { return g_vehicleSlot.Installed(); });
constinit ServiceSlot<DropShadowDrawer, NoDropShadows> g_shadowSlot;
const CensusEntry g_shadowCensus("DropShadowDrawer", [] { return g_shadowSlot.Installed(); });

} // namespace

// Answers a reference, so callers test only the effects they get back, not the maker.
EffectMaker& GetEffectMaker()
{
    return g_slot.Get();
}

// The interface's destructor is protected and not virtual, so the maker cannot be deleted through
// this pointer: it stays the installer's, which must keep it alive while it is installed.
void SetEffectMaker(EffectMaker* maker)
{
    g_slot.Set(maker);
}

ScreenEffectMaker& GetScreenEffectMaker()
{
    return g_screenSlot.Get();
}

// Touches the screen slot alone; the six services are installed and removed independently.
void SetScreenEffectMaker(ScreenEffectMaker* maker)
{
    g_screenSlot.Set(maker);
}

BattleItemDrops& GetBattleItemDrops()
{
    return g_dropSlot.Get();
}

void SetBattleItemDrops(BattleItemDrops* drops)
{
    g_dropSlot.Set(drops);
}

BladeEffectMaker& GetBladeEffectMaker()
{
    return g_bladeSlot.Get();
}

void SetBladeEffectMaker(BladeEffectMaker* maker)
{
    g_bladeSlot.Set(maker);
}

// A reference kept across SetVehicleEffectMaker still names the earlier maker, so fetch it anew
// after a change.
VehicleEffectMaker& GetVehicleEffectMaker()
{
    return g_vehicleSlot.Get();
}

void SetVehicleEffectMaker(VehicleEffectMaker* maker)
{
    g_vehicleSlot.Set(maker);
}

DropShadowDrawer& GetDropShadowDrawer()
{
    return g_shadowSlot.Get();
}

// Best changed between frames' shadow passes: a caller that fetches the drawer anew for each call
// would otherwise send the opening draw state to one drawer and the closing 0 to another.
void SetDropShadowDrawer(DropShadowDrawer* drawer)
{
    g_shadowSlot.Set(drawer);
}

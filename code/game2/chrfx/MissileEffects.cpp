/*
 * Keeps the missile's two outside services in replaceable slots, so callers get a usable object by
 * reference and need no null test. The getters choose the object at each call, so a change of
 * owner takes effect from the next call on.
 */
#include "game2/chrfx/MissileEffects.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoMissileFlames final : public MissileFlames {
public:
    Task* CreateFlame(const Vec3&, uint32_t, float, float, int32_t) override { return nullptr; }
    void SetFlameEmitting(Task*, bool) override {}
    void EmitFlame(Task*, const Vec3&, const Vec3&) override {}
    void SpawnRipple(const Vec3&) override {}
};

class NoMissileGround final : public MissileGround {
public:
    bool ProbeGround(const Vec3&, Vec3*, int32_t*) override { return false; }
    void SpawnGroundMarks(float, const Vec3&, int32_t) override {}
    void SpawnGroundReaction(const Vec3&) override {}
};

constinit ServiceSlot<MissileFlames, NoMissileFlames> g_flames;
constinit ServiceSlot<MissileGround, NoMissileGround> g_ground;
MissileGround* g_stageWideGround = nullptr;
const CensusEntry g_census[] = {{"MissileFlames", [] { return g_flames.Installed(); }},
                                {"MissileGround", [] { return g_ground.Installed() || g_stageWideGround != nullptr; }}};

} // namespace

MissileFlames& GetMissileFlames()
{
    return g_flames.Get();
}

void SetMissileFlames(MissileFlames* flames)
{
    g_flames.Set(flames);
}

MissileGround& GetMissileGround()
{
    return g_ground.Installed() || g_stageWideGround == nullptr ? g_ground.Get() : *g_stageWideGround;
}

void SetStageWideMissileGround(MissileGround* ground)
{
    g_stageWideGround = ground;
}

void SetMissileGround(MissileGround* ground)
{
    g_ground.Set(ground);
}

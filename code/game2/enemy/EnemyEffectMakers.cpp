/*
 * Gives each enemy effect one point of access: a slot that a setter fills and a getter reads, with
 * a fallback that makes nothing until an owner installs its maker. The four slots are independent,
 * so one effect can be in place while the others still make nothing.
 */
#include "game2/enemy/EnemyEffectMakers.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// The null from Spawn is what stops a bullet from flying without a trail. The other methods ignore
// the task they are given, so they accept that null as well.
class NoGunTrackMaker final : public GunTrackMaker {
public:
    Task* Spawn(int32_t, float) override { return nullptr; }
    void SetColor(Task*, int32_t, int32_t, int32_t, int32_t) override {}
    void SetHead(Task*, const Vec3&, float) override {}
    void ShortenTo(Task*, const Vec3&, const Vec3&) override {}
    void FadeOut(Task*) override {}
};

class NoHitSparkMaker final : public HitSparkMaker {
public:
    Task* Spawn(const Vec3&, const Vec3&, float, uint32_t, int32_t, int32_t) override { return nullptr; }
};

class NoExplosionMaker final : public ExplosionMaker {
public:
    Task* Spawn(const Vec3&, uint8_t, float, uint32_t, int32_t, int32_t, float, uint8_t) override { return nullptr; }
};

class NoMoneyMaker final : public MoneyMaker {
public:
    Task* Spawn(const Vec3&, int32_t, int32_t, uint8_t) override { return nullptr; }
};

// constinit has the slots initialised before any run-time initialiser runs, so the census entries
// below and start-up code elsewhere find them ready.
constinit ServiceSlot<GunTrackMaker, NoGunTrackMaker> g_trails;
constinit ServiceSlot<HitSparkMaker, NoHitSparkMaker> g_sparks;
constinit ServiceSlot<ExplosionMaker, NoExplosionMaker> g_explosions;
constinit ServiceSlot<MoneyMaker, NoMoneyMaker> g_money;
// The lambdas read the slots when they are called, not when the table is built, so a maker
// installed later still counts.
const CensusEntry g_census[] = {
    {"GunTrackMaker", [] { return g_trails.Installed(); }},
    {"HitSparkMaker", [] { return g_sparks.Installed(); }},
    {"ExplosionMaker", [] { return g_explosions.Installed(); }},
    {"MoneyMaker", [] { return g_money.Installed(); }},
};

} // namespace

GunTrackMaker& GetGunTrackMaker()
{
    return g_trails.Get();
}

HitSparkMaker& GetHitSparkMaker()
{
    return g_sparks.Get();
}

ExplosionMaker& GetExplosionMaker()
{
    return g_explosions.Get();
}

MoneyMaker& GetMoneyMaker()
{
    return g_money.Get();
}

void SetGunTrackMaker(GunTrackMaker* maker)
{
    g_trails.Set(maker);
}

void SetHitSparkMaker(HitSparkMaker* maker)
{
    g_sparks.Set(maker);
}

void SetExplosionMaker(ExplosionMaker* maker)
{
    g_explosions.Set(maker);
}

void SetMoneyMaker(MoneyMaker* maker)
{
    g_money.Set(maker);
}

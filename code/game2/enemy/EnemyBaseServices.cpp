/*
 * Keeps one boss class maker and one model beam maker, each behind a slot whose fallback makes
 * nothing. The getters answer a usable reference whether or not an owner has installed its maker,
 * so callers need no null test on the maker itself, just on what it makes. MakeBoss filters an
 * order before it reaches the boss maker.
 */
#include "game2/enemy/EnemyBaseServices.h"

#include "engine/core/ServiceCensus.h"
#include "game2/actor/Actor.h"
#include "game2/system/actors/ActorClassMaker.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoBossClasses final : public BossClassMaker {
public:
    Actor* Make(const ActorOrder&) override { return nullptr; }
};

class NoModelBeams final : public ModelBeamMaker {
public:
    Task* Create(Model*, uint32_t) override { return nullptr; }
    void SetColour(Task*, uint32_t) override {}
    uint32_t Colour(Task*) override { return 0; }
    void SetVisible(Task*, bool) override {}
};

constinit ServiceSlot<BossClassMaker, NoBossClasses> g_bosses;
constinit ServiceSlot<ModelBeamMaker, NoModelBeams> g_beams;
const CensusEntry g_bossCensus("BossClasses", [] { return g_bosses.Installed(); });
const CensusEntry g_beamCensus("ModelBeamMaker", [] { return g_beams.Installed(); });

} // namespace

BossClassMaker& GetBossClassMaker()
{
    return g_bosses.Get();
}

ModelBeamMaker& GetModelBeamMaker()
{
    return g_beams.Get();
}

void SetBossClassMaker(BossClassMaker* maker)
{
    g_bosses.Set(maker);
}

void SetModelBeamMaker(ModelBeamMaker* maker)
{
    g_beams.Set(maker);
}

Actor* MakeBoss(const ActorOrder& order)
{
    // Null looks the same to the caller for a refused order, for the fallback maker and for a kind
    // the installed maker has no class for.
    if (order.actorClass != ActorClass::kEnemyOfKind || !Actor::IsBossKind(order.kind))
        return nullptr;
    return GetBossClassMaker().Make(order);
}

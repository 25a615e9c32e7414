/*
 * Keeps one slot for the enemy services and puts a set that does nothing behind it, so callers can
 * use the returned reference without a null test. The census entry pairs the slot's name with a
 * query for whether services were installed.
 */
#include "game2/enemy/EnemyServices.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// Without the enemy framework there are no grunt voices, money drops or coordinator to tell.
class NoEnemyServices final : public EnemyServices {
public:
    void ClashVoice(Actor*, int32_t, bool) override {}
    void RequestMoneyDrop(const Vec3&, int32_t, int32_t, bool) override {}
    void UpdateMoneyDrops() override {}
    void DeleteMoneyDrops() override {}
    void ForgetAttacker(const Actor*) override {}
};

// Constant initialisation makes the slot ready before any dynamic initialiser runs.
constinit ServiceSlot<EnemyServices, NoEnemyServices> g_enemyServicesSlot;
const CensusEntry g_enemyServicesCensus("EnemyServices", [] { return g_enemyServicesSlot.Installed(); });

} // namespace

EnemyServices& GetEnemyServices()
{
    return g_enemyServicesSlot.Get();
}

void SetEnemyServices(EnemyServices* services)
{
    g_enemyServicesSlot.Set(services);
}

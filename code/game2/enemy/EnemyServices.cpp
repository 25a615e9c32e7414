#include "game2/enemy/EnemyServices.h"

namespace {

// Without the enemy framework there are no grunt voices, money drops or coordinator to tell.
class NoEnemyServices final : public EnemyServices {
public:
    void ClashVoice(Actor*, int32_t, bool) override {}
    void RequestMoneyDrop(const Vec3&, int32_t, int32_t, bool) override {}
    void UpdateMoneyDrops() override {}
    void ForgetAttacker(const Actor*) override {}
};

NoEnemyServices g_none;
EnemyServices* g_services = &g_none;

} // namespace

EnemyServices& GetEnemyServices()
{
    return *g_services;
}

void SetEnemyServices(EnemyServices* services)
{
    g_services = services != nullptr ? services : &g_none;
}

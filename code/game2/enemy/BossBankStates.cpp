#include "game2/enemy/BossBankStates.h"

#include "game2/enemy/BossBase.h"

void BossAtkState::CheckTransition(EnemyBase* enemy)
{
    if (BossBase* boss = AsBossBase(enemy))
        BossBase::AttackStateCheck(boss);
}

GSRPursuitState* GSRPursuitState::Instance()
{
    static GSRPursuitState state;
    return &state;
}

GSRDamageState* GSRDamageState::Instance()
{
    static GSRDamageState state;
    return &state;
}

GSRAvoidState* GSRAvoidState::Instance()
{
    static GSRAvoidState state;
    return &state;
}

GsrGetRunAwayPointState* GsrGetRunAwayPointState::Instance()
{
    static GsrGetRunAwayPointState state;
    return &state;
}

MOEPursuitState* MOEPursuitState::Instance()
{
    static MOEPursuitState state;
    return &state;
}

MOEMeasureDistState* MOEMeasureDistState::Instance()
{
    static MOEMeasureDistState state;
    return &state;
}

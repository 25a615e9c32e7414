#include "game2/boss/GSRBoss.h"

#include "game2/enemy/BossBankStates.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/LsBossStates.h"

bool GSRBoss::LoadResources()
{
    BossBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, LsBossIdleState::Instance()}, {2, GSRPursuitState::Instance()},
                  {3, LsBossMeasureDistState::Instance()}, {4, LsBossSideMoveState::Instance()},
                  {5, GSRDamageState::Instance()}, {6, GSRAvoidState::Instance()}, {7, LsBossGuardState::Instance()},
                  {8, CmDeath::Instance()}, {9, CmTuba::Instance()}, {11, GsrGetRunAwayPointState::Instance()},
                  {13, &gsrScythComboState}, {14, &gsrScyth2GunComboState}, {15, &gsrMidRangeShootAtkState},
                  {16, &gsrSnipingState}, {17, &gsrSwitchWepState}, {18, &gsrGoSnipePlaceDemoState},
                  {19, &gsrDropAttackState}, {20, &gsrFadeMoveState}, {21, &gsrGlobalState},
                  {22, &gsrsSummerSaltAtkState}, {23, &gsrFloatState}},
                 kBankStart);
    return true;
}

GSRBoss::~GSRBoss()
{
    for (BossTaskSlot& slot : taskSlots)
        slot.Release();
    extraSlot.Release();
}

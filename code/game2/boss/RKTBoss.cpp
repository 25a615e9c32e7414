#include "game2/boss/RKTBoss.h"

#include "game2/enemy/CmStates.h"
#include "game2/enemy/LsBossStates.h"

bool RKTBoss::LoadResources()
{
    BossBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, LsBossIdleState::Instance()}, {2, LsBossPursuitState::Instance()},
                  {3, LsBossMeasureDistState::Instance()}, {4, LsBossSideMoveState::Instance()},
                  {5, &rktState_RktDamageState}, {6, LsBossAvoidState::Instance()},
                  {7, LsBossGuardState::Instance()}, {8, CmDeath::Instance()}, {9, &rktTubaState},
                  {13, &rktGlobalState}, {14, &rktState_LiftUpState}, {15, &rktState_LiftDownState},
                  {16, &rktState_AtkCombo3DanState}, {17, &rktState_AtkTadanState}, {18, &rktState_SippoKiriState},
                  {19, &rktState_KyuKokaState}, {20, &rktState_ThroughBeamState}, {21, &rktIdleState},
                  {22, &rktState_PositioningToLiftUpState}},
                 kBankStart);
    return true;
}

RKTBoss::~RKTBoss()
{
    for (BossTaskSlot& slot : taskSlots)
        slot.Release();
}

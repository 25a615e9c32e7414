#include "game2/boss/MOEBoss.h"

#include "game2/enemy/BossBankStates.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/LsBossStates.h"

bool MOEBoss::LoadResources()
{
    BossBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, LsBossIdleState::Instance()}, {2, MOEPursuitState::Instance()},
                  {3, MOEMeasureDistState::Instance()}, {4, LsBossSideMoveState::Instance()},
                  {5, LsBossDamageState::Instance()}, {6, &moeAvoidState}, {7, LsBossGuardState::Instance()},
                  {8, CmDeath::Instance()}, {9, CmTuba::Instance()}, {13, &moeGlobalState},
                  {14, &moeAtkState_OneTwoPunchState}, {15, &moeAtkState_BintaState},
                  {16, &moeAtkState_DropHummerState}, {17, &moeAtkState_DoubleLariatState},
                  {18, &moeAtkState_FingerMissileState}, {19, &moeAtkState_CannonBeamState},
                  {20, &moeAtkState_RocketPunchState}, {21, &moeAtkState_CatchState}},
                 kBankStart);
    return true;
}

MOEBoss::~MOEBoss()
{
    for (BossTaskSlot& slot : taskSlots)
        slot.Release();
    for (BossTaskSlot& slot : moreSlots)
        slot.Release();
    for (BossTaskSlot& effect : fist.effects)
        effect.Release();
}

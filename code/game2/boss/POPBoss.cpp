#include "game2/boss/POPBoss.h"

#include "game2/enemy/CmStates.h"

bool POPBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, CmIdle::Instance()}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, &popDamageState},
                  {6, &popAvoidState}, {8, CmDeath::Instance()}, {9, CmTuba::Instance()}, {11, &popComboState},
                  {12, &popRoarState}, {13, &popFingerPoisonState}, {14, &popVomitState}, {15, &popPoisonEyeState},
                  {16, &popTackleState}, {17, &popAirMoveState}},
                 kBankStart);
    return true;
}

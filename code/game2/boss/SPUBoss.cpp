#include "game2/boss/SPUBoss.h"

#include "game2/enemy/CmStates.h"

bool SPUBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, CmIdle::Instance()}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, &spuDamageState},
                  {7, CmGuard::Instance()}, {8, CmDeath::Instance()}, {9, CmTuba::Instance()},
                  {11, &spuAtkCmbAState}, {12, &spuAtkAState}, {13, &spuAtkBState}, {14, &spuAtkCState},
                  {15, &spuAtkDState}, {16, &spuAtkEState}},
                 kBankStart);
    return true;
}

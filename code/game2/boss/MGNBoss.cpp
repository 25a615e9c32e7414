#include "game2/boss/MGNBoss.h"

#include "game2/enemy/CmStates.h"

bool MGNBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, CmIdle::Instance()}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, CmDamage::Instance()},
                  {7, CmGuard::Instance()}, {8, CmDeath::Instance()}, {9, CmTuba::Instance()},
                  {11, &mgnAtkCmbAState}, {12, &mgnAtkCmbBState}, {13, &mgnAtkCmbCState}, {14, &mgnAtkCmbDState},
                  {15, &mgnAtkAState}, {16, &mgnlostpcState}},
                 kBankStart);
    return true;
}

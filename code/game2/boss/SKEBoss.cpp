#include "game2/boss/SKEBoss.h"

#include "game2/enemy/CmStates.h"

bool SKEBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, CmIdle::Instance()}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, CmDamage::Instance()},
                  {7, CmGuard::Instance()}, {8, CmDeath::Instance()}, {9, CmTuba::Instance()},
                  {10, CmFinish::Instance()}, {11, &skeAtkCmbAState}, {12, &skeAtkAState}, {13, &skeAtkBState},
                  {14, &skeAtkCState}, {15, &skeAtkDState}, {16, &skeAtkEState}, {17, &skeAtkFState},
                  {18, &skeAtkGState}},
                 kBankStart);
    return true;
}

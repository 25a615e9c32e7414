#include "game2/boss/BikeJPYBoss.h"

#include "game2/enemy/CmStates.h"

bool BikeJPYBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &bikeJPYIdleState}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, &bikeJPYDamageState},
                  {6, CmAvoid::Instance()}, {7, CmGuard::Instance()}, {8, CmDeath::Instance()},
                  {9, CmTuba::Instance()}, {11, &bikeJPYRotateState}, {12, &bikeJPYTossinState},
                  {13, &bikeJPYBreakState}, {14, &bikeJPYHangOnState}, {15, &bikeJPYPiyoriState},
                  {16, &bikeJPYGlobalState}},
                 kBankStart);
    return true;
}

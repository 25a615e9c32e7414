#include "game2/boss/DSLBoss.h"

#include "game2/enemy/CmStates.h"

bool DSLBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &dslIdleState}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, &dslDamageState},
                  {6, &dslAvoidState}, {7, &dslGuardState}, {8, &dslDeathState}, {9, CmTuba::Instance()},
                  {11, &dslBeamState}, {12, &dslSparkState}, {13, &dslCanonState}, {14, &dslBusterState},
                  {15, &dslMuntState}, {16, &dslFlightAtkState}, {17, &dslRestoreState}, {18, &dslReviveState},
                  {19, &dslAirMoveState}, {20, &dslAtkPosMoveState}},
                 kBankStart);
    return true;
}

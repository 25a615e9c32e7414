#include "game2/boss/DSRBoss.h"

#include "game2/boss/DSLBoss.h"
#include "game2/enemy/CmStates.h"

bool DSRBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &dsrIdleState}, {2, &dsrPursuitState},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, &dsrDamageState},
                  {6, &dsrAvoidState}, {7, &dsrGuardState}, {8, &dsrDeathState}, {9, CmTuba::Instance()},
                  {11, &dsrComboState}, {12, &dsrBeamState}, {13, &dsrSparkState}, {14, &dsrBusterState},
                  {15, &dsrMuntState}, {16, &dsrFlightAtkState}, {17, &dsrRestoreState}, {18, &dsrReviveState},
                  {19, &dslAirMoveState}},
                 kBankStart);
    return true;
}

DSRBoss::~DSRBoss()
{
    if (partner != nullptr && partner->partner == this)
        partner->partner = nullptr;
    partner = nullptr;
}

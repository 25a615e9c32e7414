#include "game2/boss/JPYBoss.h"

#include "game2/enemy/CmStates.h"
#include "game2/enemy/LsBossStates.h"

bool JPYBoss::LoadResources()
{
    BossBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, LsBossIdleState::Instance()}, {2, LsBossPursuitState::Instance()},
                  {3, LsBossMeasureDistState::Instance()}, {4, LsBossSideMoveState::Instance()},
                  {5, LsBossDamageState::Instance()}, {6, &jpyAvoidState}, {7, LsBossGuardState::Instance()},
                  {8, CmDeath::Instance()}, {9, CmTuba::Instance()}, {13, &jpyAtkState_2DanComboState},
                  {14, &jpyAtkState_TadanState}, {15, &jpyAtkState_TosshinState}, {16, &jpyAtkState_BeamDragonState},
                  {17, &jpyAtkState_CatchState}, {18, &jpyAtkState_StompingState}, {19, &jpyGlobalState}},
                 kBankStart);
    return true;
}

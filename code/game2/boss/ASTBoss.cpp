#include "game2/boss/ASTBoss.h"

#include "game2/enemy/CmStates.h"
#include "game2/enemy/LsBossStates.h"

bool ASTBoss::LoadResources()
{
    BossBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &astIdleState}, {2, &astPursuitState}, {3, &astMeasureDistState},
                  {4, LsBossSideMoveState::Instance()}, {5, LsBossDamageState::Instance()}, {6, &astAvoidState},
                  {7, &astGuardState}, {8, CmDeath::Instance()}, {9, &astTubaState}, {11, &astGlobalState},
                  {12, &astAtkState_StoneAtkState}, {13, &astAtkState_NormalBeamState},
                  {14, &astAtkState_FatBeamState}, {15, &astAtkState_SOL_YellowState},
                  {16, &astAtkState_SOL_BlueState}, {17, &astAtkState_CatchState}, {18, &astState_TeleportState}},
                 kBankStart);
    return true;
}

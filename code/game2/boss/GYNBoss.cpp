#include "game2/boss/GYNBoss.h"

#include "game2/enemy/CmStates.h"
#include "game2/enemy/LsBossStates.h"

bool GYNBoss::LoadResources()
{
    BossBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &gynIdleState}, {2, LsBossPursuitState::Instance()},
                  {3, LsBossMeasureDistState::Instance()}, {4, LsBossSideMoveState::Instance()},
                  {5, &gynDamageState}, {6, &gynAvoidState}, {7, LsBossGuardState::Instance()},
                  {8, CmDeath::Instance()}, {9, CmTuba::Instance()}, {11, &gynGetRunAwayPointState},
                  {13, &gynAtkState_2DanBintaState}, {14, &gynAtkState_SonicWaveState},
                  {15, &gynAtkState_SummerSaltState}, {16, &gynAtkState_CatchState},
                  {17, &gynAtkState_MissileRadiCaseState}, {18, &gynAtkState_RadCtrl_ChanState},
                  {19, &gynAtkState_RadCtrl_GunState}, {20, &gynAtkState_RadCtrl_BombState},
                  {21, &gynAtkState_RadCtrl_ConveyorState}, {22, &gynState_Change2RajikaseModeState},
                  {23, &gynState_Change2TeModeState}, {24, &gynGlobalState}},
                 kBankStart);
    return true;
}

GYNBoss::~GYNBoss()
{
    for (BossTaskSlot& slot : taskSlots)
        slot.Release();
}

#include "game2/boss/CEWBoss.h"

#include "game2/enemy/CmStates.h"

bool CEWBoss::LoadResources()
{
    BossBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &cewIdleState}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, &cewDamageState},
                  {6, CmAvoid::Instance()}, {8, &cewDeathState}, {9, CmTuba::Instance()}, {11, &cewGlobalState},
                  {12, &cewAtkState_MekuramasiState}, {13, &cewAtkState_CoinGunState},
                  {14, &cewAtkState_MachineGunState}, {15, &cewAtkState_BintaState},
                  {16, &cewState_ReloadPaperState}, {17, &cewState_GoOtherFloorState}},
                 kBankStart);
    return true;
}

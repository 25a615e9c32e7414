#include "game2/boss/FannelBoss.h"

#include "game2/demo/MiniDemo.h"
#include "game2/enemy/CmStates.h"

bool FannelBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {5, &damageState}, {8, CmDeath::Instance()}, {9, CmTuba::Instance()},
                  {11, &pointMoveState}, {12, &fannelOpenState}, {13, &fannelIdleState}, {14, &fannelCloseState},
                  {15, &smallAtkState}, {16, &bigAtkState}, {17, &rotBeamState}, {18, &settBeamState},
                  {19, &bomState}},
                 kBankStart);
    return true;
}

FannelBoss::~FannelBoss()
{
    if (MiniDemo* demo = MiniDemo::Current())
        demo->Stop();
}

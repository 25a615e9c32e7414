#include "game2/boss/BatBoss.h"

#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyPlayer.h"

bool BatBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, CmIdle::Instance()}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, CmDamage::Instance()},
                  {6, &avoidState}, {7, &guardState}, {8, CmDeath::Instance()}, {9, CmTuba::Instance()},
                  {11, &comboState}, {12, &corkscrewState}, {13, &doubleChopState}, {14, &batAtkState},
                  {15, &pizzaBombState}, {16, &momentAtkState}, {17, &momentMoveState}, {18, &corkMomState}},
                 kBankStart);
    return true;
}

BatBoss::~BatBoss()
{
    if (Actor* player = GetEnemyPlayer().Body())
        player->SetHeightOffset(0.0f);
}

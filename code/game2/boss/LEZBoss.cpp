#include "game2/boss/LEZBoss.h"

#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/Model.h"

bool LEZBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &lezIdelState}, {5, &lezDamageState}, {8, CmDeath::Instance()},
                  {11, &quakeState}, {12, &lezMoveState}, {13, &lezBeamState}, {14, &lezArmState}},
                 kBankStart);
    return true;
}

LEZBoss::~LEZBoss()
{
    Actor* player = GetEnemyPlayer().Body();
    Model* drawn = player != nullptr ? player->GetActiveModel() : nullptr;
    if (drawn != nullptr && drawn->boneEffects != nullptr)
        drawn->boneEffects->SetKind1Enabled23(1);
    armCollision.reset();
    arenaCollision.reset();
}

#include "game2/boss/BreathBoss.h"

#include "game2/enemy/CmStates.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

bool BreathBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &idleState}, {5, &damageState}, {8, CmDeath::Instance()},
                  {9, &tubaState}, {11, &breathState}, {12, &punchState}, {13, &chopState}, {14, &beamState}},
                 kBankStart);
    return true;
}

BreathBoss::~BreathBoss()
{
    for (GcCollCapsule& capsule : armCapsules)
        if (g_GcCollWorld != nullptr)
            g_GcCollWorld->Remove(&capsule);
}

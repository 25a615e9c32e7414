#include "game2/boss/SDPBoss.h"

#include "game2/chrfx/GenBeam.h"
#include "game2/demo/MiniDemo.h"

bool SDPBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{1, &idleState}, {5, &damageState}, {8, &sdpDeathState}, {11, &comboState}, {12, &guardState},
                  {13, &beamState}, {14, &moveState}},
                 kBankStart);
    return true;
}

SDPBoss::~SDPBoss()
{
    if (beam.handle.IsValid())
        static_cast<GenBeam*>(beam.task)->Finish();
    beam.Hold(nullptr);
    if (MiniDemo* demo = MiniDemo::Current())
        demo->Stop();
}

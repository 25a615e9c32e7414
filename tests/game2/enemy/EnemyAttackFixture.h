#pragma once
// The world of the enemies' attacks: a published actor manager with a player, a fresh task system, the
// player as the enemies reach it, the projectile and money effects and the sound slots as fakes, a stage
// in play without collision, time scale 1 and one frame per tick, and the attack coordinator empty. The
// C-runtime sequence starts from seed 7.
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/Zako.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeEnemyEffectMakers.h"
#include "support/game2/FakeEnemyPlayer.h"
#include "support/game2/FakeGameSoundSlots.h"

class EnemyAttackFixture : public ActorManagerFixture {
protected:
    EnemyAttackFixture()
    {
        TaskManager::Init();
        BuildPlayer();
        Attackers.Reset();
        Zako::wallProbeCursor = nullptr;
        SetGameSoundSlots(&sound);
        DaRidiziVude::gameTimeScale = 1.0f;
        CrtSrand(7);
    }
    ~EnemyAttackFixture() override
    {
        Attackers.Reset();
        Zako::wallProbeCursor = nullptr;
        SetGameSoundSlots(nullptr);
        DaRidiziVude::gameTimeScale = 1.0f;
        TaskManager::Init();
    }

    // The stage's collision is present, so the shots test their flight against it.
    void LoadStageCollision() { stage.collision = &stageCollision; }
    // The player's body stands at at (its aim point for the shots 10 above).
    void PutPlayer(const Vec3& at) { player.body.position = at; }
    std::string Sounds() const
    {
        std::string text;
        for (const std::string& call : sound.calls)
            text += (text.empty() ? "" : " | ") + call;
        return text;
    }

    FakeEnemyPlayer player;
    CallTrace effectTrace;
    FakeEnemyEffectMakers effects{effectTrace};
    FakeGameSoundSlots sound;
    GcCollModel stageCollision;
};

#pragma once
// The grunt fixture with the player as the enemies reach it (FakeEnemyPlayer), the sound slots, the enemy
// services, the effect maker and the death effects as fakes, the attack coordinator cleared, a main task
// with a progress record at difficulty 1, and a common motion list of group 0 whose 60 entries make every
// action below 60 resolve to itself.
#include <memory>
#include <string>
#include <vector>

#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/ZakoDeathEffects.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemyPlayer.h"
#include "support/game2/FakeEnemyServices.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeZakoDeathEffects.h"
#include "ZakoFixture.h"

class ZakoCombatFixture : public ZakoFixture {
protected:
    static constexpr int32_t kListed = 60;

    ZakoCombatFixture()
    {
        TaskManager::Init();
        main = static_cast<YbGameTask*>(CreateYbGameTask());
        record = std::make_unique<GameProgressRecord>();
        main->progress = record.get();
        ProgressOptions::SetGameLevel(1);
        SetGameSoundSlots(&sounds);
        Attackers.Reset();
        saved = Zako::commonMotions[0];
        for (int32_t i = 0; i < kListed; ++i)
            listed[i] = reinterpret_cast<Motion*>(&dummy);
        Zako::commonMotions[0] = {};
        Zako::commonMotions[0].count = kListed;
        Zako::commonMotions[0].motions = listed;
        Zako::commonMotions[0].names = names;
    }
    ~ZakoCombatFixture() override
    {
        Zako::commonMotions[0] = saved;
        Attackers.Reset();
        SetGameSoundSlots(nullptr);
        main->progress = nullptr;
        MainTask::current = nullptr;
        main->Kill();
        TaskManager::Flush();
    }

    // A grunt of the kind facing the player at distance along +Z (the player at the origin facing it),
    // with full life of 10.
    void Face(Zako& grunt, float distance = 20.0f)
    {
        grunt.position = {0.0f, 0.0f, distance};
        grunt.rotation.y = 3.14159265f;
        grunt.playerDirection = {0.0f, 0.0f, -1.0f};
        grunt.playerDistance = distance;
        grunt.facingAngle = 0.0f;
        grunt.viewAngle = 0.0f;
        grunt.maxLife = grunt.life = 10.0f;
        hero.body.position = {0.0f, 0.0f, 0.0f};
    }

    // The sound ids the slots were asked to play.
    std::vector<int32_t> Played() const
    {
        std::vector<int32_t> ids;
        for (const std::string& call : sounds.calls)
            if (call.rfind("play ", 0) == 0)
                ids.push_back(std::stoi(call.substr(5)));
        return ids;
    }

    FakeEnemyPlayer hero;
    FakeGameSoundSlots sounds;
    FakeEnemyServices services{trace};
    FakeEffectMaker effectMaker{trace};
    FakeZakoDeathEffects deathEffects{trace};
    // The common list's entries, which a test may point at loaded motions.
    Motion* listed[kListed] = {};

private:
    YbGameTask* main = nullptr;
    std::unique_ptr<GameProgressRecord> record;
    ZakoMotionList saved;
    int dummy = 0;
    char names[kListed][20] = {};
};

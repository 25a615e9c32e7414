#pragma once
// The enemy-base fixture with a MAIN task whose progress record holds the difficulty (1), the task system
// ready for the bosses' trail tasks, and a boss over the boss base (FakeLsBoss) beside the enemy-base boss.
// Either boss can be given a model (nodes "A", "TIP" at (0, 10, 0) and "BASE" at the origin) and a motion
// table in which every number below 60 plays one motion of 60 frames, so the shared states' plays and
// waits run as they do in the game.
#include <array>
#include <memory>
#include <vector>

#include "EnemyBaseFixture.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/LsBossStates.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/util/GameRandom.h"
#include "platform/crt/CrtRand.h"

class BossStatesFixture : public EnemyBaseFixture {
protected:
    static constexpr int32_t kMotionTable = 60;
    static constexpr float kMotionLength = 6000.0f;

    BossStatesFixture()
    {
        TaskManager::Init();
        main = static_cast<YbGameTask*>(CreateYbGameTask());
        main->progress = &record;
        ProgressOptions::SetGameLevel(1);
        lsBoss.maxLife = lsBoss.life = 90.0f;
        savedSeed = GameRandSeed;
    }
    ~BossStatesFixture() override
    {
        GameRandSeed = savedSeed;
        CrtSrand(1);
        for (EnemyBase* who : std::initializer_list<EnemyBase*>{&boss, &lsBoss}) {
            who->motions = nullptr;
            who->motionCount = 0;
        }
        // Released before the images they were made from go.
        for (EnemyBase* who : std::initializer_list<EnemyBase*>{&boss, &lsBoss}) {
            if (who->model != nullptr)
                Model::Release(who->model);
            who->model = nullptr;
        }
        main->progress = nullptr;
        MainTask::current = nullptr;
        main->Kill();
        TaskManager::Flush();
    }

    // Gives who the fixture's model (unless it has one) and a motion table of kMotionTable entries.
    void GiveMotions(EnemyBase& who)
    {
        if (who.model == nullptr) {
            Gm2Writer writer;
            Gm2Writer::Node tip = Gm2Node("TIP");
            tip.translation[1] = 10.0f;
            writer.roots = {Gm2Node("A"), tip, Gm2Node("BASE")};
            images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
            who.model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 3, true, false, nullptr, 0);
            ASSERT_NE(who.model, nullptr);
            who.model->UpdateMatrices(nullptr, true);
        }
        if (played == nullptr) {
            Ga2Writer w;
            w.length = uint32_t(kMotionLength);
            w.roots = {KeyedTrack("A", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 100, 100})}}},
                                  uint32_t(kMotionLength))};
            played = std::make_unique<LoadedMotion>(w);
        }
        tables.push_back(std::make_unique<std::array<Motion*, kMotionTable>>());
        tables.back()->fill(played->motion);
        who.motions = tables.back()->data();
        who.motionCount = kMotionTable;
    }
    // A hit by the player on who, as EnemyBaseFixture::HitByPlayer lands one on its boss.
    bool HitBy(EnemyBase& who, float damage, uint32_t flags, float yaw = 3.14159265f)
    {
        static int32_t nextAttack = 5000;
        return who.ReceiveDamage(damage, 0, 0, ++nextAttack, 0.0f, flags, Vec3{std::sin(yaw), 0.0f, std::cos(yaw)},
                                 false, &hero.body);
    }
    // The motion who plays has run to its end (a looped one plays on).
    static void EndMotion(EnemyBase& who) { who.model->SetMotionFrame(0, kMotionLength, false); }
    // Whether who's model plays a looped motion.
    static bool Looped(EnemyBase& who) { return who.model->slots[0].loop != 0; }
    // The draws of the game generator made since the seed was s.
    static int DrawsSince(uint32_t s)
    {
        int n = 0;
        for (uint32_t seed = s; seed != GameRandSeed && n < 100; ++n)
            seed = seed * 1566083941u + 2531011u;
        return n;
    }

    YbGameTask* main = nullptr;
    GameProgressRecord record{};
    FakeLsBoss lsBoss;
    uint32_t savedSeed = 0;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::unique_ptr<LoadedMotion> played;
    std::vector<std::unique_ptr<std::array<Motion*, kMotionTable>>> tables;
};

#pragma once
// A test boss over the state-machine enemy base with full life 90 at the origin facing +Z, the player as
// the enemies reach it (FakeEnemyPlayer) 50 ahead of it with its reference point 10 above, the sound
// slots, the effect maker and the no-guard effect as fakes, and a published actor manager, at time scale 1
// and one frame per tick. States of the test's choosing go into the boss's bank through Register.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "support/Ga2Writer.h"
#include "support/game2/FakeAiState.h"
#include "support/game2/FakeBoss.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemyPlayer.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeZakoServices.h"
#include "support/game2/LoadedMotion.h"

class EnemyBaseFixture : public ActorManagerFixture {
protected:
    EnemyBaseFixture()
    {
        DaRidiziVude::gameTimeScale = 1.0f;
        SetGameSoundSlots(&sounds);
        boss.maxLife = boss.life = 90.0f;
        hero.body.maxLife = hero.body.life = 100.0f;
        PutPlayer({0.0f, 0.0f, 50.0f});
    }
    ~EnemyBaseFixture() override
    {
        SetGameSoundSlots(nullptr);
        DaRidiziVude::gameTimeScale = 1.0f;
        if (boss.model != nullptr)
            Model::Release(boss.model);
        boss.model = nullptr;
    }

    void PutPlayer(const Vec3& at, float yaw = 0.0f)
    {
        hero.body.position = at;
        hero.body.navelPosition = {at.x, at.y + 10.0f, at.z};
        hero.body.rotation.y = yaw;
    }

    // A recording state at index of the boss's bank.
    FakeBossState& Register(int32_t index, const std::string& name)
    {
        states.push_back(std::make_unique<FakeBossState>(trace, name));
        boss.machine.SetState(index, states.back().get());
        return *states.back();
    }

    // Gives the boss a model of one node playing a motion whose frame information holds the attack phase
    // on channel 0 and, when given, a reaction and a hit type on channels 6 and 7; -1 leaves the motion
    // without the frame-information track.
    void PlayPhase(int32_t phase, int32_t reaction = -1, int32_t hitType = -1)
    {
        if (boss.model == nullptr) {
            Gm2Writer writer;
            writer.roots = {Gm2Node("A")};
            image = std::make_unique<Gm2Image>(writer.Build(false));
            boss.model = Model::CreateFromImage(image->data(), image->size(), 3, true, false, nullptr, 0);
            ASSERT_NE(boss.model, nullptr);
        }
        Ga2Writer w;
        w.length = 6000;
        w.roots = {KeyedTrack("A", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 100, 100})}}}, 6000)};
        if (phase >= 0) {
            std::vector<Ga2Writer::List> lists;
            for (const auto& [channel, value] : {std::pair{0, phase}, std::pair{6, reaction}, std::pair{7, hitType}})
                if (value >= 0)
                    lists.push_back(Ga2Writer::List{uint16_t(channel),
                                                    {KeyBlock(kKeyLinear, 0, 2, {double(value), 6000, double(value), 6000})}});
            w.roots.push_back(KeyedTrack("FRM_INFO", lists, 6000));
        }
        motions.push_back(std::make_unique<LoadedMotion>(w));
        ASSERT_TRUE(boss.model->PlayMotion(1.0f, motions.back()->motion, 0, true));
        boss.model->SetMotionFrame(0, 0.0f, false);
    }

    // A hit by the player of damage and flags, the attacker facing along yaw.
    bool HitByPlayer(float damage, uint32_t flags, float yaw = 3.14159265f, int32_t attackId = -1)
    {
        static int32_t nextAttack = 1000;
        const int32_t id = attackId >= 0 ? attackId : ++nextAttack;
        return boss.ReceiveDamage(damage, 0, 0, id, 0.0f, flags, Vec3{std::sin(yaw), 0.0f, std::cos(yaw)}, false,
                                  &hero.body);
    }

    FakeEnemyPlayer hero;
    FakeGameSoundSlots sounds;
    FakeEffectMaker effects{trace};
    FakeZakoEffects noGuard{trace};
    FakeBoss boss;
    std::vector<std::unique_ptr<FakeBossState>> states;
    std::unique_ptr<Gm2Image> image;
    std::vector<std::unique_ptr<LoadedMotion>> motions;
};

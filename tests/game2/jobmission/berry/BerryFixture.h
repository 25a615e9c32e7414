#pragma once
// The shooting mini-game's play on a test stage: the recording world and sound slots installed, the pad
// cleared, the game generator seeded, one ship with a stand-in model, and a stage made from records.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game2/jobmission/berry/BerryEnemy.h"
#include "game2/jobmission/berry/BerryShip.h"
#include "game2/jobmission/berry/BerryShot.h"
#include "game2/jobmission/berry/BerryStage.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeBerryModel.h"
#include "support/game2/FakeBerryWorld.h"
#include "support/game2/FakeGameSoundSlots.h"

class BerryPlay : public testing::Test {
protected:
    void SetUp() override
    {
        previousSlots = GetGameSoundSlots();
        SetGameSoundSlots(&sound);
        SetBerryWorld(&world);
        GcPad::ClearButtons();
        GameRandSeed = 12345;
        auto model = std::make_unique<FakeBerryModel>();
        shipModel = model.get();
        ship.model = std::move(model);
    }
    void TearDown() override
    {
        stage.reset();
        GcPad::ClearButtons();
        SetBerryWorld(nullptr);
        SetGameSoundSlots(previousSlots);
    }

    BerryStage& Play(std::vector<BerryEnemySet> records, int32_t difficulty = BerryStage::kNormal)
    {
        stage = std::make_unique<BerryStage>(std::move(records), ship, difficulty, &models);
        ship.StartPlay(*stage);
        return *stage;
    }
    // A stage with no schedule and the ship out of play (idle, far below), for watching enemies alone.
    BerryStage& Watch(int32_t difficulty)
    {
        BerryStage& s = Play({}, difficulty);
        s.actors.Clear(); // the respawn shield
        ship.state = BerryShip::kIdle;
        ship.position = {0.0f, 0.0f, 50.0f};
        return s;
    }
    // One stage frame with buttons pressed for it (the pressed flag) and held (both flags).
    void Frame(std::initializer_list<int32_t> pressed = {}, std::initializer_list<int32_t> held = {})
    {
        GcPad::ClearButtons();
        for (int32_t b : pressed)
            GcPad::State().buttons[b].trigger = 1;
        for (int32_t b : held) {
            GcPad::State().buttons[b].hold = 1;
            GcPad::State().buttons[b].trigger = 1;
        }
        stage->Update();
        GcPad::ClearButtons();
        // Sounds end at once, so the slots never fill and every start is logged.
        const std::map<uint32_t, FakeGameSoundSlots::Slot> live = sound.slots;
        for (const auto& entry : live) {
            sound.EndSound(entry.first);
            sound.IsValid(entry.first);
        }
    }
    void Frames(int n, std::initializer_list<int32_t> held = {})
    {
        for (int i = 0; i < n; ++i)
            Frame({}, held);
    }
    int Count(int32_t type, int32_t owner = -1) const
    {
        int n = 0;
        for (BerryActor* a = stage->actors.First(); a != nullptr; a = a->next)
            if (a->type == type && (owner < 0 || static_cast<BerryShot*>(a)->owner == owner))
                ++n;
        return n;
    }
    int EnemyShots() const { return Count(BerryActor::kShot, BerryShot::kByEnemy); }
    int ShipShots() const { return Count(BerryActor::kShot, BerryShot::kByShip); }
    BerryEnemy* FirstOf(int32_t type) const
    {
        for (BerryActor* a = stage->actors.First(); a != nullptr; a = a->next)
            if (a->type == type)
                return static_cast<BerryEnemy*>(a);
        return nullptr;
    }
    int Played(int32_t id) const
    {
        int n = 0;
        for (const std::string& call : sound.calls)
            n += call.rfind("play " + std::to_string(id) + " ", 0) == 0 ? 1 : 0;
        return n;
    }
    // A player's shot placed by hand, as a volley would leave it.
    BerryShot* ShipShotAt(float x, float z)
    {
        auto shot = std::make_unique<BerryShot>(BerryShot::kByShip, Vec3{x, 0.0f, z}, Vec3{0.0f, 0.0f, 1.0f}, 0.0f, 26,
                                                7.0f);
        return static_cast<BerryShot*>(stage->actors.Add(std::move(shot)));
    }
    BerryShot* EnemyShotAt(float x, float z)
    {
        auto shot = std::make_unique<BerryShot>(BerryShot::kByEnemy, Vec3{x, 0.0f, z}, Vec3{0.0f, 0.0f, 1.0f}, 0.0f, 1,
                                                5.0f);
        return static_cast<BerryShot*>(stage->actors.Add(std::move(shot)));
    }

    FakeBerryWorld world;
    FakeGameSoundSlots sound;
    FakeBerryModels models;
    GameSoundSlots* previousSlots = nullptr;
    FakeBerryModel* shipModel = nullptr;
    BerryShip ship{0};
    std::unique_ptr<BerryStage> stage;
};

inline BerryEnemySet BerryRecord(int wait, int kind, float x = 0.0f, float z = -80.0f, int parameter = 0)
{
    BerryEnemySet r;
    r.wait = int16_t(wait);
    r.kind = int16_t(kind);
    r.x = x;
    r.z = z;
    r.parameter = parameter;
    return r;
}

#pragma once
// The fire boss on the bench: the boss harness with the effect images its fire tasks bind (so its flames,
// pools and bottles are the game's own tasks), a body model with the hand and wrist nodes and a weapon
// with the flame, blade tip and blade base nodes, the stage's collision world, and pillars that record
// what hits them.
#include <memory>
#include <vector>

#include "game2/boss/SPUBoss.h"
#include "game2/chrfx/FlameBottle.h"
#include "game2/chrfx/FlameRadi.h"
#include "game2/chrfx/SpreadFire.h"
#include "game2/effect/EffectTask.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/BossHarness.h"
#include "support/game2/CharEffectHarness.h"

namespace spu_fixture {

constexpr int32_t kCombo = 11, kSlash = 12, kCharge = 13, kSweep = 14, kBreath = 15, kBottles = 16;

// A stage object that records the hits it takes.
class Pillar final : public Actor {
public:
    struct Hit {
        float damage;
        int32_t attackId;
        uint32_t flags;
        Vec3 direction;
        Actor* attacker;
    };
    explicit Pillar(const Vec3& at)
    {
        position = at;
        maxLife = life = 100.0f;
    }
    bool ReceiveDamage(float damage, int32_t, int32_t, int32_t attackId, float, uint32_t flags,
                       const Vec3& direction, bool, Actor* attacker) override
    {
        hits.push_back({damage, attackId, flags, direction, attacker});
        return true;
    }
    std::vector<Hit> hits;
};

class SpuFight : public BossHarness {
protected:
    SpuFight()
    {
        savedList = EffectResources::frontEndList;
        EffectResources::frontEndList = images.effectTable;
        stage.stageList = images.outer;
        StartGcCollWorld();
        BuildSinTable();
    }
    ~SpuFight() override
    {
        stage.stageList = nullptr;
        EffectResources::frontEndList = savedList;
    }

    // The boss with its weapon (flame 16 up and 5 ahead, blade tip 30 up, base 10 up) and a body whose hand
    // is 10 up and whose left wrist is 12 up and 2 to the side; spawned, so its flames and pools exist.
    SPUBoss& Boss()
    {
        SPUBoss& boss = Load<SPUBoss>(MakeModel({{"FIRE", {0.0f, 16.0f, 5.0f}},
                                                 {"LASERT", {0.0f, 30.0f, 0.0f}},
                                                 {"LASERB", {0.0f, 10.0f, 0.0f}}}));
        Model::Release(boss.model);
        boss.model =
            MakeModel({{"A", {0.0f, 0.0f, 0.0f}}, {"WPN_R", {0.0f, 10.0f, 0.0f}}, {"WRISTL", {2.0f, 12.0f, 0.0f}}});
        boss.OnSpawn();
        return boss;
    }
    // The boss held in the inert state, so the test drives its motions itself.
    SPUBoss& StillBoss()
    {
        SPUBoss& boss = Boss();
        boss.ChangeState(kEnemyRoleHold);
        return boss;
    }
    static int32_t LiveBottles(SPUBoss& boss)
    {
        int32_t n = 0;
        for (SPUBoss::BottleRecord& record : boss.bottles)
            n += record.bottle.Live() != nullptr ? 1 : 0;
        return n;
    }
    // Plays motion from frame (in hundredths of a frame) as the boss's own code would.
    static void PlayAt(SPUBoss& boss, int32_t motion, float frame)
    {
        boss.PlayMotion(motion, false, 0, true, 1.0f);
        boss.model->SetMotionFrame(0, frame, false);
    }
    int SoundsStartingWith(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& call : sounds.calls)
            n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    EffectImageTable images{"flame-line01.BIN", "spread-fire02.BIN", "bottle-fire01.BIN"};

private:
    RslTable* savedList = nullptr;
};

} // namespace spu_fixture

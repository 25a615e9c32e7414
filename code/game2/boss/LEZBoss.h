#pragma once
// The boss of actor type 28: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>
#include <memory>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"
#include "libsrc2/ravav/coll/GcCollModel.h"

class LEZBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 28;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .throughEnemy = true};

    LEZBoss() { kind = kKind; }
    // Switches the player's body controllers of kind 1 back on, then its collision models go.
    ~LEZBoss() override;
    // The enemy base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 383; }
    bool IsStunned() override { return false; }
    bool IsKnockedBackByHits() override { return false; }

    // --- the own states, in the order they are embedded ---
    class LEZIdel final : public CmIdle {
    public:
        const char* GetName() override { return "LEZIdel"; }
        LEZIdel() { duration = 12000; }
    };
    class LEZDamage final : public CmDamage {
    public:
        const char* GetName() override { return "LEZDamage"; }
        LEZDamage() { downTime = 12000; }
    };
    class Quake final : public BossOwnState {
    public:
        const char* GetName() override { return "Quake"; }
        int32_t field[6] = {};
        uint8_t flag = 0;
    };
    class LEZMove final : public BossOwnState {
    public:
        const char* GetName() override { return "LEZMove"; }
        int32_t field[1] = {};
    };
    class LEZBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "LEZBeam"; }
        int32_t field[3] = {};
    };
    class LEZArm final : public BossOwnState {
    public:
        const char* GetName() override { return "LEZArm"; }
        int32_t field[1] = {};
    };

    LEZIdel lezIdelState;
    LEZDamage lezDamageState;
    Quake quakeState;
    LEZMove lezMoveState;
    LEZBeam lezBeamState;
    LEZArm lezArmState;

    std::unique_ptr<GcCollModel> armCollision;
    std::unique_ptr<GcCollModel> arenaCollision;
};

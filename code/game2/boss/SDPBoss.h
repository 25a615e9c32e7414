#pragma once
// The boss of actor type 36: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossTaskSlot.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"

class SDPBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 36;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .throughEnemy = true};

    SDPBoss() { kind = kKind; }
    // Finishes its beam while it lives, then stops the running mini-demo.
    ~SDPBoss() override;
    // The enemy base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 379; }

    // --- the own states, in the order they are embedded ---
    class Idle final : public CmIdle {
    public:
        const char* GetName() override { return "Idle"; }
        Idle() { duration = 12000; }
    };
    class Damage final : public CmDamage {
    public:
        const char* GetName() override { return "Damage"; }
        Damage() { downTime = 36000; }
    };
    class SDPDeath final : public CmDeath {
    public:
        const char* GetName() override { return "SDPDeath"; }
    };
    class Combo final : public BossOwnState {
    public:
        const char* GetName() override { return "Combo"; }
    };
    class Guard final : public BossOwnState {
    public:
        const char* GetName() override { return "Guard"; }
    };
    class Beam final : public BossOwnState {
    public:
        const char* GetName() override { return "Beam"; }
    };
    class Move final : public BossOwnState {
    public:
        const char* GetName() override { return "Move"; }
    };

    Idle idleState;
    Damage damageState;
    SDPDeath sdpDeathState;
    Combo comboState;
    Guard guardState;
    Beam beamState;
    Move moveState;

    // Its beam (a beam effect), while it has one.
    BossTaskSlot beam;
};

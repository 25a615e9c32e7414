#pragma once
// The boss of actor type 32: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"

class BreathBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 32;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .throughEnemy = true};

    BreathBoss() { kind = kKind; }
    // Its two arm capsules leave the collision world.
    ~BreathBoss() override;
    // The enemy base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 393; }
    bool IsStunned() override { return false; }
    bool QueryA() override { return false; }
    bool QueryN() override { return false; }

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
    class Tuba final : public BossOwnState {
    public:
        const char* GetName() override { return "Tuba"; }
    };
    class Breath final : public BossOwnState {
    public:
        const char* GetName() override { return "Breath"; }
        int32_t field[1] = {};
    };
    class Punch final : public BossOwnState {
    public:
        const char* GetName() override { return "Punch"; }
    };
    class Chop final : public BossOwnState {
    public:
        const char* GetName() override { return "Chop"; }
    };
    class Beam final : public BossOwnState {
    public:
        const char* GetName() override { return "Beam"; }
    };

    Idle idleState;
    Damage damageState;
    Tuba tubaState;
    Breath breathState;
    Punch punchState;
    Chop chopState;
    Beam beamState;

    GcCollCapsule armCapsules[2];
};

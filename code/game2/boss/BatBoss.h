#pragma once
// The boss of actor type 31: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"

class BatBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 31;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .throughEnemy = true};

    BatBoss() { kind = kKind; }
    // The player's movement value goes back to 0.
    ~BatBoss() override;
    // The enemy base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 392; }
    int32_t GetStunMotion() override { return 65; }
    bool GetFlag4() const override { return true; }

    // --- the own states, in the order they are embedded ---
    class Avoid final : public BossOwnState {
    public:
        const char* GetName() override { return "Avoid"; }
    };
    class Guard final : public CmGuard {
    public:
        const char* GetName() override { return "Guard"; }
        Guard() { guardTime = 12000; guardLimit = 4; }
    };
    class Combo final : public BossOwnState {
    public:
        const char* GetName() override { return "Combo"; }
    };
    class Corkscrew final : public BossOwnState {
    public:
        const char* GetName() override { return "Corkscrew"; }
    };
    class DoubleChop final : public BossOwnState {
    public:
        const char* GetName() override { return "DoubleChop"; }
    };
    class BatAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "BatAtk"; }
        int32_t field[1] = {};
    };
    class PizzaBomb final : public BossOwnState {
    public:
        const char* GetName() override { return "PizzaBomb"; }
    };
    class MomentAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "MomentAtk"; }
    };
    class MomentMove final : public BossOwnState {
    public:
        const char* GetName() override { return "MomentMove"; }
    };
    class CorkMom final : public BossOwnState {
    public:
        const char* GetName() override { return "CorkMom"; }
    };

    Avoid avoidState;
    Guard guardState;
    Combo comboState;
    Corkscrew corkscrewState;
    DoubleChop doubleChopState;
    BatAtk batAtkState;
    PizzaBomb pizzaBombState;
    MomentAtk momentAtkState;
    MomentMove momentMoveState;
    CorkMom corkMomState;
};

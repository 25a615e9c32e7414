#pragma once
// The boss of actor type 19: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"

class SPUBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 19;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1};

    SPUBoss() { kind = kKind; }
    // The enemy base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 381; }
    int32_t GetStunMotion() override { return 59; }

    // --- the own states, in the order they are embedded ---
    class SPUDamageState final : public CmDamage {
    public:
        SPUDamageState() { downTime = 12000; }
    };
    class SPUAtkCmbA final : public BossOwnState {
    public:
        const char* GetName() override { return "SPUAtkCmbA"; }
    };
    class SPUAtkA final : public BossOwnState {
    public:
        const char* GetName() override { return "SPUAtkA"; }
    };
    class SPUAtkB final : public BossOwnState {
    public:
        const char* GetName() override { return "SPUAtkB"; }
    };
    class SPUAtkC final : public BossOwnState {
    public:
        const char* GetName() override { return "SPUAtkC"; }
    };
    class SPUAtkD final : public BossOwnState {
    public:
        const char* GetName() override { return "SPUAtkD"; }
    };
    class SPUAtkE final : public BossOwnState {
    public:
        const char* GetName() override { return "SPUAtkE"; }
    };

    SPUDamageState spuDamageState;
    SPUAtkCmbA spuAtkCmbAState;
    SPUAtkA spuAtkAState;
    SPUAtkB spuAtkBState;
    SPUAtkC spuAtkCState;
    SPUAtkD spuAtkDState;
    SPUAtkE spuAtkEState;
};

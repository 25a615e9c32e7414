#pragma once
// The boss of actor type 18: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/EnemyBase.h"

class SKEBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 18;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1};

    SKEBoss() { kind = kKind; }
    // The enemy base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 377; }
    int32_t GetStunMotion() override { return 55; }
    const char* GetFinishDemoName() override { return "0102"; }

    // --- the own states, in the order they are embedded ---
    class SKEAtkCmbA final : public BossOwnState {
    public:
        const char* GetName() override { return "SKEAtkCmbA"; }
    };
    class SKEAtkA final : public BossOwnState {
    public:
        const char* GetName() override { return "SKEAtkA"; }
    };
    class SKEAtkB final : public BossOwnState {
    public:
        const char* GetName() override { return "SKEAtkB"; }
    };
    class SKEAtkC final : public BossOwnState {
    public:
        const char* GetName() override { return "SKEAtkC"; }
    };
    class SKEAtkD final : public BossOwnState {
    public:
        const char* GetName() override { return "SKEAtkD"; }
    };
    class SKEAtkE final : public BossOwnState {
    public:
        const char* GetName() override { return "SKEAtkE"; }
    };
    class SKEAtkF final : public BossOwnState {
    public:
        const char* GetName() override { return "SKEAtkF"; }
    };
    class SKEAtkG final : public BossOwnState {
    public:
        const char* GetName() override { return "SKEAtkG"; }
    };

    SKEAtkCmbA skeAtkCmbAState;
    SKEAtkA skeAtkAState;
    SKEAtkB skeAtkBState;
    SKEAtkC skeAtkCState;
    SKEAtkD skeAtkDState;
    SKEAtkE skeAtkEState;
    SKEAtkF skeAtkFState;
    SKEAtkG skeAtkGState;
};

#pragma once
// The boss of actor type 26: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/EnemyBase.h"

class MGNBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 26;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1};

    MGNBoss() { kind = kKind; }
    // The enemy base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 380; }
    int32_t GetStunMotion() override { return 60; }

    // --- the own states, in the order they are embedded ---
    class MGNAtkCmbA final : public BossOwnState {
    public:
        const char* GetName() override { return "MGNAtkCmbA"; }
    };
    class MGNAtkCmbB final : public BossOwnState {
    public:
        const char* GetName() override { return "MGNAtkCmbB"; }
    };
    class MGNAtkCmbC final : public BossOwnState {
    public:
        const char* GetName() override { return "MGNAtkCmbC"; }
    };
    class MGNAtkCmbD final : public BossOwnState {
    public:
        const char* GetName() override { return "MGNAtkCmbD"; }
    };
    class MGNAtkA final : public BossOwnState {
    public:
        const char* GetName() override { return "MGNAtkA"; }
    };
    class MGNLOSTPC final : public BossOwnState {
    public:
        const char* GetName() override { return "MGNLOSTPC"; }
    };

    MGNAtkCmbA mgnAtkCmbAState;
    MGNAtkCmbB mgnAtkCmbBState;
    MGNAtkCmbC mgnAtkCmbCState;
    MGNAtkCmbD mgnAtkCmbDState;
    MGNAtkA mgnAtkAState;
    MGNLOSTPC mgnlostpcState;
};

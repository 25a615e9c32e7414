#pragma once
// The boss of actor type 20: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"

class DSLBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 20;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .throughEnemy = true};

    DSLBoss() { kind = kKind; }
    // The enemy base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 385; }

    // --- the own states, in the order they are embedded ---
    class DSLIdleState final : public CmIdle {
    public:
        DSLIdleState() { duration = 12000; }
    };
    class DSLDamage final : public CmDamage {
    public:
        const char* GetName() override { return "DSLDamage"; }
        DSLDamage() { downTime = 12000; }
    };
    class DSLAvoid final : public CmAvoid {
    public:
        const char* GetName() override { return "DSLAvoid"; }
    };
    class DSLGuard final : public CmGuard {
    public:
        const char* GetName() override { return "DSLGuard"; }
        DSLGuard() { guardTime = 12000; guardLimit = 6; }
    };
    class DSLDeath final : public CmDeath {
    public:
        const char* GetName() override { return "DSLDeath"; }
    };
    class DSLBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLBeam"; }
    };
    class DSLSpark final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLSpark"; }
    };
    class DSLCanon final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLCanon"; }
    };
    class DSLBuster final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLBuster"; }
    };
    class DSLMunt final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLMunt"; }
    };
    class DSLFlightAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLFlightAtk"; }
    };
    class DSLRestore final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLRestore"; }
    };
    class DSLRevive final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLRevive"; }
        int32_t field[1] = {1};
    };
    class DSLAirMove final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLAirMove"; }
    };
    class DSLAtkPosMove final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLAtkPosMove"; }
    };

    DSLIdleState dslIdleState;
    DSLDamage dslDamageState;
    DSLAvoid dslAvoidState;
    DSLGuard dslGuardState;
    DSLDeath dslDeathState;
    DSLBeam dslBeamState;
    DSLSpark dslSparkState;
    DSLCanon dslCanonState;
    DSLBuster dslBusterState;
    DSLMunt dslMuntState;
    DSLFlightAtk dslFlightAtkState;
    DSLRestore dslRestoreState;
    DSLRevive dslReviveState;
    DSLAirMove dslAirMoveState;
    DSLAtkPosMove dslAtkPosMoveState;
};

#pragma once
// The boss of actor type 21: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/boss/common/TwinPair.h"
#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"

class DSLBoss;

class DSRBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 21;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1};

    DSRBoss() { kind = kKind; }
    // Unlinks its twin.
    ~DSRBoss() override;
    // The enemy base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 385; }

    // --- the own states, in the order they are embedded ---
    class DSRIdleState final : public CmIdle {
    public:
        DSRIdleState() { duration = 12000; }
    };
    class DSRPursuitState final : public CmPursuit {
    public:
        DSRPursuitState() { duration = 36000; }
    };
    class DSRDamage final : public CmDamage {
    public:
        const char* GetName() override { return "DSRDamage"; }
        DSRDamage() { downTime = 12000; }
    };
    class DSRAvoid final : public CmAvoid {
    public:
        const char* GetName() override { return "DSRAvoid"; }
    };
    class DSRGuard final : public CmGuard {
    public:
        const char* GetName() override { return "DSRGuard"; }
        DSRGuard() { guardTime = 12000; guardLimit = 6; }
        int32_t field[1] = {0};
    };
    class DSRDeath final : public CmDeath {
    public:
        const char* GetName() override { return "DSRDeath"; }
    };
    class DSRCombo final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRCombo"; }
    };
    class DSRBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRBeam"; }
    };
    class DSRSpark final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRSpark"; }
    };
    class DSRBuster final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRBuster"; }
    };
    class DSRMunt final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRMunt"; }
    };
    class DSRFlightAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRFlightAtk"; }
    };
    class DSRRestore final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRRestore"; }
    };
    class DSRRevive final : public BossOwnState {
    public:
        const char* GetName() override { return "DSRRevive"; }
        int32_t field[1] = {1};
    };
    class DSLAirMove final : public BossOwnState {
    public:
        const char* GetName() override { return "DSLAirMove"; }
    };

    DSRIdleState dsrIdleState;
    DSRPursuitState dsrPursuitState;
    DSRDamage dsrDamageState;
    DSRAvoid dsrAvoidState;
    DSRGuard dsrGuardState;
    DSRDeath dsrDeathState;
    DSRCombo dsrComboState;
    DSRBeam dsrBeamState;
    DSRSpark dsrSparkState;
    DSRBuster dsrBusterState;
    DSRMunt dsrMuntState;
    DSRFlightAtk dsrFlightAtkState;
    DSRRestore dsrRestoreState;
    DSRRevive dsrReviveState;
    DSLAirMove dslAirMoveState;

    // The pair's link, set by its twin's load, and what the pair rules read of this twin.
    DSLBoss* partner = nullptr;
    TwinSide twin;
};

#pragma once
// The boss of actor type 23: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"

class POPBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 23;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .throughEnemy = true};

    POPBoss() { kind = kKind; }
    // The enemy base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 382; }
    int32_t GetStunMotion() override { return 55; }

    // --- the own states, in the order they are embedded ---
    class POPDamage final : public CmDamage {
    public:
        const char* GetName() override { return "POPDamage"; }
        POPDamage() { downTime = 12000; }
    };
    class POPAvoid final : public CmAvoid {
    public:
        const char* GetName() override { return "POPAvoid"; }
    };
    class POPCombo final : public BossOwnState {
    public:
        const char* GetName() override { return "POPCombo"; }
    };
    class POPRoar final : public BossOwnState {
    public:
        const char* GetName() override { return "POPRoar"; }
    };
    class POPFingerPoison final : public BossOwnState {
    public:
        const char* GetName() override { return "POPFingerPoison"; }
    };
    class POPVomit final : public BossOwnState {
    public:
        const char* GetName() override { return "POPVomit"; }
    };
    class POPPoisonEye final : public BossOwnState {
    public:
        const char* GetName() override { return "POPPoisonEye"; }
    };
    class POPTackle final : public BossOwnState {
    public:
        const char* GetName() override { return "POPTackle"; }
    };
    class POPAirMove final : public BossOwnState {
    public:
        const char* GetName() override { return "POPAirMove"; }
    };

    POPDamage popDamageState;
    POPAvoid popAvoidState;
    POPCombo popComboState;
    POPRoar popRoarState;
    POPFingerPoison popFingerPoisonState;
    POPVomit popVomitState;
    POPPoisonEye popPoisonEyeState;
    POPTackle popTackleState;
    POPAirMove popAirMoveState;
};

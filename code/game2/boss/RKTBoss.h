#pragma once
// The boss of actor type 34: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBankStates.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/BossTaskSlot.h"
#include "game2/enemy/CmStates.h"

// Kept at 16-byte alignment, as its allocations are.
class alignas(16) RKTBoss : public BossBase {
public:
    static constexpr int32_t kKind = 34;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 21, .global = 13, .globalFirst = true, .throughEnemy = true};

    RKTBoss() { kind = kKind; }
    // Kills the tasks of its slots that still live.
    ~RKTBoss() override;
    // The boss base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 390; }
    int32_t GetStunMotion() override { return 68; }

    // --- the own states, in the order they are embedded ---
    class RKTState_RktDamageState final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTState_RktDamageState"; }
        int32_t duration = 12000;
    };
    class RKTTubaState final : public CmTuba {
    public:
        const char* GetName() override { return "RKTTubaState"; }
    };
    class RKTGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTGlobalState"; }
    };
    class RKTState_LiftUp final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTState_LiftUp"; }
    };
    class RKTState_LiftDown final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTState_LiftDown"; }
    };
    class RKTState_AtkCombo3Dan final : public BossAtkState {
    public:
        const char* GetName() override { return "RKTState_AtkCombo3Dan"; }
    };
    class RKTState_AtkTadan final : public BossAtkState {
    public:
        const char* GetName() override { return "RKTState_AtkTadan"; }
    };
    class RKTState_SippoKiri final : public BossAtkState {
    public:
        const char* GetName() override { return "RKTState_SippoKiri"; }
    };
    class RKTState_KyuKoka final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTState_KyuKoka"; }
    };
    class RKTState_ThroughBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTState_ThroughBeam"; }
    };
    class RKTIdleState final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTIdleState"; }
        int32_t duration = 12000;
    };
    class RKTState_PositioningToLiftUp final : public BossOwnState {
    public:
        const char* GetName() override { return "RKTState_PositioningToLiftUp"; }
        int32_t duration = 12000;
    };

    RKTState_RktDamageState rktState_RktDamageState;
    RKTTubaState rktTubaState;
    RKTGlobalState rktGlobalState;
    RKTState_LiftUp rktState_LiftUpState;
    RKTState_LiftDown rktState_LiftDownState;
    RKTState_AtkCombo3Dan rktState_AtkCombo3DanState;
    RKTState_AtkTadan rktState_AtkTadanState;
    RKTState_SippoKiri rktState_SippoKiriState;
    RKTState_KyuKoka rktState_KyuKokaState;
    RKTState_ThroughBeam rktState_ThroughBeamState;
    RKTIdleState rktIdleState;
    RKTState_PositioningToLiftUp rktState_PositioningToLiftUpState;

    static constexpr int32_t kTaskSlots = 50;

    BossTaskSlot taskSlots[kTaskSlots];
};

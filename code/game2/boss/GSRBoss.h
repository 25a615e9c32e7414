#pragma once
// The boss of actor type 22: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBankStates.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/BossTaskSlot.h"

class GSRBoss : public BossBase {
public:
    static constexpr int32_t kKind = 22;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .global = 21};

    GSRBoss() { kind = kKind; }
    // Kills the tasks of its slots that still live.
    ~GSRBoss() override;
    // The boss base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 388; }
    int32_t GetStunMotion() override { return 58; }
    // Its own two weapon models, not the actor's.
    Model* GetWeaponModel1() override { return ownWeaponModels[0]; }
    Model* GetWeaponModel2() override { return ownWeaponModels[1]; }

    // --- the own states, in the order they are embedded ---
    class GSRScythComboState final : public BossAtkState {
    public:
        const char* GetName() override { return "GSRScythComboState"; }
    };
    class GSRScyth2GunComboState final : public BossAtkState {
    public:
        const char* GetName() override { return "GSRScyth2GunComboState"; }
    };
    class GSRMidRangeShootAtkState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRMidRangeShootAtkState"; }
    };
    class GSRSnipingState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRSnipingState"; }
    };
    class GsrSwitchWepState final : public BossOwnState {
    public:
        const char* GetName() override { return "GsrSwitchWepState"; }
    };
    class GSRGoSnipePlaceDemoState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRGoSnipePlaceDemoState"; }
    };
    class GSRDropAttackState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRDropAttackState"; }
    };
    class GSRFadeMoveState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRFadeMoveState"; }
    };
    class GSRGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRGlobalState"; }
    };
    class GSRSSummerSaltAtkState final : public BossAtkState {
    public:
        const char* GetName() override { return "GSRSSummerSaltAtkState"; }
    };
    class GSRFloatState final : public BossOwnState {
    public:
        const char* GetName() override { return "GSRFloatState"; }
    };

    GSRScythComboState gsrScythComboState;
    GSRScyth2GunComboState gsrScyth2GunComboState;
    GSRMidRangeShootAtkState gsrMidRangeShootAtkState;
    GSRSnipingState gsrSnipingState;
    GsrSwitchWepState gsrSwitchWepState;
    GSRGoSnipePlaceDemoState gsrGoSnipePlaceDemoState;
    GSRDropAttackState gsrDropAttackState;
    GSRFadeMoveState gsrFadeMoveState;
    GSRGlobalState gsrGlobalState;
    GSRSSummerSaltAtkState gsrsSummerSaltAtkState;
    GSRFloatState gsrFloatState;

    static constexpr int32_t kTaskSlots = 12;

    // The boss's tasks, and one more slot of its own.
    BossTaskSlot taskSlots[kTaskSlots];
    BossTaskSlot extraSlot;
    Model* ownWeaponModels[2] = {};
    // Set to 1 when the stage's spinning target (common object 104) is destroyed.
    uint8_t targetDestroyed = 0;
};

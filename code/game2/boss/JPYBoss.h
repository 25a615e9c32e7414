#pragma once
// The boss of actor type 24: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBase.h"

class JPYBoss : public BossBase {
public:
    static constexpr int32_t kKind = 24;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .global = 19};

    JPYBoss() { kind = kKind; }
    // The boss base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 386; }
    int32_t GetStunMotion() override { return 57; }

    // --- the own states, in the order they are embedded ---
    class JPYAvoidState final : public BossOwnState {
    public:
        const char* GetName() override { return "JPYAvoidState"; }
    };
    class JPYAtkState_2DanCombo final : public BossOwnState {
    public:
        const char* GetName() override { return "JPYAtkState_2DanCombo"; }
    };
    class JPYAtkState_Tadan final : public BossOwnState {
    public:
        const char* GetName() override { return "JPYAtkState_Tadan"; }
    };
    class JPYAtkState_Tosshin final : public BossOwnState {
    public:
        const char* GetName() override { return "JPYAtkState_Tosshin"; }
    };
    class JPYAtkState_BeamDragon final : public BossOwnState {
    public:
        const char* GetName() override { return "JPYAtkState_BeamDragon"; }
    };
    class JPYAtkState_Catch final : public BossOwnState {
    public:
        const char* GetName() override { return "JPYAtkState_Catch"; }
    };
    class JPYAtkState_Stomping final : public BossOwnState {
    public:
        const char* GetName() override { return "JPYAtkState_Stomping"; }
    };
    class JPYGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "JPYGlobalState"; }
    };

    JPYAvoidState jpyAvoidState;
    JPYAtkState_2DanCombo jpyAtkState_2DanComboState;
    JPYAtkState_Tadan jpyAtkState_TadanState;
    JPYAtkState_Tosshin jpyAtkState_TosshinState;
    JPYAtkState_BeamDragon jpyAtkState_BeamDragonState;
    JPYAtkState_Catch jpyAtkState_CatchState;
    JPYAtkState_Stomping jpyAtkState_StompingState;
    JPYGlobalState jpyGlobalState;
};

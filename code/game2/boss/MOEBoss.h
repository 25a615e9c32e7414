#pragma once
// The boss of actor type 27: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/BossTaskSlot.h"

class MOEBoss : public BossBase {
public:
    static constexpr int32_t kKind = 27;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .global = 13};

    MOEBoss() { kind = kKind; }
    // Kills the tasks of its slots and of its fist that still live.
    ~MOEBoss() override;
    // The boss base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 387; }

    // --- the own states, in the order they are embedded ---
    class MOEAvoidState final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAvoidState"; }
    };
    class MOEGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEGlobalState"; }
    };
    class MOEAtkState_OneTwoPunch final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_OneTwoPunch"; }
    };
    class MOEAtkState_Binta final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_Binta"; }
    };
    class MOEAtkState_DropHummer final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_DropHummer"; }
    };
    class MOEAtkState_DoubleLariat final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_DoubleLariat"; }
    };
    class MOEAtkState_FingerMissile final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_FingerMissile"; }
    };
    class MOEAtkState_CannonBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_CannonBeam"; }
    };
    class MOEAtkState_RocketPunch final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_RocketPunch"; }
        uint8_t flag = 0;
    };
    class MOEAtkState_Catch final : public BossOwnState {
    public:
        const char* GetName() override { return "MOEAtkState_Catch"; }
    };

    MOEAvoidState moeAvoidState;
    MOEGlobalState moeGlobalState;
    MOEAtkState_OneTwoPunch moeAtkState_OneTwoPunchState;
    MOEAtkState_Binta moeAtkState_BintaState;
    MOEAtkState_DropHummer moeAtkState_DropHummerState;
    MOEAtkState_DoubleLariat moeAtkState_DoubleLariatState;
    MOEAtkState_FingerMissile moeAtkState_FingerMissileState;
    MOEAtkState_CannonBeam moeAtkState_CannonBeamState;
    MOEAtkState_RocketPunch moeAtkState_RocketPunchState;
    MOEAtkState_Catch moeAtkState_CatchState;

    static constexpr int32_t kTaskSlots = 30;

    // The thrown fist and the two effects it carries.
    struct Fist {
        BossTaskSlot effects[2];
    };

    BossTaskSlot taskSlots[kTaskSlots];
    BossTaskSlot moreSlots[2];
    Fist fist;
};

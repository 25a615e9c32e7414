#pragma once
// The boss of actor type 25: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <bit>
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBankStates.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/BossTaskSlot.h"
#include "game2/enemy/LsBossStates.h"

class GYNBoss : public BossBase {
public:
    static constexpr int32_t kKind = 25;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .global = 24, .globalFirst = true};

    GYNBoss() { kind = kKind; }
    // Kills the tasks of its slots that still live.
    ~GYNBoss() override;
    // The boss base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 378; }
    int32_t GetStunMotion() override { return 79; }
    // One step above 30.0.
    float GetEvadePower() override { return std::bit_cast<float>(kEvadePowerBits); }

    // --- the own states, in the order they are embedded ---
    class GYNIdleState final : public LsBossIdleState {
    public:
        const char* GetName() override { return "GYNIdleState"; }
        int32_t duration = 12000;
    };
    class GYNDamageState final : public LsBossDamageState {
    public:
        const char* GetName() override { return "GYNDamageState"; }
        GYNDamageState() { downTime = 12000; }
    };
    class GYNAvoidState final : public LsBossAvoidState {
    public:
        const char* GetName() override { return "GYNAvoidState"; }
    };
    class GynGetRunAwayPointState final : public BossOwnState {
    public:
        const char* GetName() override { return "GynGetRunAwayPointState"; }
    };
    class GYNAtkState_2DanBinta final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNAtkState_2DanBinta"; }
    };
    class GYNAtkState_SonicWave final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNAtkState_SonicWave"; }
    };
    class GYNAtkState_SummerSalt final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNAtkState_SummerSalt"; }
    };
    class GYNAtkState_Catch final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNAtkState_Catch"; }
    };
    class GYNAtkState_MissileRadiCase final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNAtkState_MissileRadiCase"; }
    };
    class GYNAtkState_RadCtrl_Chan final : public GYNAtkState_RadCtrl {
    public:
        const char* GetName() override { return "GYNAtkState_RadCtrl_Chan"; }
    };
    class GYNAtkState_RadCtrl_Gun final : public GYNAtkState_RadCtrl {
    public:
        const char* GetName() override { return "GYNAtkState_RadCtrl_Gun"; }
    };
    class GYNAtkState_RadCtrl_Bomb final : public GYNAtkState_RadCtrl {
    public:
        const char* GetName() override { return "GYNAtkState_RadCtrl_Bomb"; }
        uint8_t flag = 0;
    };
    class GYNAtkState_RadCtrl_Conveyor final : public GYNAtkState_RadCtrl {
    public:
        const char* GetName() override { return "GYNAtkState_RadCtrl_Conveyor"; }
    };
    class GYNState_Change2RajikaseMode final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNState_Change2RajikaseMode"; }
    };
    class GYNState_Change2TeMode final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNState_Change2TeMode"; }
    };
    class GYNGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "GYNGlobalState"; }
    };

    GYNIdleState gynIdleState;
    GYNDamageState gynDamageState;
    GYNAvoidState gynAvoidState;
    GynGetRunAwayPointState gynGetRunAwayPointState;
    GYNAtkState_2DanBinta gynAtkState_2DanBintaState;
    GYNAtkState_SonicWave gynAtkState_SonicWaveState;
    GYNAtkState_SummerSalt gynAtkState_SummerSaltState;
    GYNAtkState_Catch gynAtkState_CatchState;
    GYNAtkState_MissileRadiCase gynAtkState_MissileRadiCaseState;
    GYNAtkState_RadCtrl_Chan gynAtkState_RadCtrl_ChanState;
    GYNAtkState_RadCtrl_Gun gynAtkState_RadCtrl_GunState;
    GYNAtkState_RadCtrl_Bomb gynAtkState_RadCtrl_BombState;
    GYNAtkState_RadCtrl_Conveyor gynAtkState_RadCtrl_ConveyorState;
    GYNState_Change2RajikaseMode gynState_Change2RajikaseModeState;
    GYNState_Change2TeMode gynState_Change2TeModeState;
    GYNGlobalState gynGlobalState;

    static constexpr uint32_t kEvadePowerBits = 0x41F00001u;
    static constexpr int32_t kTaskSlots = 30;

    BossTaskSlot taskSlots[kTaskSlots];
};

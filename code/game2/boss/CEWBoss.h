#pragma once
// The boss of actor type 29: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/CmStates.h"

class CEWBoss : public BossBase {
public:
    static constexpr int32_t kKind = 29;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .global = 11, .globalFirst = true, .throughEnemy = true};

    CEWBoss() { kind = kKind; }
    // The boss base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 384; }

    // --- the own states, in the order they are embedded ---
    class CEWIdleState final : public CmIdle {
    public:
        const char* GetName() override { return "CEWIdleState"; }
        CEWIdleState() { duration = 12000; }
    };
    class CEWDamageState final : public CmDamage {
    public:
        const char* GetName() override { return "CEWDamageState"; }
        CEWDamageState() { downTime = 12000; }
    };
    class CEWDeathState final : public CmDeath {
    public:
        const char* GetName() override { return "CEWDeathState"; }
    };
    class CEWGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWGlobalState"; }
    };
    class CEWAtkState_Mekuramasi final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWAtkState_Mekuramasi"; }
    };
    class CEWAtkState_CoinGun final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWAtkState_CoinGun"; }
    };
    class CEWAtkState_MachineGun final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWAtkState_MachineGun"; }
    };
    class CEWAtkState_Binta final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWAtkState_Binta"; }
    };
    class CEWState_ReloadPaper final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWState_ReloadPaper"; }
    };
    class CEWState_GoOtherFloor final : public BossOwnState {
    public:
        const char* GetName() override { return "CEWState_GoOtherFloor"; }
    };

    CEWIdleState cewIdleState;
    CEWDamageState cewDamageState;
    CEWDeathState cewDeathState;
    CEWGlobalState cewGlobalState;
    CEWAtkState_Mekuramasi cewAtkState_MekuramasiState;
    CEWAtkState_CoinGun cewAtkState_CoinGunState;
    CEWAtkState_MachineGun cewAtkState_MachineGunState;
    CEWAtkState_Binta cewAtkState_BintaState;
    CEWState_ReloadPaper cewState_ReloadPaperState;
    CEWState_GoOtherFloor cewState_GoOtherFloorState;
};

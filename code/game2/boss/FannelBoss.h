#pragma once
// The boss of actor type 30: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyBase.h"

class FannelBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 30;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 11, .throughEnemy = true};

    FannelBoss() { kind = kKind; }
    // Stops the running mini-demo.
    ~FannelBoss() override;
    // The enemy base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 391; }
    // Where its position is asked for, its reference (previous) position.
    Vec3* GetPositionRef() override { return GetNavelPositionRef(); }

    // --- the own states, in the order they are embedded ---
    class Damage final : public CmDamage {
    public:
        const char* GetName() override { return "Damage"; }
        Damage() { downTime = 52000; }
    };
    class PointMove final : public BossOwnState {
    public:
        const char* GetName() override { return "PointMove"; }
    };
    class FannelOpen final : public BossOwnState {
    public:
        const char* GetName() override { return "FannelOpen"; }
    };
    class FannelIdle final : public BossOwnState {
    public:
        const char* GetName() override { return "FannelIdle"; }
    };
    class FannelClose final : public BossOwnState {
    public:
        const char* GetName() override { return "FannelClose"; }
    };
    class SmallAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "SmallAtk"; }
    };
    class BigAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "BigAtk"; }
    };
    class RotBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "RotBeam"; }
    };
    class SettBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "SettBeam"; }
    };
    class Bom final : public BossOwnState {
    public:
        const char* GetName() override { return "Bom"; }
    };

    Damage damageState;
    PointMove pointMoveState;
    FannelOpen fannelOpenState;
    FannelIdle fannelIdleState;
    FannelClose fannelCloseState;
    SmallAtk smallAtkState;
    BigAtk bigAtkState;
    RotBeam rotBeamState;
    SettBeam settBeamState;
    Bom bomState;
};

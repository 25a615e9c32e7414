#pragma once
// The boss of actor type 37: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/EnemyBase.h"

class BikeJPYBoss : public EnemyBase {
public:
    static constexpr int32_t kKind = 37;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 14, .global = 16, .globalFirst = true};

    BikeJPYBoss() { kind = kKind; }
    // The enemy base's load, then the bank registered and its first state entered.
    bool LoadResources() override;

    // --- the own states, in the order they are embedded ---
    class BikeJPYIdleState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYIdleState"; }
        int32_t duration = 12000;
    };
    class BikeJPYDamageState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYDamageState"; }
    };
    class BikeJPYRotateState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYRotateState"; }
        int32_t field[2] = {-1, -1};
    };
    class BikeJPYTossinState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYTossinState"; }
    };
    class BikeJPYBreakState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYBreakState"; }
    };
    class BikeJPYHangOnState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYHangOnState"; }
    };
    class BikeJPYPiyoriState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYPiyoriState"; }
    };
    class BikeJPYGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "BikeJPYGlobalState"; }
    };

    BikeJPYIdleState bikeJPYIdleState;
    BikeJPYDamageState bikeJPYDamageState;
    BikeJPYRotateState bikeJPYRotateState;
    BikeJPYTossinState bikeJPYTossinState;
    BikeJPYBreakState bikeJPYBreakState;
    BikeJPYHangOnState bikeJPYHangOnState;
    BikeJPYPiyoriState bikeJPYPiyoriState;
    BikeJPYGlobalState bikeJPYGlobalState;
};

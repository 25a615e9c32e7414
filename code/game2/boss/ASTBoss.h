#pragma once
// The boss of actor type 33: its bank of states, the answers it gives the enemy base and what it gives back
// when destroyed. Its fight (the operations of its own states, its tuning and resources) is its own work.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/CmStates.h"

class ASTBoss : public BossBase {
public:
    static constexpr int32_t kKind = 33;
    // Whether its fight is built (its own states' operations, its tuning and resources). Until it is, its
    // own states without a shared parent change nothing, and the census lists the fight as awaited.
    static constexpr bool kFightBuilt = false;
    // Where its bank starts at load.
    static constexpr BossBankStart kBankStart{.first = 1, .global = 11, .globalFirst = true, .throughEnemy = true};

    ASTBoss() { kind = kKind; }
    // The boss base's load, then the bank registered and its first state entered.
    bool LoadResources() override;
    int32_t GetDeathSoundId() override { return 389; }
    bool IsStunned() override { return false; }

    // --- the own states, in the order they are embedded ---
    class ASTIdleState final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTIdleState"; }
        int32_t duration = 12000;
    };
    class ASTPursuitState final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTPursuitState"; }
        int32_t duration = 36000;
    };
    class ASTMeasureDistState final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTMeasureDistState"; }
        int32_t duration = 36000;
    };
    class ASTAvoidState final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTAvoidState"; }
    };
    class ASTGuardState final : public CmGuard {
    public:
        const char* GetName() override { return "ASTGuardState"; }
        ASTGuardState() { guardTime = 12000; guardLimit = 15; }
    };
    class ASTTubaState final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTTubaState"; }
    };
    class ASTGlobalState final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTGlobalState"; }
    };
    class ASTAtkState_StoneAtk final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTAtkState_StoneAtk"; }
    };
    class ASTAtkState_NormalBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTAtkState_NormalBeam"; }
    };
    class ASTAtkState_FatBeam final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTAtkState_FatBeam"; }
    };
    class ASTAtkState_SOL_Yellow final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTAtkState_SOL_Yellow"; }
    };
    class ASTAtkState_SOL_Blue final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTAtkState_SOL_Blue"; }
    };
    class ASTAtkState_Catch final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTAtkState_Catch"; }
    };
    class ASTState_Teleport final : public BossOwnState {
    public:
        const char* GetName() override { return "ASTState_Teleport"; }
        int32_t field[2] = {};
    };

    ASTIdleState astIdleState;
    ASTPursuitState astPursuitState;
    ASTMeasureDistState astMeasureDistState;
    ASTAvoidState astAvoidState;
    ASTGuardState astGuardState;
    ASTTubaState astTubaState;
    ASTGlobalState astGlobalState;
    ASTAtkState_StoneAtk astAtkState_StoneAtkState;
    ASTAtkState_NormalBeam astAtkState_NormalBeamState;
    ASTAtkState_FatBeam astAtkState_FatBeamState;
    ASTAtkState_SOL_Yellow astAtkState_SOL_YellowState;
    ASTAtkState_SOL_Blue astAtkState_SOL_BlueState;
    ASTAtkState_Catch astAtkState_CatchState;
    ASTState_Teleport astState_TeleportState;
};

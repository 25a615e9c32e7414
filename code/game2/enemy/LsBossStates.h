#pragma once
// The seven shared states of the bosses built on the boss base, at the role indexes 1 to 7: idle (a pass
// to measuring the distance), pursuit, measuring the distance, side steps, hit reaction, evasion and
// guard. They decide by the boss's temperament (its mood, its attack counter pressing an attack once it
// runs negative, the boss ranges) and, except where a state says otherwise, only once the last switch has
// settled. The bosses' own states derive from several of them. Every per-boss value lives in the boss, so
// any number of bosses may share a state. Game thread only.
#include <cstdint>

#include "game2/enemy/CmStates.h"

class BossBase;

class LsBossIdleState : public BossState {
public:
    static LsBossIdleState* Instance();
    // Passes straight on to measuring the distance, leaving the idle index as the previous one.
    void Enter(EnemyBase* enemy) override { CheckTransition(enemy); }
    void Execute(EnemyBase*) override {}
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "LsBossIdleState"; }

protected:
    LsBossIdleState() = default;
};

class LsBossPursuitState : public BossState {
public:
    static LsBossPursuitState* Instance();
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "LsBossPursuitState"; }

protected:
    LsBossPursuitState() = default;
};

class LsBossMeasureDistState : public BossState {
public:
    static constexpr int32_t kWalkTime = 36000;

    static LsBossMeasureDistState* Instance();
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase* enemy) override;
    // Apart from pressing an attack, decides only in the frame of a mood tick.
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "LsBossMeasureDistState"; }

protected:
    LsBossMeasureDistState() = default;
};

class LsBossSideMoveState : public BossState {
public:
    static LsBossSideMoveState* Instance();
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "LsBossSideMoveState"; }

    int32_t duration = 36000;

protected:
    LsBossSideMoveState() = default;
};

// The shared hit reaction with the boss's own decision at its end, taken without waiting to settle.
class LsBossDamageState : public CmDamage {
public:
    static LsBossDamageState* Instance();
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "LsBossDamageState"; }

protected:
    LsBossDamageState() = default;
};

// The evasion by the boss's forced kind, counted in streaks; its decision is taken without waiting to
// settle.
class LsBossAvoidState : public CmAvoid {
public:
    static LsBossAvoidState* Instance();
    void Enter(EnemyBase* enemy) override;
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "LsBossAvoidState"; }

protected:
    LsBossAvoidState() = default;
};

// The guard, limited in entries in a row and in frames by the difficulty; its decision is taken without
// waiting to settle.
class LsBossGuardState : public BossState {
public:
    static constexpr int32_t kGuardStance = 16;
    static constexpr int32_t kGuardHold = 19;

    static LsBossGuardState* Instance();
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "LsBossGuardState"; }

protected:
    LsBossGuardState() = default;
};

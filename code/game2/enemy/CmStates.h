#pragma once
// The eleven shared states of the state-machine enemies, one singleton each, which a boss's bank registers
// at their role indexes: hold (0), idle (1), pursuit (2), keeping the distance (3), side steps (4), hit
// reaction (5), evasion (6), guard (7), death (8), blade lock (9) and the finishing cut-scene (10).
//
// Each state's Execute ends in its own CheckTransition, which decides where the enemy goes next; most end
// in the standard decision (an attack roll, a guard roll, pursuit when too far off the ideal distance, idle
// or side steps near it, else keeping the distance). Draws come from the game generator and are made only
// when a check gets that far. A state keeps nothing of any one enemy: the guard count and the death
// script's once-flag live in the enemy, so any number of enemies may share a state. Durations are game
// time (1/6000 s). Game thread only.
#include <cstdint>

#include "game2/enemy/BossState.h"

class EnemyBase;

// Changes to the standard decision that a state asks for.
enum CmDecision : uint32_t {
    kDecideFull = 0,
    // No guard roll.
    kDecideNoGuard = 1u << 0,
    // No pursuit when far off the ideal distance.
    kDecideNoPursuit = 1u << 1,
    // Near the ideal distance: idle, no coin.
    kDecideIdleNearIdeal = 1u << 2,
    // Off the ideal distance: evade when within closeRange, else idle (instead of keeping the distance).
    kDecideAvoidWhenClose = 1u << 3,
    // After the pursuit step: idle, whatever the distance.
    kDecideIdleAfterPursuit = 1u << 4,
};

// The standard decision with the changes of flags; the first step that switches ends it.
void CmStandardDecision(EnemyBase* enemy, uint32_t flags);
// The side step the enemy takes: with room on both sides (clearances above closeRange) the side whose
// direction is nearer the player's yaw (side B on a tie), otherwise the side with more room (side A on a
// tie). Its logical motion 3 (side A) or 4 (side B), mapped.
int32_t CmChooseSideStep(EnemyBase* enemy);
// Voice event n, when the enemy has a voice for it, played at the enemy into its state sound.
void CmPlayVoice(EnemyBase* enemy, int32_t event);

class CmDebug final : public BossState {
public:
    static CmDebug* Instance();
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override { CheckTransition(enemy); }
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase*) override {}
    const char* GetName() override { return "CmDebug"; }
};

class CmIdle : public BossState {
public:
    static CmIdle* Instance();
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "CmIdle"; }

    int32_t duration = 12000;
};

class CmPursuit : public BossState {
public:
    static CmPursuit* Instance();
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "CmPursuit"; }

    int32_t duration = 36000;
};

class CmMeasureDist final : public BossState {
public:
    static CmMeasureDist* Instance();
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "CmMeasureDist"; }

    int32_t duration = 36000;
};

class CmSideMove final : public BossState {
public:
    static CmSideMove* Instance();
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "CmSideMove"; }

    int32_t duration = 36000;
};

// The hit reaction. Its Enter and Execute serve the bosses' own reaction state too, which replaces the
// decision that ends it.
class CmDamage : public BossState {
public:
    static CmDamage* Instance();
    void Enter(EnemyBase* enemy) override;
    // Runs this state's CheckTransition (the derived one's on a derived state).
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase* enemy) override;
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "CmDamage"; }

    int32_t downTime = 12000;

protected:
    CmDamage() = default;
    // Whether the reaction is over: a stun motion (40, 41) with the stun run out, or an ended motion with
    // the down time run out.
    static bool ReactionOver(EnemyBase* enemy);
};

// The evasion. Its Execute serves the bosses' own evasion state too.
class CmAvoid : public BossState {
public:
    static CmAvoid* Instance();
    void Enter(EnemyBase* enemy) override;
    // Follows a back step (motion 9) with motion 10 where the model has it, then this state's
    // CheckTransition.
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "CmAvoid"; }

protected:
    CmAvoid() = default;
};

// The guard. Every guardLimit-th entry of one enemy in a row of guards turns into an evasion instead
// and starts its count again.
class CmGuard : public BossState {
public:
    static CmGuard* Instance();
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "CmGuard"; }

    int32_t guardTime = 12000;
    int32_t guardLimit = 6;
};

// The death: the death sound, the heads-up display closed, the dying motion with its camera and the
// actor manager's death scene, the rematch fight ended once the motion is over, and the death script
// called once, about 400 frame units before the motion ends. The enemy stays in it.
class CmDeath : public BossState {
public:
    static constexpr int32_t kDeathSound = 481;

    static CmDeath* Instance();
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase* enemy) override;
    void CheckTransition(EnemyBase*) override {}
    const char* GetName() override { return "CmDeath"; }
};

// The blade lock, entered by StartBladeLock.
class CmTuba : public BossState {
public:
    static CmTuba* Instance();
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "CmTuba"; }
};

// The finishing cut-scene: the boss's finish demo starts and the next stage is set to "0100"; death
// follows once the cut-scene's part has ended (or without a cut-scene or a demo name).
class CmFinish final : public BossState {
public:
    static constexpr const char* kNextStage = "0100";
    static constexpr int32_t kPartEnded = 13;

    static CmFinish* Instance();
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override { CheckTransition(enemy); }
    void Exit(EnemyBase*) override {}
    void CheckTransition(EnemyBase* enemy) override;
    const char* GetName() override { return "CmFinish"; }
};

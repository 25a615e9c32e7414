#pragma once
// States that boss banks share beyond the enemy and boss bases' own: the two abstract parents of several
// bosses' attack states, and the shared states that one boss alone registers (a second live boss of the
// same class registers the same objects). Game thread only.
#include <cstdint>

#include "game2/enemy/BossBank.h"
#include "game2/enemy/LsBossStates.h"

// The parent of attack states that end in the boss base's attack decision: stay while the boss keeps
// attacking, else evade when aggressive and guard when defensive. Never registered itself.
class BossAtkState : public BossOwnState {
public:
    void CheckTransition(EnemyBase* enemy) override;
};

// The parent of the gadget scenes of one boss: they share an abort check, which each scene's Execute asks
// first. Never registered itself.
class GYNAtkState_RadCtrl : public BossOwnState {
public:
    // True when the scene has been abandoned (and the boss sent on); the boss's own work decides when.
    virtual bool CheckAbort(EnemyBase*) { return false; }
};

// The shared states of the type-22 boss's bank; the operations they have of their own are given with that
// boss (GSRBossStates.cpp). The pursuit's Enter plays the boss's run through MapMotion, as the boss-base
// pursuit's does.
class GSRPursuitState final : public LsBossPursuitState {
public:
    static GSRPursuitState* Instance();
    const char* GetName() override { return "GSRPursuitState"; }

    int32_t duration = 36000;
};

class GSRDamageState final : public LsBossDamageState {
public:
    static GSRDamageState* Instance();
    const char* GetName() override { return "GSRDamageState"; }
    // A hit while in gun mode switches back to the scythes first.
    void CheckTransition(EnemyBase* enemy) override;
};

class GSRAvoidState final : public LsBossAvoidState {
public:
    static GSRAvoidState* Instance();
    const char* GetName() override { return "GSRAvoidState"; }
    // After the evasion in gun mode: the volley or back to the scythes.
    void CheckTransition(EnemyBase* enemy) override;
};

class GsrGetRunAwayPointState final : public BossOwnState {
public:
    static GsrGetRunAwayPointState* Instance();
    const char* GetName() override { return "GsrGetRunAwayPointState"; }
    // A run to a run-away point away from the player, then the volley.
    void Enter(EnemyBase* enemy) override;
    void Execute(EnemyBase* enemy) override;
    void Exit(EnemyBase* enemy) override;
    void CheckTransition(EnemyBase* enemy) override;
};

// The rocket-fist robot's walk up to the player: the run's start, loop and stop by distance, turning along
// the navigation path; at its end an attack, or (not aggressive) an evasion and idle.
class MOEPursuitState final : public BossOwnState {
public:
    static MOEPursuitState* Instance();
    const char* GetName() override { return "MOEPursuitState"; }
    void Enter(EnemyBase* owner) override;
    void Execute(EnemyBase* owner) override;
    void CheckTransition(EnemyBase* owner) override;

    int32_t duration = 36000;
};

// The rocket-fist robot's spacing walk: at each mood tick it holds (inside range 1), approaches (beyond range
// 2, faster the farther, up to range 5) or idles between; it decides once the switch has settled at a mood
// tick. One object for every boss of the class: they share its mode.
class MOEMeasureDistState final : public BossOwnState {
public:
    static constexpr int32_t kApproach = 2;
    static constexpr int32_t kHold = 3;
    static constexpr int32_t kIdleWalk = 4;

    static MOEMeasureDistState* Instance();
    const char* GetName() override { return "MOEMeasureDistState"; }
    void Enter(EnemyBase* owner) override;
    void Execute(EnemyBase* owner) override;
    void Exit(EnemyBase* owner) override;
    void CheckTransition(EnemyBase* owner) override;

    int32_t duration = 36000;
    int32_t mode = kApproach;
};

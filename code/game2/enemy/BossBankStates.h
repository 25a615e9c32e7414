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
};

class GSRAvoidState final : public LsBossAvoidState {
public:
    static GSRAvoidState* Instance();
    const char* GetName() override { return "GSRAvoidState"; }
};

class GsrGetRunAwayPointState final : public BossOwnState {
public:
    static GsrGetRunAwayPointState* Instance();
    const char* GetName() override { return "GsrGetRunAwayPointState"; }
};

class MOEPursuitState final : public BossOwnState {
public:
    static MOEPursuitState* Instance();
    const char* GetName() override { return "MOEPursuitState"; }

    int32_t duration = 36000;
};

class MOEMeasureDistState final : public BossOwnState {
public:
    static MOEMeasureDistState* Instance();
    const char* GetName() override { return "MOEMeasureDistState"; }

    int32_t duration = 36000;
};

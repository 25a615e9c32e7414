#pragma once
// The grunt's AI states of the fight: the global state that runs before the current one every frame, the
// states that move the grunt about the player (closing in, watching, circling, wandering, pressing in,
// flanking, waiting outside, paths) and the fighting states (the stance, the three attacks, backing off,
// the evasive step, the guard, the attack on a downed player).
//
// Singletons (Instance) keep nothing of their own; member states are made once per grunt and keep its
// words. Everything a grunt state decides it reads from the grunt; see Zako.h for the decision gate
// (CanDecide), the decision timer and dice (TimerAllows, DiceAllow) and the focus test. Game thread only.
#include <cstdint>

#include "game2/enemy/AiState.h"

class Zako;

// Every frame before the current state: separation, the reactions to the world (down attack, promotion,
// stuck, side-mission hold, scare, pile on, wall slam, dodge), path planning and the attack urges; then
// the evade reaction of CheckTransition.
class ZakoGlobalState final : public ExtendedAiState {
public:
    static ZakoGlobalState& Instance();
    void Enter(Zako*) override {}
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    void CheckTransition(Zako* grunt) override;
    const char* GetName() override { return "State_Global"; }

    // The combat-movement decisions of a grunt in a movement state (backing from a wall, flanking, the
    // rank-five and opportunity attacks); true when one ended the frame's work.
    static bool MovementDecisions(Zako& grunt);
};

// --- moving about the player ---

class ZakoCloseState final : public AiState {
public:
    static ZakoCloseState& Instance();
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    // Frees the approach point; the grunt's slot keeps its value until the next Enter.
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "State_Close"; }
};

class ZakoObservState final : public AiState {
public:
    static ZakoObservState& Instance();
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_Observ"; }
};

// The circling side is the grunt's own (circleSide): a grunt that starts to circle does not turn another.
class ZakoSideMoveState final : public AiState {
public:
    static ZakoSideMoveState& Instance();
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_SideMove"; }
};

class ZakoRandomMoveState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_RandomMove"; }

    int32_t moveType = 2; // 0, 1 circling, 2 toward, 3 away, 4 pausing
};

class ZakoRunAwayState final : public AiState {
public:
    static ZakoRunAwayState& Instance();
    void Enter(Zako*) override {}
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_RunAway"; }
};

class ZakoPressureState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_Pressure"; }

    int32_t step = 0;      // 0 closing, 1 holding, 2 leaving
    int32_t countdown = 0; // frames of the hold
};

// The pressure time of a weapon kind (frames before patience counts), 0 for none.
int32_t ZakoPressureTime(int32_t weaponKind);

class ZakoGetPcBehindState final : public AiState {
public:
    static ZakoGetPcBehindState& Instance();
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_GetPcBehind"; }
};

class ZakoGoToFightLineState final : public AiState {
public:
    static ZakoGoToFightLineState& Instance();
    void Enter(Zako*) override {}
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_GoToFightLine"; }
};

class ZakoOutFieldState final : public AiState {
public:
    static ZakoOutFieldState& Instance();
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_OutField"; }
};

class ZakoCautionState final : public AiState {
public:
    static ZakoCautionState& Instance();
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_Caution"; }
};

class ZakoPathFindToPcState final : public AiState {
public:
    static ZakoPathFindToPcState& Instance();
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_PathFindToPc"; }
};

class ZakoWayPointMoveState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_WayPointMove"; }

    int32_t engage = 0;
};

class ZakoLeadWayPointMoveState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_LeadWayPointMove"; }
};

class ZakoFixTurretState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "State_FixTurret"; }
};

class ZakoWayPointMoveAfterPopState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_WayPointMoveAfterPop"; }
};

// --- fighting ---

class ZakoDefenceState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_Defence"; }

    int32_t mode = 2; // 2 approach, 3 back off, 4 hold
};

class ZakoCloseBeforeAttackState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_CloseBeforeAttack"; }
};

class ZakoAwayAfterAttackState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_AwayAfterAttack"; }
};

class ZakoStepInAttackState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_StepInAttack"; }
};

class ZakoComboAttackState final : public ExtendedAiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    void CheckTransition(Zako*) override {}
    const char* GetName() override { return "State_ComboAttack"; }

    int32_t step = 0; // 0 start the next motion, 1 playing
    int32_t goOn = 0; // the combo continues past this motion
};

class ZakoEvacuateState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_Evacuate"; }

    int32_t chain = 0; // evasions that directly followed an evasion
};

class ZakoGuardState final : public AiState {
public:
    static ZakoGuardState& Instance();
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "State_Guard"; }
};

class ZakoDownAttackState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "ZkState_DownAttack"; }

    int32_t step = 0; // 0 running in, 1 attacking
};

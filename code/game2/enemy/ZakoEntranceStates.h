#pragma once
// The grunt's states outside the fight: the idle and release-wait states and the entrances that hold a
// grunt in a pose until the player comes near (all on the entrance base, whose exit gives the grunt back its
// weapon, its flags and its rank among the fighters); the scare states of the player's scare mode; acting
// ill; the two scripted states; and the two states that only hold the grunt still.
//
// While the actor manager's operate flag is 0 no waiting grunt moves, however near the player comes.
// *Noticed* means that the player stands nearer than the grunt's notice distance. Game thread only.
#include <cstdint>

#include "game2/enemy/AiState.h"

class Zako;

// The base of the idle, release-wait and entrance states; never registered itself.
class ZakoEntranceBase : public ExtendedAiState {
public:
    // The end of every entrance: voice 1, then the lead route, the route after the pop, or "State_Close".
    void CheckTransition(Zako* grunt) override;

protected:
    // Held in place, not snapped to the ground, no hit sway, the entrance locomotion.
    static void BaseEnter(Zako& g);
    // The weapon shown, the flags back, the roles drawn again with no grunt first, placed where it stands.
    static void BaseExit(Zako& g);
};

// "State_Idle", the first state of every grunt.
class ZakoIdleState final : public ZakoEntranceBase {
public:
    static ZakoIdleState& Instance();
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "State_Idle"; }
};

// "State_ReleaseWaitIdle": waits until the stage object that holds the grunt clears its hidden flag.
class ZakoReleaseWaitIdleState final : public ZakoEntranceBase {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "State_ReleaseWaitIdle"; }
};

// The posed entrances 37 to 42: a looped waiting motion until noticed, then one reaction motion (the
// weapon shown from its frame 60), then the base's end.
class ZakoPoseEntranceState final : public ZakoEntranceBase {
public:
    // One of 37 "State_Ruve_RunAndTurnPc" to 42 "State_Ruve_Sit".
    explicit ZakoPoseEntranceState(int32_t index) : index(index) {}
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override;

private:
    int32_t WaitingMotion(Zako& g) const;
    // The reaction for the side the player stands on (the player bearing side).
    int32_t ReactionMotion(Zako& g) const;
    bool IsReaction(Zako& g) const;

    int32_t index;
};

// "State_Ruve_Car": inside the car, unseen, until the car releases the grunt through a door.
class ZakoCarEntranceState final : public ZakoEntranceBase {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "State_Ruve_Car"; }

    // The exit motion's action for a door: 67 for doors 0 and 2, 68 for 1 and 3, 69 for 4; -1 for others.
    static int32_t ExitAction(int32_t door);

    int32_t step = 0; // 0 inside, 1 getting out
};

// "State_Ruve_JumpOff": jumps down to the entrance target point once the player comes near that point.
class ZakoJumpOffState final : public ZakoEntranceBase {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    // A landing more than 50 off in the plane (or 3 in height) puts the grunt on the target point.
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "State_Ruve_JumpOff"; }

    float fallSpeed = 0.0f;
};

// "State_Ruve_BreakCmnObj": bursts out through the stage objects of its break list on the break signal.
class ZakoBreakObjectsState final : public ZakoEntranceBase {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override { BaseExit(*grunt); }
    const char* GetName() override { return "State_Ruve_BreakCmnObj"; }

    int32_t step = 0;
    int32_t done = 0;
};

// "State_Ruve_AeroBike" and "State_Ruve_RoomRunner": ride in on the grunt's vehicle, seated by its offset.
class ZakoVehicleEntranceState final : public ZakoEntranceBase {
public:
    explicit ZakoVehicleEntranceState(bool aeroBike) : aeroBike(aeroBike) {}
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return aeroBike ? "State_Ruve_AeroBike" : "State_Ruve_RoomRunner"; }

    int32_t step = 0;

private:
    bool aeroBike;
};

// The four scare states: a chain of motions (the last looped); back to "State_Defence" after 240 frames
// or once the player is farther than 200.
class ZakoScareState final : public ExtendedAiState {
public:
    // One of 31 "State_Scare_Run" to 34 "State_Scare_Stand".
    explicit ZakoScareState(int32_t index) : index(index) {}
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    // The grunt may be scared again.
    void Exit(Zako* grunt) override;
    void CheckTransition(Zako* grunt) override;
    const char* GetName() override;

    int32_t counter = 0;

private:
    int32_t index;
};

// "State_PerformIll": a looped taunt with the marker over its head until something outside switches it.
class ZakoPerformIllState final : public ExtendedAiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako*) override {}
    void Exit(Zako*) override {}
    void CheckTransition(Zako*) override {}
    const char* GetName() override { return "State_PerformIll"; }
};

// "State_UnderCtrl_Move": a script moves the grunt.
class ZakoUnderControlMoveState final : public AiState {
public:
    static ZakoUnderControlMoveState& Instance();
    void Enter(Zako* grunt) override;
    void Execute(Zako*) override {}
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_UnderCtrl_Move"; }
};

// "State_UnderCtrl_Attack": the kind's combo (motions 6 to 8) as a script orders it; the next blow follows
// at the link phase (4) only when the script asked for it in time (comboStop), at most three blows.
class ZakoUnderControlAttackState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "State_UnderCtrl_Attack"; }

    int32_t step = 1; // 1 start the blow, 2 playing, 3 done
};

// "State_NoProc" (the player holds the grunt for a throw) and "State_Debug": the grunt stands.
class ZakoStandStillState final : public AiState {
public:
    static ZakoStandStillState& NoProc();
    static ZakoStandStillState& Debug();
    void Enter(Zako*) override {}
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return name; }

private:
    explicit ZakoStandStillState(const char* name) : name(name) {}
    const char* name;
};

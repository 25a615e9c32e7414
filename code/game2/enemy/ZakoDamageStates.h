#pragma once
// The grunt's states after a hit: the damage state that plays the follow-up motions (falling, landing,
// lying, getting up, the stun) and decides how the grunt returns to the fight; the state of a grunt the
// player carries through a grab attack; and the dying state. The damage handling (ZakoDamage.cpp) starts
// the reaction motion and switches here; these states read that motion on entry. Game thread only.
#include <cstdint>

#include "game2/enemy/AiState.h"

class Zako;

// "State_Damage": sub-steps 0 hit, 1 thrown up, 2 hitting the ground, 3 lying, 4 getting up, 5 stunned,
// 6 back to the fight; one sub-step runs per frame.
class ZakoDamageState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "State_Damage"; }

    int32_t frameCounter = 0; // frames the grunt still lies
    int32_t subStep = 0;

private:
    void StartStun(Zako& g);
    void HitObjectsInTheWay(Zako& g);
    void LieDown(Zako& g);
    void BackToTheFight(Zako& g);
};

// "State_ThroughDamage": the grunt follows the player's grab attack; at the attack's event frame every
// fighting grunt near the player is thrown back, and at its end frame the carried grunt is cut apart.
class ZakoThroughDamageState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "State_ThroughDamage"; }

    int32_t endHandled = 0;

    // The event and end frames of a through action (77 to 95); false for any other action.
    static bool Frames(int32_t action, int32_t* eventFrame, int32_t* endFrame);
    // How near the player a fighting grunt must stand for the impact to throw it back.
    static constexpr float kImpactReach = 30.000002f;

private:
    void Impact(Zako& g);
};

// "State_DownDamage": kept in the table; nothing switches to it.
class ZakoDownDamageState final : public AiState {
public:
    void Enter(Zako*) override {}
    void Execute(Zako*) override {}
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_DownDamage"; }
};

// "State_Dying": the grunt's death handling runs the death itself; the state only holds the grunt still.
class ZakoDyingState final : public AiState {
public:
    static ZakoDyingState& Instance();
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_Dying"; }
};

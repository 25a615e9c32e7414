#pragma once
// The heavy grunts' states: waiting while eating (two food models in the hands, dropped when the player
// comes near), the plain fighting stance, and the saw grunt's global, closing-in and saw-attack states.
// The eating state is a member of its grunt; the stance is a singleton. Game thread only.
#include <cstdint>

#include "game2/enemy/AiState.h"
#include "game2/enemy/ZakoEntranceStates.h"

// Table index 40 of the heavy kinds, in place of the standing entrance.
class ZakoEatPizzaState final : public ZakoEntranceBase {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "State_RezUduz_EatPizza"; }

    uint8_t eaten = 0; // the food has been let go this visit
};

// Table index 10 of the heavy kinds, in place of the stance.
class ZakoFatDefenceState final : public AiState {
public:
    static ZakoFatDefenceState& Instance();
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "ZkState_FatBase_Defence"; }
};

// The saw grunt's global state: the plain global state under its own name.
class ZakoChainSawGlobalState final : public ExtendedAiState {
public:
    void Enter(Zako*) override {}
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    void CheckTransition(Zako* grunt) override;
    const char* GetName() override { return "ZkState_ChainSaw_Global"; }
};

// Index 2 of the saw grunt: closing in at a walk rather than a run.
class ZakoChainSawCloseState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "ZkState_ChainSaw_Close"; }
};

// Index 8 of the saw grunt: the swing (116) goes on to the grinding motion (117) on a hit, to the heavy
// follow-up (118) when its active phase ends without one; either ends in backing off.
class ZakoChainSawComboAttackState final : public ExtendedAiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    void CheckTransition(Zako* grunt) override;
    const char* GetName() override { return "State_ChainSawComboAttack"; }
};

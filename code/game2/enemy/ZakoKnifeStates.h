#pragma once
// The knife grunt's states: the throw (table index 54) and the ambush (index 48), members of their grunt.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/enemy/AiState.h"
#include "game2/enemy/ZakoEntranceStates.h"

// Motion 123: the knife leaves the hand past frame 68 and is back past frame 112; then the stance.
class ZakoThrowKnifeState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "ZkKnifeState_ThroughKnife"; }

    uint8_t thrown = 0;
};

// Hidden and turned to its side, the grunt waits until the player nears its spawn point, then shows itself
// and strikes (124, 125 or 126 by side) and evades.
class ZakoKnifeAmbushState final : public ZakoEntranceBase {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "State_Ruve_Knife_SuddenAttack"; }

    int32_t step = 0; // 0 conceal and place, 1 wait, 2 strike
    Vec3 spawnPoint{};
};

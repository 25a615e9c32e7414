#pragma once
// The shooting grunts' own states: the handgun's three-shot visit with its magazine, the submachine gun's
// eleven-shot stream and its dying spray. Each is a member of its grunt (table index 54, and 17 for the
// dying spray) and keeps that grunt's counters. Game thread only.
#include <cstdint>

#include "game2/enemy/AiState.h"

// Draws (114), aims for 40 frames (115), fires one shot per end of the firing motion (116) until three
// shots, then lowers the gun (118), reloading first (117) when the magazine is empty.
class ZakoHandGunShootState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "ZkState_HandGun_Shoot"; }

    int32_t timer = 0; // elapsed frames of the aim
    int32_t shots = 0;
    uint8_t flag = 0;

private:
    void Shoot(Zako& grunt, bool restart);
};

// Draws, aims for 40 frames, then loops the firing motion with one shot per loop; past ten shots it lowers
// the gun (118, 119) and leaves.
class ZakoSubMachineGunShootState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "ZkState_SubMachingeGun_Shoot"; }

    int32_t timer = 0;
    int32_t frames = 0;
    int32_t shots = 0;
};

// In place of the plain dying state: while the death motion (121) plays and the gun is shown, a bullet
// every sixth frame that is never registered, so it cannot hurt the player.
class ZakoSubMachineGunDyingState final : public AiState {
public:
    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    const char* GetName() override { return "State_SubMachineGunDying"; }

    int32_t timer = 0;
};

// Where a shooting visit ends: the lead route, the fixed post, else the stance.
void ZakoLeaveShooting(Zako& grunt);

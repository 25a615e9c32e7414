#pragma once
// The gym's view of the player and the display, as plain values with a trace of the calls that change
// them: "control on|off", "weapons", "blade-hum", "hud-muscle".
#include <string>
#include <vector>

#include "game2/jobmission/GymWorld.h"

class FakeGymWorld final : public GymWorld {
public:
    bool HasPlayer() override { return player; }
    float StaminaValue() override { return stamina; }
    void SetStaminaValue(float value) override { stamina = value; }
    float MuscleFactor() override { return muscle; }
    void SetMuscleFactor(float value) override { muscle = value; }
    void SetPlayerControl(bool on) override { calls.push_back(on ? "control on" : "control off"); }
    void ShowPlayerWeapons() override { calls.push_back("weapons"); }
    void StopPlayerBladeHum() override { calls.push_back("blade-hum"); }
    void RefreshHudMuscleValue() override { calls.push_back("hud-muscle"); }

    bool player = true;
    float stamina = 10.0f;
    float muscle = 0.0f;
    std::vector<std::string> calls;
};

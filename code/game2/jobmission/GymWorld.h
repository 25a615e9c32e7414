#pragma once
// The player and the heads-up display as the gym's trainings and its training runner change them: the
// player's stamina value (its maximum life) and muscle factor, its control, its weapons and blade hum, and
// the display's muscle value. The player's code stands behind it in the program; until it is installed
// every operation does nothing, or answers false or 0. Main thread only.
#include <cstdint>

#include "game2/jobmission/GymServices.h"

class GymWorld {
public:
    virtual bool HasPlayer() = 0;
    virtual float StaminaValue() = 0;
    // The playing character's current life follows the new value, not below 0.
    virtual void SetStaminaValue(float value) = 0;
    // The share the main character's blade hits gain (0.1 to 0.7 once trained).
    virtual float MuscleFactor() = 0;
    virtual void SetMuscleFactor(float value) = 0;
    virtual void SetPlayerControl(bool on) = 0;
    virtual void ShowPlayerWeapons() = 0;
    virtual void StopPlayerBladeHum() = 0;
    // The display's muscle value: 1 plus the factor for the main character, 1 for the others.
    virtual void RefreshHudMuscleValue() = 0;

protected:
    ~GymWorld() = default;
};

// Installed through GymServices.h.
// The program's backend over the player and the display.
GymWorld& GymWorldOfPlay();

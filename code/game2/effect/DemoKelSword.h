#pragma once
// The player character's beam blade on a cut-scene or mini-demo model: a blade kept between the model's
// nodes "LASERT" and "LASERB" (looked up again every tick, as the model's parts may change), coloured as
// the player's blade (or by the cut-scene's blade mode without a player), switched by its on byte and, in
// a running mini-demo, off while the player's equipped blade is empty. The effect spawn list drives its on
// byte and size from the scene. Killing it ends the blade. The model must outlive the task. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

class Model;
class SwordLaser;

class DemoKelSword final : public Task {
public:
    static constexpr int32_t kClassIndex = 67;

    // A blade on model (null: attached to nothing); a fade value above 0 replaces the row's fade element.
    static DemoKelSword* Create(Model* model, int32_t fade);
    // The blade colour (0xRRGGBBAA) of a cut-scene blade mode, or 0 for a mode that keeps the row's.
    static uint32_t BladeModeColour(int32_t mode);
    void SetBladeScale(float value);

    void Update() override;
    void OnKill() override;

    Model* model = nullptr;
    uint8_t on = 1;
    uint8_t bladeModel = 0;
    SwordLaser* blade = nullptr;

private:
    DemoKelSword() : Task(kClassIndex) {}
    void AttachToModel();
};

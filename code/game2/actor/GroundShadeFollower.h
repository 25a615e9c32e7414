#pragma once
// A model's brightness easing toward the shade of the ground material its character stands on ("S" codes
// of the collision material name): a damped pair, first stage gain 18 and second stage gain 9 per second,
// starting at 1. Main thread only.
#include "game2/camera/DampedFollower.h"

class Model;
struct SurfaceAttr;

class GroundShadeFollower {
public:
    GroundShadeFollower();

    // Steps the brightness toward the surface's shade over the game step (snap: at once) and gives it to
    // the model (factor x 256); nothing once the same model has settled at that shade. At a shade of 1 or
    // more a settled pair gives exactly 1.
    void Update(Model* model, const SurfaceAttr& surface, bool snap);
    // The same for the ground's collision material name (8 characters, not necessarily ended); nothing
    // without one.
    void UpdateFromGround(Model* model, const char* material, bool snap);
    // Gives the current brightness to model as its 8.8 fixed-point factor (truncated, not rounded).
    void ApplyBrightnessFactor(Model& model) const;

    DampedFloatPair pair;
    float brightness = 1.0f;
    Model* model = nullptr;
};

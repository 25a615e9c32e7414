#pragma once
// Destroyed common objects' break-away over their model's break-apart controller (bone controller kind
// 1100 of the model's bone-effect manager). A controller with nothing to throw (no fragment found its
// record, or none has a lifetime) is no break-away: its object ends with its destruction motion instead of
// waiting for a break that never starts. Main thread only.
#include "game2/actor/BreakAway.h"

class BreakApartController;

class ModelBreakAway final : public BreakAway {
public:
    int32_t State() const override;
    // Every piece's impact sound, once, at that distance.
    void SetSound(int32_t sound, float value) override;
    // Pieces whose fragment node is named name play sound once at that distance and again as they settle;
    // without such a node the pieces of the record named name (a material, as "CONC1") take it.
    bool SetPartSound(const char* name, int32_t sound, float value) override;
    // power scales the launch speeds; the spin lifts the direction (a negative angle throws upward); an
    // explosion throws every piece away from the object's break offsets, taken as a point of the model.
    // The hit's value plays no part in the throw.
    void Start(float power, const Vec4& direction, bool exploded, const int32_t offsets[3], float value,
               float spin) override;

    Model* model = nullptr;
    BreakApartController* controller = nullptr;
};

class ModelBreakAwayFinder final : public BreakAwayFinder {
public:
    // The answer stays valid until the next Find.
    BreakAway* Find(Model* model) override;

private:
    ModelBreakAway found;
};

// The program's finder, installed with the models' bone effects.
ModelBreakAwayFinder& ProgramBreakAwayFinder();

#pragma once
// A model's break-away effect as destroyed common objects drive it: the fragments of the destruction
// model fly apart, each with its impact sound, and the effect reports when it is done. The model code's
// bone-effect manager owns the effect (kind 1100); ModelBreakAway stands for it, installed with the models'
// bone effects. Without one installed no model
// has a break-away effect and destroyed objects end with their destruction motion. Main thread only.
#include <cstdint>

#include "game2/system/util/GameVector.h"

class Model;

class BreakAway {
public:
    static constexpr int32_t kNotStarted = 0;
    static constexpr int32_t kFinished = 3;

    virtual int32_t State() const = 0;
    // The sound of every part, with its value (the distance the sound carries).
    virtual void SetSound(int32_t sound, float value) = 0;
    // The sound of every part named name; false when there is none.
    virtual bool SetPartSound(const char* name, int32_t sound, float value) = 0;
    // power: the destroying hit's; direction: where the parts fly (x, y, z and a spread); offsets: the
    // object's break offsets; value and spin: the destroying hit's value and spin angle.
    virtual void Start(float power, const Vec4& direction, bool exploded, const int32_t offsets[3], float value,
                       float spin) = 0;

protected:
    ~BreakAway() = default;
};

class BreakAwayFinder {
public:
    // The model's set-up break-away effect, or null.
    virtual BreakAway* Find(Model* model) = 0;

protected:
    ~BreakAwayFinder() = default;
};

// The installed finder's answer; null without a finder.
BreakAway* FindBreakAway(Model* model);
// Null takes the finder out.
void SetBreakAwayFinder(BreakAwayFinder* finder);
BreakAwayFinder* GetBreakAwayFinder();

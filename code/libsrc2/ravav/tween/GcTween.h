#pragma once
// Interpolated floats that objects embed and update once per tick: the owner sets a target and a duration,
// and the value moves there from where it was. Time counts in game time units of 1/6000 s, 100 per frame;
// an update advances by the frames of the current tick (GameFrameStep) times 100.
//
// The value trails the clock by one update: the value after an update is the one for the time before it.
// A tween is still when elapsed equals duration (so after construction) and moving otherwise.
#include <cstdint>

class GcTweenBase {
public:
    // Stores the target. With a non-zero duration the movement restarts from the current value; with 0
    // the value jumps to the target (elapsed is left as it was). True.
    bool SetTarget(float target, uint32_t duration);
    bool IsMoving() const { return elapsed != duration; }
    // Once per tick. True.
    virtual bool Update() = 0;

    float value;
    float target;
    float start; // where the current movement began
    uint32_t elapsed;
    uint32_t duration; // 0: no movement

protected:
    explicit GcTweenBase(float initial);
    ~GcTweenBase() = default;
};

// Moves along a chosen curve, at a chosen speed. Looks one step ahead: it reaches the target on the update
// whose step would reach the duration.
class GcTween : public GcTweenBase {
public:
    enum Curve : uint32_t {
        kLinear = 0,
        kSmoothStep = 1,
        kSineEaseOut = 2,
        kCosineEaseIn = 3, // any other curve jumps to the target on the first update
    };

    GcTween(float initial, uint32_t curve);

    // Value, target and start become value, with no movement. True.
    bool Set(float value);
    bool Update() override;

    uint32_t curve;
    float speed; // factor on the time advanced per update; 1.0 after construction
};

// Moves linearly, without speed factor or look-ahead.
class GcLinearTween : public GcTweenBase {
public:
    explicit GcLinearTween(float initial);

    bool Update() override;
};

#pragma once
// A part of a mini-demo (a short scripted scene during play): a sound, effect, animation, bike, model,
// actor or camera element in the mini-demo's priority list. The mini-demo player gives the operations it
// owns (start, stop, update and the rest); the defaults here are those every element shares, and each kind
// overrides what it needs. Destroying an element takes it out of its list after the kind's own releases.
// Main thread only.
#include <cstdint>

#include "libsrc2/ravav/data/GcNode.h"

class Model;

class MiniDemoElement : public GcNode {
public:
    // Running: state 2 or 4.
    virtual bool IsPlaying() { return state == 2 || state == 4; }
    virtual void SetValue(float newValue)
    {
        valueSet = 1;
        value = newValue;
    }
    virtual void OnEvent(int32_t, int32_t) {}
    virtual float GetFrame() { return 0.0f; }
    virtual Model* GetModel() { return nullptr; }

    int32_t state = 0;
    uint8_t valueSet = 0;
    float value = 0.0f;
};

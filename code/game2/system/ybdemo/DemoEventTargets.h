#pragma once
// What the event tracks switch outside themselves. DemoEventObject is one addressed object: a cut-scene
// costume or model object in cut-scene mode, a mini-demo element in mini-demo mode; its adapter applies
// the mode's own reading (the cull flag or the shadow byte, the mirrored byte or the mirror byte).
// DemoEventObjects is the list of one binding. DemoEventServices are the task's and the game's settings
// the tracks write. Every service may stand for an absent one and then does nothing. Main thread only.
#include <cstdint>

class DemoEventObject {
public:
    virtual const char* Name() const = 0;
    // The element kind in mini-demo mode (0 a model element); the object kind in cut-scene mode.
    virtual int32_t Kind() const = 0;
    virtual bool HasModel() const = 0;
    // The model's bone-effect manager: a reset request; the effects of a kind on or off (kind -1: all).
    virtual void RequestBoneReset() = 0;
    virtual void SetBoneEffects(int32_t kind, bool on) = 0;
    // Cut-scene mode: the object's cull flag; mini-demo mode: the element's shadow byte.
    virtual void SetShadowFlag(bool on) = 0;
    // The model's view-frustum culling.
    virtual void SetModelCulling(bool on) = 0;
    virtual void SetMirrored(bool on) = 0;
    // The costume object's weapon rack; other objects ignore it.
    virtual void UpdateWeaponRack(int32_t type) = 0;
    // A model object's fog (the override flag is left as it is); other objects ignore it.
    virtual void SetFog(int32_t type, uint32_t colour, float start, float end) = 0;

protected:
    ~DemoEventObject() = default;
};

class DemoEventObjects {
public:
    virtual int32_t Count() = 0;
    virtual DemoEventObject* At(int32_t index) = 0;
    // The first object of that name; null when none.
    virtual DemoEventObject* Find(const char* name) = 0;

protected:
    ~DemoEventObjects() = default;
};

class DemoEventServices {
public:
    // A cut-scene task (cut-scene mode) or a mini-demo (mini-demo mode) whose speed the tracks drive.
    virtual bool HasSpeedOwner() = 0;
    virtual float Speed() = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual void SetSlowRate(float rate) = 0;
    // Cut-scene mode: the task's skip flag and the skip prompt's; mini-demo mode: the mini-demo's.
    virtual void SetSkipDisabled(bool disabled) = 0;
    // The stage manager's blooms; colours RGBA with red in the top byte.
    virtual void SetThresholdBloom(bool on, uint32_t colour) = 0;
    virtual void SetFarBloom(bool on, uint32_t colour) = 0;
    virtual void SetNoiseFilter(bool on, const int32_t (&parameters)[7]) = 0;
    // Raises the film-noise filter's flag, as a finished set of tracks leaves it.
    virtual void RaiseNoiseFilterFlag() = 0;
    virtual void CreateFirstTitle() = 0;
    virtual void CreateDifficultySelect() = 0;
    virtual void CreateStaffRoll() = 0;
    // Mini-demo mode: each common object near the player takes damage of its maximum life x value.
    virtual void DamageNearbyBreakables(float value) = 0;

protected:
    ~DemoEventServices() = default;
};

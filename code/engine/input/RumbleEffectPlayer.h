#pragma once
// Turns rumble requests into motor levels. Bound to one device's force-feedback interface, it plays one
// effect per motor (off, constant, envelope or key-frame curve), advances them by the frame step and
// hands the levels to the interface; the device drives its motors from them in its own update. Main
// thread only.
#include "engine/input/ForceFeedbackInterface.h"
#include "engine/input/InputDevice.h"
#include "engine/input/RumbleEffect.h"

class RumbleEffectPlayer {
public:
    RumbleEffectPlayer() = default;
    RumbleEffectPlayer(const RumbleEffectPlayer&) = delete;
    RumbleEffectPlayer& operator=(const RumbleEffectPlayer&) = delete;

    // Rebinding first hands zero levels to the old device. Null unbinds (true); a device without force
    // feedback leaves the player unbound (false). Running effects carry on with the new device.
    bool SetDevice(InputDevice* device);
    // Enabling makes room for one effect per motor (all off the first time); disabling switches every
    // effect off and zeroes the levels without handing them over, so the device keeps its last levels.
    void SetEnabled(bool on);

    // Effects start at once: the motor's level is right before the next hand-over. Disabled, or a motor
    // the bound device does not have: nothing.
    void PlayConstant(uint32_t motor, float level);
    void PlayEnvelope(uint32_t motor, float peak, float attackEnd, float decayEnd, float sustainLevel,
                      float sustainEnd, float releaseEnd);
    // times and values are borrowed (see RumbleEffect).
    void PlayCurve(uint32_t motor, int32_t keyCount, const float* times, const float* values);
    void StopMotor(uint32_t motor);

    // One motor's step.
    void Advance(uint32_t motor, float dt);
    // Every motor's step, then the levels go to the interface. Unbound or disabled: nothing.
    void Update(float dt);

    bool IsEnabled() const { return enabled; }
    bool IsBound() const { return bool(feedback); }
    InputDevice* Device() const { return device.Get(); }
    // Kind of the motor's effect; Off for a motor without a record.
    int32_t EffectKind(uint32_t motor) const;

    FixedArray<MotorDescriptor> descriptors;
    FixedArray<float> levels;

private:
    // Gives every motor of the bound interface a record, keeping the existing ones.
    void EnsureEffects();
    // The motor's record when the player is enabled and the bound device has the motor.
    RumbleEffect* Playable(uint32_t motor);
    void Start(uint32_t motor, const RumbleEffect& effect);

    ComPtr<InputDevice> device;
    ComPtr<ForceFeedbackInterface> feedback;
    bool enabled = false;
    Array<RumbleEffect> effects;
};

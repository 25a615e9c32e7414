#pragma once
// The console's pad rumble call, driving the input layer's rumble player of the first pad. The input layer,
// the application and the settings are reached through one link that they register; until one is
// registered the call does nothing.
#include <cstdint>

// The shared parameters that the rumble player's motor effects read through their addresses.
struct PadRumbleParameters {
    float a;
    float b;
    float c;
};

// The rumble player of the first pad, as the rumble call uses it.
class PadRumblePlayer {
public:
    virtual bool HasDevice() const = 0;
    // Does nothing when the switch already has that value; switching off clears every motor's effect.
    virtual void SetEnabled(bool on) = 0;
    // Effect mode 1 (on) or 2 (off) for motor 0 or 1, reading the shared parameters A and B.
    virtual void SetMotorEffect(uint32_t motor, uint32_t mode) = 0;
    // Advances the effects by dt seconds and sends the motor levels to the device.
    virtual void Update(float dt) = 0;
    virtual float CurrentStrength() const = 0;

protected:
    ~PadRumblePlayer() = default;
};

class PadRumbleLink {
public:
    // The application's copy of the window's activation state, taken every frame.
    virtual bool IsAppActive() const = 0;
    // The "EnableVibration" setting.
    virtual bool IsVibrationEnabled() const = 0;
    virtual PadRumblePlayer* Player() = 0;
    virtual PadRumbleParameters* SharedParameters() = 0;

protected:
    ~PadRumbleLink() = default;
};

// Null unregisters.
void SetPadRumbleLink(PadRumbleLink* link);

// Only for channel 0, while the application is active and the player has a device: hands the vibration
// setting to the player's switch, and with vibration on starts (A 5.0, B 1.0, both motors in mode 1, one
// update of 1/60 s) or stops (B the current strength, A half of it, C 0, both motors in mode 2) the rumble.
void PadSetRumble(int32_t channel, bool on);

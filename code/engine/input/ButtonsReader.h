#pragma once
// Reads one device's buttons and hats once per frame next to the previous frame's copy, so that a button
// went down in this frame where current is 1 and previous is 0. With repeat enabled, a held button also
// goes down again after the repeat delay and then every repeat interval.
#include "engine/input/ButtonsInterface.h"
#include "engine/input/InputDevice.h"

class ButtonsReader {
public:
    ButtonsReader() = default;
    ButtonsReader(const ButtonsReader&) = delete;
    ButtonsReader& operator=(const ButtonsReader&) = delete;

    // Binds the reader (null unbinds); false, and unbound, when the device has no buttons. The previous
    // state starts as a copy of the current one. The repeat tracking is reset when its size already
    // matches the new button count; otherwise EnableRepeat or ResetRepeat must size it.
    bool SetDevice(InputDevice* device);
    // Copies the state and applies key repeat; false when unbound.
    bool Update(float dt);

    // Sizes the repeat times and counts to the button count and zeroes them.
    void ResetRepeat();
    void EnableRepeat();

    // Quadrants of the hat angle (0, 9000, 18000 or 27000), each 4500 either side of its angle: some
    // current hat is in the quadrant; some hat is in it now and was not in the previous frame.
    bool IsHatInQuadrant(int32_t quadrant) const;
    bool HatEnteredQuadrant(int32_t quadrant) const;

    bool IsBound() const { return bool(buttons); }
    InputDevice* Device() const { return device.Get(); }

    FixedArray<ButtonDescriptor> descriptors;
    FixedArray<uint8_t> current;
    FixedArray<uint8_t> previous;
    FixedArray<int32_t> currentHats;
    FixedArray<int32_t> previousHats;
    float repeatDelay = 0.5f;
    float repeatInterval = 0.03f;
    bool repeatEnabled = false;
    FixedArray<float> repeatTimes;
    FixedArray<int32_t> repeatCounts;

private:
    void ApplyRepeat(float dt);

    ComPtr<InputDevice> device;
    ComPtr<ButtonsInterface> buttons;
};

// Whether a hat value lies in the quadrant; a centred hat lies in none.
bool HatInQuadrant(int32_t hat, int32_t quadrant);

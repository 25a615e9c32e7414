#pragma once
// The "DualShock4" pad: its buttons in the shared pad layout plus a sixteenth byte (never set), its hat
// as the four direction bytes, and six axes: both sticks (-1 to 1, not inverted) and both trigger
// pressures (0 to 1), from its first six values in usage order (X, Y, Z, Rx, Ry, Rz on this pad).
#include "engine/input/HidPad.h"

class DualShock4Buttons : public HidButtons {
public:
    static constexpr uint32_t kButtonCount = 16;

    explicit DualShock4Buttons(InputDevice* owner) : HidButtons(owner) {}

    void BuildLayout() override;
    // Every byte up and the hat centred, then the pressed usages down. The hat is set again by SetHat
    // when the report's hat is not at rest.
    void SetPressedUsages(const USAGE_AND_PAGE* usages, uint32_t count) override;
    // The direction bytes and the hat from the four directions; the pad has one hat.
    void SetHat(uint32_t hat, bool up, bool down, bool left, bool right, int32_t angle) override;
};

class DualShock4Axes : public HidAxes {
public:
    explicit DualShock4Axes(InputDevice* owner) : HidAxes(owner) {}

    void BuildLayout() override;
    void Normalise() override;
};

class DualShock4Pad : public HidPad {
public:
    DualShock4Pad(HANDLE handle, const String& identifier, const String& path);

    // The controller-database factory.
    static HidPad* Create(HANDLE handle, const String& identifier, const String& path);

    HidButtons* CreateButtonsInterface() override;
    HidAxes* CreateAxesInterface() override;
};

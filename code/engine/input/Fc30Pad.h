#pragma once
// The "8BITDO FC30" pad: the shared pad layout, its direction pad reported as two values (X and Y, each
// 0, 255 or in between) and turned into the four direction bytes and the hat. It has no sticks or
// triggers: its six axes stay at rest.
#include "engine/input/HidPad.h"

class Fc30Buttons : public HidButtons {
public:
    explicit Fc30Buttons(InputDevice* owner) : HidButtons(owner) {}

    void BuildLayout() override;
    // Sets the face, shoulder, start and back bytes from the pressed usages; the direction bytes belong
    // to the axes.
    void SetPressedUsages(const USAGE_AND_PAGE* usages, uint32_t count) override;
    // Hat switches the pad may declare are read and ignored.
    void SetHat(uint32_t hat, bool up, bool down, bool left, bool right, int32_t angle) override;
};

class Fc30Axes : public HidAxes {
public:
    Fc30Axes(InputDevice* owner, Fc30Buttons* buttons) : HidAxes(owner), buttons(buttons) {}

    void BuildLayout() override;
    // The first two values (X and Y) give the direction bytes and the hat of the buttons.
    void Normalise() override;

    ComPtr<Fc30Buttons> buttons;
};

class Fc30Pad : public HidPad {
public:
    Fc30Pad(HANDLE handle, const String& identifier, const String& path);

    // The controller-database factory.
    static HidPad* Create(HANDLE handle, const String& identifier, const String& path);

    HidButtons* CreateButtonsInterface() override;
    HidAxes* CreateAxesInterface() override;
};

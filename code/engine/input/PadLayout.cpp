/*
 * Fills a pad's button and axis interfaces from fixed tables and turns direction flags into a hat
 * angle. The Build functions must run before SetPadDirections, which writes into the storage they
 * size.
 */
#include "engine/input/PadLayout.h"

namespace {

// Indexed by 3 x (up - down) + (right - left) + 4.
constexpr int32_t kHatAngles[9] = {31500, 0, 4500, 27000, HatCentred, 9000, 22500, 18000, 13500};

struct ButtonLabel {
    const char* name;
    uint16_t code;
};

// Rows must stay in PadButton order, because the enum value is the index of both the label and the
// state byte.
constexpr ButtonLabel kPadButtons[kPadButtonCount] = {
    {"DPAD_UP", kPadCodeUp},
    {"DPAD_DOWN", kPadCodeDown},
    {"DPAD_LEFT", kPadCodeLeft},
    {"DPAD_RIGHT", kPadCodeRight},
    {"START", 0},
    {"BACK", 0},
    {"LEFT_THUMB", 0},
    {"RIGHT_THUMB", 0},
    {"LEFT_SHOULDER", 0},
    {"RIGHT_SHOULDER", 0},
    {"BIG_BUTTON", 0},
    {"A", 0},
    {"B", 0},
    {"X", 0},
    {"Y", 0},
};

struct AxisLabel {
    const char* name;
    float minimum;
    uint32_t code;
};

// Rows follow PadAxis order. Sticks range from -1 to 1, triggers from 0 to 1.
constexpr AxisLabel kPadAxes[kPadAxisCount] = {
    {"LEFT_THUMB_X", -1.0f, AxisLeft | AxisHorizontal},
    {"LEFT_THUMB_Y", -1.0f, AxisLeft | AxisVertical},
    {"RIGHT_THUMB_X", -1.0f, AxisRight | AxisHorizontal},
    {"RIGHT_THUMB_Y", -1.0f, AxisRight | AxisVertical},
    {"LEFT_TRIGGER", 0.0f, AxisLeft | AxisTrigger},
    {"RIGHT_TRIGGER", 0.0f, AxisRight | AxisTrigger},
};

} // namespace

int32_t HatAngle(bool up, bool down, bool left, bool right)
{
    // Each difference is -1, 0 or 1, so the offset runs from -4 to 4 and adding 4 keeps the index
    // within the nine entries. Up and right give 3 + 1 + 4 = 8, which is 13500; left and right
    // together give 4, which is centred.
    int32_t offset = 3 * (int32_t(up) - int32_t(down)) + (int32_t(right) - int32_t(left));
    return kHatAngles[offset + 4];
}

void BuildPadButtons(ButtonsInterface& buttons)
{
    buttons.descriptors.Resize(kPadButtonCount);
    // Bounded by the count actually obtained, so a failed resize writes nothing out of range.
    for (uint32_t i = 0; i < buttons.descriptors.count; ++i) {
        buttons.descriptors[i].name = String(kPadButtons[i].name);
        buttons.descriptors[i].code = kPadButtons[i].code;
    }
    ResizeFilled(buttons.buttons, kPadButtonCount, uint8_t(0));
    ResizeFilled(buttons.hats, 1, HatCentred);
}

void SetPadDirections(ButtonsInterface& buttons, bool up, bool down, bool left, bool right)
{
    if (buttons.buttons.count < kPadButtonCount || buttons.hats.count < 1)
        return; // the layout's storage could not be had
    buttons.buttons[kPadDpadUp] = up;
    buttons.buttons[kPadDpadDown] = down;
    buttons.buttons[kPadDpadLeft] = left;
    buttons.buttons[kPadDpadRight] = right;
    // Opposite directions cancel only here; their two bytes both stay set.
    buttons.hats[0] = HatAngle(up, down, left, right);
}

void BuildPadAxes(AxesInterface& axes)
{
    axes.descriptors.Resize(kPadAxisCount);
    for (uint32_t i = 0; i < axes.descriptors.count; ++i) {
        axes.descriptors[i].name = String(kPadAxes[i].name);
        axes.descriptors[i].minimum = kPadAxes[i].minimum;
        axes.descriptors[i].maximum = 1.0f;
        axes.descriptors[i].code = kPadAxes[i].code;
    }
    ResizeFilled(axes.values, kPadAxisCount, ValuePair{});
}

/*
 * Describes one pad's buttons and axes and turns its HID reports into them. The tables at the top
 * tie reported usages and value indices to state bytes and axes. The BuildLayout methods publish
 * names and sizes from them and must run before any state can be filled, since SetPressedUsages
 * and Normalise write nothing into arrays that are still empty. DualShock4Pad creates the two
 * interfaces with itself as owner.
 */
#include "engine/input/DualShock4Pad.h"

#include "engine/input/PadLayout.h"

namespace {

// Only the four directions carry a code; the other buttons are told apart by name and byte index.
struct ButtonLabel {
    const char* name;
    uint16_t code;
};

// By state byte: the shared layout under this pad's own names, then the touch pad's byte.
constexpr ButtonLabel kLabels[DualShock4Buttons::kButtonCount] = {
    {"DPAD_UP", kPadCodeUp}, {"DPAD_DOWN", kPadCodeDown}, {"DPAD_LEFT", kPadCodeLeft}, {"DPAD_RIGHT", kPadCodeRight},
    {"OPTIONS", 0},          {"SHARE", 0},                {"L3", 0},                   {"R3", 0},
    {"L1", 0},               {"R1", 0},                   {"PS", 0},                   {"CROSS", 0},
    {"CIRCLE", 0},           {"SQUARE", 0},               {"TRIANGLE", 0},             {"TOUCH_PAD", 0},
};

// Usages missing here, such as 7 and 8, set no byte.
constexpr UsageByte kDs4UsageBytes[] = {
    {1, kPadX},          // square
    {2, kPadA},          // cross
    {3, kPadB},          // circle
    {4, kPadY},          // triangle
    {5, kPadLeftShoulder},
    {6, kPadRightShoulder},
    {9, kPadBack},       // share
    {10, kPadStart},     // options
    {11, kPadLeftThumb},
    {12, kPadRightThumb},
    {13, kPadBigButton}, // the PS button
};

struct AxisSource {
    const char* name;
    uint32_t code;
    uint32_t value; // index among the sorted values
    bool trigger;
};

// Value indices follow usage order, not axis order: the trigger pressures sit at 3 and 4, so the
// right stick's vertical is 5.
constexpr AxisSource kAxes[] = {
    {"LEFT_STICK_X", AxisLeft | AxisHorizontal, 0, false},
    {"LEFT_STICK_Y", AxisLeft | AxisVertical, 1, false},
    {"RIGHT_STICK_X", AxisRight | AxisHorizontal, 2, false},
    {"RIGHT_STICK_Y", AxisRight | AxisVertical, 5, false},
    {"PRESSURE_L2", AxisLeft | AxisTrigger, 3, true},
    {"PRESSURE_R2", AxisRight | AxisTrigger, 4, true},
};
constexpr uint32_t kAxisCount = sizeof(kAxes) / sizeof(kAxes[0]);

} // namespace

void DualShock4Buttons::BuildLayout()
{
    descriptors.Resize(kButtonCount);
    for (uint32_t i = 0; i < descriptors.count; ++i) {
        descriptors[i].name = String(kLabels[i].name);
        descriptors[i].code = kLabels[i].code;
    }
    ResizeFilled(buttons, kButtonCount, uint8_t(0));
    ResizeFilled(hats, 1, HatCentred);
}

void DualShock4Buttons::SetPressedUsages(const USAGE_AND_PAGE* usages, uint32_t count)
{
    // Centring the hat here as well keeps a released direction pad from holding its last angle: a hat
    // at rest is outside its logical range and SetHat is not called for it.
    Reset();
    if (buttons.count < kButtonCount)
        return;
    for (uint32_t k = 0; k < count; ++k) {
        // Usage numbers repeat from page to page, so only button-page entries may match the table.
        if (usages[k].UsagePage != kButtonPage)
            continue;
        for (const UsageByte& entry : kDs4UsageBytes) {
            if (entry.usage == usages[k].Usage)
                buttons[entry.byte] = 1;
        }
    }
}

// Has to follow SetPressedUsages for the same report, whose Reset would otherwise wipe the
// directions set here.
void DualShock4Buttons::SetHat(uint32_t, bool up, bool down, bool left, bool right, int32_t)
{
    SetPadDirections(*this, up, down, left, right);
}

void DualShock4Axes::BuildLayout()
{
    descriptors.Resize(kAxisCount);
    for (uint32_t i = 0; i < descriptors.count; ++i) {
        descriptors[i].name = String(kAxes[i].name);
        // A trigger rests at one end of its range, a stick in the middle.
        descriptors[i].minimum = kAxes[i].trigger ? 0.0f : -1.0f;
        descriptors[i].maximum = 1.0f;
        descriptors[i].code = kAxes[i].code;
    }
    ResizeFilled(values, kAxisCount, ValuePair{});
}

void DualShock4Axes::Normalise()
{
    for (uint32_t i = 0; i < kAxisCount && i < values.count; ++i) {
        uint32_t source = kAxes[i].value;
        // With five values, source 5 fails the test and RIGHT_STICK_Y is skipped while both
        // triggers still update.
        if (source >= valueCaps.count || source >= rawValues.count)
            continue; // a pad with fewer values leaves the axis at rest
        const HIDP_VALUE_CAPS& caps = valueCaps[source];
        float normalised = kAxes[i].trigger ? NormaliseHidTrigger(caps, rawValues[source])
                                            : NormaliseHidValue(caps, rawValues[source]);
        // The first half is the plain value, the second has the dead zone applied and is what
        // AxesReader compares with its press threshold.
        values[i] = ValuePair{normalised, HidDeadZone(normalised)};
    }
}

DualShock4Pad::DualShock4Pad(HANDLE handle, const String& identifier, const String& path)
    : HidPad(handle, String("DualShock4"), identifier, path)
{
}

HidPad* DualShock4Pad::Create(HANDLE handle, const String& identifier, const String& path)
{
    return new DualShock4Pad(handle, identifier, path);
}

HidButtons* DualShock4Pad::CreateButtonsInterface()
{
    return new DualShock4Buttons(this);
}

HidAxes* DualShock4Pad::CreateAxesInterface()
{
    return new DualShock4Axes(this);
}

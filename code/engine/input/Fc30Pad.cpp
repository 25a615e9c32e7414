/*
 * Fills one shared pad layout from two sources: SetPressedUsages writes the eight plain buttons,
 * and Fc30Axes::Normalise writes the directions into the same button object. Each keeps to its own
 * bytes, so neither wipes the other's part of a report.
 */
#include "engine/input/Fc30Pad.h"

#include "engine/input/PadLayout.h"

namespace {

constexpr UsageByte kFc30UsageBytes[] = {
    {1, kPadB},     {2, kPadA},      {4, kPadY}, {5, kPadX}, {7, kPadLeftShoulder}, {8, kPadRightShoulder},
    {11, kPadBack}, {12, kPadStart},
};

// Must list every byte named in kFc30UsageBytes: one left out would stay down after its button is
// released.
constexpr uint8_t kFc30DrivenBytes[] = {kPadStart, kPadBack, kPadLeftShoulder, kPadRightShoulder, kPadA, kPadB,
                                         kPadX,     kPadY};

// The two extremes of the pad's direction values; anything between is rest.
constexpr int32_t kFc30DirectionLow = 0;
constexpr int32_t kFc30DirectionHigh = 255;

} // namespace

void Fc30Buttons::BuildLayout()
{
    BuildPadButtons(*this);
}

void Fc30Buttons::SetPressedUsages(const USAGE_AND_PAGE* usages, uint32_t count)
{
    if (buttons.count < kPadButtonCount)
        return;
    for (uint8_t byte : kFc30DrivenBytes)
        buttons[byte] = 0;
    for (uint32_t k = 0; k < count; ++k) {
        if (usages[k].UsagePage != kButtonPage)
            continue;
        for (const UsageByte& entry : kFc30UsageBytes) {
            if (entry.usage == usages[k].Usage)
                buttons[entry.byte] = 1;
        }
    }
}

// Normalise supplies the directions, and applying a hat here would compete with them.
void Fc30Buttons::SetHat(uint32_t, bool, bool, bool, bool, int32_t) {}

void Fc30Axes::BuildLayout()
{
    BuildPadAxes(*this);
}

void Fc30Axes::Normalise()
{
    if (!buttons || rawValues.count < 2)
        return;
    int32_t x = rawValues[0];
    int32_t y = rawValues[1];
    // An x of 0 with a y of 255 gives down and left; values between the extremes, such as 127,
    // give no direction.
    SetPadDirections(*buttons.Get(), y == kFc30DirectionLow, y == kFc30DirectionHigh, x == kFc30DirectionLow, x == kFc30DirectionHigh);
}

Fc30Pad::Fc30Pad(HANDLE handle, const String& identifier, const String& path)
    : HidPad(handle, String("8BITDO FC30"), identifier, path)
{
}

HidPad* Fc30Pad::Create(HANDLE handle, const String& identifier, const String& path)
{
    return new Fc30Pad(handle, identifier, path);
}

HidButtons* Fc30Pad::CreateButtonsInterface()
{
    return new Fc30Buttons(this);
}

HidAxes* Fc30Pad::CreateAxesInterface()
{
    // Relies on buttons already holding the object from CreateButtonsInterface, which is also what
    // makes the cast valid. With null, Normalise does nothing.
    return new Fc30Axes(this, static_cast<Fc30Buttons*>(buttons));
}

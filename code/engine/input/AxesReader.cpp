/*
 * Turns a device's axis values into per-frame direction queries. SetDevice takes the first
 * snapshot; each Update then shifts current into previous, reads again and passes the dead-zoned
 * half of each value pair to the direction tracking. The queries use just the stored arrays, not
 * the device. Directions move only while the tracking has as many entries as there are
 * descriptors, which ResetDirections brings about.
 */
#include "engine/input/AxesReader.h"

#include <cmath>

#include "engine/input/InputClock.h"

bool AxesReader::SetDevice(InputDevice* newDevice)
{
    axes.Reset();
    if (newDevice != nullptr) {
        // A device without axes also drops the one bound before, so both pointers end up null
        // while the arrays keep their last contents.
        if (FAILED(QueryInto(newDevice, IID_AxesInterface, axes))) {
            device.Reset();
            return false;
        }
        CopyArray(descriptors, *axes->GetDescriptors());
        axes->GetValues(current);
        CopyArray(previous, current);
        if (directions.Count() == descriptors.count)
            ResetDirections();
    }
    device = ComPtr<InputDevice>(newDevice);
    return true;
}

void AxesReader::Update(float dt)
{
    if (!axes)
        return;
    // Shift before reading: after GetValues the last frame's values would be gone.
    CopyArray(previous, current);
    axes->GetValues(current);
    // After binding a device with another axis count the values keep flowing, but the directions
    // stand still until ResetDirections.
    if (directions.Count() != descriptors.count)
        return;
    UpdateDirections(dt);
}

void AxesReader::SetThresholds(float holdTime, float releaseThreshold, float pressThreshold)
{
    directions.SetThresholds(holdTime, releaseThreshold, pressThreshold);
    ResetDirections();
}

void AxesReader::ResetDirections()
{
    directions.Reset(descriptors.count);
}

void AxesReader::UpdateDirections(float dt)
{
    double now = InputClockNow();
    // A device that reports fewer values than it describes leaves the rest of its axes as they were.
    uint32_t n = directions.Count() < current.count ? directions.Count() : current.count;
    for (uint32_t i = 0; i < n; ++i)
        directions.Step(i, current[i].second, now, dt);
}

bool AxesReader::IsAnyPressed() const
{
    for (uint32_t i = 0; i < current.count; ++i) {
        // Works on the values, not the directions, so a stick held since binding counts here while
        // IsHeld can still ignore it.
        if (std::fabs(current[i].second) >= directions.pressThreshold)
            return true;
    }
    return false;
}

bool AxesReader::IsHeld(uint32_t axisBit, AxisDirection direction) const
{
    uint32_t n = directions.Count() < descriptors.count ? directions.Count() : descriptors.count;
    for (uint32_t i = 0; i < n; ++i) {
        if ((descriptors[i].code & axisBit) && directions.current[i] == direction)
            return true;
    }
    return false;
}

bool AxesReader::IsPressed(uint32_t axisBit, AxisDirection direction) const
{
    uint32_t n = directions.Count() < descriptors.count ? directions.Count() : descriptors.count;
    for (uint32_t i = 0; i < n; ++i) {
        if ((descriptors[i].code & axisBit) && Pressed(i, direction))
            return true;
    }
    return false;
}

bool AxesReader::IsReleased(uint32_t axisBit, AxisDirection direction) const
{
    uint32_t n = directions.Count() < descriptors.count ? directions.Count() : descriptors.count;
    for (uint32_t i = 0; i < n; ++i) {
        if ((descriptors[i].code & axisBit) && Released(i, direction))
            return true;
    }
    return false;
}

void AxesReader::GetPressedFlags(uint32_t h, uint32_t v, bool flags[4]) const
{
    // h and v are axis indices, not the code bits IsHeld takes; a diagonal push can set two flags.
    flags[0] = Pressed(v, AxisNegative);
    flags[1] = Pressed(v, AxisPositive);
    flags[2] = Pressed(h, AxisNegative);
    flags[3] = Pressed(h, AxisPositive);
}

void AxesReader::GetReleasedFlags(uint32_t h, uint32_t v, bool flags[4]) const
{
    flags[0] = Released(v, AxisNegative);
    flags[1] = Released(v, AxisPositive);
    flags[2] = Released(h, AxisNegative);
    flags[3] = Released(h, AxisPositive);
}

// An edge test: a flip from negative to positive in one step is a press of positive and, in
// Released, a release of negative.
bool AxesReader::Pressed(uint32_t axis, AxisDirection direction) const
{
    return axis < directions.Count() && directions.current[axis] == direction &&
           directions.previous[axis] != direction;
}

bool AxesReader::Released(uint32_t axis, AxisDirection direction) const
{
    return axis < directions.Count() && directions.previous[axis] == direction &&
           directions.current[axis] != direction;
}

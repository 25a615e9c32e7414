#pragma once
// Reads one device's axes once per frame, keeping the previous frame's copy, and tracks a direction per
// axis (see AxisDirections) for the direction queries. Callers read current, previous and the direction
// arrays directly.
#include "engine/input/AxesInterface.h"
#include "engine/input/AxisDirections.h"
#include "engine/input/InputDevice.h"

class AxesReader {
public:
    AxesReader() = default;
    AxesReader(const AxesReader&) = delete;
    AxesReader& operator=(const AxesReader&) = delete;

    // Binds the reader (null unbinds); false, and unbound, when the device has no axes. The previous
    // values start as a copy of the current ones. Direction tracking is reset when its size already
    // matches the new axis count; otherwise the owner calls ResetDirections once after binding.
    bool SetDevice(InputDevice* device);
    // Copies the axes; then, when the tracking has one entry per axis, steps the directions. Unbound:
    // nothing.
    void Update(float dt);

    // Stores the thresholds and resets the direction tracking.
    void SetThresholds(float holdTime, float releaseThreshold, float pressThreshold);
    void ResetDirections();
    void UpdateDirections(float dt);
    // Some dead-zoned value at or beyond the press threshold either way.
    bool IsAnyPressed() const;

    // Queries over the axes whose code has axisBit (AxisHorizontal or AxisVertical): some such axis is in
    // direction now; went into it in this frame; left it in this frame.
    bool IsHeld(uint32_t axisBit, AxisDirection direction) const;
    bool IsPressed(uint32_t axisBit, AxisDirection direction) const;
    bool IsReleased(uint32_t axisBit, AxisDirection direction) const;
    // Fills flags in the order (vertical negative, vertical positive, horizontal negative, horizontal
    // positive) with the pressed or the released test of axes h and v; an axis without tracking gives
    // false.
    void GetPressedFlags(uint32_t h, uint32_t v, bool flags[4]) const;
    void GetReleasedFlags(uint32_t h, uint32_t v, bool flags[4]) const;

    bool IsBound() const { return bool(axes); }
    InputDevice* Device() const { return device.Get(); }

    FixedArray<AxisDescriptor> descriptors;
    FixedArray<ValuePair> current;
    FixedArray<ValuePair> previous;
    AxisDirections directions;

private:
    bool Pressed(uint32_t axis, AxisDirection direction) const;
    bool Released(uint32_t axis, AxisDirection direction) const;

    ComPtr<InputDevice> device;
    ComPtr<AxesInterface> axes;
};

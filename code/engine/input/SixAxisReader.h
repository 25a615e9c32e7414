#pragma once
// Reads one device's motion channels once per frame, keeping the previous frame's copy, with the same
// direction tracking as the axes reader. The channel names stay with the interface.
#include "engine/input/AxisDirections.h"
#include "engine/input/InputDevice.h"
#include "engine/input/SixAxisInterface.h"

class SixAxisReader {
public:
    SixAxisReader() = default;
    SixAxisReader(const SixAxisReader&) = delete;
    SixAxisReader& operator=(const SixAxisReader&) = delete;

    // As AxesReader::SetDevice, over the motion channels.
    bool SetDevice(InputDevice* device);
    // Copies the channels; then, when the tracking has one entry per channel, steps the directions.
    void Update(float dt);

    void SetThresholds(float holdTime, float releaseThreshold, float pressThreshold);
    void ResetDirections();
    void UpdateDirections(float dt);

    // The bound interface's channel count, 0 when unbound.
    uint32_t ChannelCount() const;
    bool IsBound() const { return bool(sensor); }

    FixedArray<float> current;
    FixedArray<float> previous;
    AxisDirections directions;

private:
    ComPtr<InputDevice> device;
    ComPtr<SixAxisInterface> sensor;
};

/*
 * Binds to a device's motion interface, then on each update shifts the current channels into the
 * previous copy, reads new ones and steps the direction tracking. Update skips the tracking until
 * ResetDirections, which SetThresholds also calls, has sized it to the channel count.
 */
#include "engine/input/SixAxisReader.h"

#include "engine/input/InputClock.h"

bool SixAxisReader::SetDevice(InputDevice* newDevice)
{
    sensor.Reset();
    if (newDevice != nullptr) {
        if (FAILED(QueryInto(newDevice, IID_SixAxisInterface, sensor))) {
            device.Reset();
            return false;
        }
        sensor->GetValues(current, 0);
        // Both copies start out equal, so binding itself does not look like motion.
        CopyArray(previous, current);
        if (directions.Count() == ChannelCount())
            ResetDirections();
    }
    device = ComPtr<InputDevice>(newDevice);
    return true;
}

void SixAxisReader::Update(float dt)
{
    if (!sensor)
        return;
    CopyArray(previous, current);
    sensor->GetValues(current, 0);
    if (directions.Count() != ChannelCount())
        return;
    UpdateDirections(dt);
}

void SixAxisReader::SetThresholds(float holdTime, float releaseThreshold, float pressThreshold)
{
    directions.SetThresholds(holdTime, releaseThreshold, pressThreshold);
    ResetDirections();
}

void SixAxisReader::ResetDirections()
{
    directions.Reset(ChannelCount());
}

void SixAxisReader::UpdateDirections(float dt)
{
    double now = InputClockNow();
    // The smaller count bounds the loop, because a direct call does not pass the check in Update.
    uint32_t n = directions.Count() < current.count ? directions.Count() : current.count;
    for (uint32_t i = 0; i < n; ++i)
        directions.Step(i, current[i], now, dt);
}

uint32_t SixAxisReader::ChannelCount() const
{
    return sensor ? sensor->GetDescriptors()->count : 0;
}

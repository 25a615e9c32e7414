/*
 * Compares two frames of button and hat state and adds extra presses for held buttons. Update
 * shifts current into previous, reads the device and then lets ApplyRepeat clear entries of
 * previous, so callers see a repeat as an ordinary press. The repeat times and counts share the
 * buttons' indices and need ResetRepeat or EnableRepeat to size them.
 */
#include "engine/input/ButtonsReader.h"

bool HatInQuadrant(int32_t hat, int32_t quadrant)
{
    if (hat < 0)
        return false;
    switch (quadrant) {
    case 0:
        // This quadrant wraps through zero, hence two ranges. The bounds don't overlap: 4499 is
        // still here, 4500 belongs to 9000.
        return (hat >= 0 && hat <= 4499) || (hat >= 31500 && hat <= 35999);
    case 9000:
        return hat >= 4500 && hat <= 13499;
    case 18000:
        return hat >= 13500 && hat <= 22499;
    case 27000:
        return hat >= 22500 && hat <= 31499;
    default:
        return false;
    }
}

bool ButtonsReader::SetDevice(InputDevice* newDevice)
{
    buttons.Reset();
    if (newDevice != nullptr) {
        if (FAILED(QueryInto(newDevice, IID_ButtonsInterface, buttons))) {
            device.Reset();
            return false;
        }
        CopyArray(descriptors, *buttons->GetDescriptors());
        buttons->GetState(current, currentHats);
        CopyArray(previous, current);
        CopyArray(previousHats, currentHats);
        if (repeatTimes.count == descriptors.count)
            ResetRepeat();
    }
    device = ComPtr<InputDevice>(newDevice);
    return true;
}

bool ButtonsReader::Update(float dt)
{
    if (!buttons)
        return false;
    // Rebuilding previous from current also wipes the zeros ApplyRepeat wrote, so a repeat lasts
    // one frame.
    CopyArray(previous, current);
    CopyArray(previousHats, currentHats);
    buttons->GetState(current, currentHats);
    if (repeatEnabled)
        ApplyRepeat(dt);
    return true;
}

void ButtonsReader::ResetRepeat()
{
    ResizeFilled(repeatTimes, descriptors.count, 0.0f);
    ResizeFilled(repeatCounts, descriptors.count, int32_t(0));
}

void ButtonsReader::EnableRepeat()
{
    repeatEnabled = true;
    ResetRepeat();
}

void ButtonsReader::ApplyRepeat(float dt)
{
    // Buttons past the end of the repeat tracking (a device with more buttons bound without ResetRepeat)
    // or of the state the device reported are left alone.
    uint32_t n = current.count;
    if (previous.count < n)
        n = previous.count;
    if (repeatTimes.count < n)
        n = repeatTimes.count;
    for (uint32_t i = n; i-- > 0;) {
        if (current[i] == 0) {
            repeatTimes[i] = 0.0f;
            repeatCounts[i] = 0;
            continue;
        }
        repeatTimes[i] += dt;
        int32_t count = repeatCounts[i];
        // Count 0 fires at once, 1 waits for the delay, more waits for the interval. With the
        // defaults and dt 0.25, frame 1 fires at time 0.25; frame 2 reaches 0.5, fires and drops
        // to 0; frame 3 fires at 0.25 and keeps 0.22.
        bool fires = count == 0 || (count == 1 && repeatTimes[i] >= repeatDelay) ||
                     (count > 1 && repeatTimes[i] >= repeatInterval);
        if (!fires)
            continue;
        previous[i] = 0;
        if (count == 1)
            repeatTimes[i] -= repeatDelay;
        else if (count > 1)
            repeatTimes[i] -= repeatInterval;
        repeatCounts[i] = count + 1;
    }
}

bool ButtonsReader::IsHatInQuadrant(int32_t quadrant) const
{
    for (uint32_t i = 0; i < currentHats.count; ++i) {
        if (HatInQuadrant(currentHats[i], quadrant))
            return true;
    }
    return false;
}

bool ButtonsReader::HatEnteredQuadrant(int32_t quadrant) const
{
    for (uint32_t i = 0; i < currentHats.count; ++i) {
        // Tested hat by hat, so another hat already in the quadrant doesn't hide the entry; a hat
        // with no earlier value counts as entering.
        bool was = i < previousHats.count && HatInQuadrant(previousHats[i], quadrant);
        if (HatInQuadrant(currentHats[i], quadrant) && !was)
            return true;
    }
    return false;
}

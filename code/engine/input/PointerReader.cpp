/*
 * Binds to a device's pointer and keeps two successive snapshots of its values, so callers can
 * compare frames.
 */
#include "engine/input/PointerReader.h"

bool PointerReader::SetDevice(InputDevice* newDevice)
{
    pointer.Reset();
    if (newDevice != nullptr) {
        if (FAILED(QueryInto(newDevice, IID_PointerInterface, pointer))) {
            device.Reset();
            return false;
        }
        CopyArray(descriptors, *pointer->GetDescriptors());
        pointer->GetValues(current);
    }
    device = ComPtr<InputDevice>(newDevice);
    return true;
}

bool PointerReader::Update(float)
{
    if (!pointer)
        return false;
    // Must precede the fetch, or both arrays would hold the new values.
    CopyArray(previous, current);
    pointer->GetValues(current);
    return true;
}

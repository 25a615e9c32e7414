/*
 * Keeps the motor levels for the device to read, accepting a new set only when its length matches
 * the descriptors.
 */
#include "engine/input/ForceFeedbackInterface.h"

void ForceFeedbackInterface::Reset()
{
    Fill(levels, 0.0f);
}

HRESULT ForceFeedbackInterface::SetLevels(const FixedArray<float>& newLevels)
{
    if (newLevels.count != descriptors.count)
        return E_INVALIDARG;
    CopyArray(levels, newLevels);
    return S_OK;
}

const TypeInfoRecord* ForceFeedbackInterface::GetTypeInfo() const
{
    return &ForceFeedbackInterfaceTypeInfo;
}

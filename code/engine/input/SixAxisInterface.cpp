/*
 * Hands out copies of the stored channel values and sets them to zero on reset.
 */
#include "engine/input/SixAxisInterface.h"

void SixAxisInterface::Reset()
{
    Fill(values, 0.0f);
}

void SixAxisInterface::GetValues(FixedArray<float>& out, uint32_t)
{
    CopyArray(out, values);
}

const TypeInfoRecord* SixAxisInterface::GetTypeInfo() const
{
    return &SixAxisInterfaceTypeInfo;
}

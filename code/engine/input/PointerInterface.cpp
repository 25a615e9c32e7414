/*
 * Resets every channel's pair to zero and copies the pairs out for readers.
 */
#include "engine/input/PointerInterface.h"

void PointerInterface::Reset()
{
    Fill(values, ValuePair{});
}

void PointerInterface::GetValues(FixedArray<ValuePair>& out)
{
    CopyArray(out, values);
}

const TypeInfoRecord* PointerInterface::GetTypeInfo() const
{
    return &PointerInterfaceTypeInfo;
}

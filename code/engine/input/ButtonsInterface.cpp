/*
 * Holds the state the device writes and hands out copies, so a reader's arrays don't change until
 * it asks again.
 */
#include "engine/input/ButtonsInterface.h"

bool ButtonsInterface::IsActive()
{
    for (uint8_t down : buttons) {
        if (down != 0)
            return true;
    }
    for (int32_t hat : hats) {
        // An angle of 0 is a pushed hat; only negative values are at rest.
        if (hat >= 0)
            return true;
    }
    return false;
}

void ButtonsInterface::Reset()
{
    Fill(buttons, uint8_t(0));
    Fill(hats, HatCentred);
}

void ButtonsInterface::GetState(FixedArray<uint8_t>& outButtons, FixedArray<int32_t>& outHats)
{
    CopyArray(outButtons, buttons);
    CopyArray(outHats, hats);
}

const TypeInfoRecord* ButtonsInterface::GetTypeInfo() const
{
    return &ButtonsInterfaceTypeInfo;
}

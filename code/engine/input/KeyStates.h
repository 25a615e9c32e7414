#pragma once
// The keyboard state record that key queries read: one byte per key code (the keyboard code numbers of
// the input bindings) for this input update and one for the update before; not 0 means down. The input
// layer owns both arrays and refills them at each update.
#include <cstdint>

struct KeyStates {
    uint32_t keyCount = 0;
    const uint8_t* current = nullptr;
    const uint8_t* previous = nullptr;

    // Down now and up in the update before: true only in the update in which the key went down. False
    // for a code outside 0 to keyCount - 1.
    bool WasPressed(int32_t code) const
    {
        if (code < 0 || uint32_t(code) >= keyCount)
            return false;
        return current[code] != 0 && previous[code] == 0;
    }

    // Any key down now, scanning from the last code to the first.
    bool AnyDown() const
    {
        for (uint32_t code = keyCount; code-- > 0;)
            if (current[code] != 0)
                return true;
        return false;
    }
};

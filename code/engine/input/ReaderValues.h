#pragma once
// Reads of a reader's current (or previous) arrays by position, as the code that maps fixed layouts onto
// them needs. A reader without a bound device, or a position past the reader's array, reads as released
// or 0: a pad with fewer buttons or axes than the layout names reads neutral in the missing places, and
// nothing is read before a pad is bound.
#include <cstdint>

#include "engine/input/AxesReader.h"
#include "engine/input/ButtonsReader.h"
#include "engine/input/PadLayout.h"
#include "engine/input/PointerReader.h"

// Mouse buttons and pointer entries in the mouse's order.
enum MouseLayoutButton : uint32_t {
    kMouseLayoutLeft = 0,
    kMouseLayoutMiddle = 1,
    kMouseLayoutRight = 2,
};

enum PointerLayoutEntry : uint32_t {
    kPointerLayoutX = 0,
    kPointerLayoutY = 1,
    kPointerLayoutWheel = 2,
};

inline bool IsButtonDown(const ButtonsReader& reader, uint32_t index)
{
    return reader.IsBound() && index < reader.current.count && reader.current.items[index] != 0;
}

inline bool WasButtonDown(const ButtonsReader& reader, uint32_t index)
{
    return reader.IsBound() && index < reader.previous.count && reader.previous.items[index] != 0;
}

// {raw, filtered}.
inline ValuePair AxisValue(const AxesReader& reader, uint32_t index)
{
    if (!reader.IsBound() || index >= reader.current.count)
        return ValuePair{};
    return reader.current.items[index];
}

// {change since the manager's last update, absolute value}.
inline ValuePair PointerValue(const PointerReader& reader, uint32_t index)
{
    if (!reader.IsBound() || index >= reader.current.count)
        return ValuePair{};
    return reader.current.items[index];
}

#pragma once
// The descriptor and value records that interfaces publish and readers copy.
#include <cstdint>

#include "engine/core/String.h"

// code belongs to the device family (a key code, a pad button index...).
struct ButtonDescriptor {
    String name;
    uint16_t code = 0;
    uint16_t reserved = 0;
};

// Bits of an axis code.
enum AxisCode : uint32_t {
    AxisHorizontal = 0x01,
    AxisVertical = 0x02,
    AxisTrigger = 0x08,
    AxisLeft = 0x10,
    AxisRight = 0x20,
};

// Sticks range from -1 to 1, triggers from 0 to 1.
struct AxisDescriptor {
    String name;
    float minimum = 0.0f;
    float maximum = 0.0f;
    uint32_t code = 0;
};

struct MotorDescriptor {
    String name;
    float minimum = 0.0f;
    float maximum = 0.0f;
    uint32_t code = 0;
};

// Axes: {raw normalised value, value after the device's dead zone}. Pointer: {change since the manager's
// last update, absolute value}.
struct ValuePair {
    float first = 0.0f;
    float second = 0.0f;
};

// Hat angle in hundredths of a degree (down 0, right 9000, up 18000, left 27000), or centred.
inline constexpr int32_t HatCentred = -1;

#pragma once
// An element of the enemy code's growable record arrays: a scale, a value and an on flag, each new
// element starting at a scale of 1 and switched on.
#include <cstdint>

struct EnemyRecord {
    float scale = 1.0f;
    float value = 0.0f;
    uint8_t on = 1;
};

#pragma once
// The window measures the graphics emulation scales console pixels by. The platform layer owns them and
// updates them whenever the frame presenter's render-target rectangle changes; until the first update the
// window is taken to be the console frame itself (854 x 480, aspect factor 1).
#include <cstdint>

struct GxScreenMetrics {
    uint32_t windowWidth = 854;
    uint32_t windowHeight = 480;
    // Width of the 480-line console frame in console pixels, never below 854.
    uint32_t virtualScreenWidth = 854;
    // Correction of perspective projections for the window's shape.
    float viewAspectFactor = 1.0f;
};

const GxScreenMetrics& GxGetScreenMetrics();
void GxSetScreenMetrics(const GxScreenMetrics& metrics);

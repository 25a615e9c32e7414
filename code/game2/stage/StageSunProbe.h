#pragma once
// The sun's occlusion probes: two one-pixel textures that the frame's pixel under the sun is copied into
// while the stage draws, and that are read back on a later tick. Both need the render loop (a frame-buffer
// copy at a screen position, and a read back that must finish inside the caller's call).
#include <cstdint>

class StageSunProbe {
public:
    // Copies the frame's pixel at (x, y) of a 640 x 480 screen into probe index (0 or 1).
    virtual void CopyPixel(int32_t index, float x, float y) = 0;
    // The probe's pixel as bytes r, g, b, a, once the render loop has read it back.
    virtual void ReadPixel(int32_t index, uint8_t (&rgba)[4]) = 0;

protected:
    ~StageSunProbe() = default;
};

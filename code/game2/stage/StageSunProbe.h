#pragma once
// The sun's occlusion probes: two one-pixel textures that the frame's pixel under the sun is copied into
// while the stage draws, and that are read back on a later tick. Both need the render loop (a frame-buffer
// copy at a screen position, and a read back that must finish inside the caller's call).
#include <cstdint>

class StageSunProbe {
public:
    // Makes the two probe textures for one more sun; a sun made while they exist shares them. False when
    // they cannot be made: copies then do nothing and reads give zeros (the sun counts as covered).
    virtual bool CreateTextures() = 0;
    // The sun made by the matching CreateTextures is gone; the textures go with the last one.
    virtual void ReleaseTextures() = 0;
    // Copies the frame's pixel at (x, y) of a 640 x 480 screen into probe index (0 or 1).
    virtual void CopyPixel(int32_t index, float x, float y) = 0;
    // The probe's pixel as bytes r, g, b, a, once the render loop has read it back.
    virtual void ReadPixel(int32_t index, uint8_t (&rgba)[4]) = 0;

protected:
    ~StageSunProbe() = default;
};

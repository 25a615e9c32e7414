#pragma once
// The sun's probes over a frame the test paints: a copy takes the frame's one pixel (framePixel) into the
// probe and records where it was taken; a read gives the probe's pixel and counts the reads. Counts the
// suns holding its textures.
#include <cstdint>
#include <cstring>

#include "game2/stage/StageSunProbe.h"

class FakeStageSunProbe final : public StageSunProbe {
public:
    bool CreateTextures() override
    {
        ++textureHolders;
        return true;
    }
    void ReleaseTextures() override { --textureHolders; }
    void CopyPixel(int32_t index, float x, float y) override
    {
        memcpy(probes[index], framePixel, 4);
        ++copies[index];
        lastX = x;
        lastY = y;
    }
    void ReadPixel(int32_t index, uint8_t (&rgba)[4]) override
    {
        memcpy(rgba, probes[index], 4);
        ++reads[index];
    }

    uint8_t framePixel[4] = {};
    uint8_t probes[2][4] = {};
    int32_t copies[2] = {};
    int32_t reads[2] = {};
    float lastX = 0.0f, lastY = 0.0f;
    int32_t textureHolders = 0;
};

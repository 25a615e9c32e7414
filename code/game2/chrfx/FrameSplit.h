#pragma once
// A test effect that splits the screen: its first draw copies the frame drawn so far into a 640 x 480
// target and draws nothing; later draws show that frozen copy over the right part of the screen while its
// left edge (at the top and at the bottom) slides right by 25 pixels an update until it stands at x = 250,
// so the live scene shows to its left. It keeps no clock and ignores the world hold; a kill request ends it
// at its next update. Game thread only.
#include <cstdint>

#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class FrameSplit final : public Task {
public:
    // Shared with the bloom task of the task system.
    static constexpr int32_t kClassIndex = 120;
    static constexpr int32_t kCaptureWidth = 640;
    static constexpr int32_t kCaptureHeight = 480;
    static constexpr uint32_t kCaptureFormat = 4;
    static constexpr int32_t kCopyFilter = 100;
    static constexpr float kEdgeLimit = 250.0f;
    static constexpr float kEdgeRate = 25.0f;

    static FrameSplit* Create();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    GcTexture capture;
    uint8_t captured = 0;
    float bottomEdge = 0.0f;
    float topEdge = 0.0f;
    float bottomLimit = kEdgeLimit;
    float topLimit = kEdgeLimit;
    float bottomRate = kEdgeRate;
    float topRate = kEdgeRate;

private:
    FrameSplit() : Task(kClassIndex) {}
};

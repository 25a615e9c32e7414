#pragma once
// The cut-scene camera (kind 4): plays the "CAMERA1_" track of each part and sets the view from it. Its
// animation decides when a part is over, so the task reads its time and length for the cut-scene's end.
// While the camera smoothing counter runs, the view is the average of the last 16 views.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/ybdemo/DemoObject.h"

class AnimInstance;
struct AnimTrack;

class DemoCamera final : public DemoObject {
public:
    static constexpr int32_t kRingSize = 16;

    // Saves the current field of view, restored when the camera ends.
    explicit DemoCamera(Motion* motion);
    ~DemoCamera() override;

    void Seek(float time) override;
    bool IsReady() override { return IsPlaying(); }
    void SetPartData(Motion* motion) override;
    void Update() override;
    float GetFrame() override;
    float GetLength() override;
    bool IsPlaying() override;

    // Evaluates the camera track into eye, target and up and sets the view and the sound listener.
    void ApplyView();
    // Every ring entry becomes the current one, so smoothing restarts from this view.
    void CopyRing();

    Motion* parts[2] = {nullptr, nullptr};
    AnimInstance* animation = nullptr;
    AnimTrack* track = nullptr;
    int32_t playSlot = 0;
    float savedFieldOfView;
    Vec3 eye = {0, 0, 0};
    Vec3 target = {0, 0, 1};
    Vec3 up = {0, 1, 0};
    int32_t ringIndex = 0;
    Vec3 ring[kRingSize][2] = {};

private:
    void Bind(float time);
};

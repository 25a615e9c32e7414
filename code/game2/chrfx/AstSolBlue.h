#pragma once
// A flat blue disc model ("ut_ef01.GM2" of the stage's "EFFECT_SOL_BLUE" table) that appears on the ground
// under a light flash (120 frames growing 0.005 an update whatever the frame delta), spreads (360 frames,
// 0.03 a frame) and fades (180 frames, alpha 4 a frame), then ends. Its owner tests points against it by
// horizontal distance, 12 times the current scale. Timers count whole frames. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class Model;

class AstSolBlue final : public Task {
public:
    static constexpr int32_t kClassIndex = 144;
    enum Phase : int32_t { kAppear = 0, kSpread = 1, kFade = 2, kEnd = 3 };
    static constexpr int32_t kAppearFrames = 120;
    static constexpr int32_t kSpreadFrames = 360;
    static constexpr int32_t kFadeFrames = 180;
    static constexpr float kAppearGrowth = 0.005f;
    static constexpr float kSpreadGrowth = 0.03f;
    static constexpr int32_t kFadeStep = 4;
    static constexpr float kReachPerScale = 12.0f;

    static AstSolBlue* Create(const Vec3& position);

    void SetPosition(const Vec3& at) { position = at; }
    // Whether point lies closer than 12 x scale to the disc, x and z only.
    bool HitTest(const Vec3& point) const;
    void Stop() { Kill(); }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    int32_t phase = kAppear;
    Model* model = nullptr;
    int32_t frameCounter = 0;
    Vec3 position{};
    float scale = 0.0f;
    int32_t alpha = 255;

private:
    AstSolBlue() : Task(kClassIndex) {}
};

#pragma once
// A tear in space along a sword slash: two thin camera-facing quads on either side of the slash line show
// the frame copy shifted apart by a distance that grows 1.35 times every two updates, for 20 frames of its
// clock, then fade over 30 frames; at alpha 0 the task asks for its kill. It also starts a slash hit effect
// and an electric bolt task of its own. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/FrameCopyLayer.h"

class MetalElect;

class SpaceSlash final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 91;
    static constexpr uint32_t kOpenUntil = 2000; // effect time, 1/100 frame
    static constexpr uint16_t kFadeFrames = 30;
    static constexpr float kStartScale = 0.001f;
    static constexpr float kGrowth = 1.1618950f; // the square root of 1.35

    // The tear at centre along the slash of the triangle p0, p1, p2 (from p1 to p2); hitValue (a colour word,
    // red in the top byte) goes to the slash hit effect. Null (the task killed) when the set-up fails.
    static SpaceSlash* Create(const Vec3& centre, const Vec3& p0, const Vec3& p1, const Vec3& p2, int32_t hitValue);

    bool SetUp(const Vec3& centre, const Vec3& p0, const Vec3& p1, const Vec3& p2, int32_t hitValue);
    // The slash's angle on the screen from p1 to p2, radians in [-pi, pi); 0 when both land on one spot.
    static float ScreenAngle(const Vec3& p1, const Vec3& p2);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    FrameCopyLayer<2> layer;
    MetalElect* bolts = nullptr;
    TaskHandle boltsHandle;
    Vec3 points[3] = {};
    Vec3 slashDirection = {1, 0, 0};
    Vec3 planeNormal = {0, 1, 0};
    Vec3 side = {0, 0, 1};
    float planeDistance = 0.0f;
    Vec3 centre = {0, 0, 0};
    int32_t hitValue = 0;
    float screenWidth = kFrameCopyWidth;
    float screenHeight = kFrameCopyHeight;
    float scale = kStartScale;
    // Radians.
    float angle = 0.0f;

private:
    SpaceSlash() : CharEffectTask(kClassIndex) {}
    // Every corner's second coordinate: its place on the frame copy, plus shift on quad 0 and minus it on
    // quad 1.
    void PlaceCopyCoordinates(float shiftU, float shiftV);
};

#pragma once
// The flash of a boss's teleport: a model ("TP.GM2" of the stage's "EFFECT_TELEPORT" table) that swells at
// a point for 120 frames, holds for 70 and shrinks for 120 while two electric bolts a frame crackle out of
// it (radius 20 times the strength), then ends. The model is made invisible and stays so; its place, alpha
// and scale are kept up to date all the same. Timers count whole frames. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class MetalElect;
class Model;

class AstTeleport final : public Task {
public:
    static constexpr int32_t kClassIndex = 146;
    enum Phase : int32_t { kSwell = 0, kHold = 1, kShrink = 2, kEnd = 3 };
    static constexpr int32_t kSwellFrames = 120;
    static constexpr int32_t kHoldFrames = 70;
    static constexpr int32_t kShrinkFrames = 120;
    static constexpr float kBoltReach = 20.0f;

    static AstTeleport* Create(const Vec3& position);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    int32_t phase = kSwell;
    Model* model = nullptr;
    Vec3 centre{};
    int32_t frameCounter = 0;
    MetalElect* bolts = nullptr;
    TaskHandle boltsHandle;
    uint8_t started = 0;
    // The strength of the last update, 0 to 1.
    float strength = 0.0f;

private:
    AstTeleport() : Task(kClassIndex) {}
    void AddBolts(float t);
};

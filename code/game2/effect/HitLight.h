#pragma once
// A camera-facing ring of light at a blade hit: it fades in to a strong or a weak alpha over 10 frames and
// swells on every whole frame of game time until its half-size passes 70, then ends itself (a strong light
// after 30 updates at normal speed, a weak one after 45). Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"

class HitLight final : public Task {
public:
    static constexpr int32_t kClassIndex = 14;
    static constexpr int32_t kStrong = 1;
    static constexpr float kEndHalfSize = 70.0f;

    // colour: red in the top byte, then green and blue; kind 1 strong, any other weak.
    static HitLight* Create(const Vec3& position, uint32_t colour, int32_t kind);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    EffectPrimBatch batch;
    EffectQuad light;
    uint32_t colour = 0xFFFFFFFFu;
    float age = 0.0f;
    int32_t wholeAge = -1;
    float step = 2.0f;
    int32_t kind = 0;

private:
    HitLight();
    void Init();
    void Start(const Vec3& position, uint32_t colour, int32_t kind);
};

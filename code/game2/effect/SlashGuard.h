#pragma once
// The mark of a blocked blow: a vertical disc that refracts the scene behind it (drawn with the film
// filter's screen copy) and a textured guard emblem, both facing along an angle, growing a little and fading
// out; it lives 25 updates and draws from its first update on. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class SlashGuard final : public Task {
public:
    static constexpr int32_t kClassIndex = 111;
    static constexpr int32_t kLifeTicks = 24;
    static constexpr int32_t kDiscPoints = 32;
    static constexpr float kDiscScale = 0.73f;

    // At position, facing along angle (radians about the vertical), scaled by sizeFactor.
    static SlashGuard* Spawn(const Vec3& position, float angle, float sizeFactor);
    void Reset() { counter = 0; }

    void Update() override;
    void Draw() override;

    // The refracting disc: a fan of the centre and 33 rim points, the screen copy sampled where each lies.
    void DrawDisc();
    // The emblem: a square of size about the position in the plane of x and y, turned about the vertical by
    // angle, in white at alpha with the class texture.
    static void DrawQuad(const Vec3& position, float size, float angle, uint8_t alpha);

    Vec3 position = {0, 0, 0};
    float angle = 0.0f;
    int32_t counter = 0;
    float size = 0.0f;
    int32_t alpha = 0;
    float sizeFactor = 1.0f;

private:
    SlashGuard();
};

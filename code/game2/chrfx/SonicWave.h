#pragma once
// A short shimmer of the screen: a cone of twenty discs ahead of its origin along its heading, each drawn
// as a triangle fan that samples the copy of the screen with jittered coordinates, so the scene behind it
// wavers. It lives 17 frames (ages counted with the frame delta; killed once the age passes 16), hits
// nothing and stands while the world is held. The jitter comes from the C runtime's 15-bit generator.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class SonicWave final : public Task {
public:
    static constexpr int32_t kClassIndex = 108;
    static constexpr int32_t kRings = 20;
    // Rim points of a fan; the last repeats the first.
    static constexpr int32_t kRimPoints = 13;
    static constexpr int32_t kLastAge = 16;
    static constexpr float kMaxRadius = 12.0f;
    static constexpr float kLength = 15.000001f;
    static constexpr uint32_t kColour = 0x78FFFFFFu;

    struct Ring {
        float radius;
        Vec3 centre;
    };

    // The wave at position heading along yaw (radians about the vertical axis), its texture the first image
    // of the stage's "EFFECT_SONICWAVE" table (unbound without one).
    static SonicWave* Create(const Vec3& position, float yaw);

    void Update() override;
    void Draw() override;

    Vec3 origin = {0, 0, 0};
    float yaw = 0.0f;
    Vec3 start = {0, 0, 0};
    Vec3 direction = {0, 0, 1};
    int32_t age = 0;
    GcTexture texture;
    Ring rings[kRings] = {};

private:
    SonicWave() : Task(kClassIndex) {}
    void DrawRing(const Ring& ring) const;
};

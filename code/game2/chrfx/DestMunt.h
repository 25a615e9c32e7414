#pragma once
// The flash a boss shows when it counters: a wall of 31 glowing hexagons fades in 12 units before it, 32
// needle-like rays and 32 small sparks burst out of the wall's centre and slow down as they fade, and after
// 100 clock frames the wall fades away and the effect ends itself. Rays and sparks come only at the start.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"

class DestMunt final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 78;
    static constexpr int32_t kHexagons = 31;
    static constexpr int32_t kRays = 32;
    static constexpr int32_t kSparks = 32;
    static constexpr int32_t kFirstSound = 1754;
    static constexpr int32_t kSecondSound = 1755;
    // The clock counter (1/100 frame) at which the wall starts to fade away.
    static constexpr uint32_t kEndCounter = 10000;

    // The wall before origin (the boss's position), facing yaw (radians about Y).
    static DestMunt* Create(const Vec3& origin, float yaw);

    // Textures, layers, the wall and the burst, then the two sounds; false (nothing laid out) when a batch
    // was set up already.
    bool SetUp(const Vec3& origin, float yaw);
    // The rays' and sparks' step: each slows down, moves, starts its fade-out once fully lit and goes once
    // dark; then their fades.
    void MoveRays();
    void MoveSparks();
    // Every quad of the wall fades out over 40 frames, rays and sparks over 10; once.
    void End();
    // The 31 hexagons in their rows, each fading in to its own random brightness.
    void LayoutHexagons();
    // Each inactive ray or spark starts from the wall's centre in a random direction (a spark whose three
    // random components are all 0 takes +x).
    void EmitRays();
    void EmitSparks();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    Vec3 position = {0, 0, 0};
    float yaw = 0.0f;
    uint8_t ended = 0;
    EffectQuadLayer<64> hexagons;
    // Quads 2k and 2k + 1 are ray k.
    EffectQuadLayer<64> rays;
    Vec3 rayVelocity[kRays] = {};
    EffectQuadLayer<kSparks> sparks;
    Vec3 sparkVelocity[kSparks] = {};

private:
    DestMunt() : CharEffectTask(kClassIndex) {}
};

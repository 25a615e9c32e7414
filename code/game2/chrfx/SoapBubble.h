#pragma once
// A floating bubble a boss blows toward the player: it grows to a random size, then drifts at a constant
// velocity while bobbing, and bursts when its sphere meets the collision world, when its random lifetime
// (on the effect clock) runs out, or when its owner's test finds the player inside it. A burst fades the
// bubble, shows a light, a growing ring and two bursts of ten particles, and plays the pop (or, for a
// player hit, the hit sound instead); once the first spray particle has faded on a stage, the task asks
// for its kill. A bubble bursts once: touching the stage again after the burst changes nothing. Every
// random draw is the game generator's. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"

class SoapBubble final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 93;
    static constexpr int32_t kParticles = 10;
    static constexpr int32_t kBobSound = 1465;
    static constexpr int32_t kPopSound = 1466;
    static constexpr int32_t kPlayerHitSound = 1467;
    static constexpr uint32_t kHitMask = 0x7FFFFFFDu;
    static constexpr float kStartSize = 0.1f;
    static constexpr float kGrowth = 0.15f;
    static constexpr float kBobStep = 0.05f;
    static constexpr float kBobHeight = 0.4f;

    // A bubble at position drifting along velocity x 0.25 once grown; null (the task killed) when the
    // set-up fails.
    static SoapBubble* Create(const Vec3& position, const Vec3& velocity);

    // Textures, batches, colour, sphere, size and lifetime; false when a batch was set up already.
    bool SetUp(const Vec3& position, const Vec3& velocity);
    // 0 once burst. Otherwise, when centre lies closer than size x 0.4 + radius to the drift position: the
    // hit sound there, the player-hit flag, the burst, and 1.
    int32_t HitTestSphere(float radius, const Vec3& centre);
    void Burst();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    GcCollSphere sphere;
    EffectQuadLayer<1> body;
    EffectQuadLayer<1> light;
    EffectQuadLayer<1> impact;
    EffectQuadLayer<kParticles> stars;
    Vec3 starVelocities[kParticles] = {};
    EffectQuadLayer<kParticles> spray;
    Vec3 sprayVelocities[kParticles] = {};
    Vec3 basePosition = {0, 0, 0};
    Vec3 previousPosition = {0, 0, 0};
    Vec3 position = {0, 0, 0};
    Vec3 launchVelocity = {0, 0, 0};
    Vec3 velocity = {0, 0, 0};
    float size = kStartSize;
    float bobPhase = 0.0f;
    uint8_t playerHit = 0;
    uint8_t burst = 0;
    float fullSize = 0.0f;
    uint32_t lifetime = 0;

private:
    SoapBubble() : CharEffectTask(kClassIndex) {}
    // The particles of one burst layer: active at the position, squares of half size h, fading over 60
    // frames, each with a random velocity of length 0.5.
    template <int32_t N>
    void ScatterParticles(EffectQuadLayer<N>& layer, Vec3 (&velocities)[N], float h);
};

#pragma once
// A poison boss's roar made visible: rings ("poison-roar.GM2" of the effect table) burst out of one point
// every 16 frames, widen fast, grow upward, wobble, grow for 20 updates and fade over 13, while a child
// speed blur rises and falls with the roar's intensity. The roar rises for 110 frames or until End, then
// winds down (no new rings, intensity falling) and asks for its own kill once the last ring has faded.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/effect/SpeedBlur.h"

class Model;

struct RoarRing {
    Model* model = nullptr; // null when the ring's image is missing: the ring still times, nothing draws
    float width = 0.0f;     // the model's x and z scale
    float height = 0.0f;    // its y scale
    float wobble = 0.0f;    // yaw, radians
    int32_t alpha = 0;      // 0 to 255
    int32_t timer = 0;      // 1/100 frame of growth
    uint8_t fading = 0;
    uint8_t alive = 0;
};

class Roar final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 87;
    static constexpr int32_t kRings = 20;
    static constexpr float kStartScale = 3.0f;
    static constexpr float kYScale = 10.0f;
    static constexpr float kScaleSpeed = 2.0f;
    static constexpr float kYScaleSpeed = 1.01f;
    static constexpr float kRotSpeed = 0.01f;
    static constexpr int32_t kRingEvery = 16;     // frames
    static constexpr uint32_t kRiseLength = 11000; // 1/100 frame

    // A roar at centre; its first ring starts at once.
    static Roar* Create(const Vec3& centre);

    // Winds the roar down: no new rings, every live ring starts fading.
    void End();
    // Whether a live ring's width reaches the point: (width + radius) squared above the squared distance
    // from the centre, in three dimensions whatever the ring heights.
    bool Touches(const Vec3& point, float radius) const;
    bool KillIfEnded() { return HandleKillRequest(); }
    int32_t LiveRings() const;

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectHold<SpeedBlur> blur;
    Vec3 centre = {0, 0, 0};
    uint8_t ending = 0;
    float intensity = 0.1f; // 0 to 1: the blur's strength
    RoarRing rings[kRings];

private:
    Roar() : CharEffectTask(kClassIndex) {}
    void SetUp(const Vec3& at);
    void StartRing();
    void FadeRings();
};

#pragma once
// The mark of a finishing blow, of two kinds. Kind 0, the slash: a red slash mark drawn over everything at
// the hit point, tilted like the cut, with three thinner streaks at slightly different tilts, all stretching
// sideways and fading out over 80 frames, an explosion at the start and a spark bolt on every whole frame
// in the blade's colour. Kind 1, the ring: four small quads that grow and spin for 40 whole frames and then
// fade out over 20. The task ends once its lead quad has faded, taking its bolt task with it. Main thread
// only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"

class MetalElect;

class FinishBlow final : public Task {
public:
    static constexpr int32_t kClassIndex = 33;
    // The angle that asks the start to derive the tilt from the blade's two points.
    static constexpr float kDeriveAngle = 100.0f;
    static constexpr uint32_t kExplosionColour = 0xffe61e1eu;

    // At position: kind 0 slash or 1 ring. angle in radians, or kDeriveAngle to take the tilt of the cut
    // from -> to as seen from behind an attacker facing along facing (radians).
    static FinishBlow* Spawn(const Vec3& position, const Vec3& from, float facing, const Vec3& to, float angle,
                             uint8_t kind);
    // The registry's create function: a slash at the origin with a derived angle.
    static Task* CreateDefault();
    // The tilt in radians of the cut from -> to seen from behind an attacker facing along facing.
    static float DerivedTilt(const Vec3& from, float facing, const Vec3& to);

    // Sets up the three batches and makes the bolt task (once).
    void Init();
    void Start(const Vec3& position, const Vec3& from, float facing, const Vec3& to, float angle, uint8_t kind);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    EffectPrimBatch slashBatch;
    EffectQuad slash;
    EffectPrimBatch streakBatch;
    EffectQuad streaks[3];
    EffectPrimBatch ringBatch;
    EffectQuad rings[4];
    uint8_t boltColour[4] = {60, 60, 255, 255};
    float age = 0.0f;
    int32_t wholeAge = -1;
    float timeScale = 1.0f;
    uint8_t kind = 0;
    Vec3 position = {0, 0, 0};
    MetalElect* arc = nullptr;
    TaskHandle arcHandle;

private:
    FinishBlow();
    void Step();
};

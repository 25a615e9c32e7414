#pragma once
// The flash at a gun's mouth, 6 frames long: two crossed quads that stretch forward along the firing
// direction, a small camera-facing glow just ahead of the mouth, and three small smoke bursts that live on
// as tasks of their own. Each flash binds its own copies of its two images from a resource list and
// releases them when it dies. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class RslTable;

class Muzzle final : public Task {
public:
    static constexpr int32_t kClassIndex = 23;
    static constexpr int32_t kLifeFrames = 6;
    static constexpr float kStartLength = 4.0f;

    // At position, firing along yaw (radians about the vertical); images from resources, or from the
    // current "EFFECT" list when null.
    static Muzzle* Spawn(const Vec3& position, RslTable* resources, float yaw);
    // The registry's create function: at the origin, no list, yaw 0.
    static Task* CreateDefault();

    // Binds the two images and sets up the batches (once); false when a batch was set up already.
    bool Init(RslTable* resources);
    void Start(float yaw, const Vec3& position);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    float time = 0.0f;
    int32_t frame = -1;
    float step = 1.0f;
    float length = kStartLength;
    EffectPrimBatch beamBatch;
    EffectQuad uprightBeam;
    EffectQuad flatBeam;
    EffectPrimBatch glowBatch;
    EffectQuad glow;
    GcTexture beamTexture;
    GcTexture glowTexture;

private:
    Muzzle();
    void SetBeams();
};

#pragma once
// Falling snow in a box of the world: 2000 flakes that drift, tumble and fall below the box's floor, where
// they die; every update reborns a few dead ones at the top. The flakes share one spin angle and draw as one
// quad primitive of camera-facing squares with the image "snow01.BIN" of a resource list, bound to the
// task's own texture. The vertex count is always four per live flake. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectClock.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class RslTable;

class Snow final : public Task {
public:
    static constexpr int32_t kClassIndex = 71;
    static constexpr int32_t kFlakes = 2000;

    struct Flake {
        uint8_t alive;
        Vec3 position;
        Vec3 velocity;
        float size; // half edge of the square
    };

    // A box of width x depth about origin (the centre of its floor) and height above it; a null list takes
    // the current "EFFECT" list. respawn is taken as unsigned and halved: the flakes reborn per update at most.
    static Snow* Spawn(const Vec3& origin, RslTable* resources, float width, float depth, float height,
                       int32_t respawn);
    void Init(const Vec3& origin, RslTable* resources, float width, float depth, float height, int32_t respawn);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectClock clock;
    Vec3 origin = {0, 0, 0};
    GcTexture texture;
    int32_t vertexCount = 0;
    float spin = 0.0f;
    float height = 0.0f;
    float halfWidth = 0.0f;
    float halfDepth = 0.0f;
    int32_t respawnCount = 0;
    int32_t cursor = 0;
    Flake flakes[kFlakes] = {};

private:
    Snow();
    void Place(Flake& flake, float y);
};

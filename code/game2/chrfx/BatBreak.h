#pragma once
// The burst left where a bat of the swarm breaks: six small shards, ten larger puffs and two camera-facing
// rings (a growing ring and a halo), drawn directly as quads with five textures of the effect table. Every
// update is one step whatever the clock's step: the halo is gone after 9 updates, the ring after 13, the
// shards after 22 and the puffs after 51; the update after that asks for the kill. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"

class BatBreak final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 101;
    static constexpr int32_t kShards = 6;
    static constexpr int32_t kPuffs = 10;

    static BatBreak* Spawn(const Vec3& point);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    Vec3 shardPosition[kShards] = {};
    Vec3 shardVelocity[kShards] = {};
    int32_t shardAlpha = 255;
    Vec3 puffPosition[kPuffs] = {};
    Vec3 puffVelocity[kPuffs] = {};
    int32_t puffAlpha = 255;
    float ringScale = 1.0f;
    int32_t ringAlpha = 255;
    float haloSize = 3.0f;
    int32_t haloAlpha = 255;
    Vec3 centre{};
    // Shards 0 to 2, shards 3 to 5, puffs, ring, halo.
    GcTexture textures[5] = {};

private:
    BatBreak() : CharEffectTask(kClassIndex) {}
};

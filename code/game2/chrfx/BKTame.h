#pragma once
// A boss charging up: a fixed number of glowing sprites that keep appearing on a shell around a centre and
// stream inward to a point on the line from a line start to that centre, brighter and larger as they
// arrive, then appear again. The owner sets the two points, may hide the effect (shown) and ends it with
// Task::Kill; the task has no end of its own and no effect clock. A particle counts whole updates. The
// jitter of a particle's birth comes from the C runtime's 15-bit generator. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class BKTame;

// What owners pass: base half size of a particle quad, shell radius, life in updates, particle count and
// colour (red in the top byte; the alpha byte is replaced per particle).
struct TameParams {
    float size = 0.0f;
    float radius = 0.0f;
    int32_t life = 80;
    int32_t particleCount = 30;
    uint32_t colour = 0xFFFFFFFFu;
};

struct TameParticle {
    Vec3 start;
    Vec3 position;
    float inverseLife;
    int32_t remaining;
    float size;
    // 0 to 1 in tenths: where on the line the particle heads.
    float bias;
    // 0 at birth, 1 at the end; also its alpha.
    float progress;
    uint8_t alive;
    const float* baseSize;
    BKTame* owner;
};

// The particle records: capacity, count, storage and an eight-byte tag. Storage is a plain heap block of
// cleared records; the array never copies itself.
struct TameParticleArray {
    int32_t capacity = 0;
    int32_t count = 0;
    TameParticle* storage = nullptr;
    char tag[8] = {};

    // Frees the old storage and makes n cleared records (none for n of 0 or less). False, with no storage
    // and count 0, when n records do not fit a 32-bit byte count or the block is refused.
    bool Allocate(int32_t n);
    // For owners that embed an array: n cleared records, the first min(n, count) of the old ones moved over;
    // nothing when n equals the capacity. False, the array unchanged, when the new block cannot be had.
    bool Resize(int32_t n);
    // Frees the storage; capacity and count 0.
    void Free();
};

class BKTame final : public Task {
public:
    static constexpr int32_t kClassIndex = 98;
    // Half the texture (its left half) is the sprite.
    static constexpr float kSpriteU = 0.5f;

    // The task bound to image with params, shown; null (the task killed at once) when the particle array
    // cannot be allocated.
    static BKTame* Create(const EffectImage& image, const TameParams& params);

    // Create's work on an object that exists: defaults, params, shown, the array, points cleared and the
    // texture bound. Whether the array was allocated (ready).
    bool SetUp(const EffectImage& image, const TameParams& params);
    // New params; the array is made again for their particle count (every particle reborn).
    bool SetParams(const TameParams& next);
    void SetPoints(const Vec3& from, const Vec3& to);

    // One step of every particle (dead ones reborn first), without the world-hold test.
    void StepParticles();
    // The live particles as one camera-facing quad primitive.
    void DrawParticles();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t shown = 0;
    uint8_t ready = 0;
    uint16_t live = 0;
    TameParticleArray particles;
    Vec3 lineStart = {0, 0, 0};
    Vec3 centre = {0, 0, 0};
    TameParams params;
    GcTexture texture;

private:
    BKTame() : Task(kClassIndex) {}
    void Rebirth(TameParticle& particle);
    void Step(TameParticle& particle);
};

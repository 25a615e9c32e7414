#pragma once
// A pool of camera-facing sparks that other effects own and feed: each spark rises or falls with its own
// speed, fades in, holds and fades out, and is drawn from one cell of a texture atlas, stretched from its
// previous position to above its current one. The pool is allocated once at creation; an emission with no
// free record is refused. The owner kills the object; running out of sparks does not end it. Main thread
// only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPoolList.h"
#include "game2/system/task/Task.h"

class GcTexture;

// Copied whole at creation; ranges are maximum then minimum.
struct SimpleObj3Params {
    int32_t count;   // pool capacity
    float gravity;   // added to the vertical velocity each frame
    float drag;      // multiplies the horizontal velocity each frame
    int16_t holdMax, holdMin;       // frames at full alpha
    int16_t fadeInMax, fadeInMin;   // alpha gained a frame
    int16_t fadeOutMax, fadeOutMin; // alpha lost a frame
    float speedMax, speedMin;       // horizontal
    float riseMax, riseMin;         // initial vertical velocity
    float sizeMax, sizeMin;         // half-width
    uint32_t colour; // 0xRRGGBBAA; the alpha byte is ignored
    int32_t jitter;  // each of red, green and blue gets an offset in [-jitter, jitter - 1]
    GcTexture* texture; // the owner's atlas, not released here; without one nothing is drawn
    int32_t columns;
    int32_t rows;
};
static_assert(sizeof(SimpleObj3Params) == 68, "the block is copied whole from its owner's layout");

struct SimpleObj3Particle {
    PoolLink link;
    Vec3 position;
    Vec3 previous;
    Vec3 velocity;
    int16_t hold;
    int16_t fadeOut;
    int16_t fadeIn;
    int16_t fadedIn;
    float halfWidth;
    uint32_t colour; // alpha in the low byte
    float u, v;      // atlas cell origin
};

class SimpleObj3 final : public Task {
public:
    static constexpr int32_t kClassIndex = 37;

    // Null when the pool of params.count sparks cannot be had (or the count is below 1).
    static SimpleObj3* Create(const SimpleObj3Params& params);

    // One spark at position; false when no free record is left.
    bool Emit(const Vec3& position);
    int32_t GetCount() const { return liveCount; }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // The live sparks, newest first.
    template <typename Work>
    void EachLive(Work&& work)
    {
        for (PoolLink* r = live.First(); r != nullptr;) {
            PoolLink* next = live.After(r);
            work(reinterpret_cast<SimpleObj3Particle*>(r));
            r = next;
        }
    }

    int32_t liveCount = 0;
    void* pool = nullptr;
    EffectPoolList live;
    EffectPoolList freeList;
    SimpleObj3Params params = {};

private:
    SimpleObj3();
};

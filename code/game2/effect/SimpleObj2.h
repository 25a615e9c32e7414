#pragma once
// A pool of falling drops that other effects own and feed: each drop streaks along its motion, falls under
// gravity, lands on one flat floor height and leaves a round splat that holds its size, then shrinks away
// (or, with the vanish flag, disappears on landing). All motion happens at draw time, over the update
// frames counted since the last draw, so a frame updated but not drawn costs nothing. The pool is allocated
// once at creation; an emission with no free record is dropped. While a monochrome filter is active the
// drops queue themselves to be drawn over the grey overlay, in colour. The owner kills the object; running
// out of drops does not end it. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPoolList.h"
#include "game2/system/task/Task.h"

struct SimpleObj2Drop {
    PoolLink link;    // free, falling or splat list
    PoolLink newLink; // the new list, beside one of the others
    float streak;
    // Half-width in 1/4096 units while falling; the splat's hold frames once landed.
    int16_t size;
    uint8_t isNew;
    uint8_t newSteps;
    Vec3 position;
    // One sub-step back; once landed, x holds the splat's half-size.
    Vec3 previous;
    Vec3 velocity;
};

class SimpleObj2 final : public Task {
public:
    static constexpr int32_t kClassIndex = 36;
    static constexpr int32_t kDropImage = 0;
    static constexpr int32_t kSplatImage = 1;

    // Null when the pool of capacity drops cannot be had (or the capacity is below 1). Queued with the
    // monochrome filter at once when one is active.
    static SimpleObj2* Create(int32_t capacity, uint32_t colour, float drag, float gravity, float splatScale,
                              float splatShrink, float floorHeight, int32_t splatHold, uint8_t vanish);

    // One drop at position moving velocity x velocityScale per frame, of half-width size; false when the
    // pool had no free record (nothing is emitted then).
    bool Emit(float streak, const Vec3& position, const Vec3& velocity, float size, float velocityScale);
    // Drops in flight and splats still shown.
    int32_t GetCount() const { return dropCount + splatCount; }
    void SetSplatDepthBias(float bias) { splatDepthBias = bias; }
    void SetAdditive(uint8_t flag) { additive = flag; }

    // Moves everything over the frames counted since the last simulation; run by Draw.
    void Simulate();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // The records of a list, first to last.
    template <typename Work>
    void EachOf(const EffectPoolList& list, Work&& work);

    int32_t dropCount = 0;
    int32_t splatCount = 0;
    void* pool = nullptr;
    EffectPoolList freeList;
    EffectPoolList falling;
    EffectPoolList splats;
    EffectPoolList fresh; // through newLink
    PoolLink ends[6] = {};
    float drag = 0.0f;
    float gravity = 0.0f;
    float floorHeight = 0.0f;
    uint32_t colour = 0; // 0xRRGGBBAA
    float splatScale = 0.0f;
    float splatShrink = 0.0f;
    int32_t splatHold = 0;
    float splatDepthBias = 0.0f;
    uint8_t additive = 0;
    uint8_t vanish = 0;
    int32_t framesSinceDraw = 0;

private:
    SimpleObj2();
    void DrawSplats();
    void DrawDrops();
};

inline SimpleObj2Drop* DropOf(PoolLink* link)
{
    return reinterpret_cast<SimpleObj2Drop*>(link);
}

template <typename Work>
void SimpleObj2::EachOf(const EffectPoolList& list, Work&& work)
{
    for (PoolLink* r = list.First(); r != nullptr;) {
        PoolLink* next = list.After(r);
        work(DropOf(r));
        r = next;
    }
}

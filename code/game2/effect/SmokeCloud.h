#pragma once
// The pooled smoke emitter: one task owns a fixed pool of puffs and any caller emits puffs into it where it
// likes. Each puff is a camera-facing textured square that moves, slows, grows, spins, holds at its first
// alpha and then fades; the whole cloud draws as one quad primitive. A puff leaves the free list for the head
// of the active list and goes back when its alpha has run out. Colours are words with red in the high byte
// and the first alpha in the low byte. Main thread only.
#include <cstdint>
#include <memory>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectClock.h"
#include "game2/system/task/Task.h"

class GcTexture;

class SmokeCloud final : public Task {
public:
    static constexpr int32_t kClassIndex = 133;

    struct Puff {
        Vec3 position;
        Vec3 direction;
        uint32_t colour;
        float size;         // edge of the square
        float growth;       // size per frame
        float speed;
        float acceleration; // speed per frame
        float alpha;        // 0 to 255
        float rotation;     // radians, in the screen plane
        float spin;         // radians per frame
        uint32_t age;       // 1/100 frame
        uint32_t hold;      // 1/100 frame
        float alphaStep;    // lost per update once the hold is over
        Puff* next;
        Puff* prev;
    };

    // A cloud of n free puffs (none for n below 1).
    static SmokeCloud* Create(int32_t n);
    // The registry's create function: 100 puffs.
    static Task* CreateDefault();

    // The pool of n free puffs, for a cloud that has none yet; list heads, texture and count start empty and
    // the blend preset at 3.
    bool AllocPuffs(int32_t n);
    // Up to count puffs from the free list: spread in radians about x, y and z scatters the direction (which
    // is not normalised); acceleration, growth and spin are per frame and halved on entry; hold frames are
    // doubled, and the fade lasts fade x 2 updates. Puffs past the free ones are dropped.
    void Emit(const Vec3& position, const Vec3& direction, const Vec3& spread, uint32_t colour, float speed,
              float acceleration, float size, float growth, float spin, int32_t count, int32_t hold, int32_t fade);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectClock clock;
    std::unique_ptr<Puff[]> pool;
    Puff* freeList = nullptr;
    Puff* activeList = nullptr;
    // Drawn instead of the class texture when set; owned by whoever set it.
    GcTexture* texture = nullptr;
    int32_t activeCount = 0;
    // 3 alpha blending; 1 subtractive, where a fading puff darkens instead of thinning out.
    int32_t blendPreset = 3;

private:
    SmokeCloud();
};

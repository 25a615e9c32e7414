#pragma once
// The small smoke puffs that leave the tip of a beam blade while it cuts: billboards that fly outward along
// the blade, slow down, grow, spin (even slots one way, odd slots the other) and fade. The player keeps one
// per blade and emits puffs every tick of a cut. Each task binds its own texture and releases it when
// killed. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectClock.h"
#include "game2/effect/EffectServices.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class SlSmke final : public Task, public SlashSmokeEffect {
public:
    static constexpr int32_t kClassIndex = 132;
    static constexpr int32_t kPuffs = 60;

    struct Puff {
        uint8_t alive;
        Vec3 position;
        Vec3 direction; // unit length at emission
        float speed;
        float size;
        float rotation; // radians
        float alpha;
        float age; // updates
    };

    // A running task with its texture bound from the global archive and no puff.
    static SlSmke* Create();

    // One puff from blade (tip, tip of the previous frame, base): false for a null blade or when all 60
    // puffs are busy.
    bool EmitAlongSegment(float speed, float size, const Vec3* blade) override;
    void Kill() override { Task::Kill(); }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // Never advanced: every update steps by 1.0.
    EffectClock clock;
    GcTexture texture;
    Puff puffs[kPuffs] = {};
    int32_t liveCount = 0;

private:
    SlSmke();
};

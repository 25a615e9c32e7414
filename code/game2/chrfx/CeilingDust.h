#pragma once
// Dust falling from the ceiling where a charge struck: six dark smoke bursts scattered up to 80 units
// about a point, made at once; the task itself only asks for its end at its first update on a stage (with
// no stage manager it never ends by itself). The smoke lives on by itself. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"

class CeilingDust final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 103;
    static constexpr int32_t kBursts = 6;
    static constexpr int32_t kParticles = 15;
    static constexpr int32_t kScatter = 80;

    static CeilingDust* Create(const Vec3& point);

    void Update() override;

private:
    CeilingDust() : CharEffectTask(kClassIndex) {}
};

#pragma once
// The ground every stage gives a missile's blast and the rocket fists: the stage's surface under a point,
// found by a vertical segment from 1000 above it to 1000 below, the characters' bodies left out. The stages
// keep no list of ground materials, so the material is none (-1), no ground marks are left and a blow raises
// nothing from the ground. Main thread
// only.
#include "game2/chrfx/MissileEffects.h"

class StageMissileGround final : public MissileGround {
public:
    // The hit nearest the top of the segment; false without a collision world or when nothing lies there.
    bool ProbeGround(const Vec3& point, Vec3* ground, int32_t* material) override;
    void SpawnGroundMarks(float, const Vec3&, int32_t) override {}
    void SpawnGroundReaction(const Vec3&) override {}
};

// Makes the program's stage-wide ground the missiles' ground outside the stages that have their own.
void InstallStageMissileGround();

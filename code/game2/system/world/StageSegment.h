#pragma once
// Segment tests against the stage's collision for the game code that asks where a line meets the stage:
// through the game's collision world, in its negated frame (the ends are negated on the way in), against
// the stage's collision only (group 2: the mask -3 skips every other group). Only while a stage is loaded and the world exists.
// The program installs them as the model services' stage segment query. Main thread only.
#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/coll/GcHitResult.h"

// The collision world's segment test from -from to -to with mask (the groups to skip) into result; false,
// result untouched, without a collision world. Coincident ends are tested along +Y.
bool CollisionWorldSegment(GcHitResult& result, const Vec3& from, const Vec3& to, uint32_t mask);

// The world's segment test from -from to -to into result; false, result untouched, while no stage is
// loaded or there is no collision world.
bool StageSegmentTest(GcHitResult& result, const Vec3& from, const Vec3& to);
// A fresh result and the test; on a hit, the record of the result's nearest object (searched from the last
// recorded hit down) copied to out. True when copied.
bool StageSegmentHitRecord(GcHitRecord& out, const Vec3& from, const Vec3& to);

// Installs the stage segment query of the model services, and their segment-against-triangle test.
void InstallStageSegmentQuery();

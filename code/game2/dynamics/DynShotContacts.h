#pragma once
// Contact tests of enemy shots beside the dynamics: a straight shot against a flat four-cornered target,
// the index range test of a shot's target list, and a debug ray. The ray-against-sphere test of a shot is
// the shot's own (BulletMotion::TestHitSphere). Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/util/GameVector.h"

class BulletMotion;

// Whether the shot's last step (previous to position) crossed the flat target of the four corners, given
// in order around it: the crossing of the corners' plane (its normal from the first three corners) must lie
// between both ends of the step on every axis and inside the target. Nothing for a finished shot or one
// that did not move. On a hit the shot's trail, while it is still held, is shortened to the contact and
// faded out and let go; the contact becomes the shot's end point (a target hit, so the shot ends on its
// next step with a spark and no impact sound).
bool ShotHitsFlatTarget(BulletMotion& shot, const Vec3 (&corners)[4]);

// A range of indices; a negative lower bound takes every index.
struct DynIndexRange {
    int32_t lower = -1;
    int32_t upper = -1;
};
// True when the range takes every index or index lies between its bounds (both inclusive).
bool InIndexRange(const DynIndexRange& range, int32_t index);

struct DynDebugRay {
    Vec4 origin;
    Vec4 direction;
    float length;
};
// The segment from the ray's origin to origin + direction x length, as a debug line (lines have one width
// here, so width only says the caller's wish).
void DrawDebugRay(const DynDebugRay& ray, const Vec4& colour, float width);

#pragma once
// Line queries against the stage's collision that game code asks by node name, and the push that keeps an
// actor out of walls. The named-node queries run through the collision world in its negated frame (as the
// stage segment test does) and compare a hit's collision node name on its first 8 characters, upper-cased.
// Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/coll/GcHitResult.h"

class Actor;

// The stage line test from one point to the other in its first-hit mode: the filter is its height, the
// flag its nearest selection (walls only); the hit record copied to hit when given.
bool TestLineBetween(const Vec3& from, const Vec3& to, float filter, bool flag, GcHitRecord* hit);

// Both ends raised by height, the segment tested against the world with group (the groups to skip, as the
// collision world takes them); the hits walked in order. True at the first hit whose collision node is
// named name, its record copied to hit when given. False without a name or such a hit.
bool TestLineHitsNamedNode(const Vec3& start, const Vec3& end, int32_t group, const char* name, GcHitRecord* hit,
                           float height);
// The segment with group -3: true when some hit belongs to a collision node not named name. False without
// a name.
bool TestLineHitsOtherNode(const Vec3& start, const Vec3& end, const char* name);
// The named-node test over the vertical segment from 10 below to 10 above point (group -3, height 0).
bool ProbeNamedGround(const Vec3& point, const char* name);

// Four level rays of length radius from the actor's position at its yaw plus 0, 90, 180 and 270 degrees,
// each through the stage line test with filter. When all four hit, the actor is boxed in: false, not
// moved. Otherwise it is moved back along each ray that hit, in ray order, by radius minus the hit's
// distance; true.
bool PushOutOfWalls(Actor& actor, float radius, float filter);

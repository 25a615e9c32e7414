#pragma once
// Line tests against the stage's collision as characters, enemies, projectiles, event areas and gimmicks
// ask them: the segment between two points, both raised by a height, through the game's collision world.
// They see every collision group but the stage's wall collision (group 2, which the high-detail areas'
// collision shares): the character collision of the stage (group 32) and the world's other objects.
#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/coll/GcHitResult.h"

// The groups the line tests skip.
constexpr uint32_t kStageLineSkippedGroups = 1u << 1;
// The group of the characters' body capsules.
constexpr uint32_t kCharacterBodyGroup = 1u << 0;

// Whether the segment from start to end, both raised by height, touches the stage. Without the nearest
// flag: true on any hit, the world's first hit record copied to hit when given. With it: the hit record
// (walls only: among those whose normal is level, |y| below 0.001) whose point lies nearest the raised
// start, copied to hit; false when none qualifies or there is no hit to copy it to. A zero-length segment
// points up and still tests its point. False without a collision world.
bool TestLineAgainstStage(const Vec3& start, const Vec3& end, bool wallsOnly, bool nearest, GcHitRecord* hit,
                          float height);
// The same test with the characters' bodies left out as well: what an enemy tests from its own position (its
// sight of the player, its route, its wall probes), which its own body and the player's would always stop.
bool TestLineAgainstStageWithoutBodies(const Vec3& start, const Vec3& end, bool wallsOnly, bool nearest,
                                       GcHitRecord* hit, float height);

// Whether the segment from start to end, both raised by height, touches the stage's wall collision or what
// the line tests above see, the characters' bodies left out: for tests of nodes a caller switches in the wall
// collision. False without a collision world.
bool TestLineAgainstStageAndWallsWithoutBodies(const Vec3& start, const Vec3& end, float height);

// Whether the segment from a to b, the characters' bodies left out, touches a stage surface whose collision
// material is not named material (up to 8 characters, compared as the collision files store them): the
// see-through fences of a material let sight pass. A surface without a material blocks. False without a
// collision world.
bool SegmentBlockedExcept(const Vec3& a, const Vec3& b, const char* material);

// The same segment. Without wantWall: true on any hit. With it, the characters' bodies left out: true when a
// hit record's normal is level (a wall; the first such record counts), its yaw atan2(normal x, normal z) and
// its point written where asked; false otherwise.
bool TestLineAgainstStageWall(const Vec3& start, const Vec3& end, float height, bool wantWall, float* yaw,
                              Vec3* point);

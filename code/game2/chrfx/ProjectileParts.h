#pragma once
// What the fights' projectiles share: their test against the loaded stage, the segment-sphere test their
// owners run against the player, models taken from the stage's named effect tables, the breakable stage
// object a hit belongs to, the debris object a stage impact leaves and the direction guard of their aims.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/coll/GcHitResult.h"

class Actor;
class Model;
class Motion;
class RslTable;

// The collision groups the projectiles' stage tests leave out, and the colour of their blasts.
inline constexpr uint32_t kProjectileStageMask = 1;
inline constexpr uint32_t kProjectileBlastColour = 0xFF4664E6u;

// Whether the stage manager has a stage with collision and the collision world exists: only then do the
// projectiles test the stage.
bool ProjectileStageLoaded();

// The segment from `from` to `to` against the collision world, the groups of skipMask left out: the hit
// record nearest to `from` copied to hit. False without a loaded stage, for a segment shorter than 1e-4 in every
// component, or without a hit.
bool ProjectileStageHit(const Vec3& from, const Vec3& to, uint32_t skipMask, GcHitRecord* hit);

// Whether the segment from `from` to `to` enters the sphere before its end (a start inside hits at once);
// the entry point to hit when given.
bool ProjectileHitsSphere(const Vec3& from, const Vec3& to, const Vec3& centre, float radius, Vec3* hit);

// The named table anywhere in the current stage's resource list; null without a stage manager or list.
RslTable* ProjectileResourceTable(const char* name);
// A model built at once from image (converted in place first, as often as asked) with slots motion slots;
// null for a null image or one that does not build.
Model* CreateProjectileModel(void* image, uint32_t size, int32_t slots);
// The model of the item of that name in table (null table: none).
Model* CreateProjectileModelByName(RslTable* table, const char* name, int32_t slots);
// The model of the item at position index of table (by position, not name).
Model* CreateProjectileModelAt(RslTable* table, int32_t index, int32_t slots);
// A motion over the image at position index of table; null when there is none or it fails the motion check.
Motion* CreateProjectileMotionAt(RslTable* table, int32_t index);
// A motion handed to the frame-delayed release queue (30 frames); freed at once without a queue.
void ReleaseProjectileMotionLater(Motion* motion);
// The model placed at position with rotation (x, y, z radians), its matrices rebuilt.
void PlaceProjectileModel(Model* model, const Vec3& position, const Vec3& rotation);

// The breakable stage object (a common object, kind 1000) whose collision model holds the hit record's
// object; null when the hit belongs to none.
Actor* FindBreakableByHit(const GcHitRecord& hit);
// Whether actor is such a breakable object and its collision model holds object.
bool IsBreakableOf(Actor* actor, const GcCollObject* object);

// Common object 118 made at point at once, its flag byte set and a hit of 0.03 at pi/2 given to it: the
// debris of a stage impact. Null when none was made.
Actor* SpawnImpactDebris(const Vec3& point);

// The unit vector of v; a vector of zero length (or not finite) gives +Z turned by fallbackYaw, so that a
// target on the launch point still gives a finite course.
Vec3 ProjectileUnitOr(const Vec3& v, float fallbackYaw);

// A looped sound stopped at once and forgotten (nothing for handle 0).
void StopProjectileSound(uint32_t& handle);
// A one-shot 3D sound of category 0 at point.
void PlayProjectileSound(int32_t sound, const Vec3& point);

// +Z turned about Y by yaw.
Vec3 ProjectileForward(float yaw);

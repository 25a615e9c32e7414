#pragma once
// The rules the special common objects (explosive, falling, spinning, heavy, glowing, sonic-wave and
// swaying objects) share over their CommonCharacter base. Game thread only.
#include <cstdint>

#include "game2/actor/Actor.h"
#include "game2/enemy/TaggedArray.h"

class Model;
struct ModelNode;

// The second-flag-word bit under which a common object refuses damage: the stage sets it on protected
// objects, and the destruction sets it for good.
constexpr uint32_t kCommonObjectProtected = kActor2Destroyed;

// The same-attack rule: the attack that hit last is refused unless the caller passes a non-zero flag, and
// a dying or dead object is never hit.
bool RefusesRepeatHit(const Actor& actor, int32_t attack, int32_t flag);
// The hit becomes the actor's last: its damage, kind bits and attack; the per-hit counter starts again.
void RecordHit(Actor& actor, float damage, uint32_t kindBits, int32_t attack);
// Life down by damage, held between 0 and the maximum; whether any is left.
bool LoseLife(Actor& actor, float damage);
// The first marking of a broken object: no longer solid, broken set. Nothing once it is set.
void MarkBroken(Actor& actor, uint8_t& broken);
// The point the enemies' aim reaches at these objects: its own x and z, the player's reference height
// plus 1 (its own height without a player).
Vec3 AimPointAbovePlayer(const Actor& actor);
// The nodes of the model's effect point group (its break-apart pieces), sized exactly with tag. False,
// the array untouched, while the model has no group or an empty one; false too when the array cannot be
// sized.
bool CollectEffectPoints(Model* model, TaggedArray<ModelNode*>& points, const char* tag);
// The direction from `from` to `to` as a yaw (0 faces +Z), for the reactions of a hit.
float YawToward(const Vec3& from, const Vec3& to);

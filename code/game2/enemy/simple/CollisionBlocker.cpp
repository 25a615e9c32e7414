/*
 * Pushes the player out of a capsule that SetCapsule also enters in the collision world's tree.
 * Move runs the push through TouchPlayer, which does not query the tree: it compares two spheres,
 * the capsule's centre and radius against the player's position and body radius. SetCapsule and
 * the destructor both unlink the capsule from its cell before they change or free it.
 */
#include "game2/enemy/simple/CollisionBlocker.h"

#include <cmath>

#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/coll/GcCollCell.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

CollisionBlocker::CollisionBlocker()
{
    motionId = 0;
    loadState = kLoaded;
}

CollisionBlocker::~CollisionBlocker()
{
    if (capsule == nullptr)
        return;
    if (capsule->cell != nullptr)
        GcCollCell::Remove(capsule->cell, capsule);
    delete capsule;
}

void CollisionBlocker::SetCapsule(const Vec3& centre, float radius, const Vec3& axis, float halfLength)
{
    // A capsule already in the tree is unlinked before its shape changes, and the same object is
    // then inserted again.
    if (capsule == nullptr)
        capsule = new GcCollCapsule();
    else if (capsule->cell != nullptr)
        GcCollCell::Remove(capsule->cell, capsule);
    capsule->owner = this;
    capsule->capsule.centre = centre;
    capsule->capsule.direction = axis;
    capsule->capsule.halfLength = halfLength;
    capsule->capsule.radius = radius;
    capsule->groupMask = kCapsuleGroup;
    if (g_GcCollWorld != nullptr)
        g_GcCollWorld->tree.Insert(capsule);
    bodyRadius = radius;
}

bool CollisionBlocker::Move()
{
    TouchPlayer(this);
    return true;
}

bool CollisionBlocker::TouchPlayer(Actor*)
{
    Actor* player = GetEnemyPlayer().Body();
    if (player == nullptr)
        return false;
    const Vec3 p = capsule != nullptr ? capsule->capsule.centre : position;
    const float dx = player->position.x - p.x;
    const float dy = player->position.y - p.y;
    const float dz = player->position.z - p.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float reach = player->bodyRadius + bodyRadius;
    if (!(d < reach))
        return false;
    // The overlap is measured in three dimensions but spent on x and z alone: with reach 10 and
    // distance 7 the player moves 3 units sideways and the blocker 2.1 the other way.
    const float overlap = reach - d;
    // With the player straight above or below the centre, atan2(0, 0) gives yaw 0 and the push
    // goes along +Z.
    const float yaw = std::atan2(dx, dz);
    if ((player->flags & kActorImmovable) == 0) {
        player->position.x += std::sin(yaw) * overlap;
        player->position.z += std::cos(yaw) * overlap;
    }
    position.x += std::sin(yaw + kPi) * kGiveWay * overlap;
    position.z += std::cos(yaw + kPi) * kGiveWay * overlap;
    return false;
}

/*
 * Measures the offset between player and object on each Think and, when the player is in reach,
 * passes the unit vector to the model's bone effects before the common character's own update
 * runs.
 */
#include "game2/enemy/simple/SwayingObject.h"

#include <cmath>

#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/Model.h"

bool SwayingObject::LoadResources()
{
    const bool loaded = CommonCharacter::LoadResources();
    if (model != nullptr)
        model->SetupVertexAnimation();
    flags &= ~kActorSolid;
    bodyRadius = 10.0f;
    return loaded;
}

bool SwayingObject::PullOf(const Vec3& object, const Vec3& player, Vec4* direction)
{
    const float dx = object.x - player.x;
    const float dy = object.y - player.y;
    const float dz = object.z - player.z;
    const float squared = dx * dx + dy * dy + dz * dz;
    // Both tests are negated so that a NaN distance fails as well, and the second keeps a zero
    // length out of the division below.
    if (!(squared < kReach * kReach) || !(squared > 0.0f))
        return false;
    const float length = std::sqrt(squared);
    *direction = {dx / length, dy / length, dz / length, 0.0f};
    return true;
}

bool SwayingObject::Think()
{
    const Actor* player = GetEnemyPlayer().Body();
    Model* shown = GetActiveModel();
    Vec4 direction{};
    if (player != nullptr && shown != nullptr && shown->boneEffects != nullptr &&
        PullOf(position, player->position, &direction))
        shown->boneEffects->ApplyForce(kPull, direction);
    return CommonCharacter::Think();
}

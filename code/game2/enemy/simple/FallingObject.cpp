/*
 * Plays a falling motion and destroys the object when its animated body, rather than its own
 * position, reaches the floor or the player. Think makes both tests after the base class's step,
 * and Break then deals the object a hit through ReceiveHit, the path outside damage takes too.
 */
#include "game2/enemy/simple/FallingObject.h"

#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/simple/CommonObjectRules.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr int32_t kFirstFallMotion = 4;
constexpr uint32_t kFallMotions = 8;
constexpr uint32_t kFallHitFlags = 130;

} // namespace

float FallingObject::RadiusOf(int32_t objectId)
{
    return objectId == 141 ? 5.0f : objectId == 142 ? 4.0f : 6.0f;
}

bool FallingObject::LoadResources()
{
    const bool loaded = CommonCharacter::LoadResources();
    PlayMotion(kFirstFallMotion + int32_t(RandBelow(kFallMotions)), true, 0, false, 0.1f);
    if (model != nullptr)
        model->neverCull = 1;
    body = model != nullptr ? model->firstRoot : nullptr;
    broken = 0;
    radius = RadiusOf(typeId);
    useBreakDirection = 1;
    breakDirection = {0.0f, 1.0f, 0.0f, -1000.0f};
    return loaded;
}

Vec3 FallingObject::BodyPosition() const
{
    if (model == nullptr || body == nullptr)
        return position;
    const Mtx34& world = model->GetNodeMatrix(body, true);
    // The fourth column of the world matrix is the node's translation.
    return {world.m[0][3], world.m[1][3], world.m[2][3]};
}

bool FallingObject::CanBeHit(int32_t attackId, int32_t sameHitCheck, bool)
{
    return !RefusesRepeatHit(*this, attackId, sameHitCheck);
}

void FallingObject::Break()
{
    // Makes Think return early from now on, which limits the player's damage to one touch.
    broken = 1;
    ReceiveHit(kBreakDamage, 0, 0, motionId, 0.0f, kFallHitFlags, Vec3{0.0f, 0.0f, 0.0f}, false, this, 0.0f);
}

bool FallingObject::Think()
{
    CommonCharacter::Think();
    if (broken != 0)
        return true;
    const Vec3 at = BodyPosition();
    // The radius lifts the limit so that the body's underside is tested: with radius 6 and a floor
    // of -50 the object breaks once its centre is below -44.
    if (at.y < radius + kFloor) {
        Break();
        return true;
    }
    Actor* player = GetEnemyPlayer().Body();
    // A player who cannot be hit now is ignored, and the object falls on without breaking.
    if (player == nullptr || !player->CanBeHit(0, 1, false))
        return true;
    const Vec3& reference = *player->GetNavelPositionRef();
    const float dx = reference.x - at.x, dy = reference.y - at.y, dz = reference.z - at.z;
    const float reach = radius + kTouchReach;
    // With radius 6 the reach is 12, so the squared distance must be below 144.
    if (!(dx * dx + dy * dy + dz * dz < reach * reach))
        return true;
    Break();
    player->ReceiveDamage(kTouchDamage, 0, 0, 0, 0.0f, kFallHitFlags, Vec3{0.0f, 0.0f, 0.0f}, false, this);
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Play(kTouchSound, 0);
    return true;
}

bool FallingObject::ReceiveHit(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion,
                               float value, uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker,
                               float spin)
{
    RecordHit(*this, damage, kindBits, attackerMotion);
    if (LoseLife(*this, damage))
        return true;
    // The motion moves the body but not position, so the object is brought there before the base
    // class breaks it; otherwise it would break where the fall began.
    SetPosition(BodyPosition(), 1, 8.0f);
    return CommonCharacter::ReceiveHit(damage, reactionMotion, guardType, attackerMotion, value, kindBits, direction,
                                       charged, attacker, spin);
}

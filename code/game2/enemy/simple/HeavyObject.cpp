/*
 * Puts a damage threshold in front of the common object's hit handling. ReceiveDamage passes into
 * ReceiveHit, so both ways in meet the same test.
 */
#include "game2/enemy/simple/HeavyObject.h"

#include "game2/enemy/simple/CommonObjectRules.h"
#include "game2/model/Model.h"

bool HeavyObject::LoadResources()
{
    const bool loaded = CommonCharacter::LoadResources();
    // The model exists only after the common loader has run, and may still be null.
    if (model != nullptr)
        model->neverCull = 1;
    useBreakDirection = 1;
    breakDirection = {0.0f, 1.0f, 0.0f, -1000.0f};
    return loaded;
}

bool HeavyObject::CanBeHit(int32_t attackId, int32_t sameHitCheck, bool)
{
    return !RefusesRepeatHit(*this, attackId, sameHitCheck);
}

bool HeavyObject::ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion,
                                float knock, uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker)
{
    // Direct damage carries no spin, hence the closing 0.
    return ReceiveHit(damage, reactionMotion, guardType, attackerMotion, knock, kindBits, direction, charged, attacker,
                      0.0f);
}

bool HeavyObject::ReceiveHit(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion,
                             float value, uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker,
                             float spin)
{
    // Tested before anything is recorded, so a light hit leaves no trace: 999 is refused, 1000
    // counts.
    if (damage < kLeastDamage)
        return false;
    RecordHit(*this, damage, kindBits, attackerMotion);
    // True from LoseLife ends the hit here; otherwise the common object handles it as well.
    if (LoseLife(*this, damage))
        return true;
    return CommonCharacter::ReceiveHit(damage, reactionMotion, guardType, attackerMotion, value, kindBits, direction,
                                       charged, attacker, spin);
}

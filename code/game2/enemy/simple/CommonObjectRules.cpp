/*
 * Does the hit bookkeeping of the special objects: a refusal test, then the record of an accepted
 * hit, then the loss of life, whose result tells the caller whether to go on to the destruction.
 * The other functions look up aim points, effect nodes and directions.
 */
#include "game2/enemy/simple/CommonObjectRules.h"

#include <cmath>

#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/BreakApart.h"
#include "game2/model/Model.h"

bool RefusesRepeatHit(const Actor& actor, int32_t attack, int32_t flag)
{
    // A non-zero flag skips this test alone; the life state below still refuses the hit.
    if (flag == 0 && attack == actor.knockback.lastHitId)
        return true;
    return actor.lifeState == 2 || actor.lifeState == 3;
}

void RecordHit(Actor& actor, float damage, uint32_t kindBits, int32_t attack)
{
    actor.knockback.damage = damage;
    actor.knockback.hitKind = kindBits;
    actor.knockback.lastHitId = attack;
    actor.hitCount = 0;
}

bool LoseLife(Actor& actor, float damage)
{
    float left = actor.life - damage;
    if (left > actor.maxLife)
        left = actor.maxLife;
    // The negated comparison also turns a NaN into 0. Life 5 less damage 8 ends at 0 and returns
    // false, while negative damage heals up to maxLife.
    if (!(left > 0.0f))
        left = 0.0f;
    actor.life = left;
    return left > 0.0f;
}

void MarkBroken(Actor& actor, uint8_t& broken)
{
    if (broken != 0)
        return;
    actor.flags &= ~kActorSolid;
    broken = 1;
}

Vec3 AimPointAbovePlayer(const Actor& actor)
{
    float height = actor.position.y;
    if (Actor* player = GetEnemyPlayer().Body())
        height = player->GetNavelPositionRef()->y + 1.0f;
    return {actor.position.x, height, actor.position.z};
}

bool CollectEffectPoints(Model* model, TaggedArray<ModelNode*>& points, const char* tag)
{
    if (model == nullptr || model->boneEffects == nullptr)
        return false;
    auto* group = dynamic_cast<BreakApartController*>(model->boneEffects->FindByKind(BreakApartController::kKind));
    if (group == nullptr || group->Pieces().empty())
        return false;
    const auto& pieces = group->Pieces();
    if (!points.Resize(int32_t(pieces.size()), tag))
        return false;
    for (int32_t i = 0; i < points.count; ++i)
        points[i] = pieces[size_t(i)].node;
    return true;
}

float YawToward(const Vec3& from, const Vec3& to)
{
    // x comes first so that yaw 0 faces +Z: from the origin to (1, 0, 0) the result is a quarter
    // turn.
    return std::atan2(to.x - from.x, to.z - from.z);
}

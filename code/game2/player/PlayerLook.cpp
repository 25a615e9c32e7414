// What the player does with its head and blade each frame besides moving: the head turns toward the actor
// worth looking at, and a blade swept through a wall strikes sparks.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/system/world/StageSegment.h"
#include "libsrc2/ravav/coll/GcHitResult.h"

namespace {

constexpr float kLookRange = 70.0f;
constexpr float kLookHeight = 35.0f;
constexpr float kWallNormalY = 0.01f;

} // namespace

// The first source that yields an actor wins: the bound partner, a look request, the real lock
// target, then the nearest actor ahead. When looking is not allowed it returns early and
// headLookTarget keeps its last value.
void Player::UpdateHeadLook()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    if (!parts.IsHeadLookAllowed(*this) || motionId == 126 || motionId == kMotionLayered || IsBusyMotion() ||
        IsRearAttackMotion() || mainState == 13)
        return;
    Actor* target = boundPartner;
    if (target == nullptr)
        target = parts.FindLookRequest(*this);
    if (target == nullptr && lockTarget != nullptr && lockTarget != &lockOnPoint)
        target = lockTarget;
    if (target == nullptr) {
        const Vec3 facing = {std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
        // Distances are compared squared and on the ground plane: an actor 30 across and 40 ahead
        // gives 2500, under the limit of 4900.
        float best = kLookRange * kLookRange;
        for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
            if (actor == this || actor == &lockOnPoint)
                continue;
            const float dx = actor->position.x - position.x;
            const float dy = actor->position.y - position.y;
            const float dz = actor->position.z - position.z;
            const float squared = dx * dx + dz * dz;
            // A dot product of zero or less means beside, behind or on the same spot, so the head
            // turns only to actors in the front half.
            if (squared >= best || std::fabs(dy) >= kLookHeight || dx * facing.x + dz * facing.z <= 0.0f)
                continue;
            best = squared;
            target = actor;
        }
    }
    headLookTarget = target;
    if (target == nullptr) {
        parts.SetHeadLook(*this, nullptr);
        return;
    }
    Vec3 point = target->position;
    target->GetAimPoint(&point);
    parts.SetHeadLook(*this, &point);
}

// Tests the line the blade tip travelled since the last call, so a fast swing cannot skip through
// a thin wall between frames.
void Player::UpdateBladeSparks()
{
    const Vec3 previous = bladeSparkTip;
    const Vec3 tip = bladeTip[0];
    // Stored before any return, so that the next line starts from this call's tip even when no
    // spark was allowed.
    bladeSparkTip = tip;
    // Holds the motion that already struck, which limits sparks to one until the motion number
    // changes.
    if (bladeSparkMotion != -1 && bladeSparkMotion != motionId)
        bladeSparkMotion = -1;
    const bool moved = tip.x != previous.x || tip.y != previous.y || tip.z != previous.z;
    if (!moved || IsSpecialAttackMotion() || bladeSparkMotion != -1)
        return;
    GcHitResult hit{};
    if (!StageSegmentTest(hit, previous, tip))
        return;
    PlayerThinkParts& parts = GetPlayerThinkParts();
    // Only near-upright faces spark: a wall's normal has y about 0, a level floor's about 1. An
    // empty battery gives none.
    if (GetBatteryCharge(-1) <= 0 || std::fabs(hit.plane.normal.y) >= kWallNormalY)
        return;
    // The world answers in its negated frame.
    parts.StrikeBladeSpark(*this, {-hit.point.x, -hit.point.y, -hit.point.z});
    bladeSparkMotion = motionId;
}

// The beam twin's shots and hits: the follow-up that keeps its cannon ball, its joint attack's ball and its
// eye beam in step with its motions, the hits they deal each frame (the partner takes the eye beam too),
// and the calling-off of its attacks when it is hit.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/boss/DSLBoss.h"
#include "game2/boss/DSRBoss.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/TwinMoves.h"
#include "game2/chrfx/DestBuster.h"
#include "game2/chrfx/DestCanon.h"
#include "game2/chrfx/DestMunt.h"
#include "game2/chrfx/DestRevive.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"

namespace {

constexpr int32_t kDslLandingMotion = 67;
constexpr float kDslLandingReach = 15.0f;
constexpr float kDslObjectDamage = 1000.0f;
constexpr int32_t kDslSparkMotion = 44;
constexpr float kDslSparkReach = 17.0f;
constexpr float kDslSparkCone = 0.7853982f;
constexpr int32_t kDslSparkReaction = 790;
constexpr uint32_t kDslSparkFlags = 128;
constexpr float kDslBeamDamage = 2.0f;
constexpr float kDslBeamGuardedDamage = 0.1f;
constexpr float kDslBeamPartnerDamage = 2.5f;
constexpr float kDslPullFeedRadius = 8.0f;
constexpr float kDslPullPlayer = 3.0f;
constexpr float kDslPullOther = 25.0f;
constexpr float kDslPullBlocked = 4.0f;
constexpr float kDslPullObjectHeight = 30.0f;
constexpr float kDslCanonMargin = 8.0f;
constexpr float kDslCanonDamage = 2.0f;
constexpr uint32_t kDslHeavyFlags = 132;
constexpr float kDslBusterPlayerMargin = 15.0f;
constexpr float kDslBusterObjectMargin = 25.0f;
constexpr float kDslBusterOtherMargin = 10.0f;
constexpr float kDslBusterDamage = 15.0f;
constexpr float kDslBusterObjectDamage = 2000.0f;
constexpr float kDslBusterKnock = 60.0f;
constexpr int32_t kDslBusterHitSound = 1760;
constexpr int32_t kDslCounterMotion = 46;

void PlayDslSound(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(sound, 0);
}

float DslGap(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

void DSLBoss::AfterStateUpdate()
{
    Actor* player = GetEnemyPlayer().Body();
    twin.reviveGlow.Live();

    if (DestCanon* ball = canonBall.Live()) {
        // Motion 50 carries the ball between the wrists and 51 lets it go along the boss's facing.
        // The charging test makes the launch happen once, although 51 lasts many frames.
        if (motionId == 50)
            ball->SetAnchor(WristMidpoint());
        else if (motionId == 51 && ball->state == DestCanon::kCharging)
            ball->Launch(rotation.y);
        // A separate test after the launch, so a ball that has just begun to fly is already aimed
        // in the same frame.
        if (ball->state == DestCanon::kFlying && player != nullptr) {
            // Homing on the player's sight point, never slower than the difficulty's least speed.
            ball->Aim(*player->GetNavelPositionRef());
            if (player->life == 0.0f)
                ball->Explode();
        }
    }

    if (DestBuster* ball = busterBall.Live()) {
        // The ball's own state keeps each step to one time: charging starts from idle in motion
        // 54, firing from charging in 55. With no player the ball is fired at its own position.
        if (motionId == 54 && ball->state == DestBuster::kIdle)
            ball->StartCharge();
        else if (motionId == 55 && ball->state == DestBuster::kCharging)
            ball->Fire(player != nullptr ? *player->GetNavelPositionRef() : ball->position);
    }

    if (GenBeam* beam = eyeBeam.Live())
        if (motionId != 48)
            beam->Finish();
}

bool DSLBoss::OnFlinch()
{
    if (DestCanon* ball = canonBall.Live())
        ball->Explode();
    // Emptying the slot makes the hit tests in UpdateAttack pass over the ball from now on.
    canonBall.Clear();
    if (GenBeam* beam = eyeBeam.Live())
        beam->Finish();
    eyeBeam.Clear();
    if (DestRevive* glow = twin.reviveGlow.Live())
        glow->Stop();
    twin.reviveGlow.Clear();
    // The twin is sent back to idle only when both are in the joint attack. A twin doing something
    // else keeps its state, and this boss's own next state is not chosen here.
    if (partner != nullptr && machine.currentIndex == kBuster && partner->machine.currentIndex == kBuster)
        partner->ChangeState(kEnemyRoleIdle);
    if (DestBuster* ball = busterBall.Live()) {
        ball->EndCharge();
        ball->Explode();
    }
    // ChooseBusterPoint refuses while this slot holds a live ball, so it has to be emptied before
    // another joint attack can be set up.
    busterBall.Clear();
    firstFlightPending = 0;
    return true;
}

bool DSLBoss::UpdateAttack()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    // Asked once and shared by all the tests below. It is false without a player, which is why the
    // code that checks canHit may use player without a null test.
    const bool canHit = player != nullptr && player->CanBeHit(motionId, 1, false);
    const Vec3 facing = YawDirection(rotation.y);

    // The landing crushes the common objects below.
    if (motionId == kDslLandingMotion)
        for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
            if (actor->kind == Actor::kKindCommonObject && DslGap(actor->position, position) < kDslLandingReach)
                actor->ReceiveDamage(kDslObjectDamage, 0, 0, motionId, 3.0f, 1, facing, false, this);

    if (motionId == kDslSparkMotion && sparkArcs.Live() != nullptr && canHit) {
        const Vec3 sight = *GetNavelPositionRef();
        const Vec3 target = *player->GetNavelPositionRef();
        // Distance and cone are both measured between sight points, not feet. Only damage the
        // player accepts zeroes the attack timer; a refused hit leaves the spark's timing alone.
        if (DslGap(target, sight) < kDslSparkReach && DirectionWithinCone(sight, target, kDslSparkCone, rotation.y) &&
            player->ReceiveDamage(3.0f, kDslSparkReaction, 0, 0, 0.0f, kDslSparkFlags, YawDirection(0.0f), false, this))
            downTimer = 0;
    }

    if (GenBeam* beam = eyeBeam.Live())
        if (TwinEyeBeamHits(*this, *beam, partner, DSRBoss::kKind, canHit,
                            {kDslBeamDamage, kDslBeamGuardedDamage, kDslBeamPartnerDamage, kDslObjectDamage}))
            eyeBeam.Clear();

    // The pull goes before the contact test, so an object it moves this frame is tested at its new
    // place.
    PullTowardBuster();

    if (canonBall.Live() != nullptr)
        CanonHits(canHit);

    // A joint attack hit on the player settles the frame, and the melee test is skipped. Cannon
    // ball and beam hits do not affect the returned value.
    if (BusterContact(player, canHit))
        return true;

    const bool hit = canHit && HitTargets();
    // Only a counter that connects creates this effect, at the boss's sight point and along its
    // facing.
    if (hit && motionId == kDslCounterMotion)
        DestMunt::Create(*GetNavelPositionRef(), rotation.y);
    return hit;
}

void DSLBoss::PullTowardBuster()
{
    DestBuster* ball = busterBall.Live();
    if (ball == nullptr || ball->state == DestBuster::kIdle)
        return;
    Actor* player = GetEnemyPlayer().Body();
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        // Boss kinds are passed over, so the ball never drags the twins that are charging it.
        if (Actor::IsBossKind(actor->kind))
            continue;
        bool blocking = false;
        if (ball->StrandsActive())
            blocking = ball->HitTestLines(*actor->GetNavelPositionRef(), kDslPullFeedRadius);
        // Standing in an active strand multiplies the pull by four: the player goes from 3 to 12,
        // any other actor from 25 to 100.
        const float strength = (actor == player ? kDslPullPlayer : kDslPullOther) * (blocking ? kDslPullBlocked : 1.0f);
        // Common objects move only when the ball hangs at height 30 or lower and they are within
        // 30 of it vertically. With the anchor at 20, an object at 45 is drawn in and one at 55 is
        // not; with the anchor at 35 none are.
        if (actor->kind == Actor::kKindCommonObject &&
            !(ball->anchor.y <= kDslPullObjectHeight && std::fabs(actor->position.y - ball->anchor.y) <= kDslPullObjectHeight))
            continue;
        const float dx = ball->anchor.x - actor->position.x, dz = ball->anchor.z - actor->position.z;
        // An actor directly under or over the anchor has no horizontal direction to be pulled in,
        // and the division below would be by almost zero.
        if (std::fabs(dx) < 0.0001f && std::fabs(dz) < 0.0001f)
            continue;
        const float length = std::sqrt(dx * dx + dz * dz);
        const Vec3 pull = {dx / length * strength, 0.0f, dz / length * strength};
        // The player is drawn through the knockback mechanism, the others are shifted directly.
        // The pull has no vertical part, so nothing is lifted toward the ball.
        if (actor == player)
            actor->StartKnockback(strength, 1.0f, pull);
        else
            actor->SetPosition({actor->position.x + pull.x, actor->position.y, actor->position.z + pull.z}, 1, 8.0f);
    }
}

// The ball is spent on the first actor it meets in list order, which need not be the nearest. Only
// the boss itself is exempt; its twin is tested like any other actor.
void DSLBoss::CanonHits(bool canHit)
{
    DestCanon* ball = canonBall.Live();
    Actor* player = GetEnemyPlayer().Body();
    for (Actor* actor = ActorList::First(); actor != nullptr && ball != nullptr; actor = ActorList::Next(actor)) {
        // The ball in the boss's own hands does not go off on it.
        if (actor == this)
            continue;
        bool counted = false;
        float damage = kDslCanonDamage;
        if (actor->kind == Actor::kKindCommonObject) {
            damage = kDslObjectDamage;
            // An object with a collision model is tested against that shape, other objects as a
            // sphere with margin 8 around their position.
            if (CommonCharacter* solid = TwinSolidObject(actor))
                counted = ball->HitsCollisionModel(&solid->collisionModel);
            else
                counted = ball->HitTestSphere(actor->position, kDslCanonMargin);
        } else {
            // A player who cannot be hit just now is passed over before the test, so the ball is
            // not used up on him.
            if (actor == player && !canHit)
                continue;
            // The ball homes on the sight point, so that is where it meets an actor.
            counted = ball->HitTestSphere(*actor->GetNavelPositionRef(), kDslCanonMargin);
        }
        if (!counted)
            continue;
        // The push follows the ball's angle, which homing may have turned away from the boss's
        // facing.
        actor->ReceiveDamage(damage, 0, 0, motionId, 10.0f, kDslHeavyFlags, YawDirection(ball->angle), false, this);
        canonBall.Clear();
        return;
    }
}

bool DSLBoss::BusterContact(Actor* player, bool canHit)
{
    DestBuster* ball = busterBall.Live();
    if (ball == nullptr || ball->state == DestBuster::kIdle)
        return false;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        // An exploding ball hurts nobody, so one explosion cannot hit again in later frames.
        if (actor == this || ball->state == DestBuster::kExploding)
            continue;
        float margin = kDslBusterOtherMargin, damage = kDslBusterDamage;
        if (actor == player) {
            margin = kDslBusterPlayerMargin;
        } else if (actor->kind == Actor::kKindCommonObject) {
            margin = kDslBusterObjectMargin;
            damage = kDslBusterObjectDamage;
        }
        // The reach grows with the ball: at size 10 it touches the player within 25, a common
        // object within 35 and anyone else within 20.
        if (!(DslGap(actor->position, ball->position) < ball->ballSize + margin))
            continue;
        if (actor == player) {
            if (!canHit)
                continue;
            ball->Explode();
        }
        // The knock points away from the anchor in the horizontal plane, opposite to the pull.
        const float dx = actor->position.x - ball->anchor.x, dz = actor->position.z - ball->anchor.z;
        const float yaw = Vec2ToYaw({dx, 0.0f, dz, 0.0f});
        actor->ReceiveDamage(damage, 0, 0, motionId, kDslBusterKnock, kDslHeavyFlags, YawDirection(yaw), false, this);
        // Other actors take the damage and the ball carries on; only a hit on the player ends it.
        if (actor != player)
            continue;
        busterBall.Clear();
        // Both attack timers are zeroed together, so the twins stay in step when the ball has
        // struck.
        downTimer = 0;
        if (partner != nullptr)
            partner->downTimer = 0;
        PlayDslSound(kDslBusterHitSound);
        return true;
    }
    return false;
}

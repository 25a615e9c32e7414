/*
 * Answers what the player is doing by comparing its body's motion number with fixed ranges, and
 * applies the enemies' effects to the player. Each function fetches the player or the actors anew
 * and stores no answer, so a result holds only for the moment of the call. The grunt functions at
 * the end walk the actor list and change just the actors AsZako accepts.
 */
#include "game2/enemy/EnemyAttacks.h"

#include "game2/actor/ActorList.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/Zako.h"
#include "game2/model/Model.h"
#include "game2/system/util/GameScalar.h"

namespace {

constexpr uint32_t kEnemyHitFlags = 0x88;
constexpr int32_t kPerformIllState = 35;
constexpr int32_t kGrabState = 54;

// Without a body this gives -1, which lies outside every motion range tested below, so the callers
// need no null check of their own.
int32_t PlayerMotion()
{
    Actor* body = GetEnemyPlayer().Body();
    return body != nullptr ? body->motionId : -1;
}

// The current frame of the model's first motion slot (its position counts hundredths of a frame).
int32_t ModelFrame(Actor& body)
{
    Model* model = body.GetModel();
    return model != nullptr ? TruncToInt32(model->slots[0].frame / 100.0f) : 0;
}

} // namespace

Actor* PlayerHitByEnemy(float damage, Actor* attacker)
{
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    if (body == nullptr)
        return nullptr;
    // The flag must enclose ReceiveDamage and nothing more; an early return between the two calls
    // would leave it set.
    player.SetEnemyHitFlag(1);
    body->ReceiveDamage(damage, 0, 0, 0, 0.0f, kEnemyHitFlags, Vec3{0.0f, 0.0f, 1.0f}, false, attacker);
    player.SetEnemyHitFlag(0);
    return body;
}

void DrainPlayerBattery(float fraction)
{
    EnemyPlayer& player = GetEnemyPlayer();
    // The share is of the capacity, not of the charge left, and the cast cuts fractions: capacity
    // 50 at 0.25 drains 12.
    if (player.Body() != nullptr)
        player.DrainBattery(int32_t(float(player.BatteryCapacity()) * fraction));
}

bool IsPlayerInDamageMotion()
{
    const int32_t motion = PlayerMotion();
    // Contains every motion of IsPlayerInHitReactionMotion and IsPlayerDownMotion, so a motion
    // added to either belongs here too.
    return (motion >= 53 && motion <= 68) || motion == 119 || motion == 791;
}

bool IsPlayerInEventMotion()
{
    return PlayerMotion() == 126;
}

bool IsPlayerBusy()
{
    Actor* body = GetEnemyPlayer().Body();
    return body != nullptr && body->IsBusyMotion();
}

bool IsPlayerInHitWindow()
{
    return GetEnemyPlayer().IsAttackHitWindow();
}

// A busy body without a model gives 0, not -1, because ModelFrame falls back to 0.
int32_t GetPlayerMotionFrame()
{
    Actor* body = GetEnemyPlayer().Body();
    if (body == nullptr || !body->IsBusyMotion())
        return -1;
    return ModelFrame(*body);
}

bool IsPlayerAttackActive()
{
    Actor* body = GetEnemyPlayer().Body();
    if (body == nullptr || !body->IsBusyMotion())
        return false;
    Model* model = body->GetModel();
    return model != nullptr && model->GetFrameInfoChannel(0) == 2;
}

bool IsPlayerSideStepAtFrame2()
{
    Actor* body = GetEnemyPlayer().Body();
    if (body == nullptr || body->motionId < 28 || body->motionId > 31)
        return false;
    // The frame is truncated, so positions 200 to 299 all pass: slow motion can answer true
    // several times running, and a large step can pass over it.
    return ModelFrame(*body) == 2;
}

bool IsPlayerRolling()
{
    const int32_t motion = PlayerMotion();
    return motion >= 28 && motion <= 31;
}

bool IsPlayerInHitReactionMotion()
{
    const int32_t motion = PlayerMotion();
    return (motion >= 53 && motion <= 56) || motion == 65 || motion == 66;
}

bool IsPlayerDownMotion()
{
    const int32_t motion = PlayerMotion();
    return motion == 59 || motion == 63 || motion == 67 || motion == 68 || motion == 119 || motion == 791;
}

bool IsPlayerGuarding()
{
    Actor* body = GetEnemyPlayer().Body();
    return body != nullptr && body->IsGuarding();
}

int32_t PlayerMotionKey()
{
    Actor* body = GetEnemyPlayer().Body();
    Model* model = body != nullptr ? body->GetModel() : nullptr;
    return model != nullptr ? model->GetFrameInfoChannel(0) : -1;
}

bool CanGruntAttackPlayer()
{
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    if (body == nullptr)
        return false;
    const int32_t motion = body->motionId;
    // Refuses 57, 58, 60, 61, 62 and 64; motions 59 and 63 go on to the tests below.
    if (motion >= 57 && motion <= 64 && motion != 59 && motion != 63)
        return false;
    if (!body->CanBeHit(0, 0, false))
        return false;
    if (player.IsGrabMotion() || player.IsThrowMotion() || player.IsFinishAttackMotion())
        return false;
    // One grunt in the grab state is enough to refuse all the others.
    return Attackers.CountInState(kGrabState) < 1;
}

void SendIdleGruntsToPerformIll()
{
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        Zako* grunt = AsZako(actor);
        if (grunt != nullptr && grunt->lifeState == 0)
            grunt->ChangeState(kPerformIllState);
    }
}

void RequestFightingGruntsDeathOutOfCamera()
{
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        Zako* grunt = AsZako(actor);
        if (grunt != nullptr && IsFightingGrunt(*grunt))
            grunt->offScreenDeath = 1;
    }
}

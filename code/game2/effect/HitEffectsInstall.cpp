/*
 * Fills in the task registry's records for Flip and LockOn2 and hands the player code one shared
 * object that spawns the hit flip and the blow effect.
 */
#include "game2/effect/HitEffectsInstall.h"

#include <cmath>

#include "game2/actor/Actor.h"
#include "game2/effect/BlowDamage.h"
#include "game2/effect/Flip.h"
#include "game2/effect/LockOn2.h"
#include "game2/player/Player.h"
#include "game2/system/task/TaskRegistry.h"

namespace {

constexpr int32_t kPlayerAttackBlow = 2;

// Its address goes to SetPlayerHitParts, so it has static lifetime rather than living inside the
// install function.
EffectPlayerHitParts g_hitParts;

} // namespace

Flip* EffectPlayerHitParts::HitFlip(Player& player, Actor& target, float raise)
{
    Vec3 at;
    player.GetHitPoint(&at, target.position, false);
    at.y += raise;
    return Flip::Spawn(at);
}

BlowDamage* EffectPlayerHitParts::PlayerBlow(Player& player, const Vec3& point)
{
    // Yaw 0 gives the direction (0, 0, 1), a quarter turn gives (1, 0, 0).
    const float yaw = player.rotation.y;
    return BlowDamage::Spawn(point, {std::sin(yaw), 0.0f, std::cos(yaw)}, kPlayerAttackBlow);
}

void InstallHitEffects()
{
    TaskRegistry[Flip::kClassIndex].create = &Flip::CreateAtOrigin;
    TaskClassInfo& lockOn = TaskRegistry[LockOn2::kClassIndex];
    lockOn.loadRequest = &LockOn2::LoadRequest;
    lockOn.loadPoll = &LockOn2::LoadPoll;
    lockOn.create = &LockOn2::CreateNone;
    SetPlayerHitParts(&g_hitParts);
}

// The grapple that frames a throw: its begin and end around the held enemy, the stick prompt on the enemy's
// lock-on icon, and the push that keeps the player and the enemy it carries out of the walls.
#include <cmath>

#include "game2/actor/CharacterUtil.h"
#include "game2/model/GameUtility.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerParts.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/world/StageSegment.h"
#include "game2/ui/BattleIcon.h"
#include "libsrc2/ravav/coll/GcHitResult.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

constexpr int32_t kGrappleTime = 12000;
constexpr int32_t kGrappleSound = 532;
constexpr int32_t kGrappleEndSound = 534;
constexpr uint32_t kActorBound = 1u << 10;
constexpr int32_t kNoElementExcepted = 12;
constexpr int32_t kPromptedMarkerState = 7;
constexpr int32_t kWallPushMotion = 103;
constexpr float kWallPushBack = 10.0f;
// The wall tests skim the floor by their radius.
constexpr float kWallTestHeight = 3.0f;

// The prompt each grapple kind puts on the held enemy's icon: the icon's first or second input, its value
// and the icon's prompt mode.
struct GrapplePrompt {
    bool second;
    int32_t value;
    int32_t mode;
};
constexpr GrapplePrompt kPrompts[12] = {
    {false, 1, 1}, {true, 2, 2}, {true, 6, 6}, {true, 5, 5}, {true, 1, 2}, {false, 2, 1},
    {true, 6, 5},  {true, 5, 6}, {false, 5, 1}, {true, 2, 5}, {true, 7, 7}, {true, 1, 6},
};

// The held enemy's boss reaction at the grapple's end: kind 23 takes a hit from the player's direction, every
// other boss its own hook.
void EndBossHold(Player& player, Actor& boss)
{
    if (boss.kind == 23) {
        Vec3 direction = {boss.position.x - player.position.x, 0.0f, boss.position.z - player.position.z};
        const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
        if (length > 0.0f)
            direction = {direction.x / length, 0.0f, direction.z / length};
        boss.ReceiveDamage(0.0f, 1, 0, player.GetSetMotionNumber(226), 0.0f, 129, direction, false, &player);
    } else {
        boss.HookC();
    }
}

} // namespace

void Player::BeginGrapple()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->hud != nullptr)
        manager->hud->SetAllElementsShown(0, kNoElementExcepted);
    SetImmovable(true);
    SetGrapplePrompt();
    if (gPadInput != nullptr)
        gPadInput->Reset();
    throwPromptDone[0] = throwPromptDone[1] = 0;
    if (grabbedActor != nullptr) {
        grabbedWasImmovable = (grabbedActor->flags & kActorImmovable) != 0 ? 1 : 0;
        grabbedActor->SetImmovable(false);
        grabbedActor->flags &= ~kActorSolid;
    }
    throwPromptTimer = kGrappleTime;
    // The finisher timers with their kind: a slow motion of another kind left behind (a boss's death scene,
    // a revenge result) must not set the grapple's pace.
    if (manager != nullptr)
        manager->SetFinisherTimers(kGrappleTime, 0);
    if (grappleSound == -1)
        grappleSound = parts.StartLoopSound(*this, kGrappleSound);
    grappleActive = 1;
    grappleStep = -1;
    if (GetBatteryCharge(-1) <= 0)
        grappleEmptyBlade = 1;
}

void Player::SetGrapplePrompt()
{
    if (grabbedActor == nullptr || grabbedActor->battleIcon == nullptr)
        return;
    if (grappleKind < 0 || grappleKind > 11)
        return;
    BattleIcon& icon = *grabbedActor->battleIcon;
    const GrapplePrompt& prompt = kPrompts[grappleKind];
    if (prompt.second)
        icon.ShowInputPair(-1, prompt.value, false);
    else
        icon.ShowInputPair(prompt.value, -1, false);
    BattleIconMarks& marks = icon.Marks();
    marks.mode = prompt.mode;
    marks.flags &= ~1u;
    marks.counter = grappleKind == 11 || marks.state == kPromptedMarkerState ? 1 : 0;
}

void Player::EndGrapple()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    Actor* held = grabbedActor;
    if (held != nullptr) {
        held->flags = (held->flags & ~(kActorHeld | kActorBound)) | kActorSolid;
        held->SetImmovable(grabbedWasImmovable != 0);
        if (IsBossKind(held->kind))
            EndBossHold(*this, *held);
    }
    grappleActive = 0;
    grappleStep = 0;
    if (held != nullptr) {
        if (grappleCatchFlag != 0) {
            if (IsBossKind(held->kind)) {
                EndBossHold(*this, *held);
            } else {
                held->flags |= kActorSolid;
                held->HookC();
            }
            PlayMotion(GetSetMotionNumber(226), false, 0, true, 0.1f);
        } else {
            PlayMotion(GetSetMotionNumber(228), false, 0, true, 0.1f);
        }
    }
    GetPlayerParts().PlaySound(*this, kGrappleEndSound);
    ReleaseThrowHold();
    parts.EndGrappleObject(*this);
    SetImmovable(false);
    StopSoundNow(grappleSound);
    if (grappleEmptyBlade != 0)
        SetBatteryCharge(0, -1);
}

void Player::PushOutOfWalls(Actor* other)
{
    if (motionId != kWallPushMotion)
        return;
    // A wall 20 ahead with room at 5 ahead and 10 behind: both step back from it together.
    const Vec3 facing = {std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
    auto wallAt = [this, &facing](float distance) {
        const Vec3 from = {position.x, position.y + kWallTestHeight, position.z};
        const Vec3 to = {position.x + facing.x * distance, from.y, position.z + facing.z * distance};
        GcHitResult result{};
        return StageSegmentTest(result, from, to);
    };
    if (!wallAt(20.0f) || wallAt(5.0f) || wallAt(-10.0f))
        return;
    const Vec3 back = {-facing.x * kWallPushBack, 0.0f, -facing.z * kWallPushBack};
    position = {position.x + back.x, position.y, position.z + back.z};
    if (other != nullptr)
        other->position = {other->position.x + back.x, other->position.y, other->position.z + back.z};
}

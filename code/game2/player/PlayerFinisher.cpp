// Finishing blows and the kill bonus: a beaten enemy frozen while the stick prompt waits, the blow that
// plays once it is answered, its type and motion and what it leaves of a boss, and the roll that turns
// kills in a crowd into a slot-reel bonus.
#include <cmath>
#include <initializer_list>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerPinEffect.h"
#include "game2/player/PlayerHitWorld.h"
#include "game2/player/PlayerParts.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/util/GameRandom.h"
#include "game2/ui/BattleIcon.h"
#include "game2/ui/InterfaceServices.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

constexpr float kCrowdRange = 100.0f;
constexpr float kCrowdHeight = 15.0f;

// Finishing-blow motions by motion set (0-5) and type 0-3; set 3 alone has a type 6.
constexpr int32_t kFinisherMotions[6][4] = {
    {239, 240, 241, 242}, {360, 361, 362, 363}, {483, 484, 485, 486},
    {623, 624, 625, 626}, {749, 750, 751, 752}, {908, 909, 910, 911},
};
constexpr int32_t kSet3WideFinisher = 627;
constexpr int32_t kSecondCharacterAirFinisher = 760;

constexpr int32_t kNoFinisher = 7;
// A grunt already down (its motions 36-39) is finished by the guard counter's blow.
constexpr int32_t kDownedGruntFinisher = 116;
constexpr uint32_t kActorFinishing = 1u << 17;
// The prompt waits this long (1/6000 s) before the combat code sees the finisher end.
constexpr int32_t kPromptTime = 9000;
constexpr int32_t kPromptSound = 532;
constexpr int32_t kAnsweredSound = 533;
constexpr int32_t kFinisherBlowSounds[3] = {633, 717, 819};
constexpr float kEnemySlowFactor = 0.1f;
constexpr float kReach = 25.0f;
constexpr float kWideBossReach = 100.0f;
constexpr int32_t kWideBossKind = 32;
constexpr float kCounterPush = 35.0f;
constexpr int32_t kCounterPushTime = 900;
constexpr uint32_t kKeepCurve = 4;
constexpr int32_t kTickerFrames = 8;
// The air blow lifts the player and starts past its take-off.
constexpr float kAirLift = 4.0f;
constexpr float kAirLiftDecay = 0.7f;
constexpr int32_t kAirStartFrame = 5;
// The wide finisher's icon: both prompt inputs 8, shown at once.
constexpr int32_t kWidePromptInput = 8;

// The direction the icon shows for finishing-blow types 0-3.
int32_t IconKind(int32_t type)
{
    constexpr int32_t kKinds[4] = {1, 3, 0, 2};
    return type >= 0 && type <= 3 ? kKinds[type] : 0;
}

// Grunts that still stand in the crowd around the player.
int32_t CountCrowd(const Vec3& at)
{
    int32_t n = 0;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (!Actor::IsGruntKind(actor->kind) || (actor->flags2 & kActor2Destroyed) != 0 || actor->lifeState == 3)
            continue;
        const float dx = actor->position.x - at.x;
        const float dz = actor->position.z - at.z;
        if (dx * dx + dz * dz < kCrowdRange * kCrowdRange && std::fabs(actor->position.y - at.y) < kCrowdHeight)
            ++n;
    }
    return n;
}

// The kill count needed for a bonus: lower on a full gauge, higher on harder levels.
int32_t KillThreshold(int32_t difficulty, float gauge, int32_t r)
{
    const bool full = gauge >= 0.7f;
    switch (difficulty) {
    case 0: return (full ? 1 : 2) + r % 2;
    case 1: return (full ? 2 : 4) + r % 3;
    default: return (full ? 5 : 8) + r % 5;
    }
}

} // namespace

bool Player::IsFinisherTimerRunning()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr && manager->IsFinisherRunning();
}

void Player::StartFinisher(Actor& enemy)
{
    enemy.flags2 &= ~kActor2Beaten;
    enemy.moveTween[0].Set(enemy.position.x);
    enemy.moveTween[1].Set(enemy.position.y);
    enemy.moveTween[2].Set(enemy.position.z);
    // The clash win keeps the presses that won it.
    if (!IsClashWinMotion() && gPadInput != nullptr)
        gPadInput->Reset();
    if (counterSlash != 0)
        StopWeaponEffects();

    const bool grunt = IsGruntKind(enemy.kind);
    finisherType = PickFinisherType();
    if (PlayerFrame::Character() <= 1 && grunt && InRange(enemy.motionId, 36, 39)) {
        finisherType = 0;
        finisherMotion = kDownedGruntFinisher;
    } else {
        finisherMotion = GetFinisherMotion();
    }
    const int32_t iconKind = IconKind(finisherType);

    // The enemy crawls through its motion for as long as the blow's prompt may take.
    const float blowFrames = GetMotionFrameCount(finisherMotion);
    if (blowFrames > 0.0f)
        enemy.motionSpeedFactor = enemy.GetMotionFrameCount(-1) / blowFrames * kEnemySlowFactor;
    if (GruntOperations* ops = grunt ? dynamic_cast<GruntOperations*>(&enemy) : nullptr)
        ops->InterruptMotion();
    enemy.flags |= kActorFinishing;

    if (finisherMotion == kSet3WideFinisher) {
        if (enemy.battleIcon != nullptr)
            enemy.battleIcon->ShowInputPair(kWidePromptInput, kWidePromptInput, true);
    } else {
        if (finisherMotion == kDownedGruntFinisher && lockTarget != nullptr)
            ReleaseLockOn();
        if (enemy.battleIcon != nullptr)
            enemy.battleIcon->Appear(iconKind);
    }

    if (ActorManager* manager = ActorManager::Instance())
        manager->SetFinisherTimers(kPromptTime, 0);
    if (grappleSound == -1)
        grappleSound = GetPlayerThinkParts().StartLoopSound(*this, kPromptSound);
    finisherSoundFlag = 1;
    finisherArmed = 0;
    PlayFinisherMotion();

    if (grunt || IsBossKind(enemy.kind)) {
        const float limit = enemy.kind == kWideBossKind ? kWideBossReach : kReach;
        const float dx = enemy.position.x - position.x;
        const float dz = enemy.position.z - position.z;
        const float distance = std::sqrt(dx * dx + dz * dz);
        if (distance > limit) {
            position.x += std::sin(rotation.y) * (distance - limit);
            position.z += std::cos(rotation.y) * (distance - limit);
        }
    }
    if (!InRange(enemy.lifeState, 2, 4)) {
        finisherTarget = &enemy;
        if (finisherMotion == kDownedGruntFinisher)
            counterTarget = &enemy;
        finishingFlag = 1;
    }
}

void Player::PlayFinisherMotion()
{
    int32_t start = 0;
    if (IsAirMotion()) {
        knockback.jumpSpeed = kAirLift;
        knockback.gravity = kAirLiftDecay;
        start = kAirStartFrame;
    }
    PlayMotion(finisherMotion, false, start, true, 1.0f);
    ResetSwing();
}

void Player::OnFinisherInput()
{
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        actor->UnmarkAsTarget(true);
    // The draw keeps the game generator's sequence where the blow's later draws expect it.
    RandBelow(100);
    ReleaseLockOn();
    GetPlayerPinEffect().Release(*this);

    slashQueued = dodgeQueued = 0;
    chainStep = 0;
    softBlendNext = 0;
    finisherType = kNoFinisher;
    finisherArmed = 1;
    finisherSoundFlag = 0;
    if (ActorManager* manager = ActorManager::Instance())
        manager->EndFinisher();

    if (finisherTarget != nullptr)
        finisherTarget->motionSpeedFactor = 1.0f;
    if (counterTarget != nullptr) {
        const Vec3 front = {position.x + std::sin(rotation.y) * kCounterPush, counterTarget->position.y,
                            position.z + std::cos(rotation.y) * kCounterPush};
        counterTarget->StartMoveTween(
            {front.x - counterTarget->position.x, 0.0f, front.z - counterTarget->position.z}, kCounterPushTime,
            kKeepCurve);
    }

    StopSoundNow(grappleSound);
    PlayerParts& sounds = GetPlayerParts();
    sounds.PlaySound(*this, kAnsweredSound);
    const int32_t character = PlayerFrame::Character();
    if (character >= 0 && character <= 2)
        sounds.PlaySound(*this, kFinisherBlowSounds[character]);
    frameTicker = kTickerFrames;
    frameTickerDone = 0;
}

int32_t Player::FinisherTypeForDraw(int32_t set, int32_t r)
{
    if (set == 3) {
        constexpr int32_t kSet3[6] = {0, 2, 1, 3, 6, 6};
        return kSet3[r % 6];
    }
    constexpr int32_t kOthers[4] = {0, 2, 1, 3};
    return kOthers[r % 4];
}

int32_t Player::PickFinisherType()
{
    if (IsAirMotion())
        return 0;
    return FinisherTypeForDraw(GetMotionSet(), RandomPercent());
}

int32_t Player::GetFinisherMotion()
{
    const int32_t set = GetMotionSet();
    if (set == 4 && IsAirMotion())
        return kSecondCharacterAirFinisher;
    if (set == 3 && finisherType == 6)
        return kSet3WideFinisher;
    if (set < 0 || set > 5 || finisherType < 0 || finisherType > 3)
        return 0;
    return kFinisherMotions[set][finisherType];
}

void Player::RestoreFinishedBossLife()
{
    if (finisherTarget == nullptr || !IsFinishAttackMotion() || !IsBossKind(finisherTarget->kind))
        return;
    Actor& boss = *finisherTarget;
    if (boss.life != 0.0f)
        return;
    const float maxLife = std::fmax(boss.maxLife, 0.0f);
    boss.life = std::fmin(std::fmax(maxLife / 10.0f, 0.0f), maxLife);
}

bool Player::RollKillBonus(int32_t count)
{
    const int32_t n = CountCrowd(position);
    PlayerHitWorld& world = GetPlayerHitWorld();
    InterfaceServices& interface = GetInterfaceServices();
    if (count == 0 || IsBonusModeActive() || world.IsDeathBlocked() || world.IsDamageOff() ||
        interface.IsSlotReelSpinning())
        return false;
    for (int32_t kind : {0, 1, 3, 4})
        if (interface.SlotBonusFlag(kind))
            return false;

    if (n > 1) {
        killTotal += count;
        if (killTotal >= KillThreshold(ProgressOptions::GameLevel(), gauge, RandomPercent())) {
            // Rarer kinds need a bigger crowd; each is tried with its own draw, most valuable first.
            struct Kind {
                int32_t kind;
                int32_t blockIndex;
                int32_t margin;
                bool needsCrowd;
                int32_t result;
            };
            constexpr Kind kKinds[] = {{4, 3, 5, true, 55}, {3, 2, 15, true, 54}, {1, 1, 10, true, 52},
                                       {0, 0, 20, false, 51}};
            for (const Kind& k : kKinds) {
                if (RandomPercent() >= killTotal + k.margin || (k.needsCrowd && n <= 2))
                    continue;
                // A drawn kind uses the kills up even when it cannot be given.
                killTotal = 0;
                if (interface.SlotBonusFlag(k.kind) || bonusKindBlocked[k.blockIndex] != 0)
                    continue;
                interface.StartSlotReel(count, k.result);
                if (k.kind == 4)
                    interface.ClearSlotBonusPending();
                return true;
            }
        }
    }
    interface.StartSlotReel(count, -1);
    return false;
}

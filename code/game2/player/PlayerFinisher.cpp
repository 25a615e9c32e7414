// Finishing blows and the kill bonus: the type and motion of a finishing blow and what it leaves of a boss,
// and the roll that turns kills in a crowd into a slot-reel bonus.
#include <cmath>
#include <initializer_list>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerHitWorld.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/ui/InterfaceServices.h"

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

// The second playable character's own slots and its projectile attack: three motions throw a projectile
// each, up to eight fly at once, and each hits one grunt, boss or object it comes close to.
#include "game2/player/SecondPlayer.h"

#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/ActorParts.h"
#include "game2/effect/CharacterEffectMaker.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

// The throwing motions and the motion times (1/6000 s) at which each lets its projectile go.
constexpr int32_t kThrowMotions[3] = {734, 774, 775};
constexpr float kAirThrowTimes[3] = {1800.0f, 1200.0f, 2400.0f};
constexpr float kShotHeight = 15.0f;
// The projectile's acceleration, its stage collision test and its motion's first frame.
constexpr float kShotScale = 0.255f;
constexpr uint8_t kShotCollision = 1;
constexpr int32_t kShotStartFrame = 40;
constexpr int32_t kShotIdBase = 500;
// An actor is hit while its point lies within this of the projectile's sphere centre.
constexpr float kShotReach = 15.0f;
constexpr uint32_t kShotPopColour = 0xff2828e1u;
constexpr float kShotPopSize = 225.0f;
constexpr float kShotPopFade = 25.0f;
constexpr float kWallLineHeight = 5.0f;
constexpr int32_t kShotHitSound = 678;
constexpr uint32_t kShotHitKinds = 130;
// A common object of this type is hit at its feet, every other actor 15 above them.
constexpr int32_t kLowTargetType = 157;
// The stage manager's state once the stage is usable.
constexpr int32_t kStageUsable = 17;

// The motions during which the stage's "SNBATC" collision group stands.
bool HoldsBattleGroup(int32_t m)
{
    return InRange(m, 655, 665) || InRange(m, 673, 676) || InRange(m, 732, 736) || m == 738 ||
           InRange(m, 740, 752) || InRange(m, 773, 775);
}

// The three attack ids whose projectiles only graze.
float ShotDamage(int32_t damageId)
{
    return OneOf(damageId, {1234, 1235, 1274}) ? 1.0f : 5.0f;
}

bool IsShotTargetKind(int32_t kind)
{
    return Actor::IsGruntKind(kind) || Actor::IsBossKind(kind) || kind == Actor::kKindCommonObject;
}

} // namespace

SecondPlayer::SecondPlayer()
{
    steeringRate = kTurnRate;
}

SecondPlayer::~SecondPlayer()
{
    for (EffectSlot& slot : effectSlots) {
        if (slot.ref.IsAlive())
            slot.ref.handle.Kill();
        slot = EffectSlot{};
    }
}

bool SecondPlayer::IsBusyMotion()
{
    const int32_t m = motionId;
    return InRange(m, 77, 119) || InRange(m, 673, 676) || InRange(m, 732, 736) || m == 738 ||
           InRange(m, 740, 753) || OneOf(m, {755, 757, 759, 760, 763}) || InRange(m, 765, 770) ||
           InRange(m, 773, 775) || m == 785 || m == 786;
}

bool SecondPlayer::IsAirMotion() const
{
    return InRange(motionId, 753, 772) || InRange(motionId, 776, 784);
}

bool SecondPlayer::IsAirAttackMotion() const
{
    const int32_t m = motionId;
    return OneOf(m, {753, 755, 757, 759, 760, 763}) || InRange(m, 765, 770);
}

void SecondPlayer::UpdateAfterMove()
{
    SwitchBattleCollisionGroup();
    UpdateProjectileThrow();
    for (EffectSlot& slot : effectSlots) {
        if (slot.shot == nullptr)
            continue;
        if (!slot.ref.IsAlive()) {
            slot = EffectSlot{};
            continue;
        }
        if (!slot.shot->Spent())
            HitWithProjectile(slot);
        slot.previous = slot.shot->SphereCentre();
    }
    Player::UpdateAfterMove();
}

void SecondPlayer::SwitchBattleCollisionGroup()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (stage == nullptr || stage->StateValue() != kStageUsable)
        return;
    if (GcCollModel* collision = stage->StageCollision())
        collision->SetGroupFlag(GcPackName8("SNBATC"), HoldsBattleGroup(motionId));
}

void SecondPlayer::UpdateProjectileThrow()
{
    int32_t which = -1;
    for (int32_t i = 0; i < 3; ++i)
        if (motionId == kThrowMotions[i])
            which = i;
    if (which < 0) {
        airFlags[kThrown] = 0;
        return;
    }
    if (airFlags[kThrown] != 0 || ModelMotionFrame() < kAirThrowTimes[which])
        return;
    if (GetBatteryCharge(-1) <= 0 || !InControl() || mainState == 13)
        return;
    if (ThrowProjectile())
        airFlags[kThrown] = 1;
}

bool SecondPlayer::ThrowProjectile()
{
    EffectSlot* free = nullptr;
    for (EffectSlot& slot : effectSlots) {
        if (slot.shot == nullptr || !slot.ref.IsAlive()) {
            free = &slot;
            break;
        }
    }
    if (free == nullptr)
        return false;
    // A character list without its effect list throws nothing.
    RslTable* effects = resourceTable != nullptr ? resourceTable->FindTable("EFFECT") : nullptr;
    if (effects == nullptr)
        return false;
    ShotEffect* shot = GetCharacterEffectMaker().CreateWaveShot(effects, kShotCollision, kShotStartFrame);
    if (shot == nullptr || shot->ShotTask() == nullptr)
        return false;
    const Vec3 at = {position.x, position.y + kShotHeight, position.z};
    shot->Start(at, rotation.y, kShotScale);
    free->shot = shot;
    free->ref = TaskRef{shot->ShotTask(), TaskHandle(shot->ShotTask())};
    free->damageId = motionId + kShotIdBase;
    free->previous = at;
    return true;
}

int32_t SecondPlayer::LiveProjectiles()
{
    int32_t count = 0;
    for (EffectSlot& slot : effectSlots)
        if (slot.shot != nullptr && slot.ref.IsAlive())
            ++count;
    return count;
}

void SecondPlayer::HitWithProjectile(EffectSlot& slot)
{
    const Vec3 centre = slot.shot->SphereCentre();
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (!IsShotTargetKind(actor->kind) || actor == grabbedActor ||
            (actor->lifeState != 0 && actor->lifeState != 1) || !actor->CanBeHit(slot.damageId, 0, false))
            continue;
        Vec3 point = actor->position;
        if (actor->kind != kKindCommonObject || actor->typeId != kLowTargetType)
            point.y += kShotHeight;
        const float distance = Geometry::Distance(point, centre);
        if (distance > kShotReach)
            continue;
        GetEffectMaker().SpawnPop(centre, kShotPopColour, kShotPopSize, distance, kShotPopFade);
        // A projectile is spent on the first actor it reaches, also when a wall keeps it from harm.
        slot.shot->MarkSpent();
        if (TestLineAgainstStageWall(slot.previous, actor->position, kWallLineHeight, true, nullptr, nullptr))
            return;
        const Vec3 along = {std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
        actor->ReceiveDamage(ShotDamage(slot.damageId), 0, 0, slot.damageId, 1.0f, kShotHitKinds, along, false,
                             this);
        if (GameSoundSlots* sounds = GetGameSoundSlots())
            sounds->Play3D(kShotHitSound, 0, actor->position.x, actor->position.y, actor->position.z);
        return;
    }
}

// The third playable character's plasma orbs: made at the weapon's tip during the orb motions, fired at the
// nearest visible enemy, and bursting on the first actor they come close to.
#include <cfloat>
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/chrfx/PlasmaEffect.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/Model.h"
#include "game2/player/ThirdPlayer.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"

namespace {

// Carries each orb from creation to impact through the records in orbs, which name spheres of the
// plasma by index. SpawnOrb fills a record and raises orbsPending; UpdateOrbs holds the orb back
// until the motion allows its release, then FireOrbs aims it and TestOrbHits looks for a victim. A
// sphere can go inactive while its record still names it, so the code checks the active mark
// before using a sphere and resets stale records. UpdateAfterMove drives all this once per call,
// ahead of the base player's step.
constexpr int32_t kSingleOrbMotion = 828;
constexpr int32_t kTwinOrbMotion = 829;
constexpr int32_t kReleaseMotion = 889;
constexpr float kSingleOrbTime = 2600.0f;
constexpr float kReleaseTime = 2800.0f;
constexpr float kSingleOrbSize = 8.0f;
constexpr float kTwinOrbSize = 10.0f;
constexpr float kOrbRiseSpeed = 0.6f;
constexpr int32_t kDamageIdBase = 500;
constexpr int32_t kDyingState = 13;

// Without an enemy in sight the orbs fly to a point this far ahead.
constexpr float kAheadDistance = 150.0f;
constexpr float kOrbTargetRange = 10000.0f;
constexpr float kSightRadius = 5.0f;
constexpr float kHitRange = 20.0f;
constexpr int32_t kHitSound = 767;
// The small orb of motion 828 only stings.
constexpr int32_t kLightOrbId = kSingleOrbMotion + kDamageIdBase;
constexpr float kLightDamage = 1.0f;
constexpr float kOrbDamage = 5.0f;
constexpr float kOrbKnock = 1.0f;
constexpr uint32_t kOrbHitKinds = 130;
// Common objects of these types let the orbs through.
constexpr int32_t kPassThroughTypes[2] = {37, 38};

bool IsEnemy(const Actor& actor)
{
    return Actor::IsGruntKind(actor.kind) || Actor::IsBossKind(actor.kind);
}

bool IsAlive(const Actor& actor)
{
    // Both tests must pass: an actor whose life has run out is refused even while its lifeState is
    // still 0 or 1.
    return actor.life > 0.0f && (actor.lifeState == 0 || actor.lifeState == 1);
}

} // namespace

void ThirdPlayer::UpdateAfterMove()
{
    if (UpdateOrbs())
        TestOrbHits();
    Player::UpdateAfterMove();
}

bool ThirdPlayer::UpdateOrbs()
{
    const int32_t m = motionId;
    // Cleared in every other motion, so the next entry into 829 can make its pair again.
    if (m != kTwinOrbMotion)
        secondOrbsDone = 0;
    const float time = ModelMotionFrame();
    if (m == kSingleOrbMotion) {
        // Made orbs wait for the next motion, so a made orb also marks this motion's one as done.
        if (time >= kSingleOrbTime && orbsPending == 0)
            SpawnOrb(kSingleOrbSize, 0);
        // Returning false also skips the hit test, so orbs launched earlier strike nothing while
        // this motion plays.
        return false;
    }
    if (m == kTwinOrbMotion) {
        // The two orbs come with the full charge of the hold.
        if (IsCounterChargeFull() && secondOrbsDone == 0) {
            SpawnOrb(kTwinOrbSize, 1);
            SpawnOrb(kTwinOrbSize, 2);
            secondOrbsDone = 1;
        }
        return false;
    }
    // Motion 889 keeps made orbs waiting until 2800; any motion other than the three handled here
    // fires them at once.
    if (m == kReleaseMotion && time < kReleaseTime)
        return false;
    if (orbsPending != 0)
        FireOrbs();
    return true;
}

void ThirdPlayer::SpawnOrb(float size, int32_t index)
{
    if (controlOn == 0 || mainState == kDyingState || plasma == nullptr)
        return;
    // A sphere the plasma ended by itself may be handed out again: its old record must not keep it.
    Orb* free = nullptr;
    // The loop runs on after a free record is found, because it also resets every record whose
    // sphere has gone.
    for (Orb& orb : orbs) {
        const PlasmaSphere* sphere = orb.sphere >= 0 ? plasma->Sphere(orb.sphere) : nullptr;
        if (sphere == nullptr || sphere->active == 0)
            orb = Orb{};
        if (orb.sphere < 0 && free == nullptr)
            free = &orb;
    }
    Model* weapon = equipSlots[0].model;
    ModelNode* tip = weapon != nullptr ? weapon->FindNodeByName("LASERT") : nullptr;
    if (free == nullptr || tip == nullptr)
        return;
    const Mtx34& world = weapon->GetNodeMatrix(tip, true);
    const int32_t sphere = plasma->CreateSphere({world.m[0][3], world.m[1][3], world.m[2][3]}, size, kOrbRiseSpeed);
    // A failed creation leaves orbsPending as it was, so motion 828 tries again on the next frame.
    if (sphere < 0)
        return;
    free->sphere = sphere;
    // The id tells the orbs apart on impact: 828 with index 0 gives 1328, the light orb, while 829
    // with indexes 1 and 2 gives 1330 and 1331.
    free->damageId = index + motionId + kDamageIdBase;
    free->size = size;
    free->launched = 0;
    orbsPending = 1;
}

bool ThirdPlayer::FindOrbTarget(Vec3* point)
{
    const Vec3 eye = *GetNavelPositionRef();
    float best = kOrbTargetRange;
    bool found = false;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (!IsEnemy(*actor) || !IsAlive(*actor) || actor == grabbedActor || actor == boundPartner)
            continue;
        const Vec3 navel = *actor->GetNavelPositionRef();
        const float distance = Geometry::Distance(eye, navel);
        // The wall test runs only for an enemy nearer than the best so far. An enemy behind a wall
        // does not become the best, so a farther one in plain view can still be chosen.
        if (distance >= best || TestLineAgainstStageWall(eye, navel, kSightRadius, true, nullptr, nullptr))
            continue;
        best = distance;
        *point = navel;
        found = true;
    }
    return found;
}

void ThirdPlayer::FireOrbs()
{
    orbsPending = 0;
    if (plasma == nullptr)
        return;
    Vec3 target;
    // One target serves all waiting orbs, but each gets its own direction from where its sphere
    // is. With yaw 0 and no enemy, the point lies 150 along +z at the height of the player's
    // position.
    if (!FindOrbTarget(&target))
        target = {position.x + std::sin(rotation.y) * kAheadDistance, position.y,
                  position.z + std::cos(rotation.y) * kAheadDistance};
    for (Orb& orb : orbs) {
        PlasmaSphere* sphere = orb.sphere >= 0 ? plasma->Sphere(orb.sphere) : nullptr;
        if (sphere == nullptr || sphere->active == 0 || orb.launched != 0)
            continue;
        Vec3 direction = {target.x - sphere->position.x, target.y - sphere->position.y, target.z - sphere->position.z};
        NormalizeUnlessTiny(direction);
        sphere->state = 3;
        sphere->direction = direction;
        sphere->damageId = orb.damageId;
        // Keeps a later volley from turning an orb that is already in flight.
        orb.launched = 1;
    }
}

void ThirdPlayer::TestOrbHits()
{
    if (plasma == nullptr)
        return;
    // Victims are struck along the player's facing in the frame of the hit, not along the orb's
    // flight.
    const Vec3 facing = {std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
    for (Orb& orb : orbs) {
        if (orb.sphere < 0)
            continue;
        PlasmaSphere* sphere = plasma->Sphere(orb.sphere);
        // The sphere's active mark is part of the loop condition, so the walk over the actors ends
        // once the orb has burst.
        for (Actor* actor = ActorList::First(); actor != nullptr && sphere != nullptr && sphere->active != 0;
             actor = ActorList::Next(actor)) {
            const bool common = actor->kind == Actor::kKindCommonObject;
            if ((!IsEnemy(*actor) && !common) ||
                (common && (actor->typeId == kPassThroughTypes[0] || actor->typeId == kPassThroughTypes[1])))
                continue;
            if (!IsAlive(*actor) || actor == grabbedActor || actor == boundPartner ||
                !actor->CanBeHit(orb.damageId, 0, false))
                continue;
            if (Geometry::Distance(sphere->position, *actor->GetNavelPositionRef()) >= kHitRange)
                continue;
            // The sound needs the sphere's position, so it is played before the sphere is removed.
            if (GameSoundSlots* slots = GetGameSoundSlots())
                slots->Play3D(kHitSound, 0, sphere->position.x, sphere->position.y, sphere->position.z);
            const int32_t id = orb.damageId;
            plasma->Remove(orb.sphere);
            actor->ReceiveDamage(id == kLightOrbId ? kLightDamage : kOrbDamage, 0, 0, id, kOrbKnock, kOrbHitKinds,
                                 facing, false, this);
        }
        if (sphere == nullptr || sphere->active == 0)
            orb = Orb{};
    }
}

void ThirdPlayer::ReleaseOrbs()
{
    for (Orb& orb : orbs) {
        if (plasma != nullptr && orb.sphere >= 0)
            plasma->Remove(orb.sphere);
        // The record is reset even without a plasma, so no index outlives the sphere it named.
        orb = Orb{};
    }
    orbsPending = 0;
}

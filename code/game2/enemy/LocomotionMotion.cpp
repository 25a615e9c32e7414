/*
 * Turns a grunt's move direction and speed into a looping motion and a playback rate. Classify
 * picks the direction class and ends in Play, which in walk mode stores the current yaw only after
 * that class was chosen, so the next classification measures against it. Direction, speed and mode
 * therefore have to be set before Classify runs.
 */
#include "game2/enemy/LocomotionMotion.h"

#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/Zako.h"
#include "game2/model/Model.h"
#include "game2/model/SineTable.h"
#include "game2/model/VectorAngles.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/util/GameScalar.h"

namespace {

constexpr float kToDegrees = 57.295776f;
constexpr float kTurn = 6.2831855f;

// The facing of a yaw from the game's sine table of 4096 steps a turn.
Vec3 FacingOf(float yaw)
{
    // The mask wraps negative yaws into the table: a yaw of minus a quarter turn gives -1024,
    // which becomes 3072.
    const int32_t step = TruncToInt32(yaw / kTurn * 4096.0f) & 4095;
    const SineTable& table = GeometrySineTable();
    // The cosine is the sine a quarter turn (1024 steps) further on, so the table is read up to
    // entry 5119.
    return {table.entries[step], 0.0f, table.entries[step + 1024]};
}

bool PlayerDealsFinishingBlow()
{
    const ManagedPlayer* player = Actor::Player();
    return player != nullptr && player->IsFinishAttackMotion();
}

} // namespace

float LocomotionBaseWalkSpeed(int32_t weaponKind)
{
    return weaponKind == kZakoKnife ? 0.5f : 0.26f;
}

float LocomotionMotion::AngleDegrees() const
{
    const Vec3 f = FacingOf(savedYaw);
    const Vec4 a{f.x, f.y, f.z, 0.0f};
    const Vec4 b{moveDirection.x, moveDirection.y, moveDirection.z, 0.0f};
    return Vec3AngleBetween(a, b) * kToDegrees;
}

int32_t LocomotionMotion::SectorOf(float degrees, const Vec3& f, const Vec3& d, int32_t current)
{
    if (degrees < 45.0f)
        return kLocoForward;
    // The sign of the cross product tells the sides apart: facing +z, a direction of +x gives 1
    // and side A, -x gives -1 and side B.
    if (degrees < 135.0f)
        return f.z * d.x - d.z * f.x <= 0.0f ? kLocoSideB : kLocoSideA;
    // Straight against the facing measures exactly 180 in single precision: that is walking back too. Only
    // an angle that is no number keeps the last class.
    if (degrees <= 180.0f)
        return kLocoBack;
    return current;
}

void LocomotionMotion::Classify()
{
    // The other modes that play no motion still pass through here, and Play then sets the owner's
    // motion speed to 1.0.
    if (mode == kLocoIdle || mode == kLocoNone)
        return;
    if (moveSpeed == 0.0f)
        directionClass = kLocoStanding;
    else
        directionClass = SectorOf(AngleDegrees(), FacingOf(savedYaw), moveDirection, directionClass);
    Play();
}

float LocomotionMotion::ClassifyAngle()
{
    if (moveSpeed == 0.0f) {
        const Vec3 f = FacingOf(savedYaw);
        return Vec3AngleBetween(Vec4{f.x, f.y, f.z, 0.0f},
                                Vec4{moveDirection.x, moveDirection.y, moveDirection.z, 0.0f});
    }
    const float degrees = AngleDegrees();
    if (degrees < 45.0f)
        return 45.0f;
    if (degrees < 135.0f)
        return 135.0f;
    return 180.0f;
}

void LocomotionMotion::PlayLoop(int32_t motion)
{
    // In slow motion a walk whose cross-fade still runs on slot 0 is not restarted.
    const Model* model = owner->model;
    const bool frozen = model != nullptr && model->IsMotionBlending();
    if (DaRidiziVude::gameTimeScale != 1.0f && frozen)
        return;
    owner->PlayMotion(motion, true, 0, false, kEnemyMotionBlend);
}

void LocomotionMotion::Play()
{
    switch (mode) {
    case kLocoIdle:
        owner->PlayMotion(owner->GetKindMotion(0), false, 0, false, kEnemyMotionBlend);
        break;
    case kLocoWalk: {
        savedYaw = owner->rotation.y;
        // Leaves the motion and speedFactor as they were, though savedYaw is already renewed and
        // the speed below is still applied.
        if (owner->lifeState == 2)
            break;
        // Indexed by direction class: side A takes kind motion 3, side B 2, forward 1, back 4 and
        // standing 0.
        static constexpr int32_t kByClass[5] = {3, 2, 1, 4, 0};
        const int32_t motion = directionClass >= 0 && directionClass <= 4
                                   ? owner->GetKindMotion(kByClass[directionClass])
                                   : 0;
        PlayLoop(motion);
        // A grunt without the knife moving at 0.13 plays its walk at 0.13 / 0.26 = 0.5; standing
        // takes 1.0 instead of the 0 a division would give.
        speedFactor = moveSpeed != 0.0f ? moveSpeed / LocomotionBaseWalkSpeed(owner->weaponKind) : 1.0f;
        break;
    }
    case kLocoRun:
        speedFactor = 1.0f;
        PlayLoop(owner->GetKindMotion(5));
        break;
    default:
        break;
    }
    if (PlayerDealsFinishingBlow())
        owner->SetMotionSpeed(1.0f);
    else
        owner->SetMotionSpeed(mode == kLocoWalk ? speedFactor : 1.0f);
}

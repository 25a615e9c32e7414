/*
 * Steers an actor from the pad: the left stick, scaled and turned by the camera's angle, becomes a
 * world direction that the owner's yaw follows. Update picks the walk motion first and then runs
 * TurnStep, which reads the stick, so the motion is chosen from the stick values of the last
 * reading before it. SelectMotion also refreshes the direction to the player that TurnStep may
 * turn toward. While the owner is in a busy motion, both the choice of motion and the steering
 * pause.
 */
#include "game2/actor/ActorPadMover.h"

#include <cmath>

#include "game2/actor/Actor.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/model/VectorAngles.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kDeadZone = 0.01f;
// One ninetieth: a stick length of 54 gives 54 / 90 = 0.6, which is exactly kRunMagnitude.
constexpr float kMagnitudeScale = 0.011111111f;
constexpr float kDegrees = 57.295776f;
constexpr float kMotionBlend = 0.2f;
constexpr float kTurnDivisor = 3.0f;
// The pad layer's status bytes the mover tests: one asks the owner for its reaction hook, the other turns
// it toward the player while it walks.
constexpr uint32_t kReactionByte = 48;
constexpr uint32_t kFacePlayerByte = 22;

bool PadStatusByte(uint32_t offset)
{
    // The offsets count raw bytes into the pad state object, so a change to its layout has to be
    // matched in the two constants above.
    return reinterpret_cast<const uint8_t*>(&GcPad::State())[offset] != 0;
}

Vec4 Normalised(Vec3 v)
{
    NormalizeUnlessTiny(v);
    return {v.x, v.y, v.z, 0.0f};
}

} // namespace

ActorPadMover::ActorPadMover(Actor* newOwner) : owner(newOwner)
{
    for (int32_t& id : motionIds)
        id = -1;
}

void ActorPadMover::ReadInput()
{
    float x = 0.0f, y = 0.0f;
    GcPad::GetLeftStick(&x, &y, kDeadZone);
    const Vec3 stick = {-x, 0.0f, y};
    magnitude = std::sqrt(stick.x * stick.x + stick.z * stick.z) * kMagnitudeScale;

    Vec3 eye, target, up;
    GcGetCamera(&eye, &target, &up);
    const Vec4 view = Normalised({target.x - eye.x, target.y - eye.y, target.z - eye.z});
    const float cameraAngle = Vec3AngleBetween(view, Vec4{0.0f, 0.0f, 1.0f, 0.0f});

    Vec3 turned = stick;
    NormalizeUnlessTiny(turned);
    RotateXZByAngle(turned, cameraAngle);
    input = {turned.x, turned.y, turned.z, 0.0f};
    worldInput = input;
}

void ActorPadMover::UpdateToPlayer()
{
    const ManagedPlayer* player = Actor::Player();
    // Without a player the owner's own position stands in. The difference is then zero, and
    // TurnOwnerToward declines a direction without x or z.
    const Vec3 at = player != nullptr ? player->Position() : owner->position;
    toPlayer = Normalised({at.x - owner->position.x, at.y - owner->position.y, at.z - owner->position.z});
}

float ActorPadMover::ClassifyDirection()
{
    float sine, cosine;
    SinTableSinCos(owner->rotation.y, &sine, &cosine);
    const Vec4 facing = {sine, 0.0f, cosine, 0.0f};
    const float angle = Vec3AngleBetween(facing, worldInput) * kDegrees;
    // This test and the running test come before the angle bands, since a still or running stick
    // has one class whatever its angle.
    if (magnitude == 0.0f) {
        directionClass = kStill;
        return angle;
    }
    if (magnitude >= kRunMagnitude) {
        directionClass = kRunning;
        return kRunMagnitude;
    }
    if (angle < 45.0f) {
        directionClass = kAhead;
        return 45.0f;
    }
    if (angle < 135.0f) {
        // The sign of this cross product tells the two sides apart. Facing +Z (0, 1) with the
        // stick toward +X (1, 0) gives 1 * 1 - 0 * 0 = 1, so kSide; a stick toward -X gives -1, so
        // kOtherSide.
        const float side = facing.z * worldInput.x - worldInput.z * facing.x;
        directionClass = side > 0.0f ? kSide : kOtherSide;
        return 135.0f;
    }
    if (angle < 180.0f) {
        directionClass = kBehind;
        return 180.0f;
    }
    return angle;
}

void ActorPadMover::SelectMotion()
{
    // Done ahead of the busy test, so the direction to the player stays current through a busy
    // motion.
    UpdateToPlayer();
    if (owner->IsBusyMotion())
        return;
    ClassifyDirection();
    PlayClassMotion();
}

void ActorPadMover::PlayClassMotion()
{
    // The id slot of each class: still first, then ahead, behind, side, other side, running.
    static constexpr int32_t kSlot[6] = {3, 4, 1, 2, 5, 0};
    // The class numbers and the id slots run in different orders: kRunning (4) reads slot 5 and
    // kStill (5) reads slot 0. A slot that was not given an id still holds the constructor's -1,
    // which is passed on as it is.
    const int32_t motion = directionClass >= 0 && directionClass < 6 ? motionIds[kSlot[directionClass]] : 0;
    owner->PlayMotion(motion, true, 0, false, kMotionBlend);
}

bool ActorPadMover::TurnOwnerToward(const Vec4& direction, float divisor)
{
    if (direction.x == 0.0f && direction.z == 0.0f)
        return false;
    float yaw = owner->rotation.y;
    const bool turned = TurnYawToward(yaw, direction, divisor);
    owner->SetRotation(owner->rotation.x, yaw, owner->rotation.z);
    return turned;
}

bool ActorPadMover::TurnStep()
{
    // The reaction request goes out before the busy test, so a busy owner receives it too.
    if (PadStatusByte(kReactionByte))
        owner->RequestReaction2();
    if (owner->IsBusyMotion())
        return false;
    ReadInput();
    facingPlayer = 0;
    if (PadStatusByte(kFacePlayerByte) && magnitude < kRunMagnitude) {
        facingPlayer = 1;
        // toPlayer is not computed here: it is the value SelectMotion stored, so a caller of
        // UpdateTurn alone turns toward the last stored direction.
        return TurnOwnerToward(toPlayer, kTurnDivisor);
    }
    return TurnOwnerToward(worldInput, kTurnDivisor);
}

void ActorPadMover::Update()
{
    if (!IsRunning())
        return;
    SelectMotion();
    TurnStep();
}

bool ActorPadMover::UpdateTurn()
{
    return TurnStep();
}

void ActorPadMover::DrawDebug()
{
    if (IsRunning())
        GcDrawBox3D(0xFF0000FFu, owner->position.x, owner->position.y + 22.0f, owner->position.z, 1.0f);
}

/*
 * Builds the box and the swept path of the player's vehicle, or of the player on foot, for one
 * game step, and copies them into the probe that street objects test against. Build picks the
 * model, box size and two end points by stage, then derives speed, ground direction and side plane
 * by one shared route. Points A and B hold negated positions, now and before, so directions from B
 * to A run against the travel. ToProbe is meant to follow a Build that returned true, since a
 * failed one may have filled only some fields.
 */
#include "game2/actor/VehicleHitBody.h"

#include "game2/actor/Actor.h"
#include "game2/actor/VehicleProbe.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr float kPlayerMaximumSpeed = 9.0f;
constexpr float kBikeMaximumSpeed = 127.5f;
constexpr float kPinnedMaximumSpeed = 1e-5f;
constexpr int32_t kPinnedCounter = 60;
constexpr float kUpgradedBikeFactor = 150.0f;
constexpr float kBikeFactor = 100.0f;
// World units per second into speed units, and speed units back into world units per second.
constexpr float kToSpeed = 0.36f;
constexpr float kFromSpeed = 10.0f * 1000.0f / 3600.0f;

} // namespace

bool VehicleHitBody::Build(int32_t stage, HitBodyBike* bike)
{
    const float step = GameFrame.secondsPerFrame * GameFrame.framesAsFloat;
    const ActorManager* manager = ActorManager::Instance();
    // The step divides the distance moved further down; this form of the test also rejects a NaN.
    if (!(step > 0.0f) || manager == nullptr || manager->player == nullptr)
        return false;
    ManagedPlayer& player = *manager->player;

    Matrix44 frame = kMatrix44Identity;
    Vec4 offset, half;
    bool pinned = false;
    if (stage == kBikeStage) {
        if (bike == nullptr)
            return false;
        motorbike = bike;
        model = bike->BikeModel();
        maximumSpeed = kBikeMaximumSpeed;
        // The tiny maximum makes practically any movement count as full speed, and the pinned
        // branch below covers standing still.
        if (float(bike->Counter()) > float(kPinnedCounter)) {
            maximumSpeed = kPinnedMaximumSpeed;
            pinned = true;
        }
        Matrix44 node;
        if (model == nullptr || !model->GetNodeMatrix44ByName(node, "obj1131", true))
            return false;
        Matrix44::FlipYZ(frame, node);
        offset = {0.0f, 7.0f, 2.0f, 0.0f};
        half = {4.5f, 9.0f, 24.0f, 0.0f};
        const Vec3 stored = bike->StoredPoint();
        pointB = {-stored.x, -stored.y, -stored.z, pointB.w};
        // kFromSpeed undoes kToSpeed, so a motion of length 1 comes out as speed 100, a ratio of
        // about 0.78. The upgraded factor gives 150, which is cut to 127.5.
        const float k = (bike->Upgraded() ? kUpgradedBikeFactor : kBikeFactor) * (step * kFromSpeed);
        // The sweep runs level along the bike's travel, so the street objects are knocked the way it rides.
        pointA = {bike->MotionValue(0) * k + pointB.x, pointB.y, bike->MotionValue(1) * k + pointB.z, pointB.w};
    } else {
        Actor* actor = player.AsActor();
        model = actor != nullptr ? actor->GetActiveModel() : nullptr;
        maximumSpeed = kPlayerMaximumSpeed;
        if (model == nullptr)
            return false;
        model->GetMatrix44(frame);
        offset = {0.0f, 9.0f, 0.0f, 0.0f};
        half = {3.2f, 10.0f, 3.2f, 0.0f};
        const Vec3 now = player.Position(), before = player.PrevPosition();
        pointA = {-now.x, -now.y, -now.z, 0.0f};
        pointB = {-before.x, -before.y, -before.z, 0.0f};
    }

    Vec4 turned;
    // The offset is turned with the frame so that the box centre follows the model's orientation.
    Mtx44RotateVec3(turned, offset, frame);
    Matrix44 placed = frame;
    placed.m[3][0] += turned.x;
    placed.m[3][1] += turned.y;
    placed.m[3][2] += turned.z;
    placed.m[3][3] = 1.0f;
    Matrix44 scale;
    // Scaling by the half sizes leaves the box's first three rows as half-extent vectors and its
    // fourth as the centre.
    scale.SetScaleTranslation(half, Vec4{0.0f, 0.0f, 0.0f, 0.0f});
    scale.MultiplyTo(box, placed);
    centre = {box.m[3][0], box.m[3][1], box.m[3][2], 1.0f};
    // A sphere somewhat larger than the box: on foot the half diagonal is about 10.98, giving a
    // radius near 13.27.
    radius = Vec3Length(half) * 1.2f + 0.1f;

    // Both ends shift alike, so the sweep between them keeps its length and direction.
    pointA = {pointA.x + turned.x, pointA.y + turned.y, pointA.z + turned.z, pointA.w + turned.w};
    pointB = {pointB.x + turned.x, pointB.y + turned.y, pointB.z + turned.z, pointB.w + turned.w};

    const Vec4 sweep = {pointA.x - pointB.x, pointA.y - pointB.y, pointA.z - pointB.z, pointA.w - pointB.w};
    float moved = 0.0f;
    if (Vec4::NormalizeWithLength(&sweepDirection, &moved, sweep, true)) {
        // On foot, 0.5 units in 1/30 second is 15 per second, speed 5.4 and ratio 0.6. The cap
        // keeps the ratio from passing 1.
        speed = moved / step * kToSpeed;
        if (speed > maximumSpeed)
            speed = maximumSpeed;
        speedRatio = speed / maximumSpeed;
    } else if (pinned) {
        speed = maximumSpeed;
        speedRatio = 1.0f;
    }

    // Height is dropped so that the path and its side plane stay level. If the ground move cannot
    // be normalised, the previous side values remain.
    groundA = {pointA.x, 0.0f, pointA.z, pointA.w};
    groundB = {pointB.x, 0.0f, pointB.z, pointB.w};
    const Vec4 ground = {groundA.x - groundB.x, 0.0f, groundA.z - groundB.z, groundA.w - groundB.w};
    if (Vec4::NormalizeWithLength(&groundDirection, &groundLength, ground, true)) {
        // The ground direction crossed with +Y: the horizontal normal of the vertical plane of the sweep.
        side = {-groundDirection.z, 0.0f, groundDirection.x, 0.0f};
        // groundA is negated, so the minus sign yields the side normal times the real position,
        // which the street object subtracts from its own.
        sideOffset = -Vec3Dot(side, groundA);
        sideExtent = box.ProjectedExtent(side);
        forwardExtent = box.ProjectedExtent(groundDirection);
    }
    return true;
}

void VehicleHitBody::ToProbe(VehicleProbe* probe) const
{
    probe->model = model;
    // Null on foot, which is how a prop tells that there is no bike to damage.
    probe->bike = motorbike != nullptr ? motorbike->AsProbeBike() : nullptr;
    for (int32_t axis = 0; axis < 3; ++axis)
        probe->boxAxes[axis] = {box.m[axis][0], box.m[axis][1], box.m[axis][2]};
    probe->boxCentre = {centre.x, centre.y, centre.z};
    probe->radius = radius;
    probe->speed = speed;
    probe->speedRatio = speedRatio;
    probe->negatedPosition = {pointA.x, pointA.y, pointA.z};
    // The sign is turned back here, while negatedPosition keeps it.
    probe->height = -pointA.y;
    probe->moveDirection = {groundDirection.x, groundDirection.y, groundDirection.z};
    probe->moveLength = groundLength;
    probe->planeNormal = {side.x, side.y, side.z};
    probe->planeDistance = sideOffset;
    probe->halfWidth = sideExtent;
    probe->halfLength = forwardExtent;
}

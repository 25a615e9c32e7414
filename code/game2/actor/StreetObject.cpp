/*
 * Decides from the vehicle probe whether a prop is struck in this step, and knocks it away if so.
 * The test first switches the prop's solidity by speed, then checks height, sideways distance and
 * the stretch of path covered. A prop that passes gets a hit whose power and spin come from the
 * vehicle's motion, followed by bike damage, camera shake and rumble.
 */
#include "game2/actor/StreetObject.h"

#include <cmath>

#include "game2/actor/VehicleProbe.h"
#include "game2/camera/CameraShake.h"
#include "game2/model/GameUtility.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/Matrix44.h"
#include "game2/model/Model.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/pad/GcPad.h"

using Geometry::Dot;

namespace {

constexpr float kSlowestPush = 0.001f;
constexpr float kTallReachFloor = 0.05f;
constexpr int32_t kBikeStage = 46;
constexpr int32_t kTallType = 301;
constexpr float kTallTypeHeight = 10.0f;
constexpr int32_t kShakePattern = 12;
constexpr int32_t kRumbleWithoutBike = 4;

int32_t CurrentStage()
{
    // -1 stands for no stage manager and matches no stage compared here.
    return DaRidiziVude::stageManager != nullptr ? DaRidiziVude::stageManager->StageId() : -1;
}

} // namespace

StreetObject::Knock StreetObject::KnockOf(int32_t typeId)
{
    switch (typeId) {
    case 23: return {4, 0.04f};
    case 66: return {8, 0.15f};
    case 102:
    case 303: return {6, 0.1f};
    case 105: return {4, 0.2f};
    case 117: return {8, 0.25f};
    case 145: return {8, 0.1f};
    case 203: return {4, 0.05f};
    case 301: return {8, 0.4f};
    case 302: return {12, 0.15f};
    default: return {4, 0.08f};
    }
}

void StreetObject::SetPlane(const Vec3& point, const Vec3& direction)
{
    const float length = std::sqrt(Dot(direction, direction));
    // A direction of zero length is kept as it is, avoiding a division by zero.
    planeNormal = length > 0.0f ? Vec3{direction.x / length, direction.y / length, direction.z / length} : direction;
    planeDistance = Dot(planeNormal, point);
    planeSet = 1;
}

void StreetObject::VehicleHitTest(const VehicleProbe& probe)
{
    if (life <= 0.0f)
        return;
    const bool fast = probe.speedRatio >= speedThreshold;
    // The probe carries the position negated, so this turns it back into world coordinates.
    const Vec3 vehicle = {-probe.negatedPosition.x, -probe.negatedPosition.y, -probe.negatedPosition.z};
    // Props without collision use the solid flag instead: it is dropped for a fast vehicle so that
    // it can pass through.
    if (hasCollision == 0) {
        if (!fast) {
            if (breaksOnVehiclePlane == 0)
                flags |= kActorSolid;
            return;
        }
        flags &= ~kActorSolid;
    } else if (fast) {
        SetCollisionEnabled(false);
    } else {
        if (collisionEnabled != 0)
            return;
        const float dx = position.x - vehicle.x;
        const float dz = position.z - vehicle.z;
        // Collision comes back only once the vehicle is clear, or it would return around a vehicle
        // still inside. Radii 1 and 5 give a reach of 6.3, measured on x and z alone. A slow
        // vehicle still within reach goes on to the crossing tests.
        const float reach = bodyRadius + 0.2f + probe.radius + 0.1f;
        if (dx * dx + dz * dz > reach * reach) {
            SetCollisionEnabled(true);
            return;
        }
        if (probe.speedRatio < kSlowestPush)
            return;
    }

    if (breaksOnVehiclePlane != 0) {
        const float extra = typeId == kTallType && CurrentStage() == kBikeStage ? kTallTypeHeight : 0.0f;
        if (position.y > probe.height + extra)
            return;
    }

    const float r = bodyRadius;
    float reach = r;
    if (isTall != 0 && model != nullptr) {
        const Mtx34& root = model->GetRootMatrix();
        Vec3 up = {root.m[0][1], root.m[1][1], root.m[2][1]};
        const float length = std::sqrt(Dot(up, up));
        // Dividing by the axis length removes the model's scale. An upright prop has lean 0 and
        // keeps its full radius; one lying straight across the path has lean 1 and falls to the 5
        // percent floor.
        const float lean = length > 0.0f ? std::fabs(Dot(up, probe.planeNormal)) / length : 0.0f;
        reach = r * (1.0f - lean);
        if (reach < kTallReachFloor * r)
            reach = kTallReachFloor * r;
    }
    const float across = std::fabs(Dot(probe.planeNormal, position) - probe.planeDistance);
    if (across > probe.halfWidth + reach)
        return;
    const Vec3 offset = {position.x - vehicle.x, position.y - vehicle.y, position.z - vehicle.z};
    const float along = Dot(probe.moveDirection, offset);
    // moveDirection points from the vehicle's present place back to its previous one, because it
    // is built from negated positions. So 0 to moveLength spans this step's path; a half length of
    // 24, radius 2 and move of 10 accept -26 to 36.
    const float margin = probe.halfLength + r;
    if (along < -margin || along > probe.moveLength + margin)
        return;

    if (breaksOnVehiclePlane != 0)
        SetPlane(vehicle, Vec3{0.0f, 1.0f, 0.0f});

    float yaw = 0.0f;
    float pitch = 0.0f;
    DirectionToYawPitch(yaw, pitch, Vec4{probe.moveDirection.x, probe.moveDirection.y, probe.moveDirection.z, 0.0f});
    // Half a turn makes the backward direction the heading of travel.
    const float knockYaw = WrapAngle(yaw + kPi);
    float share = 0.0f;
    // Testing for full speed first keeps the divisor positive. With the default fields, a ratio of
    // 0.56 gives share 0.44 / 0.88 = 0.5 and power 0.3 + 2.7 * 0.5 = 1.65.
    if (probe.speedRatio >= 1.0f)
        share = 1.0f;
    else if (probe.speedRatio > speedThreshold)
        share = (probe.speedRatio - speedThreshold) / (1.0f - speedThreshold);
    const float power = minKnockPower + (maxKnockPower - minKnockPower) * share;
    const float spin = baseSpin - pitch - RandAngle50();
    ReceiveHit(power, 0, 0, 0, knockYaw, 0, Vec3{0.0f, 0.0f, 0.0f}, false, nullptr, spin);

    // The bike passes through such a prop without damage, shake or rumble.
    if (probe.bike != nullptr && hasCollision == 0 && breaksOnVehiclePlane == 0)
        return;
    const Knock knock = KnockOf(typeId);
    int32_t rumble = kRumbleWithoutBike;
    if (probe.bike != nullptr) {
        float gauge = probe.bike->Gauge() + knock.bikeDamage;
        // The gauge is held within 0 to 1: 0.95 plus 0.08 is stored as 1.
        probe.bike->SetGauge(gauge < 0.0f ? 0.0f : gauge > 1.0f ? 1.0f : gauge);
        rumble = knock.rumbleFrames;
    }
    if (CameraShakeLink* shake = GetCameraShakeLink())
        shake->StartShake(kShakePattern, 1.0f);
    GcPad::StartRumble(rumble);
}

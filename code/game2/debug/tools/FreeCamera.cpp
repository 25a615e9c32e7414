/*
 * Update moves the camera from the held buttons in a fixed order, Fly, Dolly, then Turn, each
 * starting from the eye the one before left behind. Fly shifts eye and target together, Dolly
 * moves the eye alone along the view line, and Turn swings the eye and the up vector around the
 * target. Apply and DrawTarget only read the result, so they belong after Update in a frame.
 */
#include "game2/debug/tools/FreeCamera.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kFlyThreshold = 1e-4f;
constexpr float kMarkerLength = 2.0f;
constexpr uint32_t kMarkerY = 0x00FF00FF;
constexpr uint32_t kMarkerZ = 0x0000FFFF;
constexpr uint32_t kMarkerX = 0xFF0000FF;

bool CamHeld(int32_t button)
{
    return GcPad::IsHeld(button);
}

Vec3 CamSub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 CamAdd(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 CamTimes(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 CamCross(const Vec3& a, const Vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float CamLength(const Vec3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// The unit vector of v, or zero when v has no length: a direction that does not exist moves nothing.
Vec3 CamUnitOrZero(const Vec3& v)
{
    const float length = CamLength(v);
    return length > 0.0f ? CamTimes(v, 1.0f / length) : Vec3{0.0f, 0.0f, 0.0f};
}

} // namespace

// Flags 5 is kActive plus kDrawTarget (1 + 4): a new camera moves, applies and marks its target.
FreeCamera::FreeCamera() : eye{0.0f, 10.0f, 10.0f}, target{0.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f}, speed(2.0f), flags(5) {}

FreeCamera::~FreeCamera() = default;

bool FreeCamera::Set(const Vec3& newEye, const Vec3& newTarget, const Vec3& newUp)
{
    eye = newEye;
    target = newTarget;
    up = newUp;
    return true;
}

bool FreeCamera::Update()
{
    if ((flags & kActive) == 0)
        return false;
    if ((flags & kPaused) != 0)
        return true;
    Fly();
    Dolly();
    Turn();
    return true;
}

void FreeCamera::Fly()
{
    Vec3 sum = {0.0f, 0.0f, 0.0f};
    bool any = false;
    if (CamHeld(kGcPadLeftStickUp)) {
        // Height is left out, so flying forward stays level however steep the view is. Looking
        // straight down gives a zero vector and no move.
        sum = CamAdd(sum, CamUnitOrZero({target.x - eye.x, 0.0f, target.z - eye.z}));
        any = true;
    }
    if (CamHeld(kGcPadLeftStickDown)) {
        sum = CamAdd(sum, CamUnitOrZero({eye.x - target.x, 0.0f, eye.z - target.z}));
        any = true;
    }
    if (CamHeld(kGcPadLeftStickRight)) {
        // With up (0, 1, 0), the eye at (0, 0, 10) and the target at the origin, the product is
        // (10, 0, 0), which is to the right of the view.
        sum = CamAdd(sum, CamUnitOrZero(CamCross(up, CamSub(eye, target))));
        any = true;
    }
    if (CamHeld(kGcPadLeftStickLeft)) {
        sum = CamAdd(sum, CamUnitOrZero(CamCross(up, CamSub(target, eye))));
        any = true;
    }
    if (CamHeld(kGcPadRemoteRightShoulder)) {
        sum.y += 1.0f;
        any = true;
    } else if (CamHeld(kGcPadRemoteLeftTrigger)) {
        sum.y -= 1.0f;
        any = true;
    }
    if (!any)
        return;
    // Opposite directions held together cancel out; the threshold keeps a tiny rounding remainder
    // from being stretched into a full step.
    if (std::fabs(sum.x) > kFlyThreshold || std::fabs(sum.y) > kFlyThreshold || std::fabs(sum.z) > kFlyThreshold) {
        // The sum is made unit length first, so forward and right together (length about 1.41)
        // still cover just speed. Moving both points by the same amount keeps the view direction
        // and distance.
        const Vec3 move = CamTimes(CamUnitOrZero(sum), speed);
        eye = CamAdd(eye, move);
        target = CamAdd(target, move);
    }
}

void FreeCamera::Dolly()
{
    Vec3 along;
    if (CamHeld(kGcPadRemoteX))
        along = CamSub(target, eye);
    else if (CamHeld(kGcPadRemoteY))
        along = CamSub(eye, target);
    else
        return;
    const Vec3 before = eye;
    eye = CamAdd(eye, CamTimes(CamUnitOrZero(along), speed));
    // A step that ends too near is undone whole, not shortened: at speed 2 a distance of 5 becomes
    // 3, and the next step, which would leave 1, is dropped.
    if (CamLength(CamSub(target, eye)) < kNearestDolly)
        eye = before;
}

void FreeCamera::Turn()
{
    const Vec3 forward = CamUnitOrZero(CamSub(target, eye));
    const Vec3 side = CamCross(up, forward);
    Vec3 axis;
    // The side vector vanishes when the view runs along up or when eye and target coincide; world
    // X then stands in as the axis to orbit about.
    if (side.x == 0.0f && side.y == 0.0f && side.z == 0.0f) {
        axis = {1.0f, 0.0f, 0.0f};
        eye.x = 0.01f;
    } else {
        axis = CamUnitOrZero(side);
    }
    const Vec3 worldY = {0.0f, 1.0f, 0.0f};
    const float angle = speed * kRadiansPerDegree;
    Mtx34 turn, step, product;
    Mtx34SetIdentity(&turn);
    bool any = false;
    const struct {
        int32_t button;
        const Vec3* axis;
        float angle;
    } kTurns[4] = {{kGcPadUp, &axis, angle}, {kGcPadDown, &axis, -angle}, {kGcPadRight, &worldY, angle},
                   {kGcPadLeft, &worldY, -angle}};
    for (const auto& t : kTurns) {
        if (!CamHeld(t.button))
            continue;
        Mtx34MakeRotationAboutVector(&step, t.axis, t.angle);
        // Held buttons build up into one rotation, with product keeping the output apart from the
        // inputs.
        Mtx34Concat(&turn, &step, &product);
        turn = product;
        any = true;
    }
    if (!any)
        return;
    // translation(target) x M x translation(-target), applied to the eye.
    const Vec3 offset = CamSub(eye, target);
    Vec3 turned;
    // Only the offset from the target is rotated, so the target stays put and the orbit radius is
    // kept.
    Mtx34MultVecSR(&turn, &offset, &turned);
    eye = CamAdd(target, turned);
    // Up turns with the eye, which lets the orbit carry on over the top; making it unit length
    // again stops rounding from building up over many frames.
    Vec3 newUp;
    Mtx34MultVecSR(&turn, &up, &newUp);
    up = CamUnitOrZero(newUp);
}

bool FreeCamera::Apply()
{
    // The paused bits are not tested here: a paused camera still sets the view.
    if ((flags & kActive) == 0 || (flags & kNoApply) != 0)
        return false;
    GcSetCamera(&eye, &target, &up);
    return true;
}

bool FreeCamera::DrawTarget()
{
    if ((flags & kActive) == 0 || (flags & kDrawTarget) == 0)
        return false;
    GcSetDrawState(0, 3, 0, 0, 1);
    const Vec3& t = target;
    GcDrawLine3D(kMarkerY, t.x, t.y, t.z, t.x, t.y + kMarkerLength, t.z);
    GcDrawLine3D(kMarkerZ, t.x, t.y, t.z, t.x, t.y, t.z + kMarkerLength);
    GcDrawLine3D(kMarkerX, t.x, t.y, t.z, t.x + kMarkerLength, t.y, t.z);
    return true;
}

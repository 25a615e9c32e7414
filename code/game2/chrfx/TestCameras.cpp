/*
 * Feeds the game library's camera in two ways: from an orbit whose eye and view axes are derived
 * from angles, and from a stored view gated by flag bits. Both end in one GcSetCamera call.
 */
#include "game2/chrfx/TestCameras.h"

#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kOrbitMarkerSegments = 12;
constexpr float kOrbitMarkerRadius = 0.3f;
constexpr uint32_t kOrbitMarkerWidth = 10;
constexpr uint32_t kOrbitNormalWidth = 1;

} // namespace

TestOrbitCamera::TestOrbitCamera()
{
    Mtx34SetIdentity(&base);
}

void TestOrbitCamera::Update()
{
    Mtx34 aboutY, aboutX, turned;
    Mtx34MakeAxisRotation(&aboutY, 'Y', yaw * kRadiansPerDegree);
    Mtx34MakeAxisRotation(&aboutX, 'X', pitch * kRadiansPerDegree);
    // Pitch is applied inside the frame already turned by yaw; swapping the two products would
    // tilt the orbit about the base's own X axis instead.
    Mtx34Concat(&base, &aboutY, &turned);
    Mtx34Concat(&turned, &aboutX, &turned);
    rightAxis = {turned.m[0][0], turned.m[1][0], turned.m[2][0]};
    upAxis = {turned.m[0][1], turned.m[1][1], turned.m[2][1]};
    const Vec3 back = {turned.m[0][2], turned.m[1][2], turned.m[2][2]};
    forwardAxis = {-back.x, -back.y, -back.z};
    // With an identity base, yaw 90, pitch 0 and distance 10, back is (1, 0, 0) and the eye stands
    // 10 units along +X from the target.
    eye = {target.x + back.x * distance, target.y + back.y * distance, target.z + back.z * distance};
}

void TestOrbitCamera::Apply()
{
    Update();
    GcSetCamera(&eye, &target, &up);
}

void TestOrbitCamera::DrawTarget() const
{
    GcSetDrawState(0, 3, 0, 0, 1);
    GxSetPrimitiveSize(kOrbitMarkerWidth, 0);
    GcDrawSphere3D(kOrbitMarkerSegments, 0xFFFFFFFFu, target.x, target.y, target.z, kOrbitMarkerRadius);
    GxSetPrimitiveSize(kOrbitNormalWidth, 0);
}

bool TestCameraState::Apply() const
{
    if ((flags & kEnabled) == 0 || (flags & kSuspended) != 0)
        return false;
    GcSetCamera(&eye, &target, &up);
    return true;
}

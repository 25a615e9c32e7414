/*
 * Keeps the camera and perspective matrices in GcRender and loads them, or the fixed 2D
 * projection, into the graphics emulation when the mode changes. The camera and perspective
 * setters both rebuild the shared view-projection product, which GcClipCode tests points against
 * in either mode. Matrix slot 0 holds the view in 3D and a depth translation in 2D, so a switch
 * between them reloads it along with the position format and depth mode. Fog is settled last,
 * since it depends on the stored mode.
 */
#include "libsrc2/ravav/render/GcProjection.h"

#include <cmath>

#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxPixelState.h"
#include "console/gx/GxStateBlock.h"
#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "console/mtx/Mtx44.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcVertexCodes.h"

// With entry 1 the middle of the virtual screen, x 427, scales to 427 * 640 / 854 = 320, the
// middle of the 640-wide projection.
const GcAspectEntry GcAspectTable[2] = {
    {1.0f, 640, 4.0f / 3.0f},
    {640.0f / 854.0f, 854, 16.0f / 9.0f},
};

namespace {

using namespace gc_vertex;

constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kPerspective = 0, kOrthographic = 1;

GxColor FogColour()
{
    const uint8_t* c = GcRender.fogColor;
    return {c[0], c[1], c[2], c[3]};
}

// The near and far planes are those of the last GcSetPerspective, which does not send fog itself.
void SendFog()
{
    GxSetFog(GcRender.fogType, GcRender.fogStart, GcRender.fogEnd, GcRender.nearZ, GcRender.farZ, FogColour());
}

// Fog off in the pipeline key, the parameters kept for the next time it is on.
void ClearFog()
{
    GxStateBlock& s = GxState();
    // A key is marked dirty only when one of its fog bits was really set, so repeated calls with
    // fog off leave it alone.
    if ((s.vertexKey.flags & GxKeyBits::kVertexFog) != 0) {
        s.vertexKey.flags &= ~GxKeyBits::kVertexFog;
        s.vertexKey.dirty = 1;
    }
    if ((s.pixelKey.flags & GxKeyBits::kPixelFogMask) != 0) {
        s.pixelKey.flags &= ~GxKeyBits::kPixelFogMask;
        s.pixelKey.dirty = 1;
    }
    GxStoreFogParams(GcRender.fogStart, GcRender.fogEnd, GcRender.nearZ, GcRender.farZ, FogColour());
}

// Vertices in 2D carry only x and y; the translation supplies their z.
void Load2DMatrix()
{
    Mtx34 m;
    Mtx34MakeTranslation(&m, 0, 0, GcRender.depth2D);
    GxLoadPosMatrix(m, 0);
    GxMarkTexMatrixState();
}

// Adds the row 0, 0, 0, 1, which keeps w at 1 for a point, so the 3x4 view can be multiplied with
// the 4x4 projection.
Mtx44 Extend(const Mtx34& m)
{
    Mtx44 out;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            out.m[row][column] = m.m[row][column];
    out.m[3][0] = out.m[3][1] = out.m[3][2] = 0.0f;
    out.m[3][3] = 1.0f;
    return out;
}

// Has to run after a change of view or projection, or GcClipCode would judge points by the old
// matrices.
void UpdateViewProjection()
{
    const Mtx44 view = Extend(GcRender.view);
    Mtx44Concat(&GcRender.projection, &view, &GcRender.viewProjection);
}

} // namespace

const GcAspectEntry& GcCurrentAspect()
{
    // The index is not checked here; it must be 0 or 1.
    return GcAspectTable[GcRender.aspectIndex];
}

float GcAspectScaleX(float x)
{
    return GcRender.aspectCorrection != 0 ? x * GcCurrentAspect().xScale : x;
}

void GcSetProjectionMode(int32_t mode)
{
    if (mode == GcRender.projectionMode)
        return;
    // Stored before GcApplyFog below, which reads it to choose between sending and clearing fog.
    GcRender.projectionMode = mode;
    GcApplyScissor();
    GcApplyViewport();
    if (mode == 0) {
        GcSetZMode(0x301);
        GxSetProjection(GcRender.projection, kPerspective);
        // Format 0 serves both modes, with three floats per position here and two in 2D, so
        // vertices written in this format must match the current mode.
        GxSetVertexAttrFormat(0, kPosition, kXYZ, kF32, 0);
        GxLoadPosMatrix(GcRender.viewCopy, 0);
        GxMarkTexMatrixState();
    } else if (mode == 1) {
        GcSetZMode(0x100);
        GxSetVertexAttrFormat(0, kPosition, kXY, kF32, 0);
        Mtx44 ortho;
        // The bounds run top, bottom, left, right, near, far; top 0 and bottom 480 make y grow
        // downward.
        Mtx44MakeOrtho(&ortho, 0, 480, 0, 640, 0, 10000);
        GxSetProjection(ortho, kOrthographic);
        Load2DMatrix();
    }
    GcApplyFog();
}

void GcSet2DDepth(float z)
{
    // Stored first because the mode switch loads the 2D matrix from it.
    GcRender.depth2D = z;
    if (GcRender.projectionMode != 1)
        GcSetProjectionMode(1);
    else
        Load2DMatrix();
}

void GcSetCamera(const Vec3* eye, const Vec3* target, const Vec3* up)
{
    static const Vec3 kUp = {0, 1, 0};
    if (up == nullptr)
        up = &kUp;
    Mtx34MakeLookAt(&GcRender.view, eye, up, target);
    GcRender.viewCopy = GcRender.view;
    GxLoadPosMatrix(GcRender.viewCopy, 0);
    GxMarkTexMatrixState();

    GcRender.cameraEye = *eye;
    GcRender.cameraTarget = *target;
    GcRender.cameraUp = *up;
    // The transpose of a rotation is its inverse, so this turns screen-aligned offsets back into
    // world directions for quads that face the camera.
    Mtx34Transpose(&GcRender.view, &GcRender.billboard);
    UpdateViewProjection();

    // Points from target to eye. An eye straight along +z from the target gives angle 0, along +x
    // a quarter turn; the height difference plays no part in the angle.
    Vec3& v = GcRender.viewVector;
    v = {eye->x - target->x, eye->y - target->y, eye->z - target->z};
    Mtx34MakeAxisRotation(&GcRender.facing, 'Y', std::atan2(v.x, v.z));
}

void GcGetCamera(Vec3* eye, Vec3* target, Vec3* up)
{
    if (eye != nullptr)
        *eye = GcRender.cameraEye;
    if (target != nullptr)
        *target = GcRender.cameraTarget;
    if (up != nullptr)
        *up = GcRender.cameraUp;
}

void GcSetScreenCamera()
{
    const float half = float(GcCurrentAspect().screenWidth2D) / 2.0f;
    // The tangent takes half the angle in radians. At 90 degrees and a 640-wide screen, half is
    // 320 and the tangent 1, so the eye sits at z -320. The field of view must have been set
    // beforehand.
    const float distance = half / std::tan(GcRender.fieldOfView * kPi / 360.0f);
    const Vec3 eye = {half, 240.0f, -distance}, target = {half, 240.0f, 0.0f}, up = {0, 1, 0};
    GcSetCamera(&eye, &target, &up);
}

void GcSetPerspective(float fieldOfView, float aspect, float nearZ, float farZ)
{
    GcRender.fieldOfView = fieldOfView;
    GcRender.aspect = aspect;
    GcRender.nearZ = nearZ;
    GcRender.farZ = farZ;
    if (GcRender.aspectCorrection != 0)
        aspect = GcCurrentAspect().aspect;
    // t and r are half the height and half the width of the view at the near plane; 90 degrees
    // with aspect 4/3 puts 0.75 and 1 on the diagonal.
    const float t = nearZ * std::tan(fieldOfView * kPi / 360.0f);
    const float r = t * aspect;
    Mtx44& p = GcRender.projection;
    p = Mtx44{};
    p.m[0][0] = nearZ / r;
    p.m[1][1] = nearZ / t;
    // Depth after the divide runs from -1 at the near plane to 0 at the far plane: at z = -nearZ,
    // clip z is -nearZ and w is nearZ. The two planes must differ.
    p.m[2][2] = -nearZ / (farZ - nearZ);
    p.m[2][3] = -(farZ * nearZ) / (farZ - nearZ);
    p.m[3][2] = -1.0f;
    // In 2D the matrix is only stored; GcSetProjectionMode(0) loads it later.
    if (GcRender.projectionMode == 0)
        GxSetProjection(p, kPerspective);
    UpdateViewProjection();
}

float GcGetAspect()
{
    return GcRender.aspectCorrection != 0 ? GcCurrentAspect().aspect : GcRender.aspect;
}

uint32_t GcClipCode(float x, float y, float z)
{
    const float(&m)[4][4] = GcRender.viewProjection.m;
    float c[4];
    for (int row = 0; row < 4; ++row)
        c[row] = m[row][0] * x + m[row][1] * y + m[row][2] * z + m[row][3];
    // With w negative the divide would mirror the point, and with w 0 it has no result, so the
    // side tests are skipped.
    if (c[3] <= 0.0f)
        return kGcClipNear;
    const float nx = c[0] / c[3], ny = c[1] / c[3], nz = c[2] / c[3];
    uint32_t code = 0;
    // Edges count as outside. A point at nx 1.2 and ny -1.5 gets right and bottom, 1 | 8 = 9.
    if (nx <= -1.0f)
        code |= kGcClipLeft;
    else if (nx >= 1.0f)
        code |= kGcClipRight;
    if (ny <= -1.0f)
        code |= kGcClipBottom;
    else if (ny >= 1.0f)
        code |= kGcClipTop;
    if (nz <= -1.0f)
        code |= kGcClipNear;
    else if (nz >= 1.0f)
        code |= kGcClipFar;
    return code;
}

bool GcWorldToScreen(const Vec3& point, float* screenX, float* screenY, float* depth)
{
    // GxGetProjection below must return the perspective, not the 2D projection. The mode stays 3D
    // afterwards.
    if (GcRender.projectionMode != 0)
        GcSetProjectionMode(0);
    // Only the near bit rejects a point; one off to the side still returns true with a position.
    if ((GcClipCode(point.x, point.y, point.z) & kGcClipNear) != 0) {
        *screenX = *screenY = *depth = -100.0f;
        return false;
    }
    float projection[7];
    float viewport[6];
    GxGetProjection(projection);
    GxGetViewport(viewport);
    GxProject(point.x, point.y, point.z, GcRender.view, projection, viewport, screenX, screenY, depth);
    return true;
}

void GcSetFog(uint32_t type, float start, float end, uint32_t rgba)
{
    GcRender.fogType = type;
    GcRender.fogStart = start;
    GcRender.fogEnd = end;
    // Red is the top byte: 0xFF804020 is stored as 255, 128, 64, 32.
    GcRender.fogColor[0] = uint8_t(rgba >> 24);
    GcRender.fogColor[1] = uint8_t(rgba >> 16);
    GcRender.fogColor[2] = uint8_t(rgba >> 8);
    GcRender.fogColor[3] = uint8_t(rgba);
    GcApplyFog();
}

void GcGetFog(uint32_t* type, float* start, float* end, uint32_t* rgba)
{
    if (type != nullptr)
        *type = GcRender.fogType;
    if (start != nullptr)
        *start = GcRender.fogStart;
    if (end != nullptr)
        *end = GcRender.fogEnd;
    if (rgba != nullptr) {
        const uint8_t* c = GcRender.fogColor;
        *rgba = uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
    }
}

bool GcEnableFog(bool on)
{
    const bool previous = GcRender.fogOn != 0;
    GcRender.fogOn = on ? 1 : 0;
    if (on)
        SendFog();
    else
        ClearFog();
    return previous;
}

void GcApplyFog()
{
    if (GcRender.fogOn != 0 && GcRender.projectionMode == 0)
        SendFog();
    else
        ClearFog();
}

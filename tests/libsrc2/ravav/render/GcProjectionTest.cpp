// Projection modes, camera, perspective, the 2D aspect handling, clip codes and fog.
#include <cmath>
#include <cstring>
#include <string>

#include "GcRenderFixture.h"
#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxVertexState.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

using GcProjectionTest = GcRenderFixture;
using GcFogTest = GcRenderFixture;

// Drives projection modes, perspective, cameras and fog through the render layer, then reads the
// outcome from the layer's own GcRender and GcCache and from the emulation's GxState and GxCtx.
// Project sends a point through whatever matrix, projection and viewport are loaded at that
// moment, so its result depends on the mode set before it. Fog is judged by bits in the vertex and
// pixel pipeline keys, read through FogInKey and FogOffInKey. The fixture's start-up leaves
// projectionMode at 2, so the first switch to 0 or 1 is a real change.
constexpr float kPi = 3.14159265358979f;

// Where a point lands in console units under the emulation's current position matrix 0, projection and
// viewport.
Vec3 Project(float x, float y, float z)
{
    // matrices is an array of four-float rows, so copying a whole Mtx34 from row 0 takes rows 0 to
    // 2, the rows that make up position matrix 0.
    Mtx34 matrix;
    std::memcpy(matrix.m, GxState().vertex.matrices[0], sizeof matrix.m);
    float projection[7], viewport[6];
    GxGetProjection(projection);
    GxGetViewport(viewport);
    Vec3 out;
    GxProject(x, y, z, matrix, projection, viewport, &out.x, &out.y, &out.z);
    return out;
}

TEST_F(GcProjectionTest, SettingTheCurrentModeChangesNothing)
{
    // Both passes begin with a real switch. The scissor width 0 and projection type 9 are then
    // planted behind the layer's back, so a second call that resent anything would overwrite them
    // and be noticed.
    for (int32_t mode : {0, 1}) {
        GcSetProjectionMode(mode);
        GxCtx().consoleScissor[2] = 0;
        GxState().vertex.projectionType = 9;
        GcSetProjectionMode(mode);
        EXPECT_EQ(GxCtx().consoleScissor[2], 0u) << "not even the scissor, mode " << mode;
        EXPECT_EQ(GxState().vertex.projectionType, 9u);
    }
}

TEST_F(GcProjectionTest, EachModeLoadsItsProjectionMatrixAndPositionFormat)
{
    // A live reference, not a copy: the same v shows the state after each of the mode switches
    // below.
    const GxVertexConstants& v = GxState().vertex;
    GcSetProjectionMode(0);
    EXPECT_EQ(v.projectionType, 0u);
    EXPECT_EQ(std::memcmp(v.projection, GcRender.projection.m, sizeof v.projection), 0);
    EXPECT_EQ(std::memcmp(v.matrices[0], GcRender.viewCopy.m, sizeof GcRender.viewCopy.m), 0);
    // Component counts are packed two bits per attribute. Position is attribute 9, so its field
    // starts at bit 18.
    EXPECT_EQ(GxGetBits(v.formatCounts[0], 2 * 9, 2), 1u) << "x, y, z";
    EXPECT_EQ(GcCache.depthKey, 0x301u);

    GcSetProjectionMode(1);
    EXPECT_EQ(v.projectionType, 1u);
    EXPECT_EQ(GxGetBits(v.formatCounts[0], 2 * 9, 2), 0u) << "x, y";
    EXPECT_EQ(GcCache.depthKey, 0x100u);
    // The 640 x 480 orthographic space, y down, over the whole 854-unit frame.
    const Vec3 topLeft = Project(0, 0, 0), bottomRight = Project(640, 480, 0);
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 0, 1e-3);
    EXPECT_NEAR(bottomRight.x, 854, 1e-3);
    EXPECT_NEAR(bottomRight.y, 480, 1e-3);

    // Other values are stored and only re-apply the scissor and viewport.
    GxCtx().consoleScissor[2] = 0;
    // The projection type still being 1 afterwards shows that mode 5 loaded no projection of its
    // own and left the one from mode 1 in place.
    GcSetProjectionMode(5);
    EXPECT_EQ(GcRender.projectionMode, 5);
    EXPECT_EQ(GxCtx().consoleScissor[2], GcRender.scissor[2]);
    EXPECT_EQ(v.projectionType, 1u);
}

// The virtual 2D screen: with correction on and aspect entry 1, x 0 to 854 spans the frame; without it the
// 640-unit space is stretched over it.
TEST_F(GcProjectionTest, AspectCorrectionMapsTheVirtualWidthOntoTheFrame)
{
    GcSetProjectionMode(1);
    struct Case {
        uint8_t correction;
        float rightEdge;
    };
    // The loaded 2D projection spans 640 units, so GcAspectScaleX has to turn 854 into 640 when
    // correction is on and leave 640 alone when it is off. Either way the right edge lands at 854.
    for (const Case& c : {Case{1, 854}, Case{0, 640}}) {
        GcRender.aspectCorrection = c.correction;
        EXPECT_NEAR(Project(GcAspectScaleX(0), 0, 0).x, 0, 1e-3);
        EXPECT_NEAR(Project(GcAspectScaleX(c.rightEdge), 0, 0).x, 854, 1e-3) << "correction " << int(c.correction);
    }
}

TEST_F(GcProjectionTest, Set2DDepthSwitchesTo2DAndLoadsTheDepth)
{
    GcSetProjectionMode(0);
    // Called from 3D mode so that the switch to mode 1 is visible as a side effect of setting the
    // depth.
    GcSet2DDepth(5);
    EXPECT_EQ(GcRender.projectionMode, 1);
    EXPECT_EQ(GcRender.depth2D, 5.0f);
    const float(&m)[4] = GxState().vertex.matrices[0];
    const float(&m2)[4] = GxState().vertex.matrices[2];
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[3], 0.0f);
    EXPECT_EQ(m2[2], 1.0f);
    EXPECT_EQ(m2[3], 5.0f) << "identity with z translation 5";
    // The mode is already 1 here, and setting the current mode sends nothing, so GcSet2DDepth must
    // reload the matrix itself for the new depth to arrive.
    GcSet2DDepth(-2);
    EXPECT_EQ(GxState().vertex.matrices[2][3], -2.0f) << "reloaded in 2D mode";
}

TEST_F(GcProjectionTest, PerspectiveUsesTheAspectEntryWhileCorrectionIsOn)
{
    struct Case {
        uint8_t correction;
        float builtAspect;
    };
    // Tangent of half the 60-degree field of view, about 0.577. m[1][1] is then about 1.732, and
    // m[0][0] about 0.974 for 16/9 or 1.299 for 4/3.
    const float t = std::tan(30.0f * kPi / 180.0f);
    for (const Case& c : {Case{1, 16.0f / 9.0f}, Case{0, 4.0f / 3.0f}}) {
        GcRender.aspectCorrection = c.correction;
        // On the second pass the mode is already 0 and this call does nothing, so the changed
        // projection reaches the emulation through GcSetPerspective alone.
        GcSetProjectionMode(0);
        GcSetPerspective(60, 4.0f / 3.0f, 1, 1000);
        EXPECT_EQ(GcRender.aspect, 4.0f / 3.0f) << "the given aspect is stored";
        EXPECT_NEAR(GcRender.projection.m[0][0], 1.0f / (t * c.builtAspect), 1e-5);
        EXPECT_NEAR(GcRender.projection.m[1][1], 1.0f / t, 1e-5);
        // With near 1 and far 1000 these two terms give depth -1 at the near plane, (1 - 1000) /
        // 999, and 0 at the far plane, (1000 - 1000) / 999.
        EXPECT_NEAR(GcRender.projection.m[2][2], -1.0f / 999.0f, 1e-7);
        EXPECT_NEAR(GcRender.projection.m[2][3], -1000.0f / 999.0f, 1e-5);
        EXPECT_EQ(GcRender.projection.m[3][2], -1.0f);
        EXPECT_EQ(GxState().vertex.projection[0], GcRender.projection.m[0][0]) << "sent in 3D mode";
        EXPECT_EQ(GcGetAspect(), c.correction ? 16.0f / 9.0f : 4.0f / 3.0f);
    }
}

// The start-up camera at the origin looking down -z with 45 degrees and 4/3.
TEST_F(GcProjectionTest, ClipCodesNameTheSidesAPointIsBeyond)
{
    struct Case {
        Vec3 point;
        uint32_t code;
    };
    // Ten units ahead, the view reaches about 4.14 up or down and 5.52 sideways, so 100 is well
    // outside. Codes combine as bits at a corner. The point at -0.5 is in front of the eye but
    // still short of the near plane at 1.
    const Case cases[] = {
        {{0, 0, -10}, 0},
        {{100, 0, -10}, kGcClipRight},
        {{-100, 0, -10}, kGcClipLeft},
        {{0, 100, -10}, kGcClipTop},
        {{0, -100, -10}, kGcClipBottom},
        {{100, -100, -10}, kGcClipRight | kGcClipBottom},
        {{0, 0, 10}, kGcClipNear},
        {{0, 0, -0.5f}, kGcClipNear},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GcClipCode(c.point.x, c.point.y, c.point.z), c.code)
            << c.point.x << ", " << c.point.y << ", " << c.point.z;
}

TEST_F(GcProjectionTest, WorldToScreenProjectsPointsInFrontAndRefusesPointsBehind)
{
    // Starting in 2D makes the switch to 3D observable. A refused point still has that effect, and
    // all three outputs are overwritten with -100 instead of keeping their zeros.
    GcSetProjectionMode(1);
    float x = 0, y = 0, depth = 0;
    EXPECT_FALSE(GcWorldToScreen({0, 0, 10}, &x, &y, &depth));
    EXPECT_EQ(x, -100.0f);
    EXPECT_EQ(y, -100.0f);
    EXPECT_EQ(depth, -100.0f);
    EXPECT_EQ(GcRender.projectionMode, 0) << "left in 3D mode";

    const float t = std::tan(22.5f * kPi / 180.0f);
    struct Case {
        Vec3 point;
        float x, y;
    };
    // The first point is on the view axis and lands mid-frame. The second lies on the top right
    // edge of the view: at depth 10 the half height is 10t and the half width 4/3 of that, giving
    // x 854 and y 0.
    const Case cases[] = {{{0, 0, -10}, 427, 240}, {{10 * t * 4 / 3, 10 * t, -10}, 854, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(GcWorldToScreen(c.point, &x, &y, &depth));
        EXPECT_NEAR(x, c.x, 1e-2);
        EXPECT_NEAR(y, c.y, 1e-2);
    }
}

TEST_F(GcProjectionTest, CameraDerivesItsMatrices)
{
    // Eye minus target is (6, 0, 8), of length 10. The 0.6, 0.8 and 10 expected below all come
    // from this.
    const Vec3 eye = {10, 5, 20}, target = {4, 5, 12};
    GcSetCamera(&eye, &target, nullptr);
    Vec3 gotEye, gotUp;
    GcGetCamera(&gotEye, nullptr, &gotUp);
    EXPECT_EQ(gotEye.z, 20.0f);
    EXPECT_EQ(gotUp.y, 1.0f) << "null up is (0, 1, 0)";
    EXPECT_EQ(std::memcmp(GxState().vertex.matrices[0], GcRender.view.m, sizeof GcRender.view.m), 0);

    // The billboard matrix undoes the view's rotation; the facing matrix turns +z toward the eye's side.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Only the 3 x 3 parts are multiplied. The view's translation stays out of the
            // product, and the billboard's own x translation is checked to be zero after the loop.
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += GcRender.billboard.m[row][k] * GcRender.view.m[k][column];
            EXPECT_NEAR(sum, row == column ? 1.0f : 0.0f, 1e-5);
        }
    EXPECT_EQ(GcRender.billboard.m[0][3], 0.0f);
    const Mtx34& f = GcRender.facing;
    EXPECT_NEAR(f.m[0][2], 0.6f, 1e-5) << "+z turned to (6, 0, 8) / 10";
    EXPECT_NEAR(f.m[2][2], 0.8f, 1e-5);
    EXPECT_EQ(GcRender.viewVector.x, 6.0f);

    // The view-projection takes the target to the centre of the clip space.
    const Mtx44& vp = GcRender.viewProjection;
    // The bottom row yields the distance along the view direction, here the 10 units from eye to
    // target. Dividing by it turns the clip x into a frame position, where 0 is the centre.
    const float w = vp.m[3][0] * 4 + vp.m[3][1] * 5 + vp.m[3][2] * 12 + vp.m[3][3];
    EXPECT_NEAR((vp.m[0][0] * 4 + vp.m[0][1] * 5 + vp.m[0][2] * 12 + vp.m[0][3]) / w, 0, 1e-5);
    EXPECT_NEAR(w, 10, 1e-4);
}

TEST_F(GcProjectionTest, ScreenCameraLooksAtTheMiddleOfTheVirtualScreen)
{
    GcSetScreenCamera();
    // At this distance, about 1031 units, a 45-degree angle spans 854 units on the plane z = 0,
    // because 427 is half of that width.
    const float distance = 427.0f / std::tan(22.5f * kPi / 180.0f);
    EXPECT_EQ(GcRender.cameraEye.x, 427.0f);
    EXPECT_EQ(GcRender.cameraEye.y, 240.0f);
    EXPECT_NEAR(GcRender.cameraEye.z, -distance, 1e-2);
    EXPECT_EQ(GcRender.cameraTarget.z, 0.0f);
}

// Needs the bit in both keys. It is not the opposite of FogOffInKey: with fog in just one key,
// both helpers return false, so a half-applied switch fails whichever one is expected.
bool FogInKey()
{
    const GxStateBlock& s = GxState();
    return (s.vertexKey.flags & GxKeyBits::kVertexFog) != 0 && (s.pixelKey.flags & GxKeyBits::kPixelFogMask) != 0;
}

bool FogOffInKey()
{
    const GxStateBlock& s = GxState();
    return (s.vertexKey.flags & GxKeyBits::kVertexFog) == 0 && (s.pixelKey.flags & GxKeyBits::kPixelFogMask) == 0;
}

TEST_F(GcFogTest, AppliesIn3DOnlyAndKeepsItsParameters)
{
    GcSetProjectionMode(0);
    GcSetFog(2, 100, 900, 0x20406080);
    EXPECT_TRUE(FogInKey());
    const GxPixelConstants& p = GxState().pixel;
    EXPECT_EQ(p.fogRange[0], 100.0f);
    EXPECT_EQ(p.fogRange[1], 900.0f);
    EXPECT_EQ(p.fogRange[3], 65536.0f) << "the perspective's far";
    // Colour components are stored as fractions, highest byte first: index 1 of 0x20406080 is
    // 0x40, or 64 / 255.
    EXPECT_EQ(p.fogColor[1], 0x40 / 255.0f);

    uint32_t type = 0, colour = 0;
    float end = 0;
    GcGetFog(&type, nullptr, &end, &colour);
    EXPECT_EQ(type, 2u);
    EXPECT_EQ(end, 900.0f);
    EXPECT_EQ(colour, 0x20406080u);

    GcSetProjectionMode(1);
    EXPECT_TRUE(FogOffInKey());
    // In 2D the parameters still reach the pixel constants, while the key bits stay clear.
    GcSetFog(2, 50, 500, 0x20406080);
    EXPECT_TRUE(FogOffInKey());
    EXPECT_EQ(p.fogRange[0], 50.0f) << "stored while off";
}

// Turned on in 2D, fog acts at once and lasts until the next projection switch or draw state.
TEST_F(GcFogTest, EnableActsAtOnceInEitherMode)
{
    GcSetFog(2, 100, 900, 0xFFFFFFFF);
    GcSetDrawState(1, 3, 1, 0, 1);
    // GcEnableFog returns the setting it replaces, so these calls give true, true, then false.
    EXPECT_TRUE(GcEnableFog(true)) << "on since the start-up";
    EXPECT_TRUE(GcEnableFog(false));
    EXPECT_TRUE(FogOffInKey());
    EXPECT_FALSE(GcEnableFog(true));
    EXPECT_TRUE(FogInKey()) << "on in 2D mode";
    GcSetDrawState(1, 3, 1, 0, 1);
    EXPECT_TRUE(FogOffInKey()) << "cleared by the draw state's fog step";

    GcEnableFog(true);
    // The trip through 3D is needed because setting mode 1 while it is current would return
    // without touching fog.
    GcSetProjectionMode(0);
    GcSetProjectionMode(1);
    EXPECT_TRUE(FogOffInKey()) << "cleared by the switch back to 2D";
    GcEnableFog(false);
    GcSetProjectionMode(0);
    EXPECT_TRUE(FogOffInKey()) << "off stays off in 3D";
}

} // namespace

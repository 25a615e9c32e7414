// The frame split and the test cameras: the split's first draw that only captures, its edges that slide to
// 250 and stop, its strip over the right of the screen and its end by request; the orbit camera's eye
// around its target, its target marker drawn with a wide line, and the camera record applied only while
// enabled and not suspended.
#include <cmath>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "console/gx/GxStateBlock.h"
#include "game2/chrfx/FrameSplit.h"
#include "game2/chrfx/TestCameras.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

using FrameSplits = ProjectileFixture;
using TestCameras = ProjectileFixture;

// Draw has to run twice to show anything. The first call stores the screen and sets captured, and
// a later one draws that stored picture. Update moves both edges 25 units at a time and holds them
// at 250.
TEST_F(FrameSplits, TheFirstDrawOnlyCapturesThenTheCopyShowsRightOfEdgesThatStopAt250)
{
    FrameSplit* split = Active(FrameSplit::Create());
    EXPECT_EQ(split->capture.width, 640u);
    EXPECT_EQ(split->capture.height, 480u);
    split->Draw();
    EXPECT_EQ(split->captured, 1);
    EXPECT_TRUE(Begun().empty()) << "the first draw only captures";
    const struct {
        int updates;
        float edge;
    } steps[] = {{1, 25.0f}, {9, 225.0f}, {10, 250.0f}, {12, 250.0f}};
    // The counter carries over from row to row, so the updates column is a running total. The
    // second row runs eight more updates to reach 9 x 25 = 225, and the last runs two past the
    // stop, where 12 x 25 would be 300.
    int done = 0;
    for (const auto& s : steps) {
        for (; done < s.updates; ++done)
            split->Update();
        EXPECT_FLOAT_EQ(split->topEdge, s.edge) << s.updates;
        EXPECT_FLOAT_EQ(split->bottomEdge, s.edge) << s.updates;
    }
    // Both edges stand at 250 here. Moving the top one to 100 gives the strip a slanted left side,
    // so swapped edges would show in the vertices.
    split->topEdge = 100.0f;
    split->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    const GcBegun& strip = Begun()[0];
    EXPECT_EQ(strip.format, 0u) << "a 2D strip";
    ASSERT_EQ(strip.count, 4u);
    // Each row is x, y, u, v, in the order top left, top right, bottom left, bottom right. Since u
    // is x over the 640 width, the picture stays where it was captured: 250 / 640 = 0.390625.
    const float expected[4][4] = {{100, 0, 100.0f / 640.0f, 0}, {640, 0, 1, 0}, {250, 480, 250.0f / 640.0f, 1}, {640, 480, 1, 1}};
    for (uint32_t i = 0; i < 4; ++i) {
        const EffectVertexRead v = ReadVertex(strip, i, 1);
        EXPECT_FLOAT_EQ(v.position.x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v.position.y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(v.uv[0][0], expected[i][2]) << i;
        EXPECT_FLOAT_EQ(v.uv[0][1], expected[i][3]) << i;
        EXPECT_EQ(v.colour[3], 255);
    }
    // The request is acted on by the next Update, which both releases the image and marks the task
    // dying. No flush runs in between, so the object can still be read.
    split->killRequest = 1;
    split->Update();
    EXPECT_EQ(split->state, kTaskDying);
    EXPECT_EQ(split->capture.image, nullptr) << "the capture is released";
}

TEST_F(TestCameras, TheOrbitEyeStandsTheDistanceBackFromTheTargetAlongTheTurnedAxis)
{
    // The rows fit eye = target + distance x (sin yaw cos pitch, -sin pitch, cos yaw cos pitch),
    // with angles in degrees. A yaw of 90 and a distance of 5 from (1, 2, 3) give (6, 2, 3), and a
    // pitch of 90 puts the eye below the target.
    const struct {
        float yaw, pitch, distance;
        Vec3 target;
        Vec3 eye;
    } cases[] = {{0, 0, 10, {0, 0, 0}, {0, 0, 10}},
                 {90, 0, 5, {1, 2, 3}, {6, 2, 3}},
                 {180, 0, 4, {0, 0, 0}, {0, 0, -4}},
                 {0, 90, 3, {0, 1, 0}, {0, -2, 0}}};
    for (const auto& c : cases) {
        TestOrbitCamera camera;
        camera.yaw = c.yaw;
        camera.pitch = c.pitch;
        camera.distance = c.distance;
        camera.target = c.target;
        camera.Apply();
        EXPECT_NEAR(camera.eye.x, c.eye.x, 1e-4f) << c.yaw << " " << c.pitch;
        EXPECT_NEAR(camera.eye.y, c.eye.y, 1e-4f) << c.yaw << " " << c.pitch;
        EXPECT_NEAR(camera.eye.z, c.eye.z, 1e-4f) << c.yaw << " " << c.pitch;
        // The forward axis has unit length and points from the eye to the target, so scaling it by
        // the distance must give back the gap. In the second row that is (-1, 0, 0) x 5.
        const Vec3 toTarget = {c.target.x - camera.eye.x, c.target.y - camera.eye.y, c.target.z - camera.eye.z};
        EXPECT_NEAR(toTarget.x, camera.forwardAxis.x * c.distance, 1e-4f) << "forward looks at the target";
        EXPECT_NEAR(toTarget.y, camera.forwardAxis.y * c.distance, 1e-4f);
        EXPECT_NEAR(toTarget.z, camera.forwardAxis.z * c.distance, 1e-4f);
        Vec3 eye{}, target{};
        // Apply also has to pass the result on to the renderer's camera, so it is read back from
        // there as well.
        GcGetCamera(&eye, &target, nullptr);
        EXPECT_NEAR(eye.x, camera.eye.x, 1e-5f);
        EXPECT_NEAR(eye.z, camera.eye.z, 1e-5f);
        EXPECT_NEAR(target.y, c.target.y, 1e-5f);
    }
}

// The observer lambda captures nothing, so it reports through these two variables.
uint8_t g_orbitMarkerWidth = 0;
int g_orbitMarkerPrimitives = 0;

TEST_F(TestCameras, TheTargetMarkerIsAWhiteWireSphereDrawnWithAWideLineThatIsNarrowedAfter)
{
    TestOrbitCamera camera;
    camera.target = {1, 2, 3};
    g_orbitMarkerPrimitives = 0;
    GxSetBeginObserver([](uint32_t, uint32_t, uint16_t) {
        // The width has to be sampled while a primitive begins, because DrawTarget has put it back
        // to 1 by the time it returns. The last primitive's width is the one kept.
        g_orbitMarkerWidth = GxState().vertex.lineWidth;
        ++g_orbitMarkerPrimitives;
    });
    camera.DrawTarget();
    GxSetBeginObserver(nullptr);
    EXPECT_GT(g_orbitMarkerPrimitives, 0);
    EXPECT_EQ(g_orbitMarkerWidth, 10);
    EXPECT_EQ(GxState().vertex.lineWidth, 1);
}

TEST_F(TestCameras, TheCameraRecordAppliesOnlyWhileEnabledAndNotSuspended)
{
    // These are the four combinations of the two flags. Suspended wins over enabled when both are
    // set.
    const struct {
        uint8_t flags;
        bool applied;
    } cases[] = {{0, false}, {TestCameraState::kEnabled, true}, {TestCameraState::kSuspended, false},
                 {TestCameraState::kEnabled | TestCameraState::kSuspended, false}};
    for (const auto& c : cases) {
        const Vec3 before = {0, 0, 10}, origin = {0, 0, 0};
        // The camera is reset for each row, so an eye applied by an earlier row cannot pass for
        // this one's. An x of 0 means the record was left out, and 5 means it was applied.
        GcSetCamera(&before, &origin, nullptr);
        TestCameraState state;
        state.flags = c.flags;
        state.eye = {5, 6, 7};
        state.target = {1, 1, 1};
        EXPECT_EQ(state.Apply(), c.applied) << int(c.flags);
        Vec3 eye{};
        GcGetCamera(&eye, nullptr, nullptr);
        EXPECT_FLOAT_EQ(eye.x, c.applied ? 5.0f : 0.0f) << int(c.flags);
    }
}

} // namespace

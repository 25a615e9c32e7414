// The look-at body: the aim it makes of a target (heading and elevation in the head frame, faded near the
// vertical, limited and mirrored), the followers that smooth it, the head node it reads, and a chain that
// ends up facing the target.
#include <gtest/gtest.h>

#include <cmath>

#include "DynChainFixture.h"
#include "game2/dynamics/DynLookAtBody.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/system/data/GdPack.h"
#include "support/game2/DynBodyParamWriter.h"
#include "support/game2/RecordingDynLines.h"

namespace {

using namespace dynops;

class DynLookAtBodyTest : public DynChainFixture {
protected:
    void SetUp() override
    {
        DynChainFixture::SetUp();
        model.KeepPose();
    }
    void Build(DynLookAtBody& body, const LookAtParamRecord& param,
               const std::vector<DynChainRecordSpec>& chain = {{"HEAD"}, {"null"}, {"null"}})
    {
        model.RestorePose(); // a body is set up on the animated pose
        Pack(chain, {{"lookParams", param.Build()}});
        GameDataRef ref;
        ref.Open(pack, kControllerData2, DynParamField("lookParams", 0).c_str());
        body.Setup(model, ref);
        ASSERT_TRUE(body.Ready());
    }
    // A target 10 away from the eye in the direction of heading and elevation seen in frame H.
    static Vec4 TargetAt(const Vec4& eye, const Matrix44& H, float heading, float elevation)
    {
        const Vec4 local = {std::cos(elevation) * std::sin(heading), -std::sin(elevation),
                            std::cos(elevation) * std::cos(heading), 0.0f};
        const Vec4 dir = TransformVector(H, local);
        return Point(AddScaled(eye, dir, 10.0f));
    }
    // One frame of the animated pose.
    void Frame(DynLookAtBody& body)
    {
        model.RestorePose();
        body.Step(model);
    }
};

TEST_F(DynLookAtBodyTest, TheAimIsLimitedFadedTowardTheVerticalAndOffset)
{
    const float fade60 = (1.0471976f - 0.8726646f) / 0.6108652f;
    const struct {
        float heading, elevation, offset;
        float aimHeading, aimElevation;
    } cases[] = {
        {0.3f, 0.2f, 0.0f, 0.3f, 0.2f},
        {1.4f, 0.1f, 0.0f, 1.0f, 0.1f},     // held to half the range of 2
        {-1.4f, 0.1f, 0.0f, -1.0f, 0.1f},
        {0.4f, 1.0471976f, 0.0f, 0.4f * (1.0f - fade60), 1.0471976f}, // 60 degrees: partly faded
        {0.4f, 1.5358897f, 0.0f, 0.0f, 1.2f}, // 88 degrees: fully faded, held to the maximum
        {0.2f, -1.5f, 0.0f, 0.0f, -1.3f},     // below the minimum
        {0.2f, 0.5f, 0.3f, 0.2f, 0.8f},       // the model's elevation offset comes first
    };
    for (const auto& c : cases) {
        LookAtParamRecord param;
        param.headingRange = 2.0f;
        param.elevationMax = 1.2f;
        param.elevationMin = -1.3f;
        DynLookAtBody body;
        Build(body, param);
        body.followFrame = 0; // the model's own frame: the identity here
        body.elevationOffset = c.offset;
        body.enabled = 1;
        body.driveDirection = TargetAt(body.EyePoint(), kMatrix44Identity, c.heading, c.elevation);
        Frame(body);
        ASSERT_EQ(body.tracking, 1) << c.heading << " " << c.elevation;
        EXPECT_NEAR(body.aim.x, c.aimHeading, 1e-5f) << c.heading << " " << c.elevation;
        EXPECT_NEAR(body.aim.y, c.aimElevation, 1e-5f) << c.heading << " " << c.elevation;
        EXPECT_TRUE(Vec3Equal(body.followers.second.value, body.aim)) << "the first aim is taken at once";
    }
}

TEST_F(DynLookAtBodyTest, AHeadingPastTheFlipThresholdAgainstTheLastAimIsMirrored)
{
    const struct {
        float next, expected;
    } cases[] = {{-2.9f, 2.9f}, {-2.0f, -2.0f}, {2.9f, 2.9f}};
    for (const auto& c : cases) {
        LookAtParamRecord param;
        param.flipThreshold = 2.5f;
        DynLookAtBody body;
        Build(body, param);
        body.followFrame = 0;
        body.enabled = 1;
        body.driveDirection = TargetAt(body.EyePoint(), kMatrix44Identity, 0.5f, 0.0f);
        Frame(body);
        ASSERT_NEAR(body.aim.x, 0.5f, 1e-5f);
        body.driveDirection = TargetAt(body.EyePoint(), kMatrix44Identity, c.next, 0.0f);
        Frame(body);
        EXPECT_NEAR(body.aim.x, c.expected, 1e-4f) << c.next;
    }
}

TEST_F(DynLookAtBodyTest, FollowersJumpToTheFirstAimThenChaseAtFifteenAndSevenAndAHalf)
{
    DynLookAtBody body;
    Build(body, LookAtParamRecord());
    body.followFrame = 0;
    body.enabled = 1;
    const Vec4 eye = body.EyePoint();
    body.driveDirection = TargetAt(eye, kMatrix44Identity, 0.2f, 0.1f);
    Frame(body);
    const Vec4 first = body.aim;
    body.driveDirection = TargetAt(eye, kMatrix44Identity, 0.6f, -0.1f);
    Frame(body);
    const float dt = DynamicsSteps.dynamicsStep;
    const float f = first.x + 15.0f * dt * (body.aim.x - first.x);
    EXPECT_NEAR(body.followers.first.value.x, f, 1e-6f);
    EXPECT_NEAR(body.followers.second.value.x, first.x + 7.5f * dt * (f - first.x), 1e-6f);

    // A target at the eye gives no new aim: the followers keep chasing the last one.
    const Vec4 last = body.aim;
    const float before = body.followers.second.value.x;
    body.driveDirection = eye;
    Frame(body);
    EXPECT_EQ(body.tracking, 1);
    EXPECT_TRUE(Vec3Equal(body.aim, last));
    EXPECT_GT(body.followers.second.value.x, before);
}

TEST_F(DynLookAtBodyTest, WithoutATargetTheBodyLooksAtTheModelOrigin)
{
    LookAtParamRecord param;
    param.eyeOffset = 2.0f; // the eye off the head's vertical, so the origin is not straight down
    DynLookAtBody unset, origin;
    Build(unset, param);
    Build(origin, param);
    for (DynLookAtBody* body : {&unset, &origin}) {
        body->followFrame = 0;
        body->enabled = 1;
    }
    origin.driveDirection = kVec4Origin;
    Frame(unset);
    Frame(origin);
    ASSERT_EQ(unset.tracking, 1);
    EXPECT_TRUE(Vec3Equal(unset.aim, origin.aim));
    EXPECT_GT(std::fabs(unset.aim.x), 1.0f) << "the origin lies behind and below the eye";
}

TEST_F(DynLookAtBodyTest, TheHeadFrameOfANodeLooksAlongItsYAxisAndTheModelFrameAlongZ)
{
    // Straight along the head node's Y axis: dead ahead in the node's head frame, but straight up (no
    // heading, so no aim) in the model's frame.
    for (uint8_t nodeFrame : {1, 0}) {
        DynLookAtBody body;
        Build(body, LookAtParamRecord());
        body.followFrame = nodeFrame;
        body.enabled = 1;
        body.driveDirection = Point(AddScaled(body.EyePoint(), kVec4UnitY, 10.0f));
        Frame(body);
        EXPECT_EQ(body.tracking, nodeFrame) << int(nodeFrame);
        if (nodeFrame == 1) {
            EXPECT_NEAR(body.aim.x, 0.0f, 1e-6f);
            EXPECT_NEAR(body.aim.y, 0.0f, 1e-6f);
        }
    }
}

TEST_F(DynLookAtBodyTest, TheHeadNodeIsHeldInsideTheChainAndBelowTheNodeLimit)
{
    const struct {
        int32_t headNode, limit, index;
    } cases[] = {
        {-1, DynBodyFields::kLastNode, 2}, {1, DynBodyFields::kLastNode, 1},
        {7, DynBodyFields::kLastNode, 2}, // past the chain: the last node, not a read past the nodes
        {1, 2, 1},  {2, 2, 1},  {-1, 2, 1},
        {0, 0, 0},  {5, -3, 0},           // a limit of 0 or less: the first node
    };
    for (const auto& c : cases) {
        LookAtParamRecord param;
        param.headNode = c.headNode;
        DynLookAtBody body;
        Build(body, param);
        ASSERT_EQ(body.points.NodeCount(), 3);
        body.frameNode = c.limit;
        EXPECT_EQ(body.HeadIndex(), c.index) << c.headNode << " " << c.limit;
        body.enabled = 1;
        body.driveDirection = {3.0f, 9.0f, 4.0f, 1.0f};
        Frame(body);
        EXPECT_EQ(body.tracking, 1);
    }
}

TEST_F(DynLookAtBodyTest, AHeadChainEndsUpFacingItsTarget)
{
    DynLookAtBody body;
    Build(body, LookAtParamRecord(), {{"HEAD"}});
    body.enabled = 1;
    Matrix44 W;
    body.points.Node(0).GetWorldAxes(W, model);
    Matrix44 H;
    H.SetRows({-1.0f, 0.0f, 0.0f, 0.0f}, W.Row(2), W.Row(1), kVec4Origin);
    const Vec4 eye = body.EyePoint();
    body.driveDirection = TargetAt(eye, H, 0.5f, -0.3f);
    const Vec4 want = Vec3Normalized(Sub(body.driveDirection, eye));
    for (int i = 0; i < 900; ++i)
        Frame(body);
    Matrix44 head;
    body.points.Node(0).GetWorldAxes(head, model);
    EXPECT_GT(Vec3Dot(head.Row(1), want), 0.9999f) << "the head's Y axis points at the target";

    // Switched off, the head turns back to its animated pose and the body then leaves it alone.
    body.enabled = 0;
    for (int i = 0; i < 3000 && body.points.Moving(); ++i)
        Frame(body);
    EXPECT_FALSE(body.points.Moving());
    EXPECT_EQ(body.tracking, 0);
    model.writes.clear();
    Frame(body);
    EXPECT_TRUE(model.writes.empty());
}

TEST_F(DynLookAtBodyTest, DebugShapesMarkTheEyeOnlyWhileSwitchedOn)
{
    LookAtParamRecord param;
    param.eyeOffset = 0.5f;
    DynLookAtBody body;
    Build(body, param);
    RecordingDynLines lines;
    body.DrawDebug(model);
    EXPECT_TRUE(lines.segments.empty());
    body.enabled = 1;
    body.DrawDebug(model);
    ASSERT_EQ(lines.segments.size(), 3u);
    const Vec4 eye = body.EyePoint();
    for (const RecordingDynLines::Segment& s : lines.segments) {
        EXPECT_EQ(s.colour, 0x0099FFFFu);
        EXPECT_NEAR((s.x0 + s.x1) * 0.5f, -eye.x, 1e-5f);
        EXPECT_NEAR((s.y0 + s.y1) * 0.5f, -eye.y, 1e-5f);
        EXPECT_NEAR((s.z0 + s.z1) * 0.5f, -eye.z, 1e-5f);
    }
    EXPECT_NEAR(eye.z, 0.5f, 1e-6f) << "the eye sits along the head's Z axis";
}

} // namespace

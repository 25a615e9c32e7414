// The tilt body: its record read in the table's stored byte order with its sub-chains, the side weights a
// leg contact leaves (lateral window times height fade), the pitch and roll they give the chain's first
// node, and sub-chains that hold their world orientation while the root tilts, then relax and stop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DynChainFixture.h"
#include "game2/dynamics/DynSubChain.h"
#include "game2/dynamics/DynTiltBody.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/system/data/GdPack.h"
#include "support/AllocationCount.h"
#include "support/game2/DynBodyParamWriter.h"
#include "support/game2/FakeGroundProbe.h"
#include "support/game2/RecordingDynLines.h"

namespace {

using namespace dynops;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Besides the fixture's tree: SKIRT below HIPS (world (0, 0.8, 0)) with the flaps FLAPA, FLAPB and FLAPC
// hanging one unit below it, and two legs THIGHL - KNEEL at x -0.5 and THIGHR - KNEER at x +0.5, each
// thigh at the hips' height and each knee one unit lower. The ground is the plane y = 0.1, which both leg
// segments cross 0.7 below SKIRT.
class DynTiltBodyTest : public DynChainFixture {
protected:
    static Matrix44 At(float x, float y, float z)
    {
        Matrix44 m = kMatrix44Identity;
        m.SetRow(3, {x, y, z, 1.0f});
        return m;
    }
    void SetUp() override
    {
        DynChainFixture::SetUp();
        skirt = model.Add("SKIRT", 1, At(0.0f, -0.2f, 0.0f));
        flapA = model.Add("FLAPA", skirt, At(0.0f, -1.0f, 0.0f));
        flapB = model.Add("FLAPB", skirt, At(-0.4f, -1.0f, 0.0f));
        flapC = model.Add("FLAPC", skirt, At(0.4f, -1.0f, 0.0f));
        const int32_t thighL = model.Add("THIGHL", 1, At(-0.5f, 0.0f, 0.0f));
        model.Add("KNEEL", thighL, At(0.0f, -1.0f, 0.0f));
        const int32_t thighR = model.Add("THIGHR", 1, At(0.5f, 0.0f, 0.0f));
        model.Add("KNEER", thighR, At(0.0f, -1.0f, 0.0f));
        model.KeepPose();
        ground.plane = {0.0f, 1.0f, 0.0f, -0.1f};
    }
    // The chain table: SKIRT (gains skirtGain), then FLAPA and FLAPB (gains flapGain), one node each.
    void Build(DynTiltBody& body, const TiltParamRecord& param, float skirtGain = 60.0f, float flapGain = 60.0f)
    {
        const auto record = [](const char* name, float gain) {
            DynChainRecordSpec r{name};
            for (float& g : r.gains)
                g = gain;
            return r;
        };
        Pack({record("SKIRT", skirtGain), record("FLAPA", flapGain), record("FLAPB", flapGain)},
             {{"tiltParams", param.Build()}});
        GameDataRef ref;
        ref.Open(pack, kControllerData4, DynParamField("tiltParams", 0).c_str());
        body.probe = &ground;
        body.Setup(model, ref);
    }
    static TiltParamRecord WithSubChains()
    {
        TiltParamRecord param;
        param.sub0Item = "chainTEST";
        param.sub0Record = 1;
        param.sub12Item = "chainTEST";
        param.sub12Record = 2;
        param.sub1Start = "FLAPB";
        param.sub2Start = "FLAPC";
        return param;
    }
    void Frame(DynTiltBody& body)
    {
        model.RestorePose();
        body.Step(model);
    }
    // The angle between a node's world Y axis and the model's Y axis.
    float Lean(int32_t node) const
    {
        const Matrix44& w = model.nodes[size_t(node)].world;
        return std::acos(std::fmin(1.0f, std::fabs(w.m[1][1])));
    }
    bool WritesFinite() const
    {
        for (const FakeNodeTreeModel::Node& node : model.nodes)
            if (!Finite(node.local) || !Finite(node.world))
                return false;
        return true;
    }

    FakeGroundProbe ground;
    int32_t skirt = 0, flapA = 0, flapB = 0, flapC = 0;
};

TEST_F(DynTiltBodyTest, SetupReadsTheStoredRecordAndBuildsTheSubChainsItNames)
{
    {
        DynTiltBody body;
        TiltParamRecord param = WithSubChains();
        param.legUp[1] = 2;
        param.rollAxis = 1;
        Build(body, param);
        ASSERT_TRUE(body.Ready());
        const DynTiltParams& p = body.Params();
        EXPECT_STREQ(p.legNode[0], "KNEEL");
        EXPECT_STREQ(p.legNode[1], "KNEER");
        EXPECT_EQ(p.legUp[0], 1);
        EXPECT_EQ(p.legUp[1], 2);
        EXPECT_FLOAT_EQ(p.sideFullEnd, 0.8f);
        EXPECT_FLOAT_EQ(p.heightEnd, 0.5f);
        EXPECT_EQ(p.rollAxis, 1);
        EXPECT_FLOAT_EQ(p.pitchScale, 0.6f);
        ASSERT_EQ(body.points.NodeCount(), 1);
        EXPECT_EQ(Index(body.points.Node(0)), skirt);
        ASSERT_EQ(body.SubChains().Count(), 3);
        const int32_t firstNodes[3] = {flapA, flapB, flapC};
        for (int32_t i = 0; i < 3; ++i) {
            DynObject* sub = body.SubChains().At(i);
            EXPECT_EQ(sub->GetKind(), DynSubChain::kKind);
            auto* chain = static_cast<DynSubChain*>(sub);
            ASSERT_EQ(chain->points.NodeCount(), 1) << i;
            EXPECT_EQ(Index(chain->points.Node(0)), firstNodes[i]) << "sub-chain " << i;
            EXPECT_EQ(chain->pending, 0);
        }
    }
    // A sub-chain table without a name, or one the pack lacks, makes no sub-chain.
    struct Case {
        const char* sub0Item;
        const char* sub12Item;
        int32_t count;
    } cases[] = {{"", "chainTEST", 2}, {"chainTEST", "noSuchChain", 1}, {"", "", 0}};
    for (const Case& c : cases) {
        DynTiltBody body;
        TiltParamRecord param = WithSubChains();
        param.sub0Item = c.sub0Item;
        param.sub12Item = c.sub12Item;
        Build(body, param);
        EXPECT_TRUE(body.Ready());
        EXPECT_EQ(body.SubChains().Count(), c.count) << c.sub0Item << "/" << c.sub12Item;
    }
}

TEST(DynTiltSideWeight, IsOneMinusTheLateralWindowTimesTheHeightFadesComplement)
{
    DynTiltParams p; // window 0.1 / 0.3 - 0.8 / 1.2, fade -0.5 to 0.5
    p.sideStart = 0.1f;
    p.sideFull = 0.3f;
    p.sideFullEnd = 0.8f;
    p.sideEnd = 1.2f;
    p.heightStart = -0.5f;
    p.heightEnd = 0.5f;
    // Zero-width flanks and fade: steps at their bounds.
    DynTiltParams steps = p;
    steps.sideStart = steps.sideFull = 0.3f;
    steps.sideFullEnd = steps.sideEnd = 0.8f;
    steps.heightStart = steps.heightEnd = 0.0f;
    struct Case {
        const DynTiltParams* params;
        float s, h, weight;
    } cases[] = {
        {&p, 0.05f, -1.0f, 1.0f},   {&p, 0.1f, -1.0f, 1.0f},    {&p, 0.2f, -1.0f, 0.5f},
        {&p, 0.3f, -1.0f, 0.0f},    {&p, 0.8f, -1.0f, 0.0f},    {&p, 1.0f, -1.0f, 0.5f},
        {&p, 1.2f, -1.0f, 1.0f},    {&p, -0.5f, -1.0f, 1.0f},   {&p, 0.5f, -0.5f, 0.0f},
        {&p, 0.5f, 0.0f, 0.5f},     {&p, 0.5f, 0.5f, 1.0f},     {&p, 0.2f, 0.0f, 0.75f},
        {&p, kNaN, -1.0f, 1.0f},    {&p, 0.5f, kNaN, 1.0f},     {&steps, 0.3f, -1.0f, 1.0f},
        {&steps, 0.31f, -1.0f, 0.0f}, {&steps, 0.8f, -1.0f, 0.0f}, {&steps, 0.81f, -1.0f, 1.0f},
        {&p, kInf, -1.0f, 1.0f},
        {&steps, 0.5f, 0.0f, 0.0f}, {&steps, 0.5f, 0.01f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DynTiltSideWeight(*c.params, c.s, c.h), c.weight, 1e-6f)
            << "s " << c.s << " h " << c.h << (c.params == &steps ? " (steps)" : "");
}

TEST_F(DynTiltBodyTest, EachLegContactLowersTheSideItFallsOn)
{
    struct Case {
        const char* leg0;
        const char* leg1;
        float plane; // ground height
        float w0, w1;
    } cases[] = {
        {"KNEEL", "KNEER", 0.1f, 0.0f, 0.0f},
        {"KNEEL", "NONE", 0.1f, 0.0f, 1.0f},    // the -X leg lowers weight 0
        {"NONE", "KNEER", 0.1f, 1.0f, 0.0f},    // the +X leg lowers weight 1
        {"KNEER", "NONE", 0.1f, 1.0f, 0.0f},    // by where it touches, not by which leg it is
        {"KNEEL", "KNEER", 1.5f, 1.0f, 1.0f},   // the legs stand clear of the ground
        {"KNEEL", "KNEER", 0.8f, 0.5f, 0.5f},   // at SKIRT's height: halfway up the fade
        {"KNEEL", "KNEER", 0.55f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        DynTiltBody body;
        TiltParamRecord param;
        param.legNode[0] = c.leg0;
        param.legNode[1] = c.leg1;
        Build(body, param);
        ground.plane.w = -c.plane;
        ground.segments.clear();
        float w[2];
        EXPECT_EQ(body.LegWeights(w, model), c.w0 < 1.0f || c.w1 < 1.0f) << c.leg0 << " " << c.leg1;
        EXPECT_NEAR(w[0], c.w0, 1e-5f) << c.leg0 << " " << c.leg1 << " at " << c.plane;
        EXPECT_NEAR(w[1], c.w1, 1e-5f) << c.leg0 << " " << c.leg1 << " at " << c.plane;
    }
    // Each segment runs from the thigh (legUp parents up) down to the knee.
    ASSERT_EQ(ground.segments.size(), 2u);
    EXPECT_NEAR(Vec3Dist(ground.segments[0].start, {-0.5f, 1.0f, 0.0f, 1.0f}), 0.0f, 1e-6f);
    EXPECT_NEAR(Vec3Dist(ground.segments[0].end, {-0.5f, 0.0f, 0.0f, 1.0f}), 0.0f, 1e-6f);
    EXPECT_NEAR(Vec3Dist(ground.segments[1].start, {0.5f, 1.0f, 0.0f, 1.0f}), 0.0f, 1e-6f);
}

TEST_F(DynTiltBodyTest, TheWeightsPitchAndRollTheFirstNode)
{
    const float P = 0.6f, R = 0.4f;
    struct Case {
        const char* leg0;
        const char* leg1;
        int32_t rollAxis;
        Vec4 angles; // the first node's turn: about Y, X, Z
    } cases[] = {
        {"KNEEL", "KNEER", 0, {0.0f, P, 0.0f, 0.0f}}, // both sides lifted: the full pitch, no roll
        {"KNEEL", "KNEER", 1, {0.0f, P, 0.0f, 0.0f}},
        {"KNEEL", "NONE", 0, {0.0f, 0.5f * P, -R, 0.0f}},
        {"NONE", "KNEER", 0, {0.0f, 0.5f * P, R, 0.0f}},
        {"KNEEL", "NONE", 1, {R, 0.5f * P, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        DynTiltBody body;
        TiltParamRecord param;
        param.legNode[0] = c.leg0;
        param.legNode[1] = c.leg1;
        param.rollAxis = c.rollAxis;
        param.pitchScale = P;
        param.rollScale = R;
        Build(body, param);
        Frame(body);
        // Gains of 60 at 1/60 s take the whole target in one step.
        const Vec4 offset = body.points.Spring(0).Offset();
        EXPECT_NEAR(offset.x, c.angles.x, 1e-4f) << c.leg0 << " " << c.leg1 << " axis " << c.rollAxis;
        EXPECT_NEAR(offset.y, c.angles.y, 1e-4f) << c.leg0 << " " << c.leg1 << " axis " << c.rollAxis;
        EXPECT_NEAR(offset.z, c.angles.z, 1e-4f) << c.leg0 << " " << c.leg1 << " axis " << c.rollAxis;
        if (c.angles.x == 0.0f && c.angles.z == 0.0f) {
            EXPECT_NEAR(Lean(skirt), P, 1e-4f) << "the skirt leans by the pitch";
        }
    }
}

TEST_F(DynTiltBodyTest, SubChainsHoldTheirWorldPoseWhileTheRootTiltsThenRelaxAndStop)
{
    DynTiltBody body;
    Build(body, WithSubChains(), 60.0f, 6.0f);
    ASSERT_EQ(body.SubChains().Count(), 3);
    Frame(body);
    // The skirt took its whole turn; the flaps, driven back toward their pose before it, lag behind it.
    EXPECT_NEAR(Lean(skirt), 0.6f, 1e-4f);
    for (int32_t flap : {flapA, flapB, flapC}) {
        EXPECT_GT(Lean(flap), 0.3f) << flap;
        EXPECT_LT(Lean(flap), 0.6f - 1e-3f) << flap;
    }
    for (int i = 0; i < 300; ++i)
        Frame(body);
    EXPECT_NEAR(Lean(skirt), 0.6f, 1e-4f);
    for (int32_t flap : {flapA, flapB, flapC})
        EXPECT_NEAR(Lean(flap), 0.0f, 2e-3f) << "hanging as before the tilt: " << flap;

    ground.hasGround = false;
    model.logWrites = false;
    ground.segments.reserve(ground.segments.size() + 2000); // the probe's log, not the body, may allocate
    AllocationCount allocations;
    for (int i = 0; i < 600; ++i)
        Frame(body);
    EXPECT_EQ(allocations.Count(), 0u);
    for (int32_t node : {skirt, flapA, flapB, flapC})
        EXPECT_NEAR(Lean(node), 0.0f, 1e-3f) << "back in the animated pose: " << node;
    const int32_t writes = model.writeCount;
    Frame(body);
    EXPECT_EQ(model.writeCount, writes) << "at rest without contact nothing is written";
    EXPECT_FALSE(body.points.Moving());
}

TEST_F(DynTiltBodyTest, WithoutContactOrWithBrokenScalesNothingUnsoundIsWritten)
{
    {
        DynTiltBody body;
        Build(body, WithSubChains());
        ground.hasGround = false;
        for (int i = 0; i < 5; ++i)
            Frame(body);
        EXPECT_EQ(model.writeCount, 0);
        EXPECT_EQ(ground.segments.size(), 10u) << "both legs are probed every frame";
    }
    for (float scale : {kNaN, kInf, -kInf}) {
        DynTiltBody body;
        TiltParamRecord param = WithSubChains();
        param.pitchScale = scale;
        param.rollScale = scale;
        param.legNode[1] = "NONE";
        Build(body, param);
        ground.hasGround = true;
        for (int i = 0; i < 5; ++i)
            Frame(body);
        EXPECT_TRUE(WritesFinite()) << scale;
    }
    // A body without its record or its chain table stays still.
    DynTiltBody body;
    TiltParamRecord param;
    param.jointItem = "noSuchChain";
    Build(body, param);
    Frame(body);
    body.DrawDebug(model);
    EXPECT_TRUE(WritesFinite());
}

TEST_F(DynTiltBodyTest, DebugDrawingShowsTheWindowsInTheFirstNodesFrameThenEachSubChain)
{
    DynTiltBody body;
    Build(body, WithSubChains());
    RecordingDynLines lines;
    body.DrawDebug(model);
    // Four window lines, then each sub-chain's input axes (three lines).
    ASSERT_EQ(lines.segments.size(), 4u + 3u * 3u);
    // SKIRT sits at (0, 0.8, 0) with its own axes; the lines are drawn in the negated world.
    const struct {
        float x0, x1, y;
        uint32_t colour;
    } windows[4] = {{-1.2f, 1.2f, 0.3f, 0xFFFF00FFu},
                    {-1.2f, 1.2f, 1.3f, 0x00FFFFFFu},
                    {-0.3f, -0.8f, 0.3f, 0xFF00FFFFu},
                    {0.3f, 0.8f, 0.3f, 0xFF00FFFFu}};
    for (int i = 0; i < 4; ++i) {
        const RecordingDynLines::Segment& line = lines.segments[size_t(i)];
        EXPECT_EQ(line.colour, windows[i].colour) << i;
        EXPECT_NEAR(line.x0, -windows[i].x0, 1e-5f) << i;
        EXPECT_NEAR(line.x1, -windows[i].x1, 1e-5f) << i;
        EXPECT_NEAR(line.y0, -windows[i].y, 1e-5f) << i;
        EXPECT_NEAR(line.y1, -windows[i].y, 1e-5f) << i;
    }
}

} // namespace

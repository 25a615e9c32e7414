// The chain link solver: resting terms, the target pull's speed limit, the cone's rim (and the shapes of
// cone where its rim cannot be reached), a reset carrying the tip with the pivot, and a chain direction
// that hangs the bone, aimed at by the pivot's new frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Gm2Fixture.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/ChainLink.h"
#include "game2/model/Model.h"

namespace {

class ChainLinkTest : public ::testing::Test {
protected:
    // "ARM" (the pivot) under "ROOT", its child "HAND" (the end) 2 along the arm's Y; a link between them
    // with every term off.
    void SetUp() override
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        Gm2Writer::Node hand = Gm2Node("HAND");
        hand.translation[2] = -2.0f;
        writer.roots = {Gm2Node("ROOT", {Gm2Node("ARM", {hand})})};
        image = std::make_unique<Gm2Image>(writer.Build(false));
        model = Model::CreateFromImage(image->data(), image->size(), 1, true, false, nullptr, 0);
        ASSERT_NE(model, nullptr);
        model->UpdateMatrices(nullptr, true);
        param.followMode = 3; // none of 0, 1 and 7: the tip does not follow
        for (float* gain : {&param.gain0, &param.gain1, &param.gain2, &param.gain3, &param.gain4})
            *gain = -1.0f;
        SetDynamicsStep(1.0f / 60.0f);
    }
    void TearDown() override { Model::Release(model); }

    void Start()
    {
        link.Bind(*model, &param, model->FindNodeByName("HAND"), model->FindNodeByName("ARM"));
        link.ResetFromPose(*model);
    }
    Vec4 Position(const char* node)
    {
        Vec4 at;
        model->GetNodePosition(at, model->FindNodeByName(node));
        return at;
    }
    // The pivot's world axes (code 0: as they are).
    Matrix44 Pivot()
    {
        Matrix44 m;
        model->GetNodeMatrix44(m, model->FindNodeByName("ARM"), true);
        return m;
    }
    void Solve(float dt = 1.0f / 60.0f) { link.Solve(*model, 0, {}, context, dt); }

    std::unique_ptr<Gm2Image> image;
    Model* model = nullptr;
    ChainLinkParam param{};
    ChainLink link;
    ChainStepContext context;
};

TEST_F(ChainLinkTest, ATermAtRestStopsWithoutMovingTheTip)
{
    param.gain1 = 1.0f;
    Start();
    ASSERT_FLOAT_EQ(link.length, 2.0f);
    link.tip = {link.tip.x + 0.3f, link.tip.y, link.tip.z, 1.0f};
    const Vec4 before = link.tip;
    link.termVelocity[1] = {0.00034f, -0.0003f, 0.0002f, 0.0f};
    Solve();
    EXPECT_EQ(link.termVelocity[1].x, 0.0f);
    EXPECT_EQ(link.termVelocity[1].y, 0.0f);
    EXPECT_FLOAT_EQ(link.tip.x, before.x) << "not even projected back to the bone's length";

    link.termVelocity[1] = {0.6f, 0.0f, 0.0f, 0.0f};
    Solve();
    EXPECT_NE(link.tip.x, before.x) << "a moving term moves the tip";
    EXPECT_NEAR(Vec3Dist(link.tip, Position("ARM")), 2.0f, 1e-5f);
}

TEST_F(ChainLinkTest, TheTargetPullIsHeldToItsTopSpeed)
{
    // The chain direction points along the pivot's Z; the tip starts a quarter turn away along its X.
    param.gain4 = 1.0f; // x stepFactor30 15
    param.targetMode = 5;
    const Matrix44 pivot = Pivot();
    context.direction = pivot.Row(2);
    for (float top : {2.0f, 0.0f}) {
        param.maxTargetSpeed = top;
        Start();
        const Vec4 tp = Position("ARM");
        link.tip = {tp.x + 2.0f * pivot.m[0][0], tp.y + 2.0f * pivot.m[0][1], tp.z + 2.0f * pivot.m[0][2], 1.0f};
        const Vec4 before = link.tip;
        Solve();
        const float moved = Vec3Dist(before, link.tip);
        // A step of 2 / 60 at 45 degrees to the bone: its part across the bone survives the projection.
        const float held = 2.0f / 60.0f * std::sqrt(0.5f);
        if (top > 0.0f)
            EXPECT_NEAR(moved, held, 0.03f * held) << "a speed of 2 for one frame";
        else
            EXPECT_GT(moved, 0.5f) << "15 x the 2.8 to the target for one frame, unheld";
    }
}

TEST_F(ChainLinkTest, TheConeLiftsALowTipOntoItsRimAndClosesOnItsAxisWhereTheRimIsOutOfReach)
{
    param.coneFactor = 0.5f;
    Start();
    const Matrix44 pivot = Pivot();
    const Vec4 tp = Position("ARM");
    const Vec4 x = pivot.Row(0), z = pivot.Row(2);
    // 0.2 up the pivot's Z, the rest of the bone's length along its X.
    const float across = std::sqrt(4.0f - 0.04f);
    link.tip = {tp.x + 0.2f * z.x + across * x.x, tp.y + 0.2f * z.y + across * x.y, tp.z + 0.2f * z.z + across * x.z, 1.0f};
    Solve();
    const Vec4 offset = {link.tip.x - tp.x, link.tip.y - tp.y, link.tip.z - tp.z, 0.0f};
    EXPECT_NEAR(Vec3Dot(offset, z), 1.0f, 1e-5f) << "h = 0.5 x 2";
    EXPECT_NEAR(Vec3Length(offset), 2.0f, 1e-5f);

    const struct {
        const char* why;
        float weightB;
        Vec4 start; // along the pivot's axes from the pivot
    } rimless[] = {{"a tip on the axis has no way to the rim", 1.0f, {0, 0, 0.5f, 0}},
                   {"a cone past the bone's length", 3.0f, {2, 0, 0, 0}}};
    for (const auto& c : rimless) {
        Start();
        // Each solve turned the pivot: its axes now.
        const Matrix44 turned = Pivot();
        const Vec4 x = turned.Row(0), z = turned.Row(2);
        context.weightB = c.weightB;
        link.tip = {tp.x + c.start.x * x.x + c.start.z * z.x, tp.y + c.start.x * x.y + c.start.z * z.y,
                    tp.z + c.start.x * x.z + c.start.z * z.z, 1.0f};
        link.termVelocity[4] = {1, 1, 1, 0};
        Solve();
        EXPECT_TRUE(std::isfinite(link.tip.x) && std::isfinite(link.tip.y) && std::isfinite(link.tip.z)) << c.why;
        EXPECT_NEAR(link.tip.x, tp.x + 2.0f * z.x, 1e-5f) << c.why;
        EXPECT_NEAR(link.tip.z, tp.z + 2.0f * z.z, 1e-5f) << c.why;
        EXPECT_EQ(link.termVelocity[4].x, 0.0f) << c.why;
        Matrix44 arm;
        model->GetNodeMatrix44(arm, model->FindNodeByName("ARM"), false);
        EXPECT_TRUE(std::isfinite(arm.m[0][0]) && std::isfinite(arm.m[2][2])) << c.why;
    }
}

TEST_F(ChainLinkTest, AResetCarriesTheTipWithThePivot)
{
    Start();
    const Vec4 tipBefore = link.tip;
    const Vec4 pivotBefore = Position("ARM");
    model->SetPosition(5.0f, 0.0f, -3.0f);
    model->UpdateMatrices(nullptr, true);
    const Vec4 pivotAfter = Position("ARM");
    context.resetFlag = true;
    Solve();
    EXPECT_NEAR(link.tip.x - pivotAfter.x, tipBefore.x - pivotBefore.x, 1e-4f);
    EXPECT_NEAR(link.tip.z - pivotAfter.z, tipBefore.z - pivotBefore.z, 1e-4f);
    EXPECT_FLOAT_EQ(link.tip.w, 1.0f);

    // Without a reset the tip keeps its place in the world and only the bone's length holds it.
    Start();
    const Vec4 left = link.tip;
    model->SetPosition(0.0f, 0.0f, 0.0f);
    model->UpdateMatrices(nullptr, true);
    context.resetFlag = false;
    param.coneFactor = 0.0f;
    Solve();
    EXPECT_FLOAT_EQ(link.tip.x, left.x);
}

TEST_F(ChainLinkTest, AChainDirectionDownHangsTheTipAndThePivotTurnsTheBoneToIt)
{
    param.gain4 = 1.0f;
    param.targetMode = 5;
    context.direction = {0.0f, -1.0f, 0.0f, 0.0f};
    context.snapOnFirstStep = 1;
    Start();
    Solve();
    const Vec4 tp = Position("ARM");
    EXPECT_NEAR(link.tip.x, tp.x, 1e-5f);
    EXPECT_NEAR(link.tip.y, tp.y - 2.0f, 1e-5f);
    EXPECT_NEAR(link.tip.z, tp.z, 1e-5f);
    EXPECT_FALSE(link.firstStep);

    model->UpdateMatrices(nullptr, true);
    const Vec4 hand = Position("HAND");
    EXPECT_NEAR(hand.x, link.tip.x, 1e-4f) << "the end node reaches the tip";
    EXPECT_NEAR(hand.y, link.tip.y, 1e-4f);
    EXPECT_NEAR(hand.z, link.tip.z, 1e-4f);
}

} // namespace

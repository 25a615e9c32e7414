// The aim body: the cone limit and planar folding of the desired direction, the
// held turn of the axis mode, and an arm that, switched on through its model's
// controller set, swings its aim line onto the target (within the cone, or
// about one axis only) and relaxes back to the animation once switched off.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

#include "game2/dynamics/DynAimBody.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/dynamics/DynamicsFactory.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/BoneEffectFixture.h"
#include "game2/system/data/GdPack.h"
#include "support/GdPackWriter.h"
#include "support/game2/DynBodyParamWriter.h"
#include "support/game2/DynChainTableWriter.h"
#include "support/game2/FakeNodeTreeModel.h"

namespace {

using namespace dynops;

TEST(DynAimLimit, HoldsTheDesiredDirectionInsideTheCone)
{
    const float c30 = std::cos(0.5235988f);
    struct Case {
        const char* what;
        Vec4 desired;
        bool planar;
        float limit;
        Vec4 expected;
    };
    const float s45 = std::sqrt(0.5f);
    const Case cases[] = {
        {"inside the cone it is only normalised", {0.0f, 3.0f, 4.0f, 0.0f}, false, 0.5f, {0.0f, 0.6f, 0.8f, 0.0f}},
        {"limit 1 clamps onto the axis itself", {1.0f, 0.0f, 1.0f, 0.0f}, false, 1.0f, kVec4UnitZ},
        {"too wide: onto the cone's surface on the target's side",
         {1.0f, 0.0f, 0.0f, 0.0f},
         false,
         c30,
         {0.5f, 0.0f, c30, 0.0f}},
        {"behind the arm, beside: the nearest side of the cone",
         {0.0f, -1.0f, -1.0f, 0.0f},
         false,
         c30,
         {0.0f, -0.5f, c30, 0.0f}},
        {"straight away has no side: the arm itself", {0.0f, 0.0f, -2.0f, 0.0f}, false, c30, kVec4UnitZ},
        {"too short to have a direction: the arm itself", {0.0001f, 0.0f, 0.0f, 0.0f}, false, -1.0f, kVec4UnitZ},
        {"planar folds the first row into the third", {3.0f, 0.0f, 4.0f, 0.0f}, true, -1.0f, kVec4UnitZ},
        {"planar keeps the second row", {-1.0f, 1.0f, 0.0f, 0.0f}, true, -1.0f, {0.0f, s45, s45, 0.0f}},
    };
    for (const Case& c : cases) {
        const Vec4 d = DynAimBody::LimitInArmSpace(c.desired, c.planar, c.limit);
        EXPECT_NEAR(d.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(d.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(d.z, c.expected.z, 1e-5f) << c.what;
    }
}

TEST(DynAimLimit, HoldsTheAxisTurnBetweenTheSmallestAndLargest)
{
    const float cases[][4] = {
        // angle, smallest, largest, held
        {0.8f, 0.0f, 0.5f, 0.5f},
        {-0.2f, 0.0f, 0.5f, 0.0f},
        {0.3f, 0.0f, 0.5f, 0.3f},
        {-0.9f, -0.4f, 0.5f, -0.4f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(DynAimBody::HoldTurn(c[0], c[1], c[2]), c[3]) << c[0];
}

// An arm: ROOT - SHOULDER (10 up) - ARM - HAND, the arm's aim line from ARM to
// HAND. Its chain table holds the one node ARM; the aim record names it.
class DynAimBodyTest : public ::testing::Test {
protected:
    static Matrix44 At(float x, float y, float z)
    {
        Matrix44 m = kMatrix44Identity;
        m.SetRow(3, {x, y, z, 1.0f});
        return m;
    }

    void SetUp() override
    {
        const int32_t root = model.Add("ROOT", -1);
        const int32_t shoulder = model.Add("SHOULDER", root, At(0.0f, 10.0f, 0.0f));
        arm = model.Add("ARM", shoulder, At(0.0f, 0.0f, 1.0f));
        SetDynamicsStep(1.0f / 60.0f);
    }
    // The hand along hand from ARM, then the controller set built with one aim
    // body on the record.
    void Build(const Vec4& hand, const AimParamRecord& shape)
    {
        handNode = model.Add("HAND", arm, At(hand.x, hand.y, hand.z));
        model.KeepPose();
        GdPackWriter writer;
        writer.Add("boneEffectManagerData_AIM.gd", ControllerDescriptions({{6, "aimParams"}}));
        writer.Add("aimParams.gd", shape.Build());
        writer.Add("chainTEST.gd", DynChainTable({{"ARM", 0, 1.0f, {8.0f, 8.0f, 8.0f, 8.0f}}}));
        image = writer.Build();
        ASSERT_TRUE(pack.Index(image.data(), uint32_t(image.size())));
        before = GetBodyDynamics();
        InstallDynamics();
        set.Build(model, &pack, "boneEffectManagerData_AIM");
        ASSERT_EQ(set.Count(), 1);
        body = static_cast<DynAimBody*>(set.FindByKind(DynAimBody::kKind));
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(body->Ready());
        body->TrackLimb("ARM", "HAND", model);
    }
    void TearDown() override { SetBodyDynamics(before); }

    // Frames of motion update (the pose restored) and the set's passes.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            model.RestorePose();
            set.Step(model);
        }
    }
    Vec4 Position(int32_t node) const { return Point(model.nodes[size_t(node)].world.Row(3)); }
    // The aim line's direction now.
    Vec4 LineDirection() const { return NormalizedOr(Sub(Position(handNode), Position(arm)), kVec4Zero); }
    // The world point dist along dir from ARM.
    Vec4 From(const Vec4& dir, float dist) const { return Point(AddScaled(Position(arm), dir, dist)); }

    FakeNodeTreeModel model;
    int32_t arm = 0;
    int32_t handNode = 0;
    Bytes image;
    GdPack pack;
    BoneControllerSet set;
    BodyDynamics* before = nullptr;
    DynAimBody* body = nullptr;
};

TEST_F(DynAimBodyTest, SwingsTheAimLineOntoATargetInsideTheCone)
{
    AimParamRecord shape;
    shape.second = std::cos(1.0f);
    Build({0.0f, 0.0f, 4.0f, 0.0f}, shape);
    EXPECT_FALSE(body->Planar());
    EXPECT_FLOAT_EQ(body->ConeLimit(), std::cos(1.0f));

    const Vec4 dir = NormalizedOr({1.0f, 0.5f, 1.0f, 0.0f}, kVec4Zero);
    set.SetKind6Drive(From(dir, 20.0f));
    Run(10);
    EXPECT_EQ(model.writeCount, 0) << "switched off, the arm follows the animation alone";

    set.SetKind6Enabled(1);
    Run(600);
    const Vec4 line = LineDirection();
    EXPECT_NEAR(Vec3Dot(line, dir), 1.0f, 1e-3f);

    // Switched off it eases back to the animated pose and then stops writing.
    set.SetKind6Enabled(0);
    Run(600);
    EXPECT_NEAR(Vec3Dot(LineDirection(), kVec4UnitZ), 1.0f, 1e-4f);
    const int32_t writes = model.writeCount;
    Run(5);
    EXPECT_EQ(model.writeCount, writes);
}

TEST_F(DynAimBodyTest, StopsOnTheConeSurfaceTowardAWideTarget)
{
    AimParamRecord shape;
    shape.second = std::cos(0.5f);
    Build({0.0f, 0.0f, 4.0f, 0.0f}, shape);
    set.SetKind6Enabled(1);
    // Straight to the side: the widest the cone allows, on the target's side.
    set.SetKind6Drive(From({-1.0f, 0.0f, 0.0f, 0.0f}, 20.0f));
    Run(600);
    const Vec4 line = LineDirection();
    EXPECT_NEAR(Vec3Dot(line, kVec4UnitZ), std::cos(0.5f), 1e-3f);
    EXPECT_LT(line.x, -0.4f);
    EXPECT_NEAR(line.y, 0.0f, 1e-3f);
}

TEST_F(DynAimBodyTest, TurnsOnlyAboutTheFrameAxisWithinItsAngles)
{
    AimParamRecord shape;
    shape.mode = 1;
    shape.first = 0.5f;
    shape.second = 0.0f;
    Build({4.0f, 0.0f, 0.0f, 0.0f}, shape);
    EXPECT_FLOAT_EQ(body->LargestTurn(), 0.5f);
    EXPECT_FLOAT_EQ(body->SmallestTurn(), 0.0f);
    set.SetKind6Enabled(1);
    struct Case {
        float asked;
        float turned;
    };
    for (const Case c : {Case{0.8f, 0.5f}, Case{-0.2f, 0.0f}, Case{0.3f, 0.3f}}) {
        SCOPED_TRACE(c.asked);
        // Out of the plane too: only its bearing about the frame's Z axis counts.
        set.SetKind6Drive(
            Point(AddScaled(From({std::cos(c.asked), std::sin(c.asked), 0.0f, 0.0f}, 20.0f), kVec4UnitZ, 7.0f)));
        Run(600);
        const Vec4 line = LineDirection();
        EXPECT_NEAR(line.x, std::cos(c.turned), 1e-3f);
        EXPECT_NEAR(line.y, std::sin(c.turned), 1e-3f);
        EXPECT_NEAR(line.z, 0.0f, 1e-4f);
    }
}

TEST_F(DynAimBodyTest, RefusesARecordOfAnotherSizeAndStaysStill)
{
    handNode = model.Add("HAND", arm, At(0.0f, 0.0f, 4.0f));
    model.KeepPose();
    GdPackWriter writer;
    writer.Add("aimParams.gd", Bytes(64, 0));
    writer.Add("chainTEST.gd", DynChainTable({{"ARM"}}));
    image = writer.Build();
    ASSERT_TRUE(pack.Index(image.data(), uint32_t(image.size())));
    GameDataRef ref;
    ref.Open(&pack, kControllerData3, DynParamField("aimParams", 0).c_str());
    DynAimBody aim;
    aim.Setup(model, ref);
    EXPECT_FALSE(aim.Ready());
    aim.enabled = 1;
    aim.PreStep(model);
    aim.Step(model);
    aim.TrackLimb("ARM", "HAND", model);
    EXPECT_EQ(model.writeCount, 0);
}

} // namespace

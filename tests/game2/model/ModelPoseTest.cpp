// The node matrix update: rest poses, slot 0 with its cross-fade, and several slots mixed by weight.
#include <gtest/gtest.h>

#include <cmath>

#include "Gm2Fixture.h"
#include "console/mtx/Mtx34.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Model.h"
#include "game2/model/NodeMatrixBlend.h"
#include "game2/system/util/GameMatrix.h"

namespace {

// Builds ROOT > ARM > HAND and poses only the arm. Poses sit in the node's slots, while the
// weights and fade state sit in the model's slots of the same index, so a test sets both.
class ModelPose : public ::testing::Test {
protected:
    void SetUp() override
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        writer.roots = {Gm2Node("ROOT", {Gm2Node("ARM", {Gm2Node("HAND")})})};
        image = std::make_unique<Gm2Image>(writer.Build(false));
        model = Model::CreateFromImage(image->data(), image->size(), 2, true, false, nullptr, 0);
        ASSERT_NE(model, nullptr);
        arm = model->FindNodeByName("ARM");
    }
    void TearDown() override { Model::Release(model); }

    // Pose record `sub` of slot k on the arm.
    NodeMotionPose& Pose(int32_t k, int32_t sub = 0) { return arm->slots[k].pose[sub]; }
    // Writes only the x translation and the y rotation. PoseOf matches it as long as the rest of
    // the record stands for no movement and unit scale. Record 0 is the current motion, record 1
    // the previous one. The caller sets activeSlotCount itself.
    void Activate(int32_t k, float tx, float ry, int32_t sub = 0)
    {
        NodeMotionPose& pose = Pose(k, sub);
        pose.active = 1;
        pose.translation[0] = tx;
        pose.rotation[1] = ry;
    }
    static Mtx34 PoseOf(float tx, float ry)
    {
        Mtx34 m;
        Mtx34MakeEulerSRT(m, 0.0f, ry, 0.0f, tx, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
        return m;
    }
    void Update()
    {
        // Marks the arm as out of date, since a test updates the same model several times with
        // changed poses or weights.
        arm->matrixCurrent = 0;
        model->UpdateMatrices(nullptr, false);
    }
    static void ExpectNear(const Mtx34& a, const Mtx34& b)
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(a.m[r][c], b.m[r][c], 1e-5f) << r << "," << c;
    }

    // Declared before the image, so it is destroyed after it. TearDown has released the model
    // before either goes.
    DeferredCallQueue deferred;
    std::unique_ptr<Gm2Image> image;
    Model* model = nullptr;
    ModelNode* arm = nullptr;
};

TEST_F(ModelPose, SlotZeroAloneAndItsCrossFade)
{
    Activate(0, 2.0f, 0.5f);
    arm->activeSlotCount = 1;
    Update();
    ExpectNear(arm->local, PoseOf(2.0f, 0.5f));
    EXPECT_EQ(arm->translationDepth, 0) << "a posed node composes its children in full";

    Activate(0, 4.0f, 0.0f, 1);
    model->slots[0].blending = 1;
    // A weight other than one half makes the order of the two poses count, so swapping current and
    // previous would fail the test.
    model->slots[0].blendWeight = 0.25f;
    Update();
    Mtx34 expected;
    Mtx34Blend(PoseOf(2.0f, 0.5f), PoseOf(4.0f, 0.0f), 0.25f, expected, 1.0f);
    ExpectNear(arm->local, expected);
}

TEST_F(ModelPose, TwoSlotsMixByTheirLayerWeights)
{
    Activate(0, 1.0f, 0.0f);
    Activate(1, 0.0f, 1.0f);
    arm->activeSlotCount = 2;
    const Mtx34 m0 = PoseOf(1.0f, 0.0f), m1 = PoseOf(0.0f, 1.0f);

    struct Case {
        float w0, w1;
        bool normalise;
    };
    // The three cases take different paths. 0.3 + 0.3 without normalising is a plain weighted sum,
    // which leaves the matrix scaled: m[1][1] becomes 0.6. Normalising turns each weight into 0.3
    // / 0.6 = 0.5. 0.25 + 0.75 is exactly 1 in floating point, so the equality test below holds
    // and a blend is expected.
    for (Case c : {Case{0.3f, 0.3f, false}, Case{0.3f, 0.3f, true}, Case{0.25f, 0.75f, false}}) {
        model->slots[0].layerWeight = c.w0;
        model->slots[1].layerWeight = c.w1;
        model->normaliseWeights = c.normalise ? 1 : 0;
        Update();
        Mtx34 expected;
        if (c.w0 + c.w1 == 1.0f || c.normalise) {
            const float t = c.normalise ? 0.5f : c.w0;
            Mtx34Blend(m0, m1, t, expected, 1.0f);
        } else {
            for (int r = 0; r < 3; ++r)
                for (int col = 0; col < 4; ++col)
                    expected.m[r][col] = c.w0 * m0.m[r][col] + c.w1 * m1.m[r][col];
        }
        SCOPED_TRACE(testing::Message() << c.w0 << "/" << c.w1 << (c.normalise ? " normalised" : ""));
        ExpectNear(arm->local, expected);
    }
}

TEST_F(ModelPose, LayeredSlotsFollowTheNewMotionUnlessALayerHolds)
{
    model->layeredMotion = 1;
    model->slots[0].blending = 1;
    model->slots[0].blendWeight = 0.5f;
    model->slots[0].layerWeight = 0.5f;
    model->slots[1].layerWeight = 0.5f;
    Activate(0, 1.0f, 0.0f);    // current
    Activate(0, 3.0f, 0.0f, 1); // previous
    Activate(1, 0.0f, 0.8f);
    arm->activeSlotCount = 2;
    const Mtx34 current = PoseOf(1.0f, 0.0f), previous = PoseOf(3.0f, 0.0f), layer = PoseOf(0.0f, 0.8f);
    Mtx34 mixed, expected;

    // In this state the layer is mixed with the current motion first, and the result is then
    // cross-faded with the previous one. Plain averages of the x translation show the order: (1 +
    // 0) / 2 = 0.5, then (0.5 + 3) / 2 = 1.75.
    model->slots[1].layerState = 1;
    Update();
    Mtx34Blend(current, layer, 0.5f, mixed, 1.0f);
    Mtx34Blend(mixed, previous, 0.5f, expected, 1.0f);
    ExpectNear(arm->local, expected);

    // Here the layer stays with the previous motion, and the current one is faded against that
    // mix: (3 + 0) / 2 = 1.5, then (1 + 1.5) / 2 = 1.25.
    model->slots[1].layerState = 3;
    Update();
    Mtx34Blend(previous, layer, 0.5f, mixed, 1.0f);
    Mtx34Blend(current, mixed, 0.5f, expected, 1.0f);
    ExpectNear(arm->local, expected);
}

TEST_F(ModelPose, HiddenNodesKeepTheirMatricesUnlessForced)
{
    arm->visible = 0;
    Activate(0, 5.0f, 0.0f);
    arm->activeSlotCount = 1;
    const Mtx34 before = arm->world;
    Update();
    EXPECT_TRUE(Matrix34::Equals(arm->world, before));
    // The second argument forces the update of the hidden arm, which then takes the pose the
    // ordinary update had passed over.
    arm->matrixCurrent = 0;
    model->UpdateMatrices(nullptr, true);
    EXPECT_EQ(arm->world.m[0][3], 5.0f);
    ModelNode::SetUpdateWhenHidden(arm);
    // A new value, so that the 5 left by the forced update cannot pass for a fresh result.
    Activate(0, 6.0f, 0.0f);
    Update();
    EXPECT_EQ(arm->world.m[0][3], 6.0f);
}

} // namespace

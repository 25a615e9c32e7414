// The node distortion task: made by the model build for marked nodes (on the main thread), its set-up over
// the node's caches, the screen sampling with the depth fade, the offset animation of each mode, the update
// and draw gates, and what its kill gives back.
#include <gtest/gtest.h>

#include <cmath>

#include "ModelDrawFixture.h"
#include "game2/model/Distortion.h"
#include "game2/system/loader/BgLoader.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/FakeBgLoaderWork.h"
#include "support/game2/FakeEffectMaker.h"

namespace {

// A node of one triangle facing +z with the given distortion mode and strength, its corners coloured.
Gm2Writer::Node Surface(const char* name, uint8_t mode, float strength)
{
    // Two levels below the surface, so that a test can see a change reach a grandchild and not
    // only the direct child.
    Gm2Writer::Node node = Gm2Node(name, {Gm2Node("UNDER", {Gm2Node("DEEP")})});
    // The mode sits in the top three bits of the options byte: mode 1 is stored as 0x20 and mode 2
    // as 0x40.
    node.drawOptions = uint8_t(mode << 5);
    node.distortionStrength = strength;
    node.positions = {0, 0, 0, 2, 0, 0, 0, 2, 0};
    node.colourEntries = 2;
    node.colours = {0x8F1F, 0x0000};
    Bytes payload = {0, 0x98, 0, 3};
    for (uint8_t v = 0; v < 3; ++v) {
        // Corner 0 takes colour entry 0 and the other two take entry 1, so a corner given the
        // wrong entry shows up as a wrong colour.
        const uint8_t vertex[] = {0, v, 0, 0, 63, 0, uint8_t(v == 0 ? 0 : 1), 0, 0, 0, 0};
        payload.insert(payload.end(), vertex, vertex + sizeof vertex);
    }
    Gm2Writer::Mesh mesh;
    mesh.payloads = {payload};
    mesh.blocks = {uint32_t(payload.size())};
    mesh.firstBlockVertices = 3;
    mesh.firstBlockTriangles = 1;
    mesh.positionCount = 3;
    mesh.highestColour = 1;
    node.meshes = {mesh};
    return node;
}

// The point on the camera's axis at depth in front of it.
Vec3 AtDepth(float depth)
{
    const Vec3 eye = GcRender.cameraEye, target = GcRender.cameraTarget;
    Vec3 forward = {target.x - eye.x, target.y - eye.y, target.z - eye.z};
    // The view direction is scaled to length 1, so depth is a true distance from the eye and 0
    // gives the eye itself. The eye and the target must differ, or this length is 0.
    const float length = sqrtf(forward.x * forward.x + forward.y * forward.y + forward.z * forward.z);
    return {eye.x + forward.x / length * depth, eye.y + forward.y / length * depth, eye.z + forward.z / length * depth};
}

class DistortionTest : public ModelDrawFixture {
protected:
    void SetUp() override
    {
        ModelDrawFixture::SetUp();
        TaskManager::Init();
    }
    void TearDown() override
    {
        // The flush comes last so that it also covers whatever the base tear-down does to the
        // tasks.
        ModelDrawFixture::TearDown();
        TaskManager::Flush();
    }
    Distortion* TaskOf(Model* model, const char* node = "WAVE")
    {
        // The node must exist, as its pointer is not checked. A node without a task gives null,
        // which the tests assert on before using the result.
        return static_cast<Distortion*>(model->FindNodeByName(node)->distortion);
    }
    static void ExpectScreenSampled(const FakeEffect::Vertex& vertex, float offsetU, float offsetV)
    {
        float sx, sy, depth;
        GcWorldToScreen(vertex.position, &sx, &sy, &depth);
        // Screen pixels become texture coordinates by dividing by a screen of 854 x 480, and the
        // offset is added before the limit: sx = 427 with an offset of 0.1 gives 0.6. Only the
        // upper end is limited, so a negative sum is expected as it is.
        EXPECT_NEAR(vertex.u, std::min(1.0f, offsetU + sx / 854.0f), 1e-5f);
        EXPECT_NEAR(vertex.v, std::min(1.0f, offsetV + sy / 480.0f), 1e-5f);
    }

    // Must be declared before the effect maker, which is constructed with it.
    CallTrace trace;
    FakeEffectMaker effects{trace};
};

TEST_F(DistortionTest, TheBuildGivesAMarkedNodeItsTaskOverItsCornersAndHidesIt)
{
    // The count is shared by all tasks in the process, so the tests compare it with a value taken
    // beforehand and not with a fixed number.
    const int32_t live = Distortion::LiveCount();
    Model* model = Nodes({Surface("WAVE", 1, 0.0f), MeshNode("PLAIN", 0, 0, 0)});
    Distortion* task = TaskOf(model);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->classIndex, Distortion::kClassIndex);
    EXPECT_EQ(task->drawPriority, 0xbd);
    EXPECT_EQ(Distortion::LiveCount(), live + 1);
    EXPECT_EQ(model->FindNodeByName("PLAIN")->distortion, nullptr);
    EXPECT_EQ(model->FindNodeByName("WAVE")->visible, 0);
    EXPECT_EQ(model->FindNodeByName("PLAIN")->visible, 1);
    EXPECT_NE(task->flags & DistortionFlag::kAlive, 0);
    EXPECT_EQ(task->triangleCount, 1);
    EXPECT_EQ(trace.Text(), "distortion-batch 3");
    EXPECT_EQ(model->FindNodeByName("WAVE")->updateWhenHidden, 0) << "only the node's children";
    EXPECT_EQ(model->FindNodeByName("DEEP")->updateWhenHidden, 1);
    // Colours: 0x8F1F gives red 0x80 (top bit: 255), green 0xF0, blue 0x10, alpha 0xF0.
    const FakeEffect::Vertex& first = effects.effect.vertices[0];
    // Red, green and blue are doubled and held at 255, while alpha is passed on as it is: blue
    // 0x10 is 16 and becomes 32, green 0xF0 would become 480 and is held, alpha 0xF0 stays 240.
    EXPECT_EQ(first.colour[0], 255.0f);
    EXPECT_EQ(first.colour[1], 255.0f);
    EXPECT_EQ(first.colour[2], 32.0f);
    EXPECT_EQ(first.colour[3], 240.0f);
    EXPECT_EQ(effects.effect.vertices[1].colour[0], 0.0f);

    // Kill takes effect at once, with no flush needed: the node's link, the flag on its
    // descendants, the live count and the batch are all checked straight after it.
    task->Kill();
    EXPECT_EQ(model->FindNodeByName("WAVE")->distortion, nullptr);
    EXPECT_EQ(model->FindNodeByName("DEEP")->updateWhenHidden, 0);
    EXPECT_EQ(Distortion::LiveCount(), live);
    EXPECT_NE(trace.Text().find("batch-release"), std::string::npos);
}

TEST_F(DistortionTest, AFailedSetUpLeavesATaskThatNeitherUpdatesNorDraws)
{
    struct Case {
        const char* why;
        Gm2Writer::Node node;
        bool effectsMade;
    };
    // This node asks for mode 2 but has no mesh, so the set-up finds no triangles. The other case
    // has a proper mesh and fails because the effect maker returns nothing.
    Gm2Writer::Node bare = Gm2Node("WAVE");
    bare.drawOptions = 2 << 5;
    const Case cases[] = {{"no meshes", bare, true}, {"no primitives from the effects", Surface("WAVE", 1, 1), false}};
    for (const Case& c : cases) {
        effects.makes = c.effectsMade;
        const int32_t live = Distortion::LiveCount();
        Model* model = Nodes({c.node});
        Distortion* task = TaskOf(model);
        ASSERT_NE(task, nullptr) << c.why;
        EXPECT_EQ(task->flags & DistortionFlag::kAlive, 0) << c.why;
        EXPECT_EQ(model->FindNodeByName("WAVE")->visible, 0) << c.why;
        EXPECT_EQ(Distortion::LiveCount(), live + 1) << "it still counts: " << c.why;
        task->Update();
        task->Draw();
        // The update has to leave before it places the surface, so the flag keeps its starting
        // value of 1, and the draw that follows adds nothing to the trace.
        EXPECT_EQ(task->notPlaced, 1) << c.why;
        EXPECT_EQ(trace.Text().find("batch-draw"), std::string::npos) << c.why;
    }
}

TEST_F(DistortionTest, AtZeroStrengthTheSurfaceSamplesTheScreenUnshifted)
{
    Model* model = Nodes({Surface("WAVE", 1, 0.0f)});
    Distortion* task = TaskOf(model);
    ASSERT_NE(task, nullptr);
    task->Update();
    EXPECT_EQ(task->notPlaced, 0);
    for (const FakeEffect::Vertex& vertex : effects.effect.vertices)
        ExpectScreenSampled(vertex, 0.0f, 0.0f);
    const ModelNode& node = *model->FindNodeByName("WAVE");
    // Corner 1 is stored at x = 2, and the node is not turned or scaled, so its world x is the
    // node's translation plus 2.
    EXPECT_FLOAT_EQ(effects.effect.vertices[1].position.x, node.world.m[0][3] + 2.0f) << "corners in world space";
}

TEST_F(DistortionTest, TheOffsetFadesToNothingAtDepth250AndMirrorsBeyond)
{
    Model* model = Nodes({Surface("WAVE", 2, 0.1f)});
    Distortion* task = TaskOf(model);
    ASSERT_NE(task, nullptr);
    // Replaces the random offsets with one known value, so the result does not depend on which
    // entry the corner uses. The test then calls SetVertex directly, because an update in mode 2
    // would draw new offsets.
    for (float& offset : task->offsets)
        offset = 0.5f;
    struct Case {
        float depth, amount;
    };
    // The amount is strength x (1 - depth / 250). With strength 0.1 that is 0.1 at the eye, 0 at
    // 250 and -0.1 at 500, and the offset of 0.5 halves each of them.
    for (const Case c : {Case{250.0f, 0.0f}, Case{500.0f, -0.1f}, Case{0.0f, 0.1f}}) {
        task->SetVertex(0, AtDepth(c.depth));
        ExpectScreenSampled(effects.effect.vertices[0], 0.5f * c.amount, 0.5f * c.amount);
    }
    // A large offset is held at 1; a negative one is not held at 0.
    task->strength = 1000.0f;
    // 0.5 x 1000 x (1 - 10 / 250) = 480, far above the limit of 1.
    task->SetVertex(0, AtDepth(10.0f));
    EXPECT_EQ(effects.effect.vertices[0].u, 1.0f);
    // 0.5 x 1000 x (1 - 1000 / 250) = -1500, which the screen coordinate of a point on the
    // camera's axis hardly changes.
    task->SetVertex(0, AtDepth(1000.0f));
    EXPECT_LT(effects.effect.vertices[0].v, -100.0f);
}

TEST_F(DistortionTest, TurningPhasesWrapAndRandomOffsetsRenewEveryUpdate)
{
    Model* model = Nodes({Surface("WAVE", 1, 0.0f), Surface("FLICKER", 2, 0.0f)});
    Distortion* turning = TaskOf(model);
    Distortion* random = TaskOf(model, "FLICKER");
    ASSERT_TRUE(turning != nullptr && random != nullptr);
    for (float phase : turning->offsets) {
        EXPECT_GE(phase, 0.0f);
        EXPECT_LE(phase, 6.2831855f);
        // Phases are kept in radians. Dividing by the radians in one degree should give a whole
        // number, up to float rounding.
        const float degrees = phase / 0.017453292f;
        EXPECT_NEAR(degrees, std::round(degrees), 1e-3f) << "whole degrees";
    }
    // One update moves a phase by 0.15, upwards for entries 0 and 2 and downwards for entry 1. 6.2
    // + 0.15 = 6.35 passes a full turn and wraps to 0.0668, while 0.1 - 0.15 = -0.05 wraps to
    // 6.2332.
    turning->offsets[0] = 6.2f;
    turning->offsets[1] = 0.1f;
    turning->offsets[2] = 1.0f;
    turning->Update();
    EXPECT_NEAR(turning->offsets[0], 0.0668145f, 1e-5f);
    EXPECT_NEAR(turning->offsets[1], 6.2331855f, 1e-5f);
    EXPECT_FLOAT_EQ(turning->offsets[2], 1.15f);

    // A copy is needed because the update overwrites the offsets in place. The whole table is
    // compared, since a single entry could draw the same value again.
    std::vector<float> before(random->offsets, random->offsets + Distortion::kOffsetCount);
    random->Update();
    EXPECT_NE(before, std::vector<float>(random->offsets, random->offsets + Distortion::kOffsetCount));
    for (float offset : random->offsets) {
        EXPECT_GE(offset, -1.0f);
        EXPECT_LE(offset, 1.0f);
    }
}

TEST_F(DistortionTest, PhaseIndicesAndColoursFromCornerData)
{
    Model* model = Nodes({Surface("WAVE", 1, 0.0f)});
    Distortion* task = TaskOf(model);
    ASSERT_NE(task, nullptr);
    struct Case {
        Vec3 position;
        uint8_t index;
    };
    // The finite results fit a position counted in hundredths and wrapped at 100: 1.5 is 150 and
    // leaves 50, and -0.37 is -37 and wraps to 63. 3e38 is close to the largest float, so adding
    // two of them overflows; that case and the NaN must both give index 0.
    const Case cases[] = {
        {{0.123f, -0.2f, 0.3f}, 62},
        {{1.5f, 0.0f, 0.0f}, 50},
        {{0.0f, 0.0f, -0.37f}, 63}, // a negative z still lands inside the table
        {{0.0f, 0.0f, NAN}, 0},
        {{3e38f, 3e38f, 0.0f}, 0},
    };
    for (const Case& c : cases) {
        task->SetPhaseIndex(0, c.position);
        EXPECT_EQ(task->phaseIndex[0], c.index) << c.position.x << " " << c.position.z;
    }
    // Packed with red in the top byte and alpha in the lowest. 0x7F is the largest value that
    // doubles without being held, giving 254, while 0x80 already reaches 255.
    task->SetVertexColor(2, 0x807F1040u);
    const float* colour = effects.effect.vertices[2].colour;
    EXPECT_EQ(colour[0], 255.0f);
    EXPECT_EQ(colour[1], 254.0f);
    EXPECT_EQ(colour[2], 32.0f);
    EXPECT_EQ(colour[3], 64.0f);
}

TEST_F(DistortionTest, UpdatesAndDrawsOnlyWhileRunningPlacedAndEnabled)
{
    Model* model = Nodes({Surface("WAVE", 1, 0.0f)});
    Distortion* task = TaskOf(model);
    ASSERT_NE(task, nullptr);
    task->Draw();
    EXPECT_EQ(trace.Text(), "distortion-batch 3") << "not drawn before its first update";

    // A paused update must not place the surface, so the first step appears in the trace only
    // after the flag is cleared.
    task->flags |= DistortionFlag::kPaused;
    task->Update();
    EXPECT_EQ(task->notPlaced, 1);
    task->flags &= uint8_t(~DistortionFlag::kPaused);
    task->Update();
    EXPECT_EQ(trace.Text(), "distortion-batch 3 batch-step");

    GcEnableFog(true);
    task->Draw();
    EXPECT_EQ(GcRender.fogOn, 1) << "the fog comes back after the draw";
    // The two draw gates are tried one at a time: first a disabled node with a visible task, then
    // an enabled node with a hidden task. The single batch-draw in the trace comes from the draw
    // before both.
    model->FindNodeByName("WAVE")->enabled = 0;
    task->Draw();
    task->flags &= uint8_t(~DistortionFlag::kVisible);
    model->FindNodeByName("WAVE")->enabled = 1;
    task->Draw();
    EXPECT_EQ(trace.Text(), "distortion-batch 3 batch-step batch-draw");

    EXPECT_FALSE(task->HandleKillRequest()) << "nothing without the request";
    const int32_t live = Distortion::LiveCount();
    // The request is carried out by the next update, even though the task is still hidden here.
    // After that update the task has been killed, so only the node and the count are looked at.
    task->killRequest = 1;
    task->Update();
    EXPECT_EQ(Distortion::LiveCount(), live - 1);
    EXPECT_EQ(model->FindNodeByName("WAVE")->distortion, nullptr);
}

TEST_F(DistortionTest, TheTaskSystemPlacesItInItsUpdatePassAndDrawsItInItsDrawPass)
{
    Model* model = Nodes({Surface("WAVE", 2, 0.0f)});
    ASSERT_NE(TaskOf(model), nullptr);
    TaskManager::Flush();
    TaskManager::DrawPass();
    EXPECT_EQ(trace.Text(), "distortion-batch 3") << "not placed yet";
    TaskManager::UpdatePass();
    TaskManager::DrawPass();
    EXPECT_EQ(trace.Text(), "distortion-batch 3 batch-step batch-draw");
    Model::Release(model);
    // The model was released by hand above, so the fixture's list must forget it, or the tear-down
    // would find a stale pointer.
    models.clear();
    EXPECT_NE(trace.Text().find("batch-release"), std::string::npos) << "the node's destruction kills it";
}

TEST_F(DistortionTest, ALoaderThreadBuildLeavesTheTaskToTheFirstDraw)
{
    FakeBgLoaderWork work;
    // The loader's work builds the model inside RunPass, so the state can be checked as soon as
    // that call returns.
    work.onBuild = [](Model* model) { model->Build(); };
    BgLoader loader(&work, [] {});
    Gm2Writer writer = MeshModel({MaterialOf({TexturedLayer(0)})});
    writer.roots[0].children = {Surface("WAVE", 1, 0.0f)};
    Gm2Image image(writer.Build(false));
    // Created directly and not through the fixture's helper, so this test has to release the model
    // itself at its end.
    Model* model = Model::CreateFromImage(image.data(), image.size(), 0, false, false, nullptr, 0);
    ASSERT_NE(model, nullptr);
    loader.RunPass();
    ASSERT_EQ(model->GetState(), kModelBuilt);
    ModelNode* node = model->FindNodeByName("WAVE");
    EXPECT_EQ(node->distortion, nullptr);
    EXPECT_EQ(node->visible, 0) << "hidden from the start";
    model->Draw(false, true, nullptr);
    ASSERT_NE(node->distortion, nullptr);
    // Kept to compare after a second draw: a draw that made a new task each time would change the
    // node's pointer.
    Task* made = node->distortion;
    model->Draw(false, true, nullptr);
    EXPECT_EQ(node->distortion, made) << "once";
    Model::Release(model);
}

} // namespace

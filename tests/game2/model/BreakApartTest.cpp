// The break-apart pieces: which fragments find a record and how big pieces settle, the launch speeds by
// volume, the planes the model's parameters and the stage place, the flight with its bounce and impact
// sound, the fade of the model, and the pieces the model reports.
#include <gtest/gtest.h>

#include <cmath>

#include "BoneEffectFixture.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/BreakApart.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeBoneEffectWorld.h"
#include "support/game2/FakeDebugLines.h"
#include "support/game2/MatrixExpect.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

// Drives BreakApartController through a break on generated props: Setup matches the fragments to
// their records, StartBreak begins the break, and Step carries on the flight and the fade.
// Fragment describes one child node by its name, half box size and height; Prop turns a list of
// them into a model, and Controller sets the shared controller up on it. Time comes from the
// global dynamics step, so tests write that before stepping: zero shows the launch values, and a
// large one jumps into the fade.
struct Fragment {
    const char* name;
    float half[3] = {1.0f, 1.0f, 1.0f};
    float y = 0.0f;
};

class BreakApartTest : public BoneEffectFixture {
protected:
    void SetUp() override
    {
        // IRON1 and CONC1 take the table's default values, while TINY1 sets its own to give the
        // launch speed test volume bounds of 1 and 4.
        Pack({}, {{"breakPartData_quietElm.gd",
                   BreakPartTable({{"IRON1"}, {"CONC1"}, {"TINY1", 2.0f, 1.0f, 1.0f, 4.0f}})}});
        // The pack pointer has to be installed before AcquireBreakPartData, which takes the table
        // from it. TearDown goes the other way, releasing the data before it clears the pointer.
        GdPackInstance = pack;
        AcquireBreakPartData();
        SetGameSoundSlots(&sounds);
    }
    void TearDown() override
    {
        SetGameSoundSlots(nullptr);
        ReleaseBreakPartData();
        GdPackInstance = nullptr;
        // Tests leave the global step at zero or at several seconds, so 1/60 is put back here.
        SetDynamicsStep(1.0f / 60.0f);
        BoneEffectFixture::TearDown();
    }
    // A prop whose root holds the fragments and, last, a "PARAM" node with the model parameters given.
    Model* Prop(const std::vector<Fragment>& fragments, std::vector<std::pair<int, float>> params = {})
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        std::vector<Gm2Writer::Node> children;
        for (const Fragment& f : fragments) {
            Gm2Writer::Node node = Gm2Node(f.name);
            std::copy(f.half, f.half + 3, node.boxHalf);
            node.translation[1] = f.y;
            children.push_back(node);
        }
        // PARAM is the second root, so roots[1] below is the node that takes the parameters: the
        // pair {6, 2.0f} writes 2 to its parameter 6.
        writer.roots = {Gm2Node("ROOT", children), Gm2Node("PARAM")};
        for (const auto& [index, value] : params)
            writer.roots[1].params[index] = value;
        images.emplace_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 1, true, false, nullptr, 0);
        models.push_back(model);
        model->paramNode = model->FindNodeByName("PARAM");
        return model;
    }
    BreakApartController& Controller(Model& model)
    {
        // Setup on the shared controller replaces the pieces of the previous prop, so a reference
        // into Pieces() belongs to the latest call.
        controller.Setup(model, GameDataRef());
        return controller;
    }

    FakeGameSoundSlots sounds;
    FakeBoneEffectWorld world;
    BreakApartController controller;
};

TEST_F(BreakApartTest, FragmentsFindTheirRecordByTheNameUpToItsFirstDigit)
{
    // In IRON1B_0 the record name is IRON1 and the next letter gives the size, B for big or S for
    // small. IRONB_2 has its first digit too late to name a record, IRON1X_3 has neither letter,
    // and no record is called WOOD2.
    Model& model = *Prop({{"IRON1B_0"}, {"IRON1S_1"}, {"IRONB_2"}, {"IRON1X_3"}, {"WOOD2B_4"}, {"CONC1B"}});
    const std::vector<BreakPiece>& pieces = Controller(model).Pieces();
    ASSERT_EQ(pieces.size(), 6u);
    const struct {
        bool data, big;
        const char* record;
    } expected[] = {{true, true, "IRON1"}, {true, false, "IRON1"}, {false, false, ""},
                    {false, false, ""},    {false, false, ""},      {true, true, "CONC1"}};
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].hasData, expected[i].data) << i;
        EXPECT_EQ(pieces[i].big, expected[i].big) << i;
        if (expected[i].data) {
            EXPECT_STREQ(pieces[i].data.name, expected[i].record) << i;
        }
    }
    // FindPiece wants the whole node name: IRON1S stops short of IRON1S_1 and finds nothing.
    EXPECT_EQ(controller.FindPiece("IRON1S_1", model), &controller.Pieces()[1]);
    EXPECT_EQ(controller.FindPiece("IRON1S", model), nullptr);
}

TEST_F(BreakApartTest, BigPiecesSettleOnTheirThinAxes)
{
    // An axis is thin when it comes close to the smallest one: 0.6 against 0.5 counts, 0.6 against
    // 0.3 does not, and a cube is thin on all three. The half size of 0.01 in the first row is
    // raised to 0.05.
    const struct {
        float half[3];
        bool thin[3];
        float raisedX;
    } cases[] = {
        {{0.01f, 1.0f, 1.0f}, {true, false, false}, 0.05f},
        {{1.0f, 1.0f, 1.0f}, {true, true, true}, 1.0f},
        {{0.5f, 0.6f, 1.0f}, {true, true, false}, 0.5f},
        {{0.3f, 0.6f, 1.0f}, {true, false, false}, 0.3f},
        {{1.0f, 0.3f, 0.6f}, {false, true, false}, 1.0f},
    };
    for (const auto& c : cases) {
        Fragment f{"IRON1B_0"};
        std::copy(c.half, c.half + 3, f.half);
        Model& model = *Prop({f});
        const BreakPiece& piece = Controller(model).Pieces()[0];
        SCOPED_TRACE(testing::Message() << c.half[0] << " " << c.half[1] << " " << c.half[2]);
        EXPECT_FLOAT_EQ(piece.halfSize.x, c.raisedX);
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(piece.settleAxes[a], c.thin[a]) << a;
    }
}

TEST_F(BreakApartTest, LaunchSpeedsShareTheMassBetweenTheVolumeBounds)
{
    // Volumes 0.5 and 10 against bounds 1 and 4: effective 1 and 4, so speeds in [8.5, 11.5] and a quarter.
    const struct {
        // A half size of 0.39685 means a side of 0.7937 and a volume of 0.5, which the lower bound
        // lifts to 1; 1.07722 gives 10, cut to 4. The speed range is divided by that effective
        // volume.
        float half;
        float slowest, fastest;
    } cases[] = {{0.39685f, 8.5f, 11.5f}, {1.07722f, 8.5f / 4.0f, 11.5f / 4.0f}};
    for (const auto& c : cases) {
        Model& model = *Prop({{"TINY1B_0", {c.half, c.half, c.half}}}, {{6, 2.0f}});
        Controller(model).StartBreak(1.0f, {0, 0, 1, 0}, false, kVec4Origin);
        // No time passes in this step, so gravity adds nothing and the velocity read below is the
        // launch speed itself.
        SetDynamicsStep(0.0f);
        controller.Step(model);
        const float speed = Vec3Length(controller.Pieces()[0].velocity);
        EXPECT_GE(speed, c.slowest) << c.half;
        EXPECT_LE(speed, c.fastest) << c.half;
    }
}

TEST_F(BreakApartTest, TheModelFadesBetweenTheLongestLifetimeAndItsFade)
{
    Model& model = *Prop({{"IRON1B_0"}, {"IRONB_1"}}, {{6, 2.0f}});
    // These are the two numbers StartBreak will draw, first for the lifetime and then for the
    // fade; seeding with 7 again makes it draw the same ones. Setup also runs after the second
    // seeding, so it must not draw any itself. Both lie in [0, 1), which puts the start of the
    // fade between 2 and 2.6 and its length between 1 and 1.3.
    CrtSrand(7);
    const float r1 = float(CrtRand()) / 32768.0f;
    const float r2 = float(CrtRand()) / 32768.0f;
    CrtSrand(7);
    Controller(model).StartBreak(1.0f, {0, 0, 1, 0}, false, kVec4Origin);
    EXPECT_EQ(controller.State(), 1);
    EXPECT_FLOAT_EQ(controller.FadeStart(), 2.0f * (1.0f + 0.3f * r1));
    EXPECT_FLOAT_EQ(controller.FadeEnd(), controller.FadeStart() + 1.0f * (1.0f + 0.3f * r2));

    // Halfway through the fade in one step: the model is at half its scale.
    SetDynamicsStep(0.5f * (controller.FadeStart() + controller.FadeEnd()));
    controller.Step(model);
    EXPECT_EQ(controller.State(), 2);
    EXPECT_NEAR(model.scaleFactor, 0.5f, 1e-5f);
    // This adds the whole fade end to the time already gone, so the clock runs well past the end
    // and the scale has to stop at 0 instead of going negative.
    SetDynamicsStep(controller.FadeEnd());
    controller.Step(model);
    EXPECT_EQ(controller.State(), 3);
    EXPECT_FLOAT_EQ(model.scaleFactor, 0.0f);

    Model& none = *Prop({{"IRONB_1"}});
    BreakApartController idle;
    idle.Setup(none, GameDataRef());
    idle.StartBreak(1.0f, {0, 0, 1, 0}, false, kVec4Origin);
    EXPECT_EQ(idle.State(), 0) << "a prop without piece data ignores the break";
}

TEST_F(BreakApartTest, ParametersAndTheWallStagePlaceThePlanes)
{
    // Stage 39 has walls, which add four planes to those the model's parameters ask for.
    world.stage = 39;
    Model& noFloor = *Prop({{"IRON1B_0"}}, {{6, 2.0f}});
    Controller(noFloor).StartBreak(1.0f, {0, 0, 1, 0}, false, kVec4Origin);
    SetDynamicsStep(0.0f);
    controller.Step(noFloor);
    ASSERT_EQ(controller.Planes().size(), 4u) << "counted for the walls";
    for (const Vec4& plane : controller.Planes())
        EXPECT_EQ(Vec3LengthSq(plane), 0.0f) << "but a parameter 6 of 2 builds neither floor nor walls";

    BreakApartController walls;
    Model& floored = *Prop({{"IRON1B_0"}}, {{0, 3.0f}, {3, -2.0f}});
    walls.Setup(floored, GameDataRef());
    walls.StartBreak(1.0f, {0, 0, 1, 0}, false, kVec4Origin);
    walls.Step(floored);
    ASSERT_EQ(walls.Planes().size(), 6u);
    Matrix44 root;
    floored.GetNodeMatrix44(root, floored.GetLevelRootNode(), true);
    const Vec4 x = root.Row(0), y = root.Row(1);
    const Vec4 t = root.Row(3);
    const Vec4 side = walls.Planes()[0];
    EXPECT_FLOAT_EQ(side.x, -x.x);
    // A plane holds the points p with n.p + w = 0. For n = -X and p = T + 3 X that is -(T.X) - 3 +
    // w = 0, so w is T.X + 3. The floor's parameter of -2 gives T.Y - 2 in the same way.
    EXPECT_FLOAT_EQ(side.w, Vec3Dot(t, x) + 3.0f) << "through T + 3 X, facing back";
    const Vec4 floor = walls.Planes()[1];
    EXPECT_FLOAT_EQ(floor.y, -y.y);
    EXPECT_FLOAT_EQ(floor.w, Vec3Dot(t, y) - 2.0f) << "through T - 2 Y";
    // In the same form these stand at x = 200, x = -200, z = 300 and z = -300, each facing the
    // middle.
    const Vec4 expectedWalls[] = {{-1, 0, 0, 200}, {1, 0, 0, 200}, {0, 0, -1, 300}, {0, 0, 1, 300}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(walls.Planes()[2 + i].x, expectedWalls[i].x) << i;
        EXPECT_FLOAT_EQ(walls.Planes()[2 + i].z, expectedWalls[i].z) << i;
        EXPECT_FLOAT_EQ(walls.Planes()[2 + i].w, expectedWalls[i].w) << i;
    }
}

TEST_F(BreakApartTest, APieceFallsBouncesOffTheFloorAndPlaysItsImpactOnce)
{
    // A floor plane facing up 5 below the root: n = (0, 1, 0) against the piece's falling velocity.
    Model& model = *Prop({{"IRON1S_0", {0.5f, 0.5f, 0.5f}}}, {{6, 2.0f}});
    // The stored floor is the plane y = -5. A parameter 6 of 2 would keep it from being built, so
    // the parameter node is taken away and Setup run again, which must leave the stored floor
    // fields as they are.
    Controller(model).useStoredFloor = true;
    controller.storedFloor = {0.0f, 1.0f, 0.0f, 5.0f};
    model.paramNode = nullptr; // no parameter 6: the stored floor is built
    controller.Setup(model, GameDataRef());
    controller.SetImpactSounds(0.0f, 77);
    controller.StartBreak(1.0f, {0, -1, 0, 0}, false, kVec4Origin);
    SetDynamicsStep(1.0f / 60.0f);
    ASSERT_EQ(controller.Planes().size(), 1u);

    const BreakPiece& piece = controller.Pieces()[0];
    bool bounced = false;
    // 600 steps of 1/60 allow ten seconds, so a piece that does not bounce ends the loop and fails
    // below instead of hanging the test.
    for (int frame = 0; frame < 600 && !bounced; ++frame) {
        const float before = piece.velocity.y;
        controller.Step(model);
        bounced = before < 0.0f && piece.velocity.y > 0.0f;
        if (frame > 0 && !bounced) {
            EXPECT_LE(piece.box.m[3][1] - 0.5f, piece.lastImpactPosition.y + 1e-4f);
        }
    }
    ASSERT_TRUE(bounced);
    EXPECT_GE(piece.box.m[3][1] - 0.5f, -5.0f - 1e-4f) << "pushed out of the floor";
    EXPECT_EQ(sounds.calls.size(), 1u);
    EXPECT_EQ(sounds.calls.at(0).rfind("play 77 at", 0), 0u) << sounds.calls.at(0);
    EXPECT_EQ(piece.impactsLeft, 0);

    Matrix44 pose;
    model.GetNodeMatrix44(pose, piece.node, false);
    EXPECT_LT(pose.m[3][1], -1.0f) << "the node follows its box";
}

TEST_F(BreakApartTest, TheModelReportsItsPiecesThroughItsBoneEffects)
{
    world.effectName = "TEST";
    Pack({{1100, ""}}, {{"breakPartData_quietElm.gd", BreakPartTable({{"IRON1"}})}});
    GdPackInstance = pack;
    AcquireBreakPartData();
    // The hooks are installed before the model is made and typed, and the model is released while
    // they still stand. The object is local, so the global pointer to it has to be cleared before
    // the test returns.
    BoneEffectHooks hooks;
    SetModelHooks(&hooks);
    Model& model = *Prop({{"IRON1B_0"}, {"IRONB_1"}});
    model.SetModelType("BREAK01");
    ModelNode* nodes[2] = {};
    // The count covers fragments without a record too, so a caller has to expect null entries
    // among the nodes it is told about.
    EXPECT_EQ(model.FindBonePieces(nodes), 2);
    EXPECT_EQ(nodes[0], model.FindNodeByName("IRON1B_0"));
    EXPECT_EQ(nodes[1], nullptr) << "a fragment without a record has no node to report";
    Model::Release(&model);
    // The model was released by hand, so it also has to leave the fixture's list, which would
    // otherwise still hold a dead pointer.
    models.pop_back();
    SetModelHooks(nullptr);
}

TEST_F(BreakApartTest, TheDebugViewDrawsEachPieceWithDataAsUnitAxesAndItsWholeBox)
{
    Model& model = *Prop({{"IRON1S_0", {0.5f, 2.0f, 4.0f}, 3.0f}, {"IRONB_1"}});
    BreakApartController& pieces = Controller(model);
    ASSERT_TRUE(pieces.Pieces()[0].hasData);
    ASSERT_FALSE(pieces.Pieces()[1].hasData);
    // Launched and stepped once, the box stands turned in the world with its half extents on its rows.
    pieces.StartBreak(1.0f, {0, 0, 1, 0}, false, kVec4Origin);
    SetDynamicsStep(1.0f / 60.0f);
    pieces.Step(model);
    FakeDebugLines lines;
    pieces.DrawDebug(lines);
    ASSERT_EQ(lines.axes.size(), 1u) << "only the piece with a record";
    ASSERT_EQ(lines.boxes.size(), 1u);
    const Matrix44& frame = lines.axes[0].m;
    EXPECT_EQ(lines.axes[0].length, 5.0f);
    const Matrix44& box = pieces.Pieces()[0].box;
    // The box's rows carry the half extents 0.5, 2 and 4, so the drawn axes have to be brought
    // back to length 1.
    for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(Vec3Length(frame.Row(r)), 1.0f, 1e-5f) << "unit axis " << r;
    // A unit row dotted with the box's row gives that row's full length, 4 here, when the two are
    // parallel; a tilt would give less.
    EXPECT_NEAR(Vec3Dot(frame.Row(2), box.Row(2)), Vec3Length(box.Row(2)), 1e-4f) << "along the box's own axes";
    EXPECT_TRUE(Vec4Near(frame.Row(3), box.Row(3), 0.0f)) << "about the box's centre";
    const FakeDebugLines::Box& drawn = lines.boxes[0];
    EXPECT_TRUE(Vec4Near(drawn.size, {1.0f, 4.0f, 8.0f, 0.0f}, 1e-6f)) << "twice the half size";
    EXPECT_TRUE(Vec4Near(drawn.colour, {0.0f, 1.0f, 1.0f, 1.0f}, 0.0f));
    EXPECT_TRUE(Vec4Near(drawn.frame.Row(0), frame.Row(0), 0.0f));
}

} // namespace

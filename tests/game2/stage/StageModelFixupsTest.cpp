// The stage-model fix-ups: the "SUZI" nodes chosen by number, the hole and stone nodes moved, and the motel
// room dressed by the main mission and by what was bought.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/model/ModelMeshEdits.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/StageModelFixups.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "game2/system/flow/Missions.h"

namespace stage_model_fixups_test {
namespace {

// Builds an image from a writer, loads a model from it and owns both. The unique_ptr member makes
// the class non-copyable, so two objects can never release the same model.
class FixupModel {
public:
    explicit FixupModel(const Gm2Writer& writer)
    {
        image = std::make_unique<Gm2Image>(writer.Build(false));
        model = Model::CreateFromImage(image->data(), image->size(), 1, true, false, nullptr, 0);
    }
    // The body runs before the members are destroyed, so the model is released while the image it
    // was created from still exists.
    ~FixupModel()
    {
        if (model != nullptr)
            Model::Release(model);
    }
    // Dereferences model, so a test must first assert that loading succeeded. Callers use the
    // result unchecked, so the name has to be one that the test put in its writer.
    ModelNode* Node(const char* name) { return ModelNode::FindByKey(model->firstRoot, PackNodeName(name), true); }

    std::unique_ptr<Gm2Image> image;
    Model* model = nullptr;
};

TEST(StageModelFixups, ShowsOnlyTheListedSuziNumbers)
{
    Gm2Writer writer;
    writer.roots.push_back(Gm2Node("ROOT", {Gm2Node("SUZI_007"), Gm2Node("SUZI_009"), Gm2Node("SUZI_174"),
                                            Gm2Node("SUZI_175"), Gm2Node("OTHER")}));
    FixupModel room(writer);
    ASSERT_NE(room.model, nullptr);
    // Visibility is forced to 1 first, so a 0 afterwards can only come from SelectSuziNodes.
    for (const char* name : {"SUZI_007", "SUZI_009", "SUZI_174", "SUZI_175", "OTHER"})
        room.Node(name)->visible = 1;
    SelectSuziNodes(room.model);
    EXPECT_EQ(room.Node("SUZI_007")->visible, 1);
    EXPECT_EQ(room.Node("SUZI_009")->visible, 0);
    EXPECT_EQ(room.Node("SUZI_174")->visible, 1);
    EXPECT_EQ(room.Node("SUZI_175")->visible, 0);
    EXPECT_EQ(room.Node("OTHER")->visible, 1) << "other names are left alone";
}

TEST(StageModelFixups, MovesTheHoleAndStoneNodesAndMarksThemForARebuild)
{
    Gm2Writer writer;
    // The two HOLE_254 siblings share a name on purpose, to tell moving the first match apart from
    // moving each match.
    writer.roots.push_back(Gm2Node("ROOT", {Gm2Node("HOLE_140"), Gm2Node("PIT", {Gm2Node("HOLE_254"), Gm2Node("HOLE_254")}),
                                            Gm2Node("YARD", {Gm2Node("STONE_12")})}));
    FixupModel stage(writer);
    ASSERT_NE(stage.model, nullptr);
    // Runs before the move, so that the matrixCurrent of 0 expected below is not just the state of
    // a model whose matrices were never updated.
    stage.model->UpdateMatrices(nullptr, true);
    MoveHoleNodes(stage.model);
    ModelNode* hole = stage.Node("HOLE_140");
    EXPECT_FLOAT_EQ(hole->translation[0], -393.19f);
    EXPECT_FLOAT_EQ(hole->translation[2], -1179.76f);
    EXPECT_EQ(hole->matrixCurrent, 0);
    ModelNode* pit = stage.Node("PIT");
    // A search by name cannot single out one of two equal names, so the pair is reached through
    // firstChild and nextSibling.
    ModelNode* first = pit->firstChild;
    EXPECT_FLOAT_EQ(first->translation[1], -227.5f);
    EXPECT_FLOAT_EQ(first->scale[0], 1.23f);
    EXPECT_FLOAT_EQ(first->scale[2], 1.25f);
    EXPECT_FLOAT_EQ(first->nextSibling->translation[1], 0.0f) << "only the first match moves";

    LowerStoneNode(stage.model);
    // The final 2 is the eighth character, so it plays no part in the match.
    EXPECT_FLOAT_EQ(stage.Node("STONE_12")->translation[1], -2.0f) << "seven characters are compared";
    // The null calls have no expectation of their own; they pass by returning without a crash.
    MoveHoleNodes(nullptr);
    SelectSuziNodes(nullptr);
}

// A node with one strip per entry: its material (0 "LAMBERT1", 1 "LAMBERT2"), depth code and translucent word.
struct StripSpec {
    int material;
    uint16_t depthCode;
    uint16_t translucent;
};
// The order of strips becomes the order of the node's meshes, which the expected lists in the
// tests depend on. The default flags value of 1 leaves bit 2 clear, the bit that the opaque-strip
// test sets.
Gm2Writer::Node StripNode(const char* name, std::vector<StripSpec> strips, std::vector<Gm2Writer::Node> children = {},
                          uint32_t flags = 1)
{
    Gm2Writer::Node node = Gm2Node(name, std::move(children));
    node.flags = flags;
    for (const StripSpec& strip : strips) {
        Gm2Writer::Mesh mesh;
        mesh.material = strip.material;
        mesh.depthCode = strip.depthCode;
        mesh.translucent = strip.translucent;
        node.meshes.push_back(mesh);
    }
    return node;
}

Gm2Writer StripWriter(Gm2Writer::Node root)
{
    Gm2Writer writer;
    // StripSpec::material is an index into this list, so swapping the two entries would give each
    // strip the other material name.
    writer.materials = {Gm2Writer::Material{"LAMBERT1"}, Gm2Writer::Material{"LAMBERT2"}};
    writer.roots.push_back(std::move(root));
    return writer;
}

// Collects the codes in mesh order, so one comparison checks the number of strips, their values
// and their positions. A node without meshes gives an empty list.
std::vector<uint16_t> DepthCodes(ModelNode* node)
{
    std::vector<uint16_t> codes;
    for (uint32_t m = 0; m < node->meshCount; ++m)
        codes.push_back(MeshDepthCode(node->meshes[m]));
    return codes;
}

std::vector<uint16_t> TranslucentWords(ModelNode* node)
{
    std::vector<uint16_t> words;
    for (uint32_t m = 0; m < node->meshCount; ++m)
        words.push_back(MeshTranslucentWord(node->meshes[m]));
    return words;
}

// A strip changes only when material and depth code both match. In SOUKO03 the first strip is
// LAMBERT2 with 458 and becomes 0xFFFF, the second fails on its material and the third on its 457.
// HALL and SOUKO05 hold a strip that would match, so they show that the node's name and level
// matter too.
TEST(StageModelFixups, TheWarehouseStripsOfLambert2And458ArePushedBehindOnTheThreeNodesOnly)
{
    FixupModel hall(StripWriter(StripNode(
        "HALL", {{1, 458, 0}},
        {StripNode("SOUKO03", {{1, 458, 0}, {0, 458, 0}, {1, 457, 0}}), StripNode("SOUKO05", {{1, 458, 0}}),
         StripNode("SOUKO07", {{1, 458, 0}, {1, 458, 0}}), StripNode("SOUKO04", {{1, 459, 0}})})));
    ASSERT_NE(hall.model, nullptr);
    DropWarehouseStrips(hall.model);
    using Codes = std::vector<uint16_t>;
    EXPECT_EQ(DepthCodes(hall.Node("SOUKO03")), (Codes{0xFFFF, 458, 457})) << "material and count both count";
    EXPECT_EQ(DepthCodes(hall.Node("SOUKO05")), (Codes{458})) << "another warehouse node";
    EXPECT_EQ(DepthCodes(hall.Node("SOUKO07")), (Codes{0xFFFF, 0xFFFF})) << "every matching strip";
    EXPECT_EQ(DepthCodes(hall.Node("SOUKO04")), (Codes{459}));
    EXPECT_EQ(DepthCodes(hall.Node("HALL")), (Codes{458})) << "the root itself is not looked at";
    DropWarehouseStrips(nullptr);
}

TEST(StageModelFixups, TheFlaggedNodesStripsAreDrawnOpaque)
{
    // Gives 5: the default bit 0 plus bit 2, the flag that ClearStripTrans looks for.
    constexpr uint32_t kFlagged = 1u | (1u << 2);
    FixupModel street(StripWriter(StripNode(
        "STREET", {},
        {StripNode("SIGN", {{0, 0, 1}, {0, 0, 3}}, {StripNode("INNER", {{0, 0, 1}}, {}, kFlagged)}, kFlagged),
         StripNode("LAMP", {{0, 0, 1}})})));
    ASSERT_NE(street.model, nullptr);
    ClearStripTrans(street.model);
    using Words = std::vector<uint16_t>;
    EXPECT_EQ(TranslucentWords(street.Node("SIGN")), (Words{0, 0}));
    EXPECT_EQ(TranslucentWords(street.Node("LAMP")), (Words{1})) << "without the flag";
    EXPECT_EQ(TranslucentWords(street.Node("INNER")), (Words{1})) << "only the root nodes' children";
    ClearStripTrans(nullptr);
}

// The tree has four levels: STAGE, the V_ nodes, the OBJ_ and BLOCK_ nodes, and the small parts
// below those. Names are matched at their own level, so a node moved up or down in this tree would
// change the expected results.
TEST(StageModelFixups, TheConveyorStageGetsItsStripsAndDrawOrdersLevelByLevel)
{
    // The two strips of 130 follow one of 129, so the result 129, 0xFFFE, 130 shows that the strip
    // is found by its code rather than by its position and that the search stops after one hit.
    Gm2Writer::Node belt = StripNode(
        "V_AR11", {{0, 129, 0}, {0, 130, 0}, {0, 130, 0}},
        {StripNode("OBJ_LEFT", {{0, 0, 1}, {0, 0, 1}}, {StripNode("ROGO_A", {{0, 0, 1}}), StripNode("PCUBE847", {})}),
         StripNode("BLOCK_D", {{0, 158, 0}, {0, 158, 0}}),
         StripNode("OBJ_BC02", {}, {StripNode("PPLANE3", {}), StripNode("PAST_01", {{0, 0, 1}}), StripNode("PCUBE999", {})})});
    // V_AR110 begins with the whole of V_AR11, yet it gets sort key 64 while V_AR11 stays at 0, so
    // the two names must be told apart.
    Gm2Writer::Node far = StripNode("V_AR110", {}, {StripNode("OBJ_BC01", {})});
    FixupModel factory(StripWriter(StripNode("STAGE", {}, {belt, far, StripNode("ROGO_TOP", {{0, 0, 1}})})));
    ASSERT_NE(factory.model, nullptr);
    FixConveyorNodes(factory.model);

    using Codes = std::vector<uint16_t>;
    EXPECT_EQ(DepthCodes(factory.Node("V_AR11")), (Codes{129, 0xFFFE, 130})) << "the first strip of 130 only";
    EXPECT_EQ(DepthCodes(factory.Node("BLOCK_D")), (Codes{0xFFFE, 158}));
    EXPECT_EQ(factory.Node("V_AR110")->sortKey, 64);
    EXPECT_EQ(factory.Node("OBJ_BC01")->sortKey, 128);
    EXPECT_EQ(factory.Node("OBJ_BC02")->sortKey, 128);
    EXPECT_EQ(factory.Node("PPLANE3")->sortKey, 128);
    EXPECT_EQ(factory.Node("PCUBE847")->sortKey, 128);
    // The counterpart to PCUBE847: an unlisted number keeps the key 0.
    EXPECT_EQ(factory.Node("PCUBE999")->sortKey, 0);
    EXPECT_EQ(factory.Node("V_AR11")->sortKey, 0);
    using Words = std::vector<uint16_t>;
    EXPECT_EQ(TranslucentWords(factory.Node("OBJ_LEFT")), (Words{0, 0}));
    EXPECT_EQ(TranslucentWords(factory.Node("ROGO_A")), (Words{0}));
    EXPECT_EQ(TranslucentWords(factory.Node("PAST_01")), (Words{0}));
    EXPECT_EQ(TranslucentWords(factory.Node("ROGO_TOP")), (Words{1})) << "a sign name one level too high";
    FixConveyorNodes(nullptr);
}

// Gives each test a room with the window, clump, piece and purchase nodes, and starts with the
// three purchase bits clear. Setup runs the base fixture first and teardown runs it last, so the
// room lives entirely inside the base fixture's lifetime.
class MotelLook : public MainTaskFixture {
protected:
    void SetUp() override
    {
        MainTaskFixture::SetUp();
        Gm2Writer writer;
        std::vector<Gm2Writer::Node> items;
        for (const char* name : {"windowA", "windowB", "windowC", "clump", "piece1", "piece15", "posbig00",
                                 "toire_af", "toire_bf", "capet_af", "capet_bf"})
            items.push_back(Gm2Node(name));
        writer.roots.push_back(Gm2Node("ROOM", items));
        room = std::make_unique<FixupModel>(writer);
        // Cleared after the base setup, so a test sees as bought only what it sets itself.
        for (int32_t bit : {958, 955, 954})
            EventBits::Clear(bit);
    }
    void TearDown() override
    {
        room.reset();
        MainTaskFixture::TearDown();
    }
    int Shown(const char* name) { return room->Node(name)->visible; }

    std::unique_ptr<FixupModel> room;
};

// The same bits are tried with both values of the last argument. With true the before look wins
// although everything is bought; with false the after look appears.
TEST_F(MotelLook, BoughtItemsShowTheirAfterLookUnlessTheResetAsksForTheBeforeLook)
{
    ASSERT_NE(room->model, nullptr);
    for (int32_t bit : {958, 955, 954})
        EventBits::Set(bit);
    SetupBreakablePieces(room->model, 62, true);
    EXPECT_EQ(Shown("posbig00"), 0);
    EXPECT_EQ(Shown("toire_af"), 0);
    EXPECT_EQ(Shown("toire_bf"), 1);
    EXPECT_EQ(Shown("capet_af"), 0);
    EXPECT_EQ(Shown("capet_bf"), 1);

    // Stage 5 instead of 62 shows that the bought items, unlike the windows, do not depend on the
    // motel stage.
    SetupBreakablePieces(room->model, 5, false);
    EXPECT_EQ(Shown("posbig00"), 1);
    EXPECT_EQ(Shown("toire_af"), 1);
    EXPECT_EQ(Shown("toire_bf"), 0);
    EXPECT_EQ(Shown("capet_af"), 1);
    EXPECT_EQ(Shown("capet_bf"), 0);

    EventBits::Clear(955);
    // toire_af was left at 1 by the previous call, so the 0 expected here shows that a call also
    // hides an after look whose bit is no longer set.
    SetupBreakablePieces(room->model, 62, false);
    EXPECT_EQ(Shown("toire_af"), 0) << "only the bought items change";
    EXPECT_EQ(Shown("capet_af"), 1);
}

TEST_F(MotelLook, TheWindowsFollowTheMainMissionOnTheMotelStageOnly)
{
    ASSERT_NE(room->model, nullptr);
    // The window results below belong to a main mission index under 14, so the test stops here if
    // the fixture starts at a later one.
    ASSERT_LT(GetMainMissionIndex(), 14);
    room->Node("windowA")->visible = 1;
    SetupBreakablePieces(room->model, 62, false);
    EXPECT_EQ(Shown("windowA"), 0);
    EXPECT_EQ(Shown("windowB"), 0);
    EXPECT_EQ(Shown("windowC"), 1);

    // The first call hid windowA, so it is shown again; otherwise the old 0 would remain and say
    // nothing about stage 61.
    room->Node("windowA")->visible = 1;
    SetupBreakablePieces(room->model, 61, false);
    EXPECT_EQ(Shown("windowA"), 1) << "another stage keeps its windows";
}

} // namespace
} // namespace stage_model_fixups_test

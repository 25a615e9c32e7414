// The stage-model fix-ups: the "SUZI" nodes chosen by number, the hole and stone nodes moved, and the motel
// room dressed by the main mission and by what was bought.
#include <gtest/gtest.h>

#include <memory>

#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/StageModelFixups.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "game2/system/flow/Missions.h"

namespace stage_model_fixups_test {
namespace {

class FixupModel {
public:
    explicit FixupModel(const Gm2Writer& writer)
    {
        image = std::make_unique<Gm2Image>(writer.Build(false));
        model = Model::CreateFromImage(image->data(), image->size(), 1, true, false, nullptr, 0);
    }
    ~FixupModel()
    {
        if (model != nullptr)
            Model::Release(model);
    }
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
    writer.roots.push_back(Gm2Node("ROOT", {Gm2Node("HOLE_140"), Gm2Node("PIT", {Gm2Node("HOLE_254"), Gm2Node("HOLE_254")}),
                                            Gm2Node("YARD", {Gm2Node("STONE_12")})}));
    FixupModel stage(writer);
    ASSERT_NE(stage.model, nullptr);
    stage.model->UpdateMatrices(nullptr, true);
    MoveHoleNodes(stage.model);
    ModelNode* hole = stage.Node("HOLE_140");
    EXPECT_FLOAT_EQ(hole->translation[0], -393.19f);
    EXPECT_FLOAT_EQ(hole->translation[2], -1179.76f);
    EXPECT_EQ(hole->matrixCurrent, 0);
    ModelNode* pit = stage.Node("PIT");
    ModelNode* first = pit->firstChild;
    EXPECT_FLOAT_EQ(first->translation[1], -227.5f);
    EXPECT_FLOAT_EQ(first->scale[0], 1.23f);
    EXPECT_FLOAT_EQ(first->scale[2], 1.25f);
    EXPECT_FLOAT_EQ(first->nextSibling->translation[1], 0.0f) << "only the first match moves";

    LowerStoneNode(stage.model);
    EXPECT_FLOAT_EQ(stage.Node("STONE_12")->translation[1], -2.0f) << "seven characters are compared";
    MoveHoleNodes(nullptr);
    SelectSuziNodes(nullptr);
}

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

    SetupBreakablePieces(room->model, 5, false);
    EXPECT_EQ(Shown("posbig00"), 1);
    EXPECT_EQ(Shown("toire_af"), 1);
    EXPECT_EQ(Shown("toire_bf"), 0);
    EXPECT_EQ(Shown("capet_af"), 1);
    EXPECT_EQ(Shown("capet_bf"), 0);

    EventBits::Clear(955);
    SetupBreakablePieces(room->model, 62, false);
    EXPECT_EQ(Shown("toire_af"), 0) << "only the bought items change";
    EXPECT_EQ(Shown("capet_af"), 1);
}

TEST_F(MotelLook, TheWindowsFollowTheMainMissionOnTheMotelStageOnly)
{
    ASSERT_NE(room->model, nullptr);
    ASSERT_LT(GetMainMissionIndex(), 14);
    room->Node("windowA")->visible = 1;
    SetupBreakablePieces(room->model, 62, false);
    EXPECT_EQ(Shown("windowA"), 0);
    EXPECT_EQ(Shown("windowB"), 0);
    EXPECT_EQ(Shown("windowC"), 1);

    room->Node("windowA")->visible = 1;
    SetupBreakablePieces(room->model, 61, false);
    EXPECT_EQ(Shown("windowA"), 1) << "another stage keeps its windows";
}

} // namespace
} // namespace stage_model_fixups_test

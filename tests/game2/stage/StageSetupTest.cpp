// Setting a stage up from its model and collision images, and tearing it down.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "game2/camera/SignalLightRegistry.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VertexAnim.h"
#include "game2/stage/Stage.h"
#include "game2/stage/StageDrawLights.h"
#include "game2/stage/StageObjectFilter.h"
#include "game2/stage/StageSun.h"
#include "game2/system/actors/ActorManager.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/Gct0Writer.h"
#include "support/Gm2MeshGroups.h"
#include "support/Gm2Writer.h"
#include "support/game2/FakeActorWorld.h"
#include "support/game2/FakeGameLinks.h"
#include "support/game2/FakeStageCamera.h"
#include "support/game2/GlobalArchiveFixture.h"
#include "support/game2/StageAreaFixture.h"
#include "support/ravav/GclfWriter.h"
#include "support/ravav/RslWriter.h"

namespace {

// Bytes kept on a word boundary for as long as the stage uses them, as a loaded file is.
class Image {
public:
    // Dividing by 4 rounds down, so the extra words hold a partial last word and leave zeroed
    // space behind it: 10 bytes get 2 + 4 words. The exact byte count is kept apart in size_.
    explicit Image(const Bytes& bytes) : size_(uint32_t(bytes.size())), words_(bytes.size() / 4 + 4)
    {
        memcpy(words_.data(), bytes.data(), bytes.size());
    }
    // Hands out a pointer into words_, so the Image has to outlive every use the stage makes of
    // it.
    StageImage Get() { return {words_.data(), size_}; }

private:
    uint32_t size_;
    std::vector<uint32_t> words_;
};

// A mesh node whose one triangle spans x0..x1, z0..z1; a fourth position lies outside, used by no vertex.
Gm2Writer::Node AreaNode(const char* name, float x0, float x1, float z0, float z1)
{
    // The corners are (x0, 3, z0), (x1, -3, z1) and (x0, 0, z1), which together reach all four
    // limits. The far position at 9000 would show up in an area's bounds if they were taken from
    // the position list and not from the vertices the triangle uses.
    Gm2Writer::Node node = Gm2Node(name);
    node.positions = {x0, 3, z0, x1, -3, z1, x0, 0, z1, 9000, 0, 9000};
    Bytes payload;
    AddGroup(payload, {{0}, {1}, {2}}, false, false);
    node.meshes = {CacheMesh(payload, 3, 1, 4)};
    return node;
}

Gm2Writer::Node Group(const char* name, int objects)
{
    // The children are named P0, P1 and so on; the object tests count them as path objects.
    Gm2Writer::Node group = Gm2Node(name);
    for (int i = 0; i < objects; ++i)
        group.children.push_back(Gm2Node(("P" + std::to_string(i)).c_str()));
    return group;
}

// The set-up picks nodes by name, so this tree fixes the numbers the tests expect: two CAMAREA
// nodes, one of them below GROUND, path groups of 3 and 5, two A children against one B, and one
// clip node. Adding or renaming a node changes those counts.
Bytes StageModel(bool withAreas)
{
    Gm2Writer w;
    Gm2Writer::Material material;
    material.name = "MAT";
    w.materials = {material};
    w.roots = {Gm2Node("GROUND", {Gm2Node("WALL"), Gm2Node("CAMAREA1")}), Gm2Node("CAMAREA2"),
               Gm2Node("OBJ171", {Group("G1", 3), Group("G2", 5)}), Gm2Node("OBJ050", {Gm2Node("A_1"), Gm2Node("A_2"), Gm2Node("B_1")}),
               Gm2Node("DCLIPA01"), AreaNode("VTXANM20", 0, 10, 0, 10)};
    if (withAreas) {
        // The zero extents are placeholders, as the positions are replaced below by raw
        // fixed-point values.
        Gm2Writer::Node fixedPoint = AreaNode("AREA001", 0, 0, 0, 0);
        fixedPoint.positionFormat = 4; // 16-bit values with 4 fraction bits
        // With 4 fraction bits the raw values are sixteenths: 100 is 6.25, 200 is 12.5 and -16 is
        // -1. The unused fourth position is 0 here, so counting it would pull the smallest x down
        // to 0.
        fixedPoint.positions = {100, 0, -16, 200, 0, 16, 100, 0, 16, 0, 0, 0};
        w.roots.push_back(Gm2Node("AREA", {AreaNode("AREA000", -100, 100, 0, 50), fixedPoint}));
    }
    return w.Build(true);
}

Bytes Collision()
{
    // The wall and the character collision are both built from these bytes, so any difference
    // between them after the set-up comes from the stage. The single node matches AREA000 by name
    // and leaves AREA001 without a partner.
    GclfWriter w;
    w.groups = {{"B_WALL00"}, {"B_WALL"}, {"COLCAM"}, {"COLCHARA"}};
    GclfWriter::Node node;
    node.name = "AREA000";
    node.radius = 10;
    node.group = 0;
    w.nodes = {node};
    return w.Build();
}

// Group flags are looked up by the packed name and not by the string, so the tests pack theirs the
// same way.
uint64_t Key(const char* name) { return GcPackName8(name); }

class StageSetupTest : public ::testing::Test {
protected:
    // Draw settings and the collision world are global, so each test starts them afresh. Stage 5
    // is a neutral default: it has neither clip lists nor kept matrices.
    StageSetupTest()
    {
        StartGcCollWorld();
        StageDraw() = StageDrawSettings();
        stageManager.stageId = 5;
    }
    // The body of the destructor runs before the members go, so the actor manager is uninstalled
    // before actors deletes it.
    ~StageSetupTest() override { ActorManager::Install(nullptr); }

    // The stage works on the images in place, so it lets go of the previous ones before they are replaced.
    bool Setup(bool withAreas, RslTable* commonModels = nullptr)
    {
        // On the first call there is nothing to release, which Teardown accepts.
        stage.Teardown();
        model = std::make_unique<Image>(StageModel(withAreas));
        wall = std::make_unique<Image>(Collision());
        character = std::make_unique<Image>(Collision());
        return stage.Setup(model->Get(), commonModels, 1, wall->Get(), character->Get(), StageImage{});
    }
    void InstallActors()
    {
        // A new manager starts with no registered objects, so a test that sets up twice calls this
        // again to count from zero.
        actors = std::make_unique<ActorManager>();
        ActorManager::Install(actors.get());
    }

    DeferredCallQueue deferred;
    FakeStageManager stageManager;
    FakeStageCamera camera;
    CallTrace trace;
    // Takes a reference to trace, which therefore has to be declared before it.
    FakeActorWorld world{trace};
    std::unique_ptr<ActorManager> actors;
    FakeStageAreaStore store;
    std::unique_ptr<Image> model, wall, character;
    // Declared last and so destroyed first, while the images, the area store and the fakes it
    // works with still exist.
    Stage stage{store};
};


TEST_F(StageSetupTest, AStageWithoutAreasGetsNoAreaMemoryAndAnOwnCommonTableUntilTeardown)
{
    // Set beforehand so that the zero found after the set-up proves that the set-up cleared it.
    StageLights().tintDisabled[2] = 1;
    ASSERT_TRUE(Setup(false));
    EXPECT_TRUE(stage.setUp);
    ASSERT_NE(stage.stageModel, nullptr);
    EXPECT_EQ(stage.areaCount, 0);
    EXPECT_EQ(CountSlotBlocks(stage), 0);
    // With no area defined the count comes out as 4 and not 0, and the wait reports that it is
    // done.
    EXPECT_EQ(stage.CountLoadedAreas(), 4);
    EXPECT_TRUE(stage.WaitAreasLoaded());
    ASSERT_NE(stage.ownCommonTable, nullptr);
    // The table the stage makes for itself must be zero in every byte.
    for (uint32_t i = 0; i < kStageCommonTableBytes; ++i)
        ASSERT_EQ(stage.ownCommonTable[i], 0) << i;
    EXPECT_EQ(StageLights().tintDisabled[2], 0);

    EXPECT_TRUE(stage.Teardown());
    EXPECT_EQ(stage.ownCommonTable, nullptr);
    EXPECT_EQ(stage.stageModel, nullptr);
    EXPECT_FALSE(stage.setUp);
    EXPECT_TRUE(stage.Teardown()) << "a second teardown finds nothing to release";

    // With the stage list's table the stage keeps none of its own.
    RslWriter list;
    // The content does not matter, since the test only compares the table pointer the stage ends
    // up with.
    list.Item("A.GM2", Bytes(32, 0));
    Bytes listBytes = list.Build(false);
    // Copying into words gives the table a word-aligned start; the extra word covers a size that
    // is not a multiple of 4.
    std::vector<uint32_t> words(listBytes.size() / 4 + 1);
    memcpy(words.data(), listBytes.data(), listBytes.size());
    RslTable* table = RslTable::Open(words.data(), uint32_t(listBytes.size()));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(Setup(false, table));
    EXPECT_EQ(stage.ownCommonTable, nullptr);
    EXPECT_EQ(stage.commonModels, table);
}

TEST_F(StageSetupTest, AreasComeFromTheAreaNodeAndTheirCoveredNodesFromTheGlobalArchive)
{
    GlobalArchiveFixture archive;
    DxWriter writer;
    // Area 1 names GROUND and then WALL, so WALL is the one kept. Area 0 is not mentioned, and 60
    // lies beyond the highest area number, so its block has no effect.
    const std::string text = "#AREA 1 #LOADHIDE GROUND WALL #LOADHIDEEND #AREAEND #AREA 60 #EOF";
    writer.root.children = {DxWriter::File("NODESET.TXT", Bytes(text.begin(), text.end()))};
    // The archive has to be loaded before Setup, because the covered nodes are resolved during it.
    ASSERT_TRUE(archive.Load(writer.Build()));

    ASSERT_TRUE(Setup(true));
    EXPECT_EQ(stage.areaCount, 2);
    const StageArea& a = stage.areas[0];
    // These are the corners given to AREA000; the unused position at 9000 must not widen them.
    EXPECT_EQ(a.minX, -100);
    EXPECT_EQ(a.maxX, 100);
    EXPECT_EQ(a.maxZ, 50);
    const StageArea& b = stage.areas[1];
    EXPECT_EQ(b.minX, 6) << "100 / 16";
    // 200 / 16 is 12.5, and the bound is the whole number 12.
    EXPECT_EQ(b.maxX, 12);
    EXPECT_EQ(b.minZ, -1);
    EXPECT_EQ(b.maxZ, 1);
    EXPECT_EQ(b.coveredNode, stage.stageModel->FindNodeByName("WALL"));
    EXPECT_EQ(a.coveredNode, nullptr);
    // The wall collision's node named like the area node.
    ASSERT_NE(a.stageCollisionNode, nullptr);
    EXPECT_EQ(a.stageCollisionNode, stage.wallCollision->FindNode("AREA000"));
    EXPECT_EQ(b.stageCollisionNode, nullptr);
    // The set-up ran one frame of streaming: the areas are requested.
    EXPECT_TRUE(a.requested);
    EXPECT_EQ(a.loadState, kAreaReading);

    // The next frame starts area 0's reads in the first slot's block; teardown keeps that block for the
    // next stage.
    stage.UpdateAreaLoading();
    ASSERT_EQ(a.slot, 0);
    // Remembered before the teardown, so that the pointer can be compared afterwards.
    uint8_t* block = stage.slotBlocks[0];
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(a.block, block);
    stage.Teardown();
    EXPECT_EQ(stage.slotBlocks[0], block);
    EXPECT_EQ(stage.areaCount, 0);
    EXPECT_FALSE(stage.areas[0].defined);
}

TEST_F(StageSetupTest, SwayingNodesAnimateAndTheStageManagerRedrawsTheWaveSpeeds)
{
    for (const bool withManager : {true, false}) {
        // Puts the speeds back around 100 in each pass; otherwise the second pass would start from
        // the speeds that the first one redrew.
        VertexAnim::InitWaveTable(100.0f);
        DaRidiziVude::stageManager = withManager ? &stageManager : nullptr;
        ASSERT_TRUE(Setup(false)) << withManager;
        ModelNode* node = stage.stageModel->FindNodeByName("VTXANM20");
        ASSERT_NE(node, nullptr);
        EXPECT_NE(node->vertexAnim, nullptr) << withManager;
        for (int32_t i = 0; i < VertexAnim::kWaves; ++i) {
            const float speed = VertexAnim::Waves()[i].speed;
            // Speeds may vary by 15 percent around their base, and 0.151 leaves a little room for
            // rounding. The 85 in the other branch is the same lower limit for a base of 100.
            if (withManager)
                EXPECT_NEAR(speed, kVertexWaveSpeed, 0.151f * kVertexWaveSpeed) << i;
            else
                EXPECT_GE(speed, 85.0f) << "no stage manager: the game's table stays, " << i;
        }
    }
    // The last pass left the pointer null, and the fixture is still to be torn down.
    DaRidiziVude::stageManager = &stageManager;
}

TEST_F(StageSetupTest, ObjectNodesPlaceCommonObjectsAndPathGroups)
{
    // Must come before Setup, which is when the objects are registered.
    InstallActors();
    ASSERT_TRUE(Setup(false));
    // 3 + 5 path objects, and the two "A" children of the other object node.
    EXPECT_EQ(actors->registeredCount, 10);
    // G1 and G2 below OBJ171 each form a path group, with their child counts of 3 and 5.
    ASSERT_EQ(camera.pathGroups.size(), 2u);
    EXPECT_EQ(camera.pathGroups[0].second, 3);
    EXPECT_EQ(camera.pathGroups[1].second, 5);
    EXPECT_EQ(camera.pathGroups[0].first, stage.stageModel->FindNodeByName("G1"));
    EXPECT_EQ(actors->cmnObjs[0].objectId, 171);
    // The eight path objects take entries 0 to 7, so entry 8 is the first child of OBJ050. B_1
    // gets none, which is why the total is 8 + 2.
    EXPECT_EQ(actors->cmnObjs[8].objectId, 50);
    EXPECT_EQ(actors->cmnObjs[8].stageNode, stage.stageModel->FindNodeByName("A_1"));

    // The filtered stage places only the objects its filter lets through; path objects always.
    stage.Teardown();
    InstallActors();
    stageManager.stageId = 62;
    // Refusing number 50 takes away the two objects of OBJ050 and leaves the eight path objects,
    // 10 - 2 = 8.
    SetStageObjectFilter([](int32_t number) { return number != 50; });
    ASSERT_TRUE(Setup(false));
    // The filter is global, so it is removed as soon as the set-up has used it and before any
    // check.
    SetStageObjectFilter(nullptr);
    EXPECT_EQ(actors->registeredCount, 8);
}

TEST_F(StageSetupTest, CollisionTakesItsGroupMasksAndWallGroupsStartOff)
{
    ASSERT_TRUE(Setup(false));
    ASSERT_NE(stage.wallCollision, nullptr);
    ASSERT_NE(stage.characterCollision, nullptr);
    // Both images hold the same bytes, so the masks 2 and 32 depend only on the argument through
    // which each image was passed.
    EXPECT_EQ(stage.wallCollision->firstNode->object->groupMask, 2u);
    EXPECT_EQ(stage.characterCollision->firstNode->object->groupMask, 32u);
    EXPECT_EQ(stage.wallCollision->world, g_GcCollWorld);
    // Only B_WALL00 of the wall collision starts off. B_WALL shares the prefix and stays on, and
    // the same group in the character collision is not touched.
    EXPECT_EQ(stage.wallCollision->GetGroupFlag(Key("B_WALL00")), 0);
    EXPECT_EQ(stage.wallCollision->GetGroupFlag(Key("B_WALL")), 1);
    EXPECT_EQ(stage.characterCollision->GetGroupFlag(Key("B_WALL00")), 1);

    // The first argument drives COLCAM and the second COLCHARA. Trying both opposite pairs shows
    // that they are not swapped and that a group can be switched on again.
    stage.SetCollisionGroups(false, true);
    EXPECT_EQ(stage.wallCollision->GetGroupFlag(Key("COLCAM")), 0);
    EXPECT_EQ(stage.wallCollision->GetGroupFlag(Key("COLCHARA")), 1);
    stage.SetCollisionGroups(true, false);
    EXPECT_EQ(stage.wallCollision->GetGroupFlag(Key("COLCAM")), 1);
    EXPECT_EQ(stage.wallCollision->GetGroupFlag(Key("COLCHARA")), 0);
    stage.SetWallsEnabled(true);
    EXPECT_TRUE(stage.wallsOn);
}

TEST_F(StageSetupTest, CameraAreasAreRegisteredForTheStageAndRemovedAtTeardown)
{
    ASSERT_TRUE(Setup(false));
    // A single registration with the first root serves the whole model, although it holds two
    // camera areas, one nested and one a root of its own.
    ASSERT_EQ(camera.added.size(), 1u);
    EXPECT_EQ(camera.added[0], stage.stageModel->firstRoot);
    EXPECT_EQ(stage.cameraAreaSlots, 2);
    stage.Teardown();
    EXPECT_EQ(camera.removed.size(), 1u);
    EXPECT_EQ(stage.cameraAreaSlots, 0);
}

TEST_F(StageSetupTest, TheStageModelsNodesBecomeSignalLightHeadsUntilTeardown)
{
    ASSERT_TRUE(Setup(false));
    ASSERT_EQ(SignalLights().Count(), 1);
    const SignalLightModel& entry = SignalLights().Entry(0);
    EXPECT_EQ(entry.model, stage.stageModel);
    // Every node built for the model counts as a head, not just nodes with a certain name.
    EXPECT_EQ(entry.headCount, int32_t(stage.stageModel->nodesBuilt));
    stage.Teardown();
    EXPECT_EQ(SignalLights().Count(), 0);
    // The entry itself must be cleared too, so that no pointer to the released model stays behind
    // the count.
    EXPECT_EQ(SignalLights().Entry(0).model, nullptr);
}

TEST_F(StageSetupTest, ClipListsAndKeptMatricesBelongToTheirStages)
{
    // The loop sets stages up one after another, so it also shows that lists do not pile up: the
    // count stays 1 from 72 to 73 and falls back to 0 at 13.
    for (const int32_t index : {72, 73, 90, 13, 5}) {
        stageManager.stageId = index;
        ASSERT_TRUE(Setup(false));
        const bool clipped = index == 72 || index == 73 || index == 90;
        EXPECT_EQ(stage.clipA.Count(), clipped ? 1 : 0) << index;
        EXPECT_EQ(stage.clipB.Count(), 0) << index;
        EXPECT_EQ(stage.keepMatrices, index == 72 || index == 13 ? 1 : 0) << index;
    }
    // Near 3000 shows the node, at 3300 or beyond it hides; between, it stays.
    stageManager.stageId = 72;
    ASSERT_TRUE(Setup(false));
    ModelNode* node = stage.clipA.Node(0);
    // A node starts visible, so 3299 leaves it shown and 3300 hides it. At 3100 it stays hidden,
    // although it was shown at 3299. The last call passes the distance as the second argument,
    // which counts like the first.
    stage.clipA.Update(3299, 0);
    EXPECT_EQ(node->visible, 1) << "between the distances the node keeps its state";
    stage.clipA.Update(3300, 0);
    EXPECT_EQ(node->visible, 0);
    stage.clipA.Update(3100, 0);
    EXPECT_EQ(node->visible, 0);
    stage.clipA.Update(0, 2999);
    EXPECT_EQ(node->visible, 1);
}

TEST_F(StageSetupTest, TheSunIsSetUpForTheStageWhenTheStageHasOne)
{
    RslWriter flare;
    // One image is enough: the sun is enabled and still gets all nine flare elements.
    flare.Item("sun_halo_gs01.BIN", Gct0Writer().Build());
    RslWriter top;
    top.Table("lensFlare", flare);
    Bytes bytes = top.Build(true);
    std::vector<uint32_t> words(bytes.size() / 4 + 1);
    memcpy(words.data(), bytes.data(), bytes.size());
    stageManager.stageList = RslTable::Open(words.data(), uint32_t(bytes.size()));
    ASSERT_NE(stageManager.stageList, nullptr);
    StageSun sun;
    // The sun has to be known to the stage before Setup, which fills it for the current stage.
    stage.SetSun(&sun);
    stageManager.stageId = 72;
    ASSERT_TRUE(Setup(false));
    EXPECT_TRUE(sun.enabled);
    EXPECT_EQ(sun.flares.count, 9);
    // Stage 73 has no sun, so the set-up must switch off the one left enabled by stage 72.
    stageManager.stageId = 73;
    ASSERT_TRUE(Setup(false));
    EXPECT_FALSE(sun.enabled);
}

TEST_F(StageSetupTest, ABrokenStageModelFailsTheSetUp)
{
    // A block of one repeated byte stands for a damaged file. A bad model stops the whole set-up,
    // and stageModel stays null.
    Image broken(Bytes(64, 0xAB));
    EXPECT_FALSE(stage.Setup(broken.Get(), nullptr, 1, StageImage{}, StageImage{}, StageImage{}));
    EXPECT_FALSE(stage.setUp);
    EXPECT_EQ(stage.stageModel, nullptr);
    // A broken collision image only leaves the stage without that collision.
    model = std::make_unique<Image>(StageModel(false));
    Image badCollision(Bytes(64, 0xCD));
    EXPECT_TRUE(stage.Setup(model->Get(), nullptr, 1, badCollision.Get(), StageImage{}, StageImage{}));
    EXPECT_EQ(stage.wallCollision, nullptr);
}

TEST_F(StageSetupTest, AttachedModelsAreFoundByTheirExactName)
{
    ASSERT_TRUE(Setup(false));
    // The model is built on this local image, so it must be released before the body ends; the
    // Teardown below does that.
    Image other(StageModel(false));
    Model* first = Model::CreateFromImage(static_cast<ModelData*>(other.Get().data), other.Get().size, 0, true, false,
                                          nullptr, 0);
    ASSERT_NE(first, nullptr);
    stage.AddModel(first, "LAMP");
    // The literals are padded with zeros to eight bytes, the full width of a node name. A longer
    // name and one in another case must both find nothing.
    EXPECT_EQ(stage.FindNodeModel("LAMP\0\0\0\0"), first);
    EXPECT_EQ(stage.FindNodeModel("LAMP2\0\0\0"), nullptr);
    EXPECT_EQ(stage.FindNodeModel("lamp\0\0\0\0"), nullptr);
    stage.Teardown(); // releases it
    EXPECT_EQ(stage.attachedModelCount, 0);
}

} // namespace

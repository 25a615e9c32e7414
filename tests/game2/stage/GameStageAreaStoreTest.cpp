// The game's area store: area files read from the disc into the area's block, the model built by the
// background loader, the collision loaded into the game's collision world.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "engine/files/ResourceLoader.h"
#include "game2/model/Model.h"
#include "game2/stage/GameStageAreaStore.h"
#include "game2/stage/Stage.h"
#include "game2/stage/StageDrawParams.h"
#include "game2/system/loader/BgLoader.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "support/Gm2Writer.h"
#include "support/engine/MemoryArchive.h"
#include "support/game2/FakeBgLoaderWork.h"
#include "support/ravav/GclfWriter.h"

namespace {

Bytes AreaModel()
{
    Gm2Writer w;
    Gm2Writer::Material material;
    material.name = "MAT";
    w.materials = {material};
    Gm2Writer::Node root;
    root.name = "ROOT";
    Gm2Writer::Node door;
    door.name = "DOOR";
    root.children = {door};
    w.roots = {root};
    return w.Build(true);
}

Bytes AreaCollision()
{
    GclfWriter w;
    w.groups = {{"B_WALL"}};
    GclfWriter::Node node;
    node.name = "FLOOR";
    node.radius = 5;
    node.group = 0;
    w.nodes = {node};
    return w.Build();
}

class GameStageAreaStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        StartGcCollWorld();
        StageDraw() = StageDrawSettings();
        archive = MemoryArchive::MountNew();
        ASSERT_TRUE(archive);
        archive->Add("STG_HI/AREA000.GM2", AreaModel());
        archive->Add("STG_HI/AREA000COL.GCL", AreaCollision());
        archive->Add("STG_HI/AREA001.GM2", AreaModel());
        archive->Add("STG_HI/AREA003.GM2", std::vector<uint8_t>(kStageAreaBlockBytes + 1, 0));
        loop = new ResourceLoader();
        work.onBuild = [](Model* model) { model->Build(); };
        frame = 1;
        Stage::SetFrameClock([](uint32_t* f, uint32_t* ticks) {
            *f = frame;
            *ticks = 1;
            return true;
        });
    }
    void TearDown() override
    {
        stage.reset();
        Stage::SetFrameClock(nullptr);
        loop.Reset();
        FileSystem::Shutdown();
    }
    // Four areas in a row, 100 wide, the eye in the first.
    void MakeStage()
    {
        stage = std::make_unique<Stage>(store);
        const float corners[4][6] = {{0, 0, 0, 100, 0, 100}, {100, 0, 0, 200, 0, 100}, {200, 0, 0, 300, 0, 100},
                                     {300, 0, 0, 400, 0, 100}};
        const char* names[] = {"AREA000", "AREA001", "AREA002", "AREA003"};
        std::vector<StageAreaShape> shapes;
        for (int i = 0; i < 4; ++i)
            shapes.push_back({names[i], corners[i], 2});
        stage->SetupAreas(1, shapes.data(), 4, nullptr);
        stage->SetViewOverride(true, {50, 0, 50}, {50, 0, 500});
    }
    // One frame: the resource loop delivers what was posted, the loader builds what waits, then the stage.
    void Frame()
    {
        loop->Update();
        loader.RunPass();
        stage->UpdateAreaLoading();
        ++frame;
    }

    static uint32_t frame;
    RefPtr<MemoryArchive> archive;
    RefPtr<ResourceLoader> loop;
    DeferredCallQueue deferred;
    FakeBgLoaderWork work;
    BgLoader loader{&work, [] {}};
    GameStageAreaStore store;
    std::unique_ptr<Stage> stage;
};

uint32_t GameStageAreaStoreTest::frame = 1;


TEST_F(GameStageAreaStoreTest, AreasStreamFromTheDiscIntoTheirBlocks)
{
    MakeStage();
    for (int i = 0; i < 20; ++i)
        Frame();

    // Area 0: model and collision, read one behind the other into the first block.
    const StageArea& a = stage->areas[0];
    ASSERT_EQ(a.loadState, kAreaShown);
    EXPECT_EQ(a.block, stage->slotBlocks[0]);
    EXPECT_EQ(a.modelSize % 32, 0);
    EXPECT_EQ(uint32_t(a.modelSize), (AreaModel().size() + 31) / 32 * 32);
    EXPECT_EQ(uint32_t(a.collisionSize), (AreaCollision().size() + 31) / 32 * 32);
    ASSERT_NE(a.model, nullptr);
    EXPECT_EQ(a.model->GetState(), kModelBuilt);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(a.model->image), a.block);
    ASSERT_NE(a.collision, nullptr);
    EXPECT_EQ(a.collision->state, GcCollModel::kLoaded);
    EXPECT_EQ(a.collision->world, g_GcCollWorld);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(a.collision->file), a.block + a.modelSize);
    EXPECT_EQ(a.collision->firstNode->object->groupMask, 2u);
    EXPECT_EQ(a.collision->GetGroupFlag(GcPackName8("B_WALL")), 0) << "walls start off";

    // Area 1 has no collision file; area 2 no model file; area 3's model does not fit a block.
    EXPECT_EQ(stage->areas[1].loadState, kAreaShown);
    EXPECT_EQ(stage->areas[1].collision, nullptr);
    EXPECT_TRUE(stage->areas[2].failed);
    EXPECT_TRUE(stage->areas[3].failed);
    EXPECT_EQ(stage->areaCount, 2);

    // Masked nodes of the loaded model are hidden in it.
    stage->SetAreaMaskedNode(0, "door", false);
    ModelNode* door = a.model->FindNodeByName("DOOR");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->visible, 0);
    stage->SetAreaMaskedNode(0, "DOOR", true);
    EXPECT_EQ(door->visible, 1);

    stage->SetWallsEnabled(true); // no wall collision: nothing changes
    EXPECT_EQ(a.collision->GetGroupFlag(GcPackName8("B_WALL")), 0);

    // A rebuild unloads both and frees their slots before it ends.
    stage->RequestRebuild();
    for (int i = 0; i < 40 && stage->rebuilding; ++i)
        Frame();
    EXPECT_FALSE(stage->rebuilding);
    EXPECT_EQ(stage->areas[0].model, nullptr);
    EXPECT_EQ(stage->areas[0].collision, nullptr);
    EXPECT_EQ(stage->areas[0].slot, -1);
    for (int32_t slot : stage->loadSlots)
        EXPECT_EQ(slot, -1);
}

} // namespace

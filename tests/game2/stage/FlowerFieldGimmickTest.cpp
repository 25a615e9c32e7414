// The endless flower field: the tile and cell of a position, the tint's cycle, the turning wind, the ground
// and its materials, the flowers of the window around the player, the petals where the player walks, and
// the seams it holds while it lives.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "console/os/OsReport.h"

#include "game2/chrfx/MissileEffects.h"
#include "game2/effect/Ripple.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/stage/FlowerFieldGimmick.h"
#include "game2/stage/StageDrawPasses.h"
#include "game2/stage/StageSpawnGrid.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "support/game2/FakeEnemyPlayer.h"
#include "support/game2/RecordingActor.h"
#include "support/ravav/GclfWriter.h"
#include "support/ravav/ScopedGcCollWorld.h"

namespace flower_field_test {
namespace {

TEST(FlowerFieldPlaces, TileAndCellOfACoordinate)
{
    struct Case {
        float x;
        int32_t tile;
        int32_t cell;
    };
    const Case cases[] = {
        {0.0f, 0, 0},     {6.2f, 0, 0},     {6.25f, 0, 1},   {499.9f, 0, 79}, {500.0f, 1, 0},
        {-1.0f, -1, 79},  {-6.3f, -1, 78},  {-499.0f, -1, 0}, {-500.0f, -2, 0}, {1250.0f, 2, 40},
        // Positions no tile holds: the tile stays a billion away and the cell the first.
        {INFINITY, 1000000000, 0}, {-INFINITY, -1000000001, 0}, {NAN, 1000000000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FlowerFieldGimmick::TileOf(c.x), c.tile) << c.x;
        EXPECT_EQ(FlowerFieldGimmick::CellOf(c.x), c.cell) << c.x;
    }
}

TEST(FlowerFieldPlaces, TheTintCyclesThroughSixColoursEverySixSeconds)
{
    struct Case {
        int32_t frame;
        uint32_t rgb;
    };
    const Case cases[] = {
        {0, 0xFDFFFF00u},   {30, 0xFDFEFF00u},  {60, 0xFDFDFF00u},  {120, 0xFFFDFF00u},
        {300, 0xFDFFFD00u}, {330, 0xFDFFFE00u}, {360, 0xFDFFFF00u}, {390, 0xFDFEFF00u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlowerFieldGimmick::TintAt(c.frame), c.rgb) << c.frame;
}

TEST(FlowerFieldPlaces, TheWindTurnsOnceInSevenHundredTwentyFrames)
{
    const Vec4 start = FlowerFieldGimmick::WindAt(0);
    EXPECT_FLOAT_EQ(start.x, -0.6f);
    EXPECT_FLOAT_EQ(start.z, 0.0f);
    const Vec4 quarter = FlowerFieldGimmick::WindAt(180);
    EXPECT_NEAR(quarter.x, 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(quarter.z), 0.6f, 1e-5f);
    const Vec4 half = FlowerFieldGimmick::WindAt(360);
    EXPECT_NEAR(half.x, 0.6f, 1e-5f);
    const Vec4 round = FlowerFieldGimmick::WindAt(720);
    EXPECT_FLOAT_EQ(round.x, start.x);
    EXPECT_FLOAT_EQ(round.z, start.z);
    EXPECT_EQ(round.y, 0.0f);
}

// A level quad at height 0 over x0..x1 and z 0..500, in the given material group, facing up.
GclfWriter::Node FieldQuad(const char* name, float x0, float x1, int group)
{
    GclfWriter::Node node;
    node.name = name;
    node.type = kGclfMesh;
    const Vec3 a{x0, 0.0f, 0.0f}, b{x1, 0.0f, 0.0f}, c{x1, 0.0f, 500.0f}, d{x0, 0.0f, 500.0f};
    node.mesh.triangles = {{a, b, c, group}, {a, c, d, group}};
    node.mesh.tree.resize(1);
    node.mesh.tree[0].triangles = {0, 1};
    return node;
}

// A field of grass ("F3") over x 0 to 500 and water ("F8") over x 500 to 1000.
Bytes FieldGround()
{
    GclfWriter w;
    w.groups = {{"F3"}, {"F8"}};
    w.nodes = {FieldQuad("GRASS", 0.0f, 500.0f, 0), FieldQuad("WATER", 500.0f, 1000.0f, 1)};
    return w.Build();
}

class FlowerFieldTest : public ActorManagerFixture {
protected:
    FlowerFieldTest()
    {
        ground = FieldGround();
        collision.Load(ground.data(), uint32_t(ground.size()));
        collision.Attach(g_GcCollWorld);
        collision.SetGroupMask(FlowerFieldGimmick::kTileGroupMask);
        collision.SetEnabled(true);
        world.makeWith = [this](const ActorOrder& order) -> ManagedActor* {
            auto* actor = new RecordingActor("cmn", order.kind, &trace);
            actor->typeId = order.objectId;
            return actor;
        };
        field = std::make_unique<FlowerFieldGimmick>();
    }
    ~FlowerFieldTest() override
    {
        field.reset();
        manager->DestroyAllActors();
        world.makeWith = nullptr;
        collision.Detach();
    }
    int32_t Entries(int32_t objectId) const
    {
        int32_t n = 0;
        for (int32_t i = 0; i < manager->cmnObjCapacity; ++i)
            n += manager->cmnObjs[i].objectId == objectId ? 1 : 0;
        return n;
    }
    void Stand(float x, float z) { player.body.position = {x, 0.0f, z}; }
    // Every cell has ground (its point at the cell's corner) and a flower.
    void PlantEverywhere()
    {
        for (int32_t j = 0; j < StageSpawnGrid::kSide; ++j)
            for (int32_t i = 0; i < StageSpawnGrid::kSide; ++i) {
                FlowerFieldGimmick::Cell& cell = field->cells[j * StageSpawnGrid::kSide + i];
                cell.ground = cell.flower = 1;
                cell.point = {6.25f * float(i), 0.0f, 6.25f * float(j)};
            }
    }
    int32_t Spawned(int32_t i, int32_t j) const { return field->spawned[j * StageSpawnGrid::kSide + i]; }

    ScopedGcCollWorld collWorld;
    Bytes ground;
    GcCollModel collision;
    FakeEnemyPlayer player;
    std::unique_ptr<FlowerFieldGimmick> field;
};

TEST_F(FlowerFieldTest, HoldsTheStageSeamsWhileItLivesAndStillsTheWindAtItsEnd)
{
    EXPECT_EQ(StageJob(), static_cast<StageJobGame*>(field.get()));
    EXPECT_EQ(CurrentStageSpawnGrid(), static_cast<StageSpawnGrid*>(field.get()));
    EXPECT_EQ(&GetMissileGround(), static_cast<MissileGround*>(field.get()));
    EXPECT_FLOAT_EQ(DynamicsWind.x, -0.3f);
    EXPECT_FALSE(field->FieldShown()) << "not before it runs";
    field->state = FlowerFieldGimmick::kRunning;
    EXPECT_TRUE(field->FieldShown());
    int32_t* cells = field->StopSpawning();
    EXPECT_EQ(cells, field->spawned);
    EXPECT_FALSE(field->FieldShown()) << "stopped for good";

    field.reset();
    EXPECT_EQ(StageJob(), nullptr);
    EXPECT_EQ(CurrentStageSpawnGrid(), nullptr);
    Vec3 under{};
    int32_t material = 7;
    EXPECT_FALSE(GetMissileGround().ProbeGround({100.0f, 0.0f, 100.0f}, &under, &material));
    EXPECT_EQ(DynamicsWind.x, 0.0f);
}

TEST_F(FlowerFieldTest, FindsTheGroundAndItsMaterialBelowAndAbove)
{
    struct Case {
        Vec3 at;
        bool hit;
        int32_t material;
    };
    const Case cases[] = {
        {{100.0f, 0.0f, 100.0f}, true, FlowerFieldGimmick::kGrass},
        {{100.0f, 900.0f, 100.0f}, true, FlowerFieldGimmick::kGrass}, // from high above
        {{600.0f, -500.0f, 100.0f}, true, FlowerFieldGimmick::kWater}, // from below
        {{1500.0f, 0.0f, 100.0f}, false, FlowerFieldGimmick::kNoMaterial},
    };
    for (const Case& c : cases) {
        Vec3 under{};
        int32_t material = 7;
        EXPECT_EQ(field->ProbeGround(c.at, &under, &material), c.hit) << c.at.x;
        if (!c.hit)
            continue;
        EXPECT_EQ(material, c.material) << c.at.x;
        EXPECT_NEAR(under.y, 0.0f, 1e-3f) << c.at.x;
        EXPECT_FLOAT_EQ(under.x, c.at.x);
    }
}

TEST_F(FlowerFieldTest, TheWindowOfFlowersFollowsThePlayerAcrossCellsAndTiles)
{
    PlantEverywhere();
    field->state = FlowerFieldGimmick::kRunning;
    Stand(6.25f * 10.0f + 1.0f, 6.25f * 10.0f + 1.0f); // cell (10, 10) of tile (0, 0)
    field->Update();
    EXPECT_EQ(Entries(FlowerFieldGimmick::kFlowerObject), FlowerFieldGimmick::kWindowCells);
    EXPECT_NE(Spawned(6, 10), -1);
    EXPECT_NE(Spawned(14, 14), -1);
    EXPECT_EQ(Spawned(15, 10), -1);

    // One cell further inside the tile: the column left behind goes, the new one comes.
    Stand(6.25f * 11.0f + 1.0f, 6.25f * 10.0f + 1.0f);
    field->Update();
    EXPECT_EQ(field->tileChanged, 0);
    EXPECT_EQ(Spawned(6, 10), -1);
    EXPECT_NE(Spawned(15, 10), -1);
    EXPECT_EQ(Entries(FlowerFieldGimmick::kFlowerObject), FlowerFieldGimmick::kWindowCells);

    // Standing still changes nothing.
    const int32_t entry = Spawned(15, 10);
    field->Update();
    EXPECT_EQ(Spawned(15, 10), entry);

    // Over the tile's edge at x = 500: the window wraps to the cells of the next tile's start.
    Stand(501.0f, 6.25f * 10.0f + 1.0f);
    field->Update();
    EXPECT_EQ(field->tileChanged, 1);
    EXPECT_EQ(field->tileX, 1);
    EXPECT_NE(Spawned(76, 10), -1) << "the window wraps modulo 80";
    EXPECT_NE(Spawned(4, 10), -1);
    const int32_t moved = field->spawned[10 * StageSpawnGrid::kSide + 0];
    ASSERT_NE(moved, -1);
    EXPECT_FLOAT_EQ(manager->cmnObjs[moved].position.x, 500.0f) << "shown in the player's tile";
}

TEST_F(FlowerFieldTest, AJumpOfManyCellsTakesDownEveryFlowerLeftBehind)
{
    PlantEverywhere();
    field->state = FlowerFieldGimmick::kRunning;
    struct Case {
        int32_t cellX, cellZ;
    };
    // From cell (10, 10): three cells (just past the 13 x 13 sweep's reach for the far column), then far away,
    // then back.
    const Case cases[] = {{10, 10}, {13, 10}, {40, 60}, {10, 10}};
    for (const Case& c : cases) {
        Stand(6.25f * float(c.cellX) + 1.0f, 6.25f * float(c.cellZ) + 1.0f);
        field->Update();
        EXPECT_EQ(Entries(FlowerFieldGimmick::kFlowerObject), FlowerFieldGimmick::kWindowCells) << c.cellX;
        int32_t spawnedCells = 0;
        for (int32_t entry : field->spawned)
            spawnedCells += entry != -1 ? 1 : 0;
        EXPECT_EQ(spawnedCells, FlowerFieldGimmick::kWindowCells) << c.cellX;
        EXPECT_NE(Spawned(c.cellX, c.cellZ), -1) << c.cellX;
    }
}

TEST_F(FlowerFieldTest, PetalsRiseOnlyFromTheGrassUnderAMovingPlayer)
{
    field->state = FlowerFieldGimmick::kRunning;
    Stand(100.0f, 100.0f);
    field->frame = FlowerFieldGimmick::kPetalFrames - 1;
    field->Update();
    EXPECT_EQ(Entries(FlowerFieldGimmick::kPetalObject), 0) << "standing still";

    player.running = true;
    field->frame = FlowerFieldGimmick::kPetalFrames - 1;
    field->Update();
    EXPECT_EQ(Entries(FlowerFieldGimmick::kPetalObject), 2);
    field->Update();
    EXPECT_EQ(Entries(FlowerFieldGimmick::kPetalObject), 2) << "only every 90th frame";

    Stand(600.0f, 100.0f);
    field->frame = 3 * FlowerFieldGimmick::kPetalFrames - 1; // a petal frame but no ripple frame
    field->Update();
    EXPECT_EQ(Entries(FlowerFieldGimmick::kPetalObject), 2) << "no petals on water";
}

TEST_F(FlowerFieldTest, KeepsTheThreeNewestPetalsAndRetiresTheOnePushedOut)
{
    field->SpawnPetals(FlowerFieldGimmick::kPetalStrength, {10.0f, 0.0f, 10.0f}, 3);
    Actor* oldest = field->petals[2];
    ASSERT_NE(oldest, nullptr);
    oldest->flags |= 1u << 5;
    field->SpawnGroundMarks(1.0f, {20.0f, 0.0f, 20.0f}, 1);
    EXPECT_EQ(Entries(FlowerFieldGimmick::kPetalObject), 4);
    EXPECT_NE(field->petals[0], oldest);
    EXPECT_NE(field->petals[2], oldest);
    EXPECT_EQ(oldest->auxState, 3);
    EXPECT_EQ(oldest->flags & (1u << 5), 0u);
    EXPECT_EQ(field->petals[0]->position.x, 20.0f);
}

// A boss's blow on the field, through the stage's ground as the bosses reach it: a petal of the player's
// own strength where it lands on grass, a ripple on the water's surface, nothing off the field.
TEST_F(FlowerFieldTest, ABlowRaisesAPetalFromTheGrassARippleFromTheWaterAndNothingOffTheField)
{
    TaskManager::Init();
    struct Case {
        Vec3 at;
        int32_t petals;
        int32_t ripples;
    };
    const Case cases[] = {
        {{100.0f, 40.0f, 100.0f}, 1, 0},
        {{600.0f, 40.0f, 100.0f}, 1, 1},
        {{1500.0f, 40.0f, 100.0f}, 1, 1},
    };
    for (const Case& c : cases) {
        GetMissileGround().SpawnGroundReaction(c.at);
        EXPECT_EQ(Entries(FlowerFieldGimmick::kPetalObject), c.petals) << c.at.x;
        EXPECT_EQ(TaskManager::CountLive(Ripple::kClassIndex), c.ripples) << c.at.x;
    }
    ASSERT_NE(field->petals[0], nullptr);
    EXPECT_FLOAT_EQ(field->petals[0]->position.x, 100.0f);
    EXPECT_NEAR(field->petals[0]->position.y, 0.0f, 1e-3f) << "on the ground, not where the blow was aimed";
    // The ripple spreads and ends by itself.
    for (int32_t i = 0; i < 100 && TaskManager::CountLive(Ripple::kClassIndex) != 0; ++i)
        TaskManager::UpdatePass();
    TaskManager::Flush();
    EXPECT_EQ(TaskManager::CountLive(Ripple::kClassIndex), 0);
}

std::vector<std::string>& FieldLog()
{
    static std::vector<std::string> lines;
    return lines;
}

TEST_F(FlowerFieldTest, ALoadWithoutTheModelTableEndsWithALogLineInsteadOfWaitingForEver)
{
    // The collision world exists; the stage list (none here) has no "MODEL" table.
    FieldLog().clear();
    OsSetLogObserver([](const char* message) { FieldLog().push_back(message); });
    bool ready = false;
    int32_t polls = 0;
    while (!ready && polls < 100) {
        ready = field->IsReady();
        ++polls;
    }
    OsSetLogObserver(nullptr);

    EXPECT_TRUE(ready) << "the stage load must not wait for a table that cannot come";
    EXPECT_EQ(polls, 3) << "states 0 and 1, then the answer";
    EXPECT_EQ(field->state, FlowerFieldGimmick::kGivenUp);
    ASSERT_EQ(FieldLog().size(), 1u);
    EXPECT_NE(FieldLog()[0].find("FlowerFieldGimmick"), std::string::npos) << FieldLog()[0];
    EXPECT_NE(FieldLog()[0].find("\"MODEL\""), std::string::npos) << FieldLog()[0];
    EXPECT_TRUE(field->IsReady()) << "it stays ready";
    EXPECT_EQ(FieldLog().size(), 1u) << "said once";

    // Nothing of the field runs or draws, and nothing was built.
    EXPECT_FALSE(field->FieldShown());
    field->Update();
    EXPECT_EQ(field->frame, 0);
    for (GcCollModel* tile : field->tileCollisions)
        EXPECT_EQ(tile, nullptr);
    EXPECT_EQ(Entries(FlowerFieldGimmick::kFlowerObject), 0);
}

} // namespace
} // namespace flower_field_test

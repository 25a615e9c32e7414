// The endless flower field in the running program: the start-up registers it with the stage's gimmick
// factory. Loading the field's stage makes the field, which the stage's load waits for until its own load
// has built the nine tile collisions from the stage's collision item, found the grass of every flower spot
// and made the flower models; running, it holds the stage's spawn grid and the missiles' ground, finds the
// grass under the player and plants the flowers of the window around the player; a boss's blow on its grass
// raises a petal there.
#include <string>

#include <cmath>
#include <memory>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "ProgramStageVisit.h"
#include "game2/actor/Actor.h"
#include "game2/boss/MOEBoss.h"
#include "game2/chrfx/MissileEffects.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/stage/FlowerFieldGimmick.h"
#include "game2/stage/StageObject.h"
#include "game2/stage/StageSpawnGrid.h"
#include "game2/system/main/GameMain.h"
#include "support/Gm2Writer.h"
#include "support/LzWriter.h"
#include "support/ravav/GclfWriter.h"
#include "support/ravav/RslWriter.h"

namespace program_flower_field {
namespace {

GameHookTable g_fieldGame;
std::string g_fieldReport;
constexpr const char* kFieldStage = "STG1100";

void FieldLine(const std::string& line)
{
    program_stage::ReportLine(g_fieldReport, line);
}

// Each tick once the field exists:
//   field S               its state
// and once it runs, once:
//   field-seams G M       whether the spawn grid and the missiles' ground are the field
//   field-load T C        the tile collisions built and the spots found with grass
//   field-ground H M      the ground probe under the player: hit and material
//   field-stamp B P Y     the rocket-fist robot, built by the program's maker, stamps the ground at the
//                         player: whether it was built, whether a new petal came up and its height
// and on its last frames:
//   field-flowers N       the flowers standing
bool FieldTick()
{
    const bool result = g_fieldGame.tick();
    static program_stage::VisitSteps steps;
    static bool told = false;
    steps.Advance(kFieldStage, true);
    auto* field = dynamic_cast<FlowerFieldGimmick*>(CurrentStageGimmick);
    if (field == nullptr)
        return result;
    FieldLine("field " + std::to_string(field->state));
    if (field->state != FlowerFieldGimmick::kRunning)
        return result;
    if (!told) {
        told = true;
        FieldLine("field-seams " + std::to_string(CurrentStageSpawnGrid() == static_cast<StageSpawnGrid*>(field)) +
                  " " + std::to_string(&GetMissileGround() == static_cast<MissileGround*>(field)));
        int32_t tiles = 0, grass = 0;
        for (GcCollModel* tile : field->tileCollisions)
            tiles += tile != nullptr ? 1 : 0;
        for (const FlowerFieldGimmick::Cell& cell : field->cells)
            grass += cell.ground;
        FieldLine("field-load " + std::to_string(tiles) + " " + std::to_string(grass));
        Vec3 under{};
        int32_t material = -1;
        Actor* player = GetEnemyPlayer().Body();
        const bool hit = player != nullptr && GetMissileGround().ProbeGround(player->position, &under, &material);
        FieldLine("field-ground " + std::to_string(hit) + " " + std::to_string(material));
        std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(MOEBoss::kKind);
        auto* boss = dynamic_cast<MOEBoss*>(made.get());
        const Actor* before = field->petals[0];
        if (boss != nullptr && player != nullptr) {
            boss->GroundImpact({player->position.x, player->position.y + 30.0f, player->position.z});
            boss->finished = 1;
            boss->Unload();
        }
        const Actor* petal = field->petals[0];
        FieldLine("field-stamp " + std::to_string(boss != nullptr) + " " +
                  std::to_string(petal != nullptr && petal != before) + " " +
                  std::to_string(petal != nullptr ? std::lround(petal->position.y) : -1));
    }
    int32_t flowers = 0;
    for (int32_t entry : field->spawned)
        flowers += entry != -1 ? 1 : 0;
    FieldLine("field-flowers " + std::to_string(flowers));
    return result;
}

// The tile's collision: one level grass quad at height 0 over the whole tile and a little more, so that
// every spot, however far its jitter moves it, finds grass.
Bytes FieldTileCollision()
{
    GclfWriter w;
    w.groups = {{"F3"}};
    GclfWriter::Node grass;
    grass.name = "GRASS";
    grass.type = kGclfMesh;
    const Vec3 a{-10.0f, 0.0f, -10.0f}, b{510.0f, 0.0f, -10.0f}, c{510.0f, 0.0f, 510.0f}, d{-10.0f, 0.0f, 510.0f};
    grass.mesh.triangles = {{a, b, c, 0}, {a, c, d, 0}};
    grass.mesh.tree.resize(1);
    grass.mesh.tree[0].triangles = {0, 1};
    w.nodes = {grass};
    return w.Build();
}

// The field's list: the "MODEL" table with the tile's model, its collision ("GCL") and the flower model
// ("BBFlower").
std::string FieldStageList()
{
    Gm2Writer model;
    model.materials.resize(1);
    model.materials[0].name = "M";
    Gm2Writer::Node ground;
    ground.name = "GROUND";
    model.roots = {ground};
    RslWriter collision;
    collision.stringTable = false;
    collision.Item("STG1100.GCL", FieldTileCollision());
    RslWriter flower;
    flower.stringTable = false;
    flower.Item("BBFLOWER.GM2", program_stage::SmallModel("FLOWER"));
    RslWriter modelTable;
    modelTable.stringTable = false;
    modelTable.Item(std::string(kFieldStage) + ".GM2", model.Build(true));
    modelTable.Table("GCL", collision);
    modelTable.Table("BBFlower", flower);
    RslWriter packed;
    packed.Table("MODEL", modelTable);
    return program_stage::Text(LzWriter::Compress(packed.Build(true), 0xFE));
}

using ProgramFlowerField = ProgramRun;

TEST_F(ProgramFlowerField, TheFieldsStageLoadsTheFieldWhichHoldsTheGridAndGroundAndPlantsFlowersOnItsGrass)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    program_stage::WriteVisit(folder, data, kFieldStage, FieldStageList());
    g_fieldReport = folder.Path("report.txt");
    g_fieldGame = GameMainHooks();
    GameHookTable hooks = g_fieldGame;
    hooks.tick = FieldTick;
    ASSERT_EQ(Wait(StartWithHooks(260, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    const std::vector<std::string> states = ReportValues(report, "field");
    ASSERT_GE(states.size(), 80u) << "the grid's load takes a frame per column\n" << report;
    EXPECT_EQ(states.front(), "0") << report;
    EXPECT_EQ(states.back(), "8") << report;
    EXPECT_EQ(ReportOne(report, "field-seams"), "1 1") << report;
    EXPECT_EQ(ReportOne(report, "field-load"), "9 6400") << "every spot lies on grass\n" << report;
    EXPECT_EQ(ReportOne(report, "field-ground"), "1 0") << report;
    // The blow asks the field's ground for its reaction: one petal on the grass, at the ground's height.
    EXPECT_EQ(ReportOne(report, "field-stamp"), "1 1 0") << report;
    const std::vector<std::string> flowers = ReportValues(report, "field-flowers");
    ASSERT_FALSE(flowers.empty()) << report;
    // About two in five of the 81 spots of the window carry a flower.
    EXPECT_GT(std::stoi(flowers.back()), 10) << report;
    EXPECT_LE(std::stoi(flowers.back()), FlowerFieldGimmick::kWindowCells) << report;
}

} // namespace
} // namespace program_flower_field

// The cut-scene effects through the program's start-up: the stage services of play make the scene's
// effect spawn list, whose records make a particle task that the program's task system steps and a snow
// field; the enemy base's beam maker makes the program's beam task.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/effect/CutSceneEffectsInstall.h"
#include "game2/effect/EffectSpawnList.h"
#include "game2/effect/ModelBeam.h"
#include "game2/effect/Snow.h"
#include "game2/effect/hPerticle.h"
#include "game2/enemy/EnemyBaseServices.h"
#include "game2/stage/StageServicesOfPlay.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ByteImage.h"
#include "support/GameStartData.h"
#include "support/game2/EffectImageWriter.h"
#include "support/ravav/RslWriter.h"

namespace {

GameHookTable g_cutSceneGame;
std::string g_cutSceneReport;
EffectSpawnList* g_cutSceneList = nullptr;
EffectRecord g_cutSceneParticles;
EffectRecord g_cutSceneSnow;
AlignedImage* g_cutSceneTable = nullptr;
TaskHandle g_cutSceneBeam;

// Once the start-up is done: a spawn list from the play services with a particle record (two emitters) and
// a snow record, and a beam from the enemy base's maker. Then each tick "cutscene" with the list's entries,
// the particles alive in the particle task's set, whether the snow lives, whether the beam maker is the
// program's and whether its beam lives.
bool CutSceneTick()
{
    const bool result = g_cutSceneGame.tick();
    if (GameSystem.startUpState != kStartUpRunning)
        return result;
    if (g_cutSceneList == nullptr) {
        StagePlayServices* play = StagePlay();
        if (play == nullptr)
            return result;
        g_cutSceneList = play->CreateEffectSpawner();
        EffectImageWriter writer;
        writer.layers.resize(2);
        RslWriter images, table;
        images.Item("effect", writer.Build());
        table.Table("EFFECT", images);
        g_cutSceneTable = new AlignedImage(table.Build(true));
        g_cutSceneParticles.SetCode("PTC00001");
        g_cutSceneParticles.translation = {0, 10, 0};
        g_cutSceneList->Spawn(&g_cutSceneParticles, nullptr,
                              RslTable::Open(g_cutSceneTable->data(), g_cutSceneTable->size));
        g_cutSceneSnow.SetCode("SNW00000");
        g_cutSceneList->Spawn(&g_cutSceneSnow, nullptr, nullptr);
        g_cutSceneBeam = TaskHandle(GetModelBeamMaker().Create(nullptr, ModelBeam::kDefaultColour));
    }
    g_cutSceneList->Update();
    int32_t live = -1;
    int32_t snow = 0;
    for (const EffectSpawnList::Entry* entry = g_cutSceneList->First(); entry != nullptr; entry = entry->next) {
        if (!entry->handle.IsValid())
            continue;
        if (entry->created->classIndex == hPerticle::kClassIndex) {
            const ParticleEffectSet* set = static_cast<hPerticle*>(entry->created)->Set();
            live = set->layers[0].liveCount + set->layers[1].liveCount;
        }
        if (entry->created->classIndex == Snow::kClassIndex)
            snow = 1;
    }
    const bool ours = dynamic_cast<GameModelBeams*>(&GetModelBeamMaker()) != nullptr;
    if (FILE* report = std::fopen(g_cutSceneReport.c_str(), "a")) {
        std::fprintf(report, "cutscene %d %d %d %d %d\n", int(g_cutSceneList->EntryCount()), int(live), snow,
                     int(ours), int(g_cutSceneBeam.IsValid()));
        std::fclose(report);
    }
    return result;
}

class ProgramCutSceneEffects : public ProgramRun {};

TEST_F(ProgramCutSceneEffects, TheSceneSpawnListMakesParticlesAndSnowThatTheTaskSystemRunsAndBossBeamsAreMade)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());

    g_cutSceneReport = folder.Path("report.txt");
    g_cutSceneGame = GameMainHooks();
    GameHookTable hooks = g_cutSceneGame;
    hooks.tick = CutSceneTick;
    ASSERT_EQ(Wait(StartWithHooks(60, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "cutscene");
    ASSERT_GE(ticks.size(), 20u) << report;
    int entries = 0, live = 0, snow = 0, ours = 0, beam = 0;
    std::istringstream(ticks.front()) >> entries >> live >> snow >> ours >> beam;
    EXPECT_EQ(entries, 2) << report;
    EXPECT_EQ(live, 0) << "nothing emitted before the task system's first pass" << report;
    EXPECT_EQ(snow, 1) << report;
    EXPECT_EQ(ours, 1) << report;
    EXPECT_EQ(beam, 1) << report;
    std::istringstream(ticks.back()) >> entries >> live >> snow >> ours >> beam;
    EXPECT_EQ(entries, 2) << report;
    EXPECT_GT(live, 10) << "the particle task emits every tick" << report;
    EXPECT_EQ(beam, 1) << "the beam lives until its owner ends it" << report;
}

} // namespace

// The general effect maker in the running program: once the start-up is done the bolts, an explosion and
// the player's after-image are made through GetEffectMaker as the character code makes them. They are real
// effect tasks of the game's passes: the bolt fades out of its arc task, the explosion ends itself after its 200
// frames, and the after-image is the blur the player's screen effects switch on.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/SpeedBlur.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_general_effects {
namespace {

GameHookTable g_genGame;
std::string g_genReport;
int g_genSinceSpawn = -1;
TaskHandle g_genBolts;
TaskHandle g_genExplosion;
TaskHandle g_genImage;

bool GenLives(const TaskHandle& handle)
{
    return handle.IsValid() && handle.task->state != kTaskDying;
}

void SpawnGen()
{
    EffectMaker& effects = GetEffectMaker();
    BoltEffect* bolts = effects.CreateBolts();
    const uint8_t yellow[3] = {255, 255, 50};
    if (bolts != nullptr)
        bolts->AddBolt({0, 10, 0}, {0, 25, 0}, yellow, 0.5f, 6, 1.0f);
    g_genBolts = TaskHandle(static_cast<MetalElect*>(bolts));
    g_genExplosion = TaskHandle(effects.SpawnExplosion({0, 0, 0}, 100.0f, 0xFF4664E6u, 1));
    g_genImage = TaskHandle(static_cast<SpeedBlur*>(effects.CreateAfterImage()));
    GetScreenEffectMaker().SetSpeedBlur(0.2f, 2.0f, 2000, 20);
}

// Once the start-up is done the effects; each tick after, "gen" with the tick, the bolts' class (-1 once
// gone) and live bolt points, whether the explosion lives and its class, and whether the after-image lives,
// is a speed blur and is on.
bool GenTick()
{
    const bool result = g_genGame.tick();
    if (g_genSinceSpawn < 0 && GameSystem.startUpState == 900) {
        g_genSinceSpawn = 0;
        SpawnGen();
        return result;
    }
    if (g_genSinceSpawn < 0)
        return result;
    ++g_genSinceSpawn;
    const auto* bolts = GenLives(g_genBolts) ? static_cast<MetalElect*>(g_genBolts.task) : nullptr;
    const auto* image = GenLives(g_genImage) ? static_cast<SpeedBlur*>(g_genImage.task) : nullptr;
    if (FILE* report = std::fopen(g_genReport.c_str(), "a")) {
        std::fprintf(report, "gen %d %d %d %d %d %d %d\n", g_genSinceSpawn,
                     bolts != nullptr ? int(bolts->classIndex) : -1, bolts != nullptr ? int(bolts->pointCount[0]) : -1,
                     int(GenLives(g_genExplosion)), GenLives(g_genExplosion) ? int(g_genExplosion.task->classIndex) : -1,
                     image != nullptr ? int(image->classIndex) : -1, image != nullptr ? int(image->IsOn()) : -1);
        std::fclose(report);
    }
    return result;
}

using ProgramGeneralEffects = ProgramRun;

TEST_F(ProgramGeneralEffects, BoltsAnExplosionAndTheAfterImageAreRealTasksOfTheGamesPasses)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_genReport = folder.Path("report.txt");
    g_genGame = GameMainHooks();
    GameHookTable hooks = g_genGame;
    hooks.tick = GenTick;
    ASSERT_EQ(Wait(StartWithHooks(320, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "gen");
    ASSERT_GE(ticks.size(), 240u) << report;

    int boltGoneAt = 0, explosionGoneAt = 0;
    for (const std::string& line : ticks) {
        int tick = 0, boltsClass = 0, points = 0, explosion = 0, explosionClass = 0, imageClass = 0, on = 0;
        std::istringstream(line) >> tick >> boltsClass >> points >> explosion >> explosionClass >> imageClass >> on;
        EXPECT_EQ(boltsClass, MetalElect::kClassIndex) << "the arc task stays with its owner: " << line;
        EXPECT_EQ(imageClass, SpeedBlur::kClassIndex) << line;
        EXPECT_EQ(on, 1) << "the after-image is the blur the screen effects switched on: " << line;
        if (explosion != 0) {
            EXPECT_EQ(explosionClass, Explosion::kClassIndex) << line;
        }
        if (points == 0 && boltGoneAt == 0)
            boltGoneAt = tick;
        if (explosion == 0 && explosionGoneAt == 0)
            explosionGoneAt = tick;
    }
    EXPECT_GT(boltGoneAt, 0) << "the bolt fades out of its slot\n" << report;
    EXPECT_GT(explosionGoneAt, 1) << "the explosion plays, then ends itself\n" << report;
}

} // namespace
} // namespace program_general_effects

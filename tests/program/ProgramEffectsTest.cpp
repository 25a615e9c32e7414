// The effect classes through the program's start-up: the game hooks put the effect classes' loaders in the
// task registry, and the start-up's class-loader walk binds their class textures from the global archive;
// the hit effects the player's code spawns run in the task system and end themselves; the game step sets
// the film filter up and steps it, and scene texts switch it through the program's scene reader.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/FilmFilter.h"
#include "game2/effect/LockOn2.h"
#include "game2/enemy/EnemyEffectMakers.h"
#include "game2/player/PlayerHitWorld.h"
#include "game2/system/task/Task.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/SceneParamReaders.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcTexture.h"
#include "support/DxWriter.h"
#include "support/GameStartData.h"
#include "support/Gct0Writer.h"

namespace {

GameHookTable g_effectsGame;
std::string g_effectsReportPath;

// Each tick: "effects" with the start-up state, the plain smoke class's load state and texture width, the
// stepped sword class's loaded byte and width, and the explosion's ring width (its image is missing).
bool EffectsTick()
{
    const bool result = g_effectsGame.tick();
    const EffectClassLoad* smoke = EffectClassLoadState(18);
    const EffectClassLoad* laser = EffectClassLoadState(9);
    if (FILE* report = std::fopen(g_effectsReportPath.c_str(), "a")) {
        std::fprintf(report, "effects %d %d %d %d %d %d\n", int(GameSystem.startUpState), int(smoke->state),
                     int(EffectClassTexture(18, 0)->width), int(laser->loaded), int(EffectClassTexture(9, 0)->width),
                     int(EffectClassTexture(16, 1)->width));
        std::fclose(report);
    }
    return result;
}

// Once the start-up is done, a hit spark and a blow damage through the player's installed hit world and a
// flip through its registry record; then each tick "hits" with the lock-on class's load state and whether
// the spark, the flip and the blow still live.
TaskHandle g_spark, g_flip, g_blow;
bool g_spawned = false;

Task* PendingOfClass(Task* from, int32_t classIndex)
{
    for (Task* t = from; t != nullptr; t = t->listPrev)
        if (t->classIndex == classIndex)
            return t;
    for (Task* t = from; t != nullptr; t = t->listNext)
        if (t->classIndex == classIndex)
            return t;
    return nullptr;
}

bool HitTick()
{
    const bool result = g_effectsGame.tick();
    if (!g_spawned && GameSystem.startUpState == 900) {
        g_spawned = true;
        PlayerHitWorld& world = GetPlayerHitWorld();
        world.SpawnHitStreak({0, 10, 0}, {0, 0, 1}, 0xFF0078FFu, 15, 12, 2.0f);
        world.SpawnBlowDamage({0, 10, 0}, {0, 0, 1}, 0);
        Task* flip = TaskRegistry[13].create != nullptr ? TaskRegistry[13].create() : nullptr;
        // The spark and the blow wait beside the flip in the pending list until the next flush.
        g_flip = TaskHandle(flip);
        g_spark = TaskHandle(PendingOfClass(flip, 84));
        g_blow = TaskHandle(PendingOfClass(flip, 112));
    }
    if (g_spawned) {
        if (FILE* report = std::fopen(g_effectsReportPath.c_str(), "a")) {
            std::fprintf(report, "hits %d %d %d %d\n", int(LockOn2::loadState), int(g_spark.IsValid()),
                         int(g_flip.IsValid()), int(g_blow.IsValid()));
            std::fclose(report);
        }
    }
    return result;
}

// Once the start-up is done, an explosion through the enemy shots' explosion maker, a slash guard and a
// point spark through the player's hit world, and a weapon without a heat mesh through the blade effects;
// then each tick "bursts" with the class of what the explosion maker made, whether the weapon got a haze,
// and whether the explosion, the guard and the spark still live.
TaskHandle g_explosion, g_guard, g_pointSpark;
int32_t g_explosionClass = -1;
bool g_hazeMade = false;

bool BurstTick()
{
    const bool result = g_effectsGame.tick();
    if (!g_spawned && GameSystem.startUpState == 900) {
        g_spawned = true;
        Task* explosion = GetExplosionMaker().Spawn({0, 10, 0}, 1, 60.0f, 0xff4664e6u, 12, 15, 1.0f, 0);
        g_explosionClass = explosion != nullptr ? explosion->classIndex : -1;
        PlayerHitWorld& world = GetPlayerHitWorld();
        world.SpawnSlashGuard({0, 10, 0}, 0.0f, 1.0f);
        world.SpawnPointSpark({0, 10, 0}, 2.0f, 1.0f, 1.0f);
        g_explosion = TaskHandle(explosion);
        g_guard = TaskHandle(PendingOfClass(explosion, 111));
        g_pointSpark = TaskHandle(PendingOfClass(explosion, 11));
        g_hazeMade = GetBladeEffectMaker().CreateHeatEffect(nullptr) != nullptr;
    }
    if (g_spawned) {
        if (FILE* report = std::fopen(g_effectsReportPath.c_str(), "a")) {
            std::fprintf(report, "bursts %d %d %d %d %d\n", int(g_explosionClass), int(g_hazeMade),
                         int(g_explosion.IsValid()), int(g_guard.IsValid()), int(g_pointSpark.IsValid()));
            std::fclose(report);
        }
    }
    return result;
}

// Each tick once the start-up is done: "film" with the film filter's loaded byte, its tick count, its screen
// copy's width, and its enable flag and first parameter after a scene text with a "#FILTER" block went
// through the program's scene reader.
bool FilmTick()
{
    const bool result = g_effectsGame.tick();
    if (GameSystem.startUpState == 900) {
        static const std::string scene = "#FILTER 1 80 40 20 3 200 180 160\n#EOF";
        if (SceneParamReaders* readers = GamePortSet.paramReaders)
            readers->ReadFilterParams(scene.data(), int32_t(scene.size()));
        const FilmFilterState& film = FilmFilter::State();
        if (FILE* report = std::fopen(g_effectsReportPath.c_str(), "a")) {
            std::fprintf(report, "film %d %d %d %d %d\n", int(film.loaded), int(film.frameCount),
                         int(film.screenCopy.width), int(FilmFilter::Enabled()), int(FilmFilter::GetParams()[0]));
            std::fclose(report);
        }
    }
    return result;
}

class ProgramEffects : public ProgramRun {
protected:
    void WriteGlobalArchive()
    {
        Gct0Writer smoke;
        smoke.width = 32;
        smoke.height = 16;
        Gct0Writer sword;
        sword.width = 16;
        DxWriter global;
        global.root.children = {DxWriter::Dir("Effect", {DxWriter::File("ho_smoke05.BIN", smoke.Build()),
                                                          DxWriter::File("SwordLaser.BIN", sword.Build())})};
        VfsWriter data;
        data.AddFile("Global/Global.bin", PackedGlobalArchive(global));
        AddBaseSoundTables(data);
        folder.Write("game/data.vfs", data.Build());
    }
};

TEST_F(ProgramEffects, TheStartUpBindsTheEffectClassTexturesThroughTheRegistryLoaders)
{
    WriteGlobalArchive();
    g_effectsReportPath = folder.Path("report.txt");
    g_effectsGame = GameMainHooks();
    GameHookTable hooks = g_effectsGame;
    hooks.tick = EffectsTick;
    ASSERT_EQ(Wait(StartWithHooks(20, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "effects");
    ASSERT_FALSE(ticks.empty()) << report;
    EXPECT_EQ(ticks.back(), "900 2 32 1 16 0") << report;
}

TEST_F(ProgramEffects, HitEffectsSpawnedThroughThePlayersHitWorldAndTheRegistryRunAndEndThemselves)
{
    WriteGlobalArchive();
    g_effectsReportPath = folder.Path("report.txt");
    g_effectsGame = GameMainHooks();
    GameHookTable hooks = g_effectsGame;
    hooks.tick = HitTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "hits");
    ASSERT_FALSE(ticks.empty()) << report;
    // The tick on which each of the spark, the flip and the blow was first gone (ticks.size() if never).
    size_t ended[3] = {ticks.size(), ticks.size(), ticks.size()};
    for (size_t i = 0; i < ticks.size(); ++i) {
        int lockOn = 0, alive[3] = {};
        std::istringstream(ticks[i]) >> lockOn >> alive[0] >> alive[1] >> alive[2];
        EXPECT_EQ(lockOn, 1) << "the lock-on markers' own loader ran" << report;
        for (int e = 0; e < 3; ++e) {
            if (alive[e] == 0 && ended[e] == ticks.size())
                ended[e] = i;
            EXPECT_FALSE(alive[e] != 0 && ended[e] < i) << "an ended effect stays gone" << report;
        }
    }
    // All three live on the first tick and end by themselves. Which ends first is not checked: some age with
    // the game's frame time, which a busy machine stretches, others count ticks.
    for (int e = 0; e < 3; ++e) {
        EXPECT_GT(ended[e], 0u) << e << report;
        EXPECT_LT(ended[e], ticks.size()) << e << report;
    }
}

TEST_F(ProgramEffects, TheGameStepSetsUpStepsAndFeedsTheFilmFilterAndSceneTextsSwitchIt)
{
    WriteGlobalArchive();
    g_effectsReportPath = folder.Path("report.txt");
    g_effectsGame = GameMainHooks();
    GameHookTable hooks = g_effectsGame;
    hooks.tick = FilmTick;
    ASSERT_EQ(Wait(StartWithHooks(20, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "film");
    ASSERT_GE(ticks.size(), 2u) << report;
    int loaded = 0, first = 0, last = 0, width = 0, on = 0, scale = 0;
    std::istringstream(ticks.front()) >> loaded >> first;
    std::istringstream(ticks.back()) >> loaded >> last >> width >> on >> scale;
    EXPECT_EQ(loaded, 1) << report;
    EXPECT_EQ(last - first, int(ticks.size()) - 1) << "one step a tick" << report;
    EXPECT_EQ(width, 640) << report;
    EXPECT_EQ(on, 1) << report;
    EXPECT_EQ(scale, 80) << report;
}

TEST_F(ProgramEffects, ExplosionsAndGuardBurstsComeFromTheirMakersAndTheGuardAndSparkEndThemselves)
{
    WriteGlobalArchive();
    g_effectsReportPath = folder.Path("report.txt");
    g_spawned = false;
    g_effectsGame = GameMainHooks();
    GameHookTable hooks = g_effectsGame;
    hooks.tick = BurstTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "bursts");
    ASSERT_FALSE(ticks.empty()) << report;
    int made = 0, haze = 0, alive[3] = {};
    std::istringstream(ticks.front()) >> made >> haze >> alive[0] >> alive[1] >> alive[2];
    EXPECT_EQ(made, 16) << "a real explosion" << report;
    EXPECT_EQ(haze, 0) << report;
    EXPECT_EQ(alive[0] + alive[1] + alive[2], 3) << report;
    std::istringstream(ticks.back()) >> made >> haze >> alive[0] >> alive[1] >> alive[2];
    // The guard counts 25 updates and the spark fades over 30 frames; the explosion lasts 200 frames, or
    // ends at once while no stage runs, so its end is not checked.
    EXPECT_EQ(alive[1], 0) << report;
    EXPECT_EQ(alive[2], 0) << report;
}

} // namespace

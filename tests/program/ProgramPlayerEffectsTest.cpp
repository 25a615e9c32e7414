// The player's and the bosses' flashes in the running program: once the start-up is done a clash glow is
// made through the program's cut effects (its line sparks come from the installed pools), a plasma through
// the installed plasma maker (a sphere launched into it), and a counter flash, a resurrection flash over a
// skeleton, a laser sight and a one-shot model effect as their owners make them. The task passes run them:
// the sparks fly, the sphere rises and then hovers, the sight rises to its steady glow and flashes dark
// when switched off, and the flashes and the model effect end themselves.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/DestMunt.h"
#include "game2/chrfx/DestRevive.h"
#include "game2/chrfx/EffectGmfEf.h"
#include "game2/chrfx/LaserSight.h"
#include "game2/chrfx/LineSpark.h"
#include "game2/chrfx/Plasma.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/CloseCloset.h"
#include "game2/effect/CutEffectMaker.h"
#include "game2/model/Model.h"
#include "game2/motion/MotionData.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/ByteImage.h"
#include "support/GameStartData.h"
#include "support/Gm2Writer.h"
#include "support/game2/LoadedMotion.h"

namespace program_player_effects {
namespace {

GameHookTable g_fxGame;
std::string g_fxReport;
int g_fxSinceSpawn = -1;
constexpr int kFxSightOffAt = 20;

// Images the child process builds its models from (made before the fork).
std::unique_ptr<AlignedImage> g_fxSkeleton;
std::unique_ptr<AlignedImage> g_fxMotion;

Task* g_fxSparkPool = nullptr;
TaskHandle g_fxSparkHandle;
PlasmaEffect* g_fxPlasma = nullptr;
Model* g_fxBody = nullptr;
EffectHold<DestMunt> g_fxMunt;
EffectHold<DestRevive> g_fxRevive;
EffectHold<LaserSight> g_fxSight;
EffectHold<EffectGmfEf> g_fxModel;

// Held and not killed (a killed task stays listed until the task system frees it).
bool FxLives(const Task* task)
{
    return task != nullptr && task->state != kTaskDying;
}

void MakeFxImages()
{
    Gm2Writer skeleton;
    Gm2Writer::Material material;
    material.name = "M";
    skeleton.materials = {material};
    Gm2Writer::Node root;
    root.name = "ROOT";
    for (int b = 0; b < DestRevive::kBones; ++b) {
        Gm2Writer::Node bone;
        bone.name = DestRevive::kBoneNames[b];
        bone.translation[1] = 10.0f + float(b);
        root.children.push_back(bone);
    }
    skeleton.roots = {root};
    g_fxSkeleton = std::make_unique<AlignedImage>(skeleton.Build(false));
    Ga2Writer motion;
    motion.length = 300;
    motion.roots = {KeyedTrack("ROOT", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0.0, 300.0, 5.0, 300.0})}}},
                               300)};
    g_fxMotion = std::make_unique<AlignedImage>(motion.Build(false));
}

void SpawnFx()
{
    ClashGlowEffect* glow = GetCutEffectMaker().CreateClashGlow({0, 10, 0});
    g_fxSparkPool = glow != nullptr ? static_cast<CloseCloset*>(glow)->sparks : nullptr;
    g_fxSparkHandle = TaskHandle(g_fxSparkPool);
    g_fxPlasma = GetPlasmaMaker().CreatePlasma(9);
    if (g_fxPlasma != nullptr)
        g_fxPlasma->CreateSphere({0, 0, 0}, 8.0f, 0.5f);
    g_fxMunt.Take(DestMunt::Create({0, 0, 0}, 0.0f));
    g_fxBody = CreateProjectileModel(g_fxSkeleton->data(), g_fxSkeleton->size, 0);
    if (g_fxBody != nullptr)
        g_fxBody->UpdateMatrices(nullptr, true);
    g_fxRevive.Take(DestRevive::Create(g_fxBody));
    LaserSight* sight = LaserSight::Create();
    sight->start = {0, 10, 0};
    sight->aim = {0, 10, 100};
    sight->SetOn(true, false);
    g_fxSight.Take(sight);
    g_fxModel.Take(EffectGmfEf::Create({g_fxSkeleton->data(), g_fxSkeleton->size},
                                       {g_fxMotion->data(), g_fxMotion->size}, false));
}

// Once the start-up is done the effects; each tick after, "fx" with the tick, the spark pool's class and
// live sparks (-1 once gone), the plasma's first sphere state, whether the counter flash lives, whether the
// resurrection flash lives with the model's red tint, the sight's intensity and whether the model effect
// lives.
bool FxTick()
{
    const bool result = g_fxGame.tick();
    if (g_fxSinceSpawn < 0 && GameSystem.startUpState == 900) {
        g_fxSinceSpawn = 0;
        SpawnFx();
        return result;
    }
    if (g_fxSinceSpawn < 0)
        return result;
    if (++g_fxSinceSpawn == kFxSightOffAt)
        if (LaserSight* sight = g_fxSight.Get())
            sight->SetOn(false, false);
    const bool pool = g_fxSparkHandle.IsValid();
    const PlasmaSphere* sphere = g_fxPlasma != nullptr ? g_fxPlasma->Sphere(0) : nullptr;
    DestMunt* munt = g_fxMunt.Get();
    LaserSight* sight = g_fxSight.Get();
    if (FILE* report = std::fopen(g_fxReport.c_str(), "a")) {
        std::fprintf(report, "fx %d %d %d %d %.9g %d %d %u %d %d %d %d\n", g_fxSinceSpawn,
                     pool ? int(g_fxSparkPool->classIndex) : -1,
                     pool ? static_cast<LineSpark*>(g_fxSparkPool)->activeCount : -1,
                     sphere != nullptr ? int(sphere->state) : -1, sphere != nullptr ? double(sphere->age) : -1.0,
                     int(FxLives(munt)), munt != nullptr ? int(munt->ended) : -1,
                     munt != nullptr ? unsigned(munt->clock.counter) : 0u, int(FxLives(g_fxRevive.Get())),
                     g_fxBody != nullptr ? int(g_fxBody->firstRoot->colour[0]) : -1,
                     sight != nullptr ? int(sight->intensity) : -1, int(FxLives(g_fxModel.Get())));
        std::fclose(report);
    }
    return result;
}

using ProgramPlayerEffects = ProgramRun;

TEST_F(ProgramPlayerEffects, FlashesSparksAndThePlasmaRunInTheGamesTaskPassesAndTheFlashesEndThemselves)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_fxReport = folder.Path("report.txt");
    MakeFxImages();
    g_fxGame = GameMainHooks();
    GameHookTable hooks = g_fxGame;
    hooks.tick = FxTick;
    ASSERT_EQ(Wait(StartWithHooks(360, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "fx");
    ASSERT_GE(ticks.size(), 200u) << report;

    // The clock-driven effects follow the frame step of each tick; the sight and the tint step once an update.
    int mostSparks = 0, sightPeak = 0, darkAt = 0, lastTint = 0;
    int muntGone = 0, reviveGone = 0, modelGone = 0;
    for (const std::string& line : ticks) {
        int tick = 0, poolClass = 0, sparks = 0, sphereState = 0, munt = 0, muntEnded = 0, revive = 0,
            tint = 0, intensity = 0, model = 0;
        float sphereAge = 0.0f;
        unsigned muntCounter = 0;
        std::istringstream(line) >> tick >> poolClass >> sparks >> sphereState >> sphereAge >> munt >> muntEnded >>
            muntCounter >> revive >> tint >> intensity >> model;
        EXPECT_EQ(poolClass, LineSpark::kClassIndex) << "the clash glow's pool is a real line-spark pool\n" << report;
        mostSparks = std::max(mostSparks, sparks);
        EXPECT_EQ(sphereState, sphereAge < Plasma::kFlightFrames ? PlasmaSphere::kLaunched : PlasmaSphere::kHovering)
            << "the sphere rises 120 clock frames, then hovers: " << line;
        if (munt != 0) {
            EXPECT_EQ(muntEnded, muntCounter >= DestMunt::kEndCounter ? 1 : 0) << line;
        }
        if (munt == 0 && muntGone == 0)
            muntGone = tick;
        if (revive == 0 && reviveGone == 0)
            reviveGone = tick;
        if (model == 0 && modelGone == 0)
            modelGone = tick;
        if (revive != 0)
            lastTint = tint;
        if (tick < kFxSightOffAt)
            sightPeak = std::max(sightPeak, intensity);
        if (tick >= kFxSightOffAt && intensity == 0 && darkAt == 0)
            darkAt = tick;
    }
    EXPECT_GT(mostSparks, 0) << "the glow throws its sparks\n" << report;
    EXPECT_EQ(sightPeak, LaserSight::kSteady) << report;
    EXPECT_EQ(darkAt, kFxSightOffAt + 51) << "the shot's flash fades over 51 updates\n" << report;
    EXPECT_GT(modelGone, 0) << "the one-shot model effect ends itself\n" << report;
    EXPECT_GT(muntGone, 0) << "the counter flash ends itself\n" << report;
    EXPECT_GT(reviveGone, 0) << "the resurrection flash ends itself\n" << report;
    // How dark the body gets depends on the frame steps of its first ticks; its colours are back by the end.
    EXPECT_EQ(lastTint, 255) << "the body has its colours back before the flash ends\n" << report;
}

} // namespace
} // namespace program_player_effects

// The poison boss's effects and the duel's display and camera in the running program: once the start-up is
// done a poison cloud, a vomit, a roar and an eye beam are made as the poison boss makes them, a versus
// display and a timing gauge as their fights make them, and a duel camera takes the program's game camera;
// they run in the program's task passes, the game camera stays in its fixed mode with the duel camera's
// eye, and the eye beam, torn loose, ends itself.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/DuelCamera.h"
#include "game2/chrfx/PoisonEye.h"
#include "game2/chrfx/PoisonFog.h"
#include "game2/chrfx/RoboInter.h"
#include "game2/chrfx/Roar.h"
#include "game2/chrfx/TubaInter.h"
#include "game2/chrfx/VomitSneke.h"
#include "game2/model/ModelNode.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_poison_duel {
namespace {

GameHookTable g_duelGame;
std::string g_duelReport;
ModelNode g_poisonNode{};
EffectHold<PoisonFog> g_fog;
EffectHold<VomitSneke> g_vomit;
EffectHold<Roar> g_roar;
EffectHold<PoisonEye> g_eye;
EffectHold<RoboInter> g_versus;
EffectHold<TubaInter> g_gauge;
DuelCamera g_duelCamera;
int g_duelSince = -1;
constexpr int kReleaseEyeAt = 10;

void DuelSpawn()
{
    g_poisonNode.world.m[0][0] = g_poisonNode.world.m[1][1] = g_poisonNode.world.m[2][2] = 1.0f;
    g_poisonNode.world.m[1][3] = 2.0f;
    PoisonFog* fog = PoisonFog::Create(&g_poisonNode);
    for (int i = 0; i < 3; ++i)
        fog->Emit(0.0f, false);
    g_fog.Take(fog);
    g_vomit.Take(VomitSneke::Create(&g_poisonNode, {0, 0, 100}));
    g_roar.Take(Roar::Create({0, 2, 0}));
    g_eye.Take(PoisonEye::Create(&g_poisonNode));
    RoboInter* versus = RoboInter::Create({"KEL", "ROB", "RBT"});
    versus->Show(true);
    versus->health[RoboInter::kRight].target = 0.5f;
    g_versus.Take(versus);
    TubaInter* gauge = TubaInter::Create();
    gauge->value = 0.5f;
    g_gauge.Take(gauge);
    g_duelCamera.Place({0, 150, 0}, 1200.0f, 0.0f, 0.0f);
}

// Each tick after the spawn: "duel" with the cloud's live puffs and its first puff's age, the vomit's landing
// and snakes, the roar's live rings (-1 once gone), whether the eye beam lives, the versus display's right
// health shown (in thousandths) and its opening state, the gauge's pause, and the game camera's mode and
// previous mode, the duel camera's eye z and the game camera's fixed eye z.
bool DuelTick()
{
    const bool result = g_duelGame.tick();
    if (g_duelSince < 0 && GameSystem.startUpState == 900) {
        g_duelSince = 0;
        DuelSpawn();
        return result;
    }
    if (g_duelSince < 0)
        return result;
    ++g_duelSince;
    // The game camera as this tick left it, with the eye the duel camera wrote into it the tick before.
    const GameCamera& camera = GameCamera::Instance();
    const int cameraMode = camera.mode, previousMode = camera.previousMode, eyeZ = int(g_duelCamera.eye.z),
              fixedZ = int(camera.fixedEye.z);
    if (g_duelSince == kReleaseEyeAt)
        if (PoisonEye* eye = g_eye.Get())
            eye->Release();
    g_duelCamera.FollowTarget({0, 150, 100});
    g_duelCamera.Apply();
    PoisonFog* fog = g_fog.Get();
    VomitSneke* vomit = g_vomit.Get();
    Roar* roar = g_roar.Get();
    RoboInter* versus = g_versus.Get();
    TubaInter* gauge = g_gauge.Get();
    int snakes = 0;
    if (vomit != nullptr)
        for (const PoisonSnake& snake : vomit->snakes)
            snakes += snake.alive;
    if (FILE* report = std::fopen(g_duelReport.c_str(), "a")) {
        std::fprintf(report, "duel %d %d %d %d %d %d %d %d %d %d %d %d %d %d\n", g_duelSince,
                     fog != nullptr ? fog->liveCount : -1, fog != nullptr ? int(fog->puffs[0].age) : -1,
                     vomit != nullptr ? int(vomit->landed) : -1, snakes, roar != nullptr ? roar->LiveRings() : -1,
                     int(g_eye.Get() != nullptr),
                     versus != nullptr ? int(versus->health[RoboInter::kRight].shown * 1000.0f + 0.5f) : -1,
                     versus != nullptr ? versus->introState : -1, gauge != nullptr ? gauge->pause : -1, cameraMode,
                     previousMode, eyeZ, fixedZ);
        std::fclose(report);
    }
    return result;
}

using ProgramPoisonDuel = ProgramRun;

TEST_F(ProgramPoisonDuel, PoisonEffectsVersusDisplayAndDuelCameraRunInTheProgramsPassesAndHoldItsGameCamera)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_duelReport = folder.Path("report.txt");
    g_duelGame = GameMainHooks();
    GameHookTable hooks = g_duelGame;
    hooks.tick = DuelTick;
    ASSERT_EQ(Wait(StartWithHooks(150, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "duel");
    ASSERT_GE(ticks.size(), size_t(40)) << report;

    int eyeGoneAt = 0;
    int roarGoneAt = 0;
    int drainFrom = 0;
    int gaugePausedAt = 0;
    int firstSnakeAt = 0;
    int landedAt = 0;
    for (const std::string& line : ticks) {
        std::istringstream in(line);
        int tick = 0, puffs = 0, age = 0, landed = 0, snakes = 0, rings = 0, eye = 0, health = 0, intro = 0,
            pause = 0, mode = 0, previous = 0, eyeZ = 0, fixedZ = 0;
        in >> tick >> puffs >> age >> landed >> snakes >> rings >> eye >> health >> intro >> pause >> mode >>
            previous >> eyeZ >> fixedZ;
        EXPECT_EQ(puffs, 3) << line;
        EXPECT_EQ(age, tick) << "a puff ages once a tick in the update pass\n" << report;
        if (landedAt == 0 && landed == 1)
            landedAt = tick;
        if (firstSnakeAt == 0 && snakes > 0)
            firstSnakeAt = tick;
        if (roarGoneAt == 0 && rings < 0)
            roarGoneAt = tick;
        if (eye == 0 && eyeGoneAt == 0)
            eyeGoneAt = tick;
        if (eyeGoneAt != 0) {
            EXPECT_EQ(eye, 0) << "an ended beam stays gone\n" << report;
        }
        if (drainFrom == 0 && health < 1000)
            drainFrom = tick;
        if (gaugePausedAt == 0 && pause == TubaInter::kPause)
            gaugePausedAt = tick;
        EXPECT_EQ(mode, kCameraFixed) << "the duel camera holds the game camera\n" << report;
        EXPECT_NE(previous, kCameraFixed) << "the mode it left is kept\n" << report;
        EXPECT_EQ(fixedZ, eyeZ) << "the duel camera's eye is the game camera's fixed eye\n" << report;
    }
    // The falling ribbon lands on its second update; snakes and rings follow the effect clock, which steps
    // with the frames the host's pace gives each tick.
    EXPECT_EQ(landedAt, 2) << report;
    if (firstSnakeAt != 0) {
        EXPECT_GE(firstSnakeAt, landedAt) << "no snake before the ribbon lands\n" << report;
    }
    EXPECT_GT(roarGoneAt, 0) << "the roar ends by itself once its rings have faded\n" << report;
    // Torn loose on tick 10: black on its next update, its kill asked on the one after and done on the third.
    EXPECT_EQ(eyeGoneAt, kReleaseEyeAt + 3) << report;
    EXPECT_EQ(drainFrom, 11) << "the versus display's drain waits 10 updates\n" << report;
    EXPECT_EQ(gaugePausedAt, 3) << report;
}

} // namespace
} // namespace program_poison_duel

// The multi-body boss attacks in the running program: once the start-up is done a bat swarm (three bats
// launched), a bat's burst, a screw, a breath cloud (a puff each tick), a teleport flash, the yellow rain,
// the blue disc and a beam dragon are made as their bosses make them and run in the program's task passes;
// ten ticks later their owners end them, while the burst ends by itself once it has died out.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/chrfx/AstSolBlue.h"
#include "game2/chrfx/AstSolYellow.h"
#include "game2/chrfx/AstTeleport.h"
#include "game2/chrfx/BatBreak.h"
#include "game2/chrfx/BeamDragon.h"
#include "game2/chrfx/BigBreath.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/PizzaBat.h"
#include "game2/chrfx/Screw.h"
#include "game2/model/ModelNode.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_boss_swarms {
namespace {

GameHookTable g_swarmGame;
std::string g_swarmReport;
ModelNode g_swarmNode{};
const Vec3 g_swarmTarget = {0, 10, 500};
const Vec3 g_swarmFocus = {0, 0, 0};
const Vec3 g_swarmKeepOut = {0, 0, 300};
EffectHold<PizzaBat> g_bats;
EffectHold<BatBreak> g_burst;
EffectHold<Screw> g_screw;
EffectHold<BigBreath> g_breath;
EffectHold<AstTeleport> g_teleport;
EffectHold<AstSolYellow> g_rain;
EffectHold<AstSolBlue> g_disc;
EffectHold<BeamDragon> g_dragon;
int g_swarmSince = -1;
constexpr int kSwarmEndAfter = 10;
constexpr int kSwarmEffects = 8;

void SwarmSpawn()
{
    g_swarmNode.world.m[0][0] = g_swarmNode.world.m[1][1] = g_swarmNode.world.m[2][2] = 1.0f;
    g_swarmNode.world.m[1][3] = 10.0f;
    PizzaBat* bats = PizzaBat::Create(&g_swarmNode, &g_swarmTarget);
    for (int i = 0; i < 3; ++i)
        bats->Fire();
    g_bats.Take(bats);
    g_burst.Take(BatBreak::Spawn({0, 10, 0}));
    g_screw.Take(Screw::Create({0, 10, 0}, 0.0f));
    g_breath.Take(BigBreath::Create(&g_swarmNode));
    g_teleport.Take(AstTeleport::Create({0, 0, 0}));
    g_rain.Take(AstSolYellow::Create(&g_swarmFocus, &g_swarmKeepOut));
    g_disc.Take(AstSolBlue::Create({0, 0, 0}));
    g_dragon.Take(BeamDragon::Create(&g_swarmFocus, nullptr));
}

// Each tick after the spawn: "swarm" with, per effect, whether it lives and how far it has come (-1 once
// gone): the first bat's flight, the burst's halo alpha, the screw's clock, the first puff's age, the
// teleport's phase and frames, the rain's beams, the disc's scale in thousandths and the dragon's counter.
bool SwarmTick()
{
    const bool result = g_swarmGame.tick();
    if (g_swarmSince < 0 && GameSystem.startUpState == 900) {
        g_swarmSince = 0;
        SwarmSpawn();
        return result;
    }
    if (g_swarmSince < 0)
        return result;
    ++g_swarmSince;
    if (BigBreath* breath = g_breath.Get())
        breath->Emit();
    if (g_swarmSince == kSwarmEndAfter) {
        g_bats.Kill();
        g_screw.Kill();
        g_breath.Kill();
        g_teleport.Kill();
        g_rain.Kill();
        if (AstSolBlue* disc = g_disc.Get())
            disc->Stop();
        g_disc.Drop();
        g_dragon.RequestKill();
    }
    PizzaBat* bats = g_bats.Get();
    BatBreak* burst = g_burst.Get();
    Screw* screw = g_screw.Get();
    BigBreath* breath = g_breath.Get();
    AstTeleport* teleport = g_teleport.Get();
    AstSolYellow* rain = g_rain.Get();
    AstSolBlue* disc = g_disc.Get();
    BeamDragon* dragon = g_dragon.Get();
    const bool alive[kSwarmEffects] = {bats != nullptr, burst != nullptr, screw != nullptr, breath != nullptr,
                                       teleport != nullptr, rain != nullptr, disc != nullptr, dragon != nullptr};
    const int progress[kSwarmEffects] = {
        bats != nullptr ? int(bats->batFlown[0]) : -1,
        burst != nullptr ? 255 - burst->haloAlpha : -1,
        screw != nullptr ? int(screw->clock.counter) : -1,
        breath != nullptr ? breath->layers[0].age[0] : -1,
        teleport != nullptr ? teleport->phase * 1000 + teleport->frameCounter : -1,
        rain != nullptr ? rain->spawned : -1,
        disc != nullptr ? int(disc->scale * 1000.0f) : -1,
        dragon != nullptr ? dragon->counterA : -1,
    };
    if (FILE* report = std::fopen(g_swarmReport.c_str(), "a")) {
        std::fprintf(report, "swarm %d", g_swarmSince);
        for (int e = 0; e < kSwarmEffects; ++e)
            std::fprintf(report, " %d %d", int(alive[e]), progress[e]);
        std::fprintf(report, "\n");
        std::fclose(report);
    }
    return result;
}

using ProgramBossSwarms = ProgramRun;

TEST_F(ProgramBossSwarms, BossAttacksMadeInTheRunningGameRunInItsTaskPassesAndEndAsTheirOwnersEndThem)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_swarmReport = folder.Path("report.txt");
    g_swarmGame = GameMainHooks();
    GameHookTable hooks = g_swarmGame;
    hooks.tick = SwarmTick;
    ASSERT_EQ(Wait(StartWithHooks(150, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "swarm");
    ASSERT_GE(ticks.size(), size_t(70)) << report;

    int gone[kSwarmEffects] = {};
    int last[kSwarmEffects] = {};
    for (const std::string& line : ticks) {
        std::istringstream in(line);
        int tick = 0;
        in >> tick;
        for (int e = 0; e < kSwarmEffects; ++e) {
            int alive = 0;
            int value = 0;
            in >> alive >> value;
            if (gone[e] != 0) {
                EXPECT_EQ(alive, 0) << e << " stays gone\n" << report;
                continue;
            }
            if (alive == 0) {
                gone[e] = tick;
                continue;
            }
            if (tick > 2 && tick < kSwarmEndAfter) {
                EXPECT_GE(value, last[e]) << e << " runs on in the task passes\n" << report;
            }
            last[e] = value;
        }
    }
    // Each runs in the passes: the bats fly, the burst fades, the counters count, the rain has struck its
    // first beam, the disc has grown. The screw's model is not in the program's data, and a screw without
    // its model stands until its owner ends it.
    for (int e = 0; e < kSwarmEffects; ++e)
        if (e != 2 && e != 5) {
            EXPECT_GT(last[e], 0) << e << "\n" << report;
        }
    EXPECT_GE(last[5], 1) << "the rain's beams, one per 51 frames however many a tick covers\n" << report;
    for (int e = 0; e < kSwarmEffects; ++e)
        if (e != 1) {
            EXPECT_EQ(gone[e], kSwarmEndAfter) << e << "\n" << report;
        }
    EXPECT_EQ(gone[1], 53) << "the burst asks for its kill after 52 updates\n" << report;
}

} // namespace
} // namespace program_boss_swarms

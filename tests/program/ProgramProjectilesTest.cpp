// The fights' projectiles in the running program: once the start-up is done a sniping shot, a homing
// rocket, a paper bullet and a thrown bomb are made as their owners make them and fly in the program's task
// passes; ten ticks later each owner's sphere test meets its projectile where it flies, and each ends
// itself through the task system at its next update.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "console/mtx/Mtx34.h"
#include "game2/chrfx/Bom.h"
#include "game2/chrfx/CEWPaperBull.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/GYNMissile.h"
#include "game2/chrfx/SniperBullet.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_projectiles {
namespace {

GameHookTable g_projectileGame;
std::string g_projectileReport;
EffectHold<SniperBullet> g_sniper;
EffectHold<GYNMissile> g_rocket;
EffectHold<CEWPaperBull> g_paper;
EffectHold<Bom> g_bomb;
Vec3 g_sniperTarget = {0, 0, 100000};
int g_sinceSpawn = -1;
constexpr int kHitAfter = 10;

// Each tick after the spawn: "shots" with, per projectile, whether it lives and how far it has flown.
bool ProjectileTick()
{
    const bool result = g_projectileGame.tick();
    if (g_sinceSpawn < 0 && GameSystem.startUpState == 900) {
        g_sinceSpawn = 0;
        SniperBullet* sniper = SniperBullet::Create({0, 0, 0}, {0, 0, 1000}, 45, 0, 10.0f, 2, 1.0f, 2.0f);
        sniper->sphereCentre = &g_sniperTarget;
        sniper->sphereRadius = 10.0f;
        g_sniper.Take(sniper);
        g_rocket.Take(GYNMissile::Create({0, 0, 0}, nullptr, 0.0f));
        Mtx34 turn;
        Mtx34MakeAxisRotation(&turn, 'y', 0.0f);
        g_paper.Take(CEWPaperBull::Create({0, 0, 0}, {0, 0, 100}, turn, 45, 0, 10.0f, 0.0f, 2.0f));
        g_bomb.Take(Bom::Create({0, 0, 0}, {0, 0, 160}));
        return result;
    }
    if (g_sinceSpawn < 0)
        return result;
    ++g_sinceSpawn;
    SniperBullet* sniper = g_sniper.Get();
    GYNMissile* rocket = g_rocket.Get();
    CEWPaperBull* paper = g_paper.Get();
    Bom* bomb = g_bomb.Get();
    if (g_sinceSpawn == kHitAfter) {
        // Each owner's target steps into its projectile's path.
        if (sniper != nullptr)
            sniper->HitSphere(sniper->GetPosition(), 10.0f, nullptr, false);
        if (rocket != nullptr)
            rocket->HitTestSphere(2.0f, rocket->position, nullptr);
        if (paper != nullptr)
            paper->HitTestSphere(2.0f, paper->GetPosition(), nullptr);
        if (bomb != nullptr)
            bomb->HitTestSphere(2.0f, bomb->position);
    }
    if (FILE* report = std::fopen(g_projectileReport.c_str(), "a")) {
        std::fprintf(report, "shots %d %d %.3f %d %.3f %d %.3f %d %.3f\n", g_sinceSpawn, int(sniper != nullptr),
                     sniper != nullptr ? sniper->GetPosition().z : -1.0f, int(rocket != nullptr),
                     rocket != nullptr ? rocket->position.z : -1.0f, int(paper != nullptr),
                     paper != nullptr ? paper->GetPosition().z : -1.0f, int(bomb != nullptr),
                     bomb != nullptr ? bomb->position.z : -1.0f);
        std::fclose(report);
    }
    return result;
}

using ProgramProjectiles = ProgramRun;

TEST_F(ProgramProjectiles, ProjectilesMadeInTheRunningGameFlyInItsTaskPassesAndEndOnceTheirOwnersTestsMeetThem)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_projectileReport = folder.Path("report.txt");
    g_projectileGame = GameMainHooks();
    GameHookTable hooks = g_projectileGame;
    hooks.tick = ProjectileTick;
    ASSERT_EQ(Wait(StartWithHooks(150, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "shots");
    ASSERT_GE(ticks.size(), size_t(kHitAfter + 2)) << report;

    int gone[4] = {0, 0, 0, 0};
    float lastZ[4] = {0, 0, 0, 0};
    for (const std::string& line : ticks) {
        int tick = 0, alive[4] = {};
        float z[4] = {};
        std::istringstream(line) >> tick >> alive[0] >> z[0] >> alive[1] >> z[1] >> alive[2] >> z[2] >> alive[3] >>
            z[3];
        for (int p = 0; p < 4; ++p) {
            if (gone[p] != 0) {
                EXPECT_EQ(alive[p], 0) << "an ended projectile stays gone\n" << report;
                continue;
            }
            if (alive[p] == 0) {
                gone[p] = tick;
                continue;
            }
            if (tick < kHitAfter && tick > 1)
                EXPECT_GT(z[p], lastZ[p]) << p << " flies on in the task passes\n" << report;
            lastZ[p] = z[p];
        }
    }
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(gone[p], kHitAfter + 1) << p << " ends at its next update after the hit\n" << report;
}

} // namespace
} // namespace program_projectiles

// The fights' projectiles in the running program: once the start-up is done a sniping shot, a homing
// rocket, a paper bullet, a thrown bomb and a homing missile are made as their owners make them and fly in
// the program's task passes, and a stone of the stone attack and a through beam count their frames there;
// ten ticks later each flying projectile's owner test meets it where it flies and it ends itself at its
// next update, and the owners of the stone and the beam kill them.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "console/mtx/Mtx34.h"
#include "game2/chrfx/AstStoneAtk.h"
#include "game2/chrfx/Bom.h"
#include "game2/chrfx/CEWPaperBull.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/GYNMissile.h"
#include "game2/chrfx/MoeMissile.h"
#include "game2/chrfx/RktThroughBeam.h"
#include "game2/chrfx/SniperBullet.h"
#include "game2/effect/FixFire.h"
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
EffectHold<MoeMissile> g_missile;
EffectHold<AstStoneAtk> g_stone;
EffectHold<RktThroughBeam> g_beam;
const Vec3 g_sniperTarget = {0, 0, 100000};
const Vec3 g_farTarget = {0, 0, 1000};
int g_sinceSpawn = -1;
constexpr int kHitAfter = 10;
constexpr int kFlying = 5;
constexpr int kCounting = 2;

void Spawn()
{
    SniperBullet* sniper = SniperBullet::Create({0, 0, 0}, {0, 0, 1000}, 45, 0, 10.0f, 2, 1.0f, 2.0f);
    sniper->sphereCentre = &g_sniperTarget;
    sniper->sphereRadius = 10.0f;
    g_sniper.Take(sniper);
    g_rocket.Take(GYNMissile::Create({0, 0, 0}, nullptr, 0.0f));
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'y', 0.0f);
    g_paper.Take(CEWPaperBull::Create({0, 0, 0}, {0, 0, 100}, turn, 45, 0, 10.0f, 0.0f, 2.0f));
    g_bomb.Take(Bom::Create({0, 0, 0}, {0, 0, 160}));
    g_missile.Take(MoeMissile::Create({0, 0, 0}, nullptr, 0.0f));
    g_stone.Take(AstStoneAtk::Create({0, 0, 0}, &g_farTarget, 0, nullptr));
    g_beam.Take(RktThroughBeam::Create({0, 0, 0}, &g_farTarget));
}

// Each tick after the spawn: "shots" with, per flying projectile, whether it lives and how far it has flown,
// then per counting one whether it lives and its frame count.
bool ProjectileTick()
{
    const bool result = g_projectileGame.tick();
    if (g_sinceSpawn < 0 && GameSystem.startUpState == 900) {
        g_sinceSpawn = 0;
        Spawn();
        return result;
    }
    if (g_sinceSpawn < 0)
        return result;
    ++g_sinceSpawn;
    if (MoeMissile* missile = g_missile.Get(); missile != nullptr && g_sinceSpawn == 5) {
        // The missile's trail: the program's flame emitter, fed a particle each step.
        const auto* fire = static_cast<const FixFire*>(missile->trail);
        const bool burning = fire != nullptr && fire->live.head.next != &fire->live.tail;
        if (FILE* report = std::fopen(g_projectileReport.c_str(), "a")) {
            std::fprintf(report, "trail %d %d\n", fire != nullptr ? fire->classIndex : -1, int(burning));
            std::fclose(report);
        }
    }
    if (g_sinceSpawn == kHitAfter) {
        // Each owner's target steps into its projectile's path.
        if (SniperBullet* sniper = g_sniper.Get())
            sniper->HitSphere(sniper->GetPosition(), 10.0f, nullptr, false);
        if (GYNMissile* rocket = g_rocket.Get())
            rocket->HitTestSphere(2.0f, rocket->position, nullptr);
        if (CEWPaperBull* paper = g_paper.Get())
            paper->HitTestSphere(2.0f, paper->GetPosition(), nullptr);
        if (Bom* bomb = g_bomb.Get())
            bomb->HitTestSphere(2.0f, bomb->position);
        if (MoeMissile* missile = g_missile.Get())
            missile->HitTestSphere(2.0f, missile->position, nullptr);
        g_stone.Kill();
        g_beam.Kill();
    }
    const Vec3 flown[kFlying] = {
        g_sniper.Get() != nullptr ? g_sniper.Get()->GetPosition() : Vec3{0, 0, -1},
        g_rocket.Get() != nullptr ? g_rocket.Get()->position : Vec3{0, 0, -1},
        g_paper.Get() != nullptr ? g_paper.Get()->GetPosition() : Vec3{0, 0, -1},
        g_bomb.Get() != nullptr ? g_bomb.Get()->position : Vec3{0, 0, -1},
        g_missile.Get() != nullptr ? g_missile.Get()->position : Vec3{0, 0, -1},
    };
    const bool alive[kFlying] = {g_sniper.Get() != nullptr, g_rocket.Get() != nullptr, g_paper.Get() != nullptr,
                                 g_bomb.Get() != nullptr, g_missile.Get() != nullptr};
    if (FILE* report = std::fopen(g_projectileReport.c_str(), "a")) {
        std::fprintf(report, "shots %d", g_sinceSpawn);
        for (int p = 0; p < kFlying; ++p)
            std::fprintf(report, " %d %.3f", int(alive[p]), flown[p].z);
        std::fprintf(report, " %d %d %d %d\n", int(g_stone.Get() != nullptr),
                     g_stone.Get() != nullptr ? g_stone.Get()->frameCounter : -1, int(g_beam.Get() != nullptr),
                     g_beam.Get() != nullptr ? g_beam.Get()->frameCounter : -1);
        std::fclose(report);
    }
    return result;
}

using ProgramProjectiles = ProgramRun;

TEST_F(ProgramProjectiles, ProjectilesMadeInTheRunningGameFlyInItsTaskPassesAndEndAsTheirOwnersEndThem)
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
    EXPECT_EQ(ReportValues(report, "trail"), std::vector<std::string>{"29 1"})
        << "the missile's trail is the effects' flame emitter, burning\n" << report;
    const std::vector<std::string> ticks = ReportValues(report, "shots");
    ASSERT_GE(ticks.size(), size_t(kHitAfter + 2)) << report;

    constexpr int kAll = kFlying + kCounting;
    int gone[kAll] = {};
    float last[kAll] = {};
    for (const std::string& line : ticks) {
        std::istringstream in(line);
        int tick = 0;
        in >> tick;
        int alive[kAll] = {};
        float value[kAll] = {};
        for (int p = 0; p < kAll; ++p)
            in >> alive[p] >> value[p];
        for (int p = 0; p < kAll; ++p) {
            if (gone[p] != 0) {
                EXPECT_EQ(alive[p], 0) << "an ended projectile stays gone\n" << report;
                continue;
            }
            if (alive[p] == 0) {
                gone[p] = tick;
                continue;
            }
            if (tick > 1 && tick < kHitAfter) {
                EXPECT_GT(value[p], last[p]) << p << " moves on in the task passes\n" << report;
            }
            last[p] = value[p];
        }
    }
    for (int p = 0; p < kFlying; ++p)
        EXPECT_EQ(gone[p], kHitAfter + 1) << p << " ends at its next update after the hit\n" << report;
    for (int p = kFlying; p < kAll; ++p)
        EXPECT_EQ(gone[p], kHitAfter) << p << " ends at once when its owner kills it\n" << report;
}

} // namespace
} // namespace program_projectiles

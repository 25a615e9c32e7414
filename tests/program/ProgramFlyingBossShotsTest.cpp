// The flying boss's charged shots in the running program: once the start-up is done a charge shot and a
// buster are made as their owner makes them; the shot shows its rings after 50 frames, is launched and
// flies, and ends at its next update when its owner explodes it; the buster charges, is fired and flies,
// and once its owner finishes it ends by itself when its ball has faded.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/DestBuster.h"
#include "game2/chrfx/DestCanon.h"
#include "game2/model/ModelNode.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_flying_boss_shots {
namespace {

GameHookTable g_shotGame;
std::string g_shotReport;
EffectHold<DestCanon> g_canon;
EffectHold<DestBuster> g_buster;
ModelNode g_handA{};
ModelNode g_handB{};
int g_shotTick = -1;
constexpr int kBusterFireAt = 30;
constexpr int kBusterFinishAt = 35;
constexpr int kCanonLaunchAt = 52;
constexpr int kCanonExplodeAt = 58;

void PlaceHand(ModelNode& hand, float x)
{
    hand.world.m[0][0] = hand.world.m[1][1] = hand.world.m[2][2] = 1.0f;
    hand.world.m[0][3] = x;
    hand.world.m[1][3] = 25.0f;
}

// Each tick after the spawn: "shots" with, for the charge shot, whether it lives, its own state, whether
// its first ring is lit and its z; then for the buster whether it lives, its state and its z.
bool ShotTick()
{
    const bool result = g_shotGame.tick();
    if (g_shotTick < 0 && GameSystem.startUpState == 900) {
        g_shotTick = 0;
        PlaceHand(g_handA, -20.0f);
        PlaceHand(g_handB, 20.0f);
        g_canon.Take(DestCanon::Create({0, 20, 0}));
        g_buster.Take(DestBuster::Create(&g_handA, &g_handB, {0, 0, 0}));
        return result;
    }
    if (g_shotTick < 0)
        return result;
    ++g_shotTick;
    DestBuster* buster = g_buster.Get();
    if (buster != nullptr && g_shotTick == 1)
        buster->StartCharge();
    if (buster != nullptr && g_shotTick == kBusterFireAt)
        buster->Fire({0, 25, 1000});
    if (buster != nullptr && g_shotTick == kBusterFinishAt)
        buster->Finish();
    DestCanon* canon = g_canon.Get();
    if (canon != nullptr && g_shotTick == kCanonLaunchAt)
        canon->Launch(0.0f);
    if (canon != nullptr && g_shotTick == kCanonExplodeAt)
        canon->Explode();
    canon = g_canon.Get();
    buster = g_buster.Get();
    if (FILE* report = std::fopen(g_shotReport.c_str(), "a")) {
        std::fprintf(report, "shots %d %d %d %d %.4f %d %d %.3f\n", g_shotTick, int(canon != nullptr),
                     canon != nullptr ? int(canon->state) : -1,
                     canon != nullptr ? int((canon->rings[0].quads[0].flags & EffectPrim::kEnabled) != 0) : -1,
                     canon != nullptr ? canon->position.z : -1.0f, int(buster != nullptr),
                     buster != nullptr ? int(buster->state) : -1, buster != nullptr ? buster->position.z : -1.0f);
        std::fclose(report);
    }
    return result;
}

using ProgramFlyingBossShots = ProgramRun;

TEST_F(ProgramFlyingBossShots, TheChargedShotsRunInTheProgramsTaskPassesAndEndAsTheirOwnersEndThem)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_shotReport = folder.Path("report.txt");
    g_shotGame = GameMainHooks();
    GameHookTable hooks = g_shotGame;
    hooks.tick = ShotTick;
    ASSERT_EQ(Wait(StartWithHooks(200, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "shots");
    ASSERT_GE(ticks.size(), size_t(kCanonExplodeAt + 2)) << report;

    int canonGoneAt = 0, busterGoneAt = 0;
    float lastBusterZ = 0.0f;
    for (const std::string& line : ticks) {
        int tick = 0, canonAlive = 0, canonState = 0, ringLit = 0, busterAlive = 0, busterState = 0;
        float canonZ = 0.0f, busterZ = 0.0f;
        std::istringstream(line) >> tick >> canonAlive >> canonState >> ringLit >> canonZ >> busterAlive >>
            busterState >> busterZ;
        if (canonAlive == 0 && canonGoneAt == 0)
            canonGoneAt = tick;
        if (busterAlive == 0 && busterGoneAt == 0)
            busterGoneAt = tick;
        if (tick == 1) {
            EXPECT_EQ(ringLit, 0) << "nothing of the shot shows at first\n" << report;
        }
        if (tick == kCanonLaunchAt - 1) {
            EXPECT_EQ(ringLit, 1) << "its rings are lit after 50 frames\n" << report;
        }
        if (tick > kCanonLaunchAt && tick < kCanonExplodeAt) {
            EXPECT_EQ(canonState, DestCanon::kFlying) << report;
            EXPECT_GT(canonZ, 0.0f) << "launched along +Z\n" << report;
        }
        if (tick >= 1 && tick < kBusterFireAt) {
            EXPECT_EQ(busterState, DestBuster::kCharging) << report;
        }
        if (tick > kBusterFireAt + 1 && tick < kBusterFinishAt) {
            EXPECT_GT(busterZ, lastBusterZ) << "the fired ball flies at its target\n" << report;
        }
        lastBusterZ = busterZ;
    }
    EXPECT_EQ(canonGoneAt, kCanonExplodeAt + 1) << "the exploded shot ends at its next update\n" << report;
    EXPECT_GT(busterGoneAt, kBusterFinishAt + 1) << "the finished buster fades first\n" << report;
    EXPECT_LE(busterGoneAt, kBusterFinishAt + 22) << report;
}

} // namespace
} // namespace program_flying_boss_shots

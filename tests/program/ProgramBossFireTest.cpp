// The fire boss's effects in the running program: once the start-up is done a flame stream is made on a
// node and shoots a flame each tick for five ticks, its spreading fire lights a patch, a bottle is thrown
// and broken by its owner, and ceiling dust falls; the flames fly and fade in the program's task passes, the
// patch burns out and frees itself, the broken bottle ends at its next update, and the dust (which ends by
// itself only on a stage) and the stream end when their owner kills them.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/chrfx/CeilingDust.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/FlameBottle.h"
#include "game2/chrfx/FlameRadi.h"
#include "game2/model/ModelNode.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_boss_fire {
namespace {

GameHookTable g_fireGame;
std::string g_fireReport;
EffectHold<FlameRadi> g_stream;
EffectHold<FlameBottle> g_bottle;
EffectHold<CeilingDust> g_dust;
ModelNode g_fireNode{};
int g_fireTick = -1;
constexpr int kFireShots = 5;
constexpr int kBreakAt = 3;
constexpr int kFireKillAt = 60;
constexpr int kFireFadeOutAfter = 40;

int LiveFlames(FlameRadi& stream)
{
    int live = 0;
    for (int i = 0; i < FlameRadi::kFlames; ++i)
        live += stream.IsAlive(i) ? 1 : 0;
    return live;
}

// Each tick after the spawn: "fire" with the live flames, the first flame's z, the first patch's burning
// flag (-1 without the spreading fire), and whether the stream, the bottle and the dust live.
bool FireTick()
{
    const bool result = g_fireGame.tick();
    if (g_fireTick < 0 && GameSystem.startUpState == 900) {
        g_fireTick = 0;
        g_fireNode.world.m[0][0] = g_fireNode.world.m[1][1] = g_fireNode.world.m[2][2] = 1.0f;
        g_fireNode.world.m[1][3] = 10.0f;
        g_stream.Take(FlameRadi::Create(&g_fireNode));
        g_bottle.Take(FlameBottle::Create({0, 10, 0}, {0, 10, 160}));
        g_dust.Take(CeilingDust::Create({0, 40, 0}));
        return result;
    }
    if (g_fireTick < 0)
        return result;
    ++g_fireTick;
    FlameRadi* stream = g_stream.Get();
    if (stream != nullptr && g_fireTick <= kFireShots)
        stream->Emit();
    if (stream != nullptr && g_fireTick == 1 && stream->Spread() != nullptr)
        stream->Spread()->Spawn({0, 0, 30}, 0);
    if (FlameBottle* bottle = g_bottle.Get(); bottle != nullptr && g_fireTick == kBreakAt)
        bottle->Break();
    if (g_fireTick == kFireKillAt) {
        g_stream.Kill();
        g_dust.Kill();
    }
    stream = g_stream.Get();
    SpreadFire* spread = stream != nullptr ? stream->Spread() : nullptr;
    if (FILE* report = std::fopen(g_fireReport.c_str(), "a")) {
        std::fprintf(report, "fire %d %d %.3f %d %d %d %d\n", g_fireTick, stream != nullptr ? LiveFlames(*stream) : -1,
                     stream != nullptr ? stream->flames.quads[0].position.z : -1.0f,
                     spread != nullptr ? int(spread->IsBurning(0)) : -1, int(stream != nullptr),
                     int(g_bottle.Get() != nullptr), int(g_dust.Get() != nullptr));
        std::fclose(report);
    }
    return result;
}

using ProgramBossFire = ProgramRun;

TEST_F(ProgramBossFire, TheFireBossEffectsRunInTheProgramsTaskPassesAndEndAsTheirRulesAndOwnersSay)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_fireReport = folder.Path("report.txt");
    g_fireGame = GameMainHooks();
    GameHookTable hooks = g_fireGame;
    hooks.tick = FireTick;
    ASSERT_EQ(Wait(StartWithHooks(150, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "fire");
    ASSERT_GE(ticks.size(), size_t(kFireKillAt + 2)) << report;

    float lastZ = 0.0f;
    int patchOutAt = 0, bottleGoneAt = 0;
    for (const std::string& line : ticks) {
        int tick = 0, live = 0, burning = 0, streamAlive = 0, bottleAlive = 0, dustAlive = 0;
        float z = 0.0f;
        std::istringstream(line) >> tick >> live >> z >> burning >> streamAlive >> bottleAlive >> dustAlive;
        if (tick >= kFireKillAt) {
            EXPECT_EQ(streamAlive, 0) << "the owner's kill ends the stream\n" << report;
            EXPECT_EQ(dustAlive, 0) << report;
            continue;
        }
        EXPECT_EQ(streamAlive, 1) << report;
        EXPECT_EQ(dustAlive, 1) << "no stage manager: the dust waits for its owner\n" << report;
        // No flame fades out before its 40th update; until then each flies on, the flames shot in a tick
        // first moving in the next tick's update pass.
        if (tick <= kFireFadeOutAfter) {
            EXPECT_EQ(live, tick < kFireShots ? tick : kFireShots) << "one flame a tick\n" << report;
            if (tick > 2) {
                EXPECT_GT(z, lastZ) << "the first flame flies on\n" << report;
            }
        }
        lastZ = z;
        if (burning == 0 && patchOutAt == 0 && tick > 1)
            patchOutAt = tick;
        if (bottleAlive == 0 && bottleGoneAt == 0)
            bottleGoneAt = tick;
    }
    EXPECT_EQ(bottleGoneAt, kBreakAt + 1) << "the broken bottle ends at its next update\n" << report;
    // Lit in tick 1 for no time: 20 frames in and 20 out, then freed before the owner's kill. How many
    // ticks that takes depends on how many frames each tick covers while the game catches up.
    EXPECT_GT(patchOutAt, 1) << report;
    EXPECT_LT(patchOutAt, kFireKillAt) << report;
}

} // namespace
} // namespace program_boss_fire

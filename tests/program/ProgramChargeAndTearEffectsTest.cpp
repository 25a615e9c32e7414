// The charge, thrust, shimmer, bubble, tear and split effects in the running program: once the start-up is
// done each is made as its owner makes it and runs in the program's task passes. The charge particles
// stream until their owner kills them; the stab burst ends itself after eight frames and the sonic wave
// after seventeen; the bubble grows until its owner's test bursts it; the space slash tears open, fades and
// ends itself; the hit ring grows until its owner asks for its end; the frame split captures on its first
// draw and slides its edges to 250.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "console/mtx/Mtx34.h"
#include "game2/chrfx/BKTame.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/FrameSplit.h"
#include "game2/chrfx/HitRing.h"
#include "game2/chrfx/SoapBubble.h"
#include "game2/chrfx/SonicWave.h"
#include "game2/chrfx/SpaceSlash.h"
#include "game2/chrfx/Stab.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_charge_tear_effects {
namespace {

GameHookTable g_screenFxGame;
std::string g_screenFxReport;
EffectHold<BKTame> g_tame;
EffectHold<Stab> g_stab;
EffectHold<SonicWave> g_wave;
EffectHold<SoapBubble> g_bubble;
EffectHold<SpaceSlash> g_slash;
EffectHold<HitRing> g_ring;
EffectHold<FrameSplit> g_split;
int g_screenFxSince = -1;
constexpr int kScreenFxOwnersAct = 10;
constexpr int kScreenFxLateEnd = 12;
constexpr int kScreenFxCount = 7;

void SpawnScreenEffects()
{
    TameParams params;
    params.size = 2.0f;
    params.radius = 80.0f;
    params.life = 100;
    params.particleCount = 150;
    if (BKTame* tame = BKTame::Create(EffectImage{}, params)) {
        tame->SetPoints({0, 0, 0}, {0, 40, 0});
        g_tame.Take(tame);
    }
    Mtx34 placement;
    Mtx34SetIdentity(&placement);
    // A slow first tick may step the whole burst at once: then there is no stab to colour.
    if (Stab* stab = Stab::Create({0, 0, 0}, {0, 10, 0}, placement)) {
        stab->SetColor();
        g_stab.Take(stab);
    }
    g_wave.Take(SonicWave::Create({0, 8, 0}, 0.0f));
    g_bubble.Take(SoapBubble::Create({0, 10, 0}, {0, 0, 1}));
    g_slash.Take(SpaceSlash::Create({0, 10, 0}, {-3, 10, -10}, {0, 15, 0}, {0, 5, 0}, int32_t(0xFFFF6464u)));
    g_ring.Take(HitRing::Create({0, 10, 10}));
    g_split.Take(FrameSplit::Create());
}

// Each tick after the spawn: "fx" with, per effect, whether it lives and one measure of its progress.
bool ScreenEffectsTick()
{
    const bool result = g_screenFxGame.tick();
    if (g_screenFxSince < 0 && GameSystem.startUpState == 900) {
        g_screenFxSince = 0;
        if (FILE* report = std::fopen(g_screenFxReport.c_str(), "a")) {
            std::fprintf(report, "spawn %d\n", GameFrame.frames);
            std::fclose(report);
        }
        SpawnScreenEffects();
        return result;
    }
    if (g_screenFxSince < 0)
        return result;
    ++g_screenFxSince;
    if (g_screenFxSince == kScreenFxOwnersAct) {
        g_tame.Kill();
        if (SoapBubble* bubble = g_bubble.Get())
            bubble->HitTestSphere(1.0f, bubble->basePosition);
        if (HitRing* ring = g_ring.Get())
            ring->killRequest = 1;
    }
    if (g_screenFxSince == kScreenFxLateEnd) {
        if (SoapBubble* bubble = g_bubble.Get())
            bubble->killRequest = 1;
        if (FrameSplit* split = g_split.Get())
            split->killRequest = 1;
    }
    const float progress[kScreenFxCount] = {
        g_tame.Get() != nullptr ? float(g_tame.Get()->live) : -1.0f,
        g_stab.Get() != nullptr ? g_stab.Get()->scaleX : -1.0f,
        g_wave.Get() != nullptr ? float(g_wave.Get()->age) : -1.0f,
        g_bubble.Get() != nullptr ? g_bubble.Get()->size + 10.0f * float(g_bubble.Get()->playerHit) : -1.0f,
        g_slash.Get() != nullptr ? float(g_slash.Get()->clock.counter) : -1.0f,
        g_ring.Get() != nullptr ? g_ring.Get()->size : -1.0f,
        g_split.Get() != nullptr ? g_split.Get()->topEdge + 1000.0f * float(g_split.Get()->captured) : -1.0f,
    };
    if (FILE* report = std::fopen(g_screenFxReport.c_str(), "a")) {
        std::fprintf(report, "fx %d %d", g_screenFxSince, GameFrame.frames);
        for (float value : progress)
            std::fprintf(report, " %.3f", value);
        std::fprintf(report, "\n");
        std::fclose(report);
    }
    return result;
}

using ProgramChargeAndTearEffects = ProgramRun;

TEST_F(ProgramChargeAndTearEffects, ScreenEffectsMadeInTheRunningGameRunInItsTaskPassesAndEndThemselvesOrByTheirOwners)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_screenFxReport = folder.Path("report.txt");
    g_screenFxGame = GameMainHooks();
    GameHookTable hooks = g_screenFxGame;
    hooks.tick = ScreenEffectsTick;
    ASSERT_EQ(Wait(StartWithHooks(170, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "fx");
    ASSERT_GE(ticks.size(), size_t(55)) << report;

    // The game's frame delta follows the host's pace, so the frame-counted effects are checked against the
    // deltas the ticks reported.
    const int spawnFrames = std::stoi(ReportOne(report, "spawn"));
    int stabLeft = 8 - spawnFrames;
    int waveAge = 0;
    int stabEnd = stabLeft < 0 ? 1 : 0, waveEnd = 0;
    // The tick each effect was first missing, and its measures while it lived.
    int gone[kScreenFxCount] = {};
    std::vector<float> seen[kScreenFxCount];
    for (const std::string& line : ticks) {
        std::istringstream in(line);
        int tick = 0, frames = 0;
        in >> tick >> frames;
        float values[kScreenFxCount] = {};
        for (float& value : values)
            in >> value;
        if (stabEnd == 0) {
            stabLeft -= frames;
            if (stabLeft < 0)
                stabEnd = tick;
            else
                EXPECT_FLOAT_EQ(values[1], 1.5f - float(stabLeft) * 0.125f) << tick << "\n" << report;
        }
        if (waveEnd == 0) {
            waveAge += frames;
            if (waveAge > 16)
                waveEnd = tick;
            else
                EXPECT_EQ(values[2], float(waveAge)) << tick << "\n" << report;
        }
        for (int e = 0; e < kScreenFxCount; ++e) {
            if (gone[e] != 0) {
                EXPECT_EQ(values[e], -1.0f) << e << " stays gone\n" << report;
                continue;
            }
            if (values[e] == -1.0f)
                gone[e] = tick;
            else
                seen[e].push_back(values[e]);
        }
    }
    EXPECT_EQ(gone[0], kScreenFxOwnersAct) << "the charge ends when its owner kills it\n" << report;
    ASSERT_FALSE(seen[0].empty());
    EXPECT_EQ(seen[0].front(), 150.0f) << "every particle streams from the first update";
    EXPECT_EQ(gone[1], stabEnd) << "the stab burst ends itself after eight frames\n" << report;
    EXPECT_EQ(gone[2], waveEnd) << "the wave ends once it is older than sixteen frames\n" << report;
    ASSERT_GE(seen[3].size(), size_t(kScreenFxOwnersAct));
    EXPECT_EQ(gone[3], kScreenFxLateEnd + 1) << report;
    EXPECT_GT(seen[3][kScreenFxOwnersAct - 2], seen[3][0]) << "the bubble grows";
    EXPECT_GT(seen[3][kScreenFxOwnersAct - 1], 10.0f) << "the owner's test bursts it as a player hit";
    EXPECT_GT(gone[4], 0) << "the tear holds, fades and ends itself\n" << report;
    ASSERT_FALSE(seen[4].empty());
    EXPECT_GE(seen[4].back(), float(SpaceSlash::kOpenUntil)) << "held open 20 frames of its clock before its end";
    for (size_t i = 1; i < seen[4].size(); ++i)
        EXPECT_GT(seen[4][i], seen[4][i - 1]) << "its clock runs in the task passes";
    EXPECT_EQ(gone[5], kScreenFxOwnersAct + 1) << "the ring ends at its next update when its owner asks\n"
                                               << report;
    ASSERT_FALSE(seen[5].empty());
    EXPECT_FLOAT_EQ(seen[5][0], 1.5f);
    EXPECT_EQ(gone[6], kScreenFxLateEnd + 1) << report;
    ASSERT_GE(seen[6].size(), size_t(kScreenFxOwnersAct));
    EXPECT_FLOAT_EQ(seen[6][0], 1025.0f) << "captured on its first draw, its edge 25 pixels in";
    EXPECT_FLOAT_EQ(seen[6][kScreenFxOwnersAct - 1], 1250.0f) << "at 250 after ten updates";
}

} // namespace
} // namespace program_charge_tear_effects

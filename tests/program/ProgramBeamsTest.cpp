// The fights' beams in the running program: once the start-up is done a generic beam, a funnel beam and an
// eye beam are made as their owners make them, run in the program's task passes (growing one segment per
// update), are finished, fade and end themselves through the task system.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/DestBeam.h"
#include "game2/chrfx/FannnelBeam.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/model/ModelNode.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_beams {
namespace {

GameHookTable g_beamGame;
std::string g_beamReport;
EffectHold<GenBeam> g_gen;
EffectHold<FannnelBeam> g_funnel;
EffectHold<DestBeam> g_eye;
ModelNode g_eyeNode{};
int g_sinceSpawn = -1;
constexpr int kFinishAfter = 10;

int ShownSegments(BeamSegments& segments)
{
    int shown = 0;
    for (int k = 0; k < BeamSegments::kPerStrip; ++k)
        shown += BeamSegments::Shown(segments.Quad(0, k)) ? 1 : 0;
    return shown;
}

// Once the start-up is done the three beams; ten ticks later each is finished. Each tick after the spawn
// "beams" with, for each beam, whether it lives, its own state and its shown segments (-1 once gone).
bool BeamTick()
{
    const bool result = g_beamGame.tick();
    if (g_sinceSpawn < 0 && GameSystem.startUpState == 900) {
        g_sinceSpawn = 0;
        const GenBeam::Images images =
            GenBeam::FindImages("eyebeam-flash01.BIN", "eyebeam-flash02.BIN", "eyebeam-line01.BIN");
        g_gen.Take(GenBeam::CreateAt(images, {0, 10, 0}, 2.0f, {0, 0, 1}, 1.0f));
        FannnelBeam* funnel = FannnelBeam::CreateAt({0, 10, 0}, {1, 0, 0}, 1.0f, 5.0f);
        funnel->chargeFirst = 0;
        g_funnel.Take(funnel);
        g_eyeNode.world.m[0][0] = g_eyeNode.world.m[1][1] = g_eyeNode.world.m[2][2] = 1.0f;
        g_eyeNode.world.m[1][3] = 10.0f;
        g_eye.Take(DestBeam::Create(&g_eyeNode, 0.0f));
        return result;
    }
    if (g_sinceSpawn < 0)
        return result;
    if (++g_sinceSpawn == kFinishAfter) {
        if (GenBeam* gen = g_gen.Get())
            gen->Finish();
        if (FannnelBeam* funnel = g_funnel.Get())
            funnel->Finish();
        if (DestBeam* eye = g_eye.Get())
            eye->Finish();
    }
    GenBeam* gen = g_gen.Get();
    FannnelBeam* funnel = g_funnel.Get();
    DestBeam* eye = g_eye.Get();
    if (FILE* report = std::fopen(g_beamReport.c_str(), "a")) {
        std::fprintf(report, "beams %d %d %d %d %d %d %d %d %d %d\n", g_sinceSpawn, int(gen != nullptr),
                     gen != nullptr ? int(gen->state) : -1, gen != nullptr ? ShownSegments(gen->segments) : -1,
                     int(funnel != nullptr), funnel != nullptr ? int(funnel->state) : -1,
                     funnel != nullptr ? ShownSegments(funnel->segments) : -1, int(eye != nullptr),
                     eye != nullptr ? int(eye->state) : -1, eye != nullptr ? ShownSegments(eye->segments) : -1);
        std::fclose(report);
    }
    return result;
}

using ProgramBeams = ProgramRun;

TEST_F(ProgramBeams, BeamsMadeInTheRunningGameGrowInItsTaskPassesAndEndThemselvesOnceFinished)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_beamReport = folder.Path("report.txt");
    g_beamGame = GameMainHooks();
    GameHookTable hooks = g_beamGame;
    hooks.tick = BeamTick;
    ASSERT_EQ(Wait(StartWithHooks(150, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "beams");
    ASSERT_GE(ticks.size(), size_t(kFinishAfter)) << report;

    // Per beam: the tick it was first gone, and its segments when finished.
    int gone[3] = {0, 0, 0};
    int atFinish[3] = {0, 0, 0};
    for (const std::string& line : ticks) {
        int tick = 0, alive[3] = {}, state[3] = {}, shown[3] = {};
        std::istringstream(line) >> tick >> alive[0] >> state[0] >> shown[0] >> alive[1] >> state[1] >> shown[1] >>
            alive[2] >> state[2] >> shown[2];
        for (int b = 0; b < 3; ++b) {
            if (gone[b] != 0) {
                EXPECT_EQ(alive[b], 0) << "an ended beam stays gone\n" << report;
                continue;
            }
            if (alive[b] == 0) {
                gone[b] = tick;
                continue;
            }
            // Before the finish each update has shown one more segment: the report follows the tick's passes,
            // and the beams' first update came in the tick after the spawn.
            if (tick < kFinishAfter) {
                EXPECT_EQ(shown[b], tick) << b << "\n" << report;
            }
            if (tick == kFinishAfter)
                atFinish[b] = shown[b];
            if (tick > kFinishAfter) {
                EXPECT_EQ(shown[b], atFinish[b]) << "no segment appears while a beam fades\n" << report;
            }
        }
    }
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(atFinish[b], kFinishAfter) << b << "\n" << report;
        EXPECT_GT(gone[b], kFinishAfter) << b << " ends by itself after its fade\n" << report;
    }
}

} // namespace
} // namespace program_beams

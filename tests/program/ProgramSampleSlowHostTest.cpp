// The sample on a host too slow for the frame rate, played from the program's start with only the pad: once
// the sword is out and lit, the engine's clock runs twenty frames ahead at every tick, so each game tick stands
// for about twenty frames, as when the program runs under an emulator. The stick walks the player off to the
// side and lets go; standing, the figure faces where the player faces and stays so, tick after tick.
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ProgramSampleRun.h"
#include "SampleGameDriver.h"
#include "SamplePlayPad.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/engine/LeadingEngineClock.h"

namespace program_sample_slow_host {
namespace {

// Frames the clock runs ahead at each tick once the blade is lit.
constexpr int64_t kFramesAheadPerTick = 20;
// Ticks the stick walks the player, and ticks it then stands.
constexpr int32_t kSlowWalkTicks = 8;
constexpr int32_t kSlowStandTicks = 40;
// A run that never lights the blade stops here.
constexpr int32_t kSlowTickLimit = 6000;
constexpr int kSlowFrames = 9000;
// Off to the player's right, clear of the grunts and of every area of the stage.
const Vec3 kSlowWalkTarget = {40.0f, 0.0f, 5.0f};

std::string g_slowReport;
GameHookTable g_slowGame;
sample_game::SampleGameDriver g_slowDriver;
int32_t g_slowTick = 0;
std::optional<LeadingEngineClock> g_slowClock;

enum class SlowPhase { Draw, Walk, Stand };
SlowPhase g_slowPhase = SlowPhase::Draw;
int32_t g_slowPhaseTicks = 0;

void SlowLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_slowReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Each tick the clock runs ahead:
//   slow PHASE FRAMES YAW MODELYAW
// with the phase (1 walk, 2 stand), the frames the tick stood for, the player's yaw and its model's.
// Once, as the clock starts: "trail IMAGE" with 1 when the blade's trail has its image from the set's list.
bool SlowTick()
{
    const bool result = g_slowGame.tick();
    ++g_slowTick;
    Player* player = g_slowDriver.Step();
    if (player != nullptr && g_slowPhase != SlowPhase::Draw && player->model != nullptr) {
        std::ostringstream line;
        line << "slow " << int(g_slowPhase) << " " << GameFrame.frames << " " << player->rotation.y << " "
             << player->model->rotation.y;
        SlowLine(line.str());
    }
    if (player != nullptr && g_slowPhase == SlowPhase::Draw && sample_game::SampleGameDriver::SwordReady(*player) &&
        player->bladeLit != 0) {
        SlowLine(std::string("trail ") + (player->trailTexture.image != nullptr ? "1" : "0"));
        // Every tick from here on may stand for a whole second's frames, as a slow host's do.
        SetFramePacingLongestStep(1.0f);
        g_slowClock.emplace();
        g_slowPhase = SlowPhase::Walk;
        g_slowPhaseTicks = 0;
    } else if (player != nullptr && g_slowPhase == SlowPhase::Walk) {
        sample_play_pad::SteerToward(*player, kSlowWalkTarget);
        if (++g_slowPhaseTicks >= kSlowWalkTicks) {
            g_slowPhase = SlowPhase::Stand;
            g_slowPhaseTicks = 0;
        }
    } else if (player != nullptr && g_slowPhase == SlowPhase::Stand && ++g_slowPhaseTicks > kSlowStandTicks) {
        _exit(0);
    }
    if (g_slowClock)
        LeadingEngineClock::AddFrames(kFramesAheadPerTick);
    if (g_slowTick >= kSlowTickLimit)
        _exit(0);
    return result;
}

class ProgramSampleSlowHost : public ProgramSampleRun {
protected:
    std::string Play()
    {
        g_slowReport = folder.Path("report.txt");
        g_slowDriver = sample_game::SampleGameDriver();
        g_slowTick = 0;
        g_slowPhase = SlowPhase::Draw;
        g_slowPhaseTicks = 0;
        g_slowGame = GameMainHooks();
        GameHookTable hooks = g_slowGame;
        hooks.tick = SlowTick;
        EXPECT_EQ(Wait(StartWithHooks(kSlowFrames, hooks)), 0) << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }
};

struct SlowTickLine {
    int32_t phase = 0;
    int32_t frames = 0;
    float yaw = 0.0f;
    float modelYaw = 0.0f;
};

TEST_F(ProgramSampleSlowHost, WithTicksOfManyFramesTheStandingFigureFacesThePlayersYawAndStaysThere)
{
    const std::string report = Play();
    EXPECT_EQ(ReportOne(report, "trail"), "1") << "the sample's set list gives the blade's trail its image\n" << report;
    std::vector<SlowTickLine> ticks;
    for (const std::string& text : ReportValues(report, "slow")) {
        std::istringstream words(text);
        SlowTickLine line;
        words >> line.phase >> line.frames >> line.yaw >> line.modelYaw;
        ticks.push_back(line);
    }
    ASSERT_GE(ticks.size(), size_t(kSlowWalkTicks + kSlowStandTicks)) << report << folder.Read("errors.txt");
    // The first tick ran before the clock went ahead.
    for (size_t i = 1; i < ticks.size(); ++i)
        ASSERT_GE(ticks[i].frames, 15) << "tick " << i << " stands for about twenty frames\n" << report;
    const float startYaw = ticks.front().yaw;
    const float standYaw = ticks.back().yaw;
    EXPECT_GT(std::fabs(FoldAngle(standYaw - startYaw)), 0.5f) << "the walk turned the player\n" << report;
    // A few ticks into the stand the figure has turned to the player's yaw; from then on it stays there.
    int32_t standing = 0;
    float lastModelYaw = 0.0f;
    for (const SlowTickLine& t : ticks) {
        if (t.phase != int32_t(SlowPhase::Stand))
            continue;
        ++standing;
        if (standing > 5) {
            EXPECT_LT(std::fabs(FoldAngle(t.modelYaw - t.yaw)), 0.02f)
                << "standing tick " << standing << ": the figure faces the player's yaw\n" << report;
            EXPECT_LT(std::fabs(FoldAngle(t.modelYaw - lastModelYaw)), 0.02f)
                << "standing tick " << standing << ": and does not turn again\n" << report;
        }
        lastModelYaw = t.modelYaw;
    }
    EXPECT_GE(standing, kSlowStandTicks) << report;
}

} // namespace
} // namespace program_sample_slow_host

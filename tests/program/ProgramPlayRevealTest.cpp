// The way into play in the running program reveals what the stage script shows when its set-up is ready:
// the flow enters play under the cover its stage's load put up and leaves it there while the script's
// "StageSetUp" runs. A script that waits (here for an event bit the test sets well into play) and then asks
// for "FadeIn" is revealed by its own fade-in; one whose set-up ends without asking is revealed by the flow
// once the set-up has ended.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "ProgramScriptCommand.h"
#include "ProgramStageVisit.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/BlackPlane.h"
#include "support/ScriptAssembler.h"

namespace program_play_reveal {
namespace {

GameHookTable g_revealGame;
std::string g_revealReport;
constexpr const char* kRevealStage = "STG0950";
// The event bit the script waits for, set by the test this many ticks into play.
constexpr int32_t kReadyBit = 900;
constexpr int32_t kTicksBeforeReady = 30;
// Ticks watched once the bit is set.
constexpr int32_t kWatchAfterReady = 90;
constexpr int kRevealFrames = 1500;

// The stage's script: its set-up waits for the event bit a frame at a time; then, when asked to, it takes
// the end of the load's cover ("IsFadeOut", long over by then) and asks for the fade-in; it ends a few frames
// later.
Bytes RevealScript(bool fadeIn)
{
    constexpr uint16_t I = 2;
    constexpr uint16_t kWaitVsync = 0, kCheckEventBit = 1, kIsFadeOut = 2, kFadeIn = 3;
    ScriptAssembler program;
    program.AddImport("WaitVsync", I, {I});
    program.AddImport("CheckEventBit", I, {I});
    program.AddImport("IsFadeOut", I, {});
    program.AddImport("FadeIn", I, {I});
    ScriptCode& setUp = program.AddFunction("StageSetUp", I, {I, I, I}).code;
    const uint32_t wait = setUp.Here();
    setUp.Int32(0).CallImport(kWaitVsync).EndStatement();
    setUp.Int32(kReadyBit).CallImport(kCheckEventBit).Skip().JumpTo(wait);
    if (fadeIn) {
        setUp.CallImport(kIsFadeOut).EndStatement();
        setUp.Int32(0).CallImport(kFadeIn).EndStatement();
    }
    for (int frame = 0; frame < 10; ++frame)
        setUp.Int32(0).CallImport(kWaitVsync).EndStatement();
    setUp.Return();
    return program.Build();
}

void RevealLine(const std::string& line)
{
    program_stage::ReportLine(g_revealReport, line);
}

// Each tick once the flow is on its way into play:
//   reveal STEP PHASE COVER SETUP READY
// with the MAIN task's flow step and transition phase, the black plane's cover in hundredths, whether the
// stage script's set-up runs and whether the event bit has been set.
bool RevealTick()
{
    const bool result = g_revealGame.tick();
    static bool entered = false;
    static int32_t inPlay = 0;
    static bool ready = false;
    YbGameTask* main = MainTask::current;
    MainStagePort* stage = MainPortSet.stage;
    if (main == nullptr || stage == nullptr || main->mode != YbGameTask::kModePlay)
        return result;
    if (!entered) {
        // The stage comes in with its set-up (start point 0), as a stage change asks for it.
        if (!stage->RequestStageByName(kRevealStage, 0, 0, 0))
            return result;
        main->step = 45;
        entered = true;
    }
    if (main->step == 48 && !ready && ++inPlay > kTicksBeforeReady)
        ready = program_script::CallCommand("SetEventBit", {kReadyBit}) != -999;
    const BlackPlane* plane = GameBlackPlane();
    RevealLine("reveal " + std::to_string(main->step) + " " + std::to_string(main->transitionPhase) + " " +
               std::to_string(plane != nullptr ? std::lround(plane->Level() * 100.0f) : -1) + " " +
               std::to_string(stage->SetUpScriptRunning()) + " " + std::to_string(ready));
    static int32_t afterReady = 0;
    if (ready && ++afterReady > kWatchAfterReady)
        _exit(0);
    return result;
}

struct RevealTickLine {
    int32_t step = 0, phase = 0, cover = 0;
    bool setUp = false, ready = false;
};

class ProgramPlayReveal : public ProgramRun {
protected:
    std::vector<RevealTickLine> Play(bool fadeIn)
    {
        VfsWriter data = program_stage::VisitData();
        program_stage::AddFirstCharacter(data);
        RslWriter event;
        event.stringTable = false;
        event.Item("EVENT.SCR", RevealScript(fadeIn));
        RslWriter list;
        list.Table("EVENT", event);
        program_stage::WriteVisit(folder, data, kRevealStage, program_stage::StageList(kRevealStage, list));
        g_revealReport = folder.Path("report.txt");
        g_revealGame = GameMainHooks();
        GameHookTable hooks = g_revealGame;
        hooks.tick = RevealTick;
        EXPECT_EQ(Wait(StartWithHooks(kRevealFrames, hooks)), 0) << folder.Read("errors.txt");
        std::vector<RevealTickLine> ticks;
        for (const std::string& text : ReportValues(folder.Read("report.txt"), "reveal")) {
            std::istringstream words(text);
            RevealTickLine t;
            int32_t setUp = 0, ready = 0;
            words >> t.step >> t.phase >> t.cover >> setUp >> ready;
            t.setUp = setUp != 0;
            t.ready = ready != 0;
            ticks.push_back(t);
        }
        return ticks;
    }
    // The first tick of play on which a reveal runs (phase 2), or the count when none.
    static size_t FirstReveal(const std::vector<RevealTickLine>& ticks)
    {
        for (size_t i = 0; i < ticks.size(); ++i)
            if (ticks[i].step == 48 && ticks[i].phase == 2)
                return i;
        return ticks.size();
    }
    // Ticks of play that were still fully covered while the set-up ran.
    static int32_t CoveredInPlay(const std::vector<RevealTickLine>& ticks)
    {
        int32_t n = 0;
        for (const RevealTickLine& t : ticks)
            n += t.step == 48 && t.setUp && t.cover == 100 ? 1 : 0;
        return n;
    }
};

TEST_F(ProgramPlayReveal, AScriptThatKeepsTheCoverPastTheWayIntoPlayIsRevealedByItsOwnFadeIn)
{
    const std::vector<RevealTickLine> ticks = Play(true);
    const std::string report = folder.Read("report.txt");
    EXPECT_GE(CoveredInPlay(ticks), kTicksBeforeReady) << "play began under the load's cover\n" << report;
    const size_t reveal = FirstReveal(ticks);
    ASSERT_LT(reveal, ticks.size()) << "never revealed\n" << report;
    EXPECT_TRUE(ticks[reveal].ready) << "revealed before the script asked\n" << report;
    EXPECT_TRUE(ticks[reveal].setUp) << "the script's own fade-in, while its set-up runs\n" << report;
    EXPECT_EQ(ticks.back().cover, 0) << report;
}

TEST_F(ProgramPlayReveal, AScriptWhoseSetUpEndsWithoutAFadeInIsRevealedByTheFlowOnceItHasEnded)
{
    const std::vector<RevealTickLine> ticks = Play(false);
    const std::string report = folder.Read("report.txt");
    EXPECT_GE(CoveredInPlay(ticks), kTicksBeforeReady) << report;
    const size_t reveal = FirstReveal(ticks);
    ASSERT_LT(reveal, ticks.size()) << "never revealed\n" << report;
    ASSERT_GE(reveal, 2u) << report;
    EXPECT_FALSE(ticks[reveal].setUp) << "not before the set-up has ended\n" << report;
    EXPECT_TRUE(ticks[reveal - 1].setUp || ticks[reveal - 2].setUp) << "at once once it has\n" << report;
    EXPECT_EQ(ticks.back().cover, 0) << report;
}

} // namespace
} // namespace program_play_reveal

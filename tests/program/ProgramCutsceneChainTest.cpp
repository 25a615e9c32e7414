// Chained cut-scenes in the running program: on a loaded stage a script asks for a cut-scene that leads to a
// second one and then to another stage ("StartDemoToDemoSetStage"). The first scene plays; at its end the
// cut-scene task hands the chain's next scene to the stage manager, whose after-scene step passes it to the
// game flow; the flow plays the second scene and then loads the chain's stage. The first scene's set is a
// stage model with the list's lens-flare images and its key track switches the film noise on: the stage's
// sun shows its flare and the program's film filter draws while it plays; the second scene's list has no
// flare, which switches the sun's flare off.
#include <cmath>
#include <sstream>
#include <string>

#include <unistd.h>

#include "ProgramRun.h"
#include "ProgramStageVisit.h"
#include "game2/effect/FilmFilter.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/script/ScriptCallContext.h"
#include "game2/system/script/ScriptFunctionDef.h"
#include "game2/system/script/ScriptVM.h"
#include "game2/system/ybdemo/Demo.h"
#include "support/LzWriter.h"
#include "support/game2/DemoSceneFiles.h"

namespace program_cutscene_chain {
namespace {

GameHookTable g_chainGame;
std::string g_chainReport;
constexpr const char* kFirstStage = "STG0101";
constexpr const char* kChainStage = "STG0102";
// Only a chain that never ends meets this: the run ends itself once the chain's stage is loaded.
constexpr int kChainFrameLimit = 4000;

void ChainLine(const std::string& line)
{
    program_stage::ReportLine(g_chainReport, line);
}

// The script's call: the scenes "0500" then "0501", then the stage at start point 0, every fade kind 0.
int32_t AskForTheChain()
{
    ScriptCallContext signature;
    signature.InitFromSignature("StartDemoToDemoSetStage", "ITTTIIII");
    ScriptVM vm;
    vm.PushText(ScriptString("0500"));
    vm.PushText(ScriptString("0501"));
    vm.PushText(ScriptString(kChainStage));
    for (int32_t value : {0, 0, 0, 0})
        vm.PushInt(value);
    ScriptFunctionDef* command = ScriptFunctionDef::Lookup(signature);
    return command != nullptr && vm.CallHost(command) ? vm.PopInt() : -999;
}

// Once the first stage runs the chain is asked for; then each tick
//   chain STATE NUMBER STEP STAGE FLARE SUNX NOISE
// with the cut-scene task's state and number (-1 when idle), the game flow's step, the loaded stage ("-"
// while none is loaded), whether the stage's sun shows its flare and where (x, rounded), and whether the
// film filter draws. The run ends a few ticks after the chain's stage has loaded.
bool ChainTick()
{
    const bool result = g_chainGame.tick();
    static program_stage::VisitSteps steps;
    static bool asked = false;
    static int32_t afterEnd = -1;
    steps.Advance(kFirstStage, true);
    const StageManager* stage = StageManager::Instance();
    const YbGameTask* main = MainTask::current;
    const Demo* demo = Demo::Current();
    if (stage == nullptr || main == nullptr || demo == nullptr)
        return result;
    const bool loaded = stage->loadStep == kLoadDone && stage->state == kStageRunning;
    if (!asked) {
        if (loaded && std::string(stage->currentName) == kFirstStage && main->step == 48) {
            asked = true;
            ChainLine("chain-asked " + std::to_string(AskForTheChain()));
        }
        return result;
    }
    std::ostringstream line;
    line << "chain " << demo->State() << " " << (Demo::IsIdle() ? -1 : demo->DemoNumber()) << " " << main->step
         << " " << (loaded ? stage->currentName : "-") << " " << int(stage->sun.enabled) << " "
         << std::lround(stage->sun.basePosition.x) << " " << int(!FilmFilter::IsOff());
    ChainLine(line.str());
    if (afterEnd < 0 && loaded && std::string(stage->currentName) == kChainStage)
        afterEnd = 0;
    if (afterEnd >= 0 && ++afterEnd > 10)
        _exit(0);
    return result;
}

// The set of every scene: a stage model of the stage whose sun has its flare at x 530.
constexpr const char* kFlareSet = "STG0302";
constexpr long kFlareSunX = 530;

// A scene of one part, a second long, with the set; the first has the flare's images and the noise.
std::string Scene(bool first, bool list)
{
    DemoSceneFiles scene;
    scene.models = {kFlareSet};
    scene.extraListItems = {"KELOFF"};
    if (first) {
        scene.extraListItems.push_back("lensFlare");
        scene.keyEventSwitches = {"NOISEFLT"};
    }
    scene.length = 6000;
    return program_stage::Text(LzWriter::Compress(list ? scene.List() : scene.Part(), 0xFE));
}

class ProgramCutsceneChain : public ProgramRun {};

TEST_F(ProgramCutsceneChain, TheFirstSceneHandsTheSecondToTheFlowWhichPlaysItAndThenLoadsTheChainsStage)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    for (const char* number : {"0500", "0501"}) {
        const bool first = std::string(number) == "0500";
        data.AddFile(std::string("DEMO/P") + number + ".BIN", Scene(first, true));
        data.AddFile(std::string("DEMO/A") + number + "0.BIN", Scene(first, false));
    }
    data.AddFile(std::string("STG/") + kChainStage + "/" + kChainStage + ".BIN", program_stage::StageList(kChainStage));
    program_stage::WriteVisit(folder, data, kFirstStage, program_stage::StageList(kFirstStage));

    g_chainReport = folder.Path("report.txt");
    g_chainGame = GameMainHooks();
    GameHookTable hooks = g_chainGame;
    hooks.tick = ChainTick;
    ASSERT_EQ(Wait(StartWithHooks(kChainFrameLimit, hooks)), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "chain-asked"), "1") << report;

    // The order of what the ticks show: the first scene playing (state 9), the second playing, then the
    // chain's stage loaded with no scene running.
    int phase = 0;
    bool flareInFirst = false, noiseInFirst = false, flareOffInSecond = false;
    for (const std::string& tick : ReportValues(report, "chain")) {
        int32_t state = 0, number = 0, step = 0, flare = 0, noise = 0;
        long sunX = 0;
        std::string loaded;
        std::istringstream(tick) >> state >> number >> step >> loaded >> flare >> sunX >> noise;
        if (state == 9 && number == 500) {
            flareInFirst = flareInFirst || (flare == 1 && sunX == kFlareSunX);
            noiseInFirst = noiseInFirst || noise == 1;
        }
        if (state == 9 && number == 501)
            flareOffInSecond = flareOffInSecond || flare == 0;
        if (phase == 0 && state == 9 && number == 500)
            phase = 1;
        else if (phase == 1 && state == 9 && number == 501)
            phase = 2;
        else if (phase == 2 && number == -1 && loaded == kChainStage)
            phase = 3;
        if (phase < 2) {
            EXPECT_NE(loaded, kChainStage) << "the chain's stage waits for the second scene\n" << report;
        }
    }
    EXPECT_TRUE(flareInFirst) << "the first scene's set showed its stage's sun flare\n" << report;
    EXPECT_TRUE(noiseInFirst) << "the first scene's noise track switched the film filter on\n" << report;
    EXPECT_TRUE(flareOffInSecond) << "a set without the flare's images switched it off\n" << report;
    EXPECT_EQ(phase, 3) << "0: the first scene never played, 1: the second never played, 2: the stage never "
                           "loaded\n"
                        << report;
}

} // namespace
} // namespace program_cutscene_chain

// The rank-up screen and the staff roll in the running program: the game flow's step after a ranked
// fight's cut-scene makes the rank-up screen through the screens port the start-up installs, which loads
// its sheets from the game's data, runs both tracks (faster with decide held) and takes decide once they
// have ended, on which the flow leaves for the boss stage; and a cut-scene's "ENDROLL" event track makes
// the staff roll through the task registry, which reads the credits from the game's data, raises its
// band, shows the pages, lowers the band and ends itself.
#include <cstdio>
#include <sstream>
#include <string>

#include <unistd.h>

#include "ProgramRun.h"
#include "ProgramStageVisit.h"
#include "game2/frontend/BwRankUp.h"
#include "game2/frontend/BwStaffRoll.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/system/flow/CutscenePort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/ybdemo/Demo.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/GameStartData.h"
#include "support/LzWriter.h"
#include "support/RsarWriter.h"
#include "support/game2/DemoSceneFiles.h"
#include "support/game2/MessageResourceWriter.h"
#include "support/game2/RecordingTask.h"
#include "support/ravav/RslWriter.h"

namespace program_rank_up_staff_roll {
namespace {

GameHookTable g_rollGame;
std::string g_rollReport;
TaskLog g_rollLog;
bool g_rollPlaced = false;
int32_t g_rollTick = 0;
bool g_rollPress = false;
// The screen's decide was taken, or the staff roll's band came down: the run ends once the flow or the roll
// has gone on from there, however many frames the start-up's loads took on a busy host.
bool g_rollDone = false;
// Only a start-up or a screen that never ends meets this: the runs end themselves.
constexpr int kRollFrameLimit = 3000;

void RollLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_rollReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

YbGameTask* SetUpMain()
{
    YbGameTask* main = MainTask::current;
    return main != nullptr && main->progress != nullptr && main->saveHeader != nullptr ? main : nullptr;
}

// Holds decide every tick after the pad layer's read and before the screens' updates, and presses it
// when asked.
void HoldDecide()
{
    auto* hold = new RecordingTask(45, "hold", &g_rollLog);
    hold->onUpdate = [](RecordingTask&) {
        GcPadButton& decide = GcPad::State().buttons[kGcPadA];
        decide.hold = 1;
        if (g_rollPress) {
            decide.trigger = 1;
            g_rollPress = false;
        }
    };
}

// The flow put at its step after a ranked fight's cut-scene with main mission 3 selected; then each tick
// "rank STEP STATE TEXTDONE PICTUREDONE" (the screen's values -1 without one), and decide pressed once
// both tracks have ended. The run ends on the first tick the flow has left its rank-up step after the decide.
bool RankUpTick()
{
    const bool result = g_rollGame.tick();
    YbGameTask* main = SetUpMain();
    if (main == nullptr)
        return result;
    if (!g_rollPlaced) {
        g_rollPlaced = true;
        MainMissionEventListName(3, MainTask::mainMissionEventList);
        main->mode = YbGameTask::kModePlay;
        main->step = 59;
        HoldDecide();
        return result;
    }
    const auto* rank = static_cast<const BwRankUp*>(LiveFrontScreen(FrontScreen::RankUp));
    std::ostringstream line;
    line << "rank " << ++g_rollTick << " " << main->step;
    if (rank != nullptr)
        line << " " << rank->GetState() << " " << int(rank->textDone) << " " << int(rank->pictureDone);
    else
        line << " -9 -1 -1";
    RollLine(line.str());
    if (g_rollDone && main->step != 63)
        _exit(0);
    g_rollDone = g_rollDone || (rank != nullptr && rank->GetState() == BwRankUp::kFinished);
    if (rank != nullptr && rank->textDone != 0 && rank->pictureDone != 0 && rank->GetState() == BwRankUp::kRunning)
        g_rollPress = true;
    return result;
}

// Starts the cut-scene once its task exists, then each tick "roll STATE FINISHED BANDTOP PAGES" of the live
// staff roll ("roll none" without one). The run ends on the first tick without the roll once its band came down.
bool StaffRollTick()
{
    const bool result = g_rollGame.tick();
    if (SetUpMain() == nullptr || Demo::Current() == nullptr || MainPortSet.cutscene == nullptr)
        return result;
    if (!g_rollPlaced) {
        g_rollPlaced = MainPortSet.cutscene->Start("0500", 0, 0, 6000);
        RollLine(std::string("cutscene-start ") + (g_rollPlaced ? "1" : "0"));
        return result;
    }
    const auto* roll = static_cast<const BwStaffRoll*>(LiveFrontScreen(FrontScreen::StaffRoll));
    std::ostringstream line;
    line << "roll ";
    if (roll != nullptr)
        line << roll->state << " " << roll->IsFinished() << " " << roll->bandTop << " " << roll->pagesShown;
    else
        line << "none";
    RollLine(line.str());
    if (roll == nullptr && g_rollDone)
        _exit(0);
    g_rollDone = g_rollDone || (roll != nullptr && roll->IsFinished() == 1 && roll->bandTop == 480.0f);
    return result;
}

// The rank-up's four sheets, each the first entry of its sub-table.
std::string RankUpList()
{
    RslWriter list;
    for (const char* name : {"KELIS_TEX", "STAR_TEX", "BOSS_TEX", "RUZ_TEX"}) {
        RslWriter sheet;
        sheet.stringTable = false;
        sheet.Item("IMG.BIN", {'G', 'C', 'T', '0', 0, 0, 0, 0});
        list.Table(name, sheet);
    }
    return program_stage::Text(list.Build(true));
}

// Credits of a wait page and one screen of names, and the logos.
std::string StaffRollList()
{
    MessageText credits;
    MessageText::Message screen;
    screen.byteLines = {"&1 DIRECTOR", "A. PERSON"};
    credits.groups = {{"wait", {}}, {"CENTER", {screen}}};
    RslWriter font = MessageText::Nested();
    font.Item("CREDITS", credits.Gdlg());
    RslWriter logos = MessageText::Nested();
    for (int32_t i = 0; i < 3; ++i)
        logos.Item("LOGO" + std::to_string(i), {'G', 'C', 'T', '0', 0, 0, 0, 0});
    RslWriter list;
    list.Table("STAFFROLL_FONT", font);
    list.Table("STAFFROLL_TEX", logos);
    return program_stage::Text(list.Build(true));
}

class ProgramRankUpStaffRoll : public ProgramRun {
protected:
    void WriteData(const std::vector<std::string>& switches = {})
    {
        VfsWriter data;
        AddGameStartData(data);
        RsarWriter archive;
        archive.groups = {{"GROUP_RESIDENT", "", {{0, CountingBytes(96), {}}}}, {"GROUP_ALL", "", {}}};
        archive.files = {{}};
        data.AddFile("SOUND/qe_sound.brsar", program_stage::Text(archive.Build()));
        data.AddFile("RankUp/RankUp.RSL", RankUpList());
        data.AddFile("StaffRoll/StaffRoll_EU.RSL", StaffRollList());
        if (!switches.empty()) {
            DemoSceneFiles scene;
            scene.models.clear();
            scene.extraListItems = {"KELOFF"};
            scene.length = 30000;
            scene.keyEventSwitches = switches;
            data.AddFile("DEMO/P0500.BIN", program_stage::Text(LzWriter::Compress(scene.List(), 0xFE)));
            data.AddFile("DEMO/A05000.BIN", program_stage::Text(LzWriter::Compress(scene.Part(), 0xFE)));
        }
        folder.Write("game/data.vfs", data.Build());
    }

    std::string Run(bool (*tick)())
    {
        g_rollReport = folder.Path("report.txt");
        g_rollPlaced = false;
        g_rollTick = 0;
        g_rollPress = false;
        g_rollDone = false;
        g_rollGame = GameMainHooks();
        GameHookTable hooks = g_rollGame;
        hooks.tick = tick;
        EXPECT_EQ(Wait(StartWithHooks(kRollFrameLimit, hooks)), 0) << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }
};

TEST_F(ProgramRankUpStaffRoll, TheFlowMakesTheRankUpScreenAndGoesOnOnceItsDecideIsTaken)
{
    WriteData();
    const std::string report = Run(RankUpTick);
    const std::vector<std::string> ticks = ReportValues(report, "rank");
    ASSERT_FALSE(ticks.empty()) << report;
    bool loaded = false, bothDone = false, decided = false, flowWent = false;
    for (const std::string& tick : ticks) {
        int32_t n = 0, step = 0, state = -9, text = -1, picture = -1;
        std::istringstream(tick) >> n >> step >> state >> text >> picture;
        loaded = loaded || (step == 63 && state == BwRankUp::kRunning);
        if (text == 1 && picture == 1)
            bothDone = true;
        if (state == BwRankUp::kFinished) {
            EXPECT_TRUE(bothDone) << "decide is taken only after both tracks\n" << report;
            decided = true;
        }
        flowWent = flowWent || (decided && step != 63);
    }
    EXPECT_TRUE(loaded) << "the flow polls the screen, which loaded its sheets from the game's data\n" << report;
    EXPECT_TRUE(bothDone) << report;
    EXPECT_TRUE(decided) << report;
    EXPECT_TRUE(flowWent) << "the decided screen lets the flow leave its rank-up step\n" << report;
}

TEST_F(ProgramRankUpStaffRoll, ACutscenesEndRollTrackMakesTheStaffRollWhichRunsItsPagesAndEndsItself)
{
    WriteData({"ENDROLL"});
    const std::string report = Run(StaffRollTick);
    const std::vector<std::string> ticks = ReportValues(report, "roll");
    ASSERT_FALSE(ticks.empty()) << report;
    bool made = false, bandUp = false, bothPages = false, down = false, ended = false;
    for (const std::string& tick : ticks) {
        if (tick == "none") {
            ended = ended || down;
            continue;
        }
        made = true;
        int32_t state = -1, finished = -2, pages = -1;
        float band = 0.0f;
        std::istringstream(tick) >> state >> finished >> band >> pages;
        bandUp = bandUp || (state == BwStaffRoll::kPages && band == 230.0f);
        bothPages = bothPages || pages == 2;
        down = down || (finished == 1 && band == 480.0f);
    }
    EXPECT_TRUE(made) << "the event track made the staff roll\n" << report;
    EXPECT_TRUE(bandUp) << report;
    EXPECT_TRUE(bothPages) << "the credits came from the game's data\n" << report;
    EXPECT_TRUE(down) << report;
    EXPECT_TRUE(ended) << "the task ended itself once the band was down\n" << report;
}

} // namespace
} // namespace program_rank_up_staff_roll

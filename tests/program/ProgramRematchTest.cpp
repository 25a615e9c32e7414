// The boss rematch in the running program: the game flow makes the rematch screen through the screens port
// the start-up installs, as its title step does for DEATH MATCH; the screen loads its menu list from the
// game's data with the best times of the MAIN task's save header, takes the pad (right, then decide), and
// once its decide animation has loaded the battle images the flow takes the chosen boss's stage. The
// stage's script commands start the countdown and see the fight run; the win the bosses report ends it,
// and the new best time goes through the program's save system into the save header.
#include <cstdio>
#include <sstream>
#include <string>

#include <unistd.h>

#include "ProgramRun.h"
#include "ProgramScriptCommand.h"
#include "game2/frontend/BwDeathMatch.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/save/SaveFile.h"
#include "game2/system/flow/FrontScreensPort.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/GameStartData.h"
#include "support/RsarWriter.h"
#include "support/game2/RecordingTask.h"
#include "support/ravav/RslWriter.h"

namespace program_rematch {
namespace {

GameHookTable g_rematchGame;
std::string g_rematchReport;
TaskLog g_rematchLog;
int32_t g_rematchPress = -1;
bool g_rematchPlaced = false;
int32_t g_rematchTick = 0;
int32_t g_rematchMenuTicks = 0;

void RematchLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_rematchReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Presses the pad button in the next tick, after the pad layer's read and before the screens' updates.
void RematchPressNextTick(int32_t button)
{
    g_rematchPress = button;
    auto* press = new RecordingTask(45, "press", &g_rematchLog);
    press->onUpdate = [](RecordingTask& self) {
        GcPad::State().buttons[g_rematchPress].trigger = 1;
        GcPad::State().buttons[g_rematchPress].repeat = 1;
        self.Kill();
    };
}

// Once the MAIN task has its records: boss 1's best time written into its save header and the flow put
// where its title step leaves a chosen DEATH MATCH, with the rematch screen made through the port; then
// each tick "rematch TICK STEP STATE FLOW SELECTED BEST1 STAGE", and in the menu right, then decide.
bool RematchTick()
{
    const bool result = g_rematchGame.tick();
    YbGameTask* main = MainTask::current;
    if (main == nullptr || main->progress == nullptr || main->saveHeader == nullptr)
        return result;
    if (!g_rematchPlaced) {
        g_rematchPlaced = true;
        StoreSaveWord(main->saveHeader + BwDeathMatch::kBestTimesOffset + 8, 5405);
        main->mode = YbGameTask::kModePlay;
        main->deathMatchMode = 1;
        main->step = 34;
        if (MainPortSet.frontScreens == nullptr || !MainPortSet.frontScreens->Create(FrontScreen::Rematch))
            RematchLine("no-rematch");
        return result;
    }
    const auto* rematch = static_cast<const BwDeathMatch*>(LiveFrontScreen(FrontScreen::Rematch));
    std::ostringstream line;
    line << "rematch " << ++g_rematchTick << " " << main->step;
    if (rematch != nullptr)
        line << " " << rematch->state << " " << rematch->GetFlowState() << " " << rematch->GetSelectedBoss() << " "
             << rematch->bestTimes[1];
    else
        line << " -1 -9 -1 0";
    line << " " << (main->deathMatchStage[0] != 0 ? main->deathMatchStage : "-");
    RematchLine(line.str());
    if (rematch != nullptr && rematch->state == BwDeathMatch::kMenu && !rematch->screenFadeActive) {
        ++g_rematchMenuTicks;
        if (g_rematchMenuTicks == 3)
            RematchPressNextTick(kGcPadAnyRight);
        else if (g_rematchMenuTicks == 8)
            RematchPressNextTick(kGcPadA);
    }
    return result;
}

// The ticks the fight's run watches the menu back for the flow once the fight is over, and its frame limit, which
// only a run that never gets there meets: the boot's and the boss stage's loads take frames that a busy host's
// starved loaders stretch.
constexpr int32_t kReadyWatchTicks = 60;
constexpr int kFightRunFrames = 6000;

// After the menu's choice: "StartDeathMatchTime" once the screen waits, the win reported a few ticks into
// the fight, decide on the result's prompt; each tick "fight TICK STATE FLOW STARTED SAVESTEP FAILED BEST1
// HEADER1" with the answer of "TestDeathMatchStart" and boss 1's best time in the header. The run ends once the
// menu has been back for the flow kReadyWatchTicks ticks.
bool FightTick()
{
    const bool result = RematchTick();
    YbGameTask* main = MainTask::current;
    const auto* rematch = static_cast<const BwDeathMatch*>(LiveFrontScreen(FrontScreen::Rematch));
    if (main == nullptr || main->saveHeader == nullptr || rematch == nullptr ||
        rematch->GetFlowState() == BwDeathMatch::kFlowSetUp)
        return result;
    static int32_t fightTicks = 0;
    if (g_rematchTick <= 1)
        fightTicks = 0;
    if (rematch->state == BwDeathMatch::kWait && fightTicks == 0) {
        fightTicks = 1;
        RematchLine("mode " + std::to_string(program_script::CallCommand("TestDeathMatch", {})));
        program_script::CallCommand("StartDeathMatchTime", {});
    }
    const int32_t started = program_script::CallCommand("TestDeathMatchStart", {});
    if (started == 1 && ++fightTicks == 10)
        SetRematchResult(true);
    static int32_t readyTicks = 0;
    if (g_rematchTick <= 1)
        readyTicks = 0;
    if (rematch->state == BwDeathMatch::kResult && rematch->texts[BwDeathMatch::kTextPrompt].visible != 0 &&
        !rematch->screenFadeActive)
        RematchPressNextTick(kGcPadA);
    std::ostringstream line;
    line << "fight " << g_rematchTick << " " << rematch->state << " " << rematch->GetFlowState() << " " << started
         << " " << rematch->saveStep << " " << int(rematch->saveFailed) << " " << rematch->bestTimes[1] << " "
         << LoadSaveWord(main->saveHeader + BwDeathMatch::kBestTimesOffset + 8);
    RematchLine(line.str());
    if (rematch->state == BwDeathMatch::kPrepareNext && rematch->GetFlowState() == BwDeathMatch::kFlowReady &&
        ++readyTicks > kReadyWatchTicks)
        _exit(0);
    return result;
}

// A list holding the menu's seven tables and, in its first two entries, the battle's banner and images.
std::string RematchList()
{
    const auto images = [](int32_t count) {
        RslWriter table;
        table.stringTable = false;
        for (int32_t i = 0; i < count; ++i)
            table.Item("I" + std::to_string(i), {'G', 'C', 'T', '0', 0, 0, 0, 0});
        return table;
    };
    RslWriter list;
    list.Table("BANNER", images(15));
    list.Table("BATTLE", images(6));
    list.Table("DEATH_PLAYCHAR", images(3));
    list.Table("DEATH_PLAYNAME", images(3));
    list.Table("DEATH_ENEMYCHAR", images(15));
    list.Table("DEATH_ENEMYCHAR_MINI", images(15));
    list.Table("DEATH_ENEMYNAME", images(15));
    list.Table("DEATH_FONT", images(3));
    list.Table("DEATH_BACK", images(1));
    RslWriter menu;
    menu.stringTable = false;
    RslWriter save;
    save.stringTable = false;
    save.Table("MENU", menu.Item("A", {1, 2, 3, 4}));
    list.Table("SAVEDATA_DEATH", save);
    const std::vector<uint8_t> bytes = list.Build(true);
    return std::string(bytes.begin(), bytes.end());
}

class ProgramRematch : public ProgramRun {
protected:
    void WriteData()
    {
        VfsWriter data;
        AddGameStartData(data);
        RsarWriter archive;
        archive.groups = {{"GROUP_RESIDENT", "", {{0, CountingBytes(96), {}}}}, {"GROUP_ALL", "", {}}};
        archive.files = {{}};
        const std::vector<uint8_t> sound = archive.Build();
        data.AddFile("SOUND/qe_sound.brsar", std::string(sound.begin(), sound.end()));
        // The language the program runs in picks one of these.
        for (const char* suffix : {"", "_EEN"}) {
            data.AddFile(std::string("DeathMatch/DeathMatch_Menu") + suffix + ".RSL", RematchList());
            data.AddFile(std::string("DeathMatch/DeathMatch_Battle") + suffix + ".RSL", RematchList());
        }
        data.AddFile(BwDeathMatch::kSaveListPath, RematchList());
        folder.Write("game/data.vfs", data.Build());
    }

    std::string Run(int frames, bool (*tick)() = RematchTick)
    {
        g_rematchReport = folder.Path("report.txt");
        g_rematchPlaced = false;
        g_rematchTick = 0;
        g_rematchMenuTicks = 0;
        g_rematchGame = GameMainHooks();
        GameHookTable hooks = g_rematchGame;
        hooks.tick = tick;
        EXPECT_EQ(Wait(StartWithHooks(frames, hooks)), 0) << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }
};

TEST_F(ProgramRematch, TheFlowMakesTheRematchWhoseChosenBossIsTheStageTheFlowTakes)
{
    WriteData();
    const std::string report = Run(420);
    EXPECT_EQ(report.find("no-rematch"), std::string::npos) << report;
    const std::vector<std::string> ticks = ReportValues(report, "rematch");
    ASSERT_FALSE(ticks.empty()) << report;
    bool menu = false, chosen = false;
    std::string stage;
    for (const std::string& tick : ticks) {
        int32_t n = 0, step = 0, state = -1, flow = -9, selected = -1;
        uint64_t best = 0;
        std::string name;
        std::istringstream(tick) >> n >> step >> state >> flow >> selected >> best >> name;
        menu = menu || (state == BwDeathMatch::kMenu && flow == BwDeathMatch::kFlowMenu && best == 5405);
        chosen = chosen || (flow == BwDeathMatch::kFlowChosen && selected == 1);
        if (name != "-")
            stage = name;
    }
    EXPECT_TRUE(menu) << "the menu came up from the game's data with the header's best time\n" << report;
    EXPECT_TRUE(chosen) << "right, then decide chose the second boss\n" << report;
    EXPECT_EQ(stage, "STG0202") << "the flow took the chosen boss's stage\n" << report;
}

TEST_F(ProgramRematch, TheScriptStartsTheFightAndTheWinsNewBestTimeIsSavedIntoTheHeader)
{
    WriteData();
    const std::string report = Run(kFightRunFrames, FightTick);
    EXPECT_EQ(ReportOne(report, "mode"), "1") << "the script sees the rematch mode\n" << report;
    const std::vector<std::string> ticks = ReportValues(report, "fight");
    ASSERT_FALSE(ticks.empty()) << report;
    bool counted = false, fought = false, saved = false;
    for (const std::string& tick : ticks) {
        int32_t n = 0, state = -1, flow = -9, started = -9, saveStep = -1, failed = -1;
        uint64_t best = 0, header = 0;
        std::istringstream(tick) >> n >> state >> flow >> started >> saveStep >> failed >> best >> header;
        counted = counted || state == BwDeathMatch::kCountdown;
        fought = fought || (state == BwDeathMatch::kBattle && started == 1);
        saved = saved || (state == BwDeathMatch::kPrepareNext && failed == 0 && best < 5405 && header == best);
    }
    EXPECT_TRUE(counted) << "the script's command started the countdown\n" << report;
    EXPECT_TRUE(fought) << "the script saw the fight run\n" << report;
    EXPECT_TRUE(saved) << "the save system wrote the new best time into the header\n" << report;
    int32_t n = 0, state = -1, flow = -9;
    std::istringstream(ticks.back()) >> n >> state >> flow;
    EXPECT_EQ(state, BwDeathMatch::kPrepareNext) << report;
    EXPECT_EQ(flow, BwDeathMatch::kFlowReady) << "the menu is back for the flow to resume\n" << report;
}

} // namespace
} // namespace program_rematch

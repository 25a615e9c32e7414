// The front-end screens in the running program: the game flow's title step makes the title through the
// screens port the start-up installs, which loads its list, slides in with DEATH MATCH unlocked by the
// save header and takes the pad, its QUIT GAME ending the program through the flow; the flow's game-over
// step polls the game-over screen, whose RETRY the flow takes before it kills the screen; and a cut-scene's
// event tracks make the first title and the difficulty choice through the task registry, each pausing the
// cut-scene that made it until its decision, the difficulty stored in the progress record.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramPadPress.h"
#include "ProgramRun.h"
#include "ProgramTitleList.h"
#include "game2/frontend/BwDifficulty.h"
#include "game2/frontend/BwFirstTitle.h"
#include "game2/frontend/BwGameover.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/save/SaveFile.h"
#include "game2/system/flow/CutscenePort.h"
#include "game2/system/flow/FrontScreensPort.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/ybdemo/Demo.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/GameStartData.h"
#include "support/LzWriter.h"
#include "support/RsarWriter.h"
#include "support/game2/DemoSceneFiles.h"

namespace program_front_screens {
namespace {

GameHookTable g_frontGame;
std::string g_frontReport;
bool g_frontPlaced = false;
int32_t g_frontTick = 0;
int32_t g_frontMenuTicks = 0;

void FrontLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_frontReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// The MAIN task once its set-up has made its records, else null.
YbGameTask* SetUpMain()
{
    YbGameTask* main = MainTask::current;
    return main != nullptr && main->progress != nullptr && main->saveHeader != nullptr ? main : nullptr;
}

// The flow put at its title step as the boot check leaves it with a slot in use, the save header
// unlocking DEATH MATCH; then each tick "title STEP STATE RESULT CURSOR UNLOCKED", and once in the menu up
// twice (LOAD GAME, NEW GAME, QUIT GAME) and decide.
bool TitleTick()
{
    const bool result = g_frontGame.tick();
    YbGameTask* main = SetUpMain();
    if (main == nullptr)
        return result;
    if (!g_frontPlaced) {
        g_frontPlaced = true;
        StoreSaveWord(main->saveHeader + BwTitle::kHeaderUnlockWord, 1);
        main->mode = YbGameTask::kModePlay;
        main->step = 30;
        return result;
    }
    const auto* title = static_cast<const BwTitle*>(LiveFrontScreen(FrontScreen::Title));
    std::ostringstream line;
    line << "title " << ++g_frontTick << " " << main->step;
    if (title != nullptr)
        line << " " << title->state << " " << title->GetResult() << " " << title->cursor << " "
             << int(title->deathMatchUnlocked);
    FrontLine(line.str());
    if (title != nullptr && title->state == BwTitle::kMenu) {
        ++g_frontMenuTicks;
        if (g_frontMenuTicks == 5 || g_frontMenuTicks == 10)
            program_pad::PressNextTick(kGcPadAnyUp);
        else if (g_frontMenuTicks == 15)
            program_pad::PressNextTick(kGcPadA);
    }
    return result;
}

// The flow's game over as a death makes it, then each tick "over STEP STATE RESULT LIVE", and decide
// (RETRY) once the options are up.
bool GameOverTick()
{
    const bool result = g_frontGame.tick();
    YbGameTask* main = SetUpMain();
    if (main == nullptr)
        return result;
    if (!g_frontPlaced) {
        g_frontPlaced = true;
        main->mode = YbGameTask::kModePlay;
        main->step = 48;
        if (MainPortSet.frontScreens != nullptr && MainPortSet.frontScreens->Create(FrontScreen::GameOver))
            main->step = 50;
        return result;
    }
    const auto* over = static_cast<const BwGameover*>(LiveFrontScreen(FrontScreen::GameOver));
    std::ostringstream line;
    line << "over " << ++g_frontTick << " " << main->step;
    if (over != nullptr)
        line << " " << over->state << " " << over->GetResult();
    FrontLine(line.str());
    if (over != nullptr && over->state == BwGameover::kStoryMenu && ++g_frontMenuTicks == 5)
        program_pad::PressNextTick(kGcPadA);
    return result;
}

// Starts the cut-scene once its task exists, then each tick "screens DEMO FIRST DIFFICULTY" with the
// cut-scene's state and each screen's state (-1 without one).
bool CutsceneTick()
{
    const bool result = g_frontGame.tick();
    if (SetUpMain() == nullptr || Demo::Current() == nullptr || MainPortSet.cutscene == nullptr)
        return result;
    if (!g_frontPlaced) {
        g_frontPlaced = MainPortSet.cutscene->Start("0500", 0, 0, 6000);
        FrontLine(std::string("cutscene-start ") + (g_frontPlaced ? "1" : "0"));
        return result;
    }
    const auto* first = static_cast<const BwFirstTitle*>(LiveFrontScreen(FrontScreen::FirstTitle));
    const auto* level = static_cast<const BwDifficulty*>(LiveFrontScreen(FrontScreen::Difficulty));
    const YbGameTask* main = MainTask::current;
    FrontLine("screens " + std::to_string(Demo::Current()->State()) + " " +
              std::to_string(first != nullptr ? first->state : -1) + " " +
              std::to_string(level != nullptr ? level->state : -1) + " " +
              std::to_string(main->progress->Word(GameProgressRecord::kGameLevel)) + " " +
              std::to_string(main->newGameLevel));
    // Once waiting: the first title's decide; the difficulty's down to MILD, then decide.
    const bool waiting = (first != nullptr && first->state == BwFirstTitle::kWaiting) ||
                         (level != nullptr && level->state == BwDifficulty::kChoose);
    if (waiting) {
        ++g_frontMenuTicks;
        if (g_frontMenuTicks == 3 && level != nullptr)
            program_pad::PressNextTick(kGcPadAnyDown);
        else if (g_frontMenuTicks == 6)
            program_pad::PressNextTick(kGcPadA);
    }
    return result;
}

class ProgramFrontScreens : public ProgramRun {
protected:
    void WriteData(const std::vector<std::string>& switches = {})
    {
        VfsWriter data;
        AddGameStartData(data);
        // The resident sound group, which the base set-up loads before it makes the MAIN task.
        RsarWriter archive;
        archive.groups = {{"GROUP_RESIDENT", "", {{0, CountingBytes(96), {}}}}, {"GROUP_ALL", "", {}}};
        archive.files = {{}};
        const std::vector<uint8_t> sound = archive.Build();
        data.AddFile("SOUND/qe_sound.brsar", std::string(sound.begin(), sound.end()));
        data.AddFile("QeTitle/QeTitle.RSL", program_title::TitleList(4));
        data.AddFile("QeTitle/QeFst.RSL", program_title::TitleList(3));
        if (!switches.empty()) {
            DemoSceneFiles scene;
            // Camera and effect only: no cast, the player's costume off.
            scene.models.clear();
            scene.extraListItems = {"KELOFF"};
            scene.length = 30000;
            scene.keyEventSwitches = switches;
            const auto text = [](const std::vector<uint8_t>& bytes) {
                return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            };
            data.AddFile("DEMO/P0500.BIN", text(LzWriter::Compress(scene.List(), 0xFE)));
            data.AddFile("DEMO/A05000.BIN", text(LzWriter::Compress(scene.Part(), 0xFE)));
        }
        folder.Write("game/data.vfs", data.Build());
    }

    std::string Run(bool (*tick)(), int frames)
    {
        g_frontReport = folder.Path("report.txt");
        g_frontPlaced = false;
        g_frontTick = 0;
        g_frontMenuTicks = 0;
        g_frontGame = GameMainHooks();
        GameHookTable hooks = g_frontGame;
        hooks.tick = tick;
        EXPECT_EQ(Wait(StartWithHooks(frames, hooks)), 0) << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }
};

TEST_F(ProgramFrontScreens, TheFlowsTitleStepMakesTheTitleWhoseQuitGameEndsTheProgram)
{
    WriteData();
    constexpr int kFrames = 300;
    const std::string report = Run(TitleTick, kFrames);
    const std::vector<std::string> ticks = ReportValues(report, "title");
    ASSERT_FALSE(ticks.empty()) << report;
    bool loaded = false, inMenu = false;
    for (const std::string& tick : ticks) {
        int32_t n = 0, step = 0, state = -1, result = -9, cursor = -1, unlocked = -1;
        std::istringstream(tick) >> n >> step >> state >> result >> cursor >> unlocked;
        loaded = loaded || (state == BwTitle::kSlideIn && result == BwTitle::kResultLoaded);
        inMenu = inMenu || (state == BwTitle::kMenu && unlocked == 1 && step == 31);
    }
    EXPECT_TRUE(loaded) << "the title loaded its list from the game's data\n" << report;
    EXPECT_TRUE(inMenu) << "the flow polls the title's menu\n" << report;
    // Up twice from LOAD GAME wraps to QUIT GAME with four rows; its result makes the flow quit the game.
    int32_t n = 0, step = 0, state = -1, result = -9, cursor = -1;
    std::istringstream(ticks.back()) >> n >> step >> state >> result >> cursor;
    EXPECT_EQ(result, BwTitle::kResultQuit) << report;
    EXPECT_EQ(cursor, BwTitle::kRowQuitGame) << report;
    EXPECT_LT(n, kFrames - 20) << "the program ended on the choice, not at the frame limit\n" << report;
}

TEST_F(ProgramFrontScreens, TheFlowTakesTheGameOversRetryAndThenKillsTheScreen)
{
    WriteData();
    const std::string report = Run(GameOverTick, 320);
    const std::vector<std::string> ticks = ReportValues(report, "over");
    ASSERT_FALSE(ticks.empty()) << report;
    bool washed = false, retried = false, killed = false;
    for (const std::string& tick : ticks) {
        int32_t n = 0, step = 0, state = -1, result = -1;
        std::istringstream(tick) >> n >> step >> state >> result;
        washed = washed || (step == 50 && state == BwGameover::kStorySlide);
        retried = retried || (state == BwGameover::kClosing && result == BwGameover::kResultRetry);
        killed = killed || (retried && state == -1 && step == 51);
    }
    EXPECT_TRUE(washed) << report;
    EXPECT_TRUE(retried) << "the RETRY result once the closing fade has ended\n" << report;
    EXPECT_TRUE(killed) << "the flow killed the screen on its way to restart the stage\n" << report;
}

TEST_F(ProgramFrontScreens, ACutscenesEventTracksMakeTheFirstTitleAndTheDifficultyChoiceWhichPauseItUntilDecided)
{
    struct Case {
        const char* track;
        int column; // 1 the first title, 2 the difficulty choice
        int32_t waiting;
        int32_t level; // the difficulty stored by the decision, -1 none
    };
    for (const Case& c : {Case{"TITLE", 1, BwFirstTitle::kWaiting, -1}, Case{"SELECT", 2, BwDifficulty::kChoose, 1}}) {
        SCOPED_TRACE(c.track);
        WriteData({c.track});
        folder.Write("report.txt", "");
        const std::string report = Run(CutsceneTick, 300);
        const std::vector<std::string> ticks = ReportValues(report, "screens");
        ASSERT_FALSE(ticks.empty()) << report;
        bool waited = false, ended = false, resumed = false;
        int32_t progressLevel = -1, mainLevel = -1, startLevel = -1;
        for (const std::string& tick : ticks) {
            int32_t demo = 0, first = -1, level = -1;
            std::istringstream(tick) >> demo >> first >> level >> progressLevel >> mainLevel;
            if (startLevel == -1)
                startLevel = progressLevel;
            const int32_t screen = c.column == 1 ? first : level;
            EXPECT_EQ(c.column == 1 ? level : first, -1) << "only the track's own screen\n" << report;
            if (screen == c.waiting) {
                waited = true;
                EXPECT_EQ(demo, int32_t(kDemoHolding)) << "the screen holds the cut-scene\n" << report;
            }
            ended = ended || (waited && screen == -1);
            resumed = resumed || (ended && demo != int32_t(kDemoHolding));
        }
        EXPECT_TRUE(waited) << report;
        EXPECT_TRUE(ended) << "the decision ended the screen\n" << report;
        EXPECT_TRUE(resumed) << "and the cut-scene went on\n" << report;
        // The first title leaves the difficulty as it was; the choice stores MILD in both places.
        EXPECT_EQ(progressLevel, c.level < 0 ? startLevel : c.level) << report;
        if (c.level >= 0) {
            EXPECT_EQ(mainLevel, c.level) << report;
        }
    }
}

} // namespace
} // namespace program_front_screens

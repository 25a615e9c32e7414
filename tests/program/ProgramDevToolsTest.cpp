// The small developer tasks in the running program: the developer entry point makes the task that
// KVZ2_DEV_TASK names once the game's services are up, and the task then lives through the boot flow
// frame after frame. The effect editor's host loads its texture list from the disc, clears the frame in the
// background colour of the editor's settings file while on, and button 25 switches it off, which gives the
// frame back the game's transparent black; the pad test prints its line; the save-menu test runs the save
// menu in its in-game mode over its list; the two sound-editor shells just live.
#include <cmath>
#include <cstdio>
#include <string>

#include "ProgramPadPress.h"
#include "ProgramRun.h"
#include "ProgramStageVisit.h"
#include "console/gx/GxContext.h"
#include "console/gx/GxStateBlock.h"
#include "game2/debug/DevEntry.h"
#include "game2/debug/tasks/EffectEditHost.h"
#include "game2/debug/tasks/PadTest.h"
#include "game2/debug/tasks/SaveMenuTest.h"
#include "game2/save/QeSave.h"
#include "game2/save/SaveMenuHost.h"
#include "game2/system/main/GameMain.h"
#include "support/GameStartData.h"
#include "support/Gct0Writer.h"
#include "support/ScopedEnvironment.h"
#include "support/game2/EffectImageWriter.h"
#include "support/ravav/DebugGridCapture.h"
#include "support/ravav/RslWriter.h"

namespace program_dev_tools {
namespace {

GameHookTable g_devToolsGame;
std::string g_devToolsReport;
// The editor's background colour in the settings file the test writes.
constexpr const char* kDevToolsSettings = "#BGCOLOR=336699CC\r\n";
// Frames the editor runs before button 25 is pressed.
constexpr int32_t kDevToolsOnFrames = 6;

void DevToolsLine(const std::string& line)
{
    program_stage::ReportLine(g_devToolsReport, line);
}

// The frame clear as the graphics context holds it, components in hundredths.
std::string DevToolsClear()
{
    const GxContext& c = GxCtx();
    std::string text;
    for (float component : c.copyClearColor)
        text += std::to_string(int32_t(std::lround(component * 100.0f))) + " ";
    return text + std::to_string(int32_t(std::lround(c.copyClearDepth * 100.0f)));
}

// Each tick once the developer task exists:
//   dev-task C              its class index, -1 once it is dying
//   edit S O CLEAR          the editor host: its state and on flag and the frame clear after the tick
//   pad-line TEXT           the pad test: the debug grid's row 3
//   save S K M              the save-menu test: its state, the save request kind and whether its menu is
//                           the save system's
bool DevToolsTick()
{
    const bool result = g_devToolsGame.tick();
    const TaskHandle handle = DevTask();
    if (!handle.IsValid())
        return result;
    Task* task = handle.task;
    DevToolsLine("dev-task " + std::to_string(task->state != kTaskDying ? task->classIndex : -1));
    if (auto* host = dynamic_cast<EffectEdit*>(task)) {
        static int32_t runningFrames = 0;
        DevToolsLine("edit " + std::to_string(host->state) + " " + std::to_string(host->on) + " " + DevToolsClear());
        if (host->state == EffectEdit::kRunning && ++runningFrames == kDevToolsOnFrames)
            program_pad::PressNextTick(EffectEdit::kToggleButton);
    } else if (dynamic_cast<TTest*>(task) != nullptr) {
        DevToolsLine("pad-line " + debug_grid::Row(TTest::kTitleRow));
    } else if (auto* save = dynamic_cast<HTest*>(task)) {
        const bool installed = save->menu != nullptr && InstalledSavePorts().menu == save->menu->Menu();
        DevToolsLine("save " + std::to_string(save->state) + " " + std::to_string(SaveRequestKind.load()) + " " +
                     std::to_string(installed));
    }
    return result;
}

// The editor's texture list: two textures and a pattern, so that the editor also reads its settings.
std::string DevToolsTextureList()
{
    RslWriter textures, patterns, list;
    textures.stringTable = patterns.stringTable = false;
    textures.Item("tex0", Gct0Writer().Build()).Item("tex1", Gct0Writer().Build());
    patterns.Item("pat0", PatternImage(1, 0.5f, 0.5f, {{0, 0}, {1, 1}}));
    return program_stage::Text(list.Table("TEX", textures).Table("ANIM", patterns).Build(true));
}

class ProgramDevTools : public ProgramRun {
protected:
    void WriteDevToolsData()
    {
        VfsWriter data;
        AddGameStartData(data);
        AddResidentSoundArchive(data);
        data.AddFile("TOVE/TEXTURE.RSL", DevToolsTextureList());
        data.AddFile("TOVE/SAVE.RSL", program_stage::Text(RslWriter().Build(false)));
        folder.Write("game/data.vfs", data.Build());
        folder.Write("game/EFFEDIT/SETTING.INI", kDevToolsSettings);
    }
    // A run of the program with the developer task named; the report.
    std::string RunWith(const char* name, int frames)
    {
        WriteDevToolsData();
        g_devToolsReport = folder.Path("report.txt");
        g_devToolsGame = GameMainHooks();
        GameHookTable hooks = g_devToolsGame;
        hooks.tick = DevToolsTick;
        ScopedEnvironment environment;
        environment.Set(kDevTaskVariable, name);
        EXPECT_EQ(Wait(StartWithHooks(frames, hooks)), 0) << name;
        const std::string errors = folder.Read("errors.txt");
        EXPECT_NE(errors.find(std::string("developer task: ") + name + " made\n"), std::string::npos) << errors;
        return folder.Read("report.txt");
    }
};

TEST_F(ProgramDevTools, TheEditorHostStartsOnInItsBackgroundAndButton25GivesTheFrameBackItsTransparentBlack)
{
    const std::string report = RunWith("EffectEdit", 120);
    const std::vector<std::string> lives = ReportValues(report, "dev-task");
    ASSERT_GE(lives.size(), 40u) << report;
    for (const std::string& line : lives)
        ASSERT_EQ(line, std::to_string(EffectEdit::kClassIndex)) << report;

    const std::vector<std::string> edit = ReportValues(report, "edit");
    ASSERT_EQ(edit.size(), lives.size()) << report;
    size_t firstRunning = 0;
    while (firstRunning < edit.size() && edit[firstRunning].rfind("3 ", 0) != 0)
        ++firstRunning;
    ASSERT_LT(firstRunning + kDevToolsOnFrames + 4, edit.size()) << "the list loads: " << report;
    // On from the load on, and from the editor's first update the frame clears in the settings' colour
    // 33 66 99 CC at the far depth.
    EXPECT_EQ(edit[firstRunning].substr(0, 4), "3 1 ") << report;
    for (size_t i = firstRunning + 1; i < firstRunning + kDevToolsOnFrames; ++i)
        EXPECT_EQ(edit[i], "3 1 20 40 60 80 100") << i << "\n" << report;
    // Button 25 in the next tick: off, and transparent black from then on.
    for (size_t i = firstRunning + kDevToolsOnFrames; i < edit.size(); ++i)
        EXPECT_EQ(edit[i], "3 0 0 0 0 0 100") << i << "\n" << report;
}

TEST_F(ProgramDevTools, EachSmallDeveloperTaskIsMadeByNameAndLivesThroughTheBootFlow)
{
    const struct {
        const char* name;
        int32_t classIndex;
        const char* line;
        const char* shown;
    } tasks[] = {
        {"TTest", TTest::kClassIndex, "pad-line", "  >Pad Test"},
        {"HTest", HTest::kClassIndex, "save", "3 2 1"},
        {"MotionSEEdit", 43, nullptr, nullptr},
        {"StageSEEdit", 56, nullptr, nullptr},
    };
    for (const auto& t : tasks) {
        std::remove(folder.Path("report.txt").c_str());
        const std::string report = RunWith(t.name, 90);
        const std::vector<std::string> lives = ReportValues(report, "dev-task");
        EXPECT_GE(lives.size(), 30u) << t.name << "\n" << report;
        for (const std::string& line : lives)
            ASSERT_EQ(line, std::to_string(t.classIndex)) << t.name;
        if (t.line == nullptr)
            continue;
        const std::vector<std::string> shown = ReportValues(report, t.line);
        ASSERT_FALSE(shown.empty()) << t.name;
        EXPECT_EQ(shown.back(), t.shown) << t.name << "\n" << report;
    }
}

} // namespace
} // namespace program_dev_tools

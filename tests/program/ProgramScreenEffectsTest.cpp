// The screen effects through the program's start-up: the game step loads the loading icon from the global
// archive and steps it, so the loading mark grows it in; the flash of the registry's create runs and ends
// itself; the player's screen effects make a blur that the task system keeps; the stage's shutter closes.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/EffectShutter.h"
#include "game2/effect/LoadingIcon.h"
#include "game2/effect/ScreenEffectsInstall.h"
#include "game2/effect/SpeedBlur.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/Task.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/DxWriter.h"
#include "support/GameStartData.h"
#include "support/Gct0Writer.h"

namespace {

GameHookTable g_screenGame;
std::string g_screenReport;
bool g_screenStarted = false;
TaskHandle g_screenFlash;
EffectShutter* g_screenShutter = nullptr;

// Once the start-up is done: the loading mark shown, a flash from its registry record, the player's blur
// switched on and a stage shutter closed. Then each tick "screen" with whether the game's screen effects
// are the program's, the icon's loaded byte, its texture width and its scale in hundredths, whether the
// flash lives, whether the player's blur is a live speed blur that is on, and the shutter's bar height.
bool ScreenTick()
{
    const bool result = g_screenGame.tick();
    if (GameSystem.startUpState != kStartUpRunning)
        return result;
    if (!g_screenStarted) {
        g_screenStarted = true;
        LoadingIcon::SetVisible(true);
        g_screenFlash = TaskHandle(TaskRegistry[25].create != nullptr ? TaskRegistry[25].create() : nullptr);
        GetScreenEffectMaker().SetSpeedBlur(1.0f, 10.0f, 0, 1);
        if (StageTaskMaker* tasks = ActorPortSet.stageTasks) {
            g_screenShutter = static_cast<EffectShutter*>(tasks->CreateShutter(6, 6));
            g_screenShutter->Close();
        }
    }
    const LoadingIconState& icon = LoadingIcon::State();
    auto* effects = dynamic_cast<GamePlayerScreenEffects*>(&GetScreenEffectMaker());
    auto* blur = effects != nullptr ? dynamic_cast<SpeedBlur*>(effects->Blur()) : nullptr;
    const bool ours = dynamic_cast<GameScreenEffects*>(GamePortSet.effects) != nullptr;
    if (FILE* report = std::fopen(g_screenReport.c_str(), "a")) {
        std::fprintf(report, "screen %d %d %d %d %d %d %d\n", int(ours), int(icon.loaded), int(icon.icon.width),
                     int(icon.scale * 100.0f + 0.5f), int(g_screenFlash.IsValid()), int(blur != nullptr && blur->IsOn()),
                     int(g_screenShutter != nullptr ? g_screenShutter->BarHeight() : -1.0f));
        std::fclose(report);
    }
    return result;
}

class ProgramScreenEffects : public ProgramRun {};

TEST_F(ProgramScreenEffects, TheGameStepRunsTheLoadingIconAndTheFlashBlurAndShutterRunInTheTaskSystem)
{
    Gct0Writer icon, ring;
    icon.width = 64;
    icon.height = 32;
    ring.width = 32;
    ring.height = 32;
    DxWriter global;
    global.root.children = {DxWriter::Dir("load", {DxWriter::File("2x_l_icin02.BIN", icon.Build()),
                                                   DxWriter::File("2x_l_icin01.BIN", ring.Build())})};
    VfsWriter data;
    data.AddFile("Global/Global.bin", PackedGlobalArchive(global));
    AddBaseSoundTables(data);
    folder.Write("game/data.vfs", data.Build());

    g_screenReport = folder.Path("report.txt");
    g_screenGame = GameMainHooks();
    GameHookTable hooks = g_screenGame;
    hooks.tick = ScreenTick;
    ASSERT_EQ(Wait(StartWithHooks(90, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "screen");
    ASSERT_GE(ticks.size(), 60u) << report;
    int ours = 0, loaded = 0, width = 0, scale = 0, flash = 0, blur = 0, bar = 0;
    std::istringstream(ticks.front()) >> ours >> loaded >> width >> scale >> flash >> blur >> bar;
    EXPECT_EQ(ours, 1) << report;
    EXPECT_EQ(loaded, 1) << report;
    EXPECT_EQ(width, 64) << report;
    EXPECT_EQ(flash, 1) << report;
    EXPECT_EQ(blur, 1) << report;
    std::istringstream(ticks.back()) >> ours >> loaded >> width >> scale >> flash >> blur >> bar;
    EXPECT_EQ(scale, 50) << "grown in by the game step" << report;
    EXPECT_EQ(flash, 0) << "the default flash fades in to nothing and ends" << report;
    EXPECT_EQ(blur, 1) << report;
    EXPECT_EQ(bar, 240) << "closed" << report;
}

} // namespace

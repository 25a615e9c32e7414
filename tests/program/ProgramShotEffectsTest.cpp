// The shot trails and money drops through the program's start-up: the class-loader walk binds the trail's
// two images and the bill sheet from the global archive, a trail made through the installed trail maker
// takes heads, fades and ends by itself, and a drop made through the installed money maker releases its
// bills into the shared bill task that the base set-up made.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/GunTrack.h"
#include "game2/effect/Money.h"
#include "game2/effect/PaperMoney.h"
#include "game2/enemy/EnemyEffectMakers.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/Task.h"
#include "support/DxWriter.h"
#include "support/GameStartData.h"
#include "support/Gct0Writer.h"

namespace program_shots {
namespace {

GameHookTable g_shotGame;
std::string g_shotReport;
bool g_shotMade = false;
int g_trailClass = -1;
TaskHandle g_trail;
int g_moneyClass = -1;
int g_billsBefore = -1;
TaskHandle g_money;

// Once the start-up is done, a trail through the installed maker with two heads, faded at once; then each
// tick "trail" with the made class, whether it lives, the class's load state and both image widths.
bool ShotTick()
{
    const bool result = g_shotGame.tick();
    if (!g_shotMade && GameSystem.startUpState == 900) {
        g_shotMade = true;
        GunTrackMaker& trails = GetGunTrackMaker();
        Task* trail = trails.Spawn(10, 0.5f);
        g_trailClass = trail != nullptr ? trail->classIndex : -1;
        g_trail = TaskHandle(trail);
        trails.SetHead(trail, {0, 0, 0}, 0.0f);
        trails.SetHead(trail, {0, 0, 5}, 0.0f);
        trails.FadeOut(trail);
        // The bill task exists from the base set-up on: made here it would be a new one with no bills.
        g_billsBefore = GetPaperMoney()->serial < trail->serial ? 1 : 0;
        Task* money = GetMoneyMaker().Spawn({0, 10, 0}, 5, 150, 0);
        g_moneyClass = money != nullptr ? money->classIndex : -1;
        g_money = TaskHandle(money);
    }
    if (g_shotMade) {
        if (FILE* report = std::fopen(g_shotReport.c_str(), "a")) {
            std::fprintf(report, "trail %d %d %d %d %d\n", g_trailClass, int(g_trail.IsValid()),
                         int(EffectClassLoadState(GunTrack::kClassIndex)->state),
                         int(EffectClassTexture(GunTrack::kClassIndex, GunTrack::kRibbonImage)->width),
                         int(EffectClassTexture(GunTrack::kClassIndex, GunTrack::kGlowImage)->width));
            std::fprintf(report, "money %d %d %d %d %d\n", g_moneyClass, int(g_money.IsValid()), g_billsBefore,
                         GetPaperMoney()->liveCount,
                         int(EffectClassTexture(EffectPaperMoney::kClassIndex, 0)->width));
            std::fclose(report);
        }
    }
    return result;
}

class ProgramShotEffects : public ProgramRun {
protected:
    void WriteShotArchive()
    {
        Gct0Writer ribbon, glow, bills;
        bills.width = 64;
        bills.height = 32;
        ribbon.width = 16;
        ribbon.height = 16;
        glow.width = 32;
        glow.height = 16;
        DxWriter global;
        global.root.children = {DxWriter::Dir(
            "Effect", {DxWriter::File("hf_shot01.BIN", ribbon.Build()), DxWriter::File("hf_shot02.BIN", glow.Build()),
                       DxWriter::File("LBS-get_fb01.BIN", bills.Build())})};
        VfsWriter data;
        data.AddFile("Global/Global.bin", PackedGlobalArchive(global));
        AddBaseSoundTables(data);
        folder.Write("game/data.vfs", data.Build());
    }
};

TEST_F(ProgramShotEffects, TrailsAndMoneyDropsFromTheInstalledMakersRunWithTheirImagesAndEndByThemselves)
{
    WriteShotArchive();
    g_shotReport = folder.Path("report.txt");
    g_shotGame = GameMainHooks();
    GameHookTable hooks = g_shotGame;
    hooks.tick = ShotTick;
    ASSERT_EQ(Wait(StartWithHooks(420, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "trail");
    ASSERT_FALSE(ticks.empty()) << report;
    int made = 0, alive = 0, load = 0, ribbonWidth = 0, glowWidth = 0;
    std::istringstream(ticks.front()) >> made >> alive >> load >> ribbonWidth >> glowWidth;
    EXPECT_EQ(made, GunTrack::kClassIndex) << report;
    EXPECT_EQ(alive, 1) << report;
    EXPECT_EQ(load, 2) << report;
    EXPECT_EQ(ribbonWidth, 16) << report;
    EXPECT_EQ(glowWidth, 32) << report;
    std::istringstream(ticks.back()) >> made >> alive;
    EXPECT_EQ(alive, 0) << "the faded trail ended" << report;

    const std::vector<std::string> drops = ReportValues(report, "money");
    ASSERT_FALSE(drops.empty()) << report;
    int moneyClass = 0, moneyAlive = 0, billsBefore = 0, bills = 0, sheetWidth = 0;
    std::istringstream(drops.front()) >> moneyClass >> moneyAlive >> billsBefore >> bills >> sheetWidth;
    EXPECT_EQ(moneyClass, Money::kClassIndex) << report;
    EXPECT_EQ(moneyAlive, 1) << report;
    EXPECT_EQ(billsBefore, 1) << "the base set-up made the bill task" << report;
    EXPECT_EQ(sheetWidth, 64) << report;
    std::istringstream(drops.back()) >> moneyClass >> moneyAlive >> billsBefore >> bills;
    EXPECT_EQ(moneyAlive, 0) << "the drop ended after its 17 updates" << report;
    EXPECT_EQ(bills, 0) << "its five bills drifted away and ended" << report;
}

} // namespace
} // namespace program_shots

// The blood, flesh, fire and monochrome effects through the program's start-up: the start-up's class-loader
// walk runs the monochrome filter's own loader and binds the flesh burst's textures, a grunt's cut body made
// through the installed cut-body maker darkens, bursts and ends by itself in the task system, and the
// installed body effects make the player's fire and breath.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/effect/BodyEffectMaker.h"
#include "game2/effect/BomDead.h"
#include "game2/effect/DeadBom.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/Monokuro.h"
#include "game2/enemy/ZakoDeathEffects.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/Task.h"
#include "support/DxWriter.h"
#include "support/GameStartData.h"
#include "support/Gct0Writer.h"

namespace program_gore {
namespace {

GameHookTable g_goreGame;
std::string g_goreReport;
BomDead* g_body = nullptr;
TaskHandle g_bodyHandle;
bool g_goreSpawned = false;
bool g_burstSeen = false;
int g_madeClass = -1;
int g_fireClass = -1;
int g_breathMade = 0;
TaskHandle g_fire;

// Once the start-up is done, a cut body of two pieces through the installed maker; then each tick "gore"
// with the made task's class, whether it lives, whether a burst has been seen alive, the monochrome
// filter's loaded flag and the burst class's load state and chunk texture width.
bool GoreTick()
{
    const bool result = g_goreGame.tick();
    if (!g_goreSpawned && GameSystem.startUpState == 900) {
        g_goreSpawned = true;
        const ZakoCutPiece pieces[2] = {{"BODY", "WAIST", "BLD01", "DAN01", 0}, {nullptr, nullptr, "BLD00", "DAN00", 0}};
        Task* made = GetCutBodyMaker().Create(nullptr, 10, pieces, 2);
        g_body = made != nullptr && made->classIndex == BomDead::kClassIndex ? static_cast<BomDead*>(made) : nullptr;
        g_bodyHandle = TaskHandle(made);
        g_madeClass = made != nullptr ? made->classIndex : -1;
        // The player's fire and breath through the installed body effects; the fire is asked to end at once.
        Task* fire = GetBodyEffectMaker().SpawnModelFire(nullptr, nullptr);
        g_fireClass = fire != nullptr ? fire->classIndex : -1;
        g_fire = TaskHandle(fire);
        g_fire.RequestKill();
        g_breathMade = GetBodyEffectMaker().CreateBreath({0, 10, 0}, {0, 0, 1}) != nullptr;
    }
    if (g_goreSpawned) {
        const bool alive = g_bodyHandle.IsValid();
        if (alive && g_body != nullptr && g_body->slots[0].handle.IsValid())
            g_burstSeen = true;
        if (FILE* report = std::fopen(g_goreReport.c_str(), "a")) {
            std::fprintf(report, "body %d %d %d\n", g_fireClass, int(g_fire.IsValid()), g_breathMade);
            std::fprintf(report, "gore %d %d %d %d %d %d\n", g_madeClass,
                         int(alive), int(g_burstSeen), int(Monokuro::IsLoaded()),
                         int(EffectClassLoadState(DeadBom::kClassIndex)->state),
                         int(EffectClassTexture(DeadBom::kClassIndex, DeadBom::kChunkImage)->width));
            std::fclose(report);
        }
    }
    return result;
}

class ProgramGoreEffects : public ProgramRun {
protected:
    void WriteGoreArchive()
    {
        Gct0Writer flesh;
        flesh.width = 32;
        flesh.height = 32;
        DxWriter global;
        global.root.children = {DxWriter::Dir("Effect", {DxWriter::File("Niku.BIN", flesh.Build())})};
        VfsWriter data;
        data.AddFile("Global/Global.bin", PackedGlobalArchive(global));
        AddBaseSoundTables(data);
        folder.Write("game/data.vfs", data.Build());
    }
};

TEST_F(ProgramGoreEffects, AGruntsCutBodyFromTheInstalledMakerDarkensBurstsAndEndsByItself)
{
    WriteGoreArchive();
    g_goreReport = folder.Path("report.txt");
    g_goreGame = GameMainHooks();
    GameHookTable hooks = g_goreGame;
    hooks.tick = GoreTick;
    ASSERT_EQ(Wait(StartWithHooks(180, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "gore");
    ASSERT_FALSE(ticks.empty()) << report;
    int made = 0, alive = 0, burst = 0, filterLoaded = 0, burstLoad = 0, fleshWidth = 0;
    std::istringstream(ticks.front()) >> made >> alive >> burst >> filterLoaded >> burstLoad >> fleshWidth;
    EXPECT_EQ(made, BomDead::kClassIndex) << report;
    EXPECT_EQ(alive, 1) << report;
    EXPECT_EQ(filterLoaded, 1) << report;
    EXPECT_EQ(burstLoad, 2) << report;
    EXPECT_EQ(fleshWidth, 32) << report;
    std::istringstream(ticks.back()) >> made >> alive >> burst;
    EXPECT_EQ(burst, 1) << "a piece burst" << report;
    EXPECT_EQ(alive, 0) << "the death ended with its bursts" << report;

    const std::vector<std::string> body = ReportValues(report, "body");
    ASSERT_FALSE(body.empty()) << report;
    int fireClass = 0, fireAlive = 0, breath = 0;
    std::istringstream(body.back()) >> fireClass >> fireAlive >> breath;
    EXPECT_EQ(fireClass, 60) << report;
    EXPECT_EQ(fireAlive, 0) << "a fire asked to end goes once it has no sparks" << report;
    EXPECT_EQ(breath, 1) << report;
}

} // namespace
} // namespace program_gore

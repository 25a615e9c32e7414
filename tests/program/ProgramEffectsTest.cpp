// The effect classes through the program's start-up: the game hooks put the effect classes' loaders in the
// task registry, and the start-up's class-loader walk binds their class textures from the global archive.
#include <cstdio>

#include "ProgramRun.h"
#include "game2/effect/EffectClasses.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcTexture.h"
#include "support/DxWriter.h"
#include "support/Gct0Writer.h"
#include "support/LzWriter.h"

namespace {

GameHookTable g_game;
std::string g_reportPath;

// Each tick: "effects" with the start-up state, the plain smoke class's load state and texture width, the
// stepped sword class's loaded byte and width, and the explosion's ring width (its image is missing).
bool Tick()
{
    const bool result = g_game.tick();
    const EffectClassLoad* smoke = EffectClassLoadState(18);
    const EffectClassLoad* laser = EffectClassLoadState(9);
    if (FILE* report = std::fopen(g_reportPath.c_str(), "a")) {
        std::fprintf(report, "effects %d %d %d %d %d %d\n", int(GameSystem.startUpState), int(smoke->state),
                     int(EffectClassTexture(18, 0)->width), int(laser->loaded), int(EffectClassTexture(9, 0)->width),
                     int(EffectClassTexture(16, 1)->width));
        std::fclose(report);
    }
    return result;
}

class ProgramEffects : public ProgramRun {
protected:
    void WriteGlobalArchive()
    {
        Gct0Writer smoke;
        smoke.width = 32;
        smoke.height = 16;
        Gct0Writer sword;
        sword.width = 16;
        DxWriter global;
        global.root.children = {DxWriter::Dir("Effect", {DxWriter::File("ho_smoke05.BIN", smoke.Build()),
                                                          DxWriter::File("SwordLaser.BIN", sword.Build())})};
        const Bytes packed = LzWriter::Compress(global.Build(), 0xFE);
        VfsWriter data;
        data.AddFile("Global/Global.bin", std::string(packed.begin(), packed.end()));
        folder.Write("game/data.vfs", data.Build());
    }
};

TEST_F(ProgramEffects, TheStartUpBindsTheEffectClassTexturesThroughTheRegistryLoaders)
{
    WriteGlobalArchive();
    g_reportPath = folder.Path("report.txt");
    g_game = GameMainHooks();
    GameHookTable hooks = g_game;
    hooks.tick = Tick;
    ASSERT_EQ(Wait(StartWithHooks(20, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "effects");
    ASSERT_FALSE(ticks.empty()) << report;
    EXPECT_EQ(ticks.back(), "900 2 32 1 16 0") << report;
}

} // namespace

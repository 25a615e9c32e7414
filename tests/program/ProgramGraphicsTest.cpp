// The graphics services and the graphics emulation in the program: the application's init makes the
// services (buffer rings, quad renderer, font engine) before the game's init, which starts the emulation
// over the program's render device and graphics context through the render layer's set-up, so a frame's
// draws reach the picture with their constants and a frame-buffer copy reaches the game's texture object,
// and every tick ends with the render layer's frame end. The pipeline cache file built from the keys one run drew with is replayed at the next
// start, whose same frame then finds its pipelines instead of building them.
#include <cstdio>
#include <sstream>

#include "ProgramRun.h"
#include "game2/system/main/GameMain.h"
#include "support/engine/FakeGame.h"

namespace {

// Reads the frame's pixels back: drawn with GL.
class ProgramGraphics : public ProgramRun {
protected:
    ProgramGraphics() { DrawWithGl(); }
};

constexpr int kGameFrames = 3;

std::string Hex(uint32_t rgba)
{
    char text[9];
    snprintf(text, sizeof text, "%08x", rgba);
    return text;
}

TEST_F(ProgramGraphics, FramesDrawAndCopyThroughTheEmulationAndTheNextStartFindsTheirPipelinesInTheCacheFile)
{
    ASSERT_EQ(Wait(StartWithHooks(kGameFrames, FakeGameHooks(folder.Path("first.txt"), GameMainHooks()))), 0);
    const std::string first = folder.Read("first.txt");
    EXPECT_EQ(ReportOne(first, "start-pipelines"), "0") << first;
    // The application's init made and set up the graphics services before the game's init.
    EXPECT_EQ(ReportOne(first, "services-build"), "20210526");
    EXPECT_EQ(ReportOne(first, "services-quad-indices"), "made");
    EXPECT_EQ(ReportOne(first, "services-white-texture"), "made");
    EXPECT_EQ(ReportOne(first, "services-cff-hinting"), "1") << "Adobe hinting set by the services' init";
    EXPECT_EQ(ReportOne(first, "start-scissor"), "0,0,640,480") << "the render layer's start-up scissor";
    EXPECT_EQ(ReportOne(first, "frame-ends"), "2") << "one render-layer frame end per tick";
    EXPECT_EQ(ReportOne(first, "copy-quad"), Hex(kFakeGameQuadColour)) << "drawn where its constants put it, copied";
    EXPECT_EQ(ReportOne(first, "copy-clear"), Hex(kFakeGameClearColour)) << "the emulation's copy-clear colour";
    const std::vector<std::string> keys = ReportValues(first, "key");
    ASSERT_FALSE(keys.empty()) << first;
    EXPECT_EQ(ReportOne(first, "frame-pipelines"), std::to_string(keys.size()));

    std::string list = "# the keys the first run drew with\n";
    for (const std::string& key : keys)
        list += key + "\n";
    folder.Write("keys.txt", list);
    folder.Write("game/Shaders/.keep", "");
    ASSERT_EQ(Wait(StartTool({program_paths::kPipelineCacheTool, "--templates", program_paths::kTemplateFolder,
                              "--out", folder.Path("game/Shaders/pipeline.win32.cache"), folder.Path("keys.txt")})),
              0);

    ASSERT_EQ(Wait(StartWithHooks(kGameFrames, FakeGameHooks(folder.Path("second.txt"), GameMainHooks()))), 0);
    const std::string second = folder.Read("second.txt");
    EXPECT_EQ(ReportOne(second, "start-pipelines"), std::to_string(keys.size())) << "replayed at start-up";
    EXPECT_EQ(ReportOne(second, "frame-pipelines"), std::to_string(keys.size())) << "found, none built";
    EXPECT_EQ(ReportValues(second, "key"), keys);
    EXPECT_EQ(ReportOne(second, "copy-quad"), Hex(kFakeGameQuadColour)) << "drawn by the replayed shaders";
    EXPECT_EQ(ReportOne(second, "copy-clear"), Hex(kFakeGameClearColour));
}

} // namespace

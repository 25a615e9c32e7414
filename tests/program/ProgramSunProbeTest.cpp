// The sun's probes in the program: the game's set-up installs its probe, and a sun made while the fake game
// draws copies the frame's pixel under itself through the frame presenter and reads it back from the render
// thread. The fake game's quad covers the leftmost eight device columns (green 192) of a frame cleared to a
// green of 32, which is not above the visibility threshold.
#include <cstdio>

#include "ProgramRun.h"
#include "console/gx/GxScreen.h"
#include "game2/stage/GameStageSunProbe.h"
#include "game2/stage/StageSun.h"
#include "game2/system/main/GameMain.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/engine/FakeGame.h"

namespace {

// Reads the frame's pixels back: drawn with GL.
class ProgramSunProbe : public ProgramRun {
protected:
    ProgramSunProbe() { DrawWithGl(); }
};

std::string Hex(const uint8_t (&rgba)[4])
{
    char text[9];
    snprintf(text, sizeof(text), "%02X%02X%02X%02X", rgba[0], rgba[1], rgba[2], rgba[3]);
    return text;
}

// The 640 x 480 screen x of the middle of a device column.
float ScreenX(uint32_t column)
{
    return (float(column) + 0.5f) * 640.0f / float(GxGetScreenMetrics().windowWidth);
}

std::vector<std::string> ProbeSun()
{
    std::vector<std::string> lines;
    // A probe of its own, read directly: the copied pixels themselves.
    GameStageSunProbe own;
    lines.push_back(std::string("own-textures ") + (own.CreateTextures() ? "made" : "none"));
    const struct {
        const char* name;
        uint32_t column;
    } places[] = {{"quad", 3}, {"clear", 12}};
    for (const auto& p : places) {
        own.CopyPixel(0, ScreenX(p.column), 240.0f);
        uint8_t rgba[4] = {};
        own.ReadPixel(0, rgba);
        lines.push_back(std::string("pixel-") + p.name + " " + Hex(rgba));
    }
    own.ReleaseTextures();

    // Suns over the installed probe, with a view-projection that leaves positions as they are: the sun's
    // x is its screen x in -1..1, in front at depth -0.5.
    const GcRenderState saved = GcRender;
    Mtx44& m = GcRender.viewProjection;
    m = Mtx44{};
    m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
    for (const auto& p : places) {
        StageSun sun;
        sun.enabled = 1;
        sun.basePosition = {ScreenX(p.column) / 320.0f - 1.0f, 0.0f, -0.5f};
        // The second update reads the first frame's probe.
        for (int frame = 0; frame < 2; ++frame) {
            sun.DrawOcclusionProbe(nullptr);
            sun.UpdateVisibility(1.0f / 60.0f);
        }
        lines.push_back(std::string("sun-over-") + p.name + " " + (sun.fadeTime > 0.0f ? "visible" : "covered"));
    }
    GcRender = saved;
    return lines;
}

TEST_F(ProgramSunProbe, TheInstalledProbeCopiesThePixelUnderTheSunAndReadsItBackInTheSameCall)
{
    ASSERT_EQ(Wait(StartWithHooks(3, FakeGameHooks(folder.Path("report.txt"), GameMainHooks(), ProbeSun))), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "own-textures"), "made") << report;
    EXPECT_EQ(ReportOne(report, "pixel-quad"), "20C040FF") << "the one pixel at the copy's corner, in the quad";
    EXPECT_EQ(ReportOne(report, "pixel-clear"), "102030FF") << "and right of it, the cleared frame";
    EXPECT_EQ(ReportOne(report, "sun-over-quad"), "visible");
    EXPECT_EQ(ReportOne(report, "sun-over-clear"), "covered");
}

} // namespace

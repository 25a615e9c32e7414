// The anti-aliasing setting in the program, drawn with GL in a small window: a frame that the game draws
// with a hard slanted edge (white below black) is presented with that edge softened while "EnableAA" is 1
// (the default), and exactly as drawn while it is 0.
#include <SDL2/SDL.h>

#include <string>

#include "ProgramRun.h"
#include "engine/app/AppWindow.h"
#include "engine/app/MainLoop.h"
#include "console/gx/GxCopy.h"
#include "console/gx/GxPrimitive.h"
#include "console/gx/GxScreen.h"
#include "game2/system/main/GameMain.h"
#include "support/PresentedFrames.h"
#include "support/engine/GxDrawSetUp.h"

namespace program_anti_aliasing {
namespace {

constexpr int kSmoothWidth = 96;
constexpr int kSmoothHeight = 72;
// The window is made small on the first frame; the frame drawn later is presented at that size.
constexpr uint32_t kEdgeFrame = 4;
constexpr int kSmoothFrames = 6;

GameHookTable g_smoothGame;
std::string g_smoothShot;
uint32_t g_smoothFrames = 0;

// A white quad over the picture's lower part whose top side runs across it at a slant, rising to the left:
// each row of the picture it crosses steps it over by several pixels.
void DrawSlantedEdge()
{
    // Over the whole virtual screen, which the window's picture shows.
    GxSetClipSpaceView(GxGetScreenMetrics().virtualScreenWidth, 480);
    GxSetFlatDrawState();
    GxSetVertexColourOnly();
    constexpr uint32_t kWhite = 0xFFFFFFFF;
    GxBeginPrimitive(0x80, 0, 4);
    GxWrite3f32(-1, 0.2f, 0), GxWriteColor(kWhite);
    GxWrite3f32(1, -0.2f, 0), GxWriteColor(kWhite);
    GxWrite3f32(1, -1, 0), GxWriteColor(kWhite);
    GxWrite3f32(-1, -1, 0), GxWriteColor(kWhite);
    GxEnd();
}

bool SmoothTick()
{
    ++g_smoothFrames;
    const bool result = g_smoothGame.tick();
    if (g_smoothFrames == 1) {
        if (auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance()))
            SDL_SetWindowSize(reinterpret_cast<SDL_Window*>(window->GetWindowHandle()), kSmoothWidth, kSmoothHeight);
        GxSetCopyClear(0x000000FF, 0x00FFFFFF);
    }
    if (g_smoothFrames == kEdgeFrame) {
        DrawSlantedEdge();
        presented_frames::CaptureNext(g_smoothShot);
    }
    return result;
}

bool SmoothInit()
{
    presented_frames::Install();
    return g_smoothGame.init();
}

class ProgramAntiAliasing : public ProgramRun {
protected:
    ProgramAntiAliasing() { DrawWithGl(); }

    // The presented frame with the edge, under the setting.
    presented_frames::Frame Present(int antiAliasing)
    {
        folder.Write("saved/KVZ2/kvz2.ini",
                     "[Graphics]\nEnableFullScreen=0\nEnableAA=" + std::to_string(antiAliasing) + "\n");
        g_smoothShot = folder.Path("edge-" + std::to_string(antiAliasing) + ".ppm");
        g_smoothFrames = 0;
        g_smoothGame = GameMainHooks();
        GameHookTable hooks = g_smoothGame;
        hooks.init = SmoothInit;
        hooks.tick = SmoothTick;
        EXPECT_EQ(Wait(StartWithHooks(kSmoothFrames, hooks)), 0) << folder.Read("errors.txt");
        return presented_frames::ReadPresentedFrame(g_smoothShot);
    }
};

// The rows the edge crosses (black and white meet in them, or a pixel between black and white lies in them),
// those of them with such a pixel, and the columns that still run from black at the top to white at the
// bottom.
struct EdgeCount {
    int edgeRows = 0;
    int softRows = 0;
    int columnsBlackToWhite = 0;
};

EdgeCount CountEdge(const presented_frames::Frame& frame)
{
    EdgeCount count;
    for (int y = 0; y < frame.height; ++y) {
        bool black = false, white = false, between = false;
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t red = frame.At(x, y)[0];
            black = black || red <= 8;
            white = white || red >= 247;
            between = between || (red > 8 && red < 247);
        }
        count.edgeRows += (black && white) || between ? 1 : 0;
        count.softRows += between ? 1 : 0;
    }
    for (int x = 0; x < frame.width; ++x)
        count.columnsBlackToWhite += frame.At(x, 0)[0] <= 8 && frame.At(x, frame.height - 1)[0] >= 247 ? 1 : 0;
    return count;
}

TEST_F(ProgramAntiAliasing, ASlantedEdgeIsSoftenedWithTheSettingOnAndPresentedAsDrawnWithItOff)
{
    const presented_frames::Frame off = Present(0);
    ASSERT_EQ(off.width, kSmoothWidth) << folder.Read("errors.txt");
    ASSERT_EQ(off.height, kSmoothHeight);
    const EdgeCount hard = CountEdge(off);
    EXPECT_EQ(hard.columnsBlackToWhite, kSmoothWidth);
    // The edge rises 0.4 of the picture's height across it: it crosses about 14 rows.
    EXPECT_GE(hard.edgeRows, 10);
    EXPECT_EQ(hard.softRows, 0) << "without the pass every pixel is the quad's or the clear colour";

    const presented_frames::Frame on = Present(1);
    ASSERT_EQ(on.width, kSmoothWidth) << folder.Read("errors.txt");
    ASSERT_EQ(on.height, kSmoothHeight);
    const EdgeCount soft = CountEdge(on);
    EXPECT_EQ(soft.columnsBlackToWhite, kSmoothWidth) << "the picture away from the edge is untouched";
    // The window draws at its own size, where the pass blends a pixel of the edge with its neighbours: the
    // blended rows are the edge's and at most one more at each of its ends.
    EXPECT_GE(soft.edgeRows, hard.edgeRows);
    EXPECT_LE(soft.edgeRows, hard.edgeRows + 2);
    EXPECT_EQ(soft.softRows, soft.edgeRows) << "the pass blends the edge's step in every row it crosses";
}

} // namespace
} // namespace program_anti_aliasing

// What a player sees of the loading screen's close into play, drawn on GL: a new user's first run into the
// first stage (the logos and the opening lead straight into play), and the walk on into the boss's arena. The
// screen's closing picture is the new stage's first frame as a two-tone silhouette in the screen's dark red,
// over the stage darkened behind it: read back half way through the close, the parts of the stage that are
// dark once the screen has gone (the sky, the ground) are tinted red, and the bright ones (the far wall) show
// through untinted.
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include <unistd.h>

#include <SDL2/SDL.h>

#include "ProgramSampleRun.h"
#include "SampleGameDriver.h"
#include "SamplePlayPad.h"
#include "engine/app/AppWindow.h"
#include "game2/system/main/GameMain.h"
#include "game2/ui/screens/NowLoading.h"
#include "support/PresentedFrames.h"

namespace program_sample_fade {
namespace {

constexpr int kFadeWidth = 320;
constexpr int kFadeHeight = 240;
constexpr int32_t kFadeTickLimit = 4000;
// The ticks after the screen has gone at which the stage is read back as it then shows.
constexpr int32_t kSettledTicks = 10;

enum class FadeInto { FirstStage, BossArena };

const char* FadeIntoName(FadeInto into)
{
    return into == FadeInto::FirstStage ? "FirstStage" : "BossArena";
}

void PrintTo(FadeInto into, std::ostream* out)
{
    *out << FadeIntoName(into);
}

GameHookTable g_fadeGame;
sample_game::SampleGameDriver g_fadeDriver;
std::string g_fadeFrames;
bool g_fadeResized = false;
// The loading screens' closes seen so far, and the one whose frames are kept (1 the first stage's, 2 the arena's).
int32_t g_closesSeen = 0;
int32_t g_closeWanted = 1;
bool g_inClose = false;
// 0 nothing kept yet, 1 the closing picture asked for, 2 the screen gone, 3 the settled stage asked for.
int32_t g_fadeStep = 0;
int32_t g_goneAt = 0;
int32_t g_fadeTick = 0;

bool FadeInit()
{
    presented_frames::Install();
    return g_fadeGame.init == nullptr || g_fadeGame.init();
}

bool FadeTick()
{
    const bool result = g_fadeGame.tick();
    ++g_fadeTick;
    // The window starts at the desktop's size; the player makes it small, as a user drags its frame.
    if (auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance()); window != nullptr && !g_fadeResized) {
        SDL_SetWindowSize(reinterpret_cast<SDL_Window*>(window->GetWindowHandle()), kFadeWidth, kFadeHeight);
        g_fadeResized = true;
    }
    // Into the arena the stick walks the player to the first stage's exit once the sword is out there.
    const Player* player = g_fadeDriver.Step();
    if (g_closeWanted == 2 && g_closesSeen == 1 && player != nullptr &&
        sample_game::SampleGameDriver::SwordReady(*player))
        sample_play_pad::SteerToward(*player, {sample_game::kExitArea.x, player->position.y, sample_game::kExitArea.z});
    const NowLoading* loading = NowLoading::Instance();
    const bool closing = loading != nullptr && loading->state == NowLoading::kClosingPicture;
    if (closing && !g_inClose)
        ++g_closesSeen;
    g_inClose = closing;
    const bool wanted = g_closesSeen == g_closeWanted;
    // Half way through the close: the picture at half its alpha over the stage.
    if (wanted && g_fadeStep == 0 && closing && loading->fadeLength != 0 &&
        loading->fadeCounter * 2 >= loading->fadeLength && !presented_frames::Pending()) {
        presented_frames::CaptureNext(g_fadeFrames + ".closing.ppm");
        g_fadeStep = 1;
    }
    if (g_fadeStep == 1 && loading == nullptr) {
        g_fadeStep = 2;
        g_goneAt = g_fadeTick;
    }
    if (g_fadeStep == 2 && g_fadeTick >= g_goneAt + kSettledTicks && !presented_frames::Pending()) {
        presented_frames::CaptureNext(g_fadeFrames + ".settled.ppm");
        g_fadeStep = 3;
    }
    if ((g_fadeStep == 3 && !presented_frames::Pending()) || g_fadeTick >= kFadeTickLimit)
        _exit(0);
    return result;
}

bool RedTinted(const uint8_t* p)
{
    return p[0] > std::max(p[1], p[2]) + 25;
}

int Brightness(const uint8_t* p)
{
    return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
}

// Natively each run takes about 10 s.
class ProgramSampleFadeDrawn : public ProgramSampleRun, public ::testing::WithParamInterface<FadeInto> {
protected:
    ProgramSampleFadeDrawn() : ProgramSampleRun(SampleStart::FirstRun) { DrawWithGl(); }
};

TEST_P(ProgramSampleFadeDrawn, TheLoadingScreensCloseTintsTheNewStagesDarkPartsAndLetsItsBrightOnesShowThrough)
{
    // The read-back looks at the picture as the game drew it; the anti-aliasing pass, which blends every edge
    // it finds with what lies beside it, is shown by its own run.
    folder.Write("saved/KVZ2/kvz2.ini", "[Graphics]\nEnableFullScreen=0\nEnableAA=0\n");
    g_fadeGame = GameMainHooks();
    g_fadeDriver = sample_game::SampleGameDriver();
    g_fadeFrames = folder.Path("fade");
    g_fadeResized = g_inClose = false;
    g_closesSeen = g_fadeStep = g_goneAt = g_fadeTick = 0;
    g_closeWanted = GetParam() == FadeInto::FirstStage ? 1 : 2;
    GameHookTable hooks = g_fadeGame;
    hooks.init = FadeInit;
    hooks.tick = FadeTick;
    EXPECT_EQ(Wait(StartWithHooks(kFadeTickLimit + 1000, hooks)), 0) << folder.Read("errors.txt");
    const presented_frames::Frame closing = presented_frames::ReadPresentedFrame(g_fadeFrames + ".closing.ppm");
    const presented_frames::Frame settled = presented_frames::ReadPresentedFrame(g_fadeFrames + ".settled.ppm");
    ASSERT_EQ(closing.width, kFadeWidth) << "the close was read back\n" << folder.Read("errors.txt");
    ASSERT_EQ(settled.width, kFadeWidth) << "the stage was read back after the close";

    // Where the settled stage is bright, the closing picture shows it darkened, not red; where it is dark, red.
    int bright = 0, brightRed = 0, dark = 0, darkRed = 0;
    for (int y = 0; y < kFadeHeight; ++y)
        for (int x = 0; x < kFadeWidth; ++x) {
            const int after = Brightness(settled.At(x, y));
            const bool red = RedTinted(closing.At(x, y));
            if (after > 200) {
                ++bright;
                brightRed += red ? 1 : 0;
            } else if (after < 110) {
                ++dark;
                darkRed += red ? 1 : 0;
            }
        }
    ASSERT_GT(bright, kFadeWidth * kFadeHeight / 20) << "the stage shows bright parts";
    ASSERT_GT(dark, kFadeWidth * kFadeHeight / 20) << "the stage shows dark parts";
    EXPECT_LT(brightRed, bright / 10) << brightRed << " of the " << bright << " bright pixels tinted";
    EXPECT_GT(darkRed, dark / 2) << darkRed << " of the " << dark << " dark pixels tinted";
}

INSTANTIATE_TEST_SUITE_P(, ProgramSampleFadeDrawn, ::testing::Values(FadeInto::FirstStage, FadeInto::BossArena),
                         [](const ::testing::TestParamInfo<FadeInto>& info) { return FadeIntoName(info.param); });

} // namespace
} // namespace program_sample_fade

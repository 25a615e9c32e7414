// The sample's screens as a player sees them: the frames presented to a small window (320 x 240, as the
// play read-back does), drawn at its size, at the title's menu and with the pause menu open in play, read
// back and searched for the menus' words where their labels lie and for the title image's colour.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include <SDL2/SDL.h>

#include "PresentedFrameBoxes.h"
#include "ProgramRun.h"
#include "SampleScreenScenes.h"
#include "engine/app/AppWindow.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/sysmes/SysFont.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "support/PresentedFrames.h"
#include "support/Zlib.h"
#include "support/game2/SampleGameNames.h"
#include "support/game2/SaveFileWriter.h"

namespace program_sample_screens {
namespace {

constexpr int kScreensWidth = 320;
constexpr int kScreensHeight = 240;
// The pause menu's tabs, top to bottom.
const std::string kPauseTabs[] = {"MAP", "STATUS", "DATA", "CONFIG", "TITLE SCREEN", "CLOSE"};

GameHookTable g_screensGame;
std::string g_screenFrame;
std::string g_screensReport;
bool g_screensResized = false;
sample_game::TitleScene g_titleScene;
sample_game::PauseScene g_pauseScene;
// Whether the scene's frame has been asked for.
bool g_screenArmed = false;

using frame_boxes::BoxCounts;
using frame_boxes::CommonestColour;
using frame_boxes::CountBox;
using frame_boxes::LetterBoxes;
using frame_boxes::WindowBox;

WindowBox ToWindow(float x0, float y0, float x1, float y1)
{
    return frame_boxes::ToWindow(x0, y0, x1, y1, kScreensWidth, kScreensHeight);
}

void ScreensLine(const std::string& name, const WindowBox& box)
{
    if (FILE* report = std::fopen(g_screensReport.c_str(), "a")) {
        std::fprintf(report, "%s %d %d %d %d\n", name.c_str(), box.left, box.top, box.right, box.bottom);
        std::fclose(report);
    }
}

WindowBox ReadBox(const std::string& report, const std::string& name)
{
    WindowBox box;
    std::istringstream(ReportOne(report, name)) >> box.left >> box.top >> box.right >> box.bottom;
    return box;
}

// Within 8 of the colour in every channel.
auto Near(const uint8_t (&rgb)[3])
{
    return [&rgb](const uint8_t* p) {
        return std::abs(p[0] - rgb[0]) <= 8 && std::abs(p[1] - rgb[1]) <= 8 && std::abs(p[2] - rgb[2]) <= 8;
    };
}

// A pixel of a word drawn in the colour over a box's background: the 2D draws' units are half a pixel here,
// so a letter's stroke covers only part of most pixels it crosses, which then hold the colour blended over
// the background (the box's commonest colour) rather than the colour itself. It counts where the blend
// gives the colour at least 40% and lies within 16 of the line from the background to the colour in every
// channel: a grey word over the dimmed stage is told from the red ones and from the snowflakes behind it.
auto BlendedOver(const presented_frames::Frame& frame, const WindowBox& box, const uint8_t (&rgb)[3])
{
    return [&rgb, background = CommonestColour(frame, box)](const uint8_t* p) {
        double toward = 0, length = 0;
        for (int i = 0; i < 3; ++i) {
            toward += double(p[i] - background[i]) * double(rgb[i] - background[i]);
            length += double(rgb[i] - background[i]) * double(rgb[i] - background[i]);
        }
        const double share = length > 0 ? toward / length : 0;
        if (share < 0.4)
            return false;
        for (int i = 0; i < 3; ++i)
            if (std::abs(double(p[i]) - (background[i] + share * double(rgb[i] - background[i]))) > 16.0)
                return false;
        return true;
    };
}

// The white of the system fonts' strokes, dimmed where a thin stroke covers part of a pixel: bright and grey.
bool Stroke(const uint8_t* p)
{
    const int low = std::min({p[0], p[1], p[2]}), high = std::max({p[0], p[1], p[2]});
    return low > 100 && high - low < 12;
}

// A box that a line of words fills: strokes with gaps between them (not a filled box, not nothing) from its
// first letter to its last, in a good share of its columns (at this size a thin stroke may fall between
// two pixel columns).
template <typename Pick>
void ExpectWordsIn(const presented_frames::Frame& frame, const WindowBox& box, const Pick& pick,
                   const std::string& what)
{
    const BoxCounts counts = CountBox(frame, box, pick);
    ASSERT_GT(counts.area, 100) << what;
    EXPECT_GT(counts.picked, counts.area / 20) << what;
    EXPECT_LT(counts.picked, counts.area / 2) << what;
    EXPECT_LE(counts.firstColumn - box.left, 2) << what;
    EXPECT_LE(box.right - counts.lastColumn, 4) << what;
    EXPECT_GT(counts.columns, (box.right - box.left) / 3) << what;
}

// A pixel that a white stroke touches over a dark background, or a red one over any of the stage's: a
// letter is told by all the pixels its strokes cover even in part. (The grey MAP tab lies over the sky alone,
// where the words' own pick tells its letters.)
bool Touched(const uint8_t* p)
{
    const int low = std::min({p[0], p[1], p[2]}), high = std::max({p[0], p[1], p[2]});
    return low > 50 && high - low < 12;
}

bool RedTouched(const uint8_t* p)
{
    return p[0] > std::max(p[1], p[2]) + 24;
}

// Every letter of a line of words stands on the line at the font's size: as many letters as the words have
// (a sign drawn into a letter's cell would make one more, or widen it), each reaching from the line's top
// row to its bottom row, within a pixel.
template <typename Pick>
void ExpectLettersOnOneLine(const presented_frames::Frame& frame, const WindowBox& box, const std::string& words,
                            const Pick& pick)
{
    const std::vector<WindowBox> letters = LetterBoxes(frame, box, pick);
    std::ostringstream found;
    for (const WindowBox& letter : letters)
        found << " (" << letter.left << "," << letter.top << ")-(" << letter.right << "," << letter.bottom << ")";
    const std::string where = words + " in (" + std::to_string(box.left) + "," + std::to_string(box.top) + ")-(" +
                              std::to_string(box.right) + "," + std::to_string(box.bottom) + "):" + found.str();
    const size_t count = size_t(std::count_if(words.begin(), words.end(), [](char c) { return c != ' '; }));
    ASSERT_EQ(letters.size(), count) << where;
    for (size_t i = 1; i < letters.size(); ++i) {
        EXPECT_LE(std::abs(letters[i].top - letters[0].top), 1) << where << ": letter " << i << " stands higher or lower";
        EXPECT_LE(std::abs(letters[i].bottom - letters[0].bottom), 1) << where << ": letter " << i << " ends higher or lower";
    }
}

// The window starts at the desktop's size; the player makes it small, as a user drags its frame.
void ShrinkWindow()
{
    if (auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance()); window != nullptr && !g_screensResized) {
        SDL_SetWindowSize(reinterpret_cast<SDL_Window*>(window->GetWindowHandle()), kScreensWidth, kScreensHeight);
        g_screensResized = true;
    }
}

bool ScreensInit()
{
    presented_frames::Install();
    return g_screensGame.init == nullptr || g_screensGame.init();
}

// Once the scene shows, the next presented frame is kept; the run ends once it is on disk.
void KeepFrameOnceShown(bool shows)
{
    if (shows) {
        presented_frames::CaptureNext(g_screenFrame);
        g_screenArmed = true;
    }
    if (g_screenArmed && !presented_frames::Pending())
        _exit(0);
}

// Where the frame shows NEW GAME (the label's corner and its text's size) and the logo.
void RecordTitle(const BwTitle& title)
{
    const ScreenLabel& label = title.labels[BwTitle::kNewGame];
    const float width = MeasureSysText("NEW GAME", 1, label.scale, 0);
    const float height = MeasureSysTextHeight("NEW GAME", 1, label.scale);
    ScreensLine("newgame", ToWindow(label.x, label.y, label.x + width, label.y + height));
    // The line's own rows: the menu's rows lie closer than the font's row height at the menu's scale.
    const float nextRow = title.labels[BwTitle::kLoadGame].y;
    ScreensLine("newgameline", ToWindow(label.x, label.y, label.x + width, std::min(label.y + height, nextRow)));
    const ScreenLabel& line = title.labels[BwTitle::kTitleLine];
    ScreensLine("titleline", ToWindow(line.x, line.y, line.x + MeasureSysText("KVZ 2", 0, line.scale, 0),
                                      line.y + MeasureSysTextHeight("KVZ 2", 0, line.scale)));
    const ScreenSprite& logo = title.logo;
    ScreensLine("logo", ToWindow(logo.x, logo.y, logo.x + logo.width, logo.y + logo.height));
}

// Where the frame shows each tab's words, and in which colour.
void RecordPauseMenu(const YbInGameMenu& menu)
{
    for (int32_t i = 0; i < menu.LabelCount(); ++i) {
        const TextLabel& label = menu.Label(i);
        if (label.text == nullptr)
            continue;
        const std::string tab = label.text;
        if (std::find(std::begin(kPauseTabs), std::end(kPauseTabs), tab) == std::end(kPauseTabs))
            continue;
        char colour[16];
        std::snprintf(colour, sizeof colour, "%08X", unsigned(label.colour));
        ScreensLine(tab + " " + colour,
                    ToWindow(label.x, label.y, label.x + label.GetWidth(), label.y + label.GetHeight()));
    }
    const StatusWindow& help = menu.helpBar;
    const float top = help.windowPos.y + help.yOffset;
    ScreensLine("help", ToWindow(help.windowPos.x, top, help.windowPos.x + help.windowSize.x, top + help.windowSize.y));
}

bool TitleTick()
{
    const bool result = g_screensGame.tick();
    ShrinkWindow();
    const bool shows = g_titleScene.Step();
    if (shows)
        RecordTitle(*g_titleScene.Title());
    KeepFrameOnceShown(shows);
    return result;
}

bool PauseTick()
{
    const bool result = g_screensGame.tick();
    ShrinkWindow();
    const bool shows = g_pauseScene.Step();
    if (shows)
        RecordPauseMenu(*g_pauseScene.Menu());
    KeepFrameOnceShown(shows);
    return result;
}

// Natively the title's run takes about 2 s and the pause menu's about 9 s.
class ProgramSampleScreens : public ProgramRun {
protected:
    ProgramSampleScreens() { DrawWithGl(); }
    void SetUp() override
    {
        ProgramRun::SetUp();
        ASSERT_EQ(CopySampleDataSet(), "");
        // A save whose first slot is in use: the title opens on its menu rather than a new game.
        const std::vector<uint8_t> file =
            SaveFileBytes([](SaveImage& image) { image.SetSlotState(0, kSlotSavedLast); });
        folder.Write("saved/KVZ2/saves/savedata.bin", ZlibCompress(std::string(file.begin(), file.end())));
        // The read-back looks at the picture as the game drew it; the anti-aliasing pass, which blends every edge
        // it finds with what lies beside it, is shown by its own run.
        folder.Write("saved/KVZ2/kvz2.ini", "[Graphics]\nEnableFullScreen=0\nEnableAA=0\n");
        g_screensGame = GameMainHooks();
        g_screensResized = g_screenArmed = false;
    }

    // Runs the sample with the tick hook until it has kept its frame (in the test's folder, under name) and
    // reads the frame back.
    presented_frames::Frame RunToFrame(bool (*tick)(), const std::string& name)
    {
        g_screenFrame = folder.Path(name);
        g_screensReport = folder.Path("report.txt");
        GameHookTable hooks = g_screensGame;
        hooks.init = ScreensInit;
        hooks.tick = tick;
        EXPECT_EQ(Wait(StartWithHooks(3000, hooks)), 0) << folder.Read("errors.txt");
        return presented_frames::ReadPresentedFrame(g_screenFrame);
    }
};

TEST_F(ProgramSampleScreens, TheTitlesPresentedFrameShowsItsImageAndItsWordsWithTheirLettersOnTheirLines)
{
    g_titleScene = sample_game::TitleScene();
    const presented_frames::Frame frame = RunToFrame(TitleTick, "title.ppm");
    ASSERT_EQ(frame.width, kScreensWidth) << folder.Read("errors.txt");
    ASSERT_EQ(frame.height, kScreensHeight);
    const std::string report = folder.Read("report.txt");

    // The logo's rectangle is the logo image's colour nearly throughout.
    const WindowBox logo = ReadBox(report, "logo");
    const BoxCounts inLogo = CountBox(frame, logo, Near(sample_game::kTitleColours[0]));
    ASSERT_GT(inLogo.area, 100) << report;
    EXPECT_GT(inLogo.picked, inLogo.area * 9 / 10);
    // NEW GAME's box holds the words' white strokes; beside the box, on its upper rows (LOAD GAME, a letter
    // longer, begins just below), the frame's dark inside holds none.
    const WindowBox words = ReadBox(report, "newgame");
    ExpectWordsIn(frame, words, Stroke, "NEW GAME\n" + report);
    const int beside = words.right - words.left;
    const WindowBox besideWords = {words.right + 2, words.top, words.right + beside,
                                   (words.top + 3 * words.bottom) / 4};
    EXPECT_EQ(CountBox(frame, besideWords, Stroke).picked, 0);
    // The words' letters stand on their lines: the menu's in the small font, the title's in the large one.
    // Each letter is told by every pixel its strokes touch.
    ExpectLettersOnOneLine(frame, ReadBox(report, "newgameline"), "NEW GAME", Touched);
    ExpectLettersOnOneLine(frame, ReadBox(report, "titleline"), "KVZ 2", RedTouched);
}

TEST_F(ProgramSampleScreens, ThePauseMenusPresentedFrameShowsItsWordsOnTheirLinesTheKeyHelpFrameAndTheMoneyCounter)
{
    g_pauseScene = sample_game::PauseScene();
    const presented_frames::Frame frame = RunToFrame(PauseTick, "pause.ppm");
    ASSERT_EQ(frame.width, kScreensWidth) << folder.Read("errors.txt");
    ASSERT_EQ(frame.height, kScreensHeight);
    const std::string report = folder.Read("report.txt");

    // Each tab's box holds its words' strokes in the tab's colour (blended over what lies behind, where a
    // stroke covers part of a pixel): red, MAP's too, since the stage has a map to show.
    for (const std::string& tab : kPauseTabs) {
        const std::vector<std::string> lines = ReportValues(report, tab);
        ASSERT_EQ(lines.size(), 1u) << tab << "\n" << report;
        unsigned colour = 0;
        std::istringstream line(lines[0]);
        line >> std::hex >> colour >> std::dec;
        WindowBox box;
        line >> box.left >> box.top >> box.right >> box.bottom;
        const uint8_t rgb[3] = {uint8_t(colour >> 24), uint8_t(colour >> 16), uint8_t(colour >> 8)};
        EXPECT_EQ(colour, YbInGameMenu::kRed) << tab;
        ExpectWordsIn(frame, box, BlendedOver(frame, box, rgb), tab + "\n" + report);
        if (tab == "MAP")
            ExpectLettersOnOneLine(frame, box, tab, BlendedOver(frame, box, rgb));
        else
            ExpectLettersOnOneLine(frame, box, tab, RedTouched);
    }
    // The heads-up display's money counter shows with the menu: its panel, low on the right, holds the
    // digits' white strokes. The panel is blended over the stage (its alpha follows the counter's slide),
    // so it is found by its hue: blue well above red and green, as nothing else low in the frame is.
    WindowBox panel = {kScreensWidth, kScreensHeight, 0, 0};
    static_assert(sample_game::kMoneyPanelColour[2] > sample_game::kMoneyPanelColour[0] + 50);
    const auto onPanel = [](const uint8_t* p) { return p[2] > p[0] + 30 && p[2] > p[1] + 18; };
    int panelPixels = 0;
    for (int y = frame.height * 3 / 4; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (onPanel(frame.At(x, y))) {
                ++panelPixels;
                panel = {std::min(panel.left, x), std::min(panel.top, y), std::max(panel.right, x + 1),
                         std::max(panel.bottom, y + 1)};
            }
    ASSERT_GT(panelPixels, 300);
    EXPECT_GT(panel.left, kScreensWidth / 2);
    // The key-help line sits in its window's frame: the frame's fill, blended at the window's opacity over
    // the dimmed stage, covers most of the window's box (the line's words and button pictures the rest).
    const WindowBox help = ReadBox(report, "help");
    static_assert(sample_game::kKeyHelpFrameColour[0] > sample_game::kKeyHelpFrameColour[1] + 60);
    static_assert(sample_game::kKeyHelpFrameColour[2] > sample_game::kKeyHelpFrameColour[1] + 60);
    const BoxCounts frameFill =
        CountBox(frame, help, [](const uint8_t* p) { return p[0] > p[1] + 40 && p[2] > p[1] + 40; });
    ASSERT_GT(frameFill.area, 100) << report;
    EXPECT_GT(frameFill.picked, frameFill.area / 2) << report;
    // Lighter than the panel's own colour by 30 in red and green: the digits' white, blended as the panel
    // is and, where a thin stroke covers part of a pixel, with the panel. The strokes run across more than
    // a third of the panel (a stroke may fall between two pixel columns, leaving a column without one).
    const std::array<int, 3> fill = CommonestColour(frame, panel);
    const auto digitStroke = [&fill](const uint8_t* p) { return p[0] > fill[0] + 30 && p[1] > fill[1] + 30; };
    const BoxCounts digits = CountBox(frame, panel, digitStroke);
    EXPECT_GT(digits.picked, 20);
    EXPECT_GT(digits.lastColumn - digits.firstColumn, (panel.right - panel.left) / 3);
}

} // namespace
} // namespace program_sample_screens

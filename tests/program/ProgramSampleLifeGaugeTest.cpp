// What a player sees of the heads-up life gauge, played from the program's start on the sample's data set
// with only the pad, both after a save (NEW GAME on the title) and on a first run without one (the logos and
// the opening lead into play): the sword drawn, whose show ends by putting up the player's status. In
// the first run the stick walks the player into the fight's area (which sets the grunts on it) and then
// up to the nearest grunt until a blow lands; the gauge, drawn full until then, draws the lowered life. In
// the second, drawn on GL, the stick walks on into the wound's area, which leaves the player a sliver of
// life: the presented heart is full before, beating as solid as at rest, and has one full cell left after, and
// the battery gauge that came up with it shows its fill bar.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL2/SDL.h>

#include "ProgramSampleRun.h"
#include "SampleGameDriver.h"
#include "SampleGrunts.h"
#include "SamplePlayPad.h"
#include "engine/app/AppWindow.h"
#include "game2/actor/ActorList.h"
#include "game2/enemy/Zako.h"
#include "game2/player/Player.h"
#include "game2/system/main/GameMain.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "support/PresentedFrames.h"
#include "support/game2/SampleGameNames.h"

namespace program_sample_life_gauge {
namespace {

constexpr int32_t kLifeElement = 0;
constexpr int32_t kBatteryElement = 2;
constexpr int32_t kGaugeCells = 34;

std::string g_gaugeReport;
GameHookTable g_gaugeGame;
sample_game::SampleGameDriver g_gaugeDriver;
int32_t g_gaugeTick = 0;

void GaugeLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_gaugeReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

const LifeGauge* ShownLifeGauge()
{
    const ScreenStatus* hud = StageScreenStatus();
    return hud != nullptr && hud->elements != nullptr && hud->IsElementShown(kLifeElement) ? &hud->elements->life
                                                                                           : nullptr;
}

// The places near which the heads-up display puts the gauges away, so that the place's button starts its action.
constexpr sample_game::Place kGaugesPutAway[] = {{sample_game::kEventArea, sample_game::kEventAreaRadius},
                                                 {sample_game::kSavePoint, sample_game::kSavePointRadius}};

// The stick: once the sword is out, into the fight's area (which arms the grunts), then toward the wound's area
// or the nearest grunt, off the other pads, standing once within reach.
class GaugeWalk {
public:
    enum class Goal { Wound, Grunt };

    explicit GaugeWalk(Goal goal) : goal_(goal) {}

    // Each tick once the sword is out.
    void Step(const Player& player)
    {
        Vec3 to = {sample_game::kFightArea.x, player.position.y, sample_game::kFightArea.z};
        float reach = 2.0f;
        if (std::hypot(to.x - player.position.x, to.z - player.position.z) < 0.5f * sample_game::kFightAreaRadius)
            armed_ = true;
        if (armed_ && goal_ == Goal::Wound) {
            to = {sample_game::kWoundArea.x, player.position.y, sample_game::kWoundArea.z};
            reach = 0.5f * sample_game::kWoundAreaRadius;
        } else if (armed_) {
            // A grunt followed over the exit's pad would take the walk to the boss's arena, whose poison then
            // wears the life down before any grunt's blow; near the event area or the save point the display
            // puts the gauges away.
            if (sample_game::SteerOffThePads(player) ||
                sample_game::SteerAwayFrom(player, sample_game::PlaceNear(player, kGaugesPutAway)))
                return;
            float nearest = 1e9f;
            for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
                if (const Zako* grunt = AsZako(actor)) {
                    const float d = std::hypot(grunt->position.x - player.position.x,
                                               grunt->position.z - player.position.z);
                    if (d < nearest) {
                        nearest = d;
                        to = {grunt->position.x, player.position.y, grunt->position.z};
                    }
                }
            reach = 2.0f * sample_game::kGruntHalfWidth + 1.0f;
        }
        if (std::hypot(to.x - player.position.x, to.z - player.position.z) > reach)
            sample_play_pad::SteerToward(player, to);
    }

private:
    Goal goal_;
    bool armed_ = false;
};

GaugeWalk g_gaugeWalk(GaugeWalk::Goal::Grunt);

// --- the blow's run, on the null device ---

constexpr int32_t kBlowTickLimit = 7000;
// The ticks the run watches after the first blow.
constexpr int32_t kWatchAfterBlow = 30;
int32_t g_blowAt = 0;

// Each play tick:
//   play READY LIFE MAXLIFE SHOWN WIDGETSTATE FILLED
// with whether the sword is out and its show over, the player's life, whether the display shows its life
// gauge, the gauge widget's state and the cells its last draw filled (-1 -1 while it is not shown).
bool BlowTick()
{
    const bool result = g_gaugeGame.tick();
    ++g_gaugeTick;
    const Player* player = g_gaugeDriver.Step();
    if (player != nullptr) {
        const bool ready = sample_game::SampleGameDriver::SwordReady(*player);
        const LifeGauge* gauge = ShownLifeGauge();
        std::ostringstream line;
        line << "play " << ready << " " << player->life << " " << player->maxLife << " " << (gauge != nullptr) << " "
             << (gauge != nullptr ? gauge->phase.state : -1) << " " << (gauge != nullptr ? gauge->filled : -1);
        GaugeLine(line.str());
        if (ready)
            g_gaugeWalk.Step(*player);
        if (g_blowAt == 0 && player->life < player->maxLife)
            g_blowAt = g_gaugeTick;
    }
    if ((g_blowAt != 0 && g_gaugeTick >= g_blowAt + kWatchAfterBlow) || g_gaugeTick >= kBlowTickLimit)
        _exit(0);
    return result;
}

struct PlayLine {
    bool ready = false;
    float life = 0.0f, maxLife = 0.0f;
    bool shown = false;
    int32_t widgetState = -1, filled = -1;
};

std::vector<PlayLine> ReadPlay(const std::string& report)
{
    std::vector<PlayLine> lines;
    for (const std::string& text : ReportValues(report, "play")) {
        PlayLine line;
        std::istringstream(text) >> line.ready >> line.life >> line.maxLife >> line.shown >> line.widgetState >>
            line.filled;
        lines.push_back(line);
    }
    return lines;
}

// The cells a heart shows for the life: its share of the 34, rounded down, but one while any life is left.
int32_t CellsFor(float life, float maxLife)
{
    if (!(life > 0.0f))
        return 0;
    const int32_t cells = int32_t(std::floor(life / maxLife * float(kGaugeCells)));
    return cells < 1 ? 1 : cells;
}

class ProgramSampleLifeGauge : public ProgramSampleEitherStart {
protected:
    void SetUp() override
    {
        ProgramSampleEitherStart::SetUp();
        g_gaugeReport = folder.Path("report.txt");
        g_gaugeGame = GameMainHooks();
        g_gaugeDriver = sample_game::SampleGameDriver();
        g_gaugeTick = 0;
    }
};

TEST_P(ProgramSampleLifeGauge, TheSwordsDrawPutsUpTheFullGaugeAndAGruntsBlowLowersTheCellsItDraws)
{
    g_gaugeWalk = GaugeWalk(GaugeWalk::Goal::Grunt);
    g_blowAt = 0;
    GameHookTable hooks = g_gaugeGame;
    hooks.tick = BlowTick;
    EXPECT_EQ(Wait(StartWithHooks(kBlowTickLimit + 1000, hooks)), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("report.txt");
    const std::vector<PlayLine> lines = ReadPlay(report);

    size_t ready = 0;
    while (ready < lines.size() && !lines[ready].ready)
        ++ready;
    ASSERT_LT(ready, lines.size()) << "the sword came out\n" << report;
    size_t blow = ready;
    while (blow < lines.size() && !(lines[blow].life < lines[blow].maxLife))
        ++blow;
    ASSERT_LT(blow, lines.size()) << "a grunt's blow landed\n" << report;
    // The gauge slides in as the sword's show ends and, shown, draws the whole heart.
    constexpr size_t kOpenTicks = 30;
    ASSERT_GT(blow, ready + kOpenTicks) << report;
    const auto firstTickWhere = [&lines](size_t from, size_t to, auto&& test) {
        for (size_t i = from; i < to; ++i)
            if (test(lines[i]))
                return i;
        return to;
    };
    const size_t notFull = firstTickWhere(ready + kOpenTicks, blow, [](const PlayLine& line) {
        return !line.shown || line.widgetState != UiWidget::kShown || line.filled != kGaugeCells;
    });
    EXPECT_EQ(notFull, blow) << "play tick " << notFull << " between the sword's draw (" << ready
                             << ") and the blow did not draw the full heart\n"
                             << report;
    // From the tick after the blow the heart draws the lowered life: fewer cells, and as many as it leaves.
    ASSERT_GT(lines.size(), blow + 2) << report;
    const size_t wrong = firstTickWhere(blow + 1, lines.size(), [](const PlayLine& line) {
        return !line.shown || line.filled != CellsFor(line.life, line.maxLife) || line.filled >= kGaugeCells;
    });
    EXPECT_EQ(wrong, lines.size()) << "play tick " << wrong << " after the blow (" << blow
                                   << ") did not draw the lowered life\n"
                                   << report;
}

// --- the wound's run, drawn on GL ---

constexpr int kDrawnWidth = 320;
constexpr int kDrawnHeight = 240;
constexpr int32_t kWoundTickLimit = 3000;
bool g_gaugeResized = false;
// The frames asked for so far: the beating heart's, the resting full heart's and the wounded heart's.
int32_t g_framesArmed = 0;

// Where the heart's cells lie, in the 2D draws' units: the unbeating heart's grid of 9 from (3, 3), cells
// of 8 x 8 texels drawn at 0.750293 of their width, the gauge's origin at (28, 43); listed top row first,
// the order in which the gauge empties them.
struct CellCentre {
    float x, y;
};

std::vector<CellCentre> HeartCells()
{
    static const int rows[7][7] = {{0, 1, 1, 0, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1},
                                   {1, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 0}, {0, 0, 1, 1, 1, 0, 0},
                                   {0, 0, 0, 1, 0, 0, 0}};
    constexpr float kNarrow = 0.750293f;
    std::vector<CellCentre> cells;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            if (rows[row][column] != 0)
                cells.push_back({(3.0f + 9.0f * float(column)) * kNarrow + 28.0f + 4.0f * kNarrow,
                                 3.0f + 9.0f * float(row) + 43.0f + 4.0f});
    return cells;
}

// A frame is asked for only where the heart does not beat on this tick nor on the next few: the beating
// heart is laid on another grid. The beating heart's frame is asked for where it beats on this tick and on
// the next few.
bool SteadyBeat(const LifeGauge& gauge)
{
    return gauge.beatPhase >= 30 && gauge.beatPhase <= 44;
}

bool MidBeat(const LifeGauge& gauge)
{
    return gauge.beat != 0 && gauge.beatPhase >= 17 && gauge.beatPhase <= 21;
}

bool DrawnInit()
{
    presented_frames::Install();
    return g_gaugeGame.init == nullptr || g_gaugeGame.init();
}

bool WoundTick()
{
    const bool result = g_gaugeGame.tick();
    ++g_gaugeTick;
    // The window starts at the desktop's size; the player makes it small, as a user drags its frame.
    if (auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance()); window != nullptr && !g_gaugeResized) {
        SDL_SetWindowSize(reinterpret_cast<SDL_Window*>(window->GetWindowHandle()), kDrawnWidth, kDrawnHeight);
        g_gaugeResized = true;
    }
    const Player* player = g_gaugeDriver.Step();
    if (player != nullptr && sample_game::SampleGameDriver::SwordReady(*player)) {
        g_gaugeWalk.Step(*player);
        const LifeGauge* gauge = ShownLifeGauge();
        const bool shown = gauge != nullptr && gauge->phase.state == UiWidget::kShown;
        const bool full = player->life == player->maxLife, wounded = player->life == sample_game::kWoundedLife;
        // The beating heart first (it beats within the first 81 ticks of the gauge, long before the wound's
        // area is reached), then the resting one, both full, then the wounded one.
        const char* const names[3] = {".beating.ppm", ".full.ppm", ".wounded.ppm"};
        const bool wanted = shown && ((g_framesArmed == 0 && full && MidBeat(*gauge)) ||
                                      (g_framesArmed == 1 && full && SteadyBeat(*gauge)) ||
                                      (g_framesArmed == 2 && wounded && SteadyBeat(*gauge)));
        if (wanted && !presented_frames::Pending()) {
            presented_frames::CaptureNext(g_gaugeReport + names[g_framesArmed]);
            ++g_framesArmed;
            std::ostringstream line;
            line << "scale " << GcCurrentAspect().xScale;
            GaugeLine(line.str());
            const ScreenStatus* hud = StageScreenStatus();
            if (g_framesArmed == 2 && hud != nullptr && hud->IsElementShown(kBatteryElement))
                GaugeLine("battery " + std::to_string(hud->elements->battery.ratio));
        }
    }
    if ((g_framesArmed == 3 && !presented_frames::Pending()) || g_gaugeTick >= kWoundTickLimit)
        _exit(0);
    return result;
}

// Whether a pixel shows a full cell: the cells' red, blended at the gauge's alpha over whatever lies behind.
bool RedCell(const uint8_t* p)
{
    return p[0] > p[1] + 60 && p[0] > p[2] + 60;
}

// Whether it shows an empty cell: the cells' dark grey, so blended.
bool GreyCell(const uint8_t* p)
{
    const int low = std::min({p[0], p[1], p[2]}), high = std::max({p[0], p[1], p[2]});
    return high < 140 && high - low < 60;
}

// Natively the run takes about 15 s.
class ProgramSampleLifeGaugeDrawn : public ProgramSampleLifeGauge {
protected:
    ProgramSampleLifeGaugeDrawn() { DrawWithGl(); }
};

TEST_P(ProgramSampleLifeGaugeDrawn, ThePresentedHeartIsFullAndSolidBesideTheBatteryOnceTheSwordIsOutAndKeepsOneCellInTheWoundsArea)
{
    // The read-back looks at the picture as the game drew it; the anti-aliasing pass, which blends every edge
    // it finds with what lies beside it, is shown by its own run.
    folder.Write("saved/KVZ2/kvz2.ini", "[Graphics]\nEnableFullScreen=0\nEnableAA=0\n");
    g_gaugeWalk = GaugeWalk(GaugeWalk::Goal::Wound);
    g_gaugeResized = false;
    g_framesArmed = 0;
    GameHookTable hooks = g_gaugeGame;
    hooks.init = DrawnInit;
    hooks.tick = WoundTick;
    EXPECT_EQ(Wait(StartWithHooks(kWoundTickLimit + 1000, hooks)), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("report.txt");
    const presented_frames::Frame full = presented_frames::ReadPresentedFrame(g_gaugeReport + ".full.ppm");
    const presented_frames::Frame wounded = presented_frames::ReadPresentedFrame(g_gaugeReport + ".wounded.ppm");
    const presented_frames::Frame beating = presented_frames::ReadPresentedFrame(g_gaugeReport + ".beating.ppm");
    ASSERT_EQ(full.width, kDrawnWidth) << report << folder.Read("errors.txt");
    ASSERT_EQ(wounded.width, kDrawnWidth) << report;
    const std::vector<std::string> scales = ReportValues(report, "scale");
    ASSERT_EQ(beating.width, kDrawnWidth) << report;
    ASSERT_EQ(scales.size(), 3u) << report;
    const float xScale = std::stof(scales[1]);

    // The battery gauge came up with the life gauge: its fill bar, 33 units long at a full battery and cut
    // to the battery's share, lies from (574, 106) to 16 units below, in the sample's battery colour.
    const std::vector<std::string> battery = ReportValues(report, "battery");
    ASSERT_FALSE(battery.empty()) << "the battery gauge was shown with the full heart\n" << report;
    const float ratio = std::stof(battery[0]);
    ASSERT_GT(ratio * 33.0f * xScale * float(kDrawnWidth) / 640.0f, 4.0f) << "a bar of a few pixels at least";
    const int barLeft = int(std::ceil(574.0f * xScale * float(kDrawnWidth) / 640.0f));
    const int barRight = int(std::floor((574.0f + 33.0f * ratio) * xScale * float(kDrawnWidth) / 640.0f));
    const int barY = int(114.0f * float(kDrawnHeight) / 480.0f);
    static_assert(sample_game::kBatteryColour[0] > sample_game::kBatteryColour[2] + 150);
    static_assert(sample_game::kBatteryColour[1] > sample_game::kBatteryColour[2] + 100);
    int barPixels = 0;
    for (int x = barLeft; x < barRight; ++x) {
        const uint8_t* p = full.At(x, barY);
        barPixels += p[0] > p[2] + 80 && p[1] > p[2] + 40 ? 1 : 0;
    }
    EXPECT_GE(barPixels, barRight - barLeft - 1) << "the battery's fill bar from " << barLeft << " to " << barRight;

    // The beating heart is as solid as the resting one, only larger: on its 10-unit grid from 0 (origin 27.25, 43)
    // the gauge is red between each cell and the one below it, as on the cells.
    for (int column = 1; column <= 5; ++column)
        for (int row = 1; row <= 3; ++row) {
            const float cx = (10.0f * float(column) + 4.0f) * 0.750293f + 27.250879f;
            for (const float cy : {10.0f * float(row) + 43.0f + 4.0f, 10.0f * float(row) + 43.0f + 9.0f}) {
                const int x = int(cx * xScale * float(kDrawnWidth) / 640.0f);
                const int y = int(cy * float(kDrawnHeight) / 480.0f);
                const uint8_t* p = beating.At(x, y);
                EXPECT_TRUE(RedCell(p)) << "the beating heart at column " << column << ", " << cy << " (" << x << ","
                                        << y << "): " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
            }
        }

    const std::vector<CellCentre> cells = HeartCells();
    ASSERT_EQ(cells.size(), size_t(kGaugeCells));
    // The wounded heart keeps its last cell, the tip at the bottom; the others are empty.
    for (size_t i = 0; i < cells.size(); ++i) {
        const int x = int(cells[i].x * xScale * float(kDrawnWidth) / 640.0f);
        const int y = int(cells[i].y * float(kDrawnHeight) / 480.0f);
        const uint8_t* before = full.At(x, y);
        const uint8_t* after = wounded.At(x, y);
        EXPECT_TRUE(RedCell(before)) << "cell " << i << " at " << x << "," << y << ": " << int(before[0]) << " "
                                     << int(before[1]) << " " << int(before[2]);
        if (i + 1 == cells.size()) {
            EXPECT_TRUE(RedCell(after)) << "the last cell";
        } else {
            EXPECT_TRUE(GreyCell(after)) << "cell " << i << " at " << x << "," << y << ": " << int(after[0])
                                         << " " << int(after[1]) << " " << int(after[2]);
        }
    }
}

// Both after a save, through the title's NEW GAME, and on a new user's first run, through the logos and the
// opening straight into play.
INSTANTIATE_TEST_SUITE_P(, ProgramSampleLifeGauge, BothSampleStarts(), SampleStartTestName);
INSTANTIATE_TEST_SUITE_P(, ProgramSampleLifeGaugeDrawn, BothSampleStarts(), SampleStartTestName);

} // namespace
} // namespace program_sample_life_gauge

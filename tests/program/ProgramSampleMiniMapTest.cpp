// The sample's maps read from the frames the program presents, played from the desktop's keyboard: on a
// first run's stage, once Escape has lit the blade, the heads-up map at the lower left shows the stage about
// the player's arrow, turned with the camera (ahead up): the fight's pad behind the player, the job's behind
// and to the right, the exit to the left, the save point's mark behind and to the left, the grunts ahead.
// The walking keys walk the player toward the save point, and the mark comes nearer the arrow. Enter opens
// the pause menu on its MAP tab, whose map shows the whole stage to scale, not turned (the world's x to the
// right, its z down: the stage's back, where the fight's area lies, up), with the player's arrow where the
// player stands and a legend beside it.
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "PresentedFrameBoxes.h"
#include "ProgramSampleRun.h"
#include "SampleGameDriver.h"
#include "SampleKeyHolds.h"
#include "engine/app/AppWindow.h"
#include "engine/app/FramePacing.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/hud/MiniMap.h"
#include "game2/ui/hud/MiniMapInstall.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/YbInGameMenu.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "support/PresentedFrames.h"
#include "support/engine/LeadingEngineClock.h"
#include "support/game2/SampleGameNames.h"

namespace program_sample_mini_map {
namespace {

constexpr int kMapWindowWidth = 640, kMapWindowHeight = 480;
constexpr int32_t kMapTickLimit = 6000;
constexpr int kMapFrames = 12000;
// Frames the run waits for a map to settle before it reads it, a tap's frames, and the walk's.
constexpr int32_t kSettleFrames = 30, kTapFrames = 9, kWalkFrames = 90;

GameHookTable g_mapGame;
std::string g_mapFolder;
std::optional<LeadingEngineClock> g_mapClock;

void MapLine(const std::string& line)
{
    if (FILE* report = std::fopen((g_mapFolder + "/report.txt").c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// The map up, in a mode (heads-up or menu), with its opening done and its scales eased to their targets.
bool MapSettled(bool menu)
{
    const MiniMap* map = ProgramMiniMap();
    if (map == nullptr)
        return false;
    const bool inMode = menu ? map->mode == MiniMap::kOverviewMode : map->mode == MiniMap::kHudMode;
    return map->state == MiniMap::kShown && inMode && map->scaleX == map->targetScaleX &&
           map->scaleY == map->targetScaleY;
}

// The map's drawn window in the frame's pixels: its rectangle moved by (-10, +10), as the map draws it, less a
// few pixels at each side so that the frame round it stays out.
frame_boxes::WindowBox MapWindow()
{
    const MiniMap* map = ProgramMiniMap();
    frame_boxes::WindowBox box = frame_boxes::ToWindow(map->rect[0] - 10, map->rect[1] + 10, map->rect[2] - 10,
                                                       map->rect[3] + 10, kMapWindowWidth, kMapWindowHeight);
    box.left += 3;
    box.top += 3;
    box.right -= 3;
    box.bottom -= 3;
    return box;
}

// What the run reads in a map's window: for each kind of thing the map shows, the middle of its pixels
// relative to the window's middle (in pixels, x to the right, y down) and how many there are.
struct Seen {
    double x = 0, y = 0;
    int count = 0;
};

enum Thing { kArrow, kJobPad, kExitPad, kFightPad, kWoundPad, kSaveMark, kGrunt, kThings };
constexpr const char* kThingNames[kThings] = {"arrow", "job", "exit", "fight", "wound", "save", "grunt"};

bool Near(const uint8_t* p, const uint8_t (&rgb)[3], int within)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - rgb[c]) > within)
            return false;
    return true;
}

// The thing a pixel shows. The heads-up map lays its tile over the stage at a little less than full strength
// (its icons at full), so the pads' colours are taken loosely.
int ThingOf(const uint8_t* p)
{
    const int r = p[0], g = p[1], b = p[2];
    if (r > 245 && g > 245 && b > 245)
        return kArrow;
    if (Near(p, sample_game::kSavePointColour, 50) && g > r + 100)
        return kSaveMark;
    if (Near(p, sample_game::kMapGruntColour, 30))
        return kGrunt;
    if (r > 140 && b > 120 && g < r - 80)
        return kJobPad;
    if (b > 150 && r < 90 && g < 120)
        return kExitPad;
    if (r > 140 && g < 80 && b < 80)
        return kFightPad;
    if (Near(p, sample_game::kWoundPadColour, 12))
        return kWoundPad;
    return -1;
}

std::string ReadMap(const presented_frames::Frame& frame)
{
    const frame_boxes::WindowBox box = MapWindow();
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    Seen seen[kThings];
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const int thing = ThingOf(frame.At(x, y));
            if (thing < 0)
                continue;
            seen[thing].x += x + 0.5 - cx;
            seen[thing].y += y + 0.5 - cy;
            ++seen[thing].count;
        }
    std::ostringstream words;
    for (int t = 0; t < kThings; ++t)
        words << kThingNames[t] << " " << seen[t].count << " " << (seen[t].count > 0 ? seen[t].x / seen[t].count : 0.0)
              << " " << (seen[t].count > 0 ? seen[t].y / seen[t].count : 0.0) << " ";
    return words.str();
}

// The run's steps, one after the other, each once a tick until it is done.
struct MapRun {
    int32_t tick = 0, step = 0, stepFrames = 0, settled = 0, mapWhere = -1;
    bool windowSet = false, keyDown = false;
    sample_game::HeldKeys walk;
};
MapRun g_mapRun;

void MapKey(SDL_Scancode key, bool down)
{
    sample_game::PushWindowKey(key, down);
}

// Taps Escape until the blade is lit and its show has ended.
bool SwordOut()
{
    Player* player = sample_game::PlayerInPlay();
    if (player == nullptr)
        return false;
    if (player->bladeDrawn != 0 && player->igniteSequenceActive == 0) {
        MapKey(SDL_SCANCODE_ESCAPE, false);
        return true;
    }
    const int32_t phase = g_mapRun.stepFrames % 30;
    if (player->bladeDrawn != 0 && phase < GameFrame.frames)
        MapKey(SDL_SCANCODE_ESCAPE, true);
    else if (phase >= kTapFrames && phase < kTapFrames + GameFrame.frames)
        MapKey(SDL_SCANCODE_ESCAPE, false);
    return false;
}

// The white of the player's arrow in the legend's first row, right of the menu's map: the legend's icons stand
// 407 pixels from the left of the 640 x 480 screen, from 160 down.
int LegendArrow(const presented_frames::Frame& frame)
{
    const float x = 407.0351f / GcCurrentAspect().xScale;
    const frame_boxes::WindowBox box = frame_boxes::ToWindow(x, 160, x + 16, 176, kMapWindowWidth, kMapWindowHeight);
    return frame_boxes::CountBox(frame, box, [](const uint8_t* p) { return ThingOf(p) == kArrow; }).picked;
}

// Once the map has stood settled for a while: "NAME THINGS..." (ReadMap) with the last presented frame, and for
// the menu's map "legend WHITE" (LegendArrow).
bool ReadWhenSettled(const char* name, bool menu)
{
    g_mapRun.settled = MapSettled(menu) ? g_mapRun.settled + GameFrame.frames : 0;
    if (g_mapRun.settled < kSettleFrames)
        return false;
    presented_frames::Frame frame;
    presented_frames::CopyLatest(frame);
    if (frame.width != kMapWindowWidth || frame.height != kMapWindowHeight)
        return false;
    MapLine(std::string(name) + " " + ReadMap(frame));
    if (menu)
        MapLine("legend " + std::to_string(LegendArrow(frame)));
    return true;
}

bool WalkTowardTheSavePoint()
{
    Player* player = sample_game::PlayerInPlay();
    if (player == nullptr)
        return false;
    if (g_mapRun.stepFrames < kWalkFrames) {
        g_mapRun.walk.Hold(
            sample_game::WalkKeysToward(*player, sample_game::kSavePoint.x, sample_game::kSavePoint.z, 0.0f));
        return false;
    }
    g_mapRun.walk.LetGo();
    MapLine("walked " + std::to_string(std::lround(player->position.x)) + " " +
            std::to_string(std::lround(player->position.z)));
    return true;
}

bool OpenThePauseMenu()
{
    if (g_mapRun.stepFrames == 0)
        MapKey(SDL_SCANCODE_RETURN, true);
    else if (g_mapRun.stepFrames >= kTapFrames)
        MapKey(SDL_SCANCODE_RETURN, false);
    const YbInGameMenu* menu = sample_game::OpenPauseMenu();
    return g_mapRun.stepFrames >= kTapFrames && menu != nullptr && menu->window.state == YbInGameMenu::kWindowShown;
}

const std::function<bool()> kMapSteps[] = {
    SwordOut,
    [] { return ReadWhenSettled("hud", false); },
    WalkTowardTheSavePoint,
    [] { return ReadWhenSettled("hud-walked", false); },
    OpenThePauseMenu,
    [] { return ReadWhenSettled("menu", true); },
};

// Each tick: "map TICK STATE MODE" when the map's state or mode changes.
bool MapTick()
{
    const bool result = g_mapGame.tick();
    MapRun& run = g_mapRun;
    ++run.tick;
    LeadingEngineClock::AddFrames(1);
    if (auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance()); window != nullptr && !run.windowSet) {
        SDL_SetWindowSize(reinterpret_cast<SDL_Window*>(window->GetWindowHandle()), kMapWindowWidth, kMapWindowHeight);
        sdlevents::Push(
            sdlevents::Window(sdlevents::WindowId(window->GetWindowHandle()), SDL_WINDOWEVENT_FOCUS_GAINED));
        run.windowSet = true;
    }
    if (const MiniMap* map = ProgramMiniMap()) {
        const int32_t where = map->state * 10 + int32_t(map->mode);
        if (where != run.mapWhere)
            MapLine("map " + std::to_string(run.tick) + " " + std::to_string(map->state) + " " +
                    std::to_string(map->mode));
        run.mapWhere = where;
    }
    if (run.step < int32_t(std::size(kMapSteps)) && kMapSteps[run.step]()) {
        ++run.step;
        run.stepFrames = 0;
        run.settled = 0;
    } else {
        run.stepFrames += GameFrame.frames;
    }
    if (run.step == int32_t(std::size(kMapSteps)) || run.tick >= kMapTickLimit) {
        MapLine("steps " + std::to_string(run.step));
        _exit(0);
    }
    return result;
}

bool MapInit()
{
    presented_frames::Install();
    presented_frames::KeepLatest();
    // Each tick one frame, whatever the host's speed: the run need not wait for real frames.
    SetFramePacingLongestStep(1.0f / 60.0f);
    g_mapClock.emplace();
    return g_mapGame.init == nullptr || g_mapGame.init();
}

class ProgramSampleMiniMapDrawn : public ProgramSampleRun {
protected:
    ProgramSampleMiniMapDrawn() : ProgramSampleRun(SampleStart::FirstRun) { DrawWithGl(); }
};

// The things a map's line names: its pixels' middle and count by name.
std::map<std::string, Seen> Things(const std::string& line)
{
    std::map<std::string, Seen> things;
    std::istringstream words(line);
    std::string name;
    for (Seen seen; words >> name >> seen.count >> seen.x >> seen.y;)
        things[name] = seen;
    return things;
}

TEST_F(ProgramSampleMiniMapDrawn, TheHeadsUpMapAndThePauseMenusMapShowTheStageThePlayerAndItsPlaces)
{
    folder.Write("saved/KVZ2/kvz2.ini", "[Graphics]\nEnableFullScreen=0\nEnableAA=0\n");
    g_mapFolder = folder.Path();
    g_mapRun = MapRun();
    g_mapGame = GameMainHooks();
    GameHookTable hooks = g_mapGame;
    hooks.init = MapInit;
    hooks.tick = MapTick;
    ASSERT_EQ(Wait(StartWithHooks(kMapFrames, hooks)), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("report.txt");
    ASSERT_EQ(ReportOne(report, "steps"), std::to_string(std::size(kMapSteps))) << report;

    // The heads-up map about the player's arrow, ahead up and the player's right to the right.
    std::map<std::string, Seen> hud = Things(ReportOne(report, "hud"));
    for (const char* thing : {"arrow", "job", "exit", "fight", "save", "grunt"})
        ASSERT_GT(hud[thing].count, 0) << thing << "\n" << report;
    EXPECT_LE(std::hypot(hud["arrow"].x, hud["arrow"].y), 3.0) << report;
    EXPECT_GT(hud["job"].x, 0.0) << report;
    EXPECT_GT(hud["job"].y, 0.0) << report;
    EXPECT_LT(hud["exit"].x, 0.0) << report;
    EXPECT_GT(std::fabs(hud["exit"].x), std::fabs(hud["exit"].y)) << report;
    EXPECT_GT(hud["fight"].y, 0.0) << report;
    EXPECT_LT(std::fabs(hud["fight"].x), 3.0) << report;
    EXPECT_LT(hud["save"].x, 0.0) << report;
    EXPECT_GT(hud["save"].y, 0.0) << report;
    EXPECT_LT(hud["grunt"].y, 0.0) << report;
    // Walked toward the save point, its mark has come nearer the arrow, which stays in the middle.
    std::map<std::string, Seen> walked = Things(ReportOne(report, "hud-walked"));
    ASSERT_GT(walked["save"].count, 0) << report;
    EXPECT_LE(std::hypot(walked["arrow"].x, walked["arrow"].y), 3.0) << report;
    EXPECT_LT(std::hypot(walked["save"].x, walked["save"].y) + 3.0, std::hypot(hud["save"].x, hud["save"].y)) << report;

    // The menu's map: the whole stage about its middle, not turned (the world's x to the right, its z down)
    // and to scale, as the exit's and the fight's pads measure it; the player's arrow where the player stands
    // and the legend beside the map.
    std::map<std::string, Seen> menu = Things(ReportOne(report, "menu"));
    for (const char* thing : {"arrow", "job", "exit", "fight", "wound", "save"})
        ASSERT_GT(menu[thing].count, 0) << thing << "\n" << report;
    const double perX = menu["exit"].x / sample_game::kExitArea.x, perZ = menu["fight"].y / sample_game::kFightArea.z;
    EXPECT_GT(perX, 0.5) << report;
    EXPECT_GT(perZ, 0.5) << report;
    EXPECT_LT(std::fabs(menu["exit"].y), 2.0) << report;
    EXPECT_LT(std::fabs(menu["fight"].x), 2.0) << report;
    const struct {
        const char* thing;
        sample_game::Point at;
    } kPlaces[] = {
        {"job", sample_game::kJobArea}, {"wound", sample_game::kWoundArea}, {"save", sample_game::kSavePoint}};
    for (const auto& place : kPlaces) {
        EXPECT_NEAR(menu[place.thing].x, place.at.x * perX, 2.0) << place.thing << "\n" << report;
        EXPECT_NEAR(menu[place.thing].y, place.at.z * perZ, 2.0) << place.thing << "\n" << report;
    }
    std::istringstream player(ReportOne(report, "walked"));
    double px = 0, pz = 0;
    ASSERT_TRUE(player >> px >> pz) << report;
    EXPECT_NEAR(menu["arrow"].x, px * perX, 4.0) << report;
    EXPECT_NEAR(menu["arrow"].y, pz * perZ, 4.0) << report;
    EXPECT_GT(std::stoi(ReportOne(report, "legend")), 3) << report;
}

} // namespace
} // namespace program_sample_mini_map

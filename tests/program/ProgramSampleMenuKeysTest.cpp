// The sample's menus played from the desktop's keyboard as a person plays them, each key held for a good part
// of a second's tenth or more (not one frame) through the window's own key events, and read from the frames
// the program presents to a small window: the title's arrow beside the chosen item, the load list's slots
// with the chosen one's words in black, and the title whole again once the list is left; and a new game's
// walk to the save point, whose menu saves in the slot by the keys alone.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "PresentedFrameBoxes.h"
#include "ProgramSampleRun.h"
#include "SampleKeyHolds.h"
#include "engine/app/AppWindow.h"
#include "game2/camera/GameCamera.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/player/Player.h"
#include "game2/save/QeSave.h"
#include "game2/save/SaveFile.h"
#include "game2/save/SaveMenu.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/FlowSaveMenuPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/YbInGameMenu.h"
#include "engine/app/FramePacing.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "support/engine/LeadingEngineClock.h"
#include "support/PresentedFrames.h"
#include "support/SdlEvents.h"
#include "support/Zlib.h"
#include "support/game2/SampleGameNames.h"
#include "support/game2/SaveFileWriter.h"

namespace program_sample_menu_keys {
namespace {

using frame_boxes::CommonestColour;
using frame_boxes::CountBox;
using frame_boxes::WindowBox;

constexpr int kKeysWidth = 320;
constexpr int kKeysHeight = 240;
// A key held as a person taps it: about a seventh of a second, short of the menus' first repeat.
constexpr int32_t kTapTicks = 8;
// Ticks between one key's release and the next press.
constexpr int32_t kGapTicks = 6;
// The save system's modes while the load list runs and while it writes.
constexpr int32_t kKeysLoadMode = 4;
constexpr int32_t kKeysSaveMode = 6;

// One step of a run's keys: wait until a condition holds, hold a key for some ticks, let some ticks pass, or
// write down the places of what the next presented frame shows and keep that frame.
struct KeyStep {
    enum Kind { kUntil, kHold, kIdle, kShot, kWalk } kind;
    std::function<bool()> until;
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    int32_t ticks = 0;
    std::string name;
    float x = 0, z = 0, near = 0;
    // A second key held with key.
    SDL_Scancode with = SDL_SCANCODE_UNKNOWN;
};

GameHookTable g_keysGame;
std::string g_keysFolder;
std::vector<KeyStep> g_keySteps;
size_t g_keyStep = 0;
int32_t g_keyStepTicks = 0;
bool g_keysWindowSet = false;
bool g_keyShotArmed = false;
// Written down with each kept frame: the places the test looks at in it.
std::function<std::string()> g_keysPlaces;

void KeysLine(const std::string& line)
{
    if (FILE* report = std::fopen((g_keysFolder + "/report.txt").c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

uint32_t KeysWindowId()
{
    auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance());
    return window != nullptr ? sdlevents::WindowId(window->GetWindowHandle()) : 0;
}

// The window made small, as a user drags its frame, and given the keyboard's focus.
void SetUpKeysWindow()
{
    auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance());
    if (window == nullptr || g_keysWindowSet)
        return;
    SDL_SetWindowSize(reinterpret_cast<SDL_Window*>(window->GetWindowHandle()), kKeysWidth, kKeysHeight);
    sdlevents::Push(sdlevents::Window(KeysWindowId(), SDL_WINDOWEVENT_FOCUS_GAINED));
    g_keysWindowSet = true;
}

// The walking keys held now: W, A, S, D.
bool g_walkHeld[4] = {};
constexpr SDL_Scancode kWalkKeys[4] = {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D};

void HoldWalkKeys(const bool (&held)[4])
{
    for (int i = 0; i < 4; ++i)
        if (held[i] != g_walkHeld[i]) {
            sdlevents::Push(sdlevents::Key(KeysWindowId(), kWalkKeys[i], held[i]));
            g_walkHeld[i] = held[i];
        }
}

Player* KeysPlayer()
{
    ActorManager* actors = ActorManager::Instance();
    return actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
}

// Holds the walking keys a person holds to walk toward the point as the camera shows the way; true, with every
// key let go, once the player stands within the distance of it.
bool WalkKeysToward(float x, float z, float near)
{
    const Player* player = KeysPlayer();
    if (player == nullptr)
        return false;
    const std::vector<SDL_Scancode> keys = sample_game::WalkKeysToward(*player, x, z, near);
    bool held[4];
    for (int i = 0; i < 4; ++i)
        held[i] = std::find(keys.begin(), keys.end(), kWalkKeys[i]) != keys.end();
    HoldWalkKeys(held);
    return std::hypot(x - player->position.x, z - player->position.z) <= near;
}

// Runs the current step; true when it is done and the next may run in the same tick.
bool RunKeyStep(KeyStep& step)
{
    switch (step.kind) {
    case KeyStep::kWalk:
        return WalkKeysToward(step.x, step.z, step.near);
    case KeyStep::kUntil:
        return step.until();
    case KeyStep::kHold:
        for (SDL_Scancode key : {step.key, step.with})
            if (g_keyStepTicks == 0 && key != SDL_SCANCODE_UNKNOWN)
                sdlevents::Push(sdlevents::Key(KeysWindowId(), key, true));
        if (++g_keyStepTicks < step.ticks)
            return false;
        for (SDL_Scancode key : {step.key, step.with})
            if (key != SDL_SCANCODE_UNKNOWN)
                sdlevents::Push(sdlevents::Key(KeysWindowId(), key, false));
        return true;
    case KeyStep::kIdle:
        return ++g_keyStepTicks >= step.ticks;
    case KeyStep::kShot:
        if (!g_keyShotArmed) {
            KeysLine(step.name + " " + (g_keysPlaces ? g_keysPlaces() : std::string()));
            presented_frames::CaptureNext(g_keysFolder + "/" + step.name + ".ppm");
            g_keyShotArmed = true;
            return false;
        }
        if (presented_frames::Pending())
            return false;
        g_keyShotArmed = false;
        return true;
    }
    return true;
}

bool KeysInit()
{
    presented_frames::Install();
    return g_keysGame.init == nullptr || g_keysGame.init();
}

// Each tick: "tick N STEP MAIN-STEP SAVE-MODE SAVE-MENU-STEP MENU-STATE X Z CAMERA EYEX EYEY EYEZ HEAD FRAMES",
// STEP the key step running, the player's place and the camera's eye in tenths, the game camera's mode, the
// clip code of the player's head in the view the tick drew (0 while it is in the picture) and the frames the
// tick stood for.
void KeysStateLine()
{
    static int32_t tick = 0;
    const YbGameTask* main = MainTask::current;
    FlowSaveMenuPort* menu = MainPortSet.saveMenu;
    const Player* player = KeysPlayer();
    std::ostringstream line;
    line << "tick " << ++tick << " " << g_keyStep << " " << (main != nullptr ? main->step : -1) << " "
         << SaveMode.load() << " " << SaveMenuStep.load() << " "
         << (menu != nullptr && menu->Exists() ? menu->State() : -1) << " "
         << (player != nullptr ? std::lround(10.0f * player->position.x) : 0) << " "
         << (player != nullptr ? std::lround(10.0f * player->position.z) : 0);
    const GameCamera& camera = GameCamera::Instance();
    line << " " << camera.mode << " " << std::lround(10.0f * camera.eye.x) << " " << std::lround(10.0f * camera.eye.y)
         << " " << std::lround(10.0f * camera.eye.z) << " "
         << (player != nullptr ? GcClipCode(player->position.x, player->position.y + sample_game::kBodyHeight - 1.5f,
                                            player->position.z)
                               : 0u)
         << " " << GameFrame.frames;
    KeysLine(line.str());
}

// The 60 Hz frames each tick of a run stands for, with the engine's clock held and moved on by that many
// frames at every tick; 0 for the host's own pacing.
int32_t g_keysFramesPerTick = 0;
std::optional<LeadingEngineClock> g_keysClock;

bool KeysTick()
{
    const bool result = g_keysGame.tick();
    if (g_keysFramesPerTick > 0) {
        if (!g_keysClock) {
            g_keysClock.emplace(LeadingEngineClock::HostTime::Held);
            SetFramePacingLongestStep(float(g_keysFramesPerTick) / 60.0f);
        }
        LeadingEngineClock::AddFrames(g_keysFramesPerTick);
    }
    SetUpKeysWindow();
    KeysStateLine();
    while (g_keyStep < g_keySteps.size() && RunKeyStep(g_keySteps[g_keyStep])) {
        ++g_keyStep;
        g_keyStepTicks = 0;
    }
    if (g_keyStep == g_keySteps.size())
        _exit(0);
    return result;
}

// The steps that build a run.
KeyStep Until(std::function<bool()> until) { return {KeyStep::kUntil, std::move(until), SDL_SCANCODE_UNKNOWN, 0, ""}; }
KeyStep Hold(SDL_Scancode key, int32_t ticks) { return {KeyStep::kHold, {}, key, ticks, ""}; }
KeyStep HoldBoth(SDL_Scancode key, SDL_Scancode with, int32_t ticks)
{
    KeyStep step = Hold(key, ticks);
    step.with = with;
    return step;
}
KeyStep Tap(SDL_Scancode key) { return Hold(key, kTapTicks); }
KeyStep Idle(int32_t ticks) { return {KeyStep::kIdle, {}, SDL_SCANCODE_UNKNOWN, ticks, ""}; }
KeyStep Shot(const std::string& name) { return {KeyStep::kShot, {}, SDL_SCANCODE_UNKNOWN, 0, name}; }
KeyStep Walk(float x, float z, float near) { return {KeyStep::kWalk, {}, SDL_SCANCODE_UNKNOWN, 0, "", x, z, near}; }

const BwTitle* LiveTitle() { return static_cast<const BwTitle*>(LiveFrontScreen(FrontScreen::Title)); }

std::string BoxText(const WindowBox& box)
{
    std::ostringstream text;
    text << box.left << " " << box.top << " " << box.right << " " << box.bottom;
    return text.str();
}

WindowBox KeysBox(float x0, float y0, float x1, float y1)
{
    return frame_boxes::ToWindow(x0, y0, x1, y1, kKeysWidth, kKeysHeight);
}

// The title's places: where its arrow stands beside each of the three rows, its frame's top edge and its logo.
std::string TitlePlaces()
{
    const BwTitle* title = LiveTitle();
    if (title == nullptr)
        return "";
    // The arrow is taller than a row's pitch: its middle third, where it is widest, is its row's alone.
    const ScreenLabel& arrow = title->labels[BwTitle::kCursorArrow];
    const float w = MeasureSysText("~102", 0, arrow.scale, 0), h = MeasureSysTextHeight("~102", 0, arrow.scale);
    std::string places;
    for (int32_t row : {BwTitle::kRowNewGame, BwTitle::kRowLoadGame, BwTitle::kRowQuitGame})
        places += BoxText(KeysBox(arrow.x, title->RowY(row) + h / 3.0f, arrow.x + w, title->RowY(row) + 2.0f * h / 3.0f)) + " ";
    places += BoxText(KeysBox(title->frame.x, title->frame.y, title->frame.x + 200.0f, title->frame.y + 16.0f)) + " ";
    return places + BoxText(KeysBox(title->logo.x, title->logo.y, title->logo.x + title->logo.width,
                                    title->logo.y + title->logo.height));
}

// The load list's places: each of its three rows, and the slot label's words on it.
std::string LoadListPlaces()
{
    std::string places;
    for (int32_t row = 0; row < 3; ++row) {
        const float top = 86.0f + 107.0f * float(row);
        places += BoxText(KeysBox(0.0f, top + 60.0f, 640.0f, top + 90.0f)) + " ";
        places += BoxText(KeysBox(77.0f, top + 10.0f, 77.0f + MeasureSysText("FILE.01", 1, 1.0f, 0), top + 31.0f)) + " ";
    }
    return places;
}

// The boxes written down with a kept frame, in order.
std::vector<WindowBox> ShotBoxes(const std::string& report, const std::string& name)
{
    std::vector<WindowBox> boxes;
    std::istringstream values(ReportOne(report, name));
    for (WindowBox box; values >> box.left >> box.top >> box.right >> box.bottom;)
        boxes.push_back(box);
    return boxes;
}

// The title's arrow's red, blended where the arrow's edge covers part of a pixel.
bool ArrowRed(const uint8_t* p)
{
    return p[0] > 150 && p[1] < 90 && p[2] < 90;
}

// Well darker than the box's background in every channel: the chosen slot's black words, blended with the
// row's image where a thin stroke covers part of a pixel (the other slots' grey words stay lighter).
auto DarkOver(const presented_frames::Frame& frame, const WindowBox& box)
{
    return [background = CommonestColour(frame, box)](const uint8_t* p) {
        for (int i = 0; i < 3; ++i)
            if (p[i] > background[size_t(i)] - 60)
                return false;
        return true;
    };
}

bool Near(const std::array<int, 3>& colour, const uint8_t (&rgb)[3])
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(colour[size_t(i)] - rgb[i]) > 8)
            return false;
    return true;
}

// The row of three whose box holds the arrow's red (-1 for none, -2 for more than one).
int ArrowRow(const presented_frames::Frame& frame, const std::vector<WindowBox>& boxes)
{
    int row = -1;
    for (int i = 0; i < 3; ++i)
        if (CountBox(frame, boxes[size_t(i)], ArrowRed).picked > 4)
            row = row == -1 ? i : -2;
    return row;
}

class ProgramSampleMenuKeysDrawn : public ProgramSampleRun {
protected:
    explicit ProgramSampleMenuKeysDrawn(SampleStart start = SampleStart::AfterASave) : ProgramSampleRun(start)
    {
        DrawWithGl();
    }
    void SetUp() override
    {
        ProgramSampleRun::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        folder.Write("saved/KVZ2/kvz2.ini", "[Graphics]\nEnableFullScreen=0\nEnableAA=0\n");
        g_keysGame = GameMainHooks();
        g_keysFolder = folder.Path();
        g_keyStep = 0;
        g_keyStepTicks = 0;
        g_keysWindowSet = g_keyShotArmed = false;
        g_keysFramesPerTick = 0;
    }

    // Plays the steps and answers the report.
    std::string Play(std::vector<KeyStep> steps, std::function<std::string()> places, int frames = 4000)
    {
        g_keySteps = std::move(steps);
        g_keysPlaces = std::move(places);
        GameHookTable hooks = g_keysGame;
        hooks.init = KeysInit;
        hooks.tick = KeysTick;
        EXPECT_EQ(Wait(StartWithHooks(frames, hooks)), 0) << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }

    presented_frames::Frame Frame(const std::string& name)
    {
        return presented_frames::ReadPresentedFrame(folder.Path(name + ".ppm"));
    }
};

// The title's menu settled, a few ticks after its slide-in.
bool TitleMenuSettled()
{
    static int32_t settled = 0;
    const BwTitle* title = LiveTitle();
    settled = title != nullptr && title->state == BwTitle::kMenu ? settled + 1 : 0;
    return settled > 30;
}

// The title opens with its arrow on LOAD GAME, where its menu starts; S moves it down to QUIT GAME, W twice up
// to NEW GAME.
TEST_F(ProgramSampleMenuKeysDrawn, TheTitlesArrowShowsTheChosenItemAndFollowsTheKeys)
{
    const std::string report = Play({Until(TitleMenuSettled), Shot("start"), Tap(SDL_SCANCODE_S), Idle(kGapTicks),
                                     Shot("down"), Tap(SDL_SCANCODE_W), Idle(kGapTicks), Tap(SDL_SCANCODE_W),
                                     Idle(kGapTicks), Shot("up")},
                                    TitlePlaces);
    const struct {
        const char* shot;
        int row;
    } kShots[] = {{"start", 1}, {"down", 2}, {"up", 0}};
    for (const auto& shot : kShots) {
        const std::vector<WindowBox> boxes = ShotBoxes(report, shot.shot);
        ASSERT_EQ(boxes.size(), 5u) << report;
        const presented_frames::Frame frame = Frame(shot.shot);
        ASSERT_EQ(frame.width, kKeysWidth) << shot.shot;
        EXPECT_EQ(ArrowRow(frame, boxes), shot.row) << shot.shot << "\n" << report;
    }
}

// LOAD GAME opens the list: three slots on their rows' images (the used first one's and the empty ones'),
// the chosen slot's words black; S moves the black words to the next slot; Escape leaves the list and the
// title's frame and logo are drawn again.
TEST_F(ProgramSampleMenuKeysDrawn, TheLoadListShowsItsSlotsAndTheChosenOneAndLeavingItRestoresTheTitle)
{
    const auto listReady = [] { return SaveMode == kKeysLoadMode && SaveMenuStep == kSaveMenuList; };
    // Only asked once the list is open: the title's own menu again.
    const auto titleBack = [] {
        const BwTitle* title = LiveTitle();
        return title != nullptr && title->state == BwTitle::kMenu;
    };
    const auto places = [] {
        const BwTitle* title = LiveTitle();
        return title != nullptr && title->state == BwTitle::kLoadGameMenu ? LoadListPlaces() : TitlePlaces();
    };
    const std::string report =
        Play({Until(TitleMenuSettled), Shot("title"), Tap(SDL_SCANCODE_SPACE), Until(listReady), Idle(30),
              Shot("list"), Tap(SDL_SCANCODE_S), Idle(kGapTicks), Shot("moved"), Tap(SDL_SCANCODE_ESCAPE),
              Until(titleBack), Idle(30), Shot("back")},
             places);

    for (const char* shot : {"list", "moved"}) {
        const std::vector<WindowBox> boxes = ShotBoxes(report, shot);
        ASSERT_EQ(boxes.size(), 6u) << report;
        const presented_frames::Frame frame = Frame(shot);
        ASSERT_EQ(frame.width, kKeysWidth) << shot;
        EXPECT_TRUE(Near(CommonestColour(frame, boxes[0]), sample_game::kSaveUsedRowColour)) << shot;
        EXPECT_TRUE(Near(CommonestColour(frame, boxes[2]), sample_game::kSaveEmptyRowColour)) << shot;
        EXPECT_TRUE(Near(CommonestColour(frame, boxes[4]), sample_game::kSaveEmptyRowColour)) << shot;
        const int chosen = std::string(shot) == "list" ? 0 : 1;
        for (int row = 0; row < 3; ++row) {
            const WindowBox& words = boxes[size_t(2 * row + 1)];
            const int dark = CountBox(frame, words, DarkOver(frame, words)).picked;
            if (row == chosen)
                EXPECT_GT(dark, 10) << shot << " row " << row;
            else
                EXPECT_EQ(dark, 0) << shot << " row " << row;
        }
    }
    // Back on the title: its frame's edge and its logo where they were before the list.
    const std::vector<WindowBox> before = ShotBoxes(report, "title"), after = ShotBoxes(report, "back");
    ASSERT_EQ(before.size(), 5u) << report;
    ASSERT_EQ(after.size(), 5u) << report;
    const presented_frames::Frame title = Frame("title"), back = Frame("back");
    ASSERT_EQ(back.width, kKeysWidth);
    for (size_t i = 3; i < 5; ++i) {
        const std::array<int, 3> was = CommonestColour(title, before[i]);
        EXPECT_TRUE(Near(CommonestColour(back, after[i]), {uint8_t(was[0]), uint8_t(was[1]), uint8_t(was[2])}))
            << "box " << i;
    }
    EXPECT_TRUE(Near(CommonestColour(back, after[4]), sample_game::kTitleColours[0]));
    EXPECT_TRUE(Near(CommonestColour(back, after[3]), sample_game::kTitleColours[2]));
    EXPECT_EQ(ArrowRow(back, after), 1) << "the cursor still on LOAD GAME";
}

// The flow's play step and its save scene's step, in which the save menu asks and lists.
constexpr int32_t kKeysPlayStep = 48;
constexpr int32_t kKeysSaveSceneStep = 74;
// The in-game save menu's states: its question, its slot list and the question over the chosen slot.
constexpr int32_t kKeysMenuAsks = 12, kKeysMenuSlots = 5, kKeysMenuAsksSlot = 17;

bool MenuState(int32_t state)
{
    FlowSaveMenuPort* menu = MainPortSet.saveMenu;
    return menu != nullptr && menu->Exists() && menu->State() == state;
}

bool InPlay()
{
    const YbGameTask* main = MainTask::current;
    return main != nullptr && main->mode == YbGameTask::kModePlay && main->step == kKeysPlayStep && KeysPlayer() != nullptr;
}

// In play with the sword's show waiting for the blade: Escape tapped (held a tenth of a second) until the
// blade is lit and the show has ended.
bool SwordOut()
{
    static int32_t ticks = 0;
    Player* player = KeysPlayer();
    if (!InPlay())
        return false;
    if (player->bladeDrawn != 0 && player->igniteSequenceActive == 0) {
        sdlevents::Push(sdlevents::Key(KeysWindowId(), SDL_SCANCODE_ESCAPE, false));
        return true;
    }
    ++ticks;
    if (player->bladeDrawn != 0 && player->bladeLit == 0 && ticks % 20 == 0)
        sdlevents::Push(sdlevents::Key(KeysWindowId(), SDL_SCANCODE_ESCAPE, true));
    if (ticks % 20 == 6)
        sdlevents::Push(sdlevents::Key(KeysWindowId(), SDL_SCANCODE_ESCAPE, false));
    return false;
}

// NEW GAME, the sword out, a walk onto the save point's pad with the walking keys, Space there; in its menu,
// once each question shows: A (left, YES) held half a second, Space; Space on the first slot, A and Space to
// overwrite it; once saved, Escape leaves the list and play comes back. The slot holds the game saved, and
// the held A walked the player nowhere.
TEST_F(ProgramSampleMenuKeysDrawn, TheSavePointSavesInTheSlotByTheKeysAndHoldsThePlayerOnItsPad)
{
    const std::vector<uint8_t> before = SaveFileBytes([](SaveImage& image) { image.SetSlotState(0, kSlotSavedLast); });
    std::vector<KeyStep> steps = {Until(TitleMenuSettled), Tap(SDL_SCANCODE_W), Idle(kGapTicks), Tap(SDL_SCANCODE_SPACE), Until(SwordOut),
         Walk(sample_game::kSavePoint.x, sample_game::kSavePoint.z, 3.0f), Idle(kGapTicks), Tap(SDL_SCANCODE_SPACE),
         Until([] { return MenuState(kKeysMenuAsks); }), Idle(20), Hold(SDL_SCANCODE_A, 30), Idle(kGapTicks),
         Tap(SDL_SCANCODE_SPACE), Until([] { return MenuState(kKeysMenuSlots); }), Idle(20), Tap(SDL_SCANCODE_SPACE),
         Until([] { return MenuState(kKeysMenuAsksSlot); }), Idle(20), Tap(SDL_SCANCODE_A), Idle(kGapTicks),
         Tap(SDL_SCANCODE_SPACE), Until([] { return SaveMode == kKeysSaveMode; }),
         Until([] { return MenuState(kKeysMenuSlots); }), Idle(20), Tap(SDL_SCANCODE_ESCAPE), Until(InPlay), Idle(10)};
    const long stepCount = long(steps.size());
    const std::string report = Play(std::move(steps), nullptr, 8000);

    // Every key step ran: the run ended at the last one, not at its frame limit; through the save scene the
    // player stayed where it knelt (places in tenths).
    long lastStep = -1, sceneX = 0, sceneZ = 0, farthest = 0;
    bool inScene = false;
    for (const std::string& line : ReportValues(report, "tick")) {
        std::istringstream values(line);
        long tick = 0, step = 0, mainStep = 0, mode = 0, menuStep = 0, state = 0, x = 0, z = 0;
        values >> tick >> step >> mainStep >> mode >> menuStep >> state >> x >> z;
        lastStep = step;
        if (mainStep != kKeysSaveSceneStep)
            continue;
        if (!inScene) {
            sceneX = x;
            sceneZ = z;
            inScene = true;
        }
        farthest = std::max(farthest, std::lround(std::hypot(double(x - sceneX), double(z - sceneZ))));
    }
    EXPECT_EQ(lastStep, stepCount - 1) << report.substr(report.size() > 4000 ? report.size() - 4000 : 0);
    EXPECT_TRUE(inScene);
    EXPECT_LE(farthest, 5) << "the player stayed on the pad";

    const std::string file = ZlibUncompress(folder.Read("saved/KVZ2/saves/savedata.bin"));
    ASSERT_EQ(file.size(), size_t(kSaveFileSize));
    SaveImage saved, was;
    std::memcpy(saved.Bytes(), file.data(), kSaveFileSize);
    std::memcpy(was.Bytes(), before.data(), kSaveFileSize);
    EXPECT_EQ(saved.SlotState(0), kSlotSavedLast);
    EXPECT_NE(std::memcmp(saved.Slot(0), was.Slot(0), kSaveSlotSize), 0) << "the first slot holds the new save";
}

// The save scene's steps of the flow: the kneel with the menu over it, and the rise.
constexpr int32_t kKeysSaveCloseStep = 75;
// The game camera's mode of the follow camera, and of a camera take.
constexpr int32_t kKeysFollowCamera = 1, kKeysCameraTake = 2;

struct KeysTickLine {
    long step = 0, mainStep = 0, mode = 0, menuStep = 0, state = 0, x = 0, z = 0;
    long camera = 0, eyeX = 0, eyeY = 0, eyeZ = 0, head = 0, frames = 0;
};

std::vector<KeysTickLine> KeysTickLines(const std::string& report)
{
    std::vector<KeysTickLine> lines;
    for (const std::string& text : ReportValues(report, "tick")) {
        std::istringstream values(text);
        KeysTickLine l;
        long tick = 0;
        values >> tick >> l.step >> l.mainStep >> l.mode >> l.menuStep >> l.state >> l.x >> l.z >> l.camera >> l.eyeX >>
            l.eyeY >> l.eyeZ >> l.head >> l.frames;
        lines.push_back(l);
    }
    return lines;
}

// The pixels of the player's red body, lit or in shade.
int64_t BodyPixels(const presented_frames::Frame& frame)
{
    int64_t count = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.At(x, y);
            if (p[0] > 90 && p[0] > 2 * p[1] + 30 && p[0] > 2 * p[2] + 30)
                ++count;
        }
    return count;
}

// A save point run: the 60 Hz frames each tick stands for (0 for the host's pacing), and how the run meets
// the game.
struct KeysSavePointRun {
    int32_t framesPerTick;
    SampleStart start;
};

class ProgramSampleMenuKeysSavePoint : public ProgramSampleMenuKeysDrawn,
                                       public ::testing::WithParamInterface<KeysSavePointRun> {
protected:
    ProgramSampleMenuKeysSavePoint() : ProgramSampleMenuKeysDrawn(GetParam().start) {}
};

// NEW GAME (on a first run play comes without the title), the sword out, a second's look, then the README's walk to the save point: back and left together
// (S with A) for three and a half seconds; it ends on the pad, and Space there starts the save scene, whose
// camera shows the kneeling player (its red body in the frame kept at the question) from inside the stage.
// NO (Space: the arrow starts on it) ends the scene; off the pad (W) and back (S), Space starts it again, and
// this time YES saves in the first slot; Escape leaves the list, and once more off the pad and back, Space
// starts a third scene, which NO ends. Each time the scene ends, the follow camera is back within its distance
// of the player, inside the stage, the player's head in the picture: after a save at 60 frames a second, and
// on a first run, whose empty slot asks to create the file, at 30.
TEST_P(ProgramSampleMenuKeysSavePoint, TheReadmesWalkEndsOnThePadWhoseSceneStartsAgainAfterNoAndAfterASave)
{
    g_keysFramesPerTick = GetParam().framesPerTick;
    const auto asks = [] { return MenuState(kKeysMenuAsks); };
    const auto playBack = [] { return InPlay(); };
    const auto offAndOn = [] {
        return std::vector<KeyStep>{Hold(SDL_SCANCODE_W, 90), Idle(kGapTicks), Hold(SDL_SCANCODE_S, 90), Idle(30)};
    };
    std::vector<KeyStep> steps;
    if (GetParam().start == SampleStart::AfterASave)
        steps = {Until(TitleMenuSettled), Tap(SDL_SCANCODE_W), Idle(kGapTicks), Tap(SDL_SCANCODE_SPACE)};
    for (const KeyStep& step : {Until(SwordOut), Idle(60), HoldBoth(SDL_SCANCODE_S, SDL_SCANCODE_A, 210), Idle(30),
                                Tap(SDL_SCANCODE_SPACE), Until(asks), Idle(20), Shot("question"),
                                Tap(SDL_SCANCODE_SPACE), Until(playBack), Idle(60)})
        steps.push_back(step);
    for (const KeyStep& step : offAndOn())
        steps.push_back(step);
    for (const KeyStep& step :
         {Tap(SDL_SCANCODE_SPACE), Until(asks), Idle(20), Hold(SDL_SCANCODE_A, 30), Idle(kGapTicks), Tap(SDL_SCANCODE_SPACE),
          Until([] { return MenuState(kKeysMenuSlots); }), Idle(20), Tap(SDL_SCANCODE_SPACE),
          Until([] { return MenuState(kKeysMenuAsksSlot); }), Idle(20), Tap(SDL_SCANCODE_A), Idle(kGapTicks),
          Tap(SDL_SCANCODE_SPACE), Until([] { return SaveMode == kKeysSaveMode; }),
          Until([] { return MenuState(kKeysMenuSlots); }), Idle(20), Tap(SDL_SCANCODE_ESCAPE), Until(playBack), Idle(60)})
        steps.push_back(step);
    for (const KeyStep& step : offAndOn())
        steps.push_back(step);
    for (const KeyStep& step : {Tap(SDL_SCANCODE_SPACE), Until(asks), Idle(20), Tap(SDL_SCANCODE_SPACE), Until(playBack),
                                Idle(60)})
        steps.push_back(step);
    const long stepCount = long(steps.size());
    const std::string report = Play(std::move(steps), nullptr, 12000);
    const std::vector<KeysTickLine> lines = KeysTickLines(report);
    ASSERT_FALSE(lines.empty()) << report;
    const std::string tail = report.substr(report.size() > 4000 ? report.size() - 4000 : 0);
    ASSERT_EQ(lines.back().step, stepCount - 1) << "every key step ran\n" << tail;

    int scenes = 0, ends = 0;
    long padX = 0, padZ = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const KeysTickLine& l = lines[i];
        const bool scene = l.mainStep == kKeysSaveSceneStep || l.mainStep == kKeysSaveCloseStep;
        const bool sceneBefore = i > 0 && (lines[i - 1].mainStep == kKeysSaveSceneStep ||
                                           lines[i - 1].mainStep == kKeysSaveCloseStep);
        if (scene || l.mainStep == kKeysPlayStep) {
            EXPECT_EQ(l.frames, std::max(g_keysFramesPerTick, 1)) << "tick " << i;
        }
        if (scene && !sceneBefore) {
            ++scenes;
            // The walk (or the step back on) ended on the pad.
            padX = l.x - std::lround(10 * sample_game::kSavePoint.x);
            padZ = l.z - std::lround(10 * sample_game::kSavePoint.z);
            EXPECT_LE(std::max(std::labs(padX), std::labs(padZ)), std::lround(10 * sample_game::kSavePadHalfWidth))
                << "scene " << scenes << " began off the pad at tick " << i;
        }
        if (scene && l.mainStep == kKeysSaveSceneStep && l.state == kKeysMenuAsks) {
            EXPECT_EQ(l.camera, kKeysCameraTake) << "tick " << i;
            EXPECT_LE(std::max(std::labs(l.eyeX), std::labs(l.eyeZ)), std::lround(10 * sample_game::kFloorHalfWidth))
                << "the scene's camera inside the stage at tick " << i;
        }
        // A second after each scene's end (the key steps' idle after play is back).
        if (!scene && sceneBefore)
            ++ends;
        if (!scene && ends > 0 && i >= 60 && lines[i - 60].mainStep == kKeysSaveCloseStep) {
            EXPECT_EQ(l.camera, kKeysFollowCamera) << "tick " << i;
            EXPECT_LE(std::max(std::labs(l.eyeX), std::labs(l.eyeZ)), std::lround(10 * sample_game::kFloorHalfWidth))
                << "tick " << i;
            EXPECT_LE(std::hypot(double(l.eyeX - l.x), double(l.eyeZ - l.z)), 600.0) << "tick " << i;
            EXPECT_EQ(l.head, 0) << "the player's head in the picture at tick " << i;
        }
    }
    EXPECT_EQ(scenes, 3) << tail;
    EXPECT_EQ(ends, 3) << tail;
    // At the question the scene's camera shows the player: some hundreds of pixels of its body, where
    // the follow camera behind the save point's post showed none.
    const presented_frames::Frame question = Frame("question");
    ASSERT_EQ(question.width, kKeysWidth);
    EXPECT_GT(BodyPixels(question), 150) << "the kneeling player in the scene's view";
}

INSTANTIATE_TEST_SUITE_P(, ProgramSampleMenuKeysSavePoint,
                         ::testing::Values(KeysSavePointRun{0, SampleStart::AfterASave},
                                           KeysSavePointRun{2, SampleStart::FirstRun}),
                         [](const ::testing::TestParamInfo<KeysSavePointRun>& info) {
                             return info.param.framesPerTick == 0 ? std::string("At60FramesASecondAfterASave")
                                                                  : std::string("At30FramesASecondOnAFirstRun");
                         });

const YbInGameMenu* KeysPauseMenu()
{
    ActorManager* actors = ActorManager::Instance();
    const auto* display = actors != nullptr ? dynamic_cast<const ScreenStatus*>(actors->hud) : nullptr;
    return display != nullptr && display->pauseMenuHandle.IsValid() ? dynamic_cast<const YbInGameMenu*>(display->pauseMenu)
                                                                      : nullptr;
}

// The pause menu's page state while its CONFIG page is up.
constexpr int32_t kKeysConfigPage = 9;

// The pause menu's item and page, and the ten steps of the first volume bar (BGM's) on its CONFIG page.
std::string PausePlaces()
{
    const YbInGameMenu* menu = KeysPauseMenu();
    if (menu == nullptr)
        return "";
    std::string places = std::to_string(menu->item) + " " + std::to_string(menu->page.state) + " ";
    for (int32_t i = 0; i < menu->LabelCount(); ++i) {
        const TextLabel& label = menu->Label(i);
        if (label.text == nullptr || std::strncmp(label.text, "~40", 3) != 0)
            continue;
        const float step = label.GetWidth() / float(YbInGameMenu::kMaxLevel);
        for (int32_t n = 0; n < YbInGameMenu::kMaxLevel; ++n)
            places += BoxText(KeysBox(label.x + step * float(n), label.y, label.x + step * float(n + 1) - 1.0f,
                                      label.y + label.GetHeight())) + " ";
        break;
    }
    return places;
}

// The menu's red, blended over the dimmed stage.
bool MenuRed(const uint8_t* p)
{
    return p[0] > p[1] + 50 && p[0] > p[2] + 50;
}

// A box's middle, a quarter of its size in from each side.
WindowBox Middle(const WindowBox& box)
{
    const int w = box.right - box.left, h = box.bottom - box.top;
    return {box.left + w / 4, box.top + h / 4, box.right - w / 4, box.bottom - h / 4};
}

// The level a bar shows: its steps filled in red up to it (their middles nearly all red), empty after it
// (their middles at most half red: at this size an empty step's edge may fall into its middle); -1 for a bar
// that is not such a row.
int BarLevel(const presented_frames::Frame& frame, const std::vector<WindowBox>& steps)
{
    int level = 0;
    for (size_t n = 0; n < steps.size(); ++n) {
        const frame_boxes::BoxCounts middle = CountBox(frame, Middle(steps[n]), MenuRed);
        const bool filled = middle.area > 0 && middle.picked * 10 >= middle.area * 8;
        if (filled && level == int(n))
            ++level;
        else if (filled || middle.picked * 2 > middle.area)
            return -1;
    }
    return level;
}

// The pause menu opened with Enter in play, S three times down its tabs to CONFIG, whose page follows the
// cursor there: its volume bars show their levels as filled and empty steps (8 of 10 at the start); Space
// goes into the rows and A (left) takes BGM's down a step.
TEST_F(ProgramSampleMenuKeysDrawn, ThePauseMenusConfigPageShowsTheVolumeBarsWhichTheKeysChange)
{
    const auto menuShown = [] {
        const YbInGameMenu* menu = KeysPauseMenu();
        return menu != nullptr && menu->window.state == YbInGameMenu::kWindowShown;
    };
    const auto configShown = [] {
        const YbInGameMenu* menu = KeysPauseMenu();
        return menu != nullptr && menu->item == YbInGameMenu::kConfig && menu->page.state == kKeysConfigPage;
    };
    const std::string report =
        Play({Until(TitleMenuSettled), Tap(SDL_SCANCODE_W), Idle(kGapTicks), Tap(SDL_SCANCODE_SPACE), Until(SwordOut),
              Idle(10), Tap(SDL_SCANCODE_RETURN), Until(menuShown), Idle(20), Tap(SDL_SCANCODE_S), Idle(20),
              Tap(SDL_SCANCODE_S), Idle(20), Tap(SDL_SCANCODE_S), Until(configShown), Idle(20), Shot("config"),
              Tap(SDL_SCANCODE_SPACE), Idle(kGapTicks), Tap(SDL_SCANCODE_A), Idle(20), Shot("lower")},
             PausePlaces, 6000);
    const struct {
        const char* shot;
        int level;
    } kShots[] = {{"config", 8}, {"lower", 7}};
    for (const auto& shot : kShots) {
        std::istringstream values(ReportOne(report, shot.shot));
        int item = 0, page = 0;
        values >> item >> page;
        EXPECT_EQ(page, kKeysConfigPage) << shot.shot << ": the CONFIG page is up\n" << report;
        std::vector<WindowBox> steps;
        for (WindowBox box; values >> box.left >> box.top >> box.right >> box.bottom;)
            steps.push_back(box);
        ASSERT_EQ(steps.size(), 10u) << shot.shot << "\n" << report;
        const presented_frames::Frame frame = Frame(shot.shot);
        ASSERT_EQ(frame.width, kKeysWidth) << shot.shot;
        EXPECT_EQ(BarLevel(frame, steps), shot.level) << shot.shot;
    }
}

} // namespace
} // namespace program_sample_menu_keys

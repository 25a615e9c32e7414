// The sample's save point played as a player plays it, from the program's start on the sample's data set with
// only the pad: NEW GAME, the action button in the stage's event area (which marks its event bit), through the
// door to the motel room, where the cat is exercised and a magazine read (SampleRoomVisit.h), a walk to the
// room's save point, the action button there, YES and a slot in its menu; then either the program is started
// again over the same folder, or the pause menu's TITLE SCREEN leads back to the title; LOAD GAME and the slot,
// and play resumes with what was saved.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL2/SDL.h>

#include "ProgramPadPress.h"
#include "ProgramSampleRun.h"
#include "SampleEntryState.h"
#include "SampleGameDriver.h"
#include "SamplePauseMenu.h"
#include "SampleRoomVisit.h"
#include "SamplePlayPad.h"
#include "engine/app/AppWindow.h"
#include "game2/camera/GameCamera.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/player/Player.h"
#include "game2/save/QeSave.h"
#include "game2/save/SaveMenuHost.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/FlowSaveMenuPort.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/MainTaskPort.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/YbInGameMenu.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/PresentedFrames.h"
#include "support/game2/SampleGameNames.h"

namespace program_sample_save {
namespace {

GameHookTable g_saveGame;
std::string g_saveReport;
sample_game::SampleGameDriver g_saveDriver;
sample_game::RoomVisit g_saveRoomVisit;

constexpr int kSaveFrames = 12000;
constexpr int kLoadFrames = 3000;
// A run that never gets where it goes stops here.
constexpr int32_t kSaveTickLimit = 8000;
constexpr int32_t kLoadTickLimit = 1500;
// The flow's steps of the save scene: the kneel with the menu over it, and the rise after the answer.
constexpr int32_t kSaveSceneStep = 74, kSaveCloseStep = 75;
// The save menu's states: its question, its slot list and the question over the chosen slot.
constexpr int32_t kMenuAsks = 12, kMenuSlots = 5, kMenuAsksSlot = 17;
// Play ticks the loaded game runs before the run ends.
constexpr int32_t kLoadedPlayTicks = 60;
// Ticks the loaded game's player has to start the save scene again.
constexpr int32_t kAgainTicks = 500;

// A new game's cat weighs this much; the room's exercise takes its loss off.
constexpr int32_t kNewCatWeight = 11000;
// What the player changes after the save, which the load must undo: the cat fed up again, its reward given,
// another magazine read.
constexpr int32_t kCatWeightAfter = 9876;
constexpr int32_t kMagazineReadAfter = 5;

// After the save: false ends the run once play is back; true changes the progress and quits to the title
// through the pause menu, which the run then goes on at.
bool g_quitToTitle = false;
sample_game::QuitToTitlePad g_quitPad;
// Play ticks with the save behind it before the run goes on.
constexpr int32_t kResumedTicks = 20;

void SaveLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_saveReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// "WEIGHT REWARD READ1..10 BIT" of the live player and the event area's bit.
std::string Progress(const Player& player)
{
    const PlayerRecord& record = player.persistent;
    std::string line = std::to_string(record.catRecord.weight) + " " + std::to_string(int(record.catRewardFlag)) + " ";
    for (uint8_t read : record.magazineRead)
        line += read != 0 ? "1" : "0";
    return line + " " + std::to_string(int(EventBits::Check(sample_game::kEventAreaBit)));
}

// The angle (radians, -pi..pi) from where the camera looks on the ground to the direction of a point.
float CameraAngleTo(float x, float z)
{
    const GameCamera& camera = GameCamera::Instance();
    const float fx = camera.target.x - camera.eye.x, fz = camera.target.z - camera.eye.z;
    const float tx = x - camera.eye.x, tz = z - camera.eye.z;
    return std::atan2(fx * tz - fz * tx, fx * tx + fz * tz);
}

// Walks the player toward a point on the stick as the camera shows the way and answers the distance left on
// the ground.
float WalkToward(const Player& player, float x, float z)
{
    sample_play_pad::SteerToward(player, {x, player.position.y, z});
    return std::hypot(x - player.position.x, z - player.position.z);
}

// Each tick "quit ITEM WINDOW", and the pause menu's way to the title pressed.
void QuitToTitle(int32_t tick)
{
    const YbInGameMenu* menu = sample_game::OpenPauseMenu();
    SaveLine("quit " + std::to_string(menu != nullptr ? menu->item : -1) + " " +
             std::to_string(menu != nullptr ? menu->window.state : -1));
    g_quitPad.Step(tick);
}

// In the save menu's question, its slot list or the question over a slot (else nothing): every 12 ticks, YES
// (left) and 4 ticks later decide, until the save has written; then back out (cancel). ticks counts the
// menu's ticks so far.
void AnswerSaveMenu(int32_t state, int32_t& ticks, bool saved)
{
    if (state != kMenuAsks && state != kMenuSlots && state != kMenuAsksSlot)
        return;
    ++ticks;
    if (ticks % 12 == 4)
        program_pad::PressNextTick(saved ? kGcPadB : kGcPadAnyLeft);
    else if (ticks % 12 == 8 && !saved)
        program_pad::PressNextTick(kGcPadA);
}

// While the flow plays the save scene: its "scene" line, and in its menu YES and decide every few ticks until
// it has written, then back out. False outside the scene.
bool DriveSaveScene()
{
    static int32_t menuTicks = 0;
    static bool asked = false, saved = false;
    YbGameTask* main = MainTask::current;
    if (main != nullptr && (main->step == kSaveSceneStep || main->step == kSaveCloseStep)) {
        FlowSaveMenuPort* menu = MainPortSet.saveMenu;
        const int32_t state = menu != nullptr && menu->Exists() ? menu->State() : -1;
        asked = asked || state == kMenuAsksSlot;
        saved = saved || (asked && state == kMenuSlots);
        ActorManager* actors = ActorManager::Instance();
        const Player* kneeling = actors != nullptr ? dynamic_cast<const Player*>(actors->player) : nullptr;
        SaveLine("scene " + std::to_string(main->step) + " " + std::to_string(state) + " " +
                 std::to_string(int(main->savePointRequest[0])) + " " +
                 (kneeling != nullptr ? std::to_string(std::lround(kneeling->position.x)) + " " +
                                            std::to_string(std::lround(kneeling->position.z))
                                      : std::string("- -")));
        if (main->step == kSaveSceneStep)
            AnswerSaveMenu(state, menuTicks, saved);
        return true;
    }
    return false;
}

// The first entry into play of each start (the tick functions' own): "NAME STATE" (SampleEntryState.h).
sample_game::PlayEntryWatch g_saveEntry;
bool g_saveEntered = false;

void NoteFirstEntry(const char* name)
{
    if (g_saveEntry.Entered() && !g_saveEntered) {
        g_saveEntered = true;
        SaveLine(std::string(name) + " " + sample_game::EntryState());
    }
}

// Each play tick of a save-point run, after the game's tick and the pad's step: ends the run after
// kSaveTickLimit play ticks and notes in `readyAt` the play tick the sword came out. The play ticks since
// then (0 on that tick), or -1 while the sword is not out.
int32_t TicksSinceTheSword(const Player& player, int32_t& readyAt)
{
    const int32_t tick = g_saveDriver.PlayTicks();
    if (tick >= kSaveTickLimit)
        _exit(0);
    if (readyAt == 0 && sample_game::SampleGameDriver::SwordReady(player))
        readyAt = tick;
    return readyAt == 0 ? -1 : tick - readyAt;
}

// The first start. Once the sword is out: the event area's action button, then the save point's; in the save
// menu YES and decide every few ticks until it has written, then back out. Each play tick
//   walk N GOAL DISTANCE BIT           N the ticks since the sword came out; GOAL "area" or "save"
// and each tick of the save scene
//   scene STEP MENU-STATE REQUEST0 X Z      X Z the player's place (rounded)
// and once play is back after it
//   resumed PROGRESS
// for kResumedTicks ticks; then, when it quits to the title, "changed PROGRESS" once and the quit's lines.
bool SaveTick()
{
    const bool result = g_saveGame.tick();
    NoteFirstEntry("entry-new");
    static int32_t readyAt = 0, resumedTicks = 0;
    static bool scene = false;
    Player* player = g_saveDriver.Step();
    YbGameTask* main = MainTask::current;
    if (DriveSaveScene()) {
        scene = true;
        return result;
    }
    if (player == nullptr)
        return result;
    const int32_t since = TicksSinceTheSword(*player, readyAt);
    if (since < 0)
        return result;
    const int32_t tick = g_saveDriver.PlayTicks();
    if (scene) {
        if (main->savePointRequest[0] == 0)
            ++resumedTicks;
        if (resumedTicks < kResumedTicks) {
            SaveLine("resumed " + Progress(*player));
        } else if (!g_quitToTitle) {
            _exit(0);
        } else if (resumedTicks == kResumedTicks) {
            player->persistent.catRecord.weight = kCatWeightAfter;
            player->persistent.catRewardFlag = 1;
            player->persistent.magazineRead[kMagazineReadAfter - 1] = 1;
            SaveLine("changed " + Progress(*player));
        } else {
            QuitToTitle(tick);
        }
        return result;
    }
    const bool toArea = !EventBits::Check(sample_game::kEventAreaBit);
    // Between the event area and the save point the player visits the room, whose save point it then uses.
    if (!toArea && !g_saveRoomVisit.Step(*player, tick, SaveLine))
        return result;
    const sample_game::Point goal = toArea ? sample_game::kEventArea : sample_game::kSavePoint;
    const float d = std::hypot(goal.x - player->position.x, goal.z - player->position.z);
    SaveLine("walk " + std::to_string(since) + " " + (toArea ? "area " : "save ") + std::to_string(std::lround(d)) +
             " " + std::to_string(int(EventBits::Check(sample_game::kEventAreaBit))));
    if (d > sample_game::kStopShort)
        WalkToward(*player, goal.x, goal.z);
    else if (since % 10 == 0)
        program_pad::PressNextTick(kGcPadA);
    return result;
}

// While the title shows: its "title STATE RESULT" line, and LOAD GAME decided, YES answered and decided every
// few ticks until the title reports the loaded game. False without the title.
bool DriveTitleToLoad()
{
    static int32_t menuTicks = 0;
    if (const auto* title = static_cast<const BwTitle*>(LiveFrontScreen(FrontScreen::Title))) {
        SaveLine("title " + std::to_string(title->state) + " " + std::to_string(title->GetResult()));
        if (title->state == BwTitle::kMenu || title->state == BwTitle::kLoadGameMenu) {
            ++menuTicks;
            if (menuTicks % 12 == 4)
                program_pad::PressNextTick(title->state == BwTitle::kMenu ? kGcPadA : kGcPadAnyLeft);
            else if (menuTicks % 12 == 8)
                program_pad::PressNextTick(kGcPadA);
        }
        return true;
    }
    return false;
}

// The second start over the same folder: the boot check finds the saved slot and the title comes up on LOAD
// GAME. The player decides, and in the load menu answers YES and decides until the title reports the loaded
// game; each tick of the title "title STATE RESULT", and each tick of play after (the save scene's steps
// among them) "loaded STEP X Z PROGRESS" with the player's place (rounded), for kLoadedPlayTicks ticks of plain
// play; then, once the rise has played, the stick walks the player out of the save point's area and back (an
// area that is used again arms only once the player has stood outside it) and the action button is pressed
// every 10 ticks there, until the save scene begins again ("again STEP") or kAgainTicks ticks have gone by.
bool LoadTick()
{
    const bool result = g_saveGame.tick();
    NoteFirstEntry("entry-loaded");
    static int32_t playTicks = 0;
    if (DriveTitleToLoad())
        return result;
    const YbGameTask* main = MainTask::current;
    ActorManager* actors = ActorManager::Instance();
    Player* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    if (main == nullptr || main->mode != YbGameTask::kModePlay || player == nullptr ||
        (main->step != sample_game::kPlayStep && main->step != kSaveSceneStep && main->step != kSaveCloseStep))
        return result;
    static bool rose = false;
    rose = rose || main->step == kSaveCloseStep;
    if (playTicks < kLoadedPlayTicks) {
        SaveLine("loaded " + std::to_string(main->step) + " " + std::to_string(std::lround(player->position.x)) +
                 " " + std::to_string(std::lround(player->position.z)) + " " + Progress(*player));
        if (main->step == sample_game::kPlayStep)
            ++playTicks;
        return result;
    }
    if (!rose || playTicks >= kLoadedPlayTicks + kAgainTicks)
        _exit(0);
    if (main->step == kSaveSceneStep) {
        SaveLine("again " + std::to_string(main->step));
        _exit(0);
    }
    static bool stoodOutside = false;
    const float d = std::hypot(sample_game::kSavePoint.x - player->position.x,
                               sample_game::kSavePoint.z - player->position.z);
    stoodOutside = stoodOutside || d > 1.5f * sample_game::kSavePointRadius;
    if (!stoodOutside)
        WalkToward(*player, sample_game::kSavePoint.x, sample_game::kSavePoint.z + 2.0f * sample_game::kSavePointRadius);
    else if (d > sample_game::kStopShort)
        WalkToward(*player, sample_game::kSavePoint.x, sample_game::kSavePoint.z);
    else if (playTicks % 10 == 0)
        program_pad::PressNextTick(kGcPadA);
    ++playTicks;
    return result;
}

// The loss the room's exercise reported when its result came in; 0 when none came.
int32_t ReportedLoss(const std::string& report)
{
    const std::string loss = ReportOne(report, "cat-loss");
    const int32_t lost =
        !loss.empty() && loss.find_first_not_of("0123456789") == std::string::npos ? std::stoi(loss) : 0;
    EXPECT_GT(lost, 0) << "the exercise took weight off the cat\n" << report;
    return lost;
}

// What the first start earned in the room before the save, from its report: the cat lighter by the
// exercise's loss, no reward yet, the first magazine read, and the event area's bit. A new game's player
// holds 11,000 g and nothing read, so the values found after the load came from the file.
std::string EarnedProgress(const std::string& report)
{
    EXPECT_EQ(ReportOne(report, "magazine"), "1") << "the shelf's first magazine was chosen\n" << report;
    return std::to_string(kNewCatWeight - ReportedLoss(report)) + " 0 1000000000 1";
}

// The room as the first start's "room" lines show it: the door led in, the first talk to the cat played its
// introduction before the care menu opened, and the shelf's menu opened after the cat's.
void ExpectTheRoomVisit(const std::string& report)
{
    const std::vector<std::string> room = ReportValues(report, "room");
    ASSERT_FALSE(room.empty()) << "the door led into the room\n" << report;
    size_t intro = room.size(), catMenu = room.size(), shelf = room.size();
    for (size_t i = 0; i < room.size(); ++i) {
        int phase = 0, care = 0, menu = 0, weight = 0;
        ASSERT_EQ(std::sscanf(room[i].c_str(), "%d %d %d %d", &phase, &care, &menu, &weight), 4) << report;
        if (care == CatCare::kIntro && intro == room.size())
            intro = i;
        if (menu == WmMenuManager::kKindCat && catMenu == room.size())
            catMenu = i;
        if (menu == WmMenuManager::kKindMagazine && shelf == room.size())
            shelf = i;
    }
    EXPECT_LT(intro, catMenu) << "the cat's introduction played before its menu opened\n" << report;
    EXPECT_LT(catMenu, room.size()) << "talking to the cat opened its menu\n" << report;
    EXPECT_LT(catMenu, shelf) << report;
    EXPECT_LT(shelf, room.size()) << "the shelf's button opened the magazines\n" << report;
}

// The loaded game as the second start's lines show it: the stage, entered from the load, played the save
// scene's closing step (the player rose at the save point) and play went on with the player standing there;
// on every line the progress is what was saved.
void ExpectTheLoadedGame(const std::string& report, const std::string& saved)
{
    const std::vector<std::string> loaded = ReportValues(report, "loaded");
    ASSERT_FALSE(loaded.empty()) << "LOAD GAME on the title took the game back into play\n" << report;
    bool rose = false;
    int step = 0;
    long x = 0, z = 0;
    for (const std::string& line : loaded) {
        char progress[64] = {};
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %ld %ld %63[0-9 ]", &step, &x, &z, progress), 4) << report;
        EXPECT_EQ(progress, saved) << line << "\n" << report;
        rose = rose || step == kSaveCloseStep;
    }
    EXPECT_TRUE(rose) << "the player rose at the save point\n" << report;
    EXPECT_EQ(step, sample_game::kPlayStep) << report;
    EXPECT_LE(std::hypot(float(x) - sample_game::kSavePoint.x, float(z) - sample_game::kSavePoint.z), 1.5f)
        << "and play went on where it saved\n" << report;
    EXPECT_EQ(ReportValues(report, "again").size(), 1u) << "where the action button saves again\n" << report;
}

class ProgramSampleSavePoint : public ProgramSampleRun {
protected:
    void TearDown() override
    {
        g_quitToTitle = false;
        g_quitPad = sample_game::QuitToTitlePad();
        ProgramSampleRun::TearDown();
    }

    std::string Run(bool (*tick)(), int frames)
    {
        g_saveReport = folder.Path("report.txt");
        std::remove(g_saveReport.c_str());
        g_saveDriver = sample_game::SampleGameDriver();
        g_saveEntry = sample_game::PlayEntryWatch();
        g_saveEntered = false;
        g_saveGame = GameMainHooks();
        GameHookTable hooks = g_saveGame;
        hooks.tick = tick;
        EXPECT_EQ(Wait(StartWithHooks(frames, hooks)), 0) << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }
};

TEST_F(ProgramSampleSavePoint, WhatWasSavedAtTheSavePointComesBackWithLoadGameAfterTheProgramStartsAgain)
{
    const std::string first = Run(SaveTick, kSaveFrames);
    const std::vector<std::string> walked = ReportValues(first, "walk");
    ASSERT_FALSE(walked.empty()) << "the sword came out\n" << folder.Read("errors.txt");
    EXPECT_EQ(walked.back().back(), '1') << "the event area's button marked its bit\n" << first;
    ExpectTheRoomVisit(first);
    // The save point's button started the scene, the menu asked and wrote, and play came back.
    const std::vector<std::string> scene = ReportValues(first, "scene");
    ASSERT_FALSE(scene.empty()) << "the action button at the save point started the save scene\n" << first;
    // The scene stands the player on the save point's node to kneel.
    bool closing = false;
    int offTheNode = 0;
    for (const std::string& line : scene) {
        int step = 0, state = 0, request = 0;
        long x = 0, z = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d %ld %ld", &step, &state, &request, &x, &z), 5) << first;
        closing = closing || step == kSaveCloseStep;
        if (step == kSaveSceneStep &&
            std::hypot(float(x) - sample_game::kSavePoint.x, float(z) - sample_game::kSavePoint.z) > 1.5f)
            ++offTheNode;
    }
    EXPECT_EQ(offTheNode, 0) << first;
    EXPECT_TRUE(closing) << "the menu's answer ended the kneel\n" << first;
    const std::vector<std::string> resumed = ReportValues(first, "resumed");
    ASSERT_FALSE(resumed.empty()) << "play went on after the save\n" << first;
    const std::string saved = resumed.back();
    EXPECT_EQ(saved, EarnedProgress(first)) << first;

    const std::string second = Run(LoadTick, kLoadFrames);
    ExpectTheLoadedGame(second, saved);
    // A start that goes from the title into the loaded game enters play as the new game did, but for the
    // place it stands: its player was parked by the set-up and never rebuilt.
    EXPECT_EQ(sample_game::EntryDifferences(ReportOne(first, "entry-new"), ReportOne(second, "entry-loaded")), "")
        << ReportOne(first, "entry-new");
}

// The save the first start wrote, its cat trimmed to just above the closing scene's weight and its actions
// to be chosen again: what a player who has slimmed the cat over many visits brings back to the room.
constexpr int32_t kTrimmedCatWeight = 5010;
constexpr char kSaveFile[] = "saved/KVZ2/saves/savedata.bin";

void TrimSavedCat(const TempFolder& folder)
{
    const std::string file = ZlibUncompress(folder.Read(kSaveFile));
    ASSERT_EQ(file.size(), size_t(kSaveFileSize)) << "the first start wrote its save";
    SaveImage image;
    std::memcpy(image.Bytes(), file.data(), kSaveFileSize);
    int32_t trimmed = 0;
    for (int32_t slot = 0; slot < kSaveSlotCount; ++slot) {
        if (image.SlotState(slot) != kSlotSavedLast)
            continue;
        uint8_t* at = image.Slot(slot) + GameProgressRecord::kPlayerState + offsetof(PlayerRecord, catRecord);
        CatSaveRecord cat;
        std::memcpy(&cat, at, sizeof cat);
        cat.weight = kTrimmedCatWeight;
        cat.ClearDone();
        std::memcpy(at, &cat, sizeof cat);
        ++trimmed;
    }
    ASSERT_EQ(trimmed, 1) << "one slot was saved last";
    image.StoreChecksum();
    folder.Write(kSaveFile, ZlibCompress(image.Bytes(), kSaveFileSize));
}

sample_game::RoomVisit g_goalVisit(false);

// The second start over the trimmed save: LOAD GAME; once play is back in the room after the rise, the cat's
// exercise played as the first start played it, whose loss now takes the cat under 5000 g, so that the
// closing scene plays (its lines read with A) and gives the reward; then the room's save point saves again
// as the first start's did, and "resumed PROGRESS" follows for kResumedTicks ticks.
bool GoalTick()
{
    const bool result = g_saveGame.tick();
    static bool visited = false, scene = false;
    static int32_t ticks = 0, resumedTicks = 0;
    if (DriveTitleToLoad())
        return result;
    if (visited && DriveSaveScene()) {
        scene = true;
        return result;
    }
    const YbGameTask* main = MainTask::current;
    ActorManager* actors = ActorManager::Instance();
    Player* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    if (main == nullptr || main->mode != YbGameTask::kModePlay || main->step != sample_game::kPlayStep ||
        player == nullptr)
        return result;
    if (++ticks >= kSaveTickLimit)
        _exit(0);
    if (scene) {
        if (main->savePointRequest[0] == 0)
            ++resumedTicks;
        if (resumedTicks >= kResumedTicks)
            _exit(0);
        SaveLine("resumed " + Progress(*player));
        return result;
    }
    if (!visited) {
        visited = g_goalVisit.Step(*player, ticks, SaveLine);
        return result;
    }
    if (WalkToward(*player, sample_game::kSavePoint.x, sample_game::kSavePoint.z) <= sample_game::kStopShort &&
        ticks % 10 == 0)
        program_pad::PressNextTick(kGcPadA);
    return result;
}

TEST_F(ProgramSampleSavePoint, ACatSavedJustAboveFiveKilosSlimsUnderThemInTheRoomAndItsRewardComesBackWithLoadGame)
{
    const std::string first = Run(SaveTick, kSaveFrames);
    ASSERT_FALSE(ReportValues(first, "resumed").empty()) << "the first start saved\n" << first;
    TrimSavedCat(folder);
    if (HasFatalFailure())
        return;

    const std::string second = Run(GoalTick, kSaveFrames);
    const int32_t slimmed = kTrimmedCatWeight - ReportedLoss(second);
    EXPECT_LT(slimmed, 5000) << second;
    bool closing = false;
    for (const std::string& line : ReportValues(second, "room")) {
        int phase = 0, care = 0, menu = 0, weight = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d %d", &phase, &care, &menu, &weight), 4) << second;
        closing = closing || care == CatCare::kGoalScene;
    }
    EXPECT_TRUE(closing) << "the cat's closing scene played\n" << second;
    const std::vector<std::string> resumed = ReportValues(second, "resumed");
    ASSERT_FALSE(resumed.empty()) << "the room's save point saved again\n" << second;
    // The slim cat, its reward, the magazine read before and the first stage's event bit.
    EXPECT_EQ(resumed.back(), std::to_string(slimmed) + " 1 1000000000 1") << second;

    const std::string third = Run(LoadTick, kLoadFrames);
    ExpectTheLoadedGame(third, resumed.back());
}

// The first start's run up to the save and the quit, then the second start's from the title the quit led to.
bool QuitAndLoadTick()
{
    static bool atTitle = false;
    if (!atTitle && g_quitPad.Decided() && LiveFrontScreen(FrontScreen::Title) != nullptr) {
        atTitle = true;
        g_saveEntered = false; // the loaded game's entry is the second start's first
    }
    return atTitle ? LoadTick() : SaveTick();
}

TEST_F(ProgramSampleSavePoint, WhatWasSavedAtTheSavePointComesBackWithLoadGameAfterThePauseMenusTitleScreen)
{
    g_quitToTitle = true;
    const std::string report = Run(QuitAndLoadTick, kSaveFrames + kLoadFrames);
    const std::vector<std::string> resumed = ReportValues(report, "resumed");
    ASSERT_FALSE(resumed.empty()) << "play went on after the save\n" << report;
    const std::string saved = resumed.back();
    EXPECT_EQ(saved, EarnedProgress(report)) << report;
    // Changed after the save, so the load has something to undo.
    EXPECT_EQ(ReportOne(report, "changed"), std::to_string(kCatWeightAfter) + " 1 1000100000 1") << report;
    const std::vector<std::string> titles = ReportValues(report, "title");
    ASSERT_FALSE(titles.empty()) << "YES under TITLE SCREEN went back to the title\n" << report;
    ExpectTheLoadedGame(report, saved);
    // The loaded game enters play as the new game did before it, but for the place it stands.
    EXPECT_EQ(sample_game::EntryDifferences(ReportOne(report, "entry-new"), ReportOne(report, "entry-loaded")), "")
        << ReportOne(report, "entry-new");
}

// The save folder stops taking the file once play has begun (a folder stands where savedata.bin lay, which
// no user, however privileged, can write a file over); the menu still loads the slots the start-up read.
constexpr char kBlockedSave[] = "saved/KVZ2/saves/savedata.bin";
std::string g_blockedSavePath;

void BlockTheSaveFile()
{
    std::filesystem::remove(g_blockedSavePath);
    std::filesystem::create_directories(g_blockedSavePath + "/blocker");
}

// While the flow plays the save scene with the folder blocked, each tick
//   blocked STEP MENU-STATE SAVE-MODE ERROR-CODE SAVED-SHOWN
// (SAVED-SHOWN 1 on a tick whose save menu would draw the saved notice), and the pad: YES and a slot as in
// DriveSaveScene until the save runs; at the storage error, decide; at the offer of a new file, no; at the
// question whether to go on without the file, yes. False outside the scene.
bool DriveBlockedSave()
{
    static int32_t ticks = 0;
    YbGameTask* main = MainTask::current;
    if (main == nullptr || (main->step != kSaveSceneStep && main->step != kSaveCloseStep))
        return false;
    auto* host = dynamic_cast<SaveMenuHost*>(MainPortSet.saveMenu);
    const bool exists = host != nullptr && host->Exists();
    const int32_t state = exists ? host->State() : -1;
    const bool savedShown = exists && host->Save()->WriteClosed();
    SaveLine("blocked " + std::to_string(main->step) + " " + std::to_string(state) + " " +
             std::to_string(SaveMode.load()) + " " + std::to_string(SaveErrorCode.load()) + " " +
             std::to_string(int(savedShown)));
    if (main->step != kSaveSceneStep || !exists)
        return true;
    if (SaveMode == 8) {
        // Counted from the tick each message first showed.
        static int32_t shownCode = 0, shownTicks = 0;
        const int32_t code = SaveErrorCode;
        shownTicks = code == shownCode ? shownTicks + 1 : 0;
        shownCode = code;
        if (shownTicks == 4)
            program_pad::PressNextTick(code == 10004 ? kGcPadB : code == 10005 ? kGcPadAnyLeft : kGcPadA);
        else if (shownTicks == 8 && code == 10005)
            program_pad::PressNextTick(kGcPadA);
    } else {
        AnswerSaveMenu(state, ticks, false);
    }
    return true;
}

// Once the sword is out the folder is blocked and the stick walks the player to the save point, whose action
// button starts the save scene; after it, "back STEP" for kResumedTicks ticks of play.
bool BlockedSaveTick()
{
    const bool result = g_saveGame.tick();
    static int32_t readyAt = 0, backTicks = 0;
    static bool scene = false;
    Player* player = g_saveDriver.Step();
    if (DriveBlockedSave()) {
        scene = true;
        return result;
    }
    if (player == nullptr)
        return result;
    const int32_t since = TicksSinceTheSword(*player, readyAt);
    if (since < 0)
        return result;
    if (since == 0)
        BlockTheSaveFile();
    if (scene) {
        SaveLine("back " + std::to_string(MainTask::current->step));
        if (++backTicks >= kResumedTicks)
            _exit(0);
        return result;
    }
    if (WalkToward(*player, sample_game::kSavePoint.x, sample_game::kSavePoint.z) <= sample_game::kStopShort &&
        since % 10 == 0)
        program_pad::PressNextTick(kGcPadA);
    return result;
}

TEST_F(ProgramSampleSavePoint, ASaveTheFolderCannotTakeShowsTheStorageErrorNeverTheSavedNoticeAndPlayGoesOn)
{
    g_blockedSavePath = folder.Path(kBlockedSave);
    const std::string report = Run(BlockedSaveTick, kSaveFrames);
    const std::vector<std::string> lines = ReportValues(report, "blocked");
    ASSERT_FALSE(lines.empty()) << "the action button at the save point started the save scene\n" << report;
    bool storageError = false, offered = false, goneOn = false;
    int savedShown = 0;
    for (const std::string& line : lines) {
        int step = 0, state = 0, mode = 0, code = 0, saved = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d %d %d", &step, &state, &mode, &code, &saved), 5) << report;
        storageError = storageError || (mode == 8 && code == -5);
        offered = offered || (mode == 8 && code == 10004);
        goneOn = goneOn || (mode == 8 && code == 10006);
        savedShown += saved;
    }
    EXPECT_TRUE(storageError) << "the failed write showed the storage error\n" << report;
    EXPECT_TRUE(offered) << "and, decided, the offer of a new file\n" << report;
    EXPECT_TRUE(goneOn) << "declined, and going on without the file agreed\n" << report;
    EXPECT_EQ(savedShown, 0) << "the saved notice never showed\n" << report;
    const std::vector<std::string> back = ReportValues(report, "back");
    ASSERT_FALSE(back.empty()) << "the player rose and play went on\n" << report;
    EXPECT_EQ(back.back(), std::to_string(sample_game::kPlayStep)) << report;
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path(kBlockedSave))) << "nothing was written over it";
}

// The drawn run: the window made small, a frame read once the sword is out (the camera looks at the grunts,
// away from the save point), then the right stick turns the camera toward the save point (each tick
// "turn ANGLE"), the left stick walks the player there and a frame is read once it is kApproach away; the run
// ends once that frame is on disk.
constexpr int kDrawnFrames = 3000;
constexpr int kDrawnWidth = 320, kDrawnHeight = 240;
constexpr int32_t kSettleTicks = 40;
constexpr float kApproach = 25.0f;
// The camera looks at the save point once the angle to it is below this (radians).
constexpr float kLookedAt = 0.2f;
std::string g_drawnFolder;

std::string SavePointFrame(int32_t index)
{
    return g_drawnFolder + "/save" + std::to_string(index) + ".ppm";
}

bool DrawnTick()
{
    const bool result = g_saveGame.tick();
    static bool resized = false;
    static int32_t readyAt = 0, captured = 0;
    if (auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance()); window != nullptr && !resized) {
        SDL_SetWindowSize(reinterpret_cast<SDL_Window*>(window->GetWindowHandle()), kDrawnWidth, kDrawnHeight);
        resized = true;
    }
    Player* player = g_saveDriver.Step();
    if (player == nullptr)
        return result;
    const int32_t since = TicksSinceTheSword(*player, readyAt);
    if (since < kSettleTicks || presented_frames::Pending())
        return result;
    if (captured == 0) {
        presented_frames::CaptureNext(SavePointFrame(captured++));
        return result;
    }
    if (captured == 2)
        _exit(0);
    // The right stick turns the camera toward the save point first, as a player looks around for it; then the
    // left stick walks the player there.
    const float angle = CameraAngleTo(sample_game::kSavePoint.x, sample_game::kSavePoint.z);
    if (std::fabs(angle) > kLookedAt) {
        sample_play_pad::TurnCameraNextTick(angle > 0.0f ? 127.0f : -127.0f);
        SaveLine("turn " + std::to_string(angle));
        return result;
    }
    if (WalkToward(*player, sample_game::kSavePoint.x, sample_game::kSavePoint.z) < kApproach)
        presented_frames::CaptureNext(SavePointFrame(captured++));
    return result;
}

bool DrawnInit()
{
    presented_frames::Install();
    return g_saveGame.init == nullptr || g_saveGame.init();
}

// The pixels of the save point's cyan, lit or in shade: green and blue both well above twice the red. The
// heads-up map's corner (its frame lies within the left third and the bottom 28 hundredths of the 2D screen,
// which spans the window) shows the save point's mark whichever way the camera looks: only the view counts.
int64_t SavePointPixels(const presented_frames::Frame& frame)
{
    int64_t count = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            if (x < frame.width * 34 / 100 && y > frame.height * 72 / 100)
                continue;
            const uint8_t* p = frame.At(x, y);
            if (p[1] > 2 * p[0] + 20 && p[2] > 2 * p[0] + 20 && p[1] > 90 && p[2] > 90)
                ++count;
        }
    return count;
}

class ProgramSampleSavePointDrawn : public ProgramSampleSavePoint {
protected:
    ProgramSampleSavePointDrawn() { DrawWithGl(); }
};

// On GL's software rasterizer, where the host runs the program itself, the run takes about 15 s.
TEST_F(ProgramSampleSavePointDrawn, ThePadAndThePostOfTheSavePointShowAheadOfAPlayerWhoWalksTowardIt)
{
    folder.Write("saved/KVZ2/kvz2.ini", "[Graphics]\nEnableFullScreen=0\n");
    g_drawnFolder = folder.Path();
    g_saveReport = folder.Path("report.txt");
    g_saveDriver = sample_game::SampleGameDriver();
    g_saveGame = GameMainHooks();
    GameHookTable hooks = g_saveGame;
    hooks.init = DrawnInit;
    hooks.tick = DrawnTick;
    EXPECT_EQ(Wait(StartWithHooks(kDrawnFrames, hooks)), 0) << folder.Read("errors.txt");

    std::vector<int64_t> pixels;
    for (int32_t i = 0; i < 2; ++i) {
        const presented_frames::Frame frame = presented_frames::ReadPresentedFrame(SavePointFrame(i));
        ASSERT_EQ(frame.width, kDrawnWidth) << "frame " << i << "\n" << folder.Read("errors.txt");
        ASSERT_EQ(frame.height, kDrawnHeight) << "frame " << i;
        pixels.push_back(SavePointPixels(frame));
    }
    EXPECT_EQ(pixels[0], 0) << "looking at the grunts, away from the save point";
    EXPECT_GT(pixels[1], 200) << "walking toward it\n" << folder.Read("report.txt");
}

} // namespace
} // namespace program_sample_save

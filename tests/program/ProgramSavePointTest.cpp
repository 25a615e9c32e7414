// The save-point scene in the running program: the start-up installs the player's save-point scene as the
// MAIN task's, so the script's "CallSaveProcess" in play sets the scene up from the stage's "SAVERSL"
// resources: the first character stands on the stage model's save-point node with the prop hanging hidden
// on its model, plays the kneeling motion under a camera cut, and the save menu opens over it at frame 140,
// after which the prop shows in place of the part it stands in for.
#include <cmath>
#include <cstdio>
#include <string>

#include "ProgramPadPress.h"
#include "ProgramRun.h"
#include "ProgramScriptCommand.h"
#include "ProgramStageVisit.h"
#include "ProgramTitleList.h"
#include "game2/camera/GameCamera.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/FlowSaveMenuPort.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/MainTaskPort.h"
#include "game2/ui/screens/MenuTask.h"
#include "support/Gm2Writer.h"

namespace program_save_point {
namespace {

GameHookTable g_savePointGame;
std::string g_savePointReport;
constexpr const char* kSaveStage = "STG0002";
// The save-point node, turned a quarter round on a stage model that stands unturned.
constexpr float kNodeX = 30.0f, kNodeY = 4.0f, kNodeZ = -20.0f, kNodeYaw = 1.5f;
// The kneeling motion's length in frames: the menu opens at 140 and the prop shows at 150.
constexpr uint32_t kKneelFrames = 400;
// With g_savePointSaves the player answers the menu: choose YES, then decide, over and over while it asks.
bool g_savePointSaves = false;
int32_t g_savePointAskTicks = 0;
constexpr int32_t kSavedEventBit = 9;

void SavePointLine(const std::string& line)
{
    program_stage::ReportLine(g_savePointReport, line);
}

Player* SavePointPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// The progress the first start makes before it saves: a cat care that got far, its reward, two magazines
// read and a request pair of the menu opener.
bool g_savePointProgress = false;
constexpr int32_t kCatWeight = 4321, kCatMood = 17, kCatDoneKind = 2;
constexpr int32_t kReadMagazines[] = {4, 10};
constexpr int32_t kRequestId = 7, kRequestValue = 9;

void MakeProgress(Player& player)
{
    player.persistent.catRecord.weight = kCatWeight;
    player.persistent.catRecord.mood = kCatMood;
    player.persistent.catRecord.doneFlags[kCatDoneKind] = 1;
    player.persistent.catRewardFlag = 1;
    for (int32_t magazine : kReadMagazines)
        player.persistent.magazineRead[magazine - 1] = 1;
    if (MenuTask* opener = MenuTask::Instance()) {
        opener->requestId = kRequestId;
        opener->requestValue = kRequestValue;
    }
}

// "progress WEIGHT MOOD DONE0..4 REWARD READ1..10 ID VALUE" of the live player and the menu opener.
std::string ProgressLine(const Player& player)
{
    const PlayerRecord& record = player.persistent;
    std::string line = "progress " + std::to_string(record.catRecord.weight) + " " +
                       std::to_string(record.catRecord.mood) + " ";
    for (uint8_t done : record.catRecord.doneFlags)
        line += std::to_string(int(done));
    line += " " + std::to_string(int(record.catRewardFlag)) + " ";
    for (uint8_t read : record.magazineRead)
        line += read != 0 ? "1" : "0";
    const MenuTask* opener = MenuTask::Instance();
    line += " " + std::to_string(opener != nullptr ? opener->requestId : -2) + " " +
            std::to_string(opener != nullptr ? opener->requestValue : -2);
    return line;
}

// While the menu asks or lists: YES and decide every few ticks, and once it has saved, back out; once the closing motion has ended, the script's
// "ResumeEndProcess". Each tick "save-end STEP REQUEST0 REQUEST2 RESUME".
void AnswerTheMenu(YbGameTask& playing)
{
    static bool resumed = false;
    FlowSaveMenuPort* menu = MainPortSet.saveMenu;
    static bool asked = false, saved = false;
    const int32_t state = menu != nullptr && menu->Exists() ? menu->State() : -1;
    // The slot's question answered, the menu writes and lists the slots again: then the player leaves it.
    asked = asked || state == 17;
    saved = saved || (asked && state == 5);
    // The menu's question, its slot list and the question over the slot.
    if (playing.step == 74 && (state == 12 || state == 5 || state == 17)) {
        ++g_savePointAskTicks;
        if (g_savePointAskTicks % 12 == 4)
            program_pad::PressNextTick(saved ? kGcPadB : kGcPadAnyLeft);
        else if (g_savePointAskTicks % 12 == 8 && !saved)
            program_pad::PressNextTick(kGcPadA);
    }
    if (!resumed && program_script::CallCommand("TestSaveProcessReadyEnd", {}) == 1) {
        resumed = true;
        program_script::CallCommand("ResumeEndProcess", {});
    }
    SavePointLine("save-end " + std::to_string(playing.step) + " " + std::to_string(playing.savePointRequest[0]) + " " +
                  std::to_string(playing.savePointRequest[2]) + " " + std::to_string(int(resumed)));
}

// Each tick once the scene is asked for:
//   save-call A                      "CallSaveProcess"'s answer (once, when the player is ready in play)
//   save-scene S X Y Z Y10 C H M     the flow step, the player's place (rounded) and yaw x 10, the game camera's
//                                    mode, whether a prop hangs on the player's model, whether the menu exists
//   save-show F V P4 O               the player's motion frame, whether the prop shows, whether part 4 shows,
//                                    the menu's state
bool SavePointTick()
{
    const bool result = g_savePointGame.tick();
    static program_stage::VisitSteps steps;
    static bool called = false;
    steps.Advance(kSaveStage, true);
    YbGameTask* playing = MainTask::current;
    StageManager* stage = StageManager::Instance();
    Player* player = SavePointPlayer();
    if (!called) {
        if (playing == nullptr || playing->step != 48 || stage == nullptr || stage->state != kStageRunning ||
            stage->loadStep != kLoadDone || MainPortSet.player == nullptr || !MainPortSet.player->IsReady())
            return result;
        called = true;
        if (g_savePointSaves)
            program_script::CallCommand("SetEventBit", {kSavedEventBit});
        if (g_savePointProgress && player != nullptr)
            MakeProgress(*player);
        SavePointLine("save-call " + std::to_string(program_script::CallCommand("CallSaveProcess", {})));
        return result;
    }
    if (g_savePointSaves)
        AnswerTheMenu(*playing);
    if (player == nullptr || player->model == nullptr || playing == nullptr)
        return result;
    // What hangs on the player's model besides its parts.
    int hanging = 0;
    const Model* prop = nullptr;
    for (const Model* child : player->model->children)
        if (child != nullptr && !player->IsPartModel(child)) {
            ++hanging;
            prop = child;
        }
    FlowSaveMenuPort* menu = MainPortSet.saveMenu;
    SavePointLine("save-scene " + std::to_string(playing->step) + " " + std::to_string(std::lround(player->position.x)) +
                  " " + std::to_string(std::lround(player->position.y)) + " " +
                  std::to_string(std::lround(player->position.z)) + " " +
                  std::to_string(std::lround(player->rotation.y * 10.0f)) + " " +
                  std::to_string(GameCamera::Instance().mode) + " " + std::to_string(hanging) + " " +
                  std::to_string(menu != nullptr && menu->Exists()));
    Model* part = player->equipSlots[4].model;
    SavePointLine("save-show " + std::to_string(std::lround(player->model->GetMotionFrame(0) / 100.0f)) + " " +
                  std::to_string(prop != nullptr && prop->IsVisible()) + " " +
                  std::to_string(part == nullptr ? -1 : int(part->IsVisible())) + " " +
                  std::to_string(menu != nullptr ? menu->State() : -1));
    return result;
}

// A start from the saved file: the boot check takes the slot and the title comes up on LOAD GAME. The
// player decides, and in the load menu answers YES and decides over and over until the title reports the
// loaded game; from then each tick "loaded TITLE-RESULT" and the progress line.
bool LoadTick()
{
    const bool result = g_savePointGame.tick();
    static int32_t menuTicks = 0;
    const auto* title = static_cast<const BwTitle*>(LiveFrontScreen(FrontScreen::Title));
    const YbGameTask* main = MainTask::current;
    FlowSaveMenuPort* menu = MainPortSet.saveMenu;
    SavePointLine("title " + std::to_string(main != nullptr ? main->step : -1) + " " +
                  std::to_string(title != nullptr ? title->state : -1) + " " +
                  std::to_string(title != nullptr ? title->GetResult() : -9) + " " +
                  std::to_string(menu != nullptr && menu->Exists() ? menu->State() : -1));
    if (title == nullptr)
        return result;
    if (title->state == BwTitle::kMenu || title->state == BwTitle::kLoadGameMenu) {
        ++menuTicks;
        if (menuTicks % 12 == 4)
            program_pad::PressNextTick(title->state == BwTitle::kMenu ? kGcPadA : kGcPadAnyLeft);
        else if (menuTicks % 12 == 8)
            program_pad::PressNextTick(kGcPadA);
    }
    if (title->GetResult() == BwTitle::kResultContinue)
        if (Player* player = SavePointPlayer())
            SavePointLine("loaded " + ProgressLine(*player));
    return result;
}

// The stage: its model with the ground and the save-point node, and its save resources (the two
// characters' props and the six save motions).
std::string SavePointStageList()
{
    Gm2Writer::Node savePoint;
    savePoint.name = "TRSV";
    savePoint.translation[0] = kNodeX;
    savePoint.translation[1] = kNodeY;
    savePoint.translation[2] = kNodeZ;
    savePoint.rotation[1] = kNodeYaw;

    RslWriter props;
    props.stringTable = false;
    props.Item("SVPROP0.GM2", program_stage::SmallModel("PROP"));
    props.Item("SVPROP1.GM2", program_stage::SmallModel("PROP"));
    RslWriter motions;
    motions.stringTable = false;
    for (const char* name : {"SVKNEEL.GA2", "SVKNEELW.GA2", "SVRISE.GA2", "SVSIT.GA2", "SVSITW.GA2", "SVSTAND.GA2"}) {
        Ga2Writer motion;
        motion.length = kKneelFrames * 100;
        Ga2Writer::Track root;
        root.name = "body";
        motion.roots = {root};
        motions.Item(name, motion.Build(false));
    }
    RslWriter save;
    save.Table("MODEL", props).Table("MOTION", motions);

    RslWriter list;
    list.Table("SAVERSL", save);
    return program_stage::StageList(kSaveStage, list, {savePoint});
}

void WriteSavePointData(TempFolder& folder)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    // The save menu's list, which a start's boot check reads before the save file.
    data.AddFile("TOVE/SAVE.RSL", program_stage::Text(RslWriter().Build(false)));
    // The title a start from the save file comes up on.
    data.AddFile("QeTitle/QeTitle.RSL", program_title::TitleList(4));
    program_stage::WriteVisit(folder, data, kSaveStage, SavePointStageList());
}

// The boot check of a start: each tick "boot-slot STEP USED BYTE", the flow's step, whether it found a slot in
// use, and the event-bit byte of the slot it took.
bool BootTick()
{
    const bool result = g_savePointGame.tick();
    if (const YbGameTask* main = MainTask::current)
        SavePointLine("boot-slot " + std::to_string(main->step) + " " + std::to_string(main->anySlotInUse) + " " +
                      std::to_string(main->loadedSlot.bytes[GameProgressRecord::kEventBits + kSavedEventBit / 8]));
    return result;
}

class ProgramSavePoint : public ProgramRun {
protected:
    std::string RunWith(bool (*tick)(), int frames)
    {
        g_savePointReport = folder.Path("report.txt");
        std::remove(g_savePointReport.c_str());
        g_savePointGame = GameMainHooks();
        GameHookTable hooks = g_savePointGame;
        hooks.tick = tick;
        EXPECT_EQ(Wait(StartWithHooks(frames, hooks)), 0);
        return folder.Read("report.txt");
    }
};

TEST_F(ProgramSavePoint, TheScriptsSaveCallStandsThePlayerOnTheSavePointAndTheMenuOpensOverItsKneelingMotion)
{
    WriteSavePointData(folder);
    const std::string report = RunWith(SavePointTick, 900);

    ASSERT_EQ(ReportValues(report, "save-call").size(), 1u) << report;
    const std::vector<std::string> scene = ReportValues(report, "save-scene");
    ASSERT_FALSE(scene.empty()) << report;
    // The flow sets the scene up and waits in step 74: the player stands on the node (a tick may hold a
    // few frames of its step), turned by its yaw, the camera plays the motion's cut, the prop hangs on the
    // player's model, and the menu exists.
    int step = 0, x = 0, y = 0, z = 0, yaw = 0;
    char rest[32] = {};
    ASSERT_EQ(std::sscanf(scene.front().c_str(), "%d %d %d %d %d %31[0-9 ]", &step, &x, &y, &z, &yaw, rest), 6) << report;
    EXPECT_EQ(step, 74) << report;
    EXPECT_NEAR(x, kNodeX, 1) << report;
    EXPECT_NEAR(y, kNodeY, 1) << report;
    EXPECT_NEAR(z, kNodeZ, 1) << report;
    EXPECT_EQ(yaw, std::lround(kNodeYaw * 10.0f)) << report;
    EXPECT_STREQ(rest, "2 1 1") << report;

    const std::vector<std::string> shown = ReportValues(report, "save-show");
    ASSERT_FALSE(shown.empty()) << report;
    EXPECT_EQ(shown.front().substr(0, 6), "0 0 1 ") << "the prop hidden, part 4 shown" << report;
    // Over the kneeling motion (until the waiting motion starts again from frame 0):
    bool opened = false, swapped = false;
    int previous = 0;
    for (const std::string& line : shown) {
        int frame = 0, prop = 0, part = 0, state = 0;
        std::sscanf(line.c_str(), "%d %d %d %d", &frame, &prop, &part, &state);
        if (frame < previous)
            break;
        previous = frame;
        if (frame < 140) {
            EXPECT_TRUE(state != 9 && state != 10) << "the menu waits for frame 140: " << line << "\n" << report;
        }
        opened = opened || state == 9 || state == 10;
        EXPECT_EQ(prop == 1, frame >= 150) << "the prop shows from frame 150: " << line << "\n" << report;
        if (prop == 1) {
            swapped = true;
            EXPECT_EQ(part, 0) << "the prop shows in place of part 4: " << line << "\n" << report;
        }
    }
    EXPECT_TRUE(opened) << "the menu opened from frame 140" << report;
    EXPECT_TRUE(swapped) << report;
}

TEST_F(ProgramSavePoint, ASavePointsSaveWritesTheSaveFileWhichTheNextStartLoads)
{
    WriteSavePointData(folder);
    g_savePointSaves = true;
    const std::string report = RunWith(SavePointTick, 1500);
    g_savePointSaves = false;

    // The menu's answer ends the kneel: the closing motion plays in step 75, the script sees the save end
    // and lets play resume, and the scene gives everything back and clears the requests.
    const std::vector<std::string> ends = ReportValues(report, "save-end");
    ASSERT_FALSE(ends.empty()) << report;
    bool closing = false;
    for (const std::string& line : ends)
        closing = closing || line.rfind("75 ", 0) == 0;
    EXPECT_TRUE(closing) << report;
    EXPECT_EQ(ends.back(), "48 0 0 1") << report;
    ASSERT_TRUE(folder.Exists("saved/KVZ2/saves/savedata.bin")) << report;

    // A second start's boot check reads the file and takes the slot the save wrote, with the event bit the
    // script set before it.
    const std::string boot = RunWith(BootTick, 300);
    const std::vector<std::string> slots = ReportValues(boot, "boot-slot");
    ASSERT_FALSE(slots.empty()) << boot;
    const int bit = 1 << (kSavedEventBit % 8);
    int step = 0, used = 0, byte = 0;
    std::sscanf(slots.back().c_str(), "%d %d %d", &step, &used, &byte);
    EXPECT_EQ(used, 1) << boot;
    EXPECT_EQ(byte & bit, bit) << boot;
}

// What the player earned goes into the save and comes back with it: a new game's player holds another cat
// (11,000 g, mood 30, nothing read), so every value found after the load came from the file.
TEST_F(ProgramSavePoint, TheCatTheRewardTheMagazinesReadAndTheOpenersRequestComeBackWithTheLoadedGame)
{
    WriteSavePointData(folder);
    g_savePointSaves = true;
    g_savePointProgress = true;
    const std::string report = RunWith(SavePointTick, 1500);
    g_savePointSaves = false;
    g_savePointProgress = false;
    ASSERT_TRUE(folder.Exists("saved/KVZ2/saves/savedata.bin")) << report;

    const std::string loaded = RunWith(LoadTick, 900);
    const std::vector<std::string> lines = ReportValues(loaded, "loaded");
    ASSERT_FALSE(lines.empty()) << "the title loaded the saved game\n" << loaded;
    EXPECT_EQ(lines.back(), "progress " + std::to_string(kCatWeight) + " " + std::to_string(kCatMood) +
                                " 00100 1 0001000001 " + std::to_string(kRequestId) + " " +
                                std::to_string(kRequestValue))
        << loaded;
}

} // namespace
} // namespace program_save_point

// The motel room in the running program: the start-up registers the room with the stage's gimmick factory
// and installs the cat care's view of play; loading the motel's stage makes the room, which loads the cat
// care and stands as the stage's special state. The script's "CallShop" 6 on a save that has not met the cat
// plays the cat's introduction (its message from the stage's "DEBUNEKO" list, the camera held fixed), marks
// it seen and then opens the cat's menu, which slides in; while it is open the script sees the room's menu
// open and a second call changes nothing.
#include <string>

#include "ProgramRun.h"
#include "ProgramScriptCommand.h"
#include "ProgramStageVisit.h"
#include "game2/camera/GameCamera.h"
#include "game2/menu/CatCareWorld.h"
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/menu/WmMenuManagerCat.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/MainTaskPort.h"
#include "game2/ui/messages/SysMessage.h"
#include "support/game2/MessageResourceWriter.h"

namespace program_motel {
namespace {

GameHookTable g_motelGame;
std::string g_motelReport;
constexpr const char* kMotelStage = "STG3001";

void MotelLine(const std::string& line)
{
    program_stage::ReportLine(g_motelReport, line);
}

// Each tick once the motel's room exists:
//   motel-room S W           the room is the stage's special state, the care's view of play installed (once)
//   motel-call R O B S       "CallShop" 6's answer, "IsOpenShop", event bit 849, the care's state (once)
//   motel-care S I C M       the care's state, its intro step, the camera's mode, a message window open
//   motel-menu S R           the cat menu's state and its category rows
//   motel-again O S          once the cat menu is interactive: "IsOpenShop", then "CallShop" 6 again and
//                            whether the same menu stayed (once)
bool MotelTick()
{
    const bool result = g_motelGame.tick();
    static program_stage::VisitSteps steps;
    static bool shown = false;
    static bool called = false;
    static bool again = false;
    // Play mode, so that the first character comes in ready and the room runs.
    steps.Advance(kMotelStage, true);
    auto* room = dynamic_cast<MotelRoomGimmick*>(CurrentStageGimmick);
    if (room == nullptr || MainPortSet.player == nullptr || !MainPortSet.player->IsReady())
        return result;
    if (!shown) {
        shown = true;
        MotelLine("motel-room " + std::to_string(CurrentStageSpecialState == room) + " " +
                  std::to_string(&GetCatCareWorld() == &CatCareWorldOfPlay()));
    }
    if (!called && room->care.state == CatCare::kIdle) {
        called = true;
        const int32_t answer = program_script::CallCommand("CallShop", {6});
        MotelLine("motel-call " + std::to_string(answer) + " " +
                  std::to_string(program_script::CallCommand("IsOpenShop", {})) + " " +
                  std::to_string(EventBits::Check(MotelRoomGimmick::kCatIntroSeenBit)) + " " +
                  std::to_string(room->care.state));
    }
    const bool message = !SysMessage::IsEnded();
    MotelLine("motel-care " + std::to_string(room->care.state) + " " + std::to_string(room->care.introStep) + " " +
              std::to_string(GameCamera::Instance().mode) + " " + std::to_string(message));
    if (auto* menu = dynamic_cast<WmMenuManagerCat*>(room->Menu())) {
        MotelLine("motel-menu " + std::to_string(menu->timer.state) + " " + std::to_string(menu->categoryRowCount));
        if (!again && menu->timer.state == WmMenuManagerCat::kInteractive) {
            again = true;
            const int32_t open = program_script::CallCommand("IsOpenShop", {});
            program_script::CallCommand("CallShop", {6});
            MotelLine("motel-again " + std::to_string(open) + " " + std::to_string(room->Menu() == menu));
        }
    }
    // The player reads the cat's line to its end.
    if (message)
        RequestSysMessageEnd();
    return result;
}

// The motel's stage: its model and the cat's system messages.
std::string MotelStageList()
{

    MessageText lines;
    lines.groups.push_back({"CAT_01", {{0, 0, {u"MEET THE CAT"}, {}}}});
    RslWriter catList = MessageText::Nested();
    for (const char* code : {"JP", "US", "GR", "FR", "SP", "IT", "CS", "CT"})
        catList.Table(std::string("MESSAGE_") + code, lines.Item());
    RslWriter sys = MessageText::Nested();
    sys.Table("DEBUNEKO", catList);

    RslWriter list;
    list.Table("SYS_MESSAGE", sys);
    return program_stage::StageList(kMotelStage, list);
}

void WriteMotelData(TempFolder& folder)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    program_stage::WriteVisit(folder, data, kMotelStage, MotelStageList());
}

using ProgramMotelRoom = ProgramRun;

TEST_F(ProgramMotelRoom, TheMotelsStageMakesItsRoomWhoseFirstCatCallPlaysTheIntroductionAndThenOpensTheCatsMenu)
{
    WriteMotelData(folder);
    g_motelReport = folder.Path("report.txt");
    g_motelGame = GameMainHooks();
    GameHookTable hooks = g_motelGame;
    hooks.tick = MotelTick;
    ASSERT_EQ(Wait(StartWithHooks(400, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "motel-room"), "1 1") << report;
    // The introduction takes the call: the bit is set, no menu is open yet.
    EXPECT_EQ(ReportOne(report, "motel-call"), "0 0 1 5") << report;
    // The care loads, idles, plays the introduction with its message and the camera fixed, and loads on.
    const std::vector<std::string> care = ReportValues(report, "motel-care");
    ASSERT_FALSE(care.empty()) << report;
    std::vector<std::string> states;
    bool messageInIntro = false;
    bool fixedInIntro = true;
    for (const std::string& line : care) {
        const std::string state = line.substr(0, line.find(' '));
        if (states.empty() || states.back() != state)
            states.push_back(state);
        // From the intro's first step on (the call's own tick reports the camera as it was).
        if (state == "5" && line.substr(2, 1) != "0") {
            messageInIntro = messageInIntro || line.back() == '1';
            fixedInIntro = fixedInIntro && line.substr(line.size() - 3, 1) == "3";
        }
    }
    // The call came while the care idled, loaded.
    EXPECT_EQ(states, (std::vector<std::string>{"0", "5", "0", "1"})) << report;
    EXPECT_TRUE(messageInIntro) << report;
    EXPECT_TRUE(fixedInIntro) << report;
    // The intro's end opens the cat's menu: five actions and the exit, sliding in to its interactive state.
    const std::vector<std::string> menu = ReportValues(report, "motel-menu");
    ASSERT_FALSE(menu.empty()) << report;
    std::vector<std::string> menuStates;
    for (const std::string& line : menu)
        if (menuStates.empty() || menuStates.back() != line)
            menuStates.push_back(line);
    // Its first tick still shows the state before its first step.
    EXPECT_EQ(menuStates, (std::vector<std::string>{"-1 6", "1 6", "2 6"})) << report;
    EXPECT_EQ(ReportOne(report, "motel-again"), "1 1") << report;
}

} // namespace
} // namespace program_motel

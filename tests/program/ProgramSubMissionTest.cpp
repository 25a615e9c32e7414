// A sub-mission in the running program: the start-up registers the sub-mission commands with the script
// machine, so once the stage plays the script's "LoadSubMission" 3 reads "EVENT/SM03.RSL" into the
// sub-mission's own instance through the script task, "StartSubMission" runs its "SubMissionStart" with
// the value given and marks the MAIN task's sub-mission 3 as running (the function starts the bare job through
// its own call of "SetSubMission", declared as the scripts declare it), and "DeleteSubMission" gives the
// player back the life it had at the start and unloads the instance.
#include <string>

#include "ProgramRun.h"
#include "ProgramScriptCommand.h"
#include "ProgramStageVisit.h"
#include "game2/jobmission/JobMission.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptVarStore.h"
#include "support/ScriptAssembler.h"

namespace program_sub_mission {
namespace {

GameHookTable g_subMissionGame;
std::string g_subMissionReport;
constexpr const char* kSubMissionStage = "STG0002";
constexpr int32_t kStartValue = 7;
constexpr int32_t kStartGlobal = 20;
constexpr int32_t kJobAnswerGlobal = 21;
constexpr int32_t kBareJob = 90;

void SubMissionLine(const std::string& line)
{
    program_stage::ReportLine(g_subMissionReport, line);
}

Player* SubMissionPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// Once the player is ready in play:
//   sub-load A B          "LoadSubMission" 3's answer, then a second one's (once)
//   sub-start A N F G     "StartSubMission"'s answer once "IsLoadSubMission" says 1, the MAIN task's
//                         sub-mission number and flag, and global 20 (once)
//   sub-job R T           once SubMissionStart ran: the script's "SetSubMission" answer (global 21) and
//                         the held job task's type (-1 without one)
//   sub-run G             global 20 on each later tick
//   sub-end A L S         "DeleteSubMission"'s answer once the start ran, the player's life (its life was
//                         cut to 1 after the start) and the instance's load state (once)
bool SubMissionTick()
{
    const bool result = g_subMissionGame.tick();
    static program_stage::VisitSteps steps;
    static int32_t phase = 0;
    static int32_t keptLife = 0;
    steps.Advance(kSubMissionStage, true);
    YbGameTask* playing = MainTask::current;
    StageManager* stage = StageManager::Instance();
    Player* player = SubMissionPlayer();
    if (playing == nullptr || playing->step != 48 || stage == nullptr || stage->state != kStageRunning ||
        stage->loadStep != kLoadDone || MainPortSet.player == nullptr || !MainPortSet.player->IsReady() ||
        player == nullptr)
        return result;
    const int32_t global = ScriptGlobalVars.Get<int32_t>(kStartGlobal);
    switch (phase) {
    case 0: {
        const int32_t first = program_script::CallCommand("LoadSubMission", {3});
        const int32_t second = program_script::CallCommand("LoadSubMission", {4});
        SubMissionLine("sub-load " + std::to_string(first) + " " + std::to_string(second));
        phase = 1;
        break;
    }
    case 1: {
        if (program_script::CallCommand("IsLoadSubMission", {}) != 1)
            break;
        keptLife = int32_t(player->life);
        const int32_t started = program_script::CallCommand("StartSubMission", {kStartValue});
        SubMissionLine("sub-start " + std::to_string(started) + " " + std::to_string(playing->currentSideMission) + " " +
                       std::to_string(playing->sideMissionActive) + " " + std::to_string(global));
        player->life = 1.0f;
        phase = 2;
        break;
    }
    case 2:
        SubMissionLine("sub-run " + std::to_string(global));
        if (global == kStartValue) {
            const JobMission* job = ScriptJobMission;
            SubMissionLine("sub-job " + std::to_string(ScriptGlobalVars.Get<int32_t>(kJobAnswerGlobal)) + " " +
                           std::to_string(job != nullptr ? job->jobType : -1));
            const int32_t answer = program_script::CallCommand("DeleteSubMission", {});
            const ScriptInstance* instance = ScriptInstance::FindById(SubMissionScriptId);
            SubMissionLine("sub-end " + std::to_string(answer) + " " +
                           std::to_string(int32_t(player->life) == keptLife) + " " +
                           std::to_string(instance != nullptr ? instance->LoadState() : -1));
            phase = 3;
        }
        break;
    default:
        break;
    }
    return result;
}

// The sub-mission's list: its script, whose "SubMissionStart" (int) keeps the value in global 20 and starts
// the bare job, keeping the command's answer in global 21 (-1 when the call finds no command).
std::string SubMissionList()
{
    constexpr uint16_t kAssign = 20;
    ScriptAssembler program;
    ScriptCode& code = program.AddFunction("SubMissionStart", kScriptInt32, {kScriptInt32}).code;
    code.Var(kScriptInt32, 1, kStartGlobal).Var(kScriptInt32, 3, 0).Op(kAssign).EndStatement();
    code.Var(kScriptInt32, 1, kJobAnswerGlobal).Int32(kBareJob).Int32(0).CallImport(0).Op(kAssign).EndStatement();
    code.Return();
    program.AddImport("SetSubMission", kScriptInt32, {kScriptInt32, kScriptInt32});
    RslWriter script;
    script.stringTable = false;
    script.Item("SM03.SCR", program.Build());
    RslWriter list;
    list.Table("SCRIPT", script);
    return program_stage::Text(list.Build(false));
}

class ProgramSubMission : public ProgramRun {};

TEST_F(ProgramSubMission, TheScriptLoadsStartsAndEndsASubMissionThroughTheRegisteredCommands)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    data.AddFile("EVENT/SM03.RSL", SubMissionList());
    program_stage::WriteVisit(folder, data, kSubMissionStage, program_stage::StageList(kSubMissionStage));
    g_subMissionReport = folder.Path("report.txt");
    g_subMissionGame = GameMainHooks();
    GameHookTable hooks = g_subMissionGame;
    hooks.tick = SubMissionTick;
    EXPECT_EQ(Wait(StartWithHooks(700, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "sub-load"), "1 0") << "one sub-mission at a time\n" << report;
    EXPECT_EQ(ReportOne(report, "sub-start"), "1 3 1 0") << "started, not yet run\n" << report;
    EXPECT_EQ(ReportOne(report, "sub-job"), "0 " + std::to_string(kBareJob)) << "the script's call started the job\n"
                                                                           << report;
    const std::vector<std::string> runs = ReportValues(report, "sub-run");
    ASSERT_FALSE(runs.empty()) << report;
    EXPECT_EQ(runs.back(), std::to_string(kStartValue)) << "the script task ran SubMissionStart\n" << report;
    EXPECT_EQ(ReportOne(report, "sub-end"), "1 1 6") << "life given back, the instance unloads\n" << report;
}

} // namespace
} // namespace program_sub_mission

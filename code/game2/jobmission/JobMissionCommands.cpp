// The job commands of the event scripts: "SetSubMission" starts a job mini-game in the script machine's one
// job slot, "SubMissionProcessing" answers whether it still runs and kills its task once it has ended.
#include "game2/jobmission/JobMission.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"

namespace {

constexpr uint8_t I = kScriptInt32;

bool Answer(ScriptCallContext& call, bool value)
{
    call.SetResultInt32(value ? 1 : 0);
    return true;
}

// (type, level): ignored while a job task is held. Answers 0 either way: scripts learn whether a job runs
// from "SubMissionProcessing".
bool SetSubMission(ScriptCallContext& call)
{
    if (ScriptJobMission == nullptr)
        ScriptJobMission = JobMission::Start(call.ArgInt32(0), call.ArgInt32(1));
    return Answer(call, false);
}

bool SubMissionProcessing(ScriptCallContext& call)
{
    JobMission* task = ScriptJobMission;
    if (task == nullptr)
        return Answer(call, false);
    if (task->state != JobMission::kStateEnded)
        return Answer(call, true);
    task->Kill();
    ScriptJobMission = nullptr;
    return Answer(call, false);
}

constexpr uint8_t kTypeAndLevel[] = {I, I};

constexpr ScriptCommandInfo kJobCommandRows[] = {
    {I, 2, "SetSubMission", kTypeAndLevel, SetSubMission},
    {I, 0, "SubMissionProcessing", nullptr, SubMissionProcessing},
};

} // namespace

ScriptCommandRows ScriptJobMissionCommands()
{
    return kJobCommandRows;
}

// The saving commands: a script at a save point asks the MAIN task's game flow for the save-point scene
// (which records the visit), polls its progress and lets it end; the last save is requested the same way.
// Without the MAIN task every command does nothing and answers 0.
#include "game2/system/flow/SavePointStatistic.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/ScriptCommandTable.h"

namespace {

using namespace script_args;

constexpr int32_t kSavePointSceneStep = 74;

// Bytes of the MAIN task's save-point request.
constexpr int kRequested = 0, kEndMode = 1, kReadyToEnd = 2;

bool Answer(ScriptCallContext& call, int32_t value)
{
    call.SetResultInt32(value);
    return true;
}

bool CallSaveProcess(ScriptCallContext& call)
{
    if (YbGameTask* main = MainTask::current) {
        main->savePointRequest[kRequested] = 1;
        RecordSavePointVisit();
    }
    return Answer(call, 0);
}

bool CallSaveEndProcess(ScriptCallContext& call)
{
    if (YbGameTask* main = MainTask::current) {
        main->savePointRequest[kRequested] = 1;
        main->savePointRequest[kEndMode] = 1;
    }
    return Answer(call, 0);
}

bool TestSaveProcessStart(ScriptCallContext& call)
{
    const YbGameTask* main = MainTask::current;
    return Answer(call, main != nullptr && main->step == kSavePointSceneStep ? 1 : 0);
}

bool TestSaveProcessEnd(ScriptCallContext& call)
{
    const YbGameTask* main = MainTask::current;
    return Answer(call, main != nullptr && main->savePointRequest[kRequested] == 0 ? 1 : 0);
}

bool TestSaveProcessReadyEnd(ScriptCallContext& call)
{
    const YbGameTask* main = MainTask::current;
    return Answer(call, main != nullptr ? main->savePointRequest[kReadyToEnd] : 0);
}

bool ResumeEndProcess(ScriptCallContext& call)
{
    if (YbGameTask* main = MainTask::current)
        main->resumeAfterSave = 1;
    return Answer(call, 0);
}

bool RequestLastSave(ScriptCallContext& call)
{
    if (YbGameTask* main = MainTask::current)
        main->lastSaveRequest = 1;
    return Answer(call, 0);
}

constexpr ScriptCommandInfo kSaveRows[] = {
    {I, 0, "CallSaveProcess", nullptr, CallSaveProcess},
    {I, 0, "CallSaveEndProcess", nullptr, CallSaveEndProcess},
    {I, 0, "TestSaveProcessStart", nullptr, TestSaveProcessStart},
    {I, 0, "TestSaveProcessEnd", nullptr, TestSaveProcessEnd},
    {I, 0, "TestSaveProcessReadyEnd", nullptr, TestSaveProcessReadyEnd},
    {I, 0, "ResumeEndProcess", nullptr, ResumeEndProcess},
    {I, 0, "RequestLastSave", nullptr, RequestLastSave},
};

} // namespace

ScriptCommandRows ScriptSaveCommands()
{
    return kSaveRows;
}

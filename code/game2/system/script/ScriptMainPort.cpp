/*
 * Forwards the flow's script requests to the script task, the menu task, the script instances and
 * one optional play-tasks object. SetPlayTasks supplies that object; while it is null, the calls
 * that need it do nothing or answer false. CreateTasks and KillTasks are a pair and go through the
 * tasks in the same order. InstallScriptMainPort publishes the single port object through
 * MainPortSet.
 */
#include "game2/system/script/ScriptMainPort.h"

#include <cstdint>

#include "engine/core/ServiceCensus.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/PlayTasksPort.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/ScriptConvert.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptOwnedObjects.h"
#include "game2/system/script/ScriptTask.h"
#include "game2/system/script/ScriptVarStore.h"
#include "game2/system/script/SubMissionScript.h"
#include "game2/ui/screens/MenuTask.h"

namespace {

ScriptMainPort g_port;
PlayTasksPort* g_playTasks = nullptr;
// The census holds a callback, not a value, so the pointer is read when the entry is asked and a
// later SetPlayTasks still counts.
const CensusEntry g_mainPortCensus("PlayTasks", [] { return g_playTasks != nullptr; });

// The handle is the thread's address, which fits an int32 in this 32-bit program.
static_assert(sizeof(ScriptThread*) == sizeof(int32_t));

} // namespace

PlayTasksPort* GetPlayTasks()
{
    return g_playTasks;
}

void SetPlayTasks(PlayTasksPort* tasks)
{
    // Only the pointer is replaced: the previous object is neither killed nor deleted here. Null
    // is allowed and switches the play-tasks calls off.
    g_playTasks = tasks;
}

void ScriptMainPort::CreateTasks()
{
    ScriptTask::Create();
    MenuTask::Create();
    // The play tasks are made only if their port is set by now; setting it later creates nothing
    // by itself.
    if (g_playTasks != nullptr)
        g_playTasks->Create();
}

void ScriptMainPort::KillTasks()
{
    // The task's kill hook deletes the mission instance and forgets the task.
    if (ScriptTask* task = ScriptTask::Instance())
        task->Kill();
    if (MenuTask* menu = MenuTask::Instance())
        menu->Kill();
    if (g_playTasks != nullptr)
        g_playTasks->Kill();
}

bool ScriptMainPort::Subtitles()
{
    return g_playTasks != nullptr && g_playTasks->Subtitles();
}

void ScriptMainPort::SetSubtitles(bool on)
{
    if (g_playTasks != nullptr)
        g_playTasks->SetSubtitles(on);
}

int32_t ScriptMainPort::MissionScriptId()
{
    return ScriptTask::Instance() != nullptr ? MainScriptId : 0;
}

void ScriptMainPort::EndMissionScript()
{
    if (ScriptInstance* instance = ScriptInstance::FindById(MissionScriptId()))
        instance->SetLoadState(kScriptEndRequested);
}

int32_t ScriptMainPort::InstanceState(int32_t instanceId)
{
    const ScriptInstance* instance = ScriptInstance::FindById(instanceId);
    // -1 means that no instance has this id.
    return instance != nullptr ? instance->LoadState() : -1;
}

int32_t ScriptMainPort::StartFunction(int32_t instanceId, const char* name, int32_t argument)
{
    ScriptInstance* instance = ScriptInstance::FindById(instanceId);
    if (instance == nullptr)
        return 0;
    ScriptThread* thread = instance->CallFunction(name, kScriptInt32, 1, kScriptInt32, argument);
    // A null thread becomes 0, the same answer as for a missing instance. An address above
    // 0x7FFFFFFF comes out negative, so test the handle against 0, not by its sign.
    return int32_t(reinterpret_cast<intptr_t>(thread));
}

int32_t ScriptMainPort::GlobalInt(int32_t n)
{
    return ScriptGlobalVars.Get<int32_t>(n);
}

bool ScriptMainPort::EventActive()
{
    return TestEventActive(true);
}

void ScriptMainPort::DeleteInstance(int32_t instanceId)
{
    ScriptInstance::DeleteById(instanceId);
}

void ScriptMainPort::RunTriggerPass(bool objectsOnly)
{
    RunScriptTriggerPass(objectsOnly);
}

bool ScriptMainPort::LoadSideMissionList(const char* list)
{
    return LoadSubMissionByName(list);
}

void InstallScriptMainPort()
{
    // The port has static storage, so the stored pointer stays valid until the program ends.
    MainPortSet.script = &g_port;
}

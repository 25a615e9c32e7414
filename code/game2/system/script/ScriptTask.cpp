/*
 * Drives the scripts from the game's task system. Create makes the single task and its main
 * instance; Update then steps the instances, but only while the world link lets scripts run, and
 * the music, message and effect-send services are held back with them. CurrentScriptId is set
 * before each instance is updated or drawn, so it names the instance being worked on. OnKill
 * deletes the main instance and clears the task pointer, after which Create can build both anew.
 */
#include "game2/system/script/ScriptTask.h"

#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptWorldLink.h"
#include "game2/ui/messages/MessageSet.h"
#include "libsrc2/ravav/render/GcRenderState.h"

float ScriptStoredProjection[4] = {};
ScriptFxSends ScriptFxSend = {};

namespace {

ScriptTask* g_task = nullptr;
constexpr float kFxSendStep = 0.1f;

} // namespace

ScriptTask::ScriptTask() : Task(kClassIndex) {}

ScriptTask* ScriptTask::Create()
{
    // A repeated call returns here, so the stored projection and MainScriptId keep the values of
    // the first.
    if (g_task != nullptr)
        return g_task;
    ScriptStoredProjection[0] = GcRender.fieldOfView;
    ScriptStoredProjection[1] = GcRender.aspect;
    ScriptStoredProjection[2] = GcRender.nearZ;
    ScriptStoredProjection[3] = GcRender.farZ;
    g_task = new ScriptTask;
    MainScriptId = ScriptInstance::Create();
    return g_task;
}

ScriptTask* ScriptTask::Instance()
{
    return g_task;
}

void ScriptTask::Update()
{
    ScriptWorldLink* world = GetScriptWorldLink();
    if (world != nullptr && world->ScriptsMayRun())
        UpdateInstances();
}

void ScriptTask::UpdateInstances()
{
    {
        // Deletions during the walk wait for its end, so every instance stays linked and the next one is
        // found after the update; one deleted meanwhile is passed over.
        ScriptWalk walk;
        for (ScriptInstance* instance = ScriptInstance::First(); instance != nullptr;
             instance = instance->NextInstance()) {
            CurrentScriptId = instance->Id();
            instance->Update();
        }
    }
    UpdateBgmRequests();
    MessageSet::StepAll();
    UpdateFxSendRamps();
}

void ScriptTask::Draw()
{
    for (ScriptInstance* instance = ScriptInstance::First(); instance != nullptr; instance = instance->NextInstance()) {
        CurrentScriptId = instance->Id();
        instance->DrawCountDisplay();
    }
}

void ScriptTask::OnKill()
{
    ScriptInstance::DeleteById(MainScriptId);
    g_task = nullptr;
}

void UpdateFxSendRamps()
{
    for (int32_t bus = 0; bus < 2; ++bus) {
        float& current = ScriptFxSend.current[bus];
        const float target = ScriptFxSend.target[bus];
        if (current == target)
            continue;
        // The last step is cut to land exactly on the target, which ends the ramp: 0 towards 0.25
        // goes 0.1, 0.2, 0.25 in three ticks.
        if (current < target)
            current = current + kFxSendStep < target ? current + kFxSendStep : target;
        else
            current = current - kFxSendStep > target ? current - kFxSendStep : target;
        if (GameSoundSlots* sound = GetGameSoundSlots())
            sound->SetFxSend(bus, current);
    }
}

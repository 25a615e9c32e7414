#include "game2/jobmission/JobMission.h"

#include <new>

#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/JobGame.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/task/TaskRegistry.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr int32_t kOpaque = 255;

bool HaveActorManager()
{
    return ActorManager::Instance() != nullptr;
}

bool SoundLives(uint32_t handle)
{
    GameSoundSlots* sound = GetGameSoundSlots();
    return sound != nullptr && sound->IsValid(handle);
}

uint32_t PlayMissionSound(int32_t id)
{
    GameSoundSlots* sound = GetGameSoundSlots();
    return sound != nullptr ? sound->Play(id, 0) : 0;
}

// The stage's screen overlays draw only while the flag is set; a job hides them.
void SetStageOverlays(bool on)
{
    if (StageManager* stage = StageManager::Instance()) {
        if (on)
            stage->flags |= StageManager::kFlagStageDrawn;
        else
            stage->flags &= ~StageManager::kFlagStageDrawn;
    }
}

// The task whose job was built last and has not been torn down yet, however it was started.
JobMission* g_runningJob = nullptr;

// The stage texts of the coconut job come from the list of the job that a script started, or else of the
// running job (started by the job test menu or its quick test).
class ScriptJobResources final : public CollectGameLink {
public:
    RslTable* ResourceTable() override
    {
        const JobMission* task = ScriptJobMission != nullptr ? ScriptJobMission : g_runningJob;
        return task != nullptr && task->job != nullptr ? task->job->Resources() : nullptr;
    }
};

ScriptJobResources g_scriptJobResources;

} // namespace

JobMission::JobMission() : Task(kClassIndex) {}

JobMission* JobMission::Running()
{
    return g_runningJob;
}

JobMission* JobMission::Start(int32_t type, int32_t level)
{
    auto* task = new JobMission();
    if (task->CreateJob(type, level))
        return task;
    // A type without a job would leave a task that does nothing for the rest of the run.
    task->Kill();
    return nullptr;
}

Task* JobMission::Create()
{
    auto* task = new JobMission();
    task->CreateJob(0, 0);
    return task;
}

bool JobMission::CreateJob(int32_t type, int32_t levelValue)
{
    jobType = int16_t(type);
    level = int16_t(levelValue);
    state = 0;
    mode = 0;
    job = nullptr;
    fadeLevel = 0;
    fadeStep = 0;
    fadeActive = 0;
    started = 0;
    closing = 0;
    jingle = 0;

    job = MakeJob(jobType);
    if (job == nullptr)
        return false;
    g_runningJob = this;

    fadeActive = 1;
    fadeLevel = 1;
    fadeStep = kFadeInStep;
    MiniGameScreen::Instance().Setup();
    if (MainTask::current != nullptr)
        EventBits::Clear(JobGame::kSuccessBit);
    return true;
}

void JobMission::StepFade()
{
    if (fadeActive == 0)
        return;
    const int64_t next = int64_t(fadeLevel) + int64_t(fadeStep) * DaRidiziVude::tickFrames;
    if (next >= kOpaque) {
        fadeLevel = kOpaque;
        fadeActive = 0;
    } else if (next <= 0) {
        fadeLevel = 0;
        fadeActive = 0;
    } else {
        fadeLevel = int32_t(next);
    }
}

void JobMission::StepLoad()
{
    if (fadeLevel != kOpaque || job->phase == JobGame::kPhaseFinished || (job->IsLoaded() && jingle == 0))
        return;
    if (jingle == 0 && HaveActorManager())
        jingle = PlayMissionSound(kSoundStart);
    const bool training = jobType == 8 || jobType == 9;
    const bool loaded = job->Load(training ? jobType - 7 : jobType, training);
    if (!loaded || SoundLives(jingle))
        return;
    started = 1;
    jingle = 0;
    SetStageOverlays(false);
    job->Prepare();
    job->SetLevel(level);
    // Shown at once: the black goes on the next frame.
    fadeActive = 1;
    fadeLevel = kOpaque;
    fadeStep = -kOpaque;
}

void JobMission::StepClosing()
{
    if (closing == 0) {
        closing = 1;
        fadeLevel = kOpaque;
        if (jingle == 0 && HaveActorManager())
            jingle = PlayMissionSound(kSoundEnd);
    }
    if (jingle != 0 && !SoundLives(jingle))
        jingle = 0;
    if (fadeLevel == kOpaque) {
        if (HaveActorManager()) {
            if (jingle != 0)
                return;
            SetStageOverlays(true);
        }
        fadeActive = 1;
        fadeLevel = kOpaque;
        fadeStep = kFadeBackStep;
    } else if (fadeLevel == 0) {
        OnKill();
    }
}

void JobMission::Update()
{
    if (job == nullptr)
        return;
    StepFade();
    StepLoad();
    if (job->phase == JobGame::kPhaseRunning && jingle == 0)
        job->Update();
    if (job->phase == JobGame::kPhaseFinished)
        StepClosing();
}

void JobMission::Draw()
{
    if (job == nullptr)
        return;
    GameDraw2D* draw = GameDraw();
    if (job->phase == JobGame::kPhaseRunning && started != 0) {
        if (draw != nullptr)
            draw->SetDrawState(1, 3, 1, 0, 1);
        GcRender.aspectCorrection = 0;
        job->Draw();
        MiniGameScreen::Instance().Present();
        GcRender.aspectCorrection = 1;
    }
    if (fadeLevel != 0 && draw != nullptr) {
        draw->SetDrawState(1, 3, 0, 0, 0);
        // Black at the fade level's alpha: the colour word is the level itself.
        draw->FillRect2D(uint32_t(fadeLevel), 0.0f, 0.0f, 854.0f, 480.0f);
    }
}

void JobMission::OnKill()
{
    state = kStateEnded;
    if (g_runningJob == this)
        g_runningJob = nullptr;
    if (job == nullptr)
        return;
    job->ReleaseLevel();
    job->ReleaseResources();
    delete job;
    job = nullptr;
}

void InstallJobMission()
{
    TaskRegistry[JobMission::kClassIndex].create = &JobMission::Create;
    DaRidiziVude::collectGame = &g_scriptJobResources;
}

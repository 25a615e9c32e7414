#include "game2/jobmission/GymTraining.h"

#include "engine/app/StoreClient.h"
#include "game2/jobmission/Gym.h"
#include "game2/jobmission/GymWorld.h"
#include "game2/jobmission/JobMission.h"
#include "game2/jobmission/TrainingJob.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/BlackPlane.h"

namespace {

constexpr float kFadeInRate = 1.0f / 30.0f;

} // namespace

GymTraining::GymTraining() : checks{&GymTraining::CheckStamina, &GymTraining::CheckMuscle} {}

GymTraining::~GymTraining()
{
    // A runner that goes while its job runs takes the job with it.
    if (jobTask != nullptr)
        jobTask->Kill();
}

bool GymTraining::Start(int32_t job)
{
    if (timer.state != kIdle && timer.state != kFinished)
        return false;
    if (job != kStaminaJob && job != kMuscleJob)
        return false;
    kind = job == kStaminaJob ? kStamina : kMuscle;
    level = Gym::GetLevel(kind == kStamina ? Gym::kStamina : Gym::kMuscle);
    outcome = kNone;
    timer.Request(kStartJob);
    return true;
}

void GymTraining::Update()
{
    timer.Step(DaRidiziVude::gameTimeScale);
    if (timer.state == kDelay && timer.Fraction() >= 1.0f)
        timer.Request(kStartJob);
    switch (timer.state) {
    case kStartJob:
        StartJob();
        break;
    case kCheckOutcome:
        CheckOutcome();
        break;
    case kKillJob:
        KillJob();
        break;
    case kShowResult:
        ShowResult();
        break;
    case kWaitMessage:
        WaitMessage();
        break;
    default:
        break;
    }
}

void GymTraining::StartJob()
{
    if (jobTask == nullptr && (kind == kStamina || kind == kMuscle)) {
        // A task that cannot be made is tried again next frame.
        jobTask = JobMission::Start(kind == kStamina ? kStaminaJob : kMuscleJob, level);
        jobGame = jobTask != nullptr ? jobTask->job : nullptr;
    }
    if (jobTask != nullptr && jobGame != nullptr) {
        GetGymWorld().SetPlayerControl(false);
        timer.Request(kCheckOutcome);
    }
}

int32_t GymTraining::CheckJob(int32_t stat)
{
    // The task tears its job down by itself only after the job has ended through its pause menu.
    jobGame = jobTask != nullptr ? jobTask->job : nullptr;
    if (jobGame == nullptr)
        return jobTask != nullptr ? kQuit : kNone;
    if (jobGame->phase == JobGame::kPhaseFinished)
        return kQuit;
    if (jobGame->subPhase < JobGame::kPlay || jobGame->subPhase > JobGame::kResult)
        return kNone;
    const auto* training = dynamic_cast<const TrainingJob*>(jobGame);
    const int32_t verdict = training != nullptr ? training->Outcome() : TrainingJob::kRunning;
    if (verdict == TrainingJob::kFailure)
        return kFailure;
    if (verdict != TrainingJob::kSuccess)
        return kNone;
    // The job has changed the player already; the gym keeps the level.
    Gym::RaiseLevel(stat);
    if (stat == Gym::kMuscle)
        GetGymWorld().RefreshHudMuscleValue();
    // Asked again on every later success: the store ignores an achievement it holds.
    if (Gym::AllTrained())
        StoreClient::UnlockAchievement(kAchievement);
    return kSuccess;
}

int32_t GymTraining::CheckStamina()
{
    return CheckJob(Gym::kStamina);
}

int32_t GymTraining::CheckMuscle()
{
    return CheckJob(Gym::kMuscle);
}

void GymTraining::CheckOutcome()
{
    const int32_t result = (this->*checks[kind == kMuscle ? 1 : 0])();
    if (result == kNone)
        return;
    outcome = result;
    // Both in this frame: the result's request replaces the kill's, so the kill state is skipped.
    KillJob();
    ShowResult();
}

void GymTraining::KillJob()
{
    if (jobTask != nullptr)
        jobTask->Kill();
    jobTask = nullptr;
    jobGame = nullptr;
    timer.Request(kShowResult);
}

void GymTraining::ShowResult()
{
    GymWorld& world = GetGymWorld();
    if (outcome == kSuccess) {
        GetGymMessages().Start(kind == kStamina ? "STAMINA_IMPROVED" : "MUSCLE_IMPROVED");
        if (GameSoundSlots* sound = GetGameSoundSlots())
            sound->Play(kSoundImproved, 0);
        world.ShowPlayerWeapons();
        timer.Request(kWaitMessage);
    } else {
        timer.Request(kFinished);
    }
    if (StageManager* stage = StageManager::Instance())
        stage->flags |= StageManager::kFlagStageDrawn;
    world.StopPlayerBladeHum();
    if (auto* plane = static_cast<BlackPlane*>(GameSystem.blackPlaneTask)) {
        plane->Start(1, 0);
        plane->StartAtRate(0, kFadeInRate);
    }
}

void GymTraining::WaitMessage()
{
    if (!GetGymMessages().Running())
        timer.Request(kFinished);
}

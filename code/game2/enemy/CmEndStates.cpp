// The shared states that end an exchange: the guard, the death, the blade lock and the finishing
// cut-scene.
#include "game2/enemy/CmStates.h"

#include "game2/enemy/EnemyBase.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/util/GameScalar.h"
#include "game2/system/ybdemo/DemoStarter.h"

namespace {

constexpr int32_t kGuardStance = 16;
constexpr int32_t kGuardHold = 19;
constexpr int32_t kDyingMotion = 42;
constexpr int32_t kPlainReaction = 31;
// The heads-up display's element index that excepts none.
constexpr int32_t kNoElementExcepted = 12;
// The death script runs this many frame units before the dying motion ends.
constexpr int32_t kScriptLead = 400;
constexpr int32_t kDeathSceneExtra = 400;
constexpr int32_t kDeathSceneMode = 1;
constexpr int32_t kBladeLockFirst = 11;
constexpr int32_t kBladeLockMotions = 3;
constexpr int32_t kBladeLockVoice = 0;

} // namespace

// The local static is built on the first call and shared by the enemies that use this state, so a
// change to guardTime or guardLimit reaches them all.
CmGuard* CmGuard::Instance()
{
    static CmGuard state;
    return &state;
}

void CmGuard::Enter(EnemyBase* enemy)
{
    // With guardLimit 6, entries 1 to 5 guard and the sixth sets the count to 0 and evades. The
    // return keeps the guard motion and timer from being applied after the switch.
    if (++enemy->guardEntries >= guardLimit) {
        enemy->guardEntries = 0;
        enemy->ChangeState(kEnemyRoleAvoid);
        return;
    }
    if (enemy->machine.previousIndex == kEnemyRoleGuard) {
        // Re-entered because a hit was guarded.
        GetEnemyPlayer().AttackContact(0, enemy);
        enemy->TurnTowardPlayer(1.0f);
        enemy->PlayMotion(enemy->SelectGuardMotion(), false, 0, true, kEnemyMotionBlend);
    } else {
        enemy->TurnTowardPlayer(1.0f);
        enemy->PlayMotion(kGuardStance, true, 0, true, kEnemyMotionBlend);
    }
    // 12000 units of 1/6000 s hold the guard for 2 seconds; a guarded hit that re-enters the state
    // starts the time afresh.
    enemy->stateTimer = guardTime;
}

void CmGuard::Execute(EnemyBase* enemy)
{
    // The one-shot reaction has ended while guard time remains, so a looping hold follows: 16
    // after motion 17 or 18, 19 after any other.
    if (enemy->stateTimer > 0 && !enemy->IsMotionPlaying()) {
        const int32_t motion = enemy->motionId;
        enemy->PlayMotion(motion == 17 || motion == 18 ? kGuardStance : kGuardHold, true, 0, true, kEnemyMotionBlend);
    }
    CheckTransition(enemy);
}

void CmGuard::CheckTransition(EnemyBase* enemy)
{
    if (enemy->stateTimer > 0)
        return;
    // Leaving out the guard roll keeps an expired guard from going straight into another, which
    // would also raise the entry count.
    CmStandardDecision(enemy, kDecideNoGuard);
}

CmDeath* CmDeath::Instance()
{
    static CmDeath state;
    return &state;
}

void CmDeath::Enter(EnemyBase* enemy)
{
    GameSoundSlots* sounds = GetGameSoundSlots();
    if (sounds != nullptr)
        sounds->Play(kDeathSound, 0);
    // A stunned enemy still carries the marker made by CmDamage::Enter, which has to go before the
    // death scene.
    if (enemy->IsStunned())
        enemy->DestroyTargetMarker();
    const int32_t deathSound = enemy->GetDeathSoundId();
    if (deathSound >= 0 && sounds != nullptr)
        sounds->Play(deathSound, 0);
    enemy->TurnTowardPlayer(1.0f);

    ActorManager* actors = ActorManager::Instance();
    if (actors != nullptr && actors->hud != nullptr)
        actors->hud->SetAllElementsShown(0, kNoElementExcepted);
    GetEnemyPlayer().ReleaseControl();

    const int32_t dying = enemy->MapMotion(kDyingMotion);
    // Both a mapping and the motion itself are needed for the death scene; lacking either, the
    // enemy plays reaction 31 with no motion camera, finisher timers or death-scene flags.
    if (dying != -1 && enemy->GetMotion(dying) != nullptr) {
        enemy->PlayMotion(dying, false, 0, true, 1.0f);
        enemy->PlayMotionCamera(dying, 1, false, 0, false);
        if (actors != nullptr) {
            const int32_t frames = int32_t(enemy->GetMotionFrameCount(dying));
            // A dying motion of 120 frames gives 120 * 10 + 400 = 1600.
            actors->SetFinisherTimers(frames * 10 + kDeathSceneExtra, kDeathSceneMode);
            actors->deathSceneFlag = 1;
        }
        YbGameTask* main = MainTask::current;
        if (main != nullptr && main->deathMatchMode != 0)
            StopRematchTimer();
        if (main != nullptr)
            main->bossDeathScene = 1;
    } else {
        enemy->PlayMotion(enemy->MapMotion(kPlainReaction), false, 0, true, kEnemyMotionBlend);
    }
    enemy->OnStageEvent();
    // Execute's single script call depends on this flag, so each death has to clear it.
    enemy->deathScriptCalled = 0;
}

void CmDeath::Execute(EnemyBase* enemy)
{
    YbGameTask* main = MainTask::current;
    if (main != nullptr && main->deathMatchMode != 0 && !enemy->IsMotionPlaying() &&
        main->rematchResultReported == 0) {
        // Reports the won fight once; on the stages that end a rematch by themselves it changes nothing.
        SetRematchResult(true);
        main->deathMatchEndRequest = 1;
    }
    Model* model = enemy->model;
    // With a motion end of 1000 the script is called at frame 601, since 600 + 400 is not above
    // 1000. A motion that ends before 400 meets the test from its first frame.
    if (model != nullptr && enemy->deathScriptCalled == 0 &&
        TruncToInt32(model->GetMotionFrame(0)) + kScriptLead > TruncToInt32(model->GetMotionEndFrame(0))) {
        enemy->deathScriptCalled = 1;
        enemy->CallScriptCallback(-1, true, 0, true);
    }
    CheckTransition(enemy);
}

void CmDeath::Exit(EnemyBase*)
{
    if (YbGameTask* main = MainTask::current)
        main->bossDeathScene = 0;
}

CmTuba* CmTuba::Instance()
{
    static CmTuba state;
    return &state;
}

void CmTuba::Enter(EnemyBase* enemy)
{
    CmPlayVoice(enemy, kBladeLockVoice);
    enemy->PlayMotionRange(kBladeLockFirst, kBladeLockMotions, true, false);
}

void CmTuba::Execute(EnemyBase* enemy)
{
    const int32_t motion = enemy->motionId;
    // MapMotion can give -1, so a motionId of -1 has to be ruled out first or it would match a
    // motion the enemy lacks. The state waits through other motions, and nothing in this class
    // switches to 14 or 31.
    const bool lockOver = motion != -1 && (motion == enemy->MapMotion(14) || motion == enemy->MapMotion(31));
    if (lockOver && !enemy->IsMotionPlaying())
        CheckTransition(enemy);
}

void CmTuba::CheckTransition(EnemyBase* enemy)
{
    // The winner of the lock strikes at once, whatever its cooldown says.
    if (enemy->distToPlayer < enemy->closeRange) {
        enemy->StartAttack();
        return;
    }
    if (enemy->stateTimer > 0)
        return;
    CmStandardDecision(enemy, kDecideFull);
}

CmFinish* CmFinish::Instance()
{
    static CmFinish state;
    return &state;
}

void CmFinish::Enter(EnemyBase* enemy)
{
    const char* name = enemy->GetFinishDemoName();
    if (name == nullptr) {
        enemy->ChangeState(kEnemyRoleDeath);
        return;
    }
    DemoStarter* demos = GetDemoStarter();
    // With no starter task nothing is launched and the next stage stays unset; the check in
    // Execute then moves on to death once it finds no cut-scene.
    if (demos == nullptr || !demos->TaskExists())
        return;
    DemoStartArgs args;
    args.name = name;
    args.fadeKind = 0;
    args.value = 0;
    args.reserved = 0;
    args.chainMode = -1;
    args.chainValue = -1;
    args.bossInfo = 0;
    args.fadeValue = 255;
    args.loadingMark = 1;
    demos->Start(args);
    if (StageManager* stage = StageManager::Instance())
        stage->SetNextStage(kNextStage, 1, false);
}

void CmFinish::CheckTransition(EnemyBase* enemy)
{
    DemoLink* demo = DaRidiziVude::demo;
    int32_t state = 0;
    bool holds = false;
    // The value of state is compared only after CurrentPart has succeeded. A missing cut-scene
    // counts as a finished one, so the enemy is not left waiting for it.
    if (demo == nullptr || !demo->CurrentPart(&state, &holds) || state == kPartEnded)
        enemy->ChangeState(kEnemyRoleDeath);
}

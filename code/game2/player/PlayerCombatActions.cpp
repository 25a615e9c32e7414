// The player's combat controller in the battle stance: with the player free to act it starts the action
// an input asks for (clash, quick draw, special slash, charge, slash or counter step, melee); during a
// busy motion it carries the charge into its hold and slash, runs the throw prompts and the end of a
// throw, and hands attack motions to the chain code until they end. Times are in 1/6000 s.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/player/AttackData.h"
#include "game2/player/ComboTables.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerCombatParts.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerParts.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/world/StageSegment.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

// Ten seconds, put back on each update of the combat controller.
constexpr int32_t kIdleTime = 60000;
constexpr int32_t kSpecialSlashLearned = 10;
constexpr float kSlashSearch = 16.0f;
constexpr float kMeleeSearch = 20.0f;
constexpr int32_t kCounterCharge = 6000;
constexpr int32_t kCloseCameraTime = 3000;
constexpr float kCloseCameraCharge = -15.0f;
constexpr int32_t kCounterStepMoveTime = 2800;
constexpr float kCounterStepShort = 3.0f;
// Set on an enemy that character 1 steps to for a counter, in the same write that clears its solid
// flag.
constexpr uint32_t kCounterHeldBits = (1u << 10) | (1u << 20);
constexpr uint32_t kHeldFlags = kActorHeld | kActorNoGroundSnap;
constexpr int32_t kThrowAnsweredSound = 465;
constexpr int32_t kThrowCrowdSound = 533;
constexpr int32_t kTickerFrames = 8;
constexpr int32_t kCaptureFadeTime = 1200;
constexpr float kCaptureRange = 50.0f;
constexpr float kCaptureHeight = 10.0f;

// Yaw 0 points along +z and a quarter turn along +x, hence x as the first argument. Height plays
// no part.
float HeadingTo(const Player& player, const Actor& target)
{
    return std::atan2(target.position.x - player.position.x, target.position.z - player.position.z);
}

// The share of its current life a held boss loses to a throw, by difficulty.
float BossThrowShare()
{
    // Taken from the life that is left, not from the maximum: at level 0 a boss with 200 life
    // drops to 170, and a second throw takes it to 144.5.
    switch (ProgressOptions::GameLevel()) {
    case 0:
        return 0.15f;
    case 1:
        return 0.1f;
    default:
        return 0.075f;
    }
}

// Motions after which RunThrowEnd turns the player by half a circle, so that the next stance
// starts from the reversed heading.
bool IsHalfTurnThrow(int32_t motion)
{
    return (motion >= 93 && motion <= 99) || motion == 101 || motion == 104 || (motion >= 107 && motion <= 109);
}

// A living grunt in its normal state stands close by in the open: the bonus modes capture the moment.
bool GruntInView(Player& player)
{
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (!Actor::IsGruntKind(actor->kind) || actor->life <= 0.0f || actor->lifeState != 0 ||
            actor->motionId == 53 || actor->motionId == 54)
            continue;
        const float dx = actor->position.x - player.position.x;
        const float dz = actor->position.z - player.position.z;
        // Distance is measured flat and compared squared, with height limited on its own: a grunt
        // 30 away in x and 30 in z passes (1800 against 2500), but not if it stands 10 higher.
        if (dx * dx + dz * dz >= kCaptureRange * kCaptureRange ||
            std::fabs(actor->position.y - player.position.y) >= kCaptureHeight)
            continue;
        GcHitResult hit{};
        // The stage test comes last, after the cheaper checks; no hit between the two positions
        // means an open view, and one such grunt is enough.
        if (!StageSegmentTest(hit, player.position, actor->position))
            return true;
    }
    return false;
}

} // namespace

// The result is true only when buffered input was resolved that way in RunAttackEnd; starting a
// free action reports false.
bool Player::UpdateCombatActions()
{
    idleTimer = kIdleTime;
    if (CanAct()) {
        RunFreeActions();
        return false;
    }
    return RunBusyActions();
}

// The order of the branches is the priority when several inputs arrive together, and at most one
// action starts per update. A running clash comes first. The bonus modes shut out the special
// slash, the charge and the melee, but leave the quick draw and the slash.
bool Player::RunFreeActions()
{
    const bool bonus = IsBonusModeActive();
    if (IsBoundMotion()) {
        UpdateClashResult();
    } else if (IsQuickDrawInput()) {
        StartQuickDraw();
    } else if (bladeDrawn != 0 && learnedThrows[kSpecialSlashLearned] != 0 && IsSpecialSlashInput() && !bonus) {
        DrainBattery(1);
        ResetSwing();
        specialSlashQueued = 0;
        StartSpecialSlash();
    } else if (mainState != 0 && !bonus && IsChargeStartInput()) {
        StartChargeStart();
    } else if (IsSlashInput()) {
        ResetSwing();
        // Character 0 spends a ready wave bonus on motion 112 in place of a slash. RunAttackEnd
        // later carries it on into 113.
        if (PlayerFrame::Character() == 0 && bladeDrawn != 0 && IsWaveBonusReady()) {
            PlayMotion(112, false, 0, true, 0.1f);
            return false;
        }
        ReleasePinnedActors();
        StartSlash(FindNearestEnemy(kSlashSearch));
    } else if (!bonus && IsMeleeInput()) {
        StartMeleeAction();
    }
    return false;
}

void Player::StartQuickDraw()
{
    ResetSwing();
    quickDraw = 1;
    // An activeStart of 12 starts the motion at frame 9; one of 2 would give -1 and is raised to
    // 0.
    const int32_t slash = GetSetMotionNumber(223);
    // The draw starts three frames before its blade can touch; never before the motion's own start.
    const int32_t start = int32_t(GetAttackData(slash).activeStart) - 3;
    PlayMotion(slash, false, start > 0 ? start : 0, false, 1.0f);
    DrainBattery(1);
    // The locked target wins unless it is the embedded partner. Otherwise the search reaches 80,
    // five times as far as that of a normal slash.
    if (lockTarget != nullptr && !IsEmbeddedPartner(lockTarget))
        attackTarget = lockTarget;
    else
        attackTarget = FindNearestEnemy(80.0f);
    PlayChargedBladeSound();
}

void Player::StartChargeStart()
{
    ResetSwing();
    DrainBattery(1);
    const int32_t set = GetMotionSet();
    // Set 5 has no low variant here: it takes 162 even when attackLow is 1, and has a start sound
    // of its own.
    const bool low = attackLow == 1 && set != 5;
    const int32_t motion = GetSetMotionNumber(low ? 164 : 162);
    PlayMotion(motion, false, 0, true, 0.1f);
    GetPlayerParts().PlaySound(*this, low ? 846 : set == 5 ? 765 : 845);
    // Frames times 100 gives time units, and the camera gets a third of the motion: 90 frames give
    // 3000, which is 30 frames.
    if (ActorManager* manager = ActorManager::Instance())
        manager->PullCameraBack(uint32_t(GetMotionFrameCount(motion) * 100.0f / 3.0f));
    // The close camera is the zoom the drawn stance takes off its field of view: the charge widens it.
    cameraZoom.SetTarget(kCloseCameraCharge, kCloseCameraTime);
    // Read after the drain above, so a charge that used up the last of the battery starts no hold
    // sound.
    if (PlayerFrame::Character() == 0 && GetBatteryCharge(-1) > 0)
        GetPlayerCombatParts().StartChargeHoldSound(*this);
}

// Tries the special answers first: the slash after a perfect guard, then the counter pull of
// character 0 or the counter step of character 1. If none applies, a new combo begins. The enemy
// may be null, which leaves the guard slash and the combo.
void Player::StartSlash(Actor* enemy)
{
    PlayerCombatParts& combat = GetPlayerCombatParts();
    const bool bonus = IsBonusModeActive();
    const int32_t character = PlayerFrame::Character();
    // The delay must have run out while the window is still open. StartSlash closes the window
    // when it uses it, so one guard gives one such slash.
    const bool inGuardWindow = perfectGuardDelay == 0 && perfectGuardWindow >= 1 && !bonus;
    if (inGuardWindow) {
        // A slash right after a perfect guard is released as the counter charge slash.
        chargeTimer = 0;
        perfectGuardFlag = 0;
        counterSlash = 1;
        perfectGuardWindow = 0;
        // RunBusyActions recognises a counter charge by this exact value, so the two places must
        // keep using the same constant.
        counterCharge = kCounterCharge;
        combat.SetChargeEffects(*this, ChargeLook::Counter);
        PlayMotion(GetChargeSlashMotion(), false, 0, true, 1.0f);
        if (character == 2)
            combat.SpawnAfterImages(*this);
        return;
    }
    // False for a null enemy, and the branches below that dereference the pointer rely on that.
    const bool counter = enemy != nullptr && combat.IsCounterTarget(*this, *enemy);
    if (character == 0 && counter && GetBatteryCharge(-1) > 0 && !IsDodgeMotion() && motionId != 32 &&
        motionId != 33) {
        PullEnemyForCounter(*enemy);
        return;
    }
    if (character == 1 && counter) {
        SetYaw(WrapAngle(HeadingTo(*this, *enemy)));
        enemy->flags = (enemy->flags & ~kActorSolid) | kCounterHeldBits;
        // A counter target that is already set is kept, even if this step goes to another enemy.
        if (counterTarget == nullptr)
            counterTarget = enemy;
        PlayMotion(GetSetMotionNumber(221), false, 0, true, 0.1f);
        const float dx = enemy->position.x - position.x;
        const float dz = enemy->position.z - position.z;
        const float distance = std::sqrt(dx * dx + dz * dz);
        // Stops the step 3 units short: at distance 10 the factor is 0.7 and the player moves 7.
        // Testing the distance first also keeps a distance of zero out of the division.
        const float travel = distance > kCounterStepShort ? (distance - kCounterStepShort) / distance : 1.0f;
        StartMoveTween({dx * travel, 0.0f, dz * travel}, kCounterStepMoveTime, 4);
        return;
    }
    // Reset before the combo motion is looked up, so the chain starts at its first step;
    // RunAttackEnd counts it up as attacks end.
    chainStep = 0;
    const int32_t motion = GetNextComboMotion();
    PlayMotion(motion, false, GetComboStepStartFrame(motion), false, 1.0f);
    // The cost is half of damageStart with the fraction cut off, so 25 drains 12. Special attack
    // motions are not charged here.
    if (!IsSpecialAttackMotion())
        DrainBattery(int32_t(GetAttackData(motion).damageStart * 0.5f));
    RefreshAttackTarget();
}

void Player::StartMeleeAction()
{
    ResetSwing();
    Actor* enemy = FaceNearestEnemy(kMeleeSearch);
    // With an enemy in reach, a grab needs a dizzy one that is not passed over for another lock
    // target. TryCloseGrab is left for when nobody was found. A grab that fails falls through to
    // the melee combo.
    if (enemy != nullptr) {
        if (enemy->HasDizzyStars() && (lockTarget == enemy || lockTarget == nullptr) && TryGrab(enemy))
            return;
    } else if (TryCloseGrab()) {
        return;
    }
    StartCombo();
}

// The branches run from the most specific state to the general one, and nearly all of them return,
// so an attack reaches RunAttackEnd only when nothing above has claimed its motion. The motion id
// is read once at the top and does not follow a PlayMotion made further down.
bool Player::RunBusyActions()
{
    PlayerCombatParts& combat = GetPlayerCombatParts();
    const int32_t m = motionId;
    const int32_t character = PlayerFrame::Character();
    if ((m == GetSetMotionNumber(162) || m == GetSetMotionNumber(164)) && !IsMotionPlaying()) {
        // The hold matches the start that led to it: 162 goes to 163 and the low 164 to 165, each
        // through the number of the current motion set.
        PlayMotion(GetSetMotionNumber(m == GetSetMotionNumber(162) ? 163 : 165), true, 0, true, 0.1f);
        StartChargeHold();
        return false;
    }
    if (IsStaggerMotion() || IsGrabFollowMotion()) {
        if (!IsMotionPlaying())
            EndAction(true, true);
        return false;
    }
    // From frame 20 on; the comparison is not for equality because an update can step past the
    // exact time.
    if (character == 1 && m == 774 && ModelMotionFrame() >= 2000.0f) {
        PlayMotion(775, false, 0, true, 1.0f);
        combat.ClearCharacterCounter(*this);
        return false;
    }
    if (IsChargeHoldMotion(false) && !IsChargeHeldInput()) {
        PlayChargedBladeSound();
        // Saved before the slash starts, because it decides the clean-up: a counter charge pays
        // for its slash and is closed with EndCounterCharge, while an ordinary one just stops the
        // weapon effects.
        const bool wasCounter = counterCharge == kCounterCharge;
        const int32_t slash = GetChargeSlashMotion();
        PlayMotion(slash, false, 0, true, 1.0f);
        if (wasCounter) {
            DrainBattery(int32_t(GetAttackData(slash).damageStart * 0.5f));
            EndCounterCharge();
        } else {
            StopWeaponEffects();
        }
        return false;
    }
    const bool finisher = IsFinisherTimerRunning();
    // While the finisher timer runs, a throw stays in this branch and waits for its two prompts.
    // The update that finds both answered ends the finisher and flags the victim as held;
    // RunThrowEnd takes over once the timer is no longer running.
    if (finisher && IsThrowMotion()) {
        throwPromptTimer -= PlayerFrame::Step();
        // The prompts stop being updated when their time is up, but answers given before that
        // still count below.
        if (throwPromptTimer > 0)
            UpdateThrowPrompt();
        if (throwPromptDone[0] != 0 && throwPromptDone[1] != 0) {
            ReleaseLockOn();
            if (ActorManager* manager = ActorManager::Instance())
                manager->EndFinisher();
            StopSoundNow(grappleSound);
            GetPlayerParts().PlaySound(*this, kThrowAnsweredSound);
            GetPlayerParts().PlaySound(*this, kThrowCrowdSound);
            grappleActive = 0;
            grappleStep = 1;
            frameTicker = kTickerFrames;
            frameTickerDone = 0;
            if (grabbedActor != nullptr)
                grabbedActor->flags |= kActorHeld;
        }
        return false;
    }
    // Character 1 finishes a throw without the prompts. For the others, a throw with an unanswered
    // prompt goes on to RunAttackEnd, which ends the grapple.
    if (!finisher && IsThrowMotion() &&
        ((throwPromptDone[0] != 0 && throwPromptDone[1] != 0) || character == 1)) {
        RunThrowEnd();
        return false;
    }
    // A hit that landed lets character 1 break off early into a follow-up: motion 745 from frame
    // 68, motion 748 from frame 60.
    if (character == 1 && attackLanded != 0) {
        const float frame = ModelMotionFrame();
        if (m == 745 && frame >= 6800.0f) {
            PlayMotion(785, false, 0, true, 1.0f);
            return false;
        }
        if (m == 748 && frame >= 6000.0f) {
            PlayMotion(786, false, 0, true, 1.0f);
            return false;
        }
    }
    if (m == 110) {
        if (!IsMotionPlaying()) {
            if (grabbedActor != nullptr)
                grabbedActor->flags &= ~kHeldFlags;
            EndAction(true, true);
        }
        return false;
    }
    // These follow-ups must not reach RunAttackEnd, which would resolve buffered input during them
    // and count them as chain steps.
    if (m == GetSetMotionNumber(157) || m == 785 || m == 786)
        return false;
    return RunAttackEnd();
}

// Called on each update of an answered throw. While the motion plays it takes the boss's damage or
// steps the two-part throw; after that it turns the player, ends the action and clears the state
// of the throw.
bool Player::RunThrowEnd()
{
    Actor* held = grabbedActor;
    const bool boss = held != nullptr && IsBossKind(held->kind);
    if (boss && bossThrowDamageDone == 0 && ModelMotionFrame() >= (motionId == 101 ? 12800.0f : 6000.0f)) {
        // Once per throw: a step that covers two frames must not skip the share or take it twice.
        bossThrowDamageDone = 1;
        held->life -= held->life * BossThrowShare();
        // Taking a share never reaches zero by itself, so a remainder below one counts as dead:
        // 1.1 life at level 0 becomes 0.935 and then 0.
        if (held->life < 1.0f)
            held->life = 0.0f;
    }
    if (IsMotionPlaying()) {
        if (held != nullptr && !boss)
            StepTwoPartThrow();
        return false;
    }
    if (IsHalfTurnThrow(motionId))
        SetYaw(WrapAngle(rotation.y + kPi));
    const int32_t character = PlayerFrame::Character();
    if (boss) {
        // Gives the boss back the immovable setting saved for it, and its solid flag.
        held->SetImmovable(grabbedWasImmovable != 0);
        held->flags |= kActorSolid;
        EndAction(false, true);
        SetWeaponVisible(true);
    } else if (character == 0 && held != nullptr) {
        // The action is ended before motion 157 starts, so that the clean-up does not come after
        // the new motion.
        EndAction(false, false);
        PlayMotion(GetSetMotionNumber(157), false, 0, true, 1.0f);
        RollKillBonus(1);
    } else {
        EndAction(false, true);
    }
    throwSlowMotion = -1;
    // Must be cleared here, or the next throw of a boss would take no life.
    bossThrowDamageDone = 0;
    ReleaseThrowHold();
    // In a bonus mode the held picture covers the jump of the camera back behind the player, which
    // UpdateCaptureFade makes while the bonus timer runs. StartCaptureFade also takes control away
    // until the picture is gone.
    if (IsBonusModeActive() && GruntInView(*this))
        StartCaptureFade(kCaptureFadeTime);
    if (StatusDisplayLink* hud = PlayerFrame::Hud())
        hud->ShowPlayerStatus();
    return false;
}

// Handles input while the attack plays, then its end. A boss whose life is at zero when a finish
// attack on it ends gets a tenth of its maximum back, so 500 gives 50.
bool Player::RunAttackEnd()
{
    const bool finisher = IsFinisherTimerRunning();
    bool result = false;
    if (finisher || !IsThrowMotion()) {
        // A finish attack takes no input once its timer has stopped, unless it is still armed.
        if (IsMotionPlaying() && (finisher || !IsFinishAttackMotion() || finisherArmed != 0)) {
            // Type 7 has no stick prompt and goes through the buffered input, as does a finisher
            // while control is off.
            if (controlOn != 0 && finisherType != 7 && finisher)
                RunFinisherPrompt();
            else
                result = ResolveBufferedInput();
        }
    } else {
        EndGrapple();
        if (StatusDisplayLink* hud = PlayerFrame::Hud())
            hud->ShowPlayerStatus();
        if (ActorManager* manager = ActorManager::Instance(); manager != nullptr && manager->player != nullptr)
            manager->InitPlayerCamera(0, 1, 0);
    }
    // Asked again after the input step, which may have started another motion. A finish attack
    // that is neither armed nor timed ends at once, even if its motion still plays.
    const bool expiredFinisher = IsFinishAttackMotion() && finisherArmed == 0 && !IsFinisherTimerRunning();
    if (IsMotionPlaying() && !expiredFinisher)
        return result;

    // The normal end of an attack.
    if (IsFinishAttackMotion() && finisherTarget != nullptr && IsBossKind(finisherTarget->kind) &&
        finisherTarget->life <= 0.0f)
        finisherTarget->life = finisherTarget->maxLife / 10.0f;
    ++chainStep;
    const int32_t m = motionId;
    // Fixed successors that bypass the combo table: 628 leads to 629 and that to 630, which has no
    // entry and ends normally.
    const int32_t follow = m == 112 ? 113 : m == 628 ? 629 : m == 629 ? 630 : m == 590 ? 596 : -1;
    const int32_t set = GetMotionSet();
    if (follow != -1) {
        PlayMotion(follow, false, 0, true, 1.0f);
    } else if ((set == 3 && IsSet3LinkMotion()) || (set == 5 && m == 902)) {
        // These steps chain on their own at their end, as far as the combo table goes.
        const int32_t next = GetNextComboMotion();
        // The marker means the table has no further step; it is not a motion and must not be
        // played.
        if (next == ComboTables::kEndMarker) {
            EndAction(true, true);
        } else {
            PlayMotion(next, false, 0, true, 1.0f);
            RefreshAttackTarget();
        }
    } else if (PlayerFrame::Character() == 1 && m == 749) {
        SetYaw(WrapAngle(rotation.y + kPi));
        EndAction(false, true);
    } else {
        EndAction(true, true);
    }
    return result;
}

// Type 6 wants both sticks on code 6 and accepts them already held. The other types want one stick
// to arrive at the direction: for type 2, a change from 0 to 2 answers, while a stick resting on 2
// does not.
void Player::RunFinisherPrompt()
{
    PadInput* pad = gPadInput;
    if (pad == nullptr)
        return;
    bool answered;
    if (finisherType == 6) {
        answered = pad->directionCode[0] == 6 && pad->directionCode[1] == 6;
    } else {
        answered = false;
        for (int32_t stick = 0; stick < 2; ++stick)
            answered = answered ||
                       (pad->directionCode[stick] == finisherType && pad->directionCode[stick] != pad->previousCode[stick]);
    }
    if (!answered)
        return;
    // Direction and stick angle are stored before OnFinisherInput runs, so it can read the values
    // of this answer.
    finisherDirection = finisherType;
    finisherStickAngle = std::atan2(GcPad::State().rightX, GcPad::State().rightY);
    OnFinisherInput();
    GetPlayerCombatParts().ClearFinisherFraming(*this);
}

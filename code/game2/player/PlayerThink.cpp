// The player's per-frame decision step: the timers of the prologue, the weapon shows, a motion forced from
// outside, the alternate control modes, the main states that need no combat hub (the drawn stance and the
// reactions live in their own files), the menu entry and stance idle of the switch's tail, and the common
// tail every frame ends with. Times are in 1/6000 s; one frame is 100.
#include <cmath>
#include <initializer_list>

#include "game2/camera/GameCamera.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerParts.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameScalar.h"
#include "game2/ui/InterfaceServices.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

// One second: 60 frames of 100.
constexpr int32_t kHoldCap = 6000;
// Half a second; also the divisor of the fade, so a full timer would give alpha 255.
constexpr int32_t kFlashFull = 3000;
// Taken per time unit: a frame of 100 removes 0.05.
constexpr float kStunDecay = 0.0005f;
constexpr int32_t kThinkIdleTime = 60000;
constexpr int32_t kEventMotion = 126;
constexpr float kFootFieldOfView = 55.0f;
constexpr int32_t kPlayerCameraMode = 1;
constexpr float kLockedTurnRate = 0.1f;
constexpr float kFreeTurnRate = 0.005f;

int32_t CountDown(int32_t value, int32_t step)
{
    // Stops at zero: 150 less 100 leaves 50, 80 less 100 leaves 0. Code that tests these timers
    // with == 0 relies on that.
    return value > step ? value - step : 0;
}

// The stages where regaining control leaves the camera where it is.
bool KeepsCameraOnControl(int32_t stage)
{
    for (int32_t kept : {13, 16, 25, 28, 31, 33, 37, 39, 40, 42, 45, 47, 51, 55, 56, 57})
        if (stage == kept)
            return true;
    return false;
}

} // namespace

// Entering 0, 1, 2 or 5 drops the lock first. Without alsoRemember the old state stays in
// previousMainState, so the next ThinkPrologue sees the difference and moves it into
// savedMainState. With it all three agree, no change is noticed, and the state before this one is
// forgotten.
void Player::SetMainState(int32_t state, bool alsoRemember)
{
    if (state == 0 || state == 1 || state == 2 || state == 5)
        ReleaseLockOn();
    mainState = state;
    if (alsoRemember)
        previousMainState = savedMainState = state;
}

// Not a pure question: a yes refills the idle timer and a no forgets the charge slash choice, so
// an extra call can change what the player does next.
bool Player::IsStickMoved()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    bool moved = controlOn != 0 && !parts.IsBlockingObjectActive(*this) &&
                 (std::fabs(GcPad::State().leftX) > 0.01f || std::fabs(GcPad::State().leftY) > 0.01f);
    if (moved && ActorManager::Instance() != nullptr && ActorManager::Instance()->playerCharacter == 2) {
        const int32_t m = motionId;
        const bool stanceWalk = m == GetSetMotionNumber(130) || m == GetSetMotionNumber(133) ||
                                m == GetSetMotionNumber(136) || m == GetSetMotionNumber(139) ||
                                m == GetSetMotionNumber(142);
        // The third character only walks off with a firm push, unless it walks already.
        const GcPadState& pad = GcPad::State();
        // About 89.3. The right stick counts as well, but only when the left one has already
        // passed the 0.01 test above.
        const float firm = 720.0f / 1024.0f * 127.0f;
        moved = stanceWalk || std::fabs(pad.leftX) >= firm || std::fabs(pad.leftY) >= firm ||
                std::fabs(pad.rightX) >= firm || std::fabs(pad.rightY) >= firm;
    }
    if (moved)
        idleTimer = kThinkIdleTime;
    else
        parts.ResetChargeSlashChoice(*this);
    return moved;
}

void Player::ContinueTurn()
{
    // Swallows a single turn. ThinkPrologue clears turnRequest afterwards, so the skipped turn is
    // not made up on the next frame.
    if (turnSkip != 0) {
        turnSkip = 0;
        return;
    }
    if (controlOn == 0)
        return;
    turnStickX = PlayerFrame::DeadZoned(GcPad::State().leftX);
    turnStickZ = PlayerFrame::DeadZoned(GcPad::State().leftY);
    const float heading = GetStickYaw();
    // Measured before rotation.y snaps to the heading, or the difference would be zero. A quarter
    // turn gives a turnTime of about 3000, half a second.
    turnAngle = std::fabs(WrapAngle(heading - rotation.y));
    turnTime = TruncToInt32(turnAngle / kPi * 6000.0f);
    turnYaw = heading;
    rotation.y = WrapAngle(heading);
    steeringRate = lockTarget != nullptr ? kLockedTurnRate : kFreeTurnRate;
}

// Goes back to the state that ThinkPrologue saved when state 1 was noticed: 4 followed by 1 leaves
// savedMainState at 4, so 4 returns. The lock is dropped for the same four states as in
// SetMainState. Only mainState is written, so the next prologue records the change.
void Player::LeaveHeldState()
{
    if (mainState != 1)
        return;
    const int32_t saved = savedMainState;
    if (saved == 0 || saved == 1 || saved == 2 || saved == 5)
        ReleaseLockOn();
    mainState = saved;
    GetPlayerThinkParts().ReturnPlayerToManager(*this);
}

bool Player::Think()
{
    ThinkPrologue();
    // The first of the three that returns true claims the frame: those after it, the main state
    // and the switch tail are all skipped. The prologue and the common tail run in either case, so
    // timers and loading go on during a show.
    if (!RunWeaponShows() && !RunExternalMotion() && !RunAlternateModes()) {
        RunMainState();
        RunSwitchTail();
    }
    RunCommonTail();
    return true;
}

void Player::ThinkPrologue()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    const int32_t step = PlayerFrame::Step();
    positionAtThink = position;
    frameGate = 0;
    motionStarted = 0;

    perfectGuardDelay = CountDown(perfectGuardDelay, step);
    perfectGuardWindow = CountDown(perfectGuardWindow, step);
    attackCountdowns[0] = CountDown(attackCountdowns[0], step);
    attackCountdowns[1] = CountDown(attackCountdowns[1], step);
    hitStateTimer = CountDown(hitStateTimer, step);
    guardLockTimer = CountDown(guardLockTimer, step);

    // The held direction's timer climbs to the cap. Changing direction while the other timer is
    // still above zero fills both at once: 8 held for three frames of 100 gives holdTimerA 300,
    // and 9 then sets both to 6000. Letting go keeps the values until a full 6000 has passed with
    // neither input.
    if (IsDirInput8()) {
        holdTimerNone = 0;
        if (holdTimerB > 0)
            holdTimerA = holdTimerB = kHoldCap;
        else
            holdTimerA = holdTimerA + step < kHoldCap ? holdTimerA + step : kHoldCap;
    } else if (IsDirInput9()) {
        holdTimerNone = 0;
        if (holdTimerA > 0)
            holdTimerA = holdTimerB = kHoldCap;
        else
            holdTimerB = holdTimerB + step < kHoldCap ? holdTimerB + step : kHoldCap;
    } else {
        holdTimerNone += step;
        if (holdTimerNone >= kHoldCap) {
            holdTimerNone = kHoldCap;
            holdTimerA = holdTimerB = 0;
        }
    }

    // Counts calls, not time. frameTickerDone is raised when the ticker is at zero and is not
    // lowered here.
    frameTicker = frameTicker > 1 ? frameTicker - 1 : 0;
    if (frameTicker == 0 && frameTickerDone == 0)
        frameTickerDone = 1;

    if (guardCountdown > 0)
        guardCountdown -= step;

    // The low byte carries the alpha under a white colour: 1500 left gives 1500 * 255 / 3000 =
    // 127. On the frame the timer runs out, no request is sent.
    if (flashTimer > 0) {
        flashTimer -= step;
        if (flashTimer <= 0)
            flashTimer = 0;
        else
            ScreenFlashRequest(0xFFFFFF00u | uint32_t(flashTimer * 255 / kFlashFull));
    }

    if (survivalFlag != 0)
        survivalCounter += GameFrame.frames;
    // The flag lasts as long as either perfect guard timer runs, so it has to be tested after both
    // were counted down above.
    if (perfectGuardDelay == 0 && perfectGuardWindow == 0)
        guardHitFlag = 0;

    if (guardBlock == 0 && IsLockHeldInput()) {
        // The press time stops at the difficulty's limit. Letting go, or guardBlock, starts it
        // again from zero.
        const int32_t cap = DifficultyHoldLimit(ProgressOptions::GameLevel());
        guardPressTime = guardPressTime + step < cap ? guardPressTime + step : cap;
    } else {
        guardPressTime = 0;
    }

    // With nothing added, a build-up of 1.0 is gone after about 20 frames of 100.
    stunBuildUp -= float(step) * kStunDecay;
    if (stunBuildUp < 0.0f)
        stunBuildUp = 0.0f;

    PlaceAimDummy();
    missionEventRunning = parts.IsMissionEventRunning(*this) ? 1 : 0;

    // The three states work as a short history. Going from 4 to 6 leaves savedMainState 4 and
    // previousMainState 6, which is what state 6 reads to find its way back. Changes made later in
    // a frame are noticed here on the next one.
    if (previousMainState != mainState) {
        savedMainState = previousMainState;
        previousMainState = mainState;
        // Out of the menu the drawn blade always comes back to the stance.
        if (savedMainState == 6) {
            // Both branches replace the 6 just shifted in, so the menu is not kept as the state to
            // return to.
            if (bladeDrawn != 0)
                savedMainState = previousMainState = 4;
            else
                savedMainState = mainState;
        }
    }
    lastComboRow = comboRow;

    // True only on the frame the byte falls to zero, which is why the copy must be refreshed after
    // this test and on every frame.
    const bool controlRegained = controlBytes[3] != controlByte4Copy && controlBytes[3] == 0;
    if (controlOn == 1 && GameCamera::Instance().mode == kPlayerCameraMode && lockTarget == nullptr &&
        controlRegained && !KeepsCameraOnControl(PlayerFrame::Stage())) {
        // A charge motion keeps its camera, yet the turn towards the stick is still made.
        if (!IsChargeMotion(-1))
            TurnCameraBehind();
        ContinueTurn();
    } else if (turnRequest != 0) {
        ContinueTurn();
    }
    // Cleared whether or not a turn was made, so a request lives for one prologue.
    turnRequest = 0;
    controlByte4Copy = controlBytes[3];

    if (bladeEmptyRequest != 0)
        SetBatteryCharge(0, -1);
    UpdateGuideMotion();
    UpdateGroundWeaponZone();
    StartSlotReelBonus();
    // A one-time check: the flag is cleared even when the switch is blocked or the set has not
    // changed, so nothing is retried until it is raised again.
    if (blockSwitchCheck != 0) {
        if (GetMotionSet() != lastBladeType && !parts.IsBladeSwitchBlocked(*this))
            StartDrawStance();
        blockSwitchCheck = 0;
    }
}

// This frame shows full white; ThinkPrologue then fades it. At 100 a frame the next request has
// alpha 246, from 2900 left, and the 30th step ends it.
void Player::StartWhiteFlash()
{
    ScreenFlashRequest(0xFFFFFFFFu);
    flashTimer = kFlashFull;
}

void Player::TurnCameraBehind()
{
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr)
        return;
    if (PlayerFrame::Stage() == 41)
        GetPlayerThinkParts().ClearBikeCameraPending(*this);
    // Behind the player at pitch 0.5; a fixed camera keeps its mode.
    manager->ResetPlayerCamera(0);
    manager->cameraResetPending = 1;
}

// Returns true for every frame a show owns, its last and the held ones included, so the main state
// resumes no earlier than the frame after. The sheathe is tested first: with both flags set, the
// ignite waits for it to end.
bool Player::RunWeaponShows()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    // The shows leave the display's status as it is: lowered below idle, the display refuses every show,
    // the player status at the ignite's end included, for as long as its gauges stay up.
    StatusDisplayLink* hud = PlayerFrame::Hud();
    // While held, a show stays active but its update is not called, so it goes on from the same
    // step later.
    const bool held = eventHold != 0 || parts.IsShowHeldByFade(*this) || !IsReadyForCharacter();
    if (sheatheSequenceActive == 1) {
        if (held)
            return true;
        if (throwModeOnly != 0) {
            PlayMotion(0, true, 0, false, 0.1f);
            SetMainState(0, false);
            // Nothing else ends the show in this mode: left set, the player would stay in it for good.
            igniteSequenceActive = sheatheSequenceActive = 0;
        } else if (!UpdateSheatheSequence()) {
            sheatheSequenceActive = 0;
            PlayMotion(0, true, 0, false, 0.1f);
            controlBytes[4] = 0;
            // A draw asked for while this show ran (a stage start putting away over a script's draw) still
            // follows: the put-away left the shared step finished and the stance free, where the draw would
            // wait for good.
            if (igniteSequenceActive == 1) {
                weaponSequenceStep = 0;
                mainState = previousMainState = savedMainState = 4;
            }
        }
        return true;
    }
    if (igniteSequenceActive == 1) {
        // The ignite also waits until either controlBytes[4] or controlOn is 1; the sheathe has no
        // such condition.
        if (held || (controlBytes[4] != 1 && controlOn != 1))
            return true;
        if (throwModeOnly != 0) {
            PlayMotion(0, true, 0, false, 1.0f);
            SetMainState(0, false);
            igniteSequenceActive = 0;
        } else if (!UpdateIgniteSequence()) {
            igniteSequenceActive = 0;
            PlayMotion(GetSetMotionNumber(127), true, 0, false, 0.1f);
            if (hud != nullptr)
                hud->ShowPlayerStatus();
            controlBytes[4] = 0;
            TurnCameraBehind();
            intro = 0;
        }
        return true;
    }
    return false;
}

// Owns the frame while motion 126 is current, unless the bike, a mission event, a held or bound
// actor or hugWalk has the player. The main state is not consulted, so the lock has to be updated
// or dropped here.
bool Player::RunExternalMotion()
{
    if (motionId != kEventMotion || mainState == 5 || savedMainState == 5 || missionEventRunning != 0 ||
        grabbedActor != nullptr || boundPartner != nullptr || hugWalk != 0)
        return false;
    if (bike != nullptr && bike->motionIndex == ::Bike::kOutsideMotion)
        bike->Update(*this);
    if (lockKeep == 1)
        UpdateLockOn();
    else if (lockTarget != nullptr)
        ReleaseLockOn();
    // A finished motion keeps the frame until control is back; clearing it earlier would hand the
    // player to the main state. The ending frame itself still returns true.
    if (!IsMotionPlaying() && controlOn == 1)
        ClearEventMotion(false);
    return true;
}

bool Player::RunAlternateModes()
{
    // States 7 and 13 are let through, so reactions and dying still reach RunMainState while one
    // of these modes is set.
    if ((shockWalk != 0 || hugWalk != 0 || altStance != 0) && mainState != 7 && mainState != 13) {
        UpdateAlternateControl();
        return true;
    }
    if (quickRun != 0) {
        UpdateLocomotion(true);
        return true;
    }
    return false;
}

void Player::UpdateAlternateControl()
{
    StartShockWalkRamp();
    if (ActorManager* manager = ActorManager::Instance()) {
        bool moved = false;
        // With both inputs down, A decides the direction; the pitch below works the same way.
        // cameraMovedByPad is only raised here, not cleared.
        if (IsCameraXInputA() || IsCameraXInputB()) {
            manager->NudgeCameraYaw(IsCameraXInputA());
            moved = true;
        }
        if (IsCameraYInputA() || IsCameraYInputB()) {
            manager->NudgeCameraPitch(IsCameraYInputA());
            moved = true;
        }
        if (moved)
            manager->cameraMovedByPad = 1;
    }
    // During hugWalk the step stands in for the motion, so 0 and 2 below can mean either a hugStep
    // or a motion number, and both readings matter when these lists change.
    const int32_t considered = hugWalk != 0 ? hugStep : motionId;
    if (IsBoundMotion()) {
        UpdateClashResult();
        return;
    }
    const bool putDown = hugWalk != 0 && IsMeleeInput();
    // Faces the target before striking. The yaw is atan2 of x over z: a target straight along +x
    // gives half pi, one along +z gives 0. Null keeps the current facing.
    auto specialAttack = [this](Actor* target) {
        if (target != nullptr && IsSlashAttackMotion())
            rotation.y = WrapAngle(std::atan2(target->position.x - position.x, target->position.z - position.z));
        PlayMotion(115, false, 0, true, 0.1f);
    };
    // The resting group: without input it leaves the motion alone. Putting down or attacking comes
    // before walking, so a button pressed with the stick tilted wins.
    if (considered == 0 || considered == 16 || considered == 21) {
        if (putDown) {
            PlayEventMotionPair(0.1f, 2);
        } else if (altStance != 0 && bladeDrawn != 0 && IsMeleeInput()) {
            specialAttack(nullptr);
        } else if (IsStickMoved()) {
            if (shockWalk != 0)
                PlayMotion(20, true, 0, false, 0.1f);
            else if (altStance != 0)
                PlayMotion(bladeDrawn != 0 ? 22 : 23, true, 0, false, 0.1f);
            else
                PlayEventMotionPair(0.1f, 1);
        }
        return;
    }
    // These play through to the end, and the stick cannot break them off here. Only then is the
    // combo reset and the resting motion of the mode started.
    if (considered == 2 || considered == 115) {
        if (IsMotionPlaying()) {
            UpdateCombatActions();
            return;
        }
        ResetCombo();
        if (hugWalk != 0)
            PlayEventMotionPair(0.1f, 0);
        else
            PlayMotion(21, true, 0, false, 0.1f);
        return;
    }
    // The player is under way here. Tilting the stick goes on with the locomotion; with the stick
    // released, shockWalk returns to its resting motion 16 and altStance to 21, the latter only
    // once the finisher timer has stopped.
    if (putDown) {
        PlayEventMotionPair(0.1f, 2);
    } else if (IsStickMoved()) {
        UpdateLocomotion(false);
    } else if (shockWalk != 0) {
        PlayMotion(16, true, 0, false, 0.1f);
    } else if (altStance != 0 && !IsFinisherTimerRunning()) {
        PlayMotion(21, true, 0, false, 0.1f);
    } else {
        specialAttack(attackTarget);
    }
}

void Player::RunMainState()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    switch (mainState) {
    case 0:
    case 2:
        if (mainState == 0)
            UpdateFreeWalk();
        else
            UpdateWalkState();
        if (throwModeOnly != 0)
            UpdateLockOn();
        break;
    case 1:
        if (IsDrawInput())
            LeaveHeldState();
        break;
    case 3:
        ThinkMovingStance();
        break;
    case 4:
        ThinkDrawnStance();
        break;
    case 5:
        // False from the bike's update ends the ride: the on-foot view angle comes back, then the
        // state and the camera. Without a bike, state 5 just waits.
        if (bike != nullptr && !bike->Update(*this)) {
            if (ActorManager* manager = ActorManager::Instance())
                manager->SetViewAngle(kFootFieldOfView);
            SetMainState(0, false);
            if (ActorManager* manager = ActorManager::Instance(); manager != nullptr && manager->player != nullptr)
                manager->InitPlayerCamera(0, 1, 0);
        }
        break;
    case 6:
        if (parts.IsMenuOpen(*this))
            break;
        // With the blade drawn, these saved states are not resumed halfway: a menu opened over 9
        // closes into the stance, 4. Otherwise the saved state returns, except that 1 becomes 0,
        // so closing the menu does not put the player back into the held state.
        if (bladeDrawn != 0 && (savedMainState == 7 || savedMainState == 8 || savedMainState == 9 ||
                                savedMainState == 10 || savedMainState == 12 || savedMainState == 13)) {
            savedMainState = 4;
            mainState = 4;
        } else {
            mainState = savedMainState == 1 ? 0 : savedMainState;
        }
        break;
    case 7:
        ThinkReactions();
        break;
    case 8:
        UpdateTigerForm();
        UpdateLockOn();
        break;
    case 9:
        if (!StepAirCombo())
            UpdateRecoverState();
        break;
    case 10:
        // False means the dodge is over. Motion 912 goes straight to the stance; any other ending
        // passes through the recovery that the air combo also uses.
        if (!StepDodge()) {
            if (motionId == 912)
                mainState = 4;
            else
                UpdateRecoverState();
        }
        break;
    case 11:
        UpdateBladeCheck();
        break;
    case 12:
        // False means the switch is over. Set 2 first gets its weapon motion 491 and a reset of
        // the first slot's model, then the body takes up the stance idle. previousMainState still
        // holds 12 for the rest of this frame.
        if (!UpdateBladeSwitch()) {
            if (GetMotionSet() == 2) {
                PlayWeaponMotion(0.0f, 491);
                if (equipSlots[0].model != nullptr)
                    equipSlots[0].model->ResetMotionState();
            }
            PlayStanceIdle(false, 0.1f);
            mainState = 4;
        }
        break;
    case 13:
        ThinkDying();
        break;
    default:
        break;
    }
}

// The menu opens only if no test refuses; RunSwitchTail asks after the talk input and has already
// limited the main states.
bool Player::MayOpenMenu()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    InterfaceServices& interface = GetInterfaceServices();
    if (IsBonusModeActive())
        return false;
    for (int32_t flag : {0, 1, 3, 4})
        if (interface.SlotBonusFlag(flag))
            return false;
    // The previous state covers the frame on which a state ends: a blade switch that just set
    // mainState to 4 still has 12 here, and the menu waits for the next prologue. It also rules
    // out the whole of state 3, where both values are 3.
    if (mainState == 12 || previousMainState == 12 || previousMainState == 1 || previousMainState == 3)
        return false;
    if (IsBusyMotion() || IsBoundMotion() || IsChargeHoldMotion(false))
        return false;
    if (shockWalk != 0 || hugWalk != 0 || altStance != 0 || parts.IsBlockingObjectActive(*this))
        return false;
    // Ride states 17 and 18 refuse in any main state; 11, 12 and a jump only while mainState is 5.
    const int32_t ride = BikeState();
    if (ride == 17 || ride == 18)
        return false;
    if (mainState == 5 && ((bike != nullptr && bike->IsJumping()) || ride == 11 || ride == 12))
        return false;
    // The prologue zeroes frameGate, so a nonzero value was set during this frame.
    return frameGate == 0 && !parts.IsMenuBlocked(*this);
}

void Player::RunSwitchTail()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    // The menu test uses this copy, while the test after it reads mainState afresh: opening the
    // menu sets 6 and so skips the stance work in the same frame.
    const int32_t state = mainState;
    if (state == 0 || state == 2 || state == 3 || state == 4 || state == 5) {
        // Counted in frames, and only in the states above. A delay of 2 ignores the talk input on
        // two frames and takes it on the third.
        if (menuOpenDelay > 0) {
            --menuOpenDelay;
        } else if (IsTalkInput() && MayOpenMenu()) {
            parts.OpenMenu(*this);
            mainState = 6;
        }
    }
    if (mainState == 5 || mainState == 6)
        return;
    const int32_t step = PlayerFrame::Step();
    const int32_t guard = GetSetMotionNumber(166);
    bool stance = false;
    // In the guard the delay postpones the restart, but the layers are still updated, with stance
    // false.
    if (motionId == guard || motionId == GetSetMotionNumber(167) || motionId == GetSetMotionNumber(168)) {
        // The guard's variations settle back into the plain guard stance.
        if (battleIdleDelay <= 0)
            RestartStanceRange(guard);
        else
            battleIdleDelay -= step;
    } else if (battleIdleDelay > 0) {
        // Outside the guard a running delay ends the tail here, so neither the stance nor its
        // layers are touched until it has run out.
        battleIdleDelay -= step;
        return;
    } else {
        // Motion 129 is led back to 127 first; motionId is read again below because the restart
        // may have changed it.
        if (motionId == GetSetMotionNumber(129))
            RestartStanceRange(GetSetMotionNumber(127));
        stance = IsStanceMotion(motionId);
        if (stance)
            RestartStanceRange(motionId);
    }
    UpdateStanceLayers(stance);
}

// Can be called every frame: while the wanted motion is current and still playing it does nothing,
// so a stance is started again only when it has run out or another motion has taken its place.
void Player::RestartStanceRange(int32_t motion)
{
    if (model == nullptr || (motion == motionId && model->IsMotionPlaying(0)))
        return;
    // The range would refuse to start over itself while its layers are still counted.
    ClearMotionBlends();
    PlayMotionRange(motion, 3, true, true);
}

bool Player::IsStanceMotion(int32_t motion) const
{
    // Each base has five stances, three numbers apart. 133 is 127 + 6 and counts; 134 is 7 past
    // 127 and negative for the later bases, so it does not.
    for (int32_t base : {127, 248, 371, 494, 638, 793}) {
        const int32_t offset = motion - base;
        if (offset == 0 || offset == 3 || offset == 6 || offset == 9 || offset == 12)
            return true;
    }
    return false;
}

void Player::RunCommonTail()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    UpdateTurnReset();
    // The tween advances even with no sound to follow it; -1 means none. Updating first lets the
    // sound get the new value in the same frame.
    if (pitchTween.IsMoving()) {
        pitchTween.Update();
        if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && pitchedSound != -1)
            slots->SetPitch(uint32_t(pitchedSound), pitchTween.value);
    }
    const bool loading = UpdateResourceLoading();
    // A restart asked for during loading waits until the loading is done, then runs once: the
    // drawn stance with a blade out, motion 0 without.
    if (!loading && reloadRestart != 0) {
        reloadRestart = 0;
        PlayMotion(bladeDrawn != 0 ? GetSetMotionNumber(127) : 0, true, 0, true, 1.0f);
    }
    UpdateHeadLook();
    UpdateBladeSparks();
    // Taken near the end, after the states above have had their chance to change the motion, so
    // the next frame can compare with it.
    motionNamePrev = motionNamePtr;
    // The guides stay while a blade switch is pending, then all four layouts close once. The flag
    // drops even without a display, so the request does not linger.
    if (!parts.IsBladeSwitchPending(*this) && buttonGuideFlag != 0) {
        if (StatusDisplayLink* hud = PlayerFrame::Hud())
            for (int32_t layout = 0; layout <= 3; ++layout)
                hud->CloseButtonGuideOf(layout);
        buttonGuideFlag = 0;
    }
}

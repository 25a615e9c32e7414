// The player's drawn-stance states: moving with the blade out (state 3), the standing combat hub (state 4)
// with its dodge follow-ups and the steering of busy motions, and the battery charge pumped with the
// direction buttons (set motions 158 to 161).
#include <cmath>
#include <initializer_list>

#include "game2/actor/CharacterUtil.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerParts.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/InterfaceServices.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

// Spent at 100 per frame in ChooseStanceAction, so 60000 lasts 600 frames of standing still.
constexpr int32_t kIdleTime = 60000;
constexpr int32_t kLastChargeLoop = 5;
constexpr int32_t kChargeGuideLayout = 6;
constexpr int32_t kCounterSlowTimer = 2400;
constexpr int32_t kCounterSlowLength = 18000;

// Flag 2 is not asked, so it does not hold back the bonus input or the blade select.
bool AnySlotBonusFlag()
{
    InterfaceServices& interface = GetInterfaceServices();
    for (int32_t flag : {0, 1, 3, 4})
        if (interface.SlotBonusFlag(flag))
            return true;
    return false;
}

bool GuideLabelsActive()
{
    // Without a HUD no label counts as active, so a battery charge can still start.
    StatusDisplayLink* hud = PlayerFrame::Hud();
    if (hud == nullptr)
        return false;
    for (int32_t label = 0; label <= 4; ++label)
        if (hud->IsGuideLabelActive(label))
            return true;
    return false;
}

// The game time left of the current motion (its length less where it is).
float RemainingTime(Player& player)
{
    // Frame counts are whole frames while the model's position runs at 100 per frame: a 40-frame
    // motion standing at 3500 has 500 left, or 5 frames. No model gives 0, which FollowUpDodge
    // takes as a motion at its very end.
    if (player.model == nullptr)
        return 0.0f;
    return player.GetMotionFrameCount(-1) * 100.0f - player.model->GetMotionFrame(0);
}

void FaceActor(Player& player, const Actor* target)
{
    // Yaw is measured from +z towards +x, hence atan2(x, z). A null target leaves the heading as
    // it was, so callers may pass one unchecked.
    if (target != nullptr)
        player.rotation.y = WrapAngle(
            std::atan2(target->position.x - player.position.x, target->position.z - player.position.z));
}

void ReinitCamera()
{
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->player != nullptr)
        manager->InitPlayerCamera(0, 1, 0);
}

} // namespace

bool Player::MayStartBatteryCharge()
{
    return IsSpecialInput() && chargeBlock == 0 && !GuideLabelsActive();
}

bool Player::TryBonusInput()
{
    // The gauge must be exactly 1.0; 0.99 is refused. The main state is left alone, so a caller in
    // another state has to move to state 4 itself.
    if (!IsEntry28Input() || PlayerFrame::Character() != 0 || gauge != 1.0f || IsBonusModeActive() || AnySlotBonusFlag())
        return false;
    StartQuickComboMode();
    return true;
}

// The cases run in order of priority and the first match wins: a held charge on the move, a dodge,
// a battery charge, stick movement, and last the ways of coming to rest. The lock-on is updated on
// every path.
void Player::ThinkMovingStance()
{
    const bool holding = IsChargeHoldMotion(false);
    // With the charge held and the stick moved, the player keeps walking while slash is down;
    // letting go hands over to the combat actions in state 4. Motion set 5 skips this and goes
    // through the ordinary cases below.
    if (holding && IsStickMoved() && GetMotionSet() != 5) {
        if (IsSlashInput()) {
            UpdateLocomotion(false);
        } else {
            UpdateCombatActions();
            SetMainState(4, false);
        }
        UpdateLockOn();
        return;
    }
    if (StartDodge(4)) {
        SetMainState(4, false);
    } else if (MayStartBatteryCharge()) {
        // State 4 has to go with the charge: RunBatteryCharge is reached through ThinkDrawnStance,
        // and nothing in this routine would carry the charge past its start motion.
        StartBatteryCharge();
        SetMainState(4, false);
    } else if (IsStickMoved()) {
        const bool slash = IsSlashInput();
        const bool grab = IsMeleeInput();
        const bool special = IsSpecialSlashInput() || IsQuickDrawInput();
        const int32_t character = PlayerFrame::Character();
        // Motion 114 is neither turned into locomotion here nor replaced by the idle below, so
        // without an attack input it plays on.
        if (!slash && !special && !grab && motionId != 114) {
            if (TryBonusInput())
                SetMainState(4, false);
            else
                UpdateLocomotion(false);
        } else if (grab && character == 1 && grabBlock == 0) {
            // A successful grab leaves the state to TryGrabEnemy; only a miss sets state 9 and
            // plays the moving miss, 779. From the standing stance ActOnAttackInput plays 776
            // instead.
            if (!TryGrabEnemy()) {
                mainState = 9;
                PlayMotion(779, false, 0, true, 0.1f);
            }
        } else if (grab && character == 2) {
            mainState = 10;
            ChooseDodge();
        } else if (slash || special || grab) {
            UpdateCombatActions();
            SetMainState(4, false);
        }
    } else if (holding) {
        // The stick is at rest here. Slash released lets the held charge go as an attack; slash
        // still down swaps the walking hold for the looped standing one, 163 for a high charge and
        // 165 otherwise.
        if (!IsSlashInput()) {
            UpdateCombatActions();
            SetMainState(4, false);
        } else {
            PlayMotion(GetSetMotionNumber(IsHighChargeHoldMotion() ? 163 : 165), true, 0, false, 0.1f);
        }
    } else if (motionId == GetSetMotionNumber(142)) {
        PlayMotion(GetSetMotionNumber(143), false, PlayerFrame::Character() == 2 ? 37 : 0, true, 0.1f);
    } else if (motionId != 114) {
        PlayStanceIdle(false, 0.1f);
        SetMainState(4, false);
    }
    UpdateLockOn();
}

// The attack, grab and special inputs of the stance: a grab of the second character, the third
// character's dodge special, or the combat action control. False when none was given.
bool Player::ActOnAttackInput()
{
    const bool slash = IsSlashInput();
    const bool grab = IsMeleeInput();
    const bool special = IsSpecialSlashInput() || IsQuickDrawInput();
    if (!slash && !grab && !special)
        return false;
    // The charge is broken off before the action is chosen, because InterruptBatteryCharge plays
    // set motion 160, which would otherwise replace the attack's own motion.
    if (IsChargeMotion(-1))
        InterruptBatteryCharge();
    const int32_t character = PlayerFrame::Character();
    if (grab && character == 1 && grabBlock == 0) {
        if (!TryGrabEnemy()) {
            mainState = 9;
            PlayMotion(776, false, 0, true, 0.1f);
        }
    } else if (grab && character == 2) {
        mainState = 10;
        ChooseDodge();
    } else {
        // The state is set before the combat actions run, so a state chosen in there is not
        // overwritten.
        mainState = 4;
        UpdateCombatActions();
    }
    return true;
}

// Each case that matches ends the call, so the order matters: a stagger shuts out all input, then
// come the blade select, the walking charge hold and the busy motions. Only what is left may
// choose a new action or follow up a dodge.
void Player::ThinkDrawnStance()
{
    const int32_t character = PlayerFrame::Character();
    if (IsStaggerMotion()) {
        if (!IsMotionPlaying())
            EndAction(true, true);
        UpdateLockOn();
        return;
    }
    StatusDisplayLink* hud = PlayerFrame::Hud();
    if (character == 0 && HasOtherBlade() && motionId == GetSetMotionNumber(127) && !IsBonusModeActive() &&
        !AnySlotBonusFlag() && (hud == nullptr || !hud->IsGuideLabelActive(4)) && InControl() &&
        GcPad::State().buttons[32].hold != 0) {
        OpenBladeSelect();
        UpdateLockOn();
        return;
    }
    if (character != 2 && IsChargeHoldMotion(false) && IsStickMoved() && IsSlashInput()) {
        mainState = 3;
        UpdateLockOn();
        return;
    }
    if (IsBusyMotion() || IsBoundMotion() || motionId == kMotionLayered || IsGrabFollowMotion()) {
        SteerBusyMotion();
        UpdateLockOn();
        return;
    }
    if (!IsDodgeMotion() && !IsEvadeMotion())
        ChooseStanceAction();
    else if (IsMotionPlaying())
        FollowUpDodge();
    else
        EndAction(true, true);
    UpdateLockOn();
}

void Player::ChooseStanceAction()
{
    // Taken once at the start: while a battery charge runs, neither a dodge nor the stick can
    // leave it. An attack input can, through ActOnAttackInput.
    const bool charging = IsChargeMotion(-1);
    if (TryBonusInput() || ActOnAttackInput())
        return;
    if (!charging && StartDodge(4))
        return;
    if (IsStickMoved() && !charging) {
        mainState = 3;
        PlayMotion(GetSetMotionNumber(130), true, 0, false, 0.1f);
        battleIdleDelay = 0;
        return;
    }
    if (MayStartBatteryCharge())
        StartBatteryCharge();
    else if (IsEntry18Input() && charging && !IsBonusModeActive())
        InterruptBatteryCharge();
    if (IsLockOnInput()) {
        // The guard is started only when it is not already showing, so holding the button does not
        // restart it on each call. guardHeld remembers it, so that the release returns to the
        // plain idle once.
        if (!IsGuardMotion(false))
            PlayStanceIdle(true, 0.1f);
        guardHeld = 1;
    } else if (guardHeld != 0 && IsGuardMotion(false)) {
        PlayStanceIdle(false, 0.1f);
        guardHeld = 0;
    }
    // Asked again rather than using charging, since the lines above may just have started or
    // broken off a charge.
    if (IsChargeMotion(-1)) {
        RunBatteryCharge();
    } else if (((motionId == GetSetMotionNumber(143) || motionId == 4) && !IsMotionPlaying()) ||
               IsBonusModeActive() || (IsTurnMotion() && !IsMotionPlaying())) {
        PlayStanceIdle(false, 0.1f);
    } else if (guardHeld == 0 && !IsTurnMotion() && controlOn != 0) {
        // Scaled by the frames elapsed, so a step of 2 frames takes off 200. At zero or below the
        // timer refills and one of the two idle gestures plays.
        idleTimer -= 100 * GameFrame.frames;
        if (idleTimer <= 0) {
            idleTimer = kIdleTime;
            PlayMotion(RandomPercent() % 2 == 0 ? 26 : 27, false, 0, true, 0.1f);
        }
    }
}

void Player::FollowUpDodge()
{
    const float remaining = RemainingTime(*this);
    if (!IsEvadeMotion()) {
        // A plain dodge takes a slash only while at least 10 frames remain. In a 40-frame dodge,
        // frame 25 leaves 1500 and is accepted; frame 32 leaves 800 and is refused.
        if (remaining >= 1000.0f && IsSlashInput()) {
            // The old attack and combo are cleared before the new motion is picked, so the strike
            // out of a dodge starts at entry 0 of its combo row.
            EndAttackMotion(false);
            ResetCombo();
            if (PlayerFrame::Character() == 0 && bladeDrawn != 0 && IsWaveBonusReady())
                PlayMotion(112, false, 0, true, 0.2f);
            else
                PlayMotion(GetComboMotion(comboRow, 0), false, 0, true, 0.2f);
            TurnToNearestEnemyInFront();
        }
        return;
    }
    FaceActor(*this, faceTarget);
    // An evade works the other way round from a plain dodge: attacks are accepted only in its last
    // 30 frames.
    if (remaining <= 3000.0f) {
        // The step leaves 0 on the first call inside the window, so slow motion is requested once
        // per evade. It must be 0 again before the next evade for that to repeat.
        if (motionTailStep == 0) {
            motionTailStep = 1;
            if (slowMotionByte != 0)
                if (ActorManager* manager = ActorManager::Instance()) {
                    manager->SetSlowMotion(kCounterSlowTimer, 0);
                    manager->SetSlowMotion2(kCounterSlowLength);
                }
        }
        ActOnAttackInput();
    }
    if (remaining <= 1000.0f)
        motionTailStep = 2;
}

void Player::SteerBusyMotion()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    UpdateCombatActions();
    // Until the hit window starts the attack keeps turning to its target. The lock target is
    // preferred for slash, special and finish attacks; others use attackTarget.
    if (!HasHitWindowStarted()) {
        const bool lockedAttack = IsSlashAttackMotion() || IsSpecialAttackMotion() || IsFinishAttackMotion();
        FaceActor(*this, lockedAttack && lockTarget != nullptr ? lockTarget : attackTarget);
    }
    if (!IsStickMoved())
        return;
    // The stick comes after the turn to the target and overrides it, so motions that must hold
    // their heading are listed here. A lock target or character 2 rules out stick steering
    // altogether.
    const bool forbidden = PlayerFrame::Character() == 2 || lockTarget != nullptr || IsFinisherTimerRunning() ||
                           IsBoundToPlayer() || IsGuardCounterMotion(true) || IsThrowMotion() ||
                           IsFinishAttackMotion() || IsChargeSlashMotion() || IsEvadeMotion() || motionId == 114 ||
                           IsGrabFollowMotion();
    if (forbidden)
        return;
    if (counterTarget != nullptr && parts.IsRearStrikeAllowed(*this))
        FaceActor(*this, counterTarget);
    else
        rotation.y = WrapAngle(GetStickYaw());
}

void Player::StartBatteryCharge()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    parts.ShowChargeGauge(*this, true);
    if (ActorPortSet.buttonGuide != nullptr)
        ActorPortSet.buttonGuide->ShowButtonGuideLayout(kChargeGuideLayout);
    // Starts the count of pumps afresh, so the charge begins with the ordinary loop motion again.
    chargeCount = 0;
    chargeTimer = 1;
    PlayMotion(GetSetMotionNumber(158), false, 0, true, 0.1f);
    parts.StartChargeEffects(*this);
}

// The current motion is the phase: 158 leads into the loop 159, enough pumping changes that to
// 161, and a full gauge plays 160, after which the stance idle returns.
void Player::RunBatteryCharge()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    const int32_t start = GetSetMotionNumber(158);
    const int32_t loop = GetSetMotionNumber(159);
    const int32_t finish = GetSetMotionNumber(160);
    const int32_t lastLoop = GetSetMotionNumber(161);
    if (motionId == start) {
        if (!IsMotionPlaying())
            PlayMotion(loop, false, int32_t(GetMotionFrameCount(loop) / 2.0f), true, 0.1f);
        return;
    }
    if (motionId == finish) {
        if (!IsMotionPlaying()) {
            parts.ShowChargeGauge(*this, false);
            chargeTimer = 0;
            PlayStanceIdle(false, 0.1f);
        }
        return;
    }
    if (motionId != loop && motionId != lastLoop)
        return;
    const int32_t d = GetDirectionInput(false);
    StatusDisplayLink* hud = PlayerFrame::Hud();
    // Without a HUD the level reads as 0.
    const int32_t gauge = hud != nullptr ? int32_t(hud->ChargeGauge()) : 0;
    const int32_t maximum = GetBatteryMax(-1);
    if (d != 0 && gauge < maximum) {
        if (!IsMotionPlaying()) {
            chargeCount = uint8_t(chargeCount + d);
            // The count grows by d, not by one. A count of 4 still plays the ordinary loop, 5 the
            // last one.
            PlayMotion(chargeCount < kLastChargeLoop ? loop : lastLoop, false, 0, true, 1.0f);
            // The sound rises with the gauge: 50 of 200 gives 0.25 + 0.8 = 1.05. The casts keep
            // the division from truncating to 0.
            const float pitch = float(gauge) / float(maximum) + 0.8f;
            parts.PlayChargeLoopSound(*this, PlayerFrame::Character() == 1 ? 744 : 425, pitch);
        }
        // Charge is added on each call with a direction input, not just when a loop motion
        // restarts. The rate is cut to a whole number before multiplying: a rate of 1.5 gives 7,
        // so d = 1 in motion set 3 adds 14, not 15.
        const int32_t pumped = GetMotionSet() == 3 ? d * 2 : d;
        AddBatteryCharge(int32_t(GetChargeRate() * 5.0f) * pumped);
    } else if ((d != 0 && gauge >= maximum) || (d == 0 && gauge == maximum)) {
        ReinitCamera();
        PlayMotion(finish, false, 0, true, 0.1f);
        if (hud != nullptr)
            hud->SetButtonGuideShown(false);
        if (PlayerFrame::Character() == 1)
            GetPlayerParts().PlaySound(*this, 727);
        else if (PlayerFrame::Character() == 2)
            GetPlayerParts().PlaySound(*this, 828);
    }
}

void Player::InterruptBatteryCharge()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    StatusDisplayLink* hud = PlayerFrame::Hud();
    // Breaking off keeps what was pumped so far: the level shown on the gauge is stored before the
    // gauge is hidden.
    SetBatteryCharge(hud != nullptr ? int32_t(hud->ChargeGauge()) : 0, -1);
    parts.ShowChargeGauge(*this, false);
    chargeTimer = 0;
    ReinitCamera();
    PlayMotion(GetSetMotionNumber(160), false, 0, true, 0.1f);
    if (hud != nullptr)
        hud->CloseButtonGuideOf(kChargeGuideLayout);
}

// The combo chain: during an attack, the inputs that arrive inside the attack's chain windows are buffered
// and released once the attack reaches the frame that lets the next step follow; the released step is the
// next motion of the combo table, a combo ender, a dodge or the special slash. Motion frames are the model's
// slot-0 time (1/6000 s); a row's frame t is compared as t x 200.
#include <cmath>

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
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

constexpr int32_t kComboSpecialSlashLearned = 10;
constexpr float kEnderGrabSearch = 80.0f;
constexpr int32_t kEnderFinisherSound = 535;
constexpr int32_t kEnderFinisherTime = 1200;
constexpr float kQuickComboRing = 15.0f;

// The motion's end in the model's time.
float EndFrame(Player& player)
{
    return player.GetMotionFrameCount(-1) * 100.0f;
}

bool AnyDodgeInput(const Player& player)
{
    for (int32_t which = 0; which <= 3; ++which)
        if (player.DodgeInput(which))
            return true;
    return false;
}

} // namespace

// Decides whether input may be buffered at this moment; BufferChainInput then works out what it
// means. The tests are alternatives, so the first one that passes opens the window and a later one
// cannot close it.
bool Player::CanChainAttack()
{
    if (waveMode != 0 && bonusModeTimer > 0)
        return false;
    // A step that covers two frames sees the window one frame late, so the window is one frame wider.
    const float slack = GameFrame.frames >= 2 ? 100.0f : 0.0f;
    const float frame = ModelMotionFrame();
    const float end = EndFrame(*this);
    const bool free = !IsFinisherTimerRunning();
    const AttackData& timing = GetAttackData(motionId);
    // Rows marked this way have no usable chainEnd, so the quick draw test below measures from
    // activeEnd instead, and the motion 80 test runs to the end of the motion.
    const bool noWindow = timing.chainEnd == AttackTable::kNoChainWindow;
    const int32_t height = GetAttackHeight(-1);
    const bool special = IsSpecialAttackMotion();
    const bool hero = PlayerFrame::Character() == 0;
    const bool bonus = IsBonusModeActive();

    // A high slash takes input until the motion ends, a low one only until chainEnd. A special
    // attack passes on the first, wider limit whichever height it has.
    if (!noWindow && free && IsStrongComboStep() && (IsSlashInput() || IsSpecialSlashInput())) {
        if ((height == 0 || special) && frame < end)
            return true;
        if ((height == 1 || special) && frame < timing.chainEnd * AttackTable::kFrameScale + slack)
            return true;
    }
    // A quick draw without a chain window stays open for 1000 time units after its active part.
    // ShouldReleaseQueue waits for 600 past the same point, so a late press can still be released.
    if (noWindow && quickDraw != 0 && free && frame < timing.activeEnd * AttackTable::kFrameScale + 1000.0f + slack &&
        (IsSlashInputAlt() || IsSpecialSlashInput()))
        return true;
    if (!noWindow && motionId != 80 && frame < end && free && IsMeleeInput())
        return true;
    if (noWindow && motionId == 80 && gauge >= ComboTables::kLongTableGauge && frame < end && free && IsMeleeInput())
        return true;
    if (motionId == 912 && frame < timing.chainEnd * AttackTable::kFrameScale + slack && IsSlashInput())
        return true;
    if (hero && !special && !bonus && free && frame < timing.activeEnd * AttackTable::kFrameScale + slack && IsLastComboStep() &&
        IsMeleeInput())
        return true;
    if (gauge >= ComboTables::kLongTableGauge && !bonus && frame < end && IsLastComboStep() && AnyDodgeInput(*this))
        return true;
    if (!noWindow && frame < end && free && !IsFinalComboStepReady() && AnyDodgeInput(*this))
        return true;
    // The bonus combos have no frame limit here: a slash on the last step is accepted at any time
    // in the motion, and ShouldReleaseQueue holds it until activeEnd.
    return noWindow && hero && (instantFinishMode != 0 || quickComboMode != 0) && IsLastComboStep() &&
           IsSlashInput();
}

// Runs one step of the chain in a fixed order: grab from an ender, release of what is queued,
// buffering of new input, then hits. Release is tested before buffering, so a press buffered now
// can be released on the next call at the earliest. A grab or a release returns before
// UpdateAttackHits, and that step makes no hit test through this method.
bool Player::ResolveBufferedInput()
{
    PlayerCombatParts& combat = GetPlayerCombatParts();
    const float frame = ModelMotionFrame();
    const AttackData& timing = GetAttackData(motionId);
    if (IsComboEnderMotion() && frame >= timing.damageStart * AttackTable::kFrameScale && !IsBonusModeActive() && IsMeleeInput()) {
        if (Actor* enemy = TurnToNearestEnemy(kEnderGrabSearch, nullptr)) {
            // The enemy has to be dizzy, or the playing motion must equal the one recorded at
            // lock-on. With no parts installed that record is -1, which leaves dizziness as the
            // practical condition. If TryGrab fails, the step goes on as usual.
            if ((enemy->HasDizzyStars() || motionId == combat.LockOnPointMotion(*this)) && TryGrab(enemy)) {
                ResetSwing();
                return false;
            }
        }
    }
    if (ShouldReleaseQueue(frame))
        return ReleaseQueuedAction();
    if (CanChainAttack())
        BufferChainInput();
    return UpdateAttackHits();
}

// Only reads the queue flags and the motion time; ReleaseQueuedAction clears them. Slash
// conditions come first, and a dodge is looked at when none of them passes.
bool Player::ShouldReleaseQueue(float frame)
{
    const AttackData& timing = GetAttackData(motionId);
    const bool free = !IsFinisherTimerRunning();
    const float chainEnd = timing.chainEnd * AttackTable::kFrameScale;
    const float activeEnd = timing.activeEnd * AttackTable::kFrameScale;
    const bool hero = PlayerFrame::Character() == 0;
    const bool bonusCombo = instantFinishMode != 0 || quickComboMode != 0;
    if (slashQueued != 0) {
        if (free && frame >= chainEnd)
            return true;
        if (free && frame >= 3200.0f && motionId == 80 && gauge >= ComboTables::kLongTableGauge)
            return true;
        if (meleeQueued != 0 && frame >= activeEnd && IsFinalComboStepReady())
            return true;
        if (frame >= activeEnd && hero && bonusCombo && IsLastComboStep())
            return true;
        // Without a queued melee, a quick draw releases strictly later than 600 units past
        // activeEnd, at the other tests' limits or later only if those have not already passed.
        if (quickDraw != 0 && meleeQueued == 0 && free && frame > activeEnd + 600.0f)
            return true;
    }
    if (dodgeQueued != 0) {
        if (frame >= activeEnd && gauge >= ComboTables::kLongTableGauge && IsLastComboStep())
            return true;
        if (free && frame >= chainEnd)
            return true;
    }
    return false;
}

// Turns the current input into queue flags, in order of priority: special slash, melee, dodge,
// then plain slash. Each of the first three returns when it matches, so one call buffers a single
// kind of action.
void Player::BufferChainInput()
{
    const bool hero = PlayerFrame::Character() == 0;
    const bool special = IsSpecialAttackMotion();
    if (bladeDrawn != 0 && learnedThrows[kComboSpecialSlashLearned] != 0 && !IsClashWinMotion() &&
        !IsSpecialSlashMotion() && IsSpecialSlashInput()) {
        // slashQueued is the common flag that ShouldReleaseQueue looks at; specialSlashQueued
        // tells ReleaseQueuedAction which action to start, and is tested there before melee.
        slashQueued = specialSlashQueued = 1;
        return;
    }
    if ((comboRow == 0 || comboRow == 1) && special && IsMeleeInput()) {
        slashQueued = 1;
        return;
    }
    if (!special && !IsClashWinMotion() && !(motionId >= 112 && motionId <= 114) && !IsBonusModeActive() &&
        IsMeleeInput()) {
        slashQueued = meleeQueued = 1;
        if (hero && IsSlashAttackMotion()) {
            // The last step has its own enders, 89 after a low slash and 87 otherwise. Earlier
            // steps look theirs up by motion, so the ender depends on when the button was pressed
            // and not on when it is released.
            if (IsLastComboStep()) {
                lowEnderFlag = GetAttackHeight(-1) == 1 ? 1 : 0;
                queuedEnderMotion = lowEnderFlag != 0 ? 89 : 87;
            } else {
                queuedEnderMotion = EnderForSlash(motionId);
            }
        }
        return;
    }
    // The first direction that matches wins, so this order settles which dodge is stored if
    // several inputs hold at once. Clearing slashQueued leaves the release to the dodge
    // conditions.
    for (int32_t which : {2, 3, 1, 0}) {
        if (DodgeInput(which)) {
            queuedDodgeDirection = which;
            dodgeQueued = 1;
            slashQueued = 0;
            return;
        }
    }
    // The row has to be chosen before the lookup below, because the next cell decides whether a
    // plain slash can be buffered at all.
    SelectComboRow();
    // The melee enders hand over to a new slash combo from its first step.
    const int32_t step = gauge >= ComboTables::kLongTableGauge && OneOf(motionId, {86, 90, 91}) ? 0 : chainStep + 1;
    const int32_t next =
        gauge >= ComboTables::kLongTableGauge ? GetComboMotion(comboRow, step) : GetShortComboMotion(comboRow, step);
    const bool plainSlash = !IsChargeSlashMotion() && !IsClashWinMotion();
    const bool buffered = (plainSlash && next != ComboTables::kEndMarker && IsSlashInput()) ||
        (motionId == 912 && IsSlashInput()) ||
                          (plainSlash && hero && (instantFinishMode != 0 || quickComboMode != 0) &&
                           IsLastComboStep() && IsSlashInput()) ||
                          (quickDraw != 0 && IsSlashInputAlt());
    if (!buffered)
        return;
    // The tap that was buffered must not be read again as the next step's own input.
    if (gPadInput != nullptr)
        for (PadTapTimer& press : gPadInput->press)
            press.flag = 0;
    slashQueued = 1;
    // With both flags clear, ReleaseQueuedAction falls through to its later branches, where a
    // slash reaches PlayComboStep.
    meleeQueued = specialSlashQueued = 0;
}

// Picks the melee ender by how far the slash combo has come and by its height. Among the high
// slashes 229 is not listed and gets the default 90, 230 gets 91, 231 gets 85, and 232 or 233 gets
// 87.
int32_t Player::EnderForSlash(int32_t motion) const
{
    if (OneOf(motion, {230, 351, 474, 598}))
        return 91;
    if (OneOf(motion, {231, 352, 475, 599, 600}))
        return 85;
    if (OneOf(motion, {232, 233, 353, 354, 476, 477}) || (motion >= 601 && motion <= 604))
        return 87;
    if (OneOf(motion, {234, 355, 478, 605}))
        return 86;
    if (OneOf(motion, {235, 356, 479, 606, 607}))
        return 92;
    if (OneOf(motion, {236, 357, 480, 608, 609}))
        return 88;
    if (OneOf(motion, {237, 238, 358, 359, 481, 482}) || (motion >= 610 && motion <= 615))
        return 89;
    return 90;
}

// Starts the one queued action with the highest priority. Both exits return false, so the result
// does not tell whether anything was started.
bool Player::ReleaseQueuedAction()
{
    // A quick draw lets nothing follow until it has hit.
    if (quickDraw != 0 && quickDrawHit == 0)
        return false;
    // Read before ResetSwing, so PlayComboStep is told about the quick draw as it stood when the
    // queue was released.
    const bool afterQuickDraw = quickDraw != 0;
    ResetSwing();
    slashQueued = 0;
    if (specialSlashQueued != 0) {
        specialSlashQueued = 0;
        StartSpecialSlash();
    } else if (meleeQueued != 0) {
        ReleaseQueuedMelee();
    } else if (dodgeQueued != 0) {
        dodgeQueued = 0;
        StartDodge(queuedDodgeDirection);
        mainState = 4;
    } else if (finisherType == 7) {
        // A combo step needs finisherType 7, the value ReceiveDamage also stores when it ends a
        // running finisher. With another value the slash is dropped, because slashQueued is
        // already cleared.
        PlayComboStep(afterQuickDraw);
    }
    return false;
}

// Characters 1 and 2 answer melee with actions of their own and return early; the others try a
// close grab first and then play the ender chosen when the input was buffered.
void Player::ReleaseQueuedMelee()
{
    const int32_t character = PlayerFrame::Character();
    if (character == 1) {
        if (!GetPlayerCombatParts().IsCharacterSpecialRunning(*this)) {
            EndAction(true, true);
            mainState = 9;
            PlayMotion(779, false, 0, true, 0.1f);
        }
        return;
    }
    if (character == 2) {
        EndAction(true, true);
        mainState = 10;
        ChooseDodge();
        return;
    }
    meleeQueued = 0;
    // A close grab takes the place of the ender: 227 or 225, mapped to the motion set, is stored
    // in queuedEnderMotion and not played here.
    if (TryCloseGrab()) {
        queuedEnderMotion = GetSetMotionNumber(attackLow == 1 ? 227 : 225);
        return;
    }
    // The ender is copied and its slot set to -1 before playing, so one buffered press gives at
    // most one ender. A value below 0 plays nothing.
    const int32_t ender = queuedEnderMotion;
    queuedEnderMotion = -1;
    if (ender >= 0)
        PlayMotion(ender, false, 0, true, 0.1f);
    if ((ender == 87 || ender == 89) && gauge >= ComboTables::kLongTableGauge) {
        GetPlayerParts().PlaySound(*this, kEnderFinisherSound);
        if (ActorManager* manager = ActorManager::Instance())
            manager->SetFinisherTimers(kEnderFinisherTime, 0);
        GetPlayerCombatParts().StartEnderFlash(*this);
    }
    lowEnderFlag = 0;
}

// Moves chainStep on, finds the next motion and plays it. chainStep and comboRow must be set
// before each GetNextComboMotion call, which is why the lookup is repeated after every change of
// step.
void Player::PlayComboStep(bool afterQuickDraw)
{
    if (motionId == 912) {
        comboRow = 17;
        chainStep = 1;
        softBlendNext = 1;
        PlayMotion(GetNextComboMotion(), false, 0, true, 1.0f);
        return;
    }
    // Motion 80 and a quick draw are not steps of the table, so the combo after them begins at
    // step 0.
    chainStep = motionId == 80 || afterQuickDraw ? 0 : chainStep + 1;
    int32_t next = GetNextComboMotion();
    if (next == ComboTables::kEndMarker) {
        // The bonus combos may run past the table's last step: they start it over.
        chainStep = 0;
        next = GetNextComboMotion();
        // An end marker at step 0 as well means the row has nothing to play, so the action ends
        // instead of a marker being played as a motion.
        if (next == ComboTables::kEndMarker) {
            EndAction(true, true);
            return;
        }
    }
    float blend = 1.0f;
    // Changing between high and low restarts the chain at step 0: with high slash 230 playing and
    // low slash 235 next, the player gets the first step. Outside instant finish mode the change
    // also uses the shorter 0.2 blend.
    if (GetAttackHeight(next) != GetAttackHeight(-1)) {
        chainStep = 0;
        next = GetNextComboMotion();
        if (instantFinishMode == 0) {
            blend = 0.2f;
            softBlendNext = 1;
        }
    }
    const int32_t start = GetComboStepStartFrame(next);
    // Puts the player at one of eight points 15 units from the target, 45 degrees apart, keeping
    // its own height. A RandomPercent of 13 gives 13 % 8 = 5, which is 225 degrees.
    if (quickComboMode != 0 && attackTarget != nullptr) {
        const float angle = float(RandomPercent() % 8) * (kPi / 4.0f);
        position = {attackTarget->position.x + std::sin(angle) * kQuickComboRing, position.y,
                    attackTarget->position.z + std::cos(angle) * kQuickComboRing};
    }
    if (IsSpecialAttackNumber(next) && TryCloseGrab())
        return;
    PlayMotion(next, false, start, true, blend);
    // The cost is half the new motion's damageStart, cut to a whole number: 9 drains 4. The test
    // reads the motion now playing, so it has to come after PlayMotion.
    if (!IsSpecialAttackMotion() && !IsThrowMotion())
        DrainBattery(int32_t(GetAttackData(next).damageStart * 0.5f));
    if (next != 111)
        RefreshAttackTarget();
}

// The player's reaction state (7): counters out of light hits, knock-downs and their struggle, stuns,
// staggers and the exits of guard reactions; the dying and reviving state (13); and the end of an attack.
#include <cmath>

#include "game2/actor/CharacterUtil.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

constexpr float kCounterGauge = 0.7f;
constexpr float kCounterRange = 30.0f;
constexpr int32_t kCounterSlowTimer = 1800;
constexpr int32_t kStruggleTime = 600;
constexpr int32_t kStruggleCount = 25;
constexpr int32_t kStatusTween = 6000;

float MotionTime(const Player& player)
{
    // Without a model the time stays 0, so the time limits below are never reached.
    return player.model != nullptr ? player.model->GetMotionFrame(0) : 0.0f;
}

bool Ended(Player& player)
{
    return !player.IsMotionPlaying();
}

bool AnyStickOffCentre()
{
    // These are the raw axes without the dead zone, so a slight lean of either stick already
    // counts.
    const GcPadState& pad = GcPad::State();
    return std::fabs(pad.leftX) >= 0.01f || std::fabs(pad.leftY) >= 0.01f || std::fabs(pad.rightX) >= 0.01f ||
           std::fabs(pad.rightY) >= 0.01f;
}

bool AnyButtonHeld()
{
    for (const GcPadButton& button : GcPad::State().buttons)
        if (button.hold != 0)
            return true;
    return false;
}

} // namespace

// Clears what an attack left behind. toStance also starts the idle, but only while the pad drives
// the player; callers with a motion of their own pass false. counterTarget is lost here, so its
// position must be read beforehand.
void Player::EndAttackMotion(bool toStance)
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    attackCountdowns[0] = attackCountdowns[1] = 0;
    if (toStance && PadDrives()) {
        if (PlayerFrame::Character() == 1 && motionId == 59) {
            PlayStanceIdle(IsLockOnInput(), 0.1f);
            rotation.y = WrapAngle(rotation.y + kPi);
        } else {
            PlayStanceIdle(false, 0.1f);
        }
    }
    ResetSwing();
    parts.EndAwaitedEventMotion(*this);
    counterTarget = nullptr;
}

// Goes from particular motions to the general exits, and the part that claims the frame returns. m
// keeps the motion seen on entry, so the guard exits at the end still judge by it after
// UpdateReactionMotions.
void Player::ThinkReactions()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    const int32_t m = motionId;
    const bool light = m >= 46 && m <= 48;
    const bool medium = m >= 50 && m <= 52;
    if (PlayerFrame::Character() == 0 && gauge >= kCounterGauge && (light || medium) && counterTarget != nullptr) {
        const float dx = counterTarget->position.x - position.x;
        const float dy = counterTarget->position.y - position.y;
        const float dz = counterTarget->position.z - position.z;
        if (dx * dx + dy * dy + dz * dz < kCounterRange * kCounterRange) {
            const float window = light ? 1200.0f : 1600.0f;
            // The counter is queued early and released late: a slash at time 800 of light hit 47
            // is remembered and fires once the motion reaches 1200. A slash first pressed after
            // the window does nothing here.
            if (MotionTime(*this) < window) {
                if (IsSlashInput())
                    counterQueued = 1;
            } else if (counterQueued != 0) {
                counterQueued = 0;
                rotation.y = WrapAngle(std::atan2(dx, dz));
                EndAttackMotion(false);
                parts.PlayCounterSound(*this);
                PlayMotion(111, false, 0, true, 1.0f);
                if (ActorManager* manager = ActorManager::Instance())
                    manager->SetSlowMotion(kCounterSlowTimer, 0);
                mainState = 4;
                return;
            }
        }
    }
    if (m == 76) {
        if (Ended(*this)) {
            PlayStanceIdle(false, 0.1f);
            mainState = 4;
        }
        return;
    }
    if (IsKnockdownMotion() || m == 790 || m == 75) {
        UpdateKnockdown();
        return;
    }
    if (m >= 17 && m <= 19) {
        UpdateStunSequence();
        return;
    }
    const bool handled = UpdateReactionMotions();
    if (handled && !IsGuardMotion(false))
        return; // a heavy reaction or an evasion took the frame
    if (!handled) {
        if (IsGuardMotion(false)) {
            mainState = 4;
            EndAttackMotion(true);
            return;
        }
        // A stagger or hit reaction plays out before the player chooses where to go.
        if (!Ended(*this))
            return;
        // Back to battle if the saved state was 3 or 4, or if the blade is out and neither
        // shockWalk nor hugWalk is on. Otherwise motion 0 is set first and replaced by 16 or 21
        // where needed, shockWalk going before altStance.
        if (savedMainState == 3 || savedMainState == 4 || (bladeDrawn != 0 && shockWalk == 0 && hugWalk == 0)) {
            mainState = 4;
            EndAttackMotion(true);
        } else {
            mainState = 0;
            ResetToMotion(0, 0.1f);
            if (shockWalk != 0)
                PlayMotion(16, true, 0, true, 0.1f);
            else if (altStance != 0)
                PlayMotion(21, true, 0, true, 0.1f);
        }
        return;
    }
    // A guard reaction: left once the guard is held again, or by a side step or an attack as its
    // countdown allows.
    if (m == 59 || m == 63) {
        if (MotionTime(*this) >= 3400.0f && CanAct())
            mainState = 4;
        return;
    }
    if (IsLockOnInput() && CanAct()) {
        counterQueued = 0;
        EndAttackMotion(false);
        mainState = 4;
        return;
    }
    const bool recoil = m >= GetSetMotionNumber(217) && m <= GetSetMotionNumber(220);
    // guardCountdown is compared as time left, so the smaller limit means a longer wait: at 1000
    // an ordinary guard reaction can already side-step, a recoil not until 800. TrySideStep comes
    // last so that it is attempted only when the rest holds.
    if (guardCountdown <= (recoil ? 800 : 1600) && IsStickMoved() && TrySideStep())
        return;
    if (guardCountdown <= 0) {
        const bool slash = IsSlashInput();
        const bool grab = IsMeleeInput();
        if (grab && PlayerFrame::Character() == 1) {
            mainState = 9;
            PlayMotion(776, false, 0, true, 0.1f);
        } else if (grab && PlayerFrame::Character() == 2) {
            mainState = 10;
            ChooseDodge();
        } else if (slash || grab) {
            // The combat code runs in this same frame, so it still sees the press that ended the
            // guard reaction.
            mainState = 4;
            EndAttackMotion(true);
            UpdateCombatActions();
        }
    }
}

// During motion 69 UpdateKnockdown can still move the player to 74; if 69 plays out first, the
// player dies. The end of 74 is the revival.
void Player::ThinkDying()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    if (motionId == 69) {
        if (IsMotionPlaying()) {
            UpdateKnockdown();
        } else {
            parts.ClearContinueMarker(*this);
            OnDeath(false);
        }
        return;
    }
    if (motionId != 74 || IsMotionPlaying())
        return;
    flags &= ~(1u << 12);
    ++revivalCount;
    const int32_t difficulty = ProgressOptions::GameLevel();
    // Levels 0 to 2 refill life; any other level leaves it unchanged here.
    if (difficulty >= 0 && difficulty <= 2)
        life = maxLife;
    PlayStanceIdle(false, 0.1f);
    if (ActorManager* manager = ActorManager::Instance(); manager != nullptr && manager->hud != nullptr) {
        parts.StartStatusTween(*this, kStatusTween);
        manager->hud->ShowPlayerStatus();
    }
    mainState = 4;
    parts.RestoreAfterRevival(*this);
}

// struggleCount is what still holds the player. Below 1 the current motion is swapped for its way
// out; otherwise input wears the count down, and motions that ended pass into 57 or 61.
void Player::UpdateKnockdown()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    const int32_t m = motionId;
    // Setting the count to 1 before the test keeps motion 69 from reaching 74, so it runs out and
    // ThinkDying calls OnDeath.
    if (quickDeath != 0 && m == 69)
        struggleCount = 1;
    if (struggleCount < 1) {
        int32_t next = -1;
        switch (m) {
        case 69:
            next = 74;
            break;
        case 75:
            RemoveBattleIcon();
            next = 76;
            break;
        case 790:
            parts.StopStunEffects(*this);
            next = 791;
            break;
        case 57:
        case 58:
        case 60:
            next = 59;
            break;
        case 61:
        case 62:
        case 64:
            next = 63;
            break;
        default:
            break;
        }
        if (next == -1)
            return;
        // risingFlag is set by a stick push during the struggle, for character 0 only, and is used
        // up here to replace the usual exit motion with 119.
        if ((next == 59 || next == 63) && risingFlag != 0) {
            risingFlag = 0;
            ResetCombo();
            next = 119;
        }
        PlayMotion(next, false, 0, true, 0.1f);
        if (next == 76)
            motionSpeedFactor = 3.0f;
        EndAttackMotion(false);
        return;
    }
    if (PadDrives()) {
        const bool centred = !AnyButtonHeld() && !AnyStickOffCentre();
        if (centred) {
            if (m == 75)
                motionSpeedFactor = 1.0f;
        } else {
            // Counted per call while input is held, not per press. A leaning stick costs 1 + 4, so
            // a count of 25 is gone after at most five calls; a button alone takes 1, plus one
            // more whenever struggleTimer runs out.
            --struggleCount;
            if (m == 57 || m == 58)
                PlayMotion(58, false, 0, true, 1.0f);
            else if (m == 61 || m == 62)
                PlayMotion(62, false, 0, true, 1.0f);
            else if (m == 75)
                motionSpeedFactor = 3.0f;
            if (AnyStickOffCentre()) {
                struggleCount -= 4;
                if (PlayerFrame::Character() == 0 && (m == 57 || m == 58 || m == 60 || m == 61 || m == 62 || m == 64))
                    risingFlag = 1;
            }
        }
        if (!centred) {
            struggleTimer -= PlayerFrame::Step();
            if (struggleTimer <= 0) {
                --struggleCount;
                struggleTimer = kStruggleTime;
            }
        }
    }
    if (IsMotionPlaying())
        return;
    // The motion is read again instead of using m, since a struggle above may have switched to 58
    // or 62.
    switch (motionId) {
    case 790:
        struggleCount = kStruggleCount;
        struggleTimer = kStruggleTime;
        parts.StopStunEffects(*this);
        PlayMotion(57, true, 0, true, 0.1f);
        break;
    case 58:
    case 60:
        PlayMotion(57, true, 0, true, 0.1f);
        break;
    case 62:
    case 64:
        PlayMotion(61, true, 0, true, 0.1f);
        break;
    default:
        break;
    }
}

// Runs 17, then 18 until stunTimer is spent, then 19, and returns to state 4. Bolts are spawned on
// every call in 17 and 18 but not in 19. A timer already at 0 leaves 18 on its first call.
void Player::UpdateStunSequence()
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    if (motionId == 17) {
        parts.SpawnElectricBolt(*this);
        if (!IsMotionPlaying())
            PlayMotion(18, true, 0, true, 0.1f);
        return;
    }
    if (motionId == 18) {
        parts.SpawnElectricBolt(*this);
        if (stunTimer >= 1)
            stunTimer -= PlayerFrame::Step();
        if (stunTimer <= 0)
            PlayMotion(19, false, 0, true, 0.1f);
        return;
    }
    if (motionId == 19 && !IsMotionPlaying()) {
        mainState = 4;
        ResetToMotion(GetSetMotionNumber(127), 0.2f);
    }
}

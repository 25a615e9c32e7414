// The tutorial window's three lessons, the checks that run with them, and the player-free test that gates
// every page.
#include <algorithm>

#include "game2/ui/TutorialWindowFlags.h"
#include "game2/ui/messages/BwTutorialMes.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/MessageWindowWorld.h"
#include "game2/ui/messages/TutorialWorld.h"

namespace {

constexpr int32_t kLessonInterval = 240;
// Counters here advance once per run of a flow. A busy player pulls the lesson count back to 180,
// so once free again the player gets 61 more runs before the count passes 240 and the next lesson
// opens.
constexpr int32_t kBusyCap = 180;
constexpr int32_t kHitWait = 90;
constexpr int32_t kRechargeWait = 90;
constexpr int32_t kRechargeBelow = 701;
// Just under kRechargeBelow, so draining the weapon to this value makes the recharge test succeed
// on a later run.
constexpr int32_t kDrainedCharge = 700;
// Step 0 shows group 10 and steps 1..7 show groups 11..17. Showing group 17 moves the step on to
// 8, the hit step.
constexpr int32_t kFirstLesson = 10;
constexpr int32_t kLastLessonStep = 7;
constexpr int32_t kHitLesson = 18;
constexpr int32_t kRechargeLesson = 19;
constexpr int32_t kLabelLessonOffset = 7;
constexpr int32_t kHitStep = 8;
constexpr int32_t kFinishStep = 20;
constexpr int32_t kTutorialDoneBit = 1023;
constexpr float kHealthFloor = 0.7f;
constexpr int32_t kGymProgressByte = 165;
constexpr uint8_t kGymProgressBit = 4;

bool IsEnemyKind(int32_t kind)
{
    return kind >= 18 && kind <= 37;
}

// Raises health to the floor of its maximum when below it, within 0..maximum.
float HealthAtFloor(float health, float maximum)
{
    // With a maximum of 1000 the floor is 700, so 650 becomes 700 and 800 stays. The inner max
    // keeps the upper bound from falling below 0, which std::clamp does not allow.
    const float floor = std::clamp(maximum * kHealthFloor, 0.0f, std::max(maximum, 0.0f));
    return health < floor ? floor : health;
}

// A lesson of the combat or gym lesson: the player's message lock, the group with confirm, both sounds.
void ShowLesson(BwTutorialMes& window, int32_t g)
{
    MessageWindowWorld& messages = CurrentMessageWindowWorld();
    messages.SetPlayerMessageLock(1);
    window.ShowGroup(g, true, false);
    messages.PlaySound(BwTutorialMes::kSoundArrive);
    messages.PlaySound(BwTutorialMes::kSoundLesson);
}

} // namespace

// A pure test that changes nothing in the window; IsPlayerFree wraps it and also holds back the
// lesson count.
bool BwTutorialMes::PlayerFreeNow()
{
    TutorialWorld& world = CurrentTutorialWorld();
    if (world.PlayerBoundMotion() || world.MiniDemoBusy() || world.PlayerFinishAttackMotion() ||
        world.PlayerHitReactionTime() >= 1.0f)
        return false;
    if (world.PlayerInGenericMotion(225) || world.PlayerInGenericMotion(227))
        return false;
    const int32_t motion = world.PlayerMotion();
    if (motion == 157 || (motion >= 93 && motion <= 110))
        return false;
    // Motion 126 alone does not make the player busy; it counts only while the one grabbed is of
    // an enemy kind.
    if (motion == 126 && IsEnemyKind(world.PlayerGrabbedKind()))
        return false;
    return !(world.PlayerState() == 8 && world.PlayerSubState() == 6);
}

bool BwTutorialMes::IsPlayerFree()
{
    if (PlayerFreeNow())
        return true;
    // The count is only ever lowered here, so a player who is busy early in the interval loses no
    // time.
    stepCounter = std::min(stepCounter, kBusyCap);
    return false;
}

// Latches: once one of these motions is seen the mark stays set here, and RunCombatFlow takes it
// as a reason for the recharge lesson even with a high charge.
void BwTutorialMes::WatchMotions()
{
    TutorialWorld& world = CurrentTutorialWorld();
    for (int32_t motion = 158; motion <= 161; ++motion)
        if (world.PlayerInGenericMotion(motion))
            motionSeen = 1;
}

void BwTutorialMes::ClearTargetTimer()
{
    TutorialWorld& world = CurrentTutorialWorld();
    if (IsEnemyKind(world.CurrentActorKind()))
        world.ClearCurrentActorTimer();
}

void BwTutorialMes::KeepHealth()
{
    TutorialWorld& world = CurrentTutorialWorld();
    const float health = world.PlayerHealth();
    const float raised = HealthAtFloor(health, world.PlayerMaxHealth());
    if (raised != health)
        world.SetPlayerHealth(raised);
    if (!world.TargetExists())
        return;
    // Saved before the raise, as the mark RunCombatFlow compares against to notice a hit. Damage
    // shows only if it lands between this reading and that comparison.
    savedTargetHealth = world.TargetHealth();
    const float target = HealthAtFloor(savedTargetHealth, world.TargetMaxHealth());
    if (target != savedTargetHealth)
        world.SetTargetHealth(target);
}

// Runs in two parts. The switch leads through the timed lessons, the hit lesson and the finishing
// attack; the part after it shows the recharge lesson once, at whatever step its condition comes
// true. The hit step waits for that lesson, so the two parts meet there.
void BwTutorialMes::RunCombatFlow()
{
    TutorialWorld& world = CurrentTutorialWorld();
    MessageWindowWorld& messages = CurrentMessageWindowWorld();
    switch (step) {
    case -1:
        if (world.PlayerTutorialReady()) {
            step = 0;
            messages.SetPlayerMessageLock(1);
        }
        break;
    case 0:
        ShowLesson(*this, kFirstLesson);
        step = 1;
        break;
    case kHitStep:
        if (rechargeShown == 0)
            break;
        TutorialWindowFlags::stunLesson = 1;
        if (hitShown == 0) {
            // Set again on each run until a hit lands while the player is free, and lifted just
            // before the lesson is shown.
            world.SetPlayerHold(1);
            if (world.TargetExists() && world.TargetHealth() < savedTargetHealth && IsPlayerFree()) {
                hitShown = 1;
                world.SetPlayerHold(0);
                ShowLesson(*this, kHitLesson);
                // From here the counter measures the wait after the hit lesson: 90 further runs,
                // then the finishing step.
                stepCounter = 0;
            }
        } else if (++stepCounter >= kHitWait) {
            TutorialWindowFlags::stunLesson = 0;
            step = kFinishStep;
        }
        break;
    case kFinishStep:
        if (finishDone == 0) {
            const bool busy = world.PlayerGrabMotion() || world.PlayerThrowMotion();
            // The finishing attack needs a fresh hit on the target and is held back during a grab,
            // a throw or a special attack, and while the target is in motion 36 or 37.
            if (!world.PlayerFinishing() && world.TargetExists() && world.TargetHealth() < savedTargetHealth && !busy &&
                !world.PlayerSpecialAttackMotion() && world.TargetMotion() != 36 && world.TargetMotion() != 37) {
                if (world.PlayerEffectsOn())
                    world.StopWeaponEffects();
                world.StartFinishingAttackOnTarget();
            }
            // Done means the finishing attack is under way and its grab or throw part is over; the
            // block below then closes the tutorial in the same run.
            if (world.PlayerFinishing() && !world.PlayerGrabMotion() && !world.PlayerThrowMotion())
                finishDone = 1;
        }
        if (finishDone != 0) {
            world.SetEventBit(kTutorialDoneBit);
            mode = kDone;
            finished = 1;
        }
        break;
    default:
        if (step >= 1 && step <= kLastLessonStep) {
            ++stepCounter;
            // Asked every update, so that a busy player caps the count.
            const bool free = IsPlayerFree();
            if (stepCounter > kLessonInterval && free) {
                stepCounter = 0;
                messages.SetPlayerMessageLock(1);
                ShowLesson(*this, kFirstLesson + step);
                ++step;
            }
        }
        break;
    }

    if (rechargeShown != 0 || step < 0 || mode == kDone)
        return;
    // IsPlayerFree comes last because it can lower the lesson count, so it is asked only when the
    // lesson is otherwise due.
    if ((world.WeaponCharge() < kRechargeBelow || motionSeen != 0) && mode == kRunning && IsPlayerFree()) {
        rechargeShown = 1;
        ShowLesson(*this, kRechargeLesson);
    } else if (mode == kRunning && step == kHitStep && ++secondCounter >= kRechargeWait) {
        // Reached when the player has not used up the charge after 90 runs at the hit step.
        // Without this the hit step would go on waiting for a recharge lesson that never comes
        // due.
        world.SetWeaponCharge(kDrainedCharge);
    }
}

void BwTutorialMes::RunGymFlow()
{
    TutorialWorld& world = CurrentTutorialWorld();
    switch (step) {
    case -1:
        if (world.PlayerTutorialReady())
            step = 0;
        break;
    case 0:
        world.SetPlayerGymHolds(1);
        if (world.SlotReelSpinPhase() < 0) {
            // Tests the player directly instead of through IsPlayerFree, so grabs and throws block
            // the lesson too and the lesson count is left untouched.
            if (!world.PlayerBoundMotion() && !world.MiniDemoBusy() && world.PlayerHitReactionTime() < 1.0f &&
                !world.PlayerGrabMotion() && !world.PlayerThrowMotion()) {
                ShowLesson(*this, 0);
                step = 1;
            }
        } else if (world.GymCount() > 3 && gymActionDone == 0) {
            // Marks the gauge refill as given, so it happens once however long the reel stays in
            // use.
            gymActionDone = 1;
            world.SetPlayerGauge(1.0f);
        }
        break;
    case 1:
        // Releases the holds that step 0 set anew on each of its runs, then records the lesson as
        // done.
        world.SetPlayerGymHolds(0);
        world.SetProgressBits(kGymProgressByte, kGymProgressBit);
        finished = 1;
        TutorialWindowFlags::gymTutorialDone = 1;
        break;
    default:
        break;
    }
}

void BwTutorialMes::RunLabelFlow()
{
    switch (step) {
    case -1:
        step = 0;
        break;
    case 0: {
        if (!IsPlayerFree())
            break;
        // The label's own group names the lesson, which is the group kLabelLessonOffset after it.
        const int32_t labelGroup = MessageSet::FindGroupIndex(messageSet, label);
        // A label in group 3 leads to lesson group 10. An unknown label must stay -1, since adding
        // the offset would turn it into group 6, an unrelated one.
        const int32_t g = labelGroup < 0 ? -1 : labelGroup + kLabelLessonOffset;
        // A label that names no lesson has nothing to show: the window ends, so the script's wait ends too.
        if (g < 0 || MessageSet::GetMessageCount(messageSet, g) < 1) {
            Kill();
            break;
        }
        const bool confirm = lockValue == 1;
        if (confirm)
            CurrentMessageWindowWorld().SetPlayerMessageLock(1);
        else
            stepCounter = 0;
        ShowGroup(g, confirm, true);
        CurrentMessageWindowWorld().PlaySound(kSoundArrive);
        step = 1;
        break;
    }
    case 1:
        // The flow runs again only once the pages have closed.
        Kill();
        break;
    default:
        break;
    }
}

// The breath boss's seven own states.
#include "game2/boss/BreathBoss.h"
#include "game2/chrfx/BigBreath.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/effect/SpeedBlur.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr int32_t kBreathLoopSound = 2282;
constexpr int32_t kBreathEndSound = 2283;
constexpr int32_t kBreathBindFirst = 11;
constexpr int32_t kBreathBindMotions = 3;
constexpr int32_t kBreathStunnedLoop = 62;

// The cast is unchecked, so these states must be entered with a BreathBoss as owner.
BreathBoss* BreathOf(EnemyBase* owner)
{
    return static_cast<BreathBoss*>(owner);
}

// The handle is cleared even when the slots are gone or the sound has ended by itself, so a second
// call, as in Exit after a breath that ran its course, does nothing.
void StopBreathSound(uint32_t& sound)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (sound != 0 && slots != nullptr && slots->IsValid(sound))
        slots->Stop(sound, 0);
    sound = 0;
}

} // namespace

// --- "Idle": the shared idle's wait, then an attack ---

void BreathBoss::Idle::CheckTransition(EnemyBase* owner)
{
    if (owner->stateTimer <= 0)
        owner->StartAttack();
}

// --- "Damage": its reactions, the long lying-down after the reflected beam and the stunned loop ---

void BreathBoss::Damage::Enter(EnemyBase* owner)
{
    owner->PlayMotion(owner->SelectDamageMotion(), false, 0, true, 0.2f);
    // A time left over from an earlier state would otherwise hold CheckTransition back.
    owner->downTimer = 0;
    const int32_t motion = owner->motionId;
    if (motion >= 58 && motion <= 60) {
        // The sixth light hit in a row sets the flag: 1 to 5 pass, then 6 > 5. Leaving the state
        // keeps the count; a reaction outside 58 to 60 clears it.
        if (++lightHits > 5)
            owner->flags2 |= kActor2Beaten;
    } else {
        lightHits = 0;
    }
}

void BreathBoss::Damage::Execute(EnemyBase* owner)
{
    BreathBoss* boss = BreathOf(owner);
    // Read once before the switch, so it speaks of the motion this think began with, not of one
    // started below.
    const bool ended = boss->MotionEnded();
    switch (boss->motionId) {
    case 32:
    case 35:
    case 43:
        if (ended) {
            // Lying down: 36 loops while downTimer runs from 36000 (six seconds) to 0, then 36 + 2
            // = 38 plays. Motions 33 and 34 go by way of 37 to 39 in the same manner.
            boss->PlayOwn(36, true);
            boss->downTimer = downTime;
        }
        break;
    case 33:
    case 34:
        if (ended) {
            boss->PlayOwn(37, true);
            boss->downTimer = downTime;
        }
        break;
    case 36:
    case 37:
        if (boss->downTimer == 0)
            boss->PlayOwn(boss->motionId + 2);
        break;
    case 57:
        if (ended) {
            boss->PlayOwn(kBreathStunnedLoop, true);
            boss->stateTimer = 60000;
        }
        break;
    case 58:
    case 59:
    case 60:
    case 61:
        // stateTimer is left as it is, so a hit during the stun does not lengthen it.
        if (ended)
            boss->PlayOwn(kBreathStunnedLoop, true);
        break;
    default: break;
    }
    // motionId is read afresh because the switch may have changed it. 57 lies outside the range,
    // so a stateTimer already at 0 cannot cut it short before 62 gets its 60000; 63 lies outside
    // too and is not restarted.
    if (boss->motionId >= 58 && boss->motionId <= kBreathStunnedLoop && boss->stateTimer == 0)
        boss->PlayOwn(63);
    CheckTransition(owner);
}

void BreathBoss::Damage::CheckTransition(EnemyBase* owner)
{
    BreathBoss* boss = BreathOf(owner);
    // Motions without a case in Execute, such as 38, 39 and 63, play out and then leave the state
    // here.
    if (!boss->MotionEnded() || boss->downTimer > 0)
        return;
    boss->StartAttack();
}

// --- "Breath": the long blow under a speed blur ---

void BreathBoss::Breath::Enter(EnemyBase* owner)
{
    BreathOf(owner)->PlayOwn(44);
    blur.Kill();
    blur.Hold(SpeedBlur::Create());
    sound = 0;
}

void BreathBoss::Breath::Execute(EnemyBase* owner)
{
    BreathBoss* boss = BreathOf(owner);
    GameSoundSlots* slots = GetGameSoundSlots();
    const Vec3 at = boss->position;
    switch (boss->motionId) {
    case 44:
        if (boss->MotionEnded()) {
            boss->PlayOwn(45, true);
            // A draw of 10 gives 24000 + 2000 = 26000, about 4.3 seconds of breath.
            boss->downTimer = 24000 + 200 * GameRandom::Below(21);
            // Tried once, at the change to 45: a blur that is not ready at this moment stays off
            // for the whole breath.
            if (SpeedBlur* shown = blur.Live(); shown != nullptr && (shown->flags & SpeedBlur::kReady) != 0)
                shown->Start(1.0f, 1.0f, 2);
            if (slots != nullptr)
                sound = slots->Play3D(kBreathLoopSound, 0, at.x, at.y, at.z);
        }
        break;
    case 45:
        if (BigBreath* breath = boss->breathEmitter.Live())
            breath->Emit();
        if (slots != nullptr && sound != 0)
            slots->SetPosition(sound, at.x, at.y, at.z);
        if (boss->downTimer == 0) {
            boss->PlayOwn(46);
            if (SpeedBlur* shown = blur.Live())
                shown->Stop();
            StopBreathSound(sound);
            if (slots != nullptr)
                slots->Play3D(kBreathEndSound, 0, at.x, at.y, at.z);
        }
        break;
    case 46:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void BreathBoss::Breath::Exit(EnemyBase*)
{
    // Needed when the state is left during motion 45. Enter sets sound to 0, so a loop still
    // running after this point could no longer be stopped.
    blur.Kill();
    StopBreathSound(sound);
}

void BreathBoss::Breath::CheckTransition(EnemyBase* owner)
{
    owner->StartAttack();
}

// --- "Punch" ---

void BreathBoss::Punch::Enter(EnemyBase* owner)
{
    BreathOf(owner)->PlayOwn(47);
}

void BreathBoss::Punch::Execute(EnemyBase* owner)
{
    if (BreathOf(owner)->MotionEnded())
        CheckTransition(owner);
}

void BreathBoss::Punch::CheckTransition(EnemyBase* owner)
{
    owner->StartAttack();
}

// --- "Chop": the hand and the swing by where the player stands ---

int32_t BreathBoss::Chop::MotionFor(float x, float z)
{
    // The limits themselves belong to the middle chop, and x 0 to the second hand: x -20, z 60
    // gives 48, while x 0, z 50 gives 52.
    if (x < 0.0f)
        return z > 50.0f ? 48 : z < -50.0f ? 50 : 49;
    return z > 50.0f ? 51 : z < -50.0f ? 53 : 52;
}

void BreathBoss::Chop::Enter(EnemyBase* owner)
{
    BreathOf(owner)->PlayOwn(MotionFor(owner->playerPosition.x, owner->playerPosition.z));
}

void BreathBoss::Chop::Execute(EnemyBase* owner)
{
    if (BreathOf(owner)->MotionEnded())
        CheckTransition(owner);
}

void BreathBoss::Chop::CheckTransition(EnemyBase* owner)
{
    // On the easiest difficulty every chop is followed by the idle wait.
    if (ProgressOptions::GameLevel() == 0)
        owner->ChangeState(kEnemyRoleIdle);
    else
        owner->StartAttack();
}

// --- "Beam": aimed while it charges, fired for two seconds (or until it touches the player) ---

void BreathBoss::Beam::Enter(EnemyBase* owner)
{
    BreathBoss* boss = BreathOf(owner);
    boss->PlayOwn(54);
    boss->StartBeam();
}

void BreathBoss::Beam::Execute(EnemyBase* owner)
{
    BreathBoss* boss = BreathOf(owner);
    switch (boss->motionId) {
    case 54:
        if (boss->MotionEnded()) {
            boss->PlayOwn(55, true);
            // A draw the beam's firing makes without using it.
            GameRandom::Below(2);
            boss->downTimer = 12000;
            if (GenBeam* beam = boss->mouthBeam.Live())
                beam->Fire({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
        }
        break;
    case 55:
        // The looping motion is ended by the timer alone, so setting downTimer to 0 is enough to
        // cut the firing short.
        if (boss->downTimer == 0) {
            boss->PlayOwn(56);
            boss->FinishBeam();
        }
        break;
    case 56:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void BreathBoss::Beam::CheckTransition(EnemyBase* owner)
{
    owner->StartAttack();
}

// --- "Tuba": the bind over the beam ---

void BreathBoss::Tuba::Enter(EnemyBase* owner)
{
    owner->PlayMotionRange(kBreathBindFirst, kBreathBindMotions, true, false);
}

void BreathBoss::Tuba::Execute(EnemyBase* owner)
{
    BreathBoss* boss = BreathOf(owner);
    const int32_t motion = boss->motionId;
    // Other motions keep the boss in the bind, even when they have ended.
    if ((motion == 14 || motion == 31 || motion == 43) && boss->MotionEnded())
        CheckTransition(owner);
}

void BreathBoss::Tuba::Exit(EnemyBase* owner)
{
    // The Beam state has no Exit of its own, so the beam can still be alive when the bind begins;
    // it is finished here however the bind ends.
    BreathOf(owner)->FinishBeam();
}

void BreathBoss::Tuba::CheckTransition(EnemyBase* owner)
{
    owner->StartAttack();
}

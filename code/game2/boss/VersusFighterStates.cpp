// The versus fighter's eight states: standing, walking, the jump, taking hits and lying down, the guard,
// the two-blow combo, the air kick and its death.
#include "game2/boss/SDPBoss.h"
#include "game2/boss/VersusFighter.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/Model.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr int32_t kFighterHurtVoice = 1425;
constexpr int32_t kFighterWeakVoice = 1426;
constexpr int32_t kFighterDeathVoice = 1427;
constexpr int32_t kGetUpTime = 18000;

// A voice of the fighter is the giant's voice of that kind, played as the giant's voice.
void FighterVoice(VersusFighter* fighter, int32_t voiceKind)
{
    SDPBoss* rival = fighter->Opponent();
    if (rival == nullptr)
        return;
    const int32_t sound = rival->GetVoiceSoundId(voiceKind);
    if (sound != -1)
        rival->PlaySound3D(sound);
}

} // namespace

// --- "Idle" ---

void VersusFighter::Idle::Enter(VersusFighter* owner)
{
    owner->PlayMotion(0, true, 0, true, 0.1f);
}

// --- "Walk": re-entered every frame a direction is held; the walk plays on without restarting ---

void VersusFighter::Walk::Enter(VersusFighter* owner)
{
    if (ButtonHeld(kButtonWalkOn))
        owner->PlayMotion(1, true, 0, false, 0.1f);
    else if (ButtonHeld(kButtonWalkBack))
        owner->PlayMotion(2, true, 0, false, 0.1f);
}

void VersusFighter::Walk::CheckTransition(VersusFighter* owner)
{
    if ((owner->motionId == 1 && !ButtonHeld(kButtonWalkOn)) || (owner->motionId == 2 && !ButtonHeld(kButtonWalkBack)))
        owner->ChangeState(kIdle);
}

// --- "Jamp": take-off, airborne until the height is back to 0, landing ---

void VersusFighter::Jamp::Enter(VersusFighter* owner)
{
    if (owner->GetPreviousState() == kKick)
        owner->PlayMotion(13, false, elapsed / 200, true, 0.1f);
    else
        owner->PlayMotion(12, false, 0, true, 1.0f);
}

void VersusFighter::Jamp::Execute(VersusFighter* owner)
{
    switch (owner->motionId) {
    case 12:
        owner->AirDrift();
        if (owner->MotionStopped()) {
            owner->PlayMotion(13, false, 0, true, 1.0f);
            owner->jumping = 1;
            owner->verticalSpeed = kJumpSpeed;
            elapsed = 0;
        }
        break;
    case 13:
        elapsed += int32_t(GameFrame.framesAsFloat * 100.0f);
        owner->AirDrift();
        if (owner->jumpHeight == 0.0f)
            owner->PlayMotion(14, false, 0, true, 1.0f);
        break;
    case 14:
        owner->AirDrift();
        if (owner->MotionStopped())
            CheckTransition(owner);
        break;
    default:
        break;
    }
}

void VersusFighter::Jamp::CheckTransition(VersusFighter* owner)
{
    owner->ChangeState(kIdle);
}

// --- "Damage": the hit reaction, or down, lying and getting up ---

void VersusFighter::Damage::Enter(VersusFighter* owner)
{
    int32_t motion = 6;
    if (owner->specialPhase == 2) {
        motion = 9;
        owner->downTimer = kLyingDown;
    } else if (owner->motionId == 8 || owner->motionId == 9) {
        motion = 8;
    } else if (owner->jumping != 0) {
        motion = 7;
    } else if ((owner->hitFlags & 0x2u) != 0) {
        motion = 6;
    } else if ((owner->hitFlags & 0x1u) != 0) {
        motion = 5;
    }
    owner->PlayMotion(motion, false, 0, true, 1.0f);
}

void VersusFighter::Damage::Execute(VersusFighter* owner)
{
    switch (owner->motionId) {
    case 7:
        if (owner->jumpHeight == 0.0f) {
            owner->PlayMotion(8, false, 0, false, 0.1f);
            const bool strong = owner->maxLife > 0.0f && owner->life / owner->maxLife > 0.33f;
            FighterVoice(owner, strong ? kFighterHurtVoice : kFighterWeakVoice);
        }
        break;
    case 8:
        if (owner->MotionStopped()) {
            owner->PlayMotion(9, true, 0, false, 0.1f);
            owner->downTimer = kGetUpTime;
        }
        break;
    case 9:
        if (owner->downTimer == 0)
            owner->PlayMotion(10, false, 0, false, 0.1f);
        break;
    default:
        CheckTransition(owner);
        break;
    }
    // Thrown through the air or hitting the ground, it breaks what it falls on.
    if (owner->motionId == 7 || owner->motionId == 8)
        owner->CrushCommonObjects(600.0f, 1000.0f, 0);
}

void VersusFighter::Damage::Exit(VersusFighter* owner)
{
    owner->ResetKnockback();
}

void VersusFighter::Damage::CheckTransition(VersusFighter* owner)
{
    if (owner->MotionStopped())
        owner->ChangeState(kIdle);
}

// --- "Guard" ---

void VersusFighter::Guard::Enter(VersusFighter* owner)
{
    owner->PlayMotion(3, true, 0, false, 0.5f);
}

void VersusFighter::Guard::Execute(VersusFighter* owner)
{
    if (owner->motionId == 4 && owner->MotionStopped())
        owner->PlayMotion(3, true, 0, false, 0.1f);
    CheckTransition(owner);
}

void VersusFighter::Guard::Exit(VersusFighter* owner)
{
    owner->ResetKnockback();
}

void VersusFighter::Guard::CheckTransition(VersusFighter* owner)
{
    if (!ButtonHeld(kButtonGuard))
        owner->ChangeState(kIdle);
}

// --- "Combo": the second blow needs a new press before the first blow's key 4 and starts at key 4 ---

void VersusFighter::Combo::Enter(VersusFighter* owner)
{
    owner->PlayMotion(15, false, 0, false, 0.1f);
    followUp = 0;
}

void VersusFighter::Combo::Execute(VersusFighter* owner)
{
    if (followUp == 0) {
        if (ButtonPressed(kButtonCombo) && owner->MotionTime() > 1.0f && owner->FrameKey() < 4)
            followUp = 1;
    } else if (owner->FrameKey() == 4 && owner->motionId == 15) {
        owner->PlayMotion(16, false, 0, false, 0.1f);
    }
    CheckTransition(owner);
}

void VersusFighter::Combo::CheckTransition(VersusFighter* owner)
{
    if (owner->MotionStopped())
        owner->ChangeState(kIdle);
}

// --- "Kick": the air kick, then airborne again until the ground ---

void VersusFighter::Kick::Enter(VersusFighter* owner)
{
    owner->PlayMotion(17, false, 0, false, 0.1f);
}

void VersusFighter::Kick::Execute(VersusFighter* owner)
{
    owner->AirDrift();
    CheckTransition(owner);
}

void VersusFighter::Kick::CheckTransition(VersusFighter* owner)
{
    if (owner->jumpHeight == 0.0f)
        owner->ChangeState(kIdle);
    else if (owner->MotionStopped())
        owner->PlayMotion(13, false, 0, true, 1.0f);
}

// --- "Death": losing the fighter loses the game ---

void VersusFighter::Death::Enter(VersusFighter* owner)
{
    FighterVoice(owner, kFighterDeathVoice);
    owner->PlayMotion(11, false, 0, false, 0.1f);
    if (Actor* player = GetEnemyPlayer().Body())
        player->ReceiveDamage(player->maxLife, 0, 0, 0, 0.0f, 130, YawDirection(0.0f), false, owner);
}

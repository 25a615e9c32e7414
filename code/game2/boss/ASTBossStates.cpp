// The cable-bound boss's fourteen own states: its global step and escape choice, movement, guard and bind,
// and its attacks (stones, the two beams, the yellow field, the blue blast) and the teleport.
#include <cmath>

#include "game2/boss/ASTBoss.h"
#include "game2/chrfx/AstSolBlue.h"
#include "game2/chrfx/AstSolYellow.h"
#include "game2/chrfx/AstTeleport.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/PowerFlash.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr int32_t kStatesSceneEnded = 10;
constexpr float kStatesBackRoom = 60.000004f;
constexpr float kStatesEscapeDamage = 50.0f;
constexpr float kStatesBlueDamage = 10.0f;
constexpr float kStatesYellowDamage = 12.0f;
constexpr float kStatesOneDegree = 0.017453292f;
constexpr float kStatesSpin = 0.021816615f; // 1.25 degrees
constexpr uint32_t kStatesGlowColour = 0xff96ffffu;
constexpr uint32_t kStatesFlashColour = 0xc8c8ffffu;
constexpr int32_t kStatesGuardPasses = 6;

ASTBoss* Ast(EnemyBase* owner)
{
    return static_cast<ASTBoss*>(owner);
}

float StatesRange(ASTBoss* boss, int32_t n)
{
    return boss->GetBossRange(n);
}

// Leans on the enumerators from kEnemyRoleIdle to kEnemyRoleSideMove being consecutive; a state
// added between them becomes open to the global interruptions.
bool InCommonState(int32_t state)
{
    return (state >= kEnemyRoleIdle && state <= kEnemyRoleSideMove) || state == kEnemyRoleAvoid;
}

// State timers grow by the frames elapsed, so a timer can jump past a value. The states therefore
// test them with > or >= and not for equality.
int32_t StatesFrames()
{
    return GameFrame.frames;
}

} // namespace

// --- global: turn rate, the escape choice and the end of a lost bind's scene ---

void ASTBoss::ASTGlobalState::Execute(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    const int32_t state = boss->machine.currentIndex;
    // Set anew on every pass, so a different rate written elsewhere does not last. Zero stops the
    // turns that use this rate while the boss is in its damage state.
    boss->defaultTurnRate = state == kEnemyRoleDamage ? 0.0f : 0.1f;
    if (state == kEnemyRoleDeath) {
        StopSound(boss->m_hSolBlueSound);
        StopSound(boss->m_hHumSound);
        return;
    }
    CheckTransition(owner);
    if (boss->m_bBindLostScene != 0) {
        MiniDemo* scene = MiniDemo::Current();
        if (scene == nullptr || scene->state == kStatesSceneEnded)
            boss->FinishBindScene();
    }
}

// Interrupts only the common states; an attack, the bind or the damage state runs on, and what is
// still in totalDamage is judged afterwards. Teleport is tested first. With room behind and no
// cables left, 55 damage teleports, while 11 brings the blue blast if none is live; with a cable
// left, 11 does nothing. Clearing totalDamage keeps the same damage from triggering twice.
void ASTBoss::ASTGlobalState::CheckTransition(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    if (!InCommonState(boss->machine.currentIndex))
        return;
    if (boss->probeDistance[kProbeBack] < kStatesBackRoom || boss->totalDamage > kStatesEscapeDamage) {
        boss->ChangeState(kTeleport);
        boss->totalDamage = 0.0f;
    } else if (boss->m_nCableRest == 0 && boss->totalDamage > kStatesBlueDamage && boss->m_SolBlue.Live() == nullptr) {
        boss->ChangeState(kSolBlue);
        boss->totalDamage = 0.0f;
    }
}

// --- idle: straight on to measuring the distance ---

void ASTBoss::ASTIdleState::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleMeasureDistance);
}

// --- pursuit ---

void ASTBoss::ASTPursuitState::Enter(EnemyBase* owner)
{
    const int32_t motion = owner->MapMotion(6);
    if (motion == -1)
        owner->ChangeState(kEnemyRoleIdle);
    else
        owner->PlayMotion(motion, true, 0, true, 0.2f);
}

void ASTBoss::ASTPursuitState::Execute(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    boss->goal = boss->playerReference;
    boss->TurnAlongPath(boss->defaultTurnRate);
    if (boss->IsSettled())
        CheckTransition(owner);
}

void ASTBoss::ASTPursuitState::CheckTransition(EnemyBase* owner)
{
    // TryStartAttack may fail, and a failure falls through to the next test, so one pass can try
    // up to three times. A boss that is not aggressive keeps pursuing until inside range 3, then
    // moves sideways; an aggressive one inside range 1 that gets no attack evades instead.
    ASTBoss* boss = Ast(owner);
    const float d = boss->distToPlayer;
    const Actor* player = GetEnemyPlayer().Body();
    const bool marked = player != nullptr && player->HasDizzyStars();
    if (boss->attackCounter < 0 && d < StatesRange(boss, 1) && boss->TryStartAttack())
        return;
    if (marked && d < StatesRange(boss, 1) && boss->TryStartAttack())
        return;
    if (!boss->IsAggressive()) {
        if (d < StatesRange(boss, 3))
            boss->ChangeState(kEnemyRoleSideMove);
        return;
    }
    if (d >= StatesRange(boss, 1) || boss->TryStartAttack())
        return;
    boss->forcedAvoidKind = 1;
    boss->ChangeState(kEnemyRoleAvoid);
}

// --- measuring the distance: it stands and decides at the decision moments ---

void ASTBoss::ASTMeasureDistState::Enter(EnemyBase* owner)
{
    owner->stateTimer = 36000;
    mode = 2;
}

void ASTBoss::ASTMeasureDistState::Execute(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    // Nothing is decided until the countdown falls below zero. An aggressive boss inside range 1
    // that draws an attack and gets none stays in this state, and draws again on the next pass if
    // the countdown is still negative.
    if (boss->moodCountdown >= 0)
        return;
    const float d = boss->distToPlayer;
    if (!boss->IsAggressive()) {
        if (d < StatesRange(boss, 0))
            boss->ChangeState(CrtRand() % 3 == 0 ? kEnemyRoleGuard : kEnemyRoleAvoid);
        else if (d < StatesRange(boss, 1))
            boss->ChangeState(kEnemyRoleAvoid);
        else
            boss->ChangeState(CrtRand() % 3 == 0 ? kEnemyRoleGuard : kEnemyRoleSideMove);
        return;
    }
    if (d < StatesRange(boss, 1)) {
        if (CrtRand() % 2 == 0)
            boss->ChangeState(kEnemyRoleAvoid);
        else
            boss->TryStartAttack();
    } else if (d < StatesRange(boss, 5)) {
        boss->ChangeState(kEnemyRoleSideMove);
    } else {
        boss->ChangeState(kEnemyRolePursuit);
    }
}

void ASTBoss::ASTMeasureDistState::Exit(EnemyBase* owner)
{
    owner->SetMotionSpeed(1.0f);
}

void ASTBoss::ASTMeasureDistState::CheckTransition(EnemyBase* owner)
{
    LsBossMeasureDistState::Instance()->CheckTransition(owner);
}

// --- avoid: the shared evasion with its sound ---

void ASTBoss::ASTAvoidState::Enter(EnemyBase* owner)
{
    Ast(owner)->PlayHere(kTeleportSound);
    LsBossAvoidState::Enter(owner);
}

// --- guard: five entries pass straight on (the cables guard), the sixth attacks ---

void ASTBoss::ASTGuardState::Enter(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    // The count lives in the state object and outlasts each visit, so the sixth entry may come
    // long after the first. On the earlier ones stateTimer is written after the change to idle, so
    // guardWait replaces whatever that change put there.
    if (++guardCount < kStatesGuardPasses) {
        CheckTransition(owner);
        owner->stateTimer = guardWait;
        return;
    }
    guardCount = 0;
    const bool yellow = CrtRand() % 2 == 1 && boss->m_SolYellow.Live() == nullptr;
    boss->ChangeState(yellow ? kSolYellow : kNormalBeam);
}

void ASTBoss::ASTGuardState::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- the bind ---

void ASTBoss::ASTTubaState::Enter(EnemyBase* owner)
{
    owner->PlayMotionRange(11, 3, true, false);
}

void ASTBoss::ASTTubaState::Execute(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    if ((boss->motionId == 14 || boss->motionId == 31) && boss->MotionEnded())
        CheckTransition(owner);
}

void ASTBoss::ASTTubaState::CheckTransition(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    const float d = boss->distToPlayer;
    // Being inside closeRange attacks at once, whatever stateTimer says. Farther away the timer
    // must have run out first; then the attack roll, the guard roll and the distance decide, in
    // that order.
    if (d < boss->closeRange) {
        boss->StartAttack();
        return;
    }
    if (boss->stateTimer > 0)
        return;
    if (boss->RollAttack()) {
        boss->StartAttack();
        return;
    }
    if (boss->RollGuard()) {
        boss->ChangeState(kEnemyRoleGuard);
        return;
    }
    // With an ideal distance of 50, a pursuit distance of 80 and a tolerance of 10, d = 140 is off
    // by 90 and pursues, 70 is off by 20 and measures again, 55 idles or moves sideways. Requiring
    // idealDistance below pursuitDistance means pursuit can only follow from being too far: on the
    // near side off never exceeds idealDistance.
    const float off = std::fabs(d - boss->idealDistance);
    if (boss->idealDistance < boss->pursuitDistance && off > boss->pursuitDistance)
        boss->ChangeState(kEnemyRolePursuit);
    else if (off > boss->distanceTolerance)
        boss->ChangeState(kEnemyRoleMeasureDistance);
    else
        boss->ChangeState(GameRandom::Below(2) == 0 ? kEnemyRoleIdle : kEnemyRoleSideMove);
}

// --- stones: four stones thrown around it while it turns, then a wait (or the beam without cables) ---

void ASTBoss::ASTAtkState_StoneAtk::Enter(EnemyBase* owner)
{
    Ast(owner)->PlayHere(kAttackStartSound);
    // Starting at 120 brings the first stone early: without cables 120 is already past 90 and it
    // is thrown on the first pass, with cables it takes a little over 60 frames. Later stones wait
    // the full 90 or 180.
    timer = 120;
    phase = 0;
    stoneCount = 0;
}

void ASTBoss::ASTAtkState_StoneAtk::Execute(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    boss->SetYaw(WrapAngle(boss->rotation.y + kStatesOneDegree * float(StatesFrames())));
    timer += StatesFrames();
    const bool cabled = boss->m_nCableRest > 0;
    if (phase == 0) {
        if (timer > (cabled ? 180 : 90)) {
            ++stoneCount;
            boss->LaunchStone();
            timer = 0;
        }
        // stoneCount counts the throws asked for, even if LaunchStone threw nothing, so the attack
        // still moves on. The fourth throw has just zeroed the timer, so a boss with cables now
        // spends more than 360 frames in phase 1.
        if (stoneCount > 3) {
            phase = 1;
            if (!cabled)
                boss->ChangeState(kNormalBeam);
        }
    } else if (timer > 360) {
        CheckTransition(owner);
    }
}

void ASTBoss::ASTAtkState_StoneAtk::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- the thin beam: two seconds of charge, three of beam, then an evasion ---

void ASTBoss::ASTAtkState_NormalBeam::Enter(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    timer = 0;
    boss->PlayHere(kAttackStartSound);
    boss->m_bFlOn = 1;
    boss->SetChargeTrail(kChargeNormal);
    // One handle is kept on the boss and the other in the state; Exit stops both, so an
    // interrupted charge does not leave either sound running.
    boss->m_hBeamSound = boss->PlayHere(kBeamChargeSound);
    boss->PlayOwn(0, true);
    phase = 0;
    loopSound = boss->PlayHere(kBeamLoopSound);
}

void ASTBoss::ASTAtkState_NormalBeam::Execute(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    timer += StatesFrames();
    switch (phase) {
    case 0:
        boss->TurnTowardPlayer(0.1f);
        if (timer >= 121) {
            timer = 0;
            boss->SetChargeTrail(kChargeOff);
            boss->StartHeadBeam(kThinBeam);
            phase = 1;
        }
        break;
    case 1:
        // Much slower than the 0.1 of the charge, so the beam trails a moving player; without
        // cables the boss follows five times as fast as with them.
        boss->TurnTowardPlayer(boss->m_nCableRest > 0 ? 0.005f : 0.025f);
        if (timer >= 181) {
            timer = 0;
            boss->EndHeadBeam();
            phase = 2;
            StopSound(loopSound);
            boss->PlayHere(kBeamEndSound);
        }
        break;
    case 2:
        if (timer > 60)
            phase = 3;
        break;
    default: CheckTransition(owner); break;
    }
}

// Repeats the clean-up that Execute does on a full run, and so also covers a charge or beam cut
// short by another state.
void ASTBoss::ASTAtkState_NormalBeam::Exit(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    boss->SetChargeTrail(kChargeOff);
    boss->m_bFlOn = 0;
    // A beam the player's blade has caught stays for the bind.
    if (boss->m_bBeamClashed == 0)
        boss->EndHeadBeam();
    StopSound(boss->m_hBeamSound);
    StopSound(loopSound);
}

void ASTBoss::ASTAtkState_NormalBeam::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleAvoid);
}

// --- the fat beam: a spinning charge of three seconds and five of beam ---

void ASTBoss::ASTAtkState_FatBeam::Enter(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    boss->PlayOwn(0, true);
    fired = 0;
    timer = 0;
    boss->SetChargeTrail(kChargeFat);
    loopSound = boss->PlayHere(kFatChargeSounds[0]);
    boss->m_bFlOn = 1;
    boss->m_hFatBeamSound = boss->PlayHere(kFatChargeSounds[1]);
}

void ASTBoss::ASTAtkState_FatBeam::Execute(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    timer += StatesFrames();
    // The beam sweeps instead of aiming: at 1.25 degrees a frame, 180 frames of charge turn the
    // boss 225 degrees and 300 of beam another 375.
    boss->SetYaw(WrapAngle(boss->rotation.y + kStatesSpin * float(StatesFrames())));
    if (timer <= 179)
        GetZakoEffects().EmitNoGuard(*boss);
    // The timer keeps running through both parts, so fired is what limits the start to a single
    // time.
    if (timer > 180 && fired == 0) {
        fired = 1;
        boss->SetChargeTrail(kChargeOff);
        boss->StartHeadBeam(kFatBeamKind);
        StartNoGuardGlow(*boss, 30, kStatesGlowColour);
    }
    if (timer >= 481) {
        boss->EndHeadBeam();
        CheckTransition(owner);
    }
}

// Ends the beam without asking about a clash, as HeadBeamHits lets only the thin beam clash.
void ASTBoss::ASTAtkState_FatBeam::Exit(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    StopSound(boss->m_hFatBeamSound);
    StopSound(loopSound);
    boss->EndHeadBeam();
    boss->m_bFlOn = 0;
    boss->SetChargeTrail(kChargeOff);
}

void ASTBoss::ASTAtkState_FatBeam::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- the yellow field: it turns its back on the player while the beams fall ---

void ASTBoss::ASTAtkState_SOL_Yellow::Enter(EnemyBase*)
{
    phase = 0;
    timer = 0;
}

void ASTBoss::ASTAtkState_SOL_Yellow::Execute(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    const Vec3 away{-boss->dirToPlayer.x, -boss->dirToPlayer.y, -boss->dirToPlayer.z};
    boss->TurnToDirection(away, 0.05f);
    timer += StatesFrames();
    if (phase == 0) {
        const bool started = boss->StartSolYellow();
        phase = 1;
        if (!started)
            CheckTransition(owner);
        return;
    }
    // The exit clears the timer, so after one change the later tests fail.
    if (boss->totalDamage > kStatesYellowDamage)
        CheckTransition(owner);
    if (timer > 1200)
        CheckTransition(owner);
    if (timer > 300 && boss->m_nCableRest == 0)
        boss->ChangeState(kNormalBeam);
}

void ASTBoss::ASTAtkState_SOL_Yellow::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- the blue blast: wind-up, the blast on the player's place, recovery ---

void ASTBoss::ASTAtkState_SOL_Blue::Enter(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    boss->PlayOwn(43);
    spawned = 0;
    boss->SetImmovable(true);
    boss->m_hSolBlueSound = boss->PlayHere(kSolBlueSound);
}

void ASTBoss::ASTAtkState_SOL_Blue::Execute(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    boss->TurnToDirection(boss->dirToPlayer, boss->defaultTurnRate);
    // Read once before the switch, because a case can start a new motion whose end must not be
    // judged in the same pass. The chain 43, 47, 44 therefore advances at most one step a pass.
    const bool ended = boss->MotionEnded();
    switch (boss->motionId) {
    case 43:
        if (ended)
            boss->PlayOwn(47);
        break;
    case 47:
        // The frame test can stay true for the rest of motion 47, so spawned keeps it to one
        // blast. It is set even with no player body, and then no blast comes.
        if (boss->motionFrame >= 6000 && spawned == 0) {
            spawned = 1;
            if (Actor* player = GetEnemyPlayer().Body())
                boss->m_SolBlue.Hold(AstSolBlue::Create(player->position));
        }
        if (ended)
            boss->PlayOwn(44);
        break;
    case 44:
        if (ended)
            CheckTransition(owner);
        break;
    default: break;
    }
}

void ASTBoss::ASTAtkState_SOL_Blue::Exit(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    boss->SetImmovable(false);
    StopSound(boss->m_hSolBlueSound);
}

void ASTBoss::ASTAtkState_SOL_Blue::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- catch: in the bank, entered by nothing ---

void ASTBoss::ASTAtkState_Catch::Enter(EnemyBase* owner)
{
    Ast(owner)->PlayOwn(43);
}

void ASTBoss::ASTAtkState_Catch::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- teleport: a flash here, a flash there, fade out, move, fade in ---

void ASTBoss::ASTState_Teleport::Enter(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    target = {0.0f, 0.0f, 0.0f};
    boss->PlayOwn(0, true);
    timer = 0;
    phase = 0;
    fxHere.Kill();
    fxHere.Hold(AstTeleport::Create(*boss->GetNavelPositionRef()));
    // The destination is fixed on entry, since the second flash has to appear there before the
    // boss moves.
    target = kTeleportPointTable[FarthestTeleportPoint(boss->position)];
    boss->PlayHere(kTeleportSound);
    alpha = 255;
}

void ASTBoss::ASTState_Teleport::Execute(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    const int32_t frames = StatesFrames();
    timer += frames;
    switch (phase) {
    case 0:
        if (timer > 120) {
            timer = 0;
            phase = 1;
            fxThere.Kill();
            fxThere.Hold(AstTeleport::Create(target));
        }
        break;
    case 1:
        // At 4 a frame, 255 runs out after 64 frames, inside the 70 this phase lasts, so alpha is
        // 0 when SetPosition moves the boss. A slower fade would need a longer phase, or the jump
        // would be seen.
        alpha -= 4 * frames;
        if (timer > 70) {
            timer = 0;
            boss->SetPosition(target, 1, 8.0f);
            phase = 2;
        }
        break;
    case 2:
        alpha += 4 * frames;
        if (timer > 70) {
            timer = 0;
            phase = 3;
        }
        break;
    default:
        if (timer > 70) {
            timer = 0;
            CheckTransition(owner);
        }
        break;
    }
    // Without the lower limit the fade out would reach -29 after 71 single frames and the fade in
    // would start late; the upper one holds 255 when the climb overshoots.
    alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
    if (boss->model != nullptr)
        boss->model->SetAlpha(true, alpha, 3);
    if (ActorManager* manager = ActorManager::Instance())
        manager->StartLightFlash(140.0f, *boss->GetNavelPositionRef(), kStatesFlashColour, 6000, 1.0f, 3);
}

// Kills both flashes whichever phase the state is left in.
void ASTBoss::ASTState_Teleport::Exit(EnemyBase*)
{
    fxHere.Kill();
    fxThere.Kill();
}

void ASTBoss::ASTState_Teleport::CheckTransition(EnemyBase* owner)
{
    ASTBoss* boss = Ast(owner);
    // A live field rules out starting a second one, so stones are certain then; otherwise the odds
    // are even.
    const bool stones = CrtRand() % 2 == 1 || boss->m_SolYellow.Live() != nullptr;
    boss->ChangeState(stones ? kStoneAtk : kSolYellow);
}

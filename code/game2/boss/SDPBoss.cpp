// The giant versus boss's class: its tuning, the fighter it duels, the lane it keeps, the special scene,
// its attack choice, the damage rule with its guard and its special gauge, the head beam and its hits.
// Its states are in SDPBossStates.cpp.
#include "game2/boss/SDPBoss.h"

#include <cmath>

#include "game2/boss/VersusFighter.h"
#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/chrfx/RoboInter.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/PointSpark.h"
#include "game2/effect/SlashGuard.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/actor/ActorList.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/util/GameRandom.h"

namespace {

// UpdateAttack reads the first four columns through GetAttackParam: reach, full arc in radians,
// damage and knock. The last column is the motion the row belongs to, so Combo's motions 46 and 47
// must each keep a row here or that blow cannot land.
constexpr AttackRow kSdpAttackRows[] = {
    {900.0f, 1.5708f, 8.0f, 300.0f, 1, 46},
    {1300.0f, 1.5708f, 10.0f, 500.0f, 2, 47},
};
constexpr AttackTable kSdpAttacks{kSdpAttackRows};

// 130 is 0x82, the bits 0x80 and 0x2 together. Both the crushing in Think and the beam's touches
// pass it.
constexpr uint32_t kSdpCrushFlags = 130;
constexpr float kSdpCrushReach = 800.0f;
constexpr uint32_t kSdpGuardSparkColour = 0xff4664e6u;
constexpr int32_t kSdpFirstThinkVoice = 1429;
constexpr int32_t kSdpHitVoice = 1449;
constexpr int32_t kSdpHalfLifeVoice = 1450;
constexpr int32_t kSdpBeamLandedSound = 1408;
constexpr int32_t kSdpBlowLandedSound = 1409;

// Height counts as well as ground distance: a target 600 ahead and 800 up is 1000 away, outside
// the first blow's 900 but inside the second's 1300.
float SdpDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

SDPBoss::SDPBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    bodyRadius = 250.0f;
    idealDistance = 1000.0f;
    closeRange = kNearRange;
    flags2 |= 0x1u;
}

SDPBoss::~SDPBoss()
{
    FinishEyeBeam();
    if (MiniDemo* demo = MiniDemo::Current())
        demo->Stop();
}

VersusFighter* SDPBoss::Fighter() const
{
    // The fighter may leave the stage first: a fighter no longer listed is no opponent.
    return opponent != nullptr && ActorList::Contains(opponent) ? opponent : nullptr;
}

bool SDPBoss::LoadResources()
{
    EnemyBase::LoadResources();
    // The numbers are the ones ChangeState is given, so 11 to 14 must agree with the literals in
    // StartAttack and ReceiveDamage and with kSdpGuard and kSdpMove in the states' file. The
    // states are members of this object, so the bank must not outlive it.
    FillBossBank(*this,
                 {{1, &idleState}, {5, &damageState}, {8, &sdpDeathState}, {11, &comboState}, {12, &guardState},
                  {13, &beamState}, {14, &moveState}},
                 kBankStart);
    SetBladeLock(48000, 15);
    SetDamageGauge(35.0f, 0.01f);
    SetGuardGauge(1000.0f, 0.025f);
    SetFinisherHitsForKnockdown(5);
    SetAttackChance(30);
    SetGuardChance(15);
    tauntVoiced = 0;
    halfLifeVoiced = 0;
    opponent = nullptr;
    // The kind finds the fighter; only one of its class is linked.
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (auto* fighter = actor->kind == VersusFighter::kKind ? dynamic_cast<VersusFighter*>(actor) : nullptr) {
            // The link is made in both directions, because Think reaches the giant back through
            // the fighter's Opponent(). With no fighter in the list the load still succeeds and
            // opponent stays null.
            opponent = fighter;
            opponent->SetOpponent(this);
            break;
        }
    // Must follow the base's load, since it searches the model. A node that is not found stays
    // null, and StartEyeBeam then falls back to the body's position and yaw.
    FindNodes();
    return true;
}

void SDPBoss::FindNodes()
{
    headNode = model != nullptr ? model->FindNodeByName("HBT") : nullptr;
    wristNode = model != nullptr ? model->FindNodeByName("WRISTR") : nullptr;
}

bool SDPBoss::Unload()
{
    FinishEyeBeam();
    return EnemyBase::Unload();
}

// The clamp makes a full gauge exactly 1.0, which StartAttack tests for. From 0.9 a guarded hit's
// 0.15 gives 1.0, not 1.05; from 0.02 a taken hit's 0.03 gives 0.
void SDPBoss::AddSpecial(float amount)
{
    const float gauge = specialGauge + amount;
    specialGauge = gauge < 0.0f ? 0.0f : gauge > 1.0f ? 1.0f : gauge;
}

bool SDPBoss::Think()
{
    // Only z is forced back to the lane; x and y are kept. A running mini-demo is left free to
    // place the giant off the lane.
    if (!MiniDemo::IsRunning())
        SetPosition({position.x, position.y, kLaneZ}, 0, 8.0f);

    // Runs on each think, whatever the state, so the giant breaks common objects simply by
    // standing within 800 of them. The hit direction is a fixed yaw of 0, not away from the giant.
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (actor->kind == kKindCommonObject && SdpDistance(actor->position, position) <= kSdpCrushReach)
            actor->ReceiveDamage(100.0f, 0, 0, motionId, 0.0f, kSdpCrushFlags, YawDirection(0.0f), false, this);

    VersusFighter* fighter = Fighter();
    RoboInter* hud = fighter != nullptr ? fighter->Display() : nullptr;
    // Only one mini-demo exists at a time: while another is still current (or fading out after its end)
    // the scene cannot start, and the special stays pending with the display's start flag for the next
    // frame to try again; the fighter must not count a scene that never played.
    MiniDemo* demo = specialPending != 0 && hud != nullptr && hud->startFlag != 0 ? BeginSpecialScene() : nullptr;
    // A scene can only begin when hud is set, and hud is only set when there is a fighter, so this
    // block uses both without testing them again.
    if (demo != nullptr) {
        demo->bossWait = 1;
        specialPending = 0;
        // Undoes the camera dolly that StartAttack switched on at speed 2.5 when the special was
        // announced.
        fighter->camera.dollyOn = 0;
        fighter->camera.dolly = 0.0f;
        fighter->camera.dollySpeed = 0.0f;
        hud->startFlag = 0;
        if (Actor* player = GetEnemyPlayer().Body())
            player->SetVisible(true);
        fighter->specialPhase = 2;
        // OnFlinch is used here for its one effect, ending the head beam, so that no beam carries
        // on into the scene.
        if (SDPBoss* giant = fighter->Opponent())
            giant->OnFlinch();
        // Brings a jumping fighter back to the ground before the scene plays.
        fighter->jumpHeight = 0.0f;
        fighter->jumping = 0;
        fighter->SetHeightOffset(0.0f);
        // The gauge is spent only once the scene has really begun, not when StartAttack asks for
        // it.
        specialGauge = 0.0f;
    }

    // The lane, the crushing and the scene's start above still run while the fighter waits for its
    // special; only the base's think and the first voice are held back.
    if (fighter != nullptr && fighter->specialRequested != 0)
        return false;
    if (!EnemyBase::Think())
        return false;
    if (tauntVoiced == 0) {
        tauntVoiced = 1;
        PlaySound3D(kSdpFirstThinkVoice);
    }
    return true;
}

MiniDemo* SDPBoss::BeginSpecialScene()
{
    MiniDemoArgs args;
    args.motionIndex = 2;
    args.soundBase = kSpecialScene;
    args.placeAtStagePosition = 1;
    args.playerFlagRestore = 0;
    args.pauseFlag = 0;
    args.startFadeScale = 1.0f;
    args.destroyAtEnd = 0;
    args.cameraReturnMode = -1;
    return MiniDemo::Begin(args);
}

bool SDPBoss::Move()
{
    Actor::Move();
    Vec3 at = position;
    const VersusFighter* fighter = Fighter();
    // Beyond a camera distance of 2300 a step toward lower x is cancelled: with lastPos.x at 500,
    // a move to 480 is put back to 500, while a move to 520 stands. At exactly 2300 both are
    // allowed.
    if (fighter != nullptr && fighter->camera.distance > kFarApart && at.x < lastPos.x)
        at.x = lastPos.x;
    // Stored after the limit is applied, so the bound cannot creep down over several frames.
    lastPos = at;
    SetPosition(at, 0, 8.0f);
    return true;
}

bool SDPBoss::DrawFootShadows()
{
    Actor::DrawFootShadows();
    return true;
}

// Fills the player fields with the fighter's values, so that code reading distToPlayer or
// dirToPlayer measures the duel. The result is false with or without a fighter, so it says nothing
// about success; without one the old values simply remain.
bool SDPBoss::SensePlayer()
{
    VersusFighter* fighter = Fighter();
    if (fighter == nullptr)
        return false;
    playerPosition = fighter->position;
    playerReference = *fighter->GetNavelPositionRef();
    playerYaw = fighter->rotation.y;
    const Vec3 reference = ReferencePoint();
    const Vec3 offset = {playerReference.x - reference.x, playerReference.y - reference.y,
                         playerReference.z - reference.z};
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    // Two coinciding reference points would divide by zero, so the direction becomes straight up
    // and yawToPlayer comes out as 0.
    if (distance > 0.0f)
        dirToPlayer = {offset.x / distance, offset.y / distance, offset.z / distance};
    else
        dirToPlayer = {0.0f, 1.0f, 0.0f};
    // Yaw is measured from +z toward +x: a fighter straight along +x gives 1.5708, one along -x
    // gives -1.5708.
    yawToPlayer = std::atan2(dirToPlayer.x, dirToPlayer.z);
    distToPlayer = distance;
    // Compares the two facings, not the bearing: 0 when both look the same way, about 3.14 when
    // they face each other or stand back to back.
    float angle = std::fabs(WrapAngle(playerYaw - rotation.y));
    facingOffset = angle;
    playerOccluded = 0;
    return false;
}

// A hit that came out of Guard (state 12) gives 22. Otherwise 23 needs bit 0x1 without bit 0x2:
// flags 1 give 23, while 0, 3 and 130 give 27.
int32_t SDPBoss::SelectDamageMotion()
{
    if (machine.previousIndex == 12)
        return 22;
    return (lastHitFlags & 0x2u) != 0 || (lastHitFlags & 0x1u) == 0 ? 27 : 23;
}

void SDPBoss::OnMiniDemoEnd()
{
    if (machine.currentIndex != kEnemyRoleDeath)
        return;
    YbGameTask* main = MainTask::current;
    // The two latches are separate because this part needs the main task in death-match mode,
    // while the death script below runs without it. Each happens once, however many mini-demos end
    // during the death state.
    if (main != nullptr && main->deathMatchMode != 0 && stageEndDone == 0) {
        stageEndDone = 1;
        main->deathMatchEndRequest = 1;
    }
    if (deathScriptDone == 0) {
        deathScriptDone = 1;
        CallScriptCallback(-1, true, 0, true);
    }
}

// Every path ends in a ChangeState, so a caller must return afterwards without choosing a state of
// its own.
void SDPBoss::StartAttack()
{
    VersusFighter* fighter = Fighter();
    if (fighter == nullptr) {
        ChangeState(kEnemyRoleIdle);
        return;
    }
    // While the fighter waits for its own special the giant stands: it neither attacks nor opens its own.
    if (fighter->specialRequested != 0) {
        ChangeState(kEnemyRoleIdle);
        return;
    }
    // The special's start waits for the fighter's display to carry the start flag: without a display
    // nothing could ever start the scene, so the giant does not open it (a pending special would hold it
    // idle and the fighter's pad still for good, the camera zoomed in) and chooses a blow or the beam.
    RoboInter* hud = fighter->Display();
    if (specialPending == 0 && specialGauge >= 1.0f && fighter->life > 0.0f && hud != nullptr) {
        specialPending = 1;
        hud->startFlag = 1;
        // The announcement of its special: the right side's cut-in.
        hud->StartRightCutIn();
        hud->Show(false);
        fighter->camera.dollyOn = 1;
        fighter->camera.dolly = 0.0f;
        fighter->camera.dollySpeed = 2.5f;
        // Idle does not leave while specialPending is set, so the giant stands there until Think
        // gets the scene started and clears the flag.
        ChangeState(kEnemyRoleIdle);
        if (model != nullptr)
            model->ResetMotionState();
        if (fighter->model != nullptr)
            fighter->model->ResetMotionState();
        return;
    }
    // Within 1400 a draw of 0 out of three picks the two blows, and the other two draws pick the
    // beam. Farther out it is always the beam, as the longer blow reaches only 1300, and no draw
    // is made.
    if (distToPlayer < kNearRange)
        ChangeState(GameRandom::Below(3) == 0 ? 11 : 13);
    else
        ChangeState(13);
}

bool SDPBoss::ReceiveDamage(float damage, int32_t, int32_t, int32_t attackId, float knock, uint32_t hitFlags,
                            const Vec3& direction, bool, Actor* attacker)
{
    const int32_t repeat = attacker != nullptr && attacker->QueryK() ? 1 : 0;
    const bool downed = attacker != nullptr && attacker->QueryL();
    // A refused hit leaves no trace: the flags, directions and knockback record below are written
    // only for a hit that counts.
    if (!CanBeHit(attackId, repeat, downed))
        return false;
    const float attackYaw = std::atan2(direction.x, direction.z);
    lastHitFlags = hitFlags;
    lastHitDirection = HitDirectionClass(attackYaw);
    // The direction is the way the blow travels, so the attacker lies the opposite way: an attack
    // yaw of 1.57 becomes 4.71 and wraps to -1.57.
    yawToAttacker = WrapAngle(attackYaw + 3.14159265f);
    knockback.damage = damage * damageFactor;
    knockback.lastHitId = attackId;
    knockback.hitKind = hitFlags;

    // The guard holds while it is raised (43), held (44) or reacting to an earlier block (17), but
    // not while it is lowered (45). Bit 0x80 goes through it. A blocked hit costs no life, fills
    // the gauge by 0.15 and returns false, so the attacker sees it as not taken. Motion 17 leads
    // back to 44 in Guard::Execute.
    if ((motionId == 17 || motionId == 43 || motionId == 44) && (hitFlags & 0x80u) == 0) {
        Vec3 wrist = position;
        NodeWorldPosition(model, "WRISTR", &wrist);
        SlashGuard::Spawn(wrist, rotation.y, 30.0f);
        PointSpark::Spawn(wrist, 5.0f, 50.0f, 30.0f);
        PlayMotion(17, false, 0, true, 1.0f);
        PostHitToBoneEffects(attacker, 1);
        AddSpecial(kGuardGain);
        return false;
    }

    PostHitToBoneEffects(attacker, 0);
    // Life stays within 0 and maxLife: 5 left and 8 damage gives 0, and a negative damage heals no
    // further than maxLife.
    const float left = life - damage;
    life = left < 0.0f ? 0.0f : left > maxLife ? maxLife : left;
    AddSpecial(-kHitLoss);
    // The half-life voice plays once, on the first hit that leaves 150 or less of 300. Hits before
    // it are silent, and those after it have one chance in five of a voice.
    if (halfLifeVoiced != 0) {
        if (GameRandom::Below(5) == 0)
            PlaySound3D(kSdpHitVoice);
    } else if (life <= maxLife * 0.5f) {
        halfLifeVoiced = 1;
        PlaySound3D(kSdpHalfLifeVoice);
    }

    // A hit during a damage motion with no flinch window left is answered with the two blows
    // instead of another flinch, which keeps the giant from being held in damage for good.
    if (IsInDamageMotion() && flinchWindow == 0) {
        ChangeState(11);
    } else if (ShouldFlinch()) {
        OnFlinch();
        ChangeState(kEnemyRoleDamage);
    }

    const VersusFighter* fighter = Fighter();
    // Tested after the flinch so that death replaces it. It needs a living fighter: at 0 life with
    // the fighter gone or already beaten, the giant takes the knockback instead of entering its
    // death state.
    if (life <= 0.0f && fighter != nullptr && fighter->life > 0.0f) {
        OnFlinch();
        ChangeState(kEnemyRoleDeath);
    } else {
        StartKnockback(knock, 20.0f, YawDirection(attackYaw));
    }

    if (motionId == 22) {
        const Vec3& ref = ReferencePoint();
        PointSpark::Spawn({ref.x, ref.y + 400.0f, ref.z}, 5.0f, 50.0f, 30.0f);
    } else if (attacker != nullptr && attacker->motionId == 17) {
        // The result is dropped, but the draw still moves the generator on; removing it would
        // change the later draws of the fight.
        GameRandom::Below(2);
        Explosion::Spawn(ReferencePoint(), 0, 1000.0f, kSdpGuardSparkColour, 12, 15, 1.0f, 0);
    }
    return true;
}

int32_t SDPBoss::GetAttackIndex(int32_t motion)
{
    return kSdpAttacks.RowOfMotion(motion);
}

float SDPBoss::GetTableValue(int32_t row, int32_t column)
{
    return kSdpAttacks.Value(row, column);
}

bool SDPBoss::CanHitActor(Actor* actor)
{
    return actor != nullptr && (actor->kind == VersusFighter::kKind || actor->kind == kKindCommonObject);
}

int32_t SDPBoss::GetFlinchWindow()
{
    if ((lastHitFlags & 0x8u) != 0)
        return 2000;
    const int32_t level = ProgressOptions::GameLevel();
    // Adds 6000 to the window at level 0, 2000 at level 1 and nothing above. Idle and guard thus
    // give 18000, 14000 or 12000, and the damage state 10000, 6000 or 4000.
    const int32_t c = level == 0 ? 60 : level == 1 ? 20 : 0;
    const int32_t state = machine.currentIndex;
    if (state == kEnemyRoleIdle || state == 12)
        return 12000 + 100 * c;
    if (state == kEnemyRoleDamage)
        return 4000 + 100 * c;
    if (motionId == 49 || motionId == 50 || motionId == 52 || motionId == 53)
        return 12000 + 100 * c;
    return GetAttackPhase() >= 3 ? 12000 : 0;
}

bool SDPBoss::OnFlinch()
{
    FinishEyeBeam();
    return true;
}

void SDPBoss::StartEyeBeam()
{
    if (eyeBeam.Live() != nullptr)
        return;
    const GenBeam::Images images =
        GenBeam::FindImages("eyebeam-flash01.BIN", "eyebeam-flash02.BIN", "eyebeam-line01.BIN");
    Vec3 from = position;
    Vec3 along = YawDirection(rotation.y);
    if (headNode != nullptr && model != nullptr) {
        // The translation column gives the beam's origin and the third column, the head's own z
        // axis, its direction, so the beam goes where the motion points the head.
        const Mtx34& world = model->GetNodeMatrix(headNode, true);
        from = {world.m[0][3], world.m[1][3], world.m[2][3]};
        along = {world.m[0][2], world.m[1][2], world.m[2][2]};
    }
    GenBeam* beam = GenBeam::CreateAt(images, from, 30.0f, along, 60.0f);
    eyeBeam.Hold(beam);
    if (beam == nullptr)
        return;
    beam->autoFire = 0;
    beam->chargeFlag = 0;
    beam->stageTest = 1;
    // The sounds are chosen from the motion playing now, so the firing motion must be started
    // before this call. In other motions the beam's sound numbers are left alone.
    if (motionId == 49) {
        beam->loopSoundId = 1360;
        beam->finishSoundId = 1361;
    } else if (motionId == 52) {
        beam->loopSoundId = 1358;
        beam->finishSoundId = 1359;
    }
}

// May be called at any time and repeatedly: once the slot is cleared a second call does nothing.
// The flinch, the unload, the destructor and the beam state all rely on this.
void SDPBoss::FinishEyeBeam()
{
    if (GenBeam* beam = eyeBeam.Live())
        beam->Finish();
    eyeBeam.Clear();
}

bool SDPBoss::UpdateAttack()
{
    Actor* player = GetEnemyPlayer().Body();
    if (player != nullptr && !player->CanBeHit(motionId, 1, false))
        return false;

    if (GenBeam* beam = eyeBeam.Live()) {
        for (Actor* target = ActorList::First(); target != nullptr; target = ActorList::Next(target)) {
            if (!CanHitActor(target))
                continue;
            const bool isFighter = target->kind == VersusFighter::kKind;
            // The fighter is tested at the reference point last stored by SensePlayer, with radius
            // 350; an object at its own position with radius 800.
            const Vec3 at = isFighter ? playerReference : target->position;
            if (!beam->HitTestSphere(at, isFighter ? 350.0f : 800.0f, 0))
                continue;
            const bool taken = target->ReceiveDamage(isFighter ? 5.0f : 1000.0f, 0, 0, motionId, 1500.0f,
                                                     kSdpCrushFlags, YawDirection(rotation.y), false, this);
            if (taken && isFighter) {
                // Ends the beam early: Beam::Execute waits on this timer and plays the closing
                // motion when it reads 0. Hitting a common object neither stops the beam nor fills
                // the gauge.
                downTimer = 0;
                AddSpecial(kLandedGain);
                if (GameSoundSlots* slots = GetGameSoundSlots())
                    slots->Play3D(kSdpBeamLandedSound, 0, position.x, position.y, position.z);
            }
        }
    }

    bool landed = false;
    if (GetAttackIndex(motionId) >= 0 && model != nullptr) {
        const float reach = GetAttackParam(0);
        const float arc = GetAttackParam(1);
        for (Actor* target = ActorList::First(); target != nullptr; target = ActorList::Next(target)) {
            if (!CanHitActor(target) || !(SdpDistance(target->position, position) < reach) || !IsAttackPhase(2))
                continue;
            if (!target->CanBeHit(motionId, QueryK() ? 1 : 0, QueryL()))
                continue;
            const float bearing =
                std::atan2(target->position.x - position.x, target->position.z - position.z) - rotation.y;
            // The arc is the full width, so 1.5708 allows 0.7854 to each side. The wrap matters
            // near the half turn: a yaw of 3.0 and a target at -3.0 differ by -6.0, which wraps to
            // 0.28 and is a hit.
            if (!(std::fabs(WrapAngle(bearing)) <= arc * 0.5f))
                continue;
            const bool taken = target->ReceiveDamage(GetAttackParam(2), model->GetFrameInfoChannel(6),
                                                     model->GetFrameInfoChannel(7), motionId, GetAttackParam(3),
                                                     GetAttackHitFlags(), YawDirection(rotation.y), false, this);
            if (taken) {
                landed = true;
                OnAttackHitPlayer();
            }
        }
    }
    if (landed) {
        // Added once per update, however many targets were struck: the fighter and two objects
        // together give 0.05. The return value also speaks of the blows alone, not of the beam.
        AddSpecial(kLandedGain);
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play3D(kSdpBlowLandedSound, 0, position.x, position.y, position.z);
    }
    return landed;
}

// Without a model a motion counts as ended, so states waiting on it move on instead of hanging.
bool SDPBoss::MotionEnded()
{
    return model == nullptr || !model->IsMotionPlaying(0);
}

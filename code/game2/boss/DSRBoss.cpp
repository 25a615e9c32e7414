// The close-range twin's class: its tuning, its parts, the answers it gives the enemy base, the pair rules
// read through its twin, its attack choice, its hits and the calling-off of its attacks. Its states are in
// DSRBossStates.cpp.
#include "game2/boss/DSRBoss.h"

#include <cmath>
#include <span>

#include "game2/actor/ActorModelServices.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/boss/DSLBoss.h"
#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/BossTables.h"
#include "game2/boss/common/MashPrompt.h"
#include "game2/chrfx/DestBuster.h"
#include "game2/chrfx/DestMunt.h"
#include "game2/chrfx/DestRevive.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/effect/EyeBlur.h"
#include "game2/effect/MetalElect.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/util/GameRandom.h"

namespace {

// The last number of a row is its motion. Motions 43, 44, 45, 49 and 57 come back in UpdateAttack,
// where they pick the sound or effect of a hit.
constexpr AttackRow kDsrAttackRows[] = {
    {15.0f, 1.5707964f, 0.5f, 2.0f, 1, 43},   {15.0f, 1.5707964f, 0.5f, 2.0f, 1, 44},
    {20.0f, 1.5707964f, 1.0f, 5.0f, 258, 45}, {15.0f, 1.5707964f, 0.5f, 3.0f, 513, 49},
    {20.0f, 3.1415927f, 3.0f, 30.0f, 4, 57},  {20.0f, 1.5707964f, 1.0f, 5.0f, 2, 14},
};
constexpr AttackTable kDsrAttacks{kDsrAttackRows};

// Pairs of voice kind and sound id, so kind 4 answers with 1777. GetVoiceSoundId looks them up
// here.
constexpr VoiceEntry kDsrVoices[] = {{1, 1780}, {2, 1781}, {3, 1782}, {4, 1777}, {5, 1778},
                                     {6, 1779}, {7, 1805}, {8, 1808}, {9, 1809}};

// Tuning by difficulty 0, 1 and 2; any other keeps the enemy base's.
struct DsrTuning {
    uint8_t bindPresses;
    // The damage pair goes to SetDamageGauge and the stun pair to SetGuardGauge; bindPresses goes
    // to SetBladeLock with the fixed bind time.
    float damage, damageDecay, stun, stunDecay;
};
constexpr DsrTuning kDsrTunings[3] = {
    {4, 25.0f, 0.02f, 10.0f, 0.01f}, {5, 27.0f, 0.02f, 10.0f, 0.01f}, {6, 30.0f, 0.025f, 12.0f, 0.01f}};
constexpr int32_t kDsrBindTime = 24000;
// Near and middle split the attack choice in StartAttack: below 18 a combo or sparks, from 18 up
// to 40 a beam or a dash, and from 40 on a draw that may choose nothing.
constexpr float kDsrNear = 18.0f;
constexpr float kDsrMiddle = 40.0f;
constexpr float kDsrTolerance = 40.0f;
constexpr float kDsrLockOnRange = 600.0f;
constexpr int32_t kDsrCalmChance = 20;
constexpr int32_t kDsrPressedChance = 40;
// A share of maxLife, used twice: Think raises the attack chance at or below it, and StartAttack
// allows the joint attack once either twin is there.
constexpr float kDsrLowLife = 0.3f;
constexpr uint32_t kDsrEyeColour = 0xFF1E1EFFu;
constexpr int32_t kDsrCooldownStep = 100;
// The grab: its reach from the sight point, its cone, the hit and the cooldown it leaves in any case.
constexpr float kDsrGrabReach = 27.0f;
constexpr float kDsrGrabCone = 0.7853982f;
constexpr float kDsrGrabDamage = 3.0f;
constexpr int32_t kDsrGrabReaction = 790;
constexpr uint32_t kDsrGrabFlags = 128;
constexpr int32_t kDsrGrabCooldown = 24000;
// The player's motions of the grab: the reaction itself and its generic motions 158 to 161.
constexpr int32_t kDsrHeldMotion = 790;
// These are generic numbers and must pass through SetMotionNumber before comparison, unlike the
// reaction 790, which is compared as it stands.
constexpr int32_t kDsrHeldGeneric[] = {158, 159, 160, 161};
constexpr TwinBeamDamage kDsrBeamDamage{1.5f, 0.1f, 2.5f, 1000.0f};
constexpr int32_t kDsrComboHitSound = 1812;
constexpr int32_t kDsrComboEndHitSound = 1811;
constexpr int32_t kDsrDashHitSound = 1813;
constexpr int32_t kDsrCounterMotion = 49;

bool DsrInList(int32_t value, std::span<const int32_t> list)
{
    for (const int32_t entry : list)
        if (entry == value)
            return true;
    return false;
}

void PlayDsrSound(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(sound, 0);
}

// The player is out of the grab: none of its grab motions plays.
bool DsrPlayerFree(Actor* player)
{
    // A missing player counts as free, so the prompt does not stay on screen with nobody left to
    // answer it.
    if (player == nullptr)
        return true;
    if (player->motionId == kDsrHeldMotion)
        return false;
    EnemyPlayer& hero = GetEnemyPlayer();
    for (const int32_t generic : kDsrHeldGeneric)
        if (player->motionId == hero.SetMotionNumber(generic))
            return false;
    return true;
}

} // namespace

DSRBoss::DSRBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    idealDistance = kDsrNear;
    closeRange = kDsrNear;
    distanceTolerance = kDsrTolerance;
}

DSRBoss::~DSRBoss()
{
    ReleaseParts();
    // The link is cut from both ends. The check makes sure the partner still points here, so a
    // link it has since made to another twin is left alone.
    if (partner != nullptr && partner->partner == this)
        partner->partner = nullptr;
    partner = nullptr;
}

bool DSRBoss::LoadResources()
{
    EnemyBase::LoadResources();
    // The slot numbers must match the values handed to ChangeState: slot 8 is what the machine
    // runs for a death, kCombo what StartAttack asks for. Entries with an ampersand are this
    // boss's own state objects.
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &dsrIdleState}, {2, &dsrPursuitState},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, &dsrDamageState},
                  {6, &dsrAvoidState}, {7, &dsrGuardState}, {8, &dsrDeathState}, {9, CmTuba::Instance()},
                  {kCombo, &dsrComboState}, {kBeam, &dsrBeamState}, {kSpark, &dsrSparkState},
                  {kBuster, &dsrBusterState}, {kMunt, &dsrMuntState}, {kFlightAtk, &dsrFlightAtkState},
                  {kRestore, &dsrRestoreState}, {kRevive, &dsrReviveState}, {kAirMove, &dslAirMoveState}},
                 kBankStart);
    pursuitDistance = kDsrMiddle;
    const int32_t level = ProgressOptions::GameLevel();
    if (level >= 0 && level <= 2) {
        const DsrTuning& tuning = kDsrTunings[level];
        SetBladeLock(kDsrBindTime, tuning.bindPresses);
        SetDamageGauge(tuning.damage, tuning.damageDecay);
        SetGuardGauge(tuning.stun, tuning.stunDecay);
    }
    SetFinisherHitsForKnockdown(3);
    SetAttackChance(kDsrCalmChance);
    SetGuardChance(20);
    lockOnRange = kDsrLockOnRange;
    SetUpParts();
    return true;
}

void DSRBoss::SetUpParts()
{
    // Without a model both nodes become null, and the eye glow below is then not spawned.
    eyeNode = model != nullptr ? model->FindNodeByName("EYE") : nullptr;
    twin.beamNode = model != nullptr ? model->FindNodeByName("BEAM") : nullptr;
    if (sparkArcs.Live() == nullptr)
        sparkArcs.Hold(MetalElect::Create());
    // A glow that is still live is kept and just moved to the newly found node, so setting up
    // again does not add a second one.
    if (EyeBlur* eye = twin.eyeGlow.Live())
        eye->node = eyeNode;
    else if (eyeNode != nullptr)
        twin.eyeGlow.Hold(EyeBlur::Spawn(eyeNode, -1.0f, kDsrEyeColour));
}

void DSRBoss::ReleaseParts()
{
    // Reached from both Unload and the destructor, so it can run twice for one boss and must keep
    // working on handles that are already empty.
    sparkArcs.Kill();
    twin.eyeGlow.Kill();
    eyeBeam.Kill();
    twin.reviveGlow.Kill();
}

bool DSRBoss::Unload()
{
    ReleaseParts();
    MashPrompt::Close();
    return EnemyBase::Unload();
}

bool DSRBoss::Think()
{
    // Done before the base's Think, so the prompt closes even on updates where the base returns
    // false and the rest is skipped.
    if (MashPrompt::IsShowing() && DsrPlayerFree(GetEnemyPlayer().Body()))
        MashPrompt::Close();
    if (!EnemyBase::Think())
        return false;
    // The arena data sits in the partner, so this twin's zone is looked up there; with no partner
    // it is zone 0.
    twin.SetOwnZone(partner != nullptr ? partner->arena.ZoneOf(position) : 0);
    // The aim point follows the player's head while motion 50 plays and stays put once it ends.
    // That fixes the line of the beam before motion 51 fires it.
    if (motionId == 50)
        if (Actor* player = GetEnemyPlayer().Body())
            beamAimPoint = *player->GetHeadPositionRef();
    // Counts down by 100 without going below zero: 250 becomes 150, then 50, then 0. The exact
    // zero matters, because the revive checks compare with it.
    twin.restoreCooldown = twin.restoreCooldown > kDsrCooldownStep ? twin.restoreCooldown - kDsrCooldownStep : 0;
    // The chance doubles from 20 to 40 when the partner is down or life is low. With a maxLife of
    // 1000 that is 300 or less.
    attackChance = PartnerDown() || life <= kDsrLowLife * maxLife ? kDsrPressedChance : kDsrCalmChance;
    return true;
}

bool DSRBoss::IsBusyMotion()
{
    static constexpr int32_t kBusy[] = {43, 44, 46, 47, 49, 50, 51, 53, 54, 56, 57};
    return DsrInList(motionId, kBusy);
}

void DSRBoss::HookB()
{
    // Starts the bind scene; the throw that follows comes from OnMiniDemoEnd.
    StartMiniDemo(kBindSceneIndex, kBindScene, 0, 0);
}

int32_t DSRBoss::GetAttackIndex(int32_t motion)
{
    return kDsrAttacks.RowOfMotion(motion);
}

float DSRBoss::GetTableValue(int32_t row, int32_t column)
{
    return kDsrAttacks.Value(row, column);
}

bool DSRBoss::CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit)
{
    // Motions 63 to 67, both ends included, refuse any hit before the base's own rules are asked.
    if (motionId >= 63 && motionId <= 67)
        return false;
    return EnemyBase::CanBeHit(attackId, repeatFlag, downedHit);
}

bool DSRBoss::GetAimPoint(Vec3* out)
{
    // The point is the anchor of the joint attack's ball, which the partner holds. Without a live
    // ball the answer is false and the output is not written.
    DestBuster* ball = partner != nullptr ? partner->busterBall.Live() : nullptr;
    if (ball == nullptr)
        return false;
    *out = ball->anchor;
    return true;
}

void DSRBoss::OnMiniDemoEnd()
{
    ThrowAfterTwinBind(*this);
}

int32_t DSRBoss::GetVoiceSoundId(int32_t voiceKind)
{
    return VoiceFor(kDsrVoices, voiceKind);
}

int32_t DSRBoss::GetFlinchWindow()
{
    const int32_t state = machine.currentIndex;
    // The state is tested before the motion, so the motion table below applies just to states not
    // answered here. The range test relies on the roles from idle to side move having consecutive
    // numbers.
    if (state >= kEnemyRoleIdle && state <= kEnemyRoleSideMove)
        return 20000;
    if (state == kEnemyRoleDamage)
        return 4000;
    if (state == kEnemyRoleAvoid)
        return 0;
    if (state == kEnemyRoleGuard || state == kEnemyRoleBladeLock)
        return 2000;
    switch (motionId) {
    case 6:
    case 60:
    case 62:
    case 68: return 0;
    case 48: return 20000;
    case 50:
    case 51:
    case 52:
    case 58: return 24000;
    case 55: return 30000;
    case 59: return 12000;
    // For any other motion the window opens late in an attack: motion 43 gives 0 in phase 2 and
    // 12000 from phase 3 on.
    default: return GetAttackPhase() >= 3 ? 12000 : 0;
    }
}

void DSRBoss::OnKilled()
{
    FadeTwinEye(twin, false);
    flags &= ~kActorLockable;
}

bool DSRBoss::FeedsDamageGauge()
{
    // While both twins are in the joint attack, hits do not fill the gauge. If just one of them is
    // in it, the base decides as usual.
    if (partner != nullptr && machine.currentIndex == kBuster && partner->machine.currentIndex == DSLBoss::kBuster)
        return false;
    return EnemyBase::FeedsDamageGauge();
}

void DSRBoss::UpdateBoneEffectTarget()
{
    Model* drawn = GetActiveModel();
    if (drawn == nullptr || drawn->boneEffects == nullptr)
        return;
    ActorModelServices& services = GetActorModelServices();
    const bool on = IsInterruptible();
    services.SwitchBoneEffects(*drawn, on, on);
    // During the beam the effects aim at the stored point, the same one the beam uses, and not at
    // the player's present head position.
    if (motionId == 50 || motionId == 51) {
        services.AimBoneEffects(*drawn, beamAimPoint);
        return;
    }
    if (Actor* player = GetEnemyPlayer().Body())
        services.AimBoneEffects(*drawn, *player->GetHeadPositionRef());
}

// --- hits and follow-up ---

void DSRBoss::AfterStateUpdate()
{
    twin.reviveGlow.Live();
    // The beam belongs to motion 51. Whenever another motion plays, by a normal end or an
    // interruption, the beam is told to finish.
    if (GenBeam* beam = eyeBeam.Live())
        if (motionId != 51)
            beam->Finish();
}

bool DSRBoss::OnFlinch()
{
    if (GenBeam* beam = eyeBeam.Live())
        beam->Finish();
    // The beam is first told to finish and then let go, so the boss no longer tracks it while it
    // winds down. ReleaseParts uses Kill instead.
    eyeBeam.Clear();
    if (DestRevive* glow = twin.reviveGlow.Live())
        glow->Stop();
    twin.reviveGlow.Clear();
    if (partner == nullptr)
        return true;
    // A flinch of one twin breaks the joint attack for both, but the partner is sent to idle just
    // when it is really taking part.
    if (machine.currentIndex == kBuster && partner->machine.currentIndex == DSLBoss::kBuster)
        partner->ChangeState(kEnemyRoleIdle);
    // Not tied to the state check above: any live ball of the partner ends its charge and explodes
    // when this twin flinches.
    if (DestBuster* ball = partner->busterBall.Live()) {
        ball->EndCharge();
        ball->Explode();
    }
    partner->busterBall.Clear();
    return true;
}

void DSRBoss::GrabHit(Actor* player, bool canHit)
{
    // Testing canHit here also covers a missing player, since UpdateAttack sets it false then; the
    // player is first used below this line.
    if (motionId != kGrabMotion || sparkArcs.Live() == nullptr || !canHit)
        return;
    const Vec3 sight = *GetNavelPositionRef();
    const Vec3 target = *player->GetNavelPositionRef();
    const float dx = target.x - sight.x, dy = target.y - sight.y, dz = target.z - sight.z;
    // Strictly nearer than the reach: a player at exactly 27 is missed. The distance is taken in
    // three dimensions, so height counts too.
    if (!(std::sqrt(dx * dx + dy * dy + dz * dz) < kDsrGrabReach) ||
        !DirectionWithinCone(sight, target, kDsrGrabCone, rotation.y))
        return;
    const bool held = player->ReceiveDamage(kDsrGrabDamage, kDsrGrabReaction, 0, 0, 0.0f, kDsrGrabFlags,
                                            YawDirection(0.0f), false, this);
    // Set once the player was in reach and inside the cone, whether or not the hit took hold. A
    // grab that misses leaves the cooldown alone.
    attackCooldown = kDsrGrabCooldown;
    if (!held)
        return;
    MashPrompt::Run();
    downTimer = 0;
}

bool DSRBoss::UpdateAttack()
{
    Actor* player = GetEnemyPlayer().Body();
    // Worked out once per update and shared by the grab, the beam and the blows, so all three
    // judge the player by the same answer.
    const bool canHit = player != nullptr && player->CanBeHit(motionId, 0, false);
    GrabHit(player, canHit);
    // The beam is tested even when the player cannot be hit, because the call also takes the
    // partner and receives canHit to tell the cases apart.
    if (GenBeam* beam = eyeBeam.Live())
        if (TwinEyeBeamHits(*this, *beam, partner, DSLBoss::kKind, canHit, kDsrBeamDamage))
            eyeBeam.Clear();
    if (!canHit)
        return false;
    const bool hit = HitTargets();
    if (!hit)
        return false;
    // The effect or sound depends on the motion that landed. The return value speaks for
    // HitTargets alone: a grab or a beam hit does not make it true.
    if (motionId == kDsrCounterMotion)
        DestMunt::Create(*GetNavelPositionRef(), rotation.y);
    else if (motionId == 43 || motionId == 44)
        PlayDsrSound(kDsrComboHitSound);
    else if (motionId == 45)
        PlayDsrSound(kDsrComboEndHitSound);
    else if (motionId == 57)
        PlayDsrSound(kDsrDashHitSound);
    return true;
}

// --- the pair rules ---

bool DSRBoss::PartnerDown() const
{
    return IsTwinDown(partner);
}

bool DSRBoss::SameZoneAsPartner() const
{
    return partner != nullptr && TwinsInSameZone(twin, partner->twin);
}

int32_t DSRBoss::PlayerZone() const
{
    // The partner keeps track of the player's zone for both twins; without it the answer is zone
    // 0.
    return partner != nullptr ? partner->playerZone : 0;
}

bool DSRBoss::PlayerInZoneGroup(int32_t zone) const
{
    // Zones 0 to 2 form one group, 4 and 5 another, and 3 stands alone. A player in 1 matches zone
    // 2, while a player in 2 does not match 3. Zones above 5 match nothing.
    const int32_t player = PlayerZone();
    const auto front = [](int32_t z) { return z >= 0 && z <= 2; };
    const auto back = [](int32_t z) { return z == 4 || z == 5; };
    return (front(player) && front(zone)) || (back(player) && back(zone)) || (player == 3 && zone == 3);
}

bool DSRBoss::TryPreemptAction()
{
    if (!PartnerDown() || twin.restoreCooldown != 0)
        return false;
    // A down partner shares a zone or not: one of the two always applies.
    ChangeState(SameZoneAsPartner() ? kRestore : kAirMove);
    return true;
}

void DSRBoss::StartAttack()
{
    // The choices run by rank: reviving the partner, then the joint attack, then an attack by
    // distance.
    if (PartnerDown() && twin.restoreCooldown == 0) {
        ChangeState(kRestore);
        return;
    }
    // ChooseBusterPoint comes last in the condition, so a point is chosen just when a partner
    // exists and one twin is low on life. The partner's ball needs that point on entry.
    if (partner != nullptr &&
        (life <= kDsrLowLife * maxLife || partner->life <= kDsrLowLife * partner->maxLife) &&
        partner->ChooseBusterPoint(false)) {
        ChangeState(kBuster);
        partner->ChangeState(DSLBoss::kBuster);
        return;
    }
    if (distToPlayer < closeRange) {
        ChangeState(GameRandom::Below(2) == 0 ? kCombo : kSpark);
        return;
    }
    if (distToPlayer < pursuitDistance) {
        ChangeState(GameRandom::Below(2) == 0 ? kBeam : kFlightAtk);
        return;
    }
    // A third of the time it chooses nothing: the calling state runs on and asks again.
    switch (GameRandom::Below(3)) {
    case 0: ChangeState(kBeam); break;
    case 1: ChangeState(kFlightAtk); break;
    default: break;
    }
}

Vec3 DSRBoss::ChooseFlightTarget()
{
    // The zones come from the partner's arena, so without it the target is the present position.
    if (partner == nullptr)
        return position;
    // When a revive is due the flight goes to the down twin's zone, which lets TryPreemptAction
    // choose the walk after landing. Otherwise it follows the player's zone.
    const int32_t zone = PartnerDown() && twin.restoreCooldown == 0 ? partner->twin.ownZone : partner->playerZone;
    return partner->arena.ZoneTarget(flightBox, zone, playerPosition.x);
}

// --- the deciding steps ---

bool DSRBoss::AttackCheck()
{
    // The attack roll comes first, and the player must then be in this very zone; sharing a zone
    // group is not enough.
    if (!RollAttack() || PlayerZone() != twin.ownZone)
        return false;
    Actor* player = GetEnemyPlayer().Body();
    return player == nullptr || !player->IsRecoveryMotion();
}

bool DSRBoss::StepAttack(int32_t near, bool nearOnly)
{
    if (!AttackCheck())
        return false;
    // Out of close range the dash bridges the gap, unless the caller allows near attacks only, in
    // which case nothing is chosen and the next step gets its turn.
    if (distToPlayer >= closeRange) {
        if (nearOnly)
            return false;
        ChangeState(kFlightAtk);
        return true;
    }
    // A caller can name the near attack; a negative value leaves it to an even draw. So -1 gives
    // the combo or the sparks, and kMunt gives kMunt.
    ChangeState(near >= 0 ? near : GameRandom::Below(2) == 0 ? kCombo : kSpark);
    return true;
}

bool DSRBoss::StepGuard()
{
    if (!RollGuard())
        return false;
    ChangeState(kEnemyRoleGuard);
    return true;
}

void DSRBoss::StepZone(bool idleWhileRecovering)
{
    // Must come before the group test: a zone above 5 belongs to no group and would otherwise
    // always send the boss flying.
    if (PlayerZone() > 5) {
        ChangeState(kBeam);
        return;
    }
    if (!PlayerInZoneGroup(twin.ownZone)) {
        ChangeState(kAirMove);
        return;
    }
    Actor* player = GetEnemyPlayer().Body();
    const bool recovering = player != nullptr && player->IsRecoveryMotion();
    ChangeState(idleWhileRecovering && recovering ? kEnemyRoleIdle : kEnemyRolePursuit);
}

void DSRBoss::Decide(int32_t near, bool guard, bool nearOnly, bool idleWhileRecovering)
{
    // The order is the priority. A step that returns true has already changed the state, so none
    // of the later ones may run after it.
    if (TryPreemptAction() || StepAttack(near, nearOnly))
        return;
    if (guard && StepGuard())
        return;
    StepZone(idleWhileRecovering);
}

bool DSRBoss::MotionEnded()
{
    // Without a model the motion counts as ended, so states that wait for an ending still move on.
    return model == nullptr || !model->IsMotionPlaying(0);
}

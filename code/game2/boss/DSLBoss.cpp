// The beam twin's class: its tuning, the pair's link, its parts and arena, the answers it gives the enemy
// base, the pair rules and its attack choice. Its hits and effect follow-up are in DSLBossHits.cpp, its
// states in DSLBossStates.cpp.
#include "game2/boss/DSLBoss.h"

#include <cmath>
#include <span>

#include "game2/actor/ActorList.h"
#include "game2/actor/ActorModelServices.h"
#include "game2/actor/ActorPadMover.h"
#include "game2/boss/DSRBoss.h"
#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/BossTables.h"
#include "game2/boss/common/TwinMoves.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/DestBuster.h"
#include "game2/chrfx/DestCanon.h"
#include "game2/chrfx/DestRevive.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/EyeBlur.h"
#include "game2/effect/MetalElect.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr AttackRow kDslAttackRows[] = {
    {15.0f, 1.5707964f, 0.0f, 3.0f, 513, 46},
    {20.0f, 3.1415927f, 3.0f, 30.0f, 4, 57},
    {20.0f, 1.5707964f, 1.0f, 5.0f, 2, 14},
};
constexpr AttackTable kDslAttacks{kDslAttackRows};

constexpr VoiceEntry kDslVoices[] = {{1, 1780}, {2, 1781}, {3, 1782}, {4, 1777}, {5, 1778},
                                     {6, 1779}, {7, 1805}, {8, 1808}, {9, 1809}};

// Tuning: difficulty 0, then every other.
constexpr float kDslDamageGauge[2] = {20.0f, 25.0f};
constexpr float kDslStunGauge[2] = {8.0f, 10.0f};
constexpr float kDslGaugeDecay = 0.005f;
constexpr int32_t kDslBindTime = 24000;
constexpr uint8_t kDslBindPresses = 5;
constexpr float kDslLockOnRange = 600.0f;
constexpr int32_t kDslCalmChance = 15;
constexpr int32_t kDslPressedChance = 40;
// A share of maxLife, and the comparison includes the limit: with 200 life the boss counts as low
// from 60 downward.
constexpr float kDslLowLife = 0.3f;
// A joint-attack point must lie this far from both twins, and the lines from their beam nodes to it raised
// by the ball's lift must be free.
constexpr float kDslBusterClearance = 25.0f;
constexpr float kDslBusterLift = 25.0f;
// The player's and the partner's states in which it may join a joint attack, and this boss's own free states.
constexpr int32_t kDslJoinStates[] = {1, 2, 3, 4, 6, 7, 11, 13};
// Indexes into the bank filled in LoadResources: idle, pursuit, distance keeping, side move, avoid
// and guard. Damage (5), death (8) and the attacks from 11 up are left out, so no ball point is
// chosen in them unless the caller passes anyState.
constexpr int32_t kDslFreeStates[] = {1, 2, 3, 4, 6, 7};
constexpr uint32_t kDslEyeColour = 0xFFFF1E1Eu;
constexpr int32_t kDslArenaSlots = 1;
// Taken off both cooldowns by each Think that gets past the base's check. The 260000 of
// kBusterCooldown therefore runs out after 2600 such thinks.
constexpr int32_t kDslCooldownStep = 100;

bool DslInList(int32_t value, std::span<const int32_t> list)
{
    for (const int32_t entry : list)
        if (entry == value)
            return true;
    return false;
}

float DslDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

DSLBoss::DSLBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    idealDistance = 80.0f;
}

DSLBoss::~DSLBoss()
{
    ReleaseParts();
    // The twin's link is cleared only while it still points here, so a link it has since made to
    // another boss survives.
    if (partner != nullptr && partner->partner == this)
        partner->partner = nullptr;
    partner = nullptr;
}

bool DSLBoss::LoadResources()
{
    EnemyBase::LoadResources();
    // ChangeState takes these indexes, so each entry must stay at the number its constant or role
    // name gives. Slots 1, 5 to 8 and 11 to 20 point at state objects embedded in this boss and
    // live exactly as long as it does; the others come from Instance().
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &dslIdleState}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, &dslDamageState},
                  {6, &dslAvoidState}, {7, &dslGuardState}, {8, &dslDeathState}, {9, CmTuba::Instance()},
                  {kBeam, &dslBeamState}, {kSpark, &dslSparkState}, {kCanon, &dslCanonState},
                  {kBuster, &dslBusterState}, {kMunt, &dslMuntState}, {kFlightAtk, &dslFlightAtkState},
                  {kRestore, &dslRestoreState}, {kRevive, &dslReviveState}, {kAirMove, &dslAirMoveState},
                  {kAtkPosMove, &dslAtkPosMoveState}},
                 kBankStart);
    // Picks the column of the two gauge tables: level 0 gives 20 for damage and 8 for guard, any
    // other level gives 25 and 10.
    const int32_t tier = ProgressOptions::GameLevel() == 0 ? 0 : 1;
    SetAttackChance(kDslCalmChance);
    SetGuardChance(20);
    SetBladeLock(kDslBindTime, kDslBindPresses);
    SetFinisherHitsForKnockdown(3);
    SetDamageGauge(kDslDamageGauge[tier], kDslGaugeDecay);
    SetGuardGauge(kDslStunGauge[tier], kDslGaugeDecay);
    lockOnRange = kDslLockOnRange;

    // Both directions are linked at once, so neither twin ever sees a half-made pair from here.
    // When no twin is in the actor list, partner stays null and the boss fights alone.
    if (partner == nullptr)
        if (auto* twinBoss = dynamic_cast<DSRBoss*>(ActorList::FindFirstOfKind(DSRBoss::kKind))) {
            partner = twinBoss;
            twinBoss->partner = this;
        }
    SetUpParts();
    if (areaInfoModel == nullptr) {
        const EffectImage image = FindEffectImage("AreaInfo.GM2");
        TakeArenaModel(CreateProjectileModel(image.data, image.size, kDslArenaSlots));
    }
    firstFlightPending = 1;
    return true;
}

void DSLBoss::SetUpParts()
{
    // Without a model, or without a node of that name, the pointer is null; NodeAt then answers
    // with the sight point, so users of the wrists need no check of their own.
    wristRNode = model != nullptr ? model->FindNodeByName("WRISTR") : nullptr;
    wristLNode = model != nullptr ? model->FindNodeByName("WRISTL") : nullptr;
    eyeNode = model != nullptr ? model->FindNodeByName("EYE") : nullptr;
    twin.beamNode = model != nullptr ? model->FindNodeByName("BEAM") : nullptr;
    // The test for a live task lets this method run again without stacking a second set of arcs on
    // the first.
    if (sparkArcs.Live() == nullptr)
        sparkArcs.Hold(MetalElect::Create());
    // A glow that already lives is moved to the node just found, since its old node may belong to
    // a previous model. A new one is spawned only when there is an eye to attach it to.
    if (EyeBlur* eye = twin.eyeGlow.Live())
        eye->node = eyeNode;
    else if (eyeNode != nullptr)
        twin.eyeGlow.Hold(EyeBlur::Spawn(eyeNode, -1.0f, kDslEyeColour));
}

// Ownership passes to the boss: the model is released when another replaces it or when the parts
// are released. A null model is ignored and leaves the arena as it was. The argument must not be
// the model already held, because the held one is released before the new one is read.
void DSLBoss::TakeArenaModel(Model* arenaModel)
{
    if (arenaModel == nullptr)
        return;
    if (areaInfoModel != nullptr)
        Model::Release(areaInfoModel);
    areaInfoModel = arenaModel;
    arena.ReadBoxes(areaInfoModel);
}

void DSLBoss::ReleaseParts()
{
    sparkArcs.Kill();
    twin.eyeGlow.Kill();
    canonBall.Kill();
    eyeBeam.Kill();
    twin.reviveGlow.Kill();
    busterBall.Kill();
    if (areaInfoModel != nullptr)
        Model::Release(areaInfoModel);
    // Unload and the destructor both come through here, so the pointer is cleared; otherwise the
    // second pass would release the same model twice.
    areaInfoModel = nullptr;
}

bool DSLBoss::Unload()
{
    // Goes before the base's unload because the eye glow holds a pointer to a node of the boss's
    // model.
    ReleaseParts();
    return EnemyBase::Unload();
}

bool DSLBoss::Think()
{
    // When the base declines to think, everything below stands still too: zones, cooldowns and
    // attack chance keep their last values.
    if (!EnemyBase::Think())
        return false;
    // Both zones are refreshed before the states decide anything with them: the player's orders
    // the ball points and steers roaming flights, the boss's own is compared with its twin's for
    // the revive.
    playerZone = arena.ZoneOf(playerPosition);
    twin.SetOwnZone(arena.ZoneOf(position));
    // The aim point follows the player's head during motion 47 only. In motion 48, when the beam
    // is out, this refresh has stopped and UpdateBoneEffectTarget goes on using the stored point.
    if (motionId == 47)
        if (Actor* player = GetEnemyPlayer().Body())
            beamAimPoint = *player->GetHeadPositionRef();
    // Counts down and stops at exactly zero, for example 250, 150, 50, 0. The pair rules test for
    // equality with zero, so a negative value would block them for good.
    busterCooldown = busterCooldown > kDslCooldownStep ? busterCooldown - kDslCooldownStep : 0;
    twin.restoreCooldown = twin.restoreCooldown > kDslCooldownStep ? twin.restoreCooldown - kDslCooldownStep : 0;
    // Worked out afresh each think, so a value set elsewhere lasts only until the next one. A twin
    // that is down or own life at 60 of 200 raises the chance from 15 to 40; the twin's low life
    // alone does not.
    attackChance = PartnerDown() || life <= kDslLowLife * maxLife ? kDslPressedChance : kDslCalmChance;
    return true;
}

bool DSLBoss::RequestReaction2()
{
    ChangeState(kBeam);
    return true;
}

bool DSLBoss::IsBusyMotion()
{
    // The list is not a closed run: 45, 49, 52 and 55 lie between its entries and do not count as
    // busy.
    static constexpr int32_t kBusy[] = {43, 44, 46, 47, 48, 50, 51, 53, 54, 56, 57};
    return DslInList(motionId, kBusy);
}

void DSLBoss::HookB()
{
    StartMiniDemo(0, kBindScene, 0, 0);
}

int32_t DSLBoss::GetAttackIndex(int32_t motion)
{
    return kDslAttacks.RowOfMotion(motion);
}

float DSLBoss::GetTableValue(int32_t row, int32_t column)
{
    return kDslAttacks.Value(row, column);
}

bool DSLBoss::CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit)
{
    // Both ends are included. 67 is the landing motion in which UpdateAttack crushes objects, so
    // the boss cannot be hit while it does that.
    if (motionId >= 63 && motionId <= 67)
        return false;
    return EnemyBase::CanBeHit(attackId, repeatFlag, downedHit);
}

bool DSLBoss::GetAimPoint(Vec3* out)
{
    // Gives the ball's anchor, the same point the pull draws toward, and not its current position.
    // Without a ball, out is left untouched.
    DestBuster* ball = busterBall.Live();
    if (ball == nullptr)
        return false;
    *out = ball->anchor;
    return true;
}

void DSLBoss::OnMiniDemoEnd()
{
    ThrowAfterTwinBind(*this);
}

int32_t DSLBoss::GetVoiceSoundId(int32_t voiceKind)
{
    return VoiceFor(kDslVoices, voiceKind);
}

// The state decides first and the motion only when no state matched. In idle the answer is 20000
// whatever motion plays, while in the beam state motion 48 gives 24000. A motion outside the list
// gives 12000 from attack phase 3 on and 0 before it.
int32_t DSLBoss::GetFlinchWindow()
{
    const int32_t state = machine.currentIndex;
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
    case 45: return 20000;
    case 47:
    case 48:
    case 49:
    case 52:
    case 58: return 24000;
    case 55: return 28000;
    case 50:
    case 51:
    case 59: return 12000;
    default: return GetAttackPhase() >= 3 ? 12000 : 0;
    }
}

void DSLBoss::OnKilled()
{
    FadeTwinEye(twin, false);
    flags &= ~kActorLockable;
}

bool DSLBoss::FeedsDamageGauge()
{
    // The twin's state is compared with this class's number, so both banks must keep the joint
    // attack at index 14. One twin alone in that state still feeds its gauge.
    if (partner != nullptr && machine.currentIndex == kBuster && partner->machine.currentIndex == kBuster)
        return false;
    return EnemyBase::FeedsDamageGauge();
}

bool DSLBoss::IsInterruptible()
{
    // A running mini-demo overrules everything else here unless its state is 10.
    const MiniDemo* demo = MiniDemo::Current();
    if (demo != nullptr && demo->state != 10)
        return false;
    // The beam's two motions count whatever state the machine is in, as the attack states fail the
    // test below.
    if (motionId == 47 || motionId == 48)
        return true;
    const int32_t state = machine.currentIndex;
    return (state >= kEnemyRoleIdle && state <= kEnemyRoleSideMove) || state == kEnemyRoleAvoid ||
           state == kEnemyRoleGuard;
}

void DSLBoss::UpdateBoneEffectTarget()
{
    Model* drawn = GetActiveModel();
    if (drawn == nullptr || drawn->boneEffects == nullptr)
        return;
    ActorModelServices& services = GetActorModelServices();
    const bool on = IsInterruptible();
    services.SwitchBoneEffects(*drawn, on, on);
    // While the beam is prepared and fired the gaze stays on the stored aim point; following the
    // live head would turn the eye away from where the beam goes.
    if (motionId == 47 || motionId == 48) {
        services.AimBoneEffects(*drawn, beamAimPoint);
        return;
    }
    if (Actor* player = GetEnemyPlayer().Body())
        services.AimBoneEffects(*drawn, *player->GetHeadPositionRef());
}

// --- the pair rules ---

bool DSLBoss::PartnerDown() const
{
    // StartAttack and ChooseFlightTarget read the partner directly after a true answer, so this
    // must be false when no twin is linked.
    return IsTwinDown(partner);
}

bool DSLBoss::SameZoneAsPartner() const
{
    return partner != nullptr && TwinsInSameZone(twin, partner->twin);
}

bool DSLBoss::CanRevivePartner() const
{
    return partner != nullptr && TwinsCanRevive(this, twin, partner, partner->twin);
}

// Works in two passes: the first marks every point that is clear of both twins and visible from
// both beam nodes, the second takes the first marked one in the order for the player's zone. Only
// success writes busterPointIndex; a false answer leaves the earlier index in place.
bool DSLBoss::ChooseBusterPoint(bool anyState)
{
    if (busterBall.Live() != nullptr || busterCooldown != 0 || partner == nullptr)
        return false;
    if (!anyState && !DslInList(machine.currentIndex, kDslFreeStates))
        return false;
    const Vec3 ownBeam = TwinBeamOrigin(*this, twin);
    const Vec3 partnerBeam = TwinBeamOrigin(*partner, partner->twin);
    bool usable[TwinArena::kBusterPoints] = {};
    bool any = false;
    for (int32_t i = 0; i < TwinArena::kBusterPoints; ++i) {
        const Vec3& point = arena.busterPoints[i];
        // Written as a negated "greater than", so a point at exactly 25 from either twin is
        // refused as well.
        if (!(DslDistance(point, position) > kDslBusterClearance) ||
            !(DslDistance(point, partner->position) > kDslBusterClearance))
            continue;
        // The rays end at the height the ball is lifted to: for a point at height 10 they are cast
        // to height 35. One blocked ray, from either twin, rules the point out.
        const Vec3 raised = {point.x, point.y + kDslBusterLift, point.z};
        Vec3 hit;
        if (RayCast(ownBeam, raised, &hit) || RayCast(partnerBeam, raised, &hit))
            continue;
        usable[i] = true;
        any = true;
    }
    if (!any)
        return false;
    for (const int32_t index : TwinArena::BusterOrder(playerZone))
        if (usable[index]) {
            busterPointIndex = index;
            return true;
        }
    return false;
}

bool DSLBoss::JointAttackReady()
{
    if (partner == nullptr)
        return false;
    const bool low = life <= kDslLowLife * maxLife || partner->life <= kDslLowLife * partner->maxLife;
    // The order keeps the ray casts for fights where a twin is low. The point is chosen before the
    // partner's state is looked at, so busterPointIndex may change even when the answer is false.
    // Own state is not checked, since anyState is passed.
    return low && ChooseBusterPoint(true) && DslInList(partner->machine.currentIndex, kDslJoinStates);
}

bool DSLBoss::TryPreemptAction()
{
    // Reviving comes before the joint attack. A twin in another zone is flown to first; once both
    // share a zone, a later call can start the revive. If the revive is refused there, the joint
    // attack is still tried.
    if (PartnerDown() && twin.restoreCooldown == 0) {
        if (!SameZoneAsPartner()) {
            ChangeState(kAirMove);
            return true;
        }
        if (CanRevivePartner()) {
            ChangeState(kRestore);
            return true;
        }
    }
    if (JointAttackReady()) {
        ChangeState(kBuster);
        // Both twins enter together, since OnFlinch and FeedsDamageGauge recognise the joint
        // attack by both being in this state.
        partner->ChangeState(kBuster);
        return true;
    }
    return false;
}

void DSLBoss::StartAttack()
{
    // Unlike TryPreemptAction, this neither flies to a twin in another zone nor asks
    // CanRevivePartner; sharing the zone is enough.
    if (PartnerDown() && twin.restoreCooldown == 0 && partner->twin.ownZone == twin.ownZone) {
        ChangeState(kRestore);
        return;
    }
    if (JointAttackReady()) {
        ChangeState(kBuster);
        partner->ChangeState(kBuster);
        return;
    }
    // The dash is offered only inside pursuitDistance and the cannon ball only from closeRange
    // outward, while the beam is possible at any distance. Near and far draw one of two, the
    // middle band one of three.
    if (distToPlayer < closeRange) {
        ChangeState(GameRandom::Below(2) == 0 ? kBeam : kFlightAtk);
        return;
    }
    if (distToPlayer < pursuitDistance) {
        static constexpr int32_t kMiddle[] = {kBeam, kCanon, kFlightAtk};
        ChangeState(kMiddle[GameRandom::Below(3)]);
        return;
    }
    ChangeState(GameRandom::Below(2) == 0 ? kBeam : kCanon);
}

Vec3 DSLBoss::ChooseFlightTarget()
{
    // The same condition under which TryPreemptAction starts a flight, so that flight ends in the
    // twin's zone and not at a roaming place.
    if (PartnerDown() && twin.restoreCooldown == 0)
        return arena.ZoneTarget(flightBox, partner->twin.ownZone, playerPosition.x);
    return arena.RoamTarget(flightBox, playerZone);
}

// --- helpers of the states ---

bool DSLBoss::DebugControlled() const
{
    return reaction != nullptr && reaction->IsRunning();
}

void DSLBoss::PositioningStep()
{
    // Measures the error on either side of the preferred distance. A player who is too close gives
    // at most idealDistance, 80 by default, so with idealDistance below pursuitDistance only a
    // player too far away can start the pursuit.
    const float off = std::fabs(distToPlayer - idealDistance);
    if (idealDistance < pursuitDistance && off > pursuitDistance)
        ChangeState(kEnemyRolePursuit);
    else if (off > distanceTolerance)
        ChangeState(kEnemyRoleMeasureDistance);
    else
        ChangeState(GameRandom::Below(2) == 0 ? kEnemyRoleIdle : kEnemyRoleSideMove);
}

// Each path switches the state exactly once: StartAttack and PositioningStep both end in a
// ChangeState whatever they choose. Callers must not pick another state afterwards.
void DSLBoss::StandardStep(bool debugCheck)
{
    if (debugCheck && DebugControlled()) {
        ChangeState(kEnemyRoleHold);
        return;
    }
    if (RollAttack()) {
        StartAttack();
        return;
    }
    PositioningStep();
}

bool DSLBoss::BreakOffShooting()
{
    if (TryPreemptAction())
        return true;
    if (SameZoneAsPartner() && GameRandom::Below(2) == 0) {
        ChangeState(kEnemyRoleIdle);
        return true;
    }
    if (playerOccluded != 0) {
        ChangeState(kAtkPosMove);
        return true;
    }
    Actor* player = GetEnemyPlayer().Body();
    if (player != nullptr && player->IsRecoveryMotion()) {
        ChangeState(kEnemyRoleIdle);
        return true;
    }
    return false;
}

bool DSLBoss::MotionEnded()
{
    // A missing model counts as an ended motion, so a state waiting for the end does not wait
    // forever.
    return model == nullptr || !model->IsMotionPlaying(0);
}

Vec3 DSLBoss::NodeAt(const ModelNode* node)
{
    if (node == nullptr)
        return *GetNavelPositionRef();
    // The translation sits in the fourth column of the world matrix, one component per row.
    return {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
}

Vec3 DSLBoss::WristMidpoint()
{
    // With one wrist missing, the sight point stands in for it and the result lies halfway between
    // that and the other wrist; with both missing it is the sight point itself.
    const Vec3 r = NodeAt(wristRNode), l = NodeAt(wristLNode);
    return {(r.x + l.x) * 0.5f, (r.y + l.y) * 0.5f, (r.z + l.z) * 0.5f};
}

void DSLBoss::MoveBy(const Vec3& offset)
{
    SetPosition({position.x + offset.x, position.y + offset.y, position.z + offset.z}, 1, 8.0f);
}

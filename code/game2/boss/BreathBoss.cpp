// The breath boss's class: its tuning and parts, its arm capsules, the answers it gives the enemy base, its
// attack choice, the mouth beam with the bind's clash and the reflected beam, the shock waves of its blows,
// its hits on the player and the counter scene. Its states are in BreathBossStates.cpp.
#include "game2/boss/BreathBoss.h"

#include <cmath>

#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/BossTables.h"
#include "game2/chrfx/BigBreath.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/ShockWave.h"
#include "game2/effect/SpeedBlur.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/actor/ActorModelServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/motion/MotionShakeTables.h"
#include "game2/player/PlayerPartNames.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

// Places of the boss's own attack states in the state bank. LoadResources fills them and
// StartAttack picks among them.
enum BreathState : int32_t {
    kBreathBlow = 11,
    kBreathPunch = 12,
    kBreathChop = 13,
    kBreathBeam = 14,
};

// Neither row is used by a motion (GetAttackIndex answers -1); the enemy base may still read them.
constexpr AttackRow kBreathAttackRows[] = {
    {15.0f, 1.5708f, 0.0f, 3.0f, 1, -1},
    {20.0f, 1.5708f, 3.0f, 30.0f, 4, -1},
};
constexpr AttackTable kBreathAttacks{kBreathAttackRows};

constexpr VoiceEntry kBreathVoices[] = {{1, 2289}, {2, 2290}, {3, 2288}, {4, 2286}, {5, 2287}, {6, 2291}};

constexpr const char* kBreathLookMotions[] = {"JB3A00000", "JB3A03020", "JB3A03600", "JB3A03610", "JB3A03620",
                                              "JB3A03630", "JB3A03640", "JB3A03650", "JB3A03820"};

// The shakes of its own blows, under the names of its own motions (the ones its look-at list names too).
constexpr MotionShakeEntry kBreathShakes[] = {
    {"JB3A03500", 52.0f, 11, 1.0f},  {"JB3A03600", 36.0f, 1, 12.0f},  {"JB3A03610", 56.0f, 1, 12.0f},
    {"JB3A03620", 32.0f, 1, 12.0f},  {"JB3A03630", 130.0f, 1, 12.0f}, {"JB3A03640", 128.0f, 1, 12.0f},
    {"JB3A03650", 134.0f, 1, 12.0f},
};

constexpr int32_t kBreathAmbientSound = 2889;
constexpr int32_t kBreathBeamLoopSound = 2277;
constexpr int32_t kBreathBeamEndSound = 2278;
constexpr int32_t kBreathBeamBackSound = 2281;
constexpr int32_t kBreathMouthHitSound = 2280;
constexpr int32_t kBreathBlowHitSound = 2284;
constexpr int32_t kBreathHandSound = 2302;
constexpr int32_t kBreathBeamHitSound = 2279;
constexpr float kBreathBeamSpeed = 8.0f;
constexpr float kBreathBeamWidth = 2.0f;
constexpr float kBreathBindReach = 65.0f;
constexpr float kBreathClashReach = 25.0f;
constexpr float kBreathBeamHitReach = 20.0f;
constexpr float kBreathPush = 2.5f;
constexpr float kBreathDrain = 0.01f;
constexpr uint32_t kBreathBlowFlags = 1028;
constexpr uint32_t kBreathHandFlags = 132;
constexpr uint32_t kBreathCounterFlags = 140;
// Reach from the hand to the player: within 50 the heavier blow of power 120 can land, within 85
// the ordinary one of power 60.
constexpr float kBreathNearBlow = 50.0f;
constexpr float kBreathFarBlow = 85.0f;
constexpr float kBreathCapsuleRadius = 40.0f;
constexpr uint32_t kBreathCapsuleGroup = 2;
// The player's generic motions in which the beam cannot catch its blade.
constexpr int32_t kBreathUncaughtFirst = 144, kBreathUncaughtLast = 151;
constexpr int32_t kBreathUncaughtSecondFirst = 162, kBreathUncaughtSecondLast = 165;

void PlayBreathSound3D(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, 0, at.x, at.y, at.z);
}

float BreathDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Lays a capsule along the forearm. The centre is the midpoint and the half length runs from there
// to the wrist: a wrist at height 10 straight above an elbow at 0 gives centre 5, half length 5
// and an upward direction.
void PlaceArmCapsule(GcCollCapsule& capsule, const Vec3& wrist, const Vec3& elbow)
{
    const Vec3 centre = {(wrist.x + elbow.x) * 0.5f, (wrist.y + elbow.y) * 0.5f, (wrist.z + elbow.z) * 0.5f};
    const Vec3 along = {wrist.x - centre.x, wrist.y - centre.y, wrist.z - centre.z};
    const float half = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
    capsule.capsule.centre = centre;
    // With wrist and elbow on the same point there is no direction to normalise, so up stands in
    // and a division by zero is avoided.
    capsule.capsule.direction = half > 0.0f ? Vec3{along.x / half, along.y / half, along.z / half} : Vec3{0, 1, 0};
    capsule.capsule.halfLength = half;
    capsule.capsule.radius = kBreathCapsuleRadius;
    // Comes last, because the collision tree has to place the capsule by its new shape.
    capsule.Relocate();
}

} // namespace

BreathBoss::BreathBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    idealDistance = 20.0f;
    flags2 |= kActor2NoCulling;
    // A valid starting shape, so the capsules can be inserted into the tree before the first Think
    // has placed them on the arms.
    for (GcCollCapsule& capsule : armCapsules) {
        capsule.capsule.centre = {0.0f, 0.0f, 0.0f};
        capsule.capsule.direction = {0.0f, 1.0f, 0.0f};
        capsule.capsule.halfLength = 30.0f;
        capsule.capsule.radius = 10.0f;
        capsule.SetGroupBits(kBreathCapsuleGroup);
    }
}

BreathBoss::~BreathBoss()
{
    // The capsules are members of the boss, so any still in the collision tree must be unlinked,
    // or the tree would point into freed memory. A null cell marks one that is not in it.
    for (GcCollCapsule& capsule : armCapsules)
        if (capsule.cell != nullptr)
            GcCollCell::Remove(capsule.cell, &capsule);
    breathEmitter.Kill();
    mouthBeam.Kill();
    breathState.blur.Kill();
}

bool BreathBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &idleState}, {5, &damageState}, {8, CmDeath::Instance()},
                  {9, &tubaState}, {kBreathBlow, &breathState}, {kBreathPunch, &punchState},
                  {kBreathChop, &chopState}, {kBreathBeam, &beamState}},
                 kBankStart);
    SetBladeLock(48000, 15);
    SetDamageGauge(35.0f, 0.01f);
    SetGuardGauge(1000.0f, 0.025f);
    SetFinisherHitsForKnockdown(5);
    SetAttackChance(40);
    SetGuardChance(0);
    SetUpParts();
    if (GameSoundSlots* slots = GetGameSoundSlots())
        ambientSound = slots->Play(kBreathAmbientSound, 0);
    return true;
}

// Can be run again: a live breath emitter is pointed at the current mouth node instead of being
// created twice, and capsules that already have a cell are not inserted again.
void BreathBoss::SetUpParts()
{
    if (model != nullptr) {
        model->neverCull = 1;
        model->SetCameraShakeTable(kBreathShakes, int32_t(sizeof kBreathShakes / sizeof kBreathShakes[0]));
    }
    mouthNode = model != nullptr ? model->FindNodeByName("SPIT") : nullptr;
    if (BigBreath* breath = breathEmitter.Live())
        breath->ownerNode = mouthNode;
    else
        breathEmitter.Hold(BigBreath::Create(mouthNode));
    if (g_GcCollWorld != nullptr)
        for (GcCollCapsule& capsule : armCapsules)
            if (capsule.cell == nullptr)
                g_GcCollWorld->tree.Insert(&capsule);
}

bool BreathBoss::Unload()
{
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && ambientSound != 0)
        slots->Stop(ambientSound, 0);
    // Zeroed so that a second Unload does not stop a handle that is no longer this boss's.
    ambientSound = 0;
    breathEmitter.Kill();
    mouthBeam.Kill();
    for (GcCollCapsule& capsule : armCapsules)
        if (capsule.cell != nullptr)
            GcCollCell::Remove(capsule.cell, &capsule);
    return EnemyBase::Unload();
}

bool BreathBoss::Think()
{
    // The hand and nose points are refreshed before the base thinks and even if it then returns
    // false; the arm capsules move only after it succeeds.
    NodeWorldPosition(model, "MFGRRA", &rightHandPos);
    NodeWorldPosition(model, "MFGRLA", &leftHandPos);
    NodeWorldPosition(model, "NOSEA", &nosePos);
    if (!EnemyBase::Think())
        return false;
    const char* wrists[2] = {"WRISTR", "WRISTL"};
    const char* elbows[2] = {"ELBOWR", "ELBOWL"};
    for (int32_t arm = 0; arm < 2; ++arm) {
        Vec3 wrist{}, elbow{};
        // Both joints are needed; if one is missing, that arm's capsule stays where it was.
        if (NodeWorldPosition(model, wrists[arm], &wrist) && NodeWorldPosition(model, elbows[arm], &elbow))
            PlaceArmCapsule(armCapsules[arm], wrist, elbow);
    }
    return true;
}

Vec3 BreathBoss::MouthPosition()
{
    // Starts from the body position, which stands if the node lookup writes nothing.
    Vec3 mouth = position;
    NodeWorldPosition(model, "SPIT", &mouth);
    return mouth;
}

void BreathBoss::HookB()
{
    StartMiniDemo(0, kCounterScene, 1, 0);
    FinishBeam();
}

// Turns the beam back at the boss. Its end starts at the clash point and the beam is aimed at
// beamEnd again, since the blade lock had aimed it at hitPos. AfterStateUpdate then walks the end
// to the mouth and UpdateAttack finishes it there.
void BreathBoss::HookC()
{
    beamEnd = hitPos;
    beamReflected = 1;
    if (GenBeam* beam = mouthBeam.Live())
        beam->target = &beamEnd;
    PlayBreathSound3D(kBreathBeamBackSound, position);
}

// In motions 57 to 63 the nose stands for the boss's position. The pointer leads to a member that
// Think rewrites, so a holder sees it move.
Vec3* BreathBoss::GetPositionRef()
{
    if (motionId >= 57 && motionId <= 63)
        return &nosePos;
    return GetNavelPositionRef();
}

// Asking has an effect: with repeatFlag 1 a successful check arms a cooldown of 1000, even if the
// state test below then refuses the hit. Other hits are refused when their id equals the last one
// taken.
bool BreathBoss::CanBeHit(int32_t attackId, int32_t repeatFlag, bool)
{
    if (repeatFlag == 1) {
        if (hitCooldown > 0)
            return false;
        hitCooldown = 1000;
    } else if (attackId == knockback.lastHitId) {
        return false;
    }
    const int32_t state = machine.currentIndex;
    return state != kEnemyRoleAvoid && state != kEnemyRoleDeath && state != kEnemyRoleFinish;
}

float BreathBoss::GetTableValue(int32_t row, int32_t column)
{
    return kBreathAttacks.Value(row, column);
}

bool BreathBoss::GetAimPoint(Vec3* out)
{
    if (motionId >= 57 && motionId <= 63) {
        *out = nosePos;
        return true;
    }
    ModelNode* head = model != nullptr ? model->FindNodeByName("head") : nullptr;
    if (head == nullptr) {
        *out = *GetNavelPositionRef();
    } else {
        const Mtx34& world = model->GetNodeMatrix(head, true);
        *out = {world.m[0][3] - 20.0f * world.m[0][2], world.m[1][3] - 20.0f * world.m[1][2],
                world.m[2][3] - 20.0f * world.m[2][2]};
    }
    // Keeps the aim point at x -110 or lower: -100 becomes -110, while -130 is left alone. The
    // nose point above returns before this limit.
    if (out->x > -110.0f)
        out->x = -110.0f;
    return true;
}

// The order matters. A reflected beam outranks everything; then motions 58 to 62 stay within their
// own group, with 61 for a finisher. Elsewhere an ordinary hit gives 27, and a finisher gives 57
// below half life or 31 above it.
int32_t BreathBoss::SelectDamageMotion()
{
    if (beamReflected != 0)
        return 43;
    const bool finishing = GetEnemyPlayer().IsFinishAttackMotion();
    if (motionId >= 58 && motionId <= 62)
        return finishing ? 61 : 58 + GameRandom::Below(3);
    if (!finishing)
        return 27;
    return life < maxLife * 0.5f ? 57 : 31;
}

void BreathBoss::OnMiniDemoEnd()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    if (Actor* player = hero.Body()) {
        // The yaw points from the boss to the player, so a living player is turned to face away
        // and the damage direction leads away as well.
        const float yaw = std::atan2(player->position.x - position.x, player->position.z - position.z);
        if (player->life > 0.0f) {
            hero.KnockFlat();
            player->SetYaw(yaw);
        }
        player->ReceiveDamage(10.0f, 0, 0, 0, 0.0f, kBreathCounterFlags, YawDirection(yaw), false, this);
    }
    // Reached without a player too, so the boss does not remain in the state it had during the
    // scene.
    ChangeState(kEnemyRoleIdle);
}

// With even draws, below 60 percent life the blow has 5 chances in 35, the punch 6, and the chop
// and the beam 12 each, because each draw is made only if the one before failed. Above that, the
// punch has 1 in 4 and the chop the rest; the blow and the beam are not used.
void BreathBoss::StartAttack()
{
    if (life < 0.6f * maxLife) {
        if (GameRandom::Below(7) == 0)
            ChangeState(kBreathBlow);
        else if (GameRandom::Below(5) == 0)
            ChangeState(kBreathPunch);
        else
            ChangeState(GameRandom::Below(2) == 0 ? kBreathChop : kBreathBeam);
        return;
    }
    ChangeState(GameRandom::Below(4) == 0 ? kBreathPunch : kBreathChop);
}

int32_t BreathBoss::GetVoiceSoundId(int32_t voiceKind)
{
    return VoiceFor(kBreathVoices, voiceKind);
}

bool BreathBoss::OnFlinch()
{
    FinishBeam();
    return true;
}

void BreathBoss::StartBeam()
{
    // A beam already in the mouth is kept, together with its aim and clash values.
    if (mouthBeam.Live() != nullptr)
        return;
    const GenBeam::Images images =
        GenBeam::FindImages("funnelbeam-flash01.BIN", "funnelbeam-flash02.BIN", "funnelbeam-line01.BIN");
    GenBeam* beam = GenBeam::Create(images, mouthNode, kBreathBeamSpeed, kBreathBeamWidth, 1);
    mouthBeam.Hold(beam);
    if (beam != nullptr) {
        beam->loopSoundId = kBreathBeamLoopSound;
        beam->finishSoundId = kBreathBeamEndSound;
        // It fires when the beam state says so, not when its charge is full.
        beam->autoFire = 0;
        // The beam gets the address of beamEnd, so later changes to that member move its target.
        beam->target = &beamEnd;
    }
    clashTime = 0;
    beamEnd = playerPosition;
    clashSide = 0;
}

void BreathBoss::FinishBeam()
{
    if (GenBeam* beam = mouthBeam.Live())
        beam->Finish();
    // The handle is released once the beam has been told to finish, which leaves room for
    // StartBeam to create another.
    mouthBeam.Clear();
}

// Weights between 0.3 and 0.7 keep the current side, so a wavering blend does not flip it. From
// side 1, a w1 of 0.5 stays 1 and 0.75 gives 2; back at 0.5 it stays 2 until w1 drops under 0.3. A
// full outer layer decides at once.
int32_t BreathBoss::ClashSide(float w0, float w1, float w2, int32_t side)
{
    if (w2 == 1.0f)
        return 2;
    if (w0 == 1.0f || w1 < 0.3f)
        return 1;
    if (w1 > 0.7f)
        return 2;
    return side;
}

void BreathBoss::AfterStateUpdate()
{
    if (GenBeam* beam = mouthBeam.Live()) {
        if (beamReflected != 0) {
            const Vec3 mouth = MouthPosition();
            Vec3 d = {mouth.x - beamEnd.x, mouth.y - beamEnd.y, mouth.z - beamEnd.z};
            const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // At zero length the direction stays zero, so the end does not move and nothing is
            // divided by zero.
            if (length > 0.0f)
                d = {d.x / length, d.y / length, d.z / length};
            beamEnd = {beamEnd.x + d.x * kReflectStep, beamEnd.y + d.y * kReflectStep, beamEnd.z + d.z * kReflectStep};
            beam->target = &beamEnd;
        } else if (machine.currentIndex == kEnemyRoleBladeLock) {
            GetEnemyPlayer().BladeHitPosition(&hitPos);
            beam->HitTestSphere(hitPos, kBreathClashReach, 1);
            beam->target = &hitPos;
            clashTime -= 100;
            // When the hold runs out the side is forgotten, so a side that is still held counts as
            // new and sounds again. The sound thus repeats at the pace of kClashHold, less 100 per
            // update.
            if (clashTime <= 0) {
                clashTime = 0;
                clashSide = 0;
            }
            if (model != nullptr) {
                const int32_t side =
                    ClashSide(model->GetLayerWeight(0), model->GetLayerWeight(1), model->GetLayerWeight(2), clashSide);
                if (side != clashSide) {
                    PlayBreathSound3D(kClashSound, position);
                    clashSide = side;
                    clashTime = kClashHold;
                }
            }
        } else if (beam->state == GenBeam::kCharging) {
            // The aim follows the player only while the beam charges; after that this function
            // leaves the end where it was, which gives the player a chance to step out of the
            // line.
            beamEnd = playerPosition;
            beam->target = &beamEnd;
        }
    }

    if (motionId >= 48 && motionId <= 53 && IsAttackPhase(2)) {
        // Limits the attack phase to one shock wave, on the floor beneath the striking hand: right
        // for motions 48, 49 and 53, left for 50 to 52. Leaving the phase or the motions rearms
        // it.
        if (waveFired == 0) {
            waveFired = 1;
            const bool right = motionId <= 49 || motionId == 53;
            const Vec3& hand = right ? rightHandPos : leftHandPos;
            ShockWave::Spawn({hand.x, 0.0f, hand.z}, {0.0f, 1.0f, 0.0f}, 2.0f, -1.0f, 20);
        }
    } else {
        waveFired = 0;
    }
}

void BreathBoss::NotifyPlayerOfHit()
{
    if (motionId == 22) {
        GetEnemyPlayer().AttackContact(4, this);
        return;
    }
    EnemyBase::NotifyPlayerOfHit();
}

// Tries the breath, the reflected or binding beam, the hand blows and the beam hit in that order.
// A bind or a hand check that applies returns at once, so later attacks are not tried in the same
// call.
bool BreathBoss::UpdateAttack()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    if (player == nullptr)
        return false;
    const bool hittable = player->CanBeHit(motionId, 1, false);
    Vec3 dir = {playerPosition.x - position.x, 0.0f, playerPosition.z - position.z};
    // With the player straight above or below there is no horizontal direction, so a fixed one
    // replaces the division by zero.
    if (std::fabs(dir.x) < 0.0001f && std::fabs(dir.z) < 0.0001f) {
        dir = {1.0f, 0.0f, 0.0f};
    } else {
        const float length = std::sqrt(dir.x * dir.x + dir.z * dir.z);
        dir = {dir.x / length, 0.0f, dir.z / length};
    }
    const Vec3 along = YawDirection(std::atan2(dir.x, dir.z));

    bool blown = false;
    if (motionId == 45) {
        // The push and the battery drain work on every update of motion 45, even while the player
        // cannot be hit; only the damage waits for hittable.
        player->StartKnockback(kBreathPush, 1.0f, dir);
        hero.DrainBatteryFraction(kBreathDrain);
        if (hittable) {
            blown = player->ReceiveDamage(4.0f, 0, 0, 45, 50.0f, kBreathBlowFlags, along, false, this);
            if (blown)
                PlayBreathSound3D(kBreathBlowHitSound, player->position);
        }
    }

    if (GenBeam* beam = mouthBeam.Live()) {
        if (beamReflected != 0) {
            const Vec3 mouth = MouthPosition();
            // One step or less from the mouth counts as arrived, since another full step would
            // overshoot.
            if (BreathDistance(beamEnd, mouth) < kReflectStep) {
                // The state changes before beamReflected is cleared, because SelectDamageMotion
                // answers the reflected beam's motion 43 only while that flag is set.
                ChangeState(kEnemyRoleDamage);
                beamReflected = 0;
                FinishBeam();
                PlayBreathSound3D(kBreathMouthHitSound, mouth);
            }
        } else if (machine.currentIndex != kEnemyRoleBladeLock) {
            const int32_t motion = player->motionId;
            bool uncaught = false;
            // The player's motionId is not generic, so each number goes through SetMotionNumber
            // before it is compared.
            for (int32_t g = kBreathUncaughtFirst; g <= kBreathUncaughtLast; ++g)
                uncaught = uncaught || motion == hero.SetMotionNumber(g);
            for (int32_t g = kBreathUncaughtSecondFirst; g <= kBreathUncaughtSecondLast; ++g)
                uncaught = uncaught || motion == hero.SetMotionNumber(g);
            if (hero.EquipmentCharge() > 0.0f && player->IsBusyMotion() && !hero.IsSpecialKillMotion() && !uncaught &&
                beam->HitTestSphere(playerPosition, kBreathBindReach, 0)) {
                hero.StartBindWith(this);
                return true;
            }
        }
    }

    const bool handMotion = motionId >= 47 && motionId <= 53;
    const bool rightHand = motionId <= 49 || motionId == 53;
    const Vec3& hand = rightHand ? rightHandPos : leftHandPos;
    const float damage = motionId == 47 ? 6.0f : 7.0f;
    const bool key2 = IsAttackPhase(2);
    const auto blow = [&](float power) {
        if (player->ReceiveDamage(damage, 0, 0, motionId, power, kBreathHandFlags, along, false, this)) {
            PlayBreathSound3D(kClashSound, player->position);
            PlayBreathSound3D(kBreathHandSound, player->position);
        }
    };
    // Checked before the hittable exit and with the last argument true, so it can pass where the
    // ordinary check fails. It also returns true on a miss: at distance 60 there is no blow, and
    // the wider reach of 85 is not tried in this call.
    if (handMotion && key2 && player->CanBeHit(motionId, 1, true)) {
        if (BreathDistance(hand, playerPosition) < kBreathNearBlow)
            blow(120.0f);
        return true;
    }
    if (!hittable)
        return false;
    if (handMotion && key2) {
        if (BreathDistance(hand, playerPosition) < kBreathFarBlow)
            blow(60.0f);
        return true;
    }
    if (!key2) {
        GenBeam* beam = mouthBeam.Live();
        // A reflected beam no longer hurts the player.
        if (beam != nullptr && beamReflected == 0 && beam->HitTestSphere(playerPosition, kBreathBeamHitReach, 0)) {
            if (player->ReceiveDamage(8.0f, 0, 0, motionId, 60.0f, kBreathHandFlags, along, false, this)) {
                PlayBreathSound3D(kClashSound, player->position);
                PlayBreathSound3D(kBreathBeamHitSound, player->position);
            }
            // The beam state ends on its next frame, whether the hit was taken or not.
            downTimer = 0;
        }
    }
    // Carries the result of the breath; it can be true only when hittable was, so the early return
    // of false above loses nothing.
    return blown;
}

bool BreathBoss::IsLookAtAllowed()
{
    if (MiniDemo::IsRunning())
        return false;
    // These two motions pass by number; the others must be on the name list. A running scene rules
    // out both.
    if (motionId == 54 || motionId == 55)
        return true;
    const char* name = GetMotionName();
    return name != nullptr &&
           NameListContains(name, int32_t(sizeof(kBreathLookMotions) / sizeof(kBreathLookMotions[0])),
                            kBreathLookMotions);
}

void BreathBoss::UpdateBoneEffectTarget()
{
    Model* drawn = GetActiveModel();
    if (drawn == nullptr || drawn->boneEffects == nullptr)
        return;
    ActorModelServices& services = GetActorModelServices();
    const bool on = IsLookAtAllowed();
    services.SwitchBoneEffects(*drawn, on, on);
    if (motionId == 54 || motionId == 55) {
        // In motions 54 and 55 the look follows the beam's end, so the head and the beam agree; in
        // other motions it aims at the player's head, even while the effects are switched off.
        services.AimBoneEffects(*drawn, beamEnd);
        return;
    }
    if (Actor* player = GetEnemyPlayer().Body())
        services.AimBoneEffects(*drawn, *player->GetHeadPositionRef());
}

bool BreathBoss::MotionEnded()
{
    // A missing model counts as ended, so a state waiting on its motion cannot hang.
    return model == nullptr || !model->IsMotionPlaying(0);
}

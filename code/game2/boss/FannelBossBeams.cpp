// The funnel boss's shots: the rotating and the converging funnel beams, the big beam they make, its
// bombs, the bind that a dash slash can start, the dust of its dashes, and the hit step that hurts the
// player with all of them (and the boss with its own big beam).
#include <cmath>

#include "game2/actor/CharacterUtil.h"
#include "game2/boss/FannelBoss.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/chrfx/Bom.h"
#include "game2/chrfx/FannnelBeam.h"
#include "game2/chrfx/TubaInter.h"
#include "game2/effect/EffectClock.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/Explosion.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr float kFunnelSweepSpeed = 0.05f;
// Each rotating beam's ground base is pulled this far toward the origin, then its x is multiplied
// by the squash. A funnel over (30, 40) is 50 out, so it moves to (27, 36) and ends at (16.2, 36).
constexpr float kFunnelBaseInset = 5.0f;
constexpr float kFunnelBaseSquash = 0.6f;
// focusTime grows by 100 per touching update, so the big beam becomes possible on the 80th. The
// window closes after 8400, which keeps a later update from making a second big beam once the
// first has gone.
constexpr int32_t kFunnelFocusFrom = 8000;
constexpr int32_t kFunnelFocusTo = 8400;
constexpr float kFunnelFocusRadius = 2.0f;
constexpr float kFunnelBigBeamReach = 200.0f;
constexpr float kFunnelBigBeamFirstStep = -0.06f;
constexpr float kFunnelBigBeamStep = -0.08f;
constexpr float kFunnelBigBeamTop = 175.0f;
constexpr float kFunnelSelfHitRadius = 30.0f;
constexpr float kFunnelSelfHitDamage = 3.0f;
constexpr float kFunnelBeamRadius = 7.0f;
constexpr float kFunnelBigBeamRadius = 8.0f;
// Squared distance: a bomb goes off within 11 units of the player's centre, and the comparison
// needs no square root.
constexpr float kFunnelBombReach2 = 121.0f;
constexpr float kFunnelBindReach = 45.0f;
constexpr float kFunnelBindCone = 2.0f * 0.7854f;
constexpr int32_t kFunnelMeleeSound = 2166;
constexpr int32_t kFunnelBeamHitSound = 2165;
constexpr int32_t kFunnelBombSound = 2168;
constexpr uint32_t kFunnelBombColour = 0xff4664e6u;
constexpr int32_t kFunnelScriptedBindTime = 200;
constexpr uint8_t kFunnelScriptedBindStrength = 250;
// The player's generic motions no bind catches.
constexpr int32_t kFunnelUncaught[2][2] = {{144, 151}, {162, 165}};
constexpr float kFunnelDustHeight = 22.0f;

GameSoundSlots* FunnelSounds()
{
    return GetGameSoundSlots();
}

// Without sound slots the call is silently dropped, so callers need no check of their own.
void FunnelPlay(int32_t sound)
{
    if (GameSoundSlots* slots = FunnelSounds())
        slots->Play(sound, 0);
}

// fmod keeps the sign of its argument, so a negative remainder needs one more turn: -0.025 becomes
// about 6.258. Both turning directions therefore keep their angles within a single turn.
float FunnelWrap2Pi(float angle)
{
    constexpr float kTwoPi = 2.0f * kPi;
    angle = std::fmod(angle, kTwoPi);
    return angle < 0.0f ? angle + kTwoPi : angle;
}

// A negative angle carries a vector pointing down (-Y) toward +Z. The big beam's upward swing
// depends on this sign.
Vec3 FunnelRotateX(const Vec3& v, float angle)
{
    const float s = std::sin(angle), c = std::cos(angle);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

// Turned about Y so that +Z goes to the yaw's direction.
Vec3 FunnelRotateY(const Vec3& v, float yaw)
{
    const float s = std::sin(yaw), c = std::cos(yaw);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

float FunnelYawOf(const Vec3& v)
{
    return Vec2ToYaw(Vec4{v.x, v.y, v.z, 0.0f});
}

} // namespace

// Angle 0 points along +Z and the height stays that of the base. From base (1, 0, 2) with length
// 100, an angle of pi/2 gives (101, 0, 2).
Vec3 FannelBoss::SweepEnd(const Vec3& base, float length, float angle)
{
    const Vec3 turned = FunnelRotateY({0.0f, 0.0f, length}, angle);
    return {base.x + turned.x, base.y + turned.y, base.z + turned.z};
}

// funnelPositions must be current before this runs, as the beams are created there. The contact
// time starts again from zero, so an earlier attack cannot bring the big beam forward.
void FannelBoss::StartConvergingBeams()
{
    focusTime = 0;
    for (int32_t i = 0; i < kFunnels; ++i) {
        funnelBeams[i].Kill();
        funnelBeams[i].Hold(FannnelBeam::CreateAt(funnelPositions[i], {0.0f, -1.0f, 0.0f}, 1.0f, 1.0f));
        // The beam is given the address of the boss's own field, not a value, so focusPoint must
        // stay valid as long as the beam uses it.
        if (FannnelBeam* beam = funnelBeams[i].Live())
            beam->target = &focusPoint;
    }
    beamMode = kConvergingBeams;
}

void FannelBoss::StartRotatingBeams()
{
    sweepSpeed = kFunnelSweepSpeed;
    for (int32_t i = 0; i < kFunnels; ++i) {
        Vec3 base = {funnelPositions[i].x, 0.0f, funnelPositions[i].z};
        const float ground = std::sqrt(base.x * base.x + base.z * base.z);
        // A funnel almost straight above the origin has no direction to be pulled in, and the
        // division would be by zero, so it keeps its place.
        if (ground > 0.0001f) {
            base.x -= base.x / ground * kFunnelBaseInset;
            base.z -= base.z / ground * kFunnelBaseInset;
        }
        base.x *= kFunnelBaseSquash;
        sweepBases[i] = base;
        // For each funnel the length is drawn before the angle. The draws come from the game
        // generator, so reordering or dropping one shifts the numbers that later draws receive.
        sweepLengths[i] = float(90 + GameRandom::Below(21));
        sweepAngles[i] = float(GameRandom::Below(361)) * kPi / 180.0f;
        sweepEnds[i] = SweepEnd(base, sweepLengths[i], sweepAngles[i]);
        funnelBeams[i].Kill();
        funnelBeams[i].Hold(FannnelBeam::CreateAt(funnelPositions[i], {0.0f, -1.0f, 0.0f}, 1.0f, 1.0f));
        if (FannnelBeam* beam = funnelBeams[i].Live()) {
            // The beam follows this array element: BeamStep moves the beam just by rewriting
            // sweepEnds[i].
            beam->target = &sweepEnds[i];
            if (i > 0)
                beam->soundKind = 10;
        }
    }
    beamMode = kRotatingBeams;
}

// Beams are asked to finish rather than killed, and the slots are emptied at once, so the hit step
// no longer tests them. beamMode is left to the caller: BeamStep clears it, while ConvergingStep
// leaves it set until the state changes.
void FannelBoss::FinishBeams()
{
    for (TaskSlot<FannnelBeam>& slot : funnelBeams) {
        if (FannnelBeam* beam = slot.Live())
            beam->Finish();
        slot.Clear();
    }
    if (FannnelBeam* beam = bigBeam.Live())
        beam->Finish();
    bigBeam.Clear();
}

void FannelBoss::AfterStateUpdate()
{
    for (TaskSlot<::Bom>& bomb : bombs)
        bomb.Live();
    BeamStep();
}

void FannelBoss::BeamStep()
{
    if (beamMode == kRotatingBeams) {
        // At time scale 1 and one frame per update the step is 0.05 * 0.5 = 0.025 radians.
        const float step = GameTimeScale() * sweepSpeed * GameFrame.framesAsFloat * 0.5f;
        for (int32_t i = 0; i < kFunnels; ++i) {
            // Neighbouring beams turn opposite ways.
            sweepAngles[i] = FunnelWrap2Pi(sweepAngles[i] + (i % 2 == 0 ? step : -step));
            sweepEnds[i] = SweepEnd(sweepBases[i], sweepLengths[i], sweepAngles[i]);
        }
        // The beams are tied to their state: however it was left, by its own end or by a stun,
        // they are finished here. The check follows the sweep, so the beams move once more before
        // they go.
        if (machine.currentIndex != kRotBeam) {
            beamMode = kNoBeams;
            FinishBeams();
        }
        return;
    }
    if (beamMode == kConvergingBeams) {
        ConvergingStep();
        if (machine.currentIndex != kSettBeam) {
            beamMode = kNoBeams;
            FinishBeams();
        }
    }
}

// Each call changes bigBeamReach, so the pitch accumulates and a call cannot be repeated without
// moving the beam. The yaw is applied to a copy, which keeps the stored reach in the YZ plane.
// From (0, -200, 0) a step of -0.06 gives about (0, -199.6, 12).
Vec3 FannelBoss::BigBeamEndAfter(float pitchStep)
{
    bigBeamReach = FunnelRotateX(bigBeamReach, pitchStep);
    const Vec3 turned = FunnelRotateY(bigBeamReach, bigBeamYaw);
    return {focusPoint.x + turned.x, focusPoint.y + turned.y, focusPoint.z + turned.z};
}

void FannelBoss::ConvergingStep()
{
    bool touched = false;
    // HitTest stands before touched so that it runs for every live beam, even after one has
    // already touched.
    for (TaskSlot<FannnelBeam>& slot : funnelBeams)
        if (FannnelBeam* beam = slot.Live())
            touched = beam->HitTest(kFunnelFocusRadius, focusPoint) || touched;
    // One touch or six count the same in an update. A break in contact pauses the time and does
    // not reset it.
    if (touched)
        focusTime += 100;
    if (focusTime >= kFunnelFocusFrom && focusTime <= kFunnelFocusTo && bigBeam.Live() == nullptr) {
        bigBeamEnd = playerPosition;
        const Vec3 d = {playerPosition.x - focusPoint.x, playerPosition.y, playerPosition.z - focusPoint.z};
        // With no usable direction to normalise, a fixed one along +X avoids a division by zero.
        if (std::fabs(d.x) < 0.0001f && std::fabs(d.y) < 0.0001f && std::fabs(d.z) < 0.0001f) {
            bigBeamDir = {1.0f, d.y, d.z};
        } else {
            const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            bigBeamDir = {d.x / length, d.y / length, d.z / length};
        }
        bigBeamYaw = FunnelYawOf(bigBeamDir);
        // The swing starts straight down from the focus point and rises toward the yaw taken here.
        // The yaw is not updated afterwards, so a player who moves sideways leaves the beam's
        // plane.
        bigBeamReach = {0.0f, -kFunnelBigBeamReach, 0.0f};
        bigBeamEnd = BigBeamEndAfter(GameTimeScale() * kFunnelBigBeamFirstStep * GameFrame.framesAsFloat);
        bigBeam.Hold(FannnelBeam::CreateAt(focusPoint, {0.0f, -1.0f, 0.0f}, 1.0f, 5.0f));
        if (FannnelBeam* beam = bigBeam.Live()) {
            beam->target = &bigBeamEnd;
            beam->chargeFirst = 0;
            beam->soundKind = 1;
        }
    }
    // This also runs in the update that created the beam, so its first update holds both the first
    // step and a regular one.
    if (bigBeam.Live() != nullptr) {
        bigBeamEnd = BigBeamEndAfter(GameFrame.framesAsFloat * kFunnelBigBeamStep);
        // With the focus at its default height of 30, the end passes 175 about 136 degrees up from
        // straight down, roughly 30 regular steps at one frame each. The funnel beams finish
        // together with the big one.
        if (bigBeamEnd.y > kFunnelBigBeamTop)
            FinishBeams();
    }
}

void FannelBoss::ThrowBombs()
{
    // Indexed by the number already thrown: the first free slot takes the right wrist's bomb, the
    // next the left's. With slots 0 and 2 busy they go into 1 and 3; with one slot free just the
    // right one is thrown.
    ModelNode* wrists[2] = {rightWristNode, leftWristNode};
    int32_t thrown = 0;
    for (TaskSlot<::Bom>& slot : bombs) {
        if (thrown == 2)
            break;
        if (slot.Live() != nullptr)
            continue;
        // Used when the model or the wrist node is absent: the bomb then starts at the boss's own
        // position.
        Vec3 from = position;
        if (model != nullptr && wrists[thrown] != nullptr) {
            const Mtx34& world = model->GetNodeMatrix(wrists[thrown], true);
            from = {world.m[0][3], world.m[1][3], world.m[2][3]};
        }
        slot.Hold(::Bom::Create(from, playerPosition));
        ++thrown;
    }
}

void FannelBoss::DashDust(float scale)
{
    if (ReferencePoint().y > kFunnelDustHeight || !(IsAttackPhase(1) || IsAttackPhase(2)))
        return;
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr || manager->smoke == nullptr)
        return;
    // The grey must fit in one byte, since it is shifted into the three upper bytes of the colour;
    // a larger value would spill into its neighbour.
    const uint32_t grey = uint32_t(180 + GameRandom::Below(76));
    const ActorDustParameters dust = {grey << 24 | grey << 16 | grey << 8 | 30u,
                                      {scale * 3.0f, 0.0001f, scale * 15.0f, 1.0f, 0.01f},
                                      3,
                                      10,
                                      5};
    GetEffectMaker().EmitAtNodes(manager->smoke, &position, 1, &dust);
}

bool FannelBoss::BindCanStart()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    if (player == nullptr || (motionId != 49 && motionId != 50) || !(IsAttackPhase(1) || IsAttackPhase(2)))
        return false;
    if (!player->IsBusyMotion() || hero.IsSpecialKillMotion())
        return false;
    for (const auto& [first, last] : kFunnelUncaught)
        if (hero.IsSetMotionWithin(first, last))
            return false;
    // Written as a negated comparison, so a charge of exactly zero refuses the bind too.
    if (!(hero.EquipmentCharge() > 0.0f))
        return false;
    return DirectionWithinCone(position, player->position, kFunnelBindCone, rotation.y) &&
           distToPlayer < kFunnelBindReach;
}

void FannelBoss::StartBind()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    // With a full life of 120 this means below 72. The limit lies above the half at which
    // TakesLifeDamage stops ordinary losses, so blows alone can bring the first phase to its
    // scripted bind.
    if (phaseTwo == 0 && life < maxLife * 0.6f) {
        if (Actor* player = hero.Body())
            player->flags |= kActorNoGroundSnap;
        scriptedBind = 1;
        SetBladeLock(kFunnelScriptedBindTime, kFunnelScriptedBindStrength);
    }
    if (TubaInter* gauge = bindGauge.Live())
        gauge->clock.flags |= EffectClock::kVisible;
    hero.StartBindWith(this);
}

bool FannelBoss::UpdateAttack()
{
    // The loss is taken from life directly, without asking TakesLifeDamage, so it also counts
    // below half in the first phase. At 48 one touch leaves 45.
    if (FannnelBeam* beam = bigBeam.Live(); beam != nullptr && beam->HitTest(kFunnelSelfHitRadius, ReferencePoint())) {
        selfHit = 1;
        life -= kFunnelSelfHitDamage;
        life = life < 0.0f ? 0.0f : life > maxLife ? maxLife : life;
        // Emptied by its own beam it is beaten, as a blow that empties it leaves it: the next blow finishes it.
        if (life <= 0.0f)
            flags2 |= kActor2Beaten;
        // selfHit is raised just around this call, so the stun's entry can tell this cause from a
        // blow. The change also leaves kSettBeam, after which BeamStep finishes the beams.
        ChangeState(kEnemyRoleDamage);
        selfHit = 0;
    }
    // Tested before the player's own hit check, so a player who cannot be hurt at this moment can
    // still be drawn into a bind.
    if (BindCanStart())
        StartBind();
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    if (player == nullptr || !player->CanBeHit(motionId, 1, false))
        return false;

    // The method's result is that of the melee alone; beam and bomb hits do not change it.
    const bool hit = HitTargets();
    if (hit)
        FunnelPlay(kFunnelMeleeSound);

    // Every beam is tested separately, so several can strike in one update. The sound plays just
    // for damage the player accepted.
    for (int32_t i = 0; i < kFunnels; ++i) {
        FannnelBeam* beam = funnelBeams[i].Live();
        if (beam == nullptr || !beam->HitTest(kFunnelBeamRadius, playerPosition))
            continue;
        const Vec3 along = {sweepEnds[i].x - sweepBases[i].x, 0.0f, sweepEnds[i].z - sweepBases[i].z};
        if (player->ReceiveDamage(4.0f, 0, 0, motionId, 3.0f, 130, YawDirection(FunnelYawOf(along)), false, this))
            FunnelPlay(kFunnelBeamHitSound);
    }
    if (FannnelBeam* beam = bigBeam.Live(); beam != nullptr && beam->HitTest(kFunnelBigBeamRadius, playerPosition)) {
        const Vec3 along = {bigBeamEnd.x - focusPoint.x, bigBeamEnd.y - focusPoint.y, bigBeamEnd.z - focusPoint.z};
        if (player->ReceiveDamage(8.0f, 0, 0, motionId, 3.0f, 132, YawDirection(FunnelYawOf(along)), false, this))
            FunnelPlay(kFunnelBeamHitSound);
    }
    const Vec3& centre = *player->GetNavelPositionRef();
    for (TaskSlot<::Bom>& slot : bombs) {
        ::Bom* bomb = slot.Live();
        // An exploded bomb may still be in its slot, and skipping it keeps it from striking again.
        if (bomb == nullptr || bomb->exploded != 0)
            continue;
        const float dx = bomb->position.x - centre.x, dy = bomb->position.y - centre.y,
                    dz = bomb->position.z - centre.z;
        if (dx * dx + dy * dy + dz * dz >= kFunnelBombReach2)
            continue;
        // The bomb is spent by coming near, whether or not the player accepts the damage, whose
        // result is ignored. Its direction is the boss's facing, not the line from bomb to player.
        bomb->exploded = 1;
        bomb->killRequest = 1;
        Explosion::Spawn(bomb->position, 0, 60.0f, kFunnelBombColour, 12, 15, 1.0f, 1);
        if (GameSoundSlots* slots = FunnelSounds())
            slots->Play3D(kFunnelBombSound, 0, bomb->position.x, bomb->position.y, bomb->position.z);
        player->ReceiveDamage(5.0f, 0, 0, motionId, 20.0f, 132, YawDirection(rotation.y), false, this);
    }
    return hit;
}

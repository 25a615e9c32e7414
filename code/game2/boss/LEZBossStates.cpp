// The arena machine's states: idle, the glide between back points, the arm slams, the eye beams, the
// quake that lifts the floor sections and drops them, and the hit reaction.
#include <cmath>

#include "game2/boss/LEZBoss.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/util/GameRandom.h"
#include "game2/system/util/GameScalar.h"

namespace {

// The cast is unchecked, so the states below may be run by a LEZBoss and by no other enemy.
LEZBoss* Lez(EnemyBase* owner)
{
    return static_cast<LEZBoss*>(owner);
}

// The slams of the arm motion: the clock marks of each arm.
struct LezSlamMarks {
    int32_t arm;
    int32_t clocks[3];
};
// Sorted by clock, the arms strike 1, 3, 2, 0, then 1, 2, 3, 0 twice, from 13800 to 22800. The
// rows need no time order, since LEZArm::Execute tests each mark by itself.
constexpr LezSlamMarks kLezSlams[] = {
    {1, {13800, 17800, 21800}}, {3, {14600, 19000, 22600}}, {2, {15400, 18400, 22200}}, {0, {17000, 19800, 22800}}};
// Equal to the earliest slam mark, so the no-guard effect ends as the first slam falls. Change the
// two together.
constexpr int32_t kLezGlowUntil = 13800;

// One row per variant. Column 0 opens the countdown, and columns 1 to 3 follow as stepsLeft falls
// to 2, 1 and 0.
constexpr int32_t kLezQuakeVoices[3][4] = {
    {1671, 1674, 1677, 1680}, {1672, 1675, 1678, 1681}, {1673, 1676, 1679, 1682}};
constexpr int32_t kLezShakeSound = 1645;
constexpr int32_t kLezLiftSound = 1646;
constexpr int32_t kLezRumbleSound = 1641;
constexpr int32_t kLezRiseSound = 1642;
constexpr int32_t kLezHoldEndSound = 1647;
constexpr int32_t kLezDropSound = 1648;
constexpr int32_t kLezRampEnd[2] = {1658, 1659};
constexpr int32_t kLezDropAt = 5400;
constexpr int32_t kLezFreshZoneFrom = 5200;
constexpr int32_t kLezLiftFrom = 800;
constexpr int32_t kLezHoldTime = 12000;
constexpr int32_t kLezBeamTime = 12000;
constexpr int32_t kLezBeamHitSound = 1653;

GameSoundSlots* LezStateSounds()
{
    return GetGameSoundSlots();
}

uint32_t LezPlay(int32_t sound)
{
    GameSoundSlots* slots = LezStateSounds();
    return slots != nullptr ? slots->Play(sound, 0) : 0;
}

void LezPlay3D(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* slots = LezStateSounds())
        slots->Play3D(sound, 0, at.x, at.y, at.z);
}

void LezEmitNoGuard(LEZBoss* boss)
{
    GetZakoEffects().EmitNoGuard(*boss);
}

// A vector shorter than 0.0001 gives +z instead of a division by almost nothing, so the result has
// unit length even when two points coincide.
Vec3 LezUnit(const Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length < 0.0001f)
        return {0.0f, 0.0f, 1.0f};
    return {v.x / length, v.y / length, v.z / length};
}

} // namespace

// --- idle ---

void LEZBoss::LEZIdel::Enter(EnemyBase* owner)
{
    owner->PlayMotion(owner->MapMotion(0), true, 0, false, 0.2f);
    // Below stays under its argument, so the wait is 6000 to 12000 in steps of 200.
    owner->stateTimer = 6000 + 200 * GameRandom::Below(31);
}

void LEZBoss::LEZIdel::CheckTransition(EnemyBase* owner)
{
    if (owner->stateTimer <= 0)
        owner->StartAttack();
}

// --- the hit reaction ---

void LEZBoss::LEZDamage::CheckTransition(EnemyBase* owner)
{
    if (!ReactionOver(owner))
        return;
    owner->ResetKnockback();
    owner->ChangeState(kMove);
}

// --- the glide ---

Vec3 LEZBoss::LEZMove::PickTarget(const std::vector<Vec3>& points, const Vec3& player)
{
    // Keeps the points farther from the player than kBackPointReach, measured in all three axes,
    // and draws one of them at random. With no such point the glide heads for the world origin.
    std::vector<Vec3> far;
    for (const Vec3& point : points) {
        const float dx = point.x - player.x, dy = point.y - player.y, dz = point.z - player.z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) > kBackPointReach)
            far.push_back(point);
    }
    if (far.empty())
        return {0.0f, 0.0f, 0.0f};
    return far[size_t(GameRandom::Below(int32_t(far.size())))];
}

void LEZBoss::LEZMove::Enter(EnemyBase* owner)
{
    LEZBoss* boss = Lez(owner);
    boss->PlayMotion(boss->MapMotion(2), true, 0, true, 0.2f);
    // The target is drawn once, from where the player stands on entry. Later player movement does
    // not bend the glide.
    target = PickTarget(boss->backPoints, boss->playerPosition);
    step = kGlideStep;
    boss->goal = target;
    boss->rampState = 1;
    boss->rampPitch = 1.0f;
}

void LEZBoss::LEZMove::Execute(EnemyBase* owner)
{
    LEZBoss* boss = Lez(owner);
    const Vec3 d = {target.x - boss->position.x, target.y - boss->position.y, target.z - boss->position.z};
    // At the target the direction would be LezUnit's fallback, and a step along +z would carry the
    // boss off the point again, so no step is taken.
    const bool reached = std::fabs(d.x) < 0.0001f && std::fabs(d.y) < 0.0001f && std::fabs(d.z) < 0.0001f;
    if (!reached) {
        const Vec3 along = LezUnit(d);
        const Vec3& at = boss->position;
        boss->SetPosition({at.x + along.x * step, at.y + along.y * step, at.z + along.z * step}, 1, 8.0f);
    }
    boss->goal = target;
    boss->TurnAlongPath(boss->defaultTurnRate);
    CheckTransition(owner);
}

// Also ends the ramp when another state cuts the glide short. The end sound depends on whether the
// boss is damaged.
void LEZBoss::LEZMove::Exit(EnemyBase* owner)
{
    LEZBoss* boss = Lez(owner);
    boss->rampState = 3;
    boss->rampPitch = 1.5f;
    StopSound(boss->rampSound);
    LezPlay3D(kLezRampEnd[boss->damaged != 0 ? 1 : 0], boss->position);
}

void LEZBoss::LEZMove::CheckTransition(EnemyBase* owner)
{
    LEZBoss* boss = Lez(owner);
    const float dx = target.x - boss->position.x, dy = target.y - boss->position.y, dz = target.z - boss->position.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) >= step)
        return;
    // What is left is shorter than one step, so the boss is put on the point exactly. With 2.5
    // steps to go he moves twice, has half a step left and snaps, instead of swinging back and
    // forth across the target.
    boss->SetPosition(target, 1, 8.0f);
    boss->StartAttack();
}

// --- the arm slams ---

void LEZBoss::LEZArm::Enter(EnemyBase* owner)
{
    Lez(owner)->PlayOwn(43);
    // Below every mark, so none counts as passed yet. A value left over from an earlier run, such
    // as 22900, would keep all twelve slams from firing.
    lastClock = -1;
}

void LEZBoss::LEZArm::Execute(EnemyBase* owner)
{
    LEZBoss* boss = Lez(owner);
    const int32_t clock = boss->MotionClock();
    if (clock < kLezGlowUntil)
        LezEmitNoGuard(boss);
    // Each mark slams once when the clock passes it, however far this frame moved the clock.
    for (const LezSlamMarks& marks : kLezSlams)
        for (const int32_t mark : marks.clocks)
            if (lastClock < mark && mark <= clock)
                boss->ArmSlam(marks.arm);
    // Stored after the loop, so a mark equal to this clock has fired now and fails the test next
    // frame. Going from 13700 to 14700 fires arm 1 at 13800 and arm 3 at 14600.
    lastClock = clock;
    CheckTransition(owner);
}

void LEZBoss::LEZArm::CheckTransition(EnemyBase* owner)
{
    LEZBoss* boss = Lez(owner);
    if (!boss->MotionEnded())
        return;
    if (GameRandom::Below(2) == 0)
        boss->StartAttack();
    else
        boss->ChangeState(kMove);
}

// --- the eye beams ---

void LEZBoss::LEZBeam::Enter(EnemyBase* owner)
{
    LEZBoss* boss = Lez(owner);
    boss->PlayOwn(47);
    const GenBeam::Images images =
        GenBeam::FindImages("LEZ-eyebeam-flash01.BIN", "LEZ-eyebeam-flash02.BIN", "LEZ-eyebeam-line01.BIN");
    const char* eyes[2] = {"EYEL", "EYER"};
    for (int32_t i = 0; i < 2; ++i) {
        // Removes a beam still held from an earlier run before the slot takes the new one.
        beams[i].Kill();
        ModelNode* eye = boss->model != nullptr ? boss->model->FindNodeByName(eyes[i]) : nullptr;
        beams[i].Hold(GenBeam::Create(images, eye, 1.0f, 3.0f, 1));
        if (GenBeam* beam = beams[i].Live()) {
            // The beam fires when the boss aims it, not when its charge is full.
            beam->autoFire = 0;
            // The two beams act as one attack, so the first alone carries the sounds and they are
            // not doubled.
            if (i == 0) {
                beam->loopSoundId = 1650;
                beam->hitSoundId = 1651;
                beam->finishSoundId = 1652;
            }
        }
    }
    boss->TurnTowardPlayer(boss->defaultTurnRate);
    hit = 0;
}

void LEZBoss::LEZBeam::Aim(LEZBoss* boss)
{
    const Vec3 toward = LezUnit({boss->playerPosition.x - boss->position.x, 0.0f,
                                 boss->playerPosition.z - boss->position.z});
    // The aim point starts one unit from the boss, level with him, and Sweep then drives it
    // outward. Height is left out of the direction, so the beams fire flat.
    target = {boss->position.x + toward.x, boss->position.y + toward.y, boss->position.z + toward.z};
    velocity = LezUnit({toward.x, 0.001f, toward.z});
    velocity = {velocity.x * 20.0f, velocity.y * 20.0f, velocity.z * 20.0f};
    for (TaskSlot<GenBeam>& slot : beams)
        if (GenBeam* beam = slot.Live()) {
            // The beam keeps a pointer to this state's own target, so each move made by Sweep
            // reaches both beams without another call. Exit must therefore let go of the beams.
            beam->target = &target;
            beam->Fire(beam->start, toward);
        }
}

void LEZBoss::LEZBeam::Sweep(LEZBoss* boss)
{
    GenBeam* first = beams[0].Live();
    if (first == nullptr || beams[1].Live() == nullptr || first->state != AimedBeam::kFiring)
        return;
    const auto distance = [](const Vec3& a, const Vec3& b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    // The point homes at 10 units a frame until it has covered nine tenths of the way. With the
    // player 100 away on level ground it goes 1, 11, up to 91, then keeps its last direction and
    // runs on past him. After a hit it homes no more.
    if (distance(target, boss->position) < 0.9f * distance(boss->playerPosition, boss->position) && hit == 0) {
        Vec3 along = LezUnit({boss->playerPosition.x - target.x, boss->playerPosition.y - target.y,
                              boss->playerPosition.z - target.z});
        along.y = 0.001f;
        velocity = {along.x * 10.0f, along.y * 10.0f, along.z * 10.0f};
    }
    target = {target.x + velocity.x, target.y + velocity.y, target.z + velocity.z};
}

void LEZBoss::LEZBeam::Hits(LEZBoss* boss)
{
    Actor* player = GetEnemyPlayer().Body();
    if (player == nullptr || !player->CanBeHit(0, 1, false))
        return;
    // The push follows the movement of the aim point, not the line from the boss to the player.
    const float yaw = Vec2ToYaw(Vec4{velocity.x, velocity.y, velocity.z, 0.0f});
    for (int32_t i = 0; i < 2; ++i) {
        GenBeam* beam = beams[i].Live();
        if (beam == nullptr || !beam->HitTestSphere(boss->playerPosition, 9.0f, 1))
            continue;
        // Only the left beam hurts; the right one pushes.
        const float damage = i == 0 ? 3.0f : 0.0f;
        // The hit counts for Sweep only if the left beam's damage was accepted. A push from the
        // right beam leaves the homing on.
        if (player->ReceiveDamage(damage, 0, 0, 0, 150.0f, 132, YawDirection(yaw), false, boss) && i == 0) {
            LezPlay3D(kLezBeamHitSound, boss->playerPosition);
            hit = 1;
        }
    }
}

void LEZBoss::LEZBeam::Execute(EnemyBase* owner)
{
    LEZBoss* boss = Lez(owner);
    // The motion is the phase: 47 charges, 48 fires until downTimer runs out, 49 winds down. Sweep
    // and Hits follow in each phase, and Sweep itself waits until the first beam is firing.
    switch (boss->motionId) {
    case 47:
        boss->TurnTowardPlayer(boss->defaultTurnRate);
        LezEmitNoGuard(boss);
        if (boss->MotionEnded()) {
            boss->PlayOwn(48, true);
            boss->downTimer = kLezBeamTime;
            Aim(boss);
        }
        break;
    case 48:
        if (boss->downTimer <= 0) {
            boss->PlayOwn(49);
            for (TaskSlot<GenBeam>& slot : beams)
                if (GenBeam* beam = slot.Live())
                    beam->Finish();
        }
        break;
    case 49:
        if (boss->MotionEnded()) {
            CheckTransition(owner);
            // The state has just been changed, so Sweep and Hits must not run for it any more.
            return;
        }
        break;
    default: break;
    }
    Sweep(boss);
    Hits(boss);
}

void LEZBoss::LEZBeam::Exit(EnemyBase*)
{
    // Leaving during 47 or 48 skips the Finish made on the way to 49, so live beams are finished
    // here before the slots let go of them.
    for (TaskSlot<GenBeam>& slot : beams) {
        if (GenBeam* beam = slot.Live())
            beam->Finish();
        slot.Clear();
    }
}

void LEZBoss::LEZBeam::CheckTransition(EnemyBase* owner)
{
    LEZBoss* boss = Lez(owner);
    if (GameRandom::Below(5) < 4)
        boss->StartAttack();
    else
        boss->ChangeState(kMove);
}

// --- the quake ---

int32_t LEZBoss::Quake::StepLengthFor(int32_t variant, float life, float maxLife, int32_t difficulty)
{
    static constexpr int32_t kEase[3] = {70, 30, 0};
    const int32_t ease = difficulty >= 0 && difficulty < 3 ? kEase[difficulty] : 0;
    const int32_t share = maxLife > 0.0f ? TruncToInt32(std::floor(20.0f * life / maxLife)) : 0;
    // Variant 0 at full life on difficulty 0 gives (50 + 20 + 70) * 100 = 14000. Variant 2 at half
    // life on difficulty 2 gives (150 + 10 + 0) * 100 = 16000. Less life means shorter steps. With
    // life at zero or above the result is at least 5000, which keeps the spans below positive.
    return ((variant + 1) * 50 + share + ease) * 100;
}

float LEZBoss::Quake::RumbleProgress() const
{
    // Worked in floats: a ramp over the whole schedule, full 1000 units before its end.
    const float span = float(3 * stepLength - 1000);
    if (span <= 0.0f)
        return 1.0f;
    // Finished steps count in full and the current one by its time. With steps of 14000 the span
    // is 41000, so 6500 into the second step gives 20500 / 41000 = 0.5.
    const float p = float((3 - stepsLeft) * stepLength + stepTime) / span;
    return p < 0.0f ? 0.0f : p > 1.0f ? 1.0f : p;
}

float LEZBoss::Quake::RiseProgress() const
{
    const float span = float(stepLength - 1000);
    if (span <= 0.0f)
        return 1.0f;
    const float q = float(stepTime) / span;
    return q < 0.0f ? 0.0f : q > 1.0f ? 1.0f : q;
}

void LEZBoss::Quake::Enter(EnemyBase* owner)
{
    Lez(owner)->PlayOwn(44);
    zone = 0;
    shakeSound = liftSound = rumbleSound = riseSound = 0;
    dropSoundDone = dropHitDone = liftDone = 0;
    // A stepLength of zero marks the countdown as not begun, and StepSounds counts no step until
    // Execute sets it when motion 44 ends.
    variant = stepLength = stepsLeft = stepTime = 0;
}

void LEZBoss::Quake::StepSounds(LEZBoss*)
{
    GameSoundSlots* slots = LezStateSounds();
    // Each call counts as 100 units, whatever the real frame time, so this must run once per
    // frame. Execute calls it only during stage motion 0.
    stepTime += 100;
    if (stepLength > 0 && stepTime >= stepLength && stepsLeft > 0) {
        --stepsLeft;
        stepTime = 0;
        LezPlay(kLezQuakeVoices[variant][3 - stepsLeft]);
        if (stepsLeft == 1 && slots != nullptr) {
            riseSound = slots->PrepareSound(false, kLezRiseSound, 0.0f, 0.0f, 0.0f, 0);
            if (riseSound != 0) {
                // Pitch and volume are set between preparing and starting, so the sound is not
                // heard at other settings first.
                slots->SetPitch(riseSound, 0.25f);
                slots->SetVolume(riseSound, 0, 0.5f);
                slots->StartPrepared(riseSound);
            }
        } else if (stepsLeft == 0) {
            StopSound(rumbleSound);
            StopSound(riseSound);
        }
    }
    if (slots == nullptr)
        return;
    if (rumbleSound != 0) {
        const float p = RumbleProgress();
        slots->SetPitch(rumbleSound, 0.5f + 3.5f * p);
        slots->SetVolume(rumbleSound, 0, 0.5f + 0.5f * p);
    }
    if (riseSound != 0) {
        const float q = RiseProgress();
        slots->SetPitch(riseSound, 0.5f + 1.5f * q);
        slots->SetVolume(riseSound, 0, 0.5f + 0.5f * q);
    }
}

void LEZBoss::Quake::RideFloor(LEZBoss*, int32_t riddenZone)
{
    const char* node = ZoneNode(riddenZone);
    SetPlayerFloor(node != nullptr ? StageNodeHeight(node) : 0.0f);
}

void LEZBoss::Quake::Execute(EnemyBase* owner)
{
    LEZBoss* boss = Lez(owner);
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    GameSoundSlots* slots = LezStateSounds();
    // Two sequences run side by side. The boss motion goes 44, 45, 46 and starts stage motions 0
    // and 1. From there the stage goes on to 2 and 3 by itself, even once the boss is back in
    // motion 0.
    switch (boss->motionId) {
    case 44:
        if (boss->MotionEnded()) {
            boss->PlayOwn(45, true);
            boss->PlayStageMotion(0, true);
            variant = GameRandom::Below(3);
            stepLength = StepLengthFor(variant, boss->life, boss->maxLife, ProgressOptions::GameLevel());
            stepsLeft = 3;
            stepTime = 0;
            // The three steps plus 2000. With steps of 14000 that is 44000, so the boss holds
            // motion 45 a little beyond the last voice if the timer falls at the 100 a frame of
            // StepSounds.
            boss->stateTimer = 3 * stepLength + 2000;
            LezPlay(kLezQuakeVoices[variant][0]);
            if (slots != nullptr) {
                rumbleSound = slots->PrepareSound(false, kLezRumbleSound, 0.0f, 0.0f, 0.0f, 0);
                if (rumbleSound != 0) {
                    slots->SetPitch(rumbleSound, 0.5f);
                    slots->SetVolume(rumbleSound, 0, 0.5f);
                    slots->StartPrepared(rumbleSound);
                }
                shakeSound = slots->PrepareSound(false, kLezShakeSound, 0.0f, 0.0f, 0.0f, 0);
                if (shakeSound != 0) {
                    slots->SetVolume(shakeSound, 0, 0.0f);
                    slots->StartPrepared(shakeSound);
                    slots->SetVolume(shakeSound, 4000, 1.0f);
                }
            }
        }
        break;
    case 45:
        LezEmitNoGuard(boss);
        if (boss->stateTimer <= 0)
            boss->PlayOwn(46, true);
        break;
    case 46:
        if (player != nullptr && player->CanBeHit(0, 0, false) && liftDone == 0 &&
            boss->MotionClock() >= kLezLiftFrom && boss->stageMotionIndex == 0) {
            liftDone = 1;
            // The last update of zone in this quake. From here on it records the section the
            // player was lifted on, and decides his event motions, the drop hit and the final
            // knockdown. Zero means he stands on none.
            zone = boss->FloorZoneAt(*player->GetNavelPositionRef());
            if (zone != 0) {
                hero.SetInputEnabled(false);
                hero.PlayEventMotion(boss->GetMotion(50), false, 0.5f);
                boss->NudgePlayer(zone);
            }
            boss->PlayStageMotion(1, false);
            SetSafeGroup(true);
            StopSound(shakeSound);
            if (slots != nullptr)
                liftSound = slots->Play(kLezLiftSound, 0);
            if (zone == 0)
                boss->SafetyShove();
        }
        if (boss->MotionEnded())
            boss->PlayOwn(0, true);
        break;
    default: break;
    }

    // Asked for again each frame up to the end of the hold. Stage motion 3 is left out, or it
    // would undo the RestoreMusic made on the way into it.
    if (boss->stageMotionIndex >= 0 && boss->stageMotionIndex <= 2)
        HoldMusic(0.6f);
    int32_t riddenZone = zone;
    switch (boss->stageMotionIndex) {
    case 0:
        if (player != nullptr)
            zone = boss->FloorZoneAt(*player->GetNavelPositionRef());
        riddenZone = zone;
        StepSounds(boss);
        break;
    case 1:
        if (StageMotionEnded()) {
            if (zone != 0)
                hero.PlayEventMotion(boss->GetMotion(51), true, 1.0f);
            boss->PlayStageMotion(2, true);
            boss->downTimer = kLezHoldTime;
        }
        break;
    case 2:
        if (boss->downTimer <= 0) {
            if (zone != 0)
                hero.PlayEventMotion(boss->GetMotion(52), false, 0.5f);
            boss->PlayStageMotion(3, false);
            StopSound(liftSound);
            LezPlay(kLezHoldEndSound);
            RestoreMusic();
        }
        break;
    case 3: {
        const float time = StageMotionTime();
        if (zone != 0 && dropHitDone == 0 && time >= float(kLezDropAt)) {
            dropHitDone = 1;
            boss->LiftHit();
        }
        if (dropSoundDone == 0 && time >= float(kLezDropAt)) {
            dropSoundDone = 1;
            LezPlay(kLezDropSound);
        }
        // Shortly before the drop hit, the floor height starts to follow where the player stands
        // now. The hit still goes by zone, the section he was lifted on.
        if (time >= float(kLezFreshZoneFrom)) {
            SetSafeGroup(false);
            riddenZone = player != nullptr ? boss->FloorZoneAt(*player->GetNavelPositionRef()) : 0;
        }
        if (StageMotionEnded()) {
            StopStageMotion();
            boss->stageMotionIndex = -1;
            SetSafeGroup(false);
            SetPlayerFloor(0.0f);
            if (player != nullptr && player->life > 0.0f && zone != 0)
                hero.KnockFlat();
            CheckTransition(owner);
            // Going on to RideFloor would set the player's floor from the old section again, after
            // it was just put back to zero.
            return;
        }
        break;
    }
    default: break;
    }
    RideFloor(boss, riddenZone);
}

void LEZBoss::Quake::Exit(EnemyBase*)
{
    // Repeats the clean-up of the normal end, because a state change in the middle of the quake
    // would otherwise leave the music low, the floor raised and the loops playing.
    RestoreMusic();
    SetSafeGroup(false);
    SetPlayerFloor(0.0f);
    StopSound(shakeSound);
    StopSound(liftSound);
    StopSound(rumbleSound);
    StopSound(riseSound);
}

void LEZBoss::Quake::CheckTransition(EnemyBase* owner)
{
    LEZBoss* boss = Lez(owner);
    if (GameRandom::Below(2) == 0)
        boss->ChangeState(kMove);
    else
        boss->ChangeState(boss->distToPlayer < boss->closeRange ? kArm : kBeam);
}

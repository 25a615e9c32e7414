// The fire boss's per-frame work, after its state's Execute: what its attack states only start.
#include <cmath>

#include "game2/boss/SPUBoss.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/chrfx/FlameBottle.h"
#include "game2/chrfx/FlameRadi.h"
#include "game2/chrfx/SpreadFire.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

// Turns the boss's current motion and its frame into hits, fire, sound and light, once a frame
// after the state has run. AfterStateUpdate steps the tweens and timers and calls the other steps
// in a fixed order, the attack work ahead of the burn timer and the pin, so what a hit starts is
// already advanced in the same tick. The steps talk through members: Slam starts the pin that
// UpdatePin walks through, while breath, bottles and pools release that pin and set burnTimer,
// which UpdateBurnTimer runs down. UpdateDamageFactor comes last and depends on motion, motion
// frame and game level.
constexpr float kSpuGlowRange = 100.0f;
constexpr int32_t kSpuGlowLength = 200;
constexpr int32_t kSpuTrailFrames = 30;
constexpr int32_t kSpuTrailQuickFrames = 6;
constexpr float kSpuPillarWallRadius = 10.0f;
// The query mask -3 skips the stage's wall group.
constexpr uint32_t kSpuPillarMask = 0xFFFFFFFDu;
constexpr float kSpuPillarDamage = 500.0f;
constexpr float kSpuSlamReach = 20.0f;
// 30 units squared, compared with a squared distance so that the root is taken just for a slam
// that pins.
constexpr float kSpuPinRangeSquared = 900.0f;
// The pin lasts 4 seconds at 30 units: 800 per unit of distance.
constexpr float kSpuPinTimePerUnit = 800.0f;
constexpr uint32_t kSpuHeavyFlags = 136;
constexpr uint32_t kSpuFireFlags = 130;
constexpr uint32_t kSpuPoolFlags = 129;
constexpr float kSpuTargetRaise = 6.0f;
constexpr float kSpuFireMargin = 3.0f;
constexpr float kSpuBottleReachSquared = 36.0f;
constexpr int32_t kSpuBreathSound = 1538;
constexpr int32_t kSpuPoolSound = 955;
constexpr int32_t kSpuHitPoolFrames = 120;
constexpr int32_t kSpuLandedPoolFrames = 420;
constexpr int32_t kSpuBreathBurn = 48000;
constexpr int32_t kSpuShortBurn = 3000;
constexpr int32_t kSpuThrowFrame = 8000;

// The elapsed frames of this tick in 1/6000 s.
int32_t SpuStep()
{
    // One frame is 100 units, 60 frames a second; a tick that covers two frames gives 200. Motion
    // frames are compared in the same unit, so 6600 is frame 66.
    return GameFrame.frames * 100;
}

bool SpuRolling(const Actor& player)
{
    return player.motionId >= 28 && player.motionId <= 31;
}

// Recovering, or in one of the motions that shake a pin off.
bool SpuShakesPinOff(Actor& player)
{
    return player.IsRecoveryMotion() || (player.motionId >= 69 && player.motionId <= 74);
}

// A player without a model counts as stopped, so the pin cannot wait forever for a motion that
// will not end.
bool SpuMotionStopped(Actor& player)
{
    return player.model == nullptr || !player.model->IsMotionPlaying(0);
}

// The flame and bottle tests aim 6 units above the player's position instead of at it.
Vec3 SpuRaised(const Vec3& at)
{
    return {at.x, at.y + kSpuTargetRaise, at.z};
}

float SpuDistanceSquared(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

void PlaySpuSound(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, 0, at.x, at.y, at.z);
}

} // namespace

// The order matters: fire hits release the pin before UpdatePin looks at it, and a burn started in
// this tick loses its first step at once.
void SPUBoss::AfterStateUpdate()
{
    fireGlow.Update();
    secondTween.Update();
    UpdateGlowLight();
    if (chargeTimer > 0) {
        chargeTimer -= SpuStep();
        if (chargeTimer < 0)
            chargeTimer = 0;
    }
    if (counter.Due()) {
        KnockPlayerFlat();
        DealCounterBlow(kCounterDamage, this);
    }
    UpdateBladeTrail();
    BreakPillars();
    // Outside the three slam motions the latch is cleared. Within one it holds, because the strike
    // test stays true on all later frames of the motion.
    if (motionId != 43 && motionId != 45 && motionId != 50)
        slamDone = 0;
    UpdateMotionWork();
    // Catches a breath that is interrupted by any other motion; without it the breath sound would
    // play on.
    if (motionId != 52 && breathSound != kNoSound) {
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Stop(breathSound, 0);
        breathSound = kNoSound;
    }
    UpdateBottles();
    UpdatePools();
    UpdateBurnTimer();
    UpdatePin();
    UpdateDamageFactor();
}

void SPUBoss::UpdateGlowLight()
{
    // The glow value drives the colour's bytes. At 80 they are 210, 155, 95 and 80 from the top
    // byte down. The value has to stay below about 97.5, as the top byte would wrap past 255.
    const float v = fireGlow.value;
    Vec3 at{};
    if (!(v > 0.0f) || !NodeWorldPosition(weaponModel1, "FIRE", &at))
        return;
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr)
        return;
    const uint32_t colour = uint32_t(uint8_t(int32_t(v * 2.625f))) << 24 |
                            uint32_t(uint8_t(int32_t(v * 1.9375f))) << 16 |
                            uint32_t(uint8_t(int32_t(v * 1.1875f))) << 8 | uint32_t(uint8_t(int32_t(v)));
    manager->StartLightFlash(kSpuGlowRange, at, colour, kSpuGlowLength, 1.0f, 0);
}

// Follows channel 2 of the motion's frame data: 1 lengthens the trail between the two blade nodes,
// 2 fades it slowly, and other values, or a missing model (-1), fade it quickly.
void SPUBoss::UpdateBladeTrail()
{
    SwordTrailEffect* trail = bladeTracks[1];
    Vec3 tip{}, base{};
    if (trail == nullptr || !NodeWorldPosition(weaponModel1, "LASERT", &tip) ||
        !NodeWorldPosition(weaponModel1, "LASERB", &base))
        return;
    const int32_t key = model != nullptr ? model->GetFrameInfoChannel(2) : -1;
    if (key == 1) {
        trail->AddPoints(tip, base);
        trail->SetColour(255, 100, 100);
    } else {
        trail->FadeOut(key == 2 ? kSpuTrailFrames : kSpuTrailQuickFrames);
    }
}

void SPUBoss::BreakPillars()
{
    Vec3 tip{}, hand{};
    if (!NodeWorldPosition(weaponModel1, "LASERT", &tip) || !NodeWorldPosition(model, "WPN_R", &hand))
        return;
    // A wall between boss and player is required as well, so a swing in the open does not reach
    // the collision query.
    if (GetAttackPhase() != 2 || !WallBetween(playerPosition, kSpuPillarWallRadius))
        return;
    GcCollWorld* world = g_GcCollWorld;
    if (world == nullptr)
        return;
    GcCollSegment blade;
    blade.SetEnds(hand, tip);
    GcHitResult result;
    world->TestSegment(blade, kSpuPillarMask, &result);
    // The collision node tells that some pillar was struck, not which one, so the choice among the
    // pillar objects is made by distance below.
    const uint64_t pillarNode = GcPackName8("PCUBE1");
    bool struck = false;
    for (int32_t i = 0; i < result.Count() && !struck; ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        // Records that are not practically in contact with the blade segment are passed over; the
        // negated test also drops a distance that is not a number.
        if (record == nullptr || !(record->distance < 0.001f))
            continue;
        const GcCollNode* node = GcCollModel::HitOwner(record);
        struck = node != nullptr && node->Name() == pillarNode;
    }
    if (!struck)
        return;
    Actor* nearest = nullptr;
    float best = 0.0f;
    for (Actor* pillar : pillars) {
        if (pillar == nullptr)
            continue;
        const float d = SpuDistanceSquared(pillar->position, position);
        // The null test lets the first pillar in, so the starting 0 in best is not compared with a
        // real distance.
        if (nearest == nullptr || d < best) {
            nearest = pillar;
            best = d;
        }
    }
    if (nearest == nullptr)
        return;
    // Yaw 0 points along +z and a quarter turn along +x: a pillar straight along +x gives atan2(d,
    // 0), half of pi.
    const float toward = std::atan2(nearest->position.x - position.x, nearest->position.z - position.z);
    nearest->ReceiveDamage(kSpuPillarDamage, 0, 0, 0, 0.0f, 0, YawDirection(toward), false, this);
}

void SPUBoss::UpdateMotionWork()
{
    switch (motionId) {
    case 43:
    case 45:
    case 50: {
        // Strike times of 66, 108 and 82 frames. They are tested with >= because a tick may cover
        // several frames and step over the exact value. The values for 45 and 50 appear again in
        // UpdateDamageFactor and have to change together with these.
        const int32_t strike = motionId == 43 ? 6600 : motionId == 45 ? 10800 : 8200;
        if (slamDone == 0 && motionFrame >= strike)
            Slam();
        break;
    }
    case 52: BreathFlames(); break;
    case 53:
        if (breathSound != kNoSound) {
            if (GameSoundSlots* slots = GetGameSoundSlots())
                slots->Stop(breathSound, 0);
            breathSound = kNoSound;
        }
        break;
    case 54: ThrowBottle(); break;
    default: break;
    }
}

// Strikes 20 units ahead of the boss and pins a living player within 30 units of that point. The
// quake comes whether or not the player was caught.
void SPUBoss::Slam()
{
    // Set before the range test, so a miss uses up the motion's one strike too.
    slamDone = 1;
    Vec3 reach = {0.0f, 0.0f, kSpuSlamReach};
    RotateXZByAngle(reach, rotation.y);
    const Vec3 impact = {position.x + reach.x, position.y + reach.y, position.z + reach.z};
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    if (body != nullptr) {
        const float d2 = SpuDistanceSquared(impact, body->position);
        // Attack ids are the motion number plus 500: 543, 545 and 550 here, 552 for the breath and
        // 554 for a bottle.
        if (d2 < kSpuPinRangeSquared && body->lifeState == 0 && body->life > 0.0f &&
            body->CanBeHit(motionId + 500, 0, false)) {
            // The pin grows with distance from the impact: 10 units give 8000, about 1.3 seconds.
            pinTimer = int32_t(std::sqrt(d2) * kSpuPinTimePerUnit);
            pinMotion = 60;
            player.PlayEventMotion(GetMotion(60), false, 0.5f);
            // ReleasePin is the counterpart that gives input back, so each way out of the pin has
            // to go through it.
            player.SetInputEnabled(false);
            // The hit carries no damage; its result is not looked at, and the pin stands whatever
            // the answer.
            body->ReceiveDamage(0.0f, 0, 0, motionId + 500, 0.0f, kSpuHeavyFlags, YawDirection(rotation.y), false,
                                this);
        }
    }
    Quake(impact);
}

// The sound is started on the first frame of the breath and its handle kept, so later frames do
// not start another. It plays even when the emitter is gone.
void SPUBoss::BreathFlames()
{
    if (breathSound == kNoSound)
        if (GameSoundSlots* slots = GetGameSoundSlots())
            breathSound = slots->Play3D(kSpuBreathSound, 0, position.x, position.y, position.z);
    FlameRadi* stream = flames.Live();
    if (stream == nullptr)
        return;
    stream->Emit();
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    // Only the first flame at full strength near the player is looked at.
    if (body == nullptr || !stream->HitTestSphere(SpuRaised(body->position), kSpuFireMargin))
        return;
    if (!body->CanBeHit(552, 0, false))
        return;
    // Fire frees a pinned player before the damage is dealt; otherwise input would stay off and
    // the pin's motions would go on during the burning.
    ReleasePin();
    if (body->ReceiveDamage(4.0f, 0, 0, 552, 0.0f, kSpuFireFlags, YawDirection(rotation.y), false, this)) {
        player.StartBurning(1.0f);
        // 48000 is 8 seconds, against half a second for bottles and pools. The timer is replaced
        // by each new burn, not added to.
        burnTimer = kSpuBreathBurn;
    }
}

void SPUBoss::ThrowBottle()
{
    Vec3 wrist{};
    if (motionFrame < kSpuThrowFrame || bottleThrown != 0 || !NodeWorldPosition(model, "WRISTL", &wrist))
        return;
    // The throw is counted even when no record is free and no bottle is made, so a full set of
    // records cannot hold up the count.
    ++bottlesThrown;
    bottleThrown = 1;
    if (BottleRecord* record = FreeBottleRecord())
        record->bottle.Hold(FlameBottle::Create(wrist, playerReference));
}

// Takes each record from flight to a hit or a landing, then to a burning pool, and back to free.
// hitPlayer or landed keeps a bottle from being judged twice.
void SPUBoss::UpdateBottles()
{
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    SpreadFire* pools = spreadFire.Live();
    for (BottleRecord& record : bottles) {
        // A record that hit the player stays marked until the bottle's task is gone, which also
        // keeps FreeBottleRecord from handing it out early.
        if (record.bottle.InUse() && record.bottle.Live() == nullptr)
            record.hitPlayer = 0;
        FlameBottle* bottle = record.bottle.Live();
        int32_t poolFrames = 0;
        if (bottle != nullptr && record.hitPlayer == 0 && record.landed == 0) {
            // A bottle that broke already can only have landed.
            const bool near = bottle->broken == 0 && body != nullptr &&
                              SpuDistanceSquared(bottle->position, SpuRaised(body->position)) < kSpuBottleReachSquared;
            // The bottle breaks on reaching the player even if CanBeHit then refuses the hit; the
            // record falls through to the landing test instead.
            if (near)
                bottle->Break();
            if (near && body->CanBeHit(554, 0, false)) {
                record.fire = body->position;
                ReleasePin();
                body->ReceiveDamage(1.5f, 0, 0, 554, 0.0f, kSpuFireFlags, YawDirection(rotation.y), false, this);
                player.StartBurning(1.0f);
                burnTimer = kSpuShortBurn;
                record.hitPlayer = 1;
                poolFrames = kSpuHitPoolFrames;
            } else if (bottle->broken != 0 || bottle->CheckStageHit()) {
                record.fire = bottle->position;
                record.landed = 1;
                poolFrames = kSpuLandedPoolFrames;
            }
        }
        if (poolFrames != 0) {
            record.pool = pools != nullptr ? pools->Spawn(record.fire, poolFrames) : -1;
            PlaySpuSound(kSpuPoolSound, record.fire);
        }
        // Any index the spread fire does not burn (none given, past its last pool, or gone out) has ended.
        if ((record.pool != -1 || record.landed != 0) && (pools == nullptr || !pools->IsBurning(record.pool))) {
            record.landed = 0;
            record.pool = -1;
        }
    }
}

void SPUBoss::UpdatePools()
{
    SpreadFire* pools = spreadFire.Live();
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    if (pools == nullptr || body == nullptr)
        return;
    // The pool goes out on contact before CanBeHit is asked, so a player who cannot be hit still
    // clears it. A negative index means that none was near.
    const int32_t touched = pools->PutOutNear(body->position, kSpuFireMargin);
    if (touched < 0 || !body->CanBeHit(555, 0, false))
        return;
    const Vec3& at = pools->patches[touched].position;
    // Unlike the other fire hits, this one pushes with power 6, away from the pool's centre
    // instead of along the boss's facing.
    const float away = std::atan2(body->position.x - at.x, body->position.z - at.z);
    ReleasePin();
    body->ReceiveDamage(1.5f, 0, 0, 555, 6.0f, kSpuPoolFlags, YawDirection(away), false, this);
    player.StartBurning(1.0f);
    burnTimer = kSpuShortBurn;
}

void SPUBoss::UpdateBurnTimer()
{
    if (burnTimer <= 0)
        return;
    const Actor* body = GetEnemyPlayer().Body();
    // Motions 28 to 31 put the fire out four times as fast: at one frame a tick, a burn of 3000
    // lasts 30 ticks, or 8 while rolling.
    burnTimer -= body != nullptr && SpuRolling(*body) ? 4 * SpuStep() : SpuStep();
    if (burnTimer <= 0)
        EndBurning();
}

void SPUBoss::EndBurning()
{
    GetEnemyPlayer().EndBurning();
    burnTimer = 0;
}

// Walks the pinned player through motion 60, then 61 for as long as pinTimer runs, then 62, after
// which control returns. The motions come from the boss's own list.
void SPUBoss::UpdatePin()
{
    if (pinMotion == kNoPin)
        return;
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    if (body == nullptr) {
        ReleasePin();
        return;
    }
    switch (pinMotion) {
    case 60:
        if (!SpuMotionStopped(*body))
            break;
        // In this phase a shake-off is looked at once motion 60 has stopped, not during it.
        if (SpuShakesPinOff(*body)) {
            ReleasePin();
        } else {
            pinMotion = 61;
            player.PlayEventMotion(GetMotion(61), true, 1.0f);
        }
        break;
    case 61:
        if (SpuShakesPinOff(*body)) {
            ReleasePin();
            break;
        }
        if (pinTimer > 0) {
            pinTimer -= SpuStep();
            if (pinTimer < 0)
                pinTimer = 0;
        }
        // With the time used up, the change still waits for the last step of the current pass of
        // motion 61, so it is not cut in the middle. With an end at 4000 and a step of 100 it
        // happens from 3900 on.
        if (pinTimer == 0 && (body->model == nullptr || body->model->GetMotionFrame(0) >=
                                                            body->model->GetMotionEndFrame(0) - float(SpuStep()))) {
            pinMotion = 62;
            player.PlayEventMotion(GetMotion(62), false, 0.5f);
        }
        break;
    case 62:
        if (SpuShakesPinOff(*body) || SpuMotionStopped(*body))
            ReleasePin();
        break;
    default: break;
    }
}

void SPUBoss::ReleasePin()
{
    // Without a pin nothing happens, so fire hits can call this freely and input switched off for
    // another reason is not turned on by it.
    if (pinMotion == kNoPin)
        return;
    pinTimer = 0;
    pinMotion = kNoPin;
    GetEnemyPlayer().SetInputEnabled(true);
}

void SPUBoss::UpdateDamageFactor()
{
    if (motionId >= 23 && motionId <= 31) {
        damageFactor = 1.0f;
    } else if (motionId >= 32 && motionId <= 41) {
        damageFactor = 1.5f;
    } else if (motionId == 45) {
        // Before the strike nothing is assigned and the factor of the preceding motion stays: 0.7
        // carried in on level 1 holds until frame 108, then becomes 2.0.
        if (motionFrame >= 10800)
            damageFactor = 2.0f;
    } else if (motionId == 49) {
        damageFactor = 5.0f;
    } else if (motionId == 50) {
        if (motionFrame >= 8200)
            damageFactor = 2.0f;
    } else if (motionId == 52) {
        damageFactor = 3.0f;
    } else {
        switch (ProgressOptions::GameLevel()) {
        case 0: damageFactor = 1.0f; break;
        case 1: damageFactor = 0.7f; break;
        case 2: damageFactor = 0.3f; break;
        default: break;
        }
    }
}

// The poison boss's effects and hits: the follow-up that keeps its claw trails, vomit, cloud, roar and eye
// beam in step with its motions (each event at a motion time once, when the clock crosses it), the hits they
// deal each frame, the tackle that cures and binds, and the calling-off of its attacks when it is hit.
#include <cmath>

#include "game2/actor/CharacterUtil.h"
#include "game2/boss/POPBoss.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/MashPrompt.h"
#include "game2/chrfx/PoisonEye.h"
#include "game2/chrfx/PoisonFog.h"
#include "game2/chrfx/Roar.h"
#include "game2/chrfx/VomitSneke.h"
#include "game2/effect/SlhTrack.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"

namespace {

constexpr int32_t kPopTrailFade = 60;
// Climbing from the 1.0 that StartCatch sets, this step reaches the top after 180 calls of
// AfterStateUpdate: 0.18921 / 0.0010511667 = 180.
constexpr float kPopPitchStep = 0.0010511667f;
constexpr float kPopPitchTop = 1.18921f;
constexpr int32_t kPopVomitAt = 6800;
constexpr int32_t kPopVomitEnd = 23000;
constexpr int32_t kPopVomitSound = 1593;
constexpr int32_t kPopVomitEndSound = 1594;
constexpr int32_t kPopCloudFrom = 9000;
constexpr int32_t kPopCloudPuffs = 3;
constexpr int32_t kPopFogLoop = 1582;
constexpr int32_t kPopFogEndSound = 1583;
constexpr int32_t kPopRoarAt = 16800;
constexpr int32_t kPopEyeLoop = 1588;
constexpr int32_t kPopEyeEndSound = 1589;
// The hits.
constexpr float kPopVomitRadius = 10.0f;
constexpr int32_t kPopVomitHitSound = 1635;
constexpr float kPopFogRadius = 5.0f;
constexpr int32_t kPopPoisonSound = 1584;
constexpr int32_t kPopPoisonBossSound = 1610;
constexpr float kPopRoarRadius = 12.0f;
constexpr int32_t kPopRoarHitSound = 1591;
constexpr float kPopEyeRadius = 5.0f;
constexpr int32_t kPopCatchLoop = 1585;
constexpr int32_t kPopCatchMode = 2;
constexpr float kPopTackleReach = 25.0f;
constexpr float kPopTackleCone = 1.3962634f;
constexpr int32_t kPopTackleMotion = 52;
constexpr int32_t kPopTackleSound = 1636;
constexpr int32_t kPopMeleeHitSound = 1628;

GameSoundSlots* PopHitSounds()
{
    return GetGameSoundSlots();
}

// The result is the playing sound's handle, or 0 when there is no sound manager; the loop fields
// use the same 0 for "nothing playing", so the result can be stored in them directly.
uint32_t PlayPopAt(int32_t sound, const Vec3& at)
{
    GameSoundSlots* sounds = PopHitSounds();
    return sounds != nullptr ? sounds->Play3D(sound, 0, at.x, at.y, at.z) : 0;
}

// The handle is cleared even when the sound manager is gone, so a stale one can't be moved or
// stopped later, and a second call does nothing.
void StopPopLoop(uint32_t& loop)
{
    if (loop != 0)
        if (GameSoundSlots* sounds = PopHitSounds())
            sounds->Stop(loop, 0);
    loop = 0;
}

// Reads the translation column of the node's world matrix; a claw node the model lacks falls back
// to the given point.
Vec3 PopNodeAt(const ModelNode* node, const Vec3& fallback)
{
    if (node == nullptr)
        return fallback;
    return {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
}

} // namespace

void POPBoss::FollowTrails()
{
    // Motion 43 draws the right hand's trails, 45 the left's; each hand fades once its stroke is over.
    const int32_t hand = motionId == 43 ? 0 : motionId == 45 ? 1 : -1;
    // A stroke needs both the right motion and frame-info channel 2 at 1, so the wind-up and
    // recovery of motions 43 and 45 draw no trail.
    const bool stroke = hand >= 0 && model != nullptr && model->GetFrameInfoChannel(2) == 1;
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < 3; ++i) {
            // Trails lie three to a hand and nodes four to a hand, because trail i spans the
            // neighbouring nodes i and i + 1. The last trail of side 1 is number 5, drawn between
            // nodes 6 and 7.
            SlhTrack* track = nailTrails[side * 3 + i].Live();
            if (track == nullptr)
                continue;
            if (side == hand && stroke) {
                const Vec3 tip = PopNodeAt(nailNodes[side * 4 + i], position);
                const Vec3 base = PopNodeAt(nailNodes[side * 4 + i + 1], position);
                track->AddPoints(tip, base);
            } else {
                track->FadeOut(kPopTrailFade);
            }
        }
}

void POPBoss::AfterStateUpdate()
{
    vomitStreams.Live();
    poisonEye.Live();
    roarWave.Live();
    // A new motion, or a clock that has run backwards because the same motion started over, resets
    // the stored clock to before 0, so the timed events can come again.
    if (motionId != lastMotion || motionFrame < lastClock) {
        lastMotion = motionId;
        lastClock = -1;
    }
    GameSoundSlots* sounds = PopHitSounds();
    if (sounds != nullptr) {
        for (const uint32_t loop : {fogSound, catchSound, eyeSound, vomitSound})
            if (loop != 0)
                sounds->SetPosition(loop, position.x, position.y, position.z);
        if (catchSound != 0 && sounds->IsValid(catchSound)) {
            // The step is clamped at the top, so a long catch holds the highest pitch and doesn't
            // climb without end.
            catchPitch = catchPitch + kPopPitchStep < kPopPitchTop ? catchPitch + kPopPitchStep : kPopPitchTop;
            sounds->SetPitch(catchSound, catchPitch);
        }
    }
    FollowTrails();

    if (motionId == 50) {
        if (ClockPassed(kPopVomitAt)) {
            // The live check keeps a second set of streams from replacing one that is still out.
            // The aim is taken once, here; with no player body it is the boss's own position.
            if (vomitStreams.Live() == nullptr) {
                Actor* player = GetEnemyPlayer().Body();
                const Vec3 aim = player != nullptr ? *player->GetNavelPositionRef() : position;
                vomitStreams.Hold(VomitSneke::Create(vomitNode, aim));
            }
            if (vomitSound == 0)
                vomitSound = PlayPopAt(kPopVomitSound, position);
        }
        // This runs on each update from 23000 to the end of the motion, but the end sound plays
        // once: StopPopLoop zeroes the handle that guards it.
        if (motionFrame >= kPopVomitEnd) {
            if (VomitSneke* streams = vomitStreams.Live())
                streams->Stop();
            if (vomitSound != 0) {
                StopPopLoop(vomitSound);
                PlayPopAt(kPopVomitEndSound, position);
            }
        }
    }

    if ((motionId == 47 && motionFrame > kPopCloudFrom) || motionId == 48) {
        // Three puffs leave per update. The flag is true just for the first of them, and just
        // while the fog loop has no handle yet, which marks the opening of the cloud.
        if (PoisonFog* fog = poisonFog.Live())
            for (int32_t i = 0; i < kPopCloudPuffs; ++i)
                fog->Emit(rotation.y, i == 0 && fogSound == 0);
        if (fogSound == 0 && sounds != nullptr) {
            fogSound = sounds->PrepareSound(true, kPopFogLoop, position.x, position.y, position.z, 0);
            if (fogSound != 0)
                sounds->StartPrepared(fogSound);
        }
    } else if (motionId != 47 && fogSound != 0) {
        StopPopLoop(fogSound);
        PlayPopAt(kPopFogEndSound, position);
    }

    if (motionId == 46 && ClockPassed(kPopRoarAt) && roarWave.Live() == nullptr)
        roarWave.Hold(Roar::Create(position));

    if (motionId == 51) {
        // Phase 1 opens the beam and phase 3 lets it go; phase 2 changes nothing here, and the
        // beam stays out.
        if (IsAttackPhase(1) && poisonEye.Live() == nullptr) {
            poisonEye.Hold(PoisonEye::Create(eyeLNode));
            eyeSound = PlayPopAt(kPopEyeLoop, position);
        } else if (IsAttackPhase(3)) {
            if (PoisonEye* eye = poisonEye.Live()) {
                eye->Release();
                StopPopLoop(eyeSound);
                PlayPopAt(kPopEyeEndSound, position);
            }
        }
    }
    // Stored last, so that the events above still work against the previous update's clock and the
    // next call can notice the clock falling back.
    lastClock = motionFrame;
}

// Calls the attacks off without their end sounds. The poison fog already in the air is left alone;
// just its loop stops.
bool POPBoss::OnFlinch()
{
    for (TaskSlot<SlhTrack>& trail : nailTrails)
        if (SlhTrack* track = trail.Live())
            track->FadeOut(kPopTrailFade);
    if (PoisonEye* eye = poisonEye.Live())
        eye->Release();
    poisonEye.Clear();
    if (Roar* roar = roarWave.Live())
        roar->End();
    roarWave.Clear();
    // Unlike the eye and roar slots, this one is not cleared, so streams that are still live after
    // Stop keep POPVomit::Enter from starting another set.
    if (VomitSneke* streams = vomitStreams.Live())
        streams->Stop();
    StopPopLoop(fogSound);
    StopPopLoop(eyeSound);
    return true;
}

// Opens the catch: it marks the player held, starts the held motion, takes input away and brings
// up the button prompt. CatchHits calls it just while playerCaught is 0, or timer and prompt would
// restart on each touch.
void POPBoss::StartCatch(Actor& player)
{
    EnemyPlayer& hero = GetEnemyPlayer();
    playerCaught = 1;
    catchTimer = kCatchTime;
    catchPhase = kHeldMotion;
    hero.PlayEventMotion(GetMotion(kHeldMotion), true, 1.0f);
    hero.SetInputEnabled(false);
    player.ReceiveDamage(0.0f, 0, 0, motionId, 0.0f, 136, YawDirection(rotation.y), false, this);
    MashPrompt::Restart(kPopCatchMode);
    catchPitch = 1.0f;
    // The old loop must be stopped before its handle is overwritten, or nothing could stop it any
    // more.
    StopPopLoop(catchSound);
    catchSound = PlayPopAt(kPopCatchLoop, position);
    OpenPrompt();
}

// The caller must pass a player that exists. On first contact the zero-damage hit of StartCatch
// and the 2.5 here come in the same call; later contacts send just the 2.5.
bool POPBoss::CatchHits(Actor* player)
{
    PoisonEye* eye = motionId == 51 ? poisonEye.Live() : nullptr;
    if (eye == nullptr || !eye->Touches(*player->GetNavelPositionRef(), kPopEyeRadius))
        return false;
    if (playerCaught == 0)
        StartCatch(*player);
    player->ReceiveDamage(2.5f, 0, 0, motionId, 0.0f, 136, YawDirection(0.0f), false, this);
    return true;
}

// The result reports melee hits alone: vomit, fog, roar and eye act on the player but leave it
// unchanged. The first two need the looser-placed canHit test, while the rest wait behind the
// second CanBeHit below.
bool POPBoss::UpdateAttack()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    if (player == nullptr)
        return false;
    const bool canHit = player->CanBeHit(motionId, 1, false);
    const Vec3 sight = *player->GetNavelPositionRef();
    const Vec3 facing = YawDirection(rotation.y);

    if (VomitSneke* streams = vomitStreams.Live())
        if (streams->Touches(sight, kPopVomitRadius) && canHit &&
            player->ReceiveDamage(4.0f, 0, 0, motionId, 30.0f, 132, facing, false, this)) {
            ReleaseCatch();
            PlayPopAt(kPopVomitHitSound, position);
        }

    PoisonFog* fog = poisonFog.Live();
    // A player who is already poisoned takes no further fog hit, so the poison timer isn't
    // refreshed by standing in the cloud.
    if (playerPoisoned == 0 && fog != nullptr && fog->Touches(kPopFogRadius, sight) && canHit &&
        player->ReceiveDamage(1.0f, 0, 0, motionId, 1.0f, 129, facing, false, this)) {
        // Zeroing the timer also cuts the cloud short: POPFingerPoison leaves motion 48 as soon as
        // it reads 0.
        downTimer = 0;
        playerPoisoned = 1;
        poisonTimer = kPoisonFrames;
        hero.SetAltStance(true);
        PlayPopAt(kPopPoisonSound, player->position);
        PlayPopAt(kPopPoisonBossSound, position);
        ReleaseCatch();
    }

    if (!player->CanBeHit(motionId, 0, false))
        return false;

    if (Roar* roar = roarWave.Live())
        if (roar->Touches(sight, kPopRoarRadius) &&
            player->ReceiveDamage(3.0f, 0, 0, motionId, 10.0f, 132, facing, false, this)) {
            ReleaseCatch();
            PlayPopAt(kPopRoarHitSound, position);
        }

    CatchHits(player);

    // The tackle binds just a poisoned player, within 25 units in three dimensions and inside a
    // cone of 1.3962634 radians, which is 80 degrees.
    if (motionId == kPopTackleMotion && IsAttackPhase(2) && playerPoisoned != 0) {
        const float dx = player->position.x - position.x, dy = player->position.y - position.y,
                    dz = player->position.z - position.z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) <= kPopTackleReach &&
            player->CanBeHit(kPopTackleMotion, 0, false) &&
            DirectionWithinCone(position, player->position, kPopTackleCone, rotation.y)) {
            CurePoison();
            hero.SetBindMark(true);
            ClearPlayerTargetIndex();
            hero.StartBindWith(this);
            StopPopLoop(catchSound);
            PlayPopAt(kPopTackleSound, position);
            if (fog != nullptr)
                fog->Clear();
            // Leaving here keeps a tackle that binds from also dealing a melee hit through
            // HitTargets in the same update.
            return false;
        }
    }

    const bool hit = HitTargets();
    if (hit) {
        ReleaseCatch();
        PlayPopAt(kPopMeleeHitSound, position);
    }
    return hit;
}

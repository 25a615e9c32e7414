/*
 * Runs an object that explodes on every hit and burns once it is destroyed. Detonate and outside
 * hits meet in ReceiveHit, which bursts, records the hit and takes life; when none is left, the
 * base class's hit follows and blownUp closes CanBeHit. Think carries on from the state this
 * leaves: it blinks the fuse, collects the fire points, lights them in life state 2 and later puts
 * them out. Fires and fuse sound are kept as handles, which the destructor releases as well.
 */
#include "game2/enemy/simple/ExplosiveObject.h"

#include <cmath>
#include <cstring>

#include "game2/camera/CameraShake.h"
#include "game2/effect/CharacterEffectMaker.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/ModelFire.h"
#include "game2/effect/Smoke.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/simple/CommonObjectRules.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr uint32_t kBlastColour = 0xff4664e6u;
constexpr uint32_t kBlastFlashColour = 0x00a0e6a0u;
constexpr uint32_t kBlastSmokeColour = 0x3cc8e6e3u;
constexpr uint32_t kFuseDark = 0x000000ffu;
constexpr uint32_t kFuseRed = 0xff0000ffu;
constexpr uint32_t kFuseOff = 0xffffffffu;
constexpr int32_t kFuseBlinkPeriod = 4;
constexpr int32_t kBlastReactionMotion = 45;
constexpr int32_t kBlastPlayerHitMotion = 217;
constexpr uint32_t kBlastHitFlags = 132;
constexpr float kBlastKnock = 50.0f;
constexpr float kDetonateDamage = 6.0f;
constexpr const char* kIntactLevel = "B_LEVEL0";

// 0 counts as no sound just like kNoSound, so a Play3D that yields 0 is not passed to Stop, and a
// later SetFuse(true) tries again.
bool HoldsFuse(uint32_t handle)
{
    return handle != ExplosiveObject::kNoSound && handle != 0;
}

} // namespace

ExplosiveObject::~ExplosiveObject()
{
    PutOutFires();
    StopFuseSound();
}

void ExplosiveObject::PutOutFires()
{
    for (TaskHandle& fire : fires) {
        // The slot is emptied after the request, because Think calls this again on each step past
        // kBurnFrames.
        fire.RequestKill();
        fire = TaskHandle();
    }
}

void ExplosiveObject::StopFuseSound()
{
    if (HoldsFuse(fuseSound))
        if (GameSoundSlots* sound = GetGameSoundSlots())
            sound->Stop(fuseSound, 0);
    // The handle is dropped even when there are no sound slots, so the next SetFuse(true) starts a
    // new loop.
    fuseSound = kNoSound;
}

bool ExplosiveObject::LoadResources()
{
    const bool loaded = CommonCharacter::LoadResources();
    blownUp = 0;
    hitLock = 0;
    // The null tests keep a repeated load from making the two effects a second time.
    if (navelEffect == nullptr)
        navelEffect = GetCharacterEffectMaker().CreateNoGuard(this);
    if (modelEffect == nullptr)
        modelEffect = GetCharacterEffectMaker().SpawnPowerFlash(model);
    exploded = 0;
    // The intact level's meshes start without carried-over draw state.
    if (ModelNode* intact = model != nullptr ? model->FindNodeByPrefix(kIntactLevel) : nullptr)
        for (uint32_t i = 0; i < intact->meshCount; ++i)
            intact->meshes[i].keepState = 0;
    return loaded;
}

void ExplosiveObject::SetFuse(bool on)
{
    fuseOn = on ? 1 : 0;
    if (!on) {
        StopFuseSound();
        return;
    }
    // Lighting a fuse that is already lit keeps the running loop instead of starting another over
    // it and losing its handle.
    if (!HoldsFuse(fuseSound))
        if (GameSoundSlots* sound = GetGameSoundSlots())
            fuseSound = sound->Play3D(kFuseSound, 0, position.x, position.y, position.z);
}

bool ExplosiveObject::CanBeHit(int32_t attackId, int32_t sameHitCheck, bool)
{
    if (blownUp != 0 || hitLock != 0 || (flags2 & kCommonObjectProtected) != 0)
        return false;
    return !RefusesRepeatHit(*this, attackId, sameHitCheck);
}

void ExplosiveObject::Burst()
{
    if (CameraShakeLink* shake = GetCameraShakeLink())
        shake->StartShake(5, 1.0f);
    Explosion::Spawn(position, 1, 200.0f, kBlastColour, 35, 30, 1.0f, 0);
    if (DaRidiziVude::stageManager != nullptr)
        if (StageManager* stage = StageManager::Instance())
            stage->StartScreenColorFlash(kBlastFlashColour, 0.2f, 0.05f, 0.3f);
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Play3D(kBurstSound, 0, position.x, position.y, position.z);
    Smoke::Spawn(position, {0.0f, 0.0f, 1.0f}, {0.0f, 360.0f, 0.0f}, kBlastSmokeColour, 5.0f, 5.0f, 12, 100, 1.0f, 24);
    Smoke::Spawn(position, {0.0f, 360.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kBlastSmokeColour, 1.0f, 50.0f, 12, 40, 1.0f, 120);
}

bool ExplosiveObject::ReceiveHit(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion,
                                 float value, uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker,
                                 float spin)
{
    Burst();
    RecordHit(*this, damage, kindBits, attackerMotion);
    // A hit that leaves life ends here: the base class is not called, the object stays solid and
    // blownUp stays 0.
    if (LoseLife(*this, damage))
        return true;
    CommonCharacter::ReceiveHit(damage, reactionMotion, guardType, attackerMotion, value, kindBits, direction, charged,
                                attacker, spin);
    blownUp = 1;
    flags &= ~kActorSolid;
    return true;
}

void ExplosiveObject::Detonate(bool spareThePlayer)
{
    // The protection is lifted for the length of the hit and set afterwards whatever it was
    // before, so CanBeHit refuses attacks from then on.
    flags2 &= ~kCommonObjectProtected;
    ReceiveHit(kDetonateDamage, -1, -1, -1, 0.0f, 0, Vec3{0.0f, 0.0f, 0.0f}, false, this, kHalfPi);
    flags2 |= kCommonObjectProtected;
    if (spareThePlayer)
        return;
    EnemyPlayer& link = GetEnemyPlayer();
    Actor* player = link.Body();
    if (player == nullptr || !player->CanBeHit(0, 0, false))
        return;
    const float dx = player->position.x - position.x;
    const float dy = player->position.y - position.y;
    const float dz = player->position.z - position.z;
    // Squares are compared, so the limit is 2500: a player 30 units away in x and 40 in z is at
    // exactly 2500 and is spared.
    if (!(dx * dx + dy * dy + dz * dz < kBlastRadius * kBlastRadius))
        return;
    const float yaw = YawToward(position, player->position);
    // The direction is a unit vector with y 0, so a difference in height counts for the range but
    // does not tilt the knock.
    player->ReceiveDamage(kBlastDamage, kBlastReactionMotion, link.SetMotionNumber(kBlastPlayerHitMotion), 0, kBlastKnock,
                          kBlastHitFlags, Vec3{std::sin(yaw), 0.0f, std::cos(yaw)}, false, nullptr);
}

bool ExplosiveObject::Think()
{
    if (lifeState == 2) {
        // This counts calls of Think, while tickTotal adds the game's frames, so the burn lasts
        // 240 steps however many frames each step covers.
        dyingFrames += 1;
        if (dyingFrames >= kBurnFrames)
            PutOutFires();
    }
    tickTotal += GameFrame.frames;
    if (fuseOn != 0 && model != nullptr) {
        model->SetColor(kFuseDark);
        // Red shows on the steps where the total lands on a multiple of 4. At one frame a step
        // that is every fourth step; at two frames, counting from 0, every second one.
        if (tickTotal % kFuseBlinkPeriod == 0) {
            model->SetColor(kFuseRed);
            if (ActorManager* manager = ActorManager::Instance())
                manager->StartLightFlash(60.0f, position, kFuseRed, 600, 1.0f, 3);
        }
    } else if (model != nullptr) {
        model->SetColor(kFuseOff);
    }
    // An object that leaves life state 0 loses its fuse here. The colour was already chosen above,
    // so the model returns to kFuseOff on the next step.
    if (lifeState != 0 && fuseOn != 0) {
        fuseOn = 0;
        StopFuseSound();
    }
    // Tried again on each step until it succeeds, since the model may not have its break-apart
    // group yet.
    if (pointsFound == 0 && CollectEffectPoints(model, firePoints, "SVO033"))
        pointsFound = 1;
    if (pointsFound != 0 && firesLit == 0 && lifeState == 2) {
        if (fires.Resize(firePoints.count, "SVMDLF"))
            for (int32_t i = 0; i < firePoints.count; ++i)
                fires[i] = TaskHandle(ModelFire::Spawn(ModelFire::kCallersParams, model, firePoints[i], 0));
        // Set even when the handles could not be sized, so the lighting is attempted once; a
        // second pass would overwrite the handles of burning fires, and nothing could put those
        // out.
        firesLit = 1;
    }
    aimPoint = AimPointAbovePlayer(*this);
    return CommonCharacter::Think();
}

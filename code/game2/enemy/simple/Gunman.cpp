/*
 * Drives a shooter on a sliding mount with two state machines, one for the mount and one for the
 * gun. Think handles the leave event, measures the player's x offset from the mount node and
 * counts the timers down before either machine reads them. The gun machine calls Shoot, which
 * fills a free entry of the bullet table. UpdateBullets then tests the live bullets against the
 * actors and empties entries whose task has gone. SetUpFromList has to run first, because Think
 * does nothing without the figure and the gun, and Unload undoes it.
 */
#include "game2/enemy/simple/Gunman.h"

#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/enemy/EnemyBullets.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/flow/GameProgress.h"

namespace {

constexpr int32_t kModelSlots = 1;
constexpr float kSlideRate = 0.025f;
constexpr float kFigureBlend = 0.2f;
constexpr int32_t kFigureDown = 9;
constexpr int32_t kFigureAiming = 10;
constexpr int32_t kFigureLowering = 11;
constexpr int32_t kPlayerHitMotion = 217;
// The special target's rectangle: 50 wide, 60 high from its feet, in the plane of its z.
constexpr float kTargetHalfWidth = 25.0f;
constexpr float kTargetHeight = 60.0f;
constexpr float kSphereRaise = 10.0f;
constexpr float kSphereRadius = 10.0f;

// Both 0 and kNoSound count as no sound, so the handle is checked here before it goes to Stop or
// SetPosition.
bool HoldsGunmanSound(uint32_t handle)
{
    return handle != Gunman::kNoSound && handle != 0;
}

// Built from the yaw alone, so the direction is level and of length 1: yaw 0 gives (0, 0, 1) and a
// quarter turn gives (1, 0, 0).
Vec3 FlightDirection(const BulletMotion& flight)
{
    return {std::sin(flight.yaw), 0.0f, std::cos(flight.yaw)};
}

// A model's motion of slot 0 has played to its end (a looping one never does).
bool MotionEnded(Model* model)
{
    // A null model gives false, so a state that waits for the end of a motion stays where it is.
    return model != nullptr && !model->IsMotionPlaying(0);
}

} // namespace

// The fourth column of the node's world matrix is its position. A missing model or node falls back
// to the actor's own position, so callers need no check.
Vec3 Gunman::NodePosition(Model* owner, ModelNode* node) const
{
    if (owner == nullptr || node == nullptr)
        return position;
    const Mtx34& world = owner->GetNodeMatrix(node, true);
    return {world.m[0][3], world.m[1][3], world.m[2][3]};
}

bool Gunman::LoadResources()
{
    SetRotation(0.0f, kPi, 0.0f);
    // The loader's result is not looked at; models that could not be had show up as null pointers,
    // which the later steps test for.
    Actor::LoadResources();
    flags |= kActorNoKillStat;
    SetUpFromList();
    return true;
}

// Has to follow the actor's loader, since the mount node is looked up in model. A missing model or
// node leaves a null pointer and the remaining steps still run.
void Gunman::SetUpFromList()
{
    figureModel = ActorResourceItem::Of(resourceTable, "MODEL", 1).MakeModel(kModelSlots);
    gunModel = ActorResourceItem::Of(resourceTable, "MODEL", 2).MakeModel(kModelSlots);
    mountNode = model != nullptr ? model->FindNodeByName("GUNMAN") : nullptr;
    muzzleNode = gunModel != nullptr ? gunModel->FindNodeByName("MZL") : nullptr;
    if (mountNode != nullptr && figureModel != nullptr)
        ModelNode::AttachModel(mountNode, figureModel);
    if (figureModel != nullptr && gunModel != nullptr)
        if (ModelNode* hand = figureModel->FindNodeByName("WPN_R"))
            ModelNode::AttachModel(hand, gunModel);
    skinLoaded = LoadSkin(skinTexture, figureModel) ? 1 : 0;

    // The gun starts down and stays down until the arrival motion has ended, because kGunDown
    // refuses to aim while the mount is in kArriving.
    EnterMountState(kArriving);
    gunState = kGunDown;
    PlayFigure(kFigureDown, false);
    fireCooldown = 0;
    for (TaskHandle& bullet : bullets)
        bullet = TaskHandle();
    leaving = 0;
    // Prepared at the origin; Think moves the sound to the mount node as long as the handle is
    // held.
    if (GameSoundSlots* sound = GetGameSoundSlots()) {
        loopSound = sound->PrepareSound(false, kMountSound, 0.0f, 0.0f, 0.0f, 1);
        sound->StartPrepared(loopSound);
    }
    targetStruck = 0;
}

bool Gunman::Unload()
{
    // Clearing the flag keeps a second Unload from releasing the same texture again.
    if (skinLoaded != 0) {
        GcTexture::Release(&skinTexture);
        skinLoaded = 0;
    }
    // Off their nodes first: the mount and the figure go with the actor's own models.
    for (Model** extra : {&gunModel, &figureModel}) {
        if (*extra == nullptr)
            continue;
        // The gun comes before the figure because it hangs on a node of the figure. Both go before
        // Actor::Unload, while the mount that holds the figure's node still exists.
        if ((*extra)->attachedTo != nullptr)
            ModelNode::DetachModel((*extra)->attachedTo);
        Model::Release(*extra);
        *extra = nullptr;
    }
    // These point into models that are released here or handed to Actor::Unload, so they must not
    // outlive them.
    mountNode = muzzleNode = nullptr;
    if (GameSoundSlots* sound = GetGameSoundSlots(); sound != nullptr && HoldsGunmanSound(loopSound))
        sound->Stop(loopSound, 0);
    loopSound = kNoSound;
    return Actor::Unload();
}

// Sets the state and starts its first motion together. The slides start with motion 2 or 5, and
// StepSlide carries on from there with the loop and stop motions.
void Gunman::EnterMountState(int32_t state)
{
    mountState = state;
    switch (state) {
    case kArriving:
        PlayMotion(0, false, 0, true, 1.0f);
        break;
    case kWaiting:
        PlayMotion(1, true, 0, true, 0.1f);
        break;
    case kSlidingRight:
        PlayMotion(2, false, 0, true, 0.1f);
        break;
    case kSlidingLeft:
        PlayMotion(5, false, 0, true, 0.1f);
        break;
    case kLeaving:
        PlayMotion(8, false, 0, true, 0.1f);
        break;
    default:
        break;
    }
}

void Gunman::PlayFigure(int32_t motion, bool loop)
{
    if (figureModel == nullptr)
        return;
    Motion* played = GetMotion(motion);
    if (played == nullptr)
        return;
    figureModel->PlayMotion(kFigureBlend, played, 0, true);
    figureModel->SetMotionLoop(loop, 0);
    figureModel->SetMotionFrame(0, 0.0f, false);
}

// Moves the mount by 0.025 of the remaining offset per call, so it slows down as it closes in.
// During the start motion the step is weighted by the share played: with dx 40 it is 0.5 halfway
// through and 1 once the loop runs.
void Gunman::StepSlide(float dx, int32_t start, int32_t loop, int32_t stop)
{
    float m = 1.0f;
    if (motionId == start && model != nullptr && model->IsMotionPlaying(0)) {
        // An end frame of 0 gives weight 0 instead of a division by zero.
        const float end = model->GetMotionEndFrame(0);
        m = end > 0.0f ? model->GetMotionFrame(0) / end : 0.0f;
    }
    if (motionId == start || motionId == loop)
        position.x += dx * kSlideRate * m;
    if (motionId == start && MotionEnded(model))
        PlayMotion(loop, true, 0, true, 0.1f);
    if (std::fabs(dx) < kSlideStop && motionId != stop)
        PlayMotion(stop, true, 0, true, 0.1f);
    if (motionId == stop)
        EnterMountState(kWaiting);
}

bool Gunman::Think()
{
    if (figureModel == nullptr || gunModel == nullptr)
        return true;
    // The leaving flag makes this happen once; without it an event that stays set would restart
    // the leaving motion on each call.
    if (EventBits::Check(kLeaveEvent) && leaving == 0) {
        leaving = 1;
        EnterMountState(kLeaving);
        gunState = kGunDown;
        PlayFigure(kFigureDown, false);
    }
    Actor* player = GetEnemyPlayer().Body();
    const Vec3 mount = NodePosition(model, mountNode);
    // Positive means the player is at the greater x. Without a player it is 0, which starts no
    // slide and ends a running one.
    const float dx = player != nullptr ? player->position.x - mount.x : 0.0f;
    if (player != nullptr)
        playerPosition = player->position;
    GameSoundSlots* sound = GetGameSoundSlots();
    if (sound != nullptr && HoldsGunmanSound(loopSound))
        sound->SetPosition(loopSound, mount.x, mount.y, mount.z);

    // Timers count in hundredths of a frame at normal speed, so they follow the time scale: at
    // scale 1 a call takes off 100, and 6000 lasts 60 calls.
    const int32_t dt = int32_t(DaRidiziVude::gameTimeScale * 100.0f);
    // Held at 0 rather than going below, because the gun states test for exactly 0: with dt 70 a
    // timer of 100 goes to 30 and then to 0, not to -40.
    aimTimer = aimTimer > 0 ? (aimTimer - dt > 0 ? aimTimer - dt : 0) : aimTimer;
    fireCooldown = fireCooldown > 0 ? (fireCooldown - dt > 0 ? fireCooldown - dt : 0) : fireCooldown;

    switch (mountState) {
    case kArriving:
        if (MotionEnded(model))
            EnterMountState(kWaiting);
        break;
    case kWaiting:
        // Sliding starts beyond 16 units but ends under 8. The gap stops the mount from flickering
        // between states: at an offset of 12 a waiting mount stays and a sliding one goes on.
        if (dx > kSlideStart)
            EnterMountState(kSlidingRight);
        else if (dx < -kSlideStart)
            EnterMountState(kSlidingLeft);
        break;
    case kSlidingRight:
        StepSlide(dx, 2, 3, 4);
        break;
    case kSlidingLeft:
        StepSlide(dx, 5, 6, 7);
        break;
    case kLeaving:
        // The actor is finished only after the leaving motion has played out; until then its
        // bullets are still updated below.
        if (MotionEnded(model)) {
            life = 0.0f;
            SetLifeState(3);
        }
        break;
    default:
        break;
    }

    switch (gunState) {
    case kGunDown:
        // Left once after the arrival, as aimTimer is 0 by then. Leaving puts the gun back here,
        // and the mount state then keeps it down.
        if (mountState != kArriving && mountState != kLeaving && aimTimer == 0) {
            gunState = kAiming;
            PlayFigure(kFigureAiming, true);
            aimTimer = kAimTime;
        }
        break;
    case kAiming:
        // At scale 1 an aim of 30000 lasts 300 calls and a cooldown of 6000 lasts 60, which gives
        // five shots if the table has room.
        if (fireCooldown == 0)
            Shoot();
        // The state is tested again because Shoot itself lowers the gun when the table is full;
        // otherwise the lowering motion could be started twice.
        if (gunState == kAiming && aimTimer == 0) {
            gunState = kLowering;
            PlayFigure(kFigureLowering, false);
        }
        break;
    case kLowering:
        // Goes back to aiming, not to kGunDown, so lowering works as a pause between bursts. The
        // cooldown keeps running meanwhile.
        if (MotionEnded(figureModel)) {
            gunState = kAiming;
            PlayFigure(kFigureAiming, true);
            aimTimer = kAimTime;
        }
        break;
    default:
        break;
    }

    // Runs after the gun, so an entry emptied here can be used by Shoot on the next call at the
    // earliest.
    UpdateBullets();
    figureModel->UpdateMotion(-1.0f, nullptr);
    figureModel->UpdateMatrices(nullptr, true);
    return true;
}

// An entry is taken only once the bullet exists, so a failed Create leaves it free.
void Gunman::Shoot()
{
    TaskHandle* free = nullptr;
    for (TaskHandle& bullet : bullets)
        if (bullet.task == nullptr) {
            free = &bullet;
            break;
        }
    // With all 30 entries in use the gun is lowered early; aimTimer is set afresh when the
    // lowering motion ends.
    if (free == nullptr) {
        gunState = kLowering;
        PlayFigure(kFigureLowering, false);
        return;
    }
    const Vec3 start = NodePosition(gunModel, muzzleNode);
    Actor* player = GetEnemyPlayer().Body();
    // Without a player the last position Think stored is the target.
    const Vec3 aim = player != nullptr ? *player->GetNavelPositionRef() : playerPosition;
    float x = player != nullptr ? player->position.x : playerPosition.x;
    // Limits how far sideways he can aim: with the muzzle at x 100 and the player at 200, the
    // bullet is aimed at 178. Height and depth are not limited.
    x = x < start.x - kAimReach ? start.x - kAimReach : x > start.x + kAimReach ? start.x + kAimReach : x;
    // Set before the bullet is made, so a failed Create also waits out the cooldown instead of
    // trying again on the next call.
    fireCooldown = kShotCooldown;
    GeneralBullet* bullet = GeneralBullet::Create(start, {x, aim.y, aim.z});
    if (bullet == nullptr)
        return;
    *free = TaskHandle(bullet);
    bullet->impactExplosion = 1;
    bullet->impactSound = kImpactSound;
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Play3D(kShotSound, 0, position.x, position.y, position.z);
}

// Tests each live bullet against the whole actor list. A hit does not end the inner loop, so one
// bullet can strike several actors in the same call.
void Gunman::UpdateBullets()
{
    EnemyPlayer& player = GetEnemyPlayer();
    GameSoundSlots* sound = GetGameSoundSlots();
    for (TaskHandle& entry : bullets) {
        if (entry.task == nullptr)
            continue;
        // The task has ended, so its pointer must not be used; emptying the handle frees the
        // entry.
        if (!entry.IsValid()) {
            entry = TaskHandle();
            continue;
        }
        auto* bullet = static_cast<GeneralBullet*>(entry.task);
        for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
            if (actor == this || !actor->CanBeHit(0, 0, false))
                continue;
            const Vec3 at = actor->position;
            if (actor->kind == kKindCommonObject && actor->typeId == kTargetObjectId) {
                // Two triangles sharing the diagonal from a to c make up the rectangle. A target
                // at x 100, y 0 is covered from x 75 to 125 and from y 0 to 60.
                const Vec3 a{at.x - kTargetHalfWidth, at.y, at.z};
                const Vec3 b{at.x + kTargetHalfWidth, at.y, at.z};
                const Vec3 c{at.x + kTargetHalfWidth, at.y + kTargetHeight, at.z};
                const Vec3 d{at.x - kTargetHalfWidth, at.y + kTargetHeight, at.z};
                if (!bullet->TestHitTriangle(a, b, c) && !bullet->TestHitTriangle(a, c, d))
                    continue;
                actor->ReceiveDamage(100.0f, 45, player.SetMotionNumber(kPlayerHitMotion), 0, 2.0f, 1,
                                     FlightDirection(*bullet), false, this);
                // The damage is already dealt; only the sounds, and the mark that goes with them,
                // are skipped.
                if (sound == nullptr)
                    continue;
                sound->StartPrepared(sound->PrepareSound(true, kTargetHitSound, at.x, at.y, at.z, 0));
                // The first strike swaps the mount's sound for the alarm in the same handle, so
                // Unload stops the alarm too. Later strikes leave it running.
                if (targetStruck == 0) {
                    if (HoldsGunmanSound(loopSound))
                        sound->Stop(loopSound, 0);
                    loopSound = sound->Play3D(kAlarmSound, 0, at.x, at.y, at.z);
                    targetStruck = 1;
                }
                continue;
            }
            // Raised by its own radius, the sphere reaches from the actor's position to 20 units
            // above it.
            if (!bullet->TestHitSphere({at.x, at.y + kSphereRaise, at.z}, kSphereRadius))
                continue;
            actor->ReceiveDamage(2.5f, 0, 0, 0, 2.0f, 1, FlightDirection(*bullet), false, this);
            if (sound != nullptr)
                sound->Play3D(kImpactSound, 0, at.x, at.y, at.z);
        }
    }
}

bool Gunman::Draw()
{
    if (finished != 0 || (flags & kActorVisible) == 0 || drawEnabled == 0)
        return true;
    return Actor::Draw();
}

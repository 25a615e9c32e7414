/*
 * Runs a turret that sweeps round, fires bursts at a player in range, rests and sweeps again.
 * Think steps the state machine, the bullets, the sounds and the base class in that order, then
 * reads the muzzle's place, which the next step's shot uses. UpdateTurret leaves its outcome in
 * firing, armed and aimPoint; UpdateSounds turns the two flags into looping sounds, and DrawLasers
 * draws from the eyes to the aim point while armed is 1.
 */
#include "game2/enemy/simple/GunTurret.h"

#include <cmath>

#include "game2/demo/MiniDemo.h"
#include "game2/enemy/BulletHitList.h"
#include "game2/enemy/EnemyBullets.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

constexpr float kSweepPerFrame = 0.02617994f; // 1.5 degrees
constexpr float kTurnDivisor = 40.0f;
// The blend presets of the game library: additive for the lasers, alpha blending after them.
constexpr int32_t kAdditiveBlend = 0;
constexpr int32_t kAlphaBlend = 3;
constexpr const char* kRingNodes[2] = {"RING_R", "RING_L"};
constexpr const char* kEyeNodes[2] = {"EYE_R", "EYE_L"};

// 0 is treated like kNoSound: a Play3D that yields 0 counts as not playing and is tried again on
// the next step while its flag is set.
bool Holds(uint32_t handle)
{
    return handle != GunTurret::kNoSound && handle != 0;
}


} // namespace

GunTurret::GunTurret()
{
    bulletList = new BulletHitList();
}

GunTurret::~GunTurret()
{
    if (GameSoundSlots* sound = GetGameSoundSlots()) {
        if (Holds(firingSound))
            sound->Stop(firingSound, 0);
        if (Holds(armedSound))
            sound->Stop(armedSound, 0);
    }
    delete bulletList;
}

bool GunTurret::LoadResources()
{
    const bool loaded = CommonCharacter::LoadResources();
    if (bulletList == nullptr)
        bulletList = new BulletHitList();
    if (model != nullptr)
        for (const char* ring : kRingNodes)
            if (ModelNode* node = model->FindNodeByName(ring))
                node->visible = 0;
    return loaded;
}

void GunTurret::SetDisabled(uint8_t flag)
{
    // Think returns at once while disabled is 1 and does not reach UpdateSounds, so the loops have
    // to be stopped here.
    if (GameSoundSlots* sound = GetGameSoundSlots()) {
        sound->StopById(kFiringSound);
        sound->StopById(kArmedSound);
    }
    disabled = flag;
}

bool GunTurret::Think()
{
    // This also skips the bullet list, so bullets already fired get no update from it while the
    // turret is dormant or disabled.
    if (state == kDormant || disabled == 1)
        return true;
    frameCounter += 1;
    UpdateTurret();
    if (bulletList != nullptr)
        bulletList->Update();
    UpdateSounds();
    CommonCharacter::Think();
    if (model != nullptr)
        if (ModelNode* node = model->FindNodeByName("GUN_02")) {
            const Mtx34& world = model->GetNodeMatrix(node, true);
            muzzle = {world.m[0][3], world.m[1][3], world.m[2][3]};
        }
    return true;
}

void GunTurret::UpdateTurret()
{
    Actor* player = GetEnemyPlayer().Body();
    // Without a player the target is the turret itself and the distance 0, so the tests below
    // check for null as well and do not take that for a player in range.
    const Vec3 target = player != nullptr ? player->position : position;
    const Vec4 toPlayer = {target.x - position.x, target.y - position.y, target.z - position.z, 0.0f};
    const float distanceSq = toPlayer.x * toPlayer.x + toPlayer.y * toPlayer.y + toPlayer.z * toPlayer.z;
    const int32_t frames = GameFrame.frames;

    float yaw = rotation.y;
    if (state == kScanning || state == kResting) {
        // The sweep advances once per step and is not scaled by the frame count as the burst and
        // rest timers are; a full turn takes 240 steps.
        yaw = WrapAngle(yaw + kSweepPerFrame);
        SetRotation(rotation.x, yaw, rotation.z);
        firing = 0;
    } else if (state == kFiring && TurnYawToward(yaw, toPlayer, kTurnDivisor)) {
        SetRotation(rotation.x, yaw, rotation.z);
    }

    float reach = std::sqrt(distanceSq);
    reach = reach < 0.0f ? 0.0f : reach > kRange ? kRange : reach;
    // The point lies where the turret faces, at its own height, and the player's distance only
    // sets how far out, at most kRange. Shots and lasers therefore trail a moving player until the
    // yaw catches up.
    aimPoint = {position.x + std::sin(rotation.y) * reach, position.y, position.z + std::cos(rotation.y) * reach};

    // Strictly below kRange here and strictly above it where firing ends, so a player at exactly
    // that distance changes neither state.
    const bool inRange = player != nullptr && distanceSq < kRange * kRange;
    switch (state) {
    case kScanning:
        if (inRange)
            state = kFiring;
        break;
    case kResting:
        restFrames -= frames;
        armed = 0;
        if (restFrames < 0) {
            // Refilled at the end of a rest and not on entering kFiring, so losing and finding the
            // player again does not grant a fresh burst.
            burstFrames = kBurstFrames;
            state = kScanning;
            armed = 1;
        }
        break;
    case kFiring:
        // frameCounter rises by one a step, so the period is in steps. While MiniDemo is not
        // finished no bullet leaves, yet the burst still runs down and firing stays set.
        if (MiniDemo::IsFinished() && frameCounter % kShotPeriod == 0) {
            if (GeneralBullet* bullet = GeneralBullet::Create(muzzle, aimPoint); bullet != nullptr && bulletList != nullptr)
                bulletList->Add(bullet, bullet, this, 0.1f, 0.0f, 1, 0.1f, 0, -1);
        }
        burstFrames -= frames;
        firing = 1;
        if (burstFrames < 0) {
            restFrames = kRestFrames;
            state = kResting;
        }
        // Out of range it scans again, also straight after a burst; what is left of the burst carries over.
        if (player == nullptr || distanceSq > kRange * kRange)
            state = kScanning;
        break;
    default:
        break;
    }
}

void GunTurret::UpdateSounds()
{
    // Clearing the flags sends both sounds through the stopping branches below, so slow motion
    // silences the turret without a path of its own.
    if (GetEnemyPlayer().InSlowMotion())
        firing = armed = 0;
    GameSoundSlots* sound = GetGameSoundSlots();
    if (sound == nullptr)
        return;
    if (firing != 0) {
        if (!Holds(firingSound))
            firingSound = sound->Play3D(kFiringSound, 0, position.x, position.y, position.z);
    } else if (Holds(firingSound)) {
        sound->Stop(firingSound, 0);
        firingSound = kNoSound;
        sound->StopById(kFiringSound);
    }
    if (armed != 0) {
        if (!Holds(armedSound))
            armedSound = sound->Play3D(kArmedSound, 0, position.x, position.y, position.z);
        else
            sound->SetPosition(armedSound, position.x, position.y, position.z);
    } else if (Holds(armedSound)) {
        sound->Stop(armedSound, 0);
        armedSound = kNoSound;
    }
    // Moves the firing loop to the turret's present place; the armed loop is moved in its own
    // branch above.
    if (Holds(firingSound))
        sound->SetPosition(firingSound, position.x, position.y, position.z);
}

bool GunTurret::Draw()
{
    if (state != kDormant)
        DrawLasers();
    return CommonCharacter::Draw();
}

void GunTurret::DrawLasers()
{
    if (model == nullptr)
        return;
    // The rings are set before the armed test returns; otherwise a turret that is no longer armed
    // would keep them showing.
    for (const char* ring : kRingNodes)
        if (ModelNode* node = model->FindNodeByName(ring))
            node->visible = armed == 1 ? 1 : 0;
    if (armed != 1)
        return;
    GcSetBlendPreset(kAdditiveBlend);
    for (const char* eye : kEyeNodes) {
        ModelNode* node = model->FindNodeByName(eye);
        if (node == nullptr)
            continue;
        const Mtx34& world = model->GetNodeMatrix(node, true);
        // Both lasers end in aimPoint, the same point the bullets are created toward, so they meet
        // where the shots go.
        GcDrawLine3D(kLaserColour, world.m[0][3], world.m[1][3], world.m[2][3], aimPoint.x, aimPoint.y, aimPoint.z);
    }
    // The preset stays in force after this call, so alpha blending is put back for the base
    // class's Draw, which comes next.
    GcSetBlendPreset(kAlphaBlend);
}

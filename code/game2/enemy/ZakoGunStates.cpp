// The shooting grunts: their shot decision, the shot itself (from the muzzle node of the weapon, turned
// into a near miss while the grunt is off-screen) and their shooting and dying states.
#include "game2/enemy/ZakoGunStates.h"

#include <cmath>

#include "game2/actor/ActorModelServices.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/BulletHitList.h"
#include "game2/enemy/EnemyBullets.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/ZakoKinds.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameScalar.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kGrabAttackAngle = 0.7853982f;
constexpr int32_t kShootState = 54;
constexpr int32_t kAimFrames = 40;
constexpr int32_t kHandGunBurst = 3;
constexpr int32_t kMagazine = 12;
constexpr int32_t kStreamShots = 10; // the stream ends past this many
constexpr int32_t kSprayEvery = 6;
constexpr int32_t kOffScreenShots = 9;
constexpr int32_t kNearMissSound = 1034;
constexpr int32_t kDrawSound = 1150;
constexpr float kNearMissBase = 12.0f;
constexpr float kNearMissSpread = 3.000001f;
constexpr float kNearMissTurnFrames = 4.0f;
constexpr float kSlowBlend = 1.0f;
// A grunt's culling box: half extents 15 and the box 10 ahead of its root.
constexpr float kCullHalfExtent = 15.0f;
constexpr float kCullForward = 10.0f;

int32_t FrameStep()
{
    return GameFrame.frames;
}

void PlaySoundAt(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, 0, at.x, at.y, at.z);
}

// The look-at controllers and the bodies of kind 6 stay off while the gun is up.
void LookAtOff(Zako& g)
{
    if (g.model == nullptr)
        return;
    GetActorModelServices().SwitchBoneEffects(*g.model, false, false);
    if (g.model->boneEffects != nullptr)
        g.model->boneEffects->SetKind6Enabled(0);
}

void Play(Zako& g, int32_t motion, bool loop, bool restart, float blend)
{
    g.PlayMotion(motion, loop, 0, restart, blend);
}

// The shot of either gun: from the muzzle node's world position along its z axis. Nothing when the weapon
// has no muzzle node or the grunt's own body stands between it and the muzzle. Off-screen, the first nine
// such shots are turned into a near miss beside the player with a warning sound.
GeneralBullet* Shoot(Zako& g)
{
    Model* weapon = g.weaponModel1;
    ModelNode* muzzle = weapon != nullptr ? weapon->FindNodeByName("MZL") : nullptr;
    if (muzzle == nullptr)
        return nullptr;
    const Mtx34& m = weapon->GetNodeMatrix(muzzle, true);
    const Vec3 start{m.m[0][3], m.m[1][3], m.m[2][3]};
    const Vec3 axis{m.m[0][2], m.m[1][2], m.m[2][2]};
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    Vec3 aim = start;
    if (length > 0.0f)
        aim = {start.x + axis.x / length, start.y + axis.y / length, start.z + axis.z / length};
    if (TestLineAgainstStageWithoutBodies(g.prevPosition, start, false, false, nullptr, 0.0f))
        return nullptr;
    Actor* body = GetEnemyPlayer().Body();
    const bool offScreen =
        g.model != nullptr &&
        g.model->IsOutsideView({kCullHalfExtent, kCullHalfExtent, kCullHalfExtent, 0.0f}, kCullForward);
    if (offScreen && body != nullptr && g.offScreenShots < kOffScreenShots) {
        ++g.offScreenShots;
        PlaySoundAt(kNearMissSound, body->position);
        // Beside the player, across the grunt's line to it.
        float dx = body->position.x - g.position.x, dz = body->position.z - g.position.z;
        const float flat = std::sqrt(dx * dx + dz * dz);
        if (flat > 0.0f) {
            dx /= flat;
            dz /= flat;
        }
        const float distance = kNearMissBase + kNearMissSpread * float(CrtRand()) / float(kCrtRandMax);
        const float side = CrtRand() % 2 == 0 ? 1.0f : -1.0f;
        aim = {body->position.x + dz * distance * side, body->position.y, body->position.z - dx * distance * side};
        g.TurnTowards({aim.x - g.prevPosition.x, aim.y - g.prevPosition.y, aim.z - g.prevPosition.z},
                      kNearMissTurnFrames);
    }
    return GeneralBullet::Create(start, aim);
}

void Register(Zako& g, GeneralBullet* bullet, float drain)
{
    if (bullet != nullptr && g.bulletHitList != nullptr)
        g.bulletHitList->Add(bullet, bullet, nullptr, 1.0f, 0.0f, 1, drain, 1, -1);
}

} // namespace

// --- the gun kinds' operations ---

bool ZakoGunKind::TryAttack(int32_t)
{
    if (!ZakoGruntsOperate() || !GetEnemyPlayer().IsAttackable())
        return false;
    if (Attackers.grabFlag != 0 && viewAngle > kGrabAttackAngle)
        return false;
    return StartSpecialAttack();
}

bool ZakoGunKind::StartSpecialAttack()
{
    ChangeState(kShootState);
    return true;
}

void ZakoHandGun::FireWeapon(int32_t, int32_t)
{
    // A round is spent even when the shot is blocked or has no muzzle.
    --roundsLeft;
    Register(*this, Shoot(*this), 0.1f);
}

void ZakoSubMachineGun::FireWeapon(int32_t, int32_t spray)
{
    GeneralBullet* bullet = Shoot(*this);
    if (spray == 0)
        Register(*this, bullet, 0.05f);
}

void ZakoHandGun::UpdateReactionTarget()
{
    if (model != nullptr)
        GetActorModelServices().SwitchBoneEffects(*model, false, false);
}

void ZakoSubMachineGun::UpdateReactionTarget()
{
    LookAtOff(*this);
    Zako::UpdateReactionTarget();
}

void ZakoLeaveShooting(Zako& grunt)
{
    if (grunt.leadFlag != 0)
        grunt.ChangeState(kZakoStateLeadWayPointMove);
    else if (grunt.turretFlag != 0)
        grunt.ChangeState(kZakoStateFixTurret);
    else
        grunt.ChangeState(kZakoStateDefence);
}

// --- "ZkState_HandGun_Shoot" ---

void ZakoHandGunShootState::Enter(Zako* grunt)
{
    grunt->locomotion->SetMode(kLocoAttack);
    Play(*grunt, 114, false, false, kEnemyMotionBlend);
    timer = shots = 0;
    flag = 0;
    grunt->Stand();
}

void ZakoHandGunShootState::Shoot(Zako& g, bool restart)
{
    Play(g, 116, false, restart, kSlowBlend);
    g.FireWeapon(0, 0);
    g.ResetPatience();
    ++shots;
}

void ZakoHandGunShootState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    auto& gun = static_cast<ZakoHandGun&>(g);
    LookAtOff(g);
    switch (g.motionId) {
    case 114:
        g.TurnTowardsPlayer(6.0f);
        if (g.IsMotionOver()) {
            Play(g, 115, false, false, kSlowBlend);
            PlaySoundAt(kDrawSound, g.position);
        }
        break;
    case 115:
        timer += FrameStep();
        g.TurnTowardsPlayer(12.0f);
        if (timer > kAimFrames)
            Shoot(g, false);
        break;
    case 116:
        if (g.IsMotionOver()) {
            if (gun.roundsLeft >= 0)
                Shoot(g, true);
            if (shots >= kHandGunBurst)
                Play(g, 118, false, false, kEnemyMotionBlend);
            // An empty magazine reloads before the gun is lowered.
            if (gun.roundsLeft <= 0)
                Play(g, 117, false, false, kSlowBlend);
        }
        break;
    case 117:
        if (g.IsMotionOver()) {
            gun.roundsLeft = kMagazine;
            Play(g, 118, false, false, kEnemyMotionBlend);
        }
        break;
    case 118:
        if (g.IsMotionOver())
            ZakoLeaveShooting(g);
        break;
    default:
        break;
    }
}

void ZakoHandGunShootState::Exit(Zako* grunt)
{
    LookAtOff(*grunt);
}

// --- "ZkState_SubMachingeGun_Shoot" ---

void ZakoSubMachineGunShootState::Enter(Zako* grunt)
{
    grunt->locomotion->SetMode(kLocoAttack);
    Play(*grunt, 114, false, false, kEnemyMotionBlend);
    timer = frames = shots = 0;
    grunt->Stand();
}

void ZakoSubMachineGunShootState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    frames += FrameStep();
    LookAtOff(g);
    switch (g.motionId) {
    case 114:
        g.TurnTowardsPlayer(6.0f);
        if (g.IsMotionOver()) {
            Play(g, 115, true, false, kSlowBlend);
            PlaySoundAt(kDrawSound, g.position);
        }
        break;
    case 115:
        timer += FrameStep();
        g.TurnTowardsPlayer(6.0f);
        if (timer > kAimFrames)
            Play(g, 116, true, false, kSlowBlend);
        break;
    case 116:
        // Once per loop of the firing motion (a motion slowed below a frame per update may fire twice).
        if (TruncToInt32(g.MotionFrame()) == 0) {
            g.FireWeapon(0, 0);
            ++shots;
        }
        if (shots > kStreamShots) {
            g.ResetPatience();
            Play(g, 118, false, false, kSlowBlend);
        }
        break;
    case 118:
        if (g.IsMotionOver())
            Play(g, 119, false, false, kEnemyMotionBlend);
        break;
    case 119:
        if (g.IsMotionOver())
            ZakoLeaveShooting(g);
        break;
    default:
        break;
    }
}

void ZakoSubMachineGunShootState::Exit(Zako* grunt)
{
    LookAtOff(*grunt);
}

// --- "State_SubMachineGunDying" ---

void ZakoSubMachineGunDyingState::Enter(Zako* grunt)
{
    grunt->SetLifeState(2);
    timer = 0;
}

void ZakoSubMachineGunDyingState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    timer += FrameStep();
    Model* weapon = g.weaponModel1;
    const bool gunShown = weapon != nullptr && weapon->firstRoot != nullptr && weapon->firstRoot->visible != 0;
    if (gunShown && g.motionId == 121 && timer % kSprayEvery == 0)
        g.FireWeapon(0, 1);
    g.Stand();
}

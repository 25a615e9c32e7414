// The grunt's frame: what it knows of the player, its timers, its walk, its state machine (Think), the
// feelers' steering and the delayed death (its step), and the blade points after the move.
#include <cmath>

#include "game2/actor/ActorModelServices.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/AiState.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/WallFeelers.h"
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameScalar.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr int32_t kDeadCountFrames = 180;
constexpr float kMoveScale = 0.1f;
constexpr float kThinkQuestionHeight = 20.0f;
constexpr float kLookAtDrop = 2.0f;
// The grunt's centre, from which it measures its way to the player, lies where its body capsule's centre
// does: the capsule's radius (5) and half length (9) above its feet, less 8. Measured from the feet, a
// grunt held off by the push between bodies (their radii together, 9.4) could never come nearer to a
// player's aim point at a navel's height than the closing distance it needs from behind (11): it ran on,
// shoving the player across the stage, and never struck.
constexpr float kCentreHeight = 6.0f;
constexpr float kBladeReach = 0.7f;
// The warning of an attack no guard meets: its attack flag, and the sound played once per attack.
constexpr uint32_t kUnguardableAttack = 0x80u;
constexpr int32_t kWarningSound = 470;
// The early voice: while the grunt is this young, the player's knock-down motions draw one cry.
constexpr int32_t kEarlyVoiceFrames = 180;
constexpr int32_t kEarlyVoiceKind = 3;

Vec4 V4(const Vec3& v)
{
    return {v.x, v.y, v.z, 0.0f};
}

// A term of the aggression score: truncated toward zero; a term that is not a number (a maximum of 0)
// counts nothing.
int32_t Term(float value)
{
    return std::isfinite(value) && std::fabs(value) < 1.0e9f ? int32_t(value) : 0;
}

Actor* PlayerActor()
{
    ManagedPlayer* player = Actor::Player();
    return player != nullptr ? player->AsActor() : nullptr;
}

// The cross product's upward part decides the side: 1 left of the facing line, 0 right of it or on it.
int32_t SideOf(const Vec3& facing, const Vec3& direction)
{
    return facing.z * direction.x - facing.x * direction.z > 0.0f ? 1 : 0;
}

bool NodePosition(Model* model, const char* name, Vec3* out)
{
    return model != nullptr && model->GetNodeWorldPositionByName(*out, name);
}

} // namespace

void Zako::PerceivePlayer(Actor& player)
{
    playerPosition = player.position;
    playerAimPoint = *player.GetNavelPositionRef();
    const Vec3 offset{playerAimPoint.x - position.x, playerAimPoint.y - (position.y + kCentreHeight),
                      playerAimPoint.z - position.z};
    playerDistance = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    if (playerDistance > 0.0f)
        playerDirection = {offset.x / playerDistance, offset.y / playerDistance, offset.z / playerDistance};
    else
        playerDirection = {0.0f, 1.0f, 0.0f};
    playerRotation = player.rotation;
    const ::Player* hero = dynamic_cast<::Player*>(&player);
    playerAttackHeight = hero != nullptr ? hero->GetAttackHeight() : 2;
}

void Zako::UpdateReactionTarget()
{
    if (model == nullptr)
        return;
    ActorModelServices& services = GetActorModelServices();
    const bool off = lookAtBlocked != 0 || IsInWeaponAttackMotion() || stateIndex == kZakoStateDamage ||
                     stateIndex == kZakoStateThroughDamage || IsAppearanceState(stateIndex);
    services.SwitchBoneEffects(*model, !off, !off);
    if (!off)
        services.AimBoneEffects(*model, {playerPosition.x, playerPosition.y - kLookAtDrop, playerPosition.z});
}

void Zako::UpdateAngles(Actor& player)
{
    const float playerYaw = player.rotation.y;
    const Vec3 playerFacing{std::sin(playerYaw), 0.0f, std::cos(playerYaw)};
    playerSide = SideOf(playerFacing, playerDirection);
    const Vec3 ownFacing{std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
    playerBearingSide = SideOf(ownFacing, playerDirection);
    const Vec3 toGrunt{position.x - player.position.x, position.y - player.position.y,
                       position.z - player.position.z};
    viewAngle = Vec3AngleBetween(V4(playerFacing), V4(toGrunt));
    facing = ownFacing;
    facingAngle = Vec3AngleBetween(V4(facing), V4(playerDirection));
}

void Zako::UpdateFrame(Actor* player)
{
    UpdateReactionTarget();
    if (locomotion->mode != kLocoIdle && locomotion->mode != kLocoNone) {
        locomotion->moveDirection = moveDirection;
        locomotion->moveSpeed = moveSpeed;
        locomotion->Classify();
    }
    if (decisionTimer < 0) {
        randomPick = 1 + CrtRand() % 4;
        decisionTimer = 3000 + 200 * (CrtRand() % 16);
        if (!IsAppearanceState(stateIndex) && attackRole != 2) {
            patience = patience > -1 ? patience - 1 : -1;
            pressureWait = pressureWait > -1 ? pressureWait - 1 : -1;
        }
    }
    const int32_t elapsed = ZakoFrameTime();
    decisionTimer -= elapsed;
    stateChangeTimer -= elapsed;
    // The walk is not scaled by the game's time: slow motion keeps the distance per frame.
    position.x += moveDirection.x * moveSpeed * kMoveScale;
    position.z += moveDirection.z * moveSpeed * kMoveScale;
    if (player != nullptr)
        UpdateAngles(*player);
}

void Zako::RedrawTemperament()
{
    aggression = 10 + Term((life / maxLife - 1.0f) * 3.0f) - Term(float(patience) / float(patienceMax) * 4.0f) -
                 Term((viewAngle / kPi - 1.0f) * -3.0f);
    if (decisionTimer == 0)
        temperament = CrtRand() % 11 < aggression ? 1 : 0;
}

void Zako::WarnUnguardableAttack()
{
    if (!IsInWeaponAttackMotion()) {
        glowSoundPlayed = 0;
        return;
    }
    const uint32_t attackFlags = uint32_t(TruncToInt32(GetAttackParam(GetAttackSlotOfMotion(motionId), 4)));
    if (!IsPhaseBelow(1) || (attackFlags & kUnguardableAttack) == 0)
        return;
    GetZakoEffects().EmitNoGuard(*this);
    if (glowSoundPlayed != 0)
        return;
    glowSoundPlayed = 1;
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Play3D(kWarningSound, 0, position.x, position.y, position.z);
}

void Zako::CryAtEarlyKnockdown(const Actor* player)
{
    const int32_t motion = player != nullptr ? player->motionId : -1;
    if (motion < 57 || motion > 64 || motion == 59 || motion == 63) {
        earlyVoicePlayed = 0;
        return;
    }
    if (frameCount > kEarlyVoiceFrames || earlyVoicePlayed != 0)
        return;
    earlyVoicePlayed = 1;
    PlayVoice(kEarlyVoiceKind, false);
}

void Zako::FollowQuestionMark()
{
    GetZakoEffects().MoveQuestionMark(questionMark, {position.x, position.y + kThinkQuestionHeight, position.z});
}

bool Zako::Think()
{
    lastPosition = position;
    frameCount += GameFrame.frames;
    frameCount2 += GameFrame.frames;

    if (offScreenDeath != 0 && model != nullptr) {
        Vec3 extent{};
        GetCullExtent(&extent);
        if (model->IsOutsideView({extent.x, extent.y, extent.z, 0.0f}, GetCullOffset())) {
            flags &= ~kActorLockable;
            life = 0.0f;
            SetLifeState(3);
        }
    }

    WarnUnguardableAttack();

    Actor* player = PlayerActor();
    if (player != nullptr)
        PerceivePlayer(*player);
    UpdateFrame(player);

    const int32_t scaled = int32_t(DaRidiziVude::gameTimeScale * 100.0f * GameFrame.framesAsFloat);
    if (questionTimer >= 0) {
        questionTimer -= scaled;
        if (questionTimer > 0)
            FollowQuestionMark();
        else if (questionTimer < 0 && questionShown != 0)
            RemoveQuestionMark();
        return false;
    }
    stunTimer = stunTimer - scaled > 0 ? stunTimer - scaled : 0;
    if (finisherPending != 0)
        machineHalted = 1;
    CryAtEarlyKnockdown(player);
    RedrawTemperament();
    if (machineHalted == 0 && fsm != nullptr)
        fsm->Update();
    LateThink();
    return true;
}

bool Zako::UpdateTimers()
{
    if (lifeState == 2 || lifeState == 3) {
        deadFrames += GameFrame.frames;
        if (deadFrames > kDeadCountFrames && killCounted == 0) {
            killCounted = 1;
            ActorManager* manager = ActorManager::Instance();
            if ((flags & kActorNoKillStat) == 0 && manager != nullptr)
                manager->AddMassKillStat();
        }
    }
    if (feelersOn != 0 && (flags & kActorWallTouched) != 0) {
        wallFeelers->Update();
        const float steer = wallFeelers->secondBlocked - wallFeelers->firstBlocked;
        position.x += facing.x * steer;
        position.z += facing.z * steer;
        rotation.y += steer * (kPi / 4.0f);
    }
    Actor::UpdateTimers();
    finisherDelay = finisherDelay - GameFrame.frames > 0 ? finisherDelay - GameFrame.frames : 0;
    if (finisherDelay == 0 && finisherPending != 0) {
        finisherPending = 0;
        StartDelayedDeath();
    }
    return true;
}

void Zako::UpdateBladePoints()
{
    Vec3 tip{}, base{};
    if (!NodePosition(weaponModel1, "LASERT", &tip) || !NodePosition(weaponModel1, "LASERB", &base))
        return;
    bladeTipLast = bladeTipNow;
    bladeBase = base;
    bladeTipNow = {tip.x + (tip.x - base.x) * kBladeReach, tip.y + (tip.y - base.y) * kBladeReach,
                   tip.z + (tip.z - base.z) * kBladeReach};
}

bool Zako::UpdateCollisionAndTransform()
{
    Actor::UpdateCollisionAndTransform();
    UpdateBladePoints();
    FlyHead();
    return true;
}

void Zako::LateThink()
{
    GetZakoBulletLists().Update(bulletHitList);
    EndDeath();
    const bool trailOn = model != nullptr && model->GetFrameInfoChannel(2) == 1;
    for (int32_t hand = 0; hand < 2; ++hand) {
        SwordTrailEffect* trail = bladeTracks[hand];
        Model* weapon = hand == 0 ? weaponModel1 : weaponModel2;
        if (trail == nullptr)
            continue;
        if (!trailOn || weapon == nullptr) {
            trail->FadeOut(30);
            continue;
        }
        Vec3 tip{}, base{};
        const bool laser = NodePosition(weapon, "LASERT", &tip) && NodePosition(weapon, "LASERB", &base);
        if (laser || (NodePosition(weapon, "WPN_T", &tip) && NodePosition(weapon, "WPN_B", &base))) {
            trail->SetColour(weaponKind == kZakoBeamKatana ? 255 : 240, weaponKind == kZakoBeamKatana ? 160 : 240,
                             weaponKind == kZakoBeamKatana ? 160 : 255);
            trail->AddPoints(tip, base);
        }
    }
}

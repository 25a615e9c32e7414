/*
 * Drives a duel between two bikes. Update waits for the stage, the player and the boss in turn,
 * then runs Fight on each call. Fight measures both bikes first, turns an overlap into a clash,
 * slides the knock-backs and looks for falls last, so later steps see the places the earlier ones
 * left. Clash fills the two KnockBack records; the slide wears them down and writes the places
 * back. After the player's fall Fight stops and FinishPlayerFall waits for the motions to end.
 */
#include "game2/stage/BikePushBattleGimmick.h"

#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/boss/BikeJPYBoss.h"
#include "game2/camera/CameraShake.h"
#include "game2/camera/GameCamera.h"
#include "game2/effect/HitSpark.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr float kBattleCameraBack = 300.0f;
constexpr float kBattleCameraLift = 300.0f;
constexpr float kBattleCameraAhead = 100.0f;
constexpr float kBattleCameraTargetLift = 20.0f;
constexpr float kClashAhead = 15.0f;
constexpr float kClashFlashRange = 120.0f;
constexpr uint32_t kClashFlashColour = 0xFFFF64FFu;
constexpr int32_t kClashFlashLength = 1800;
constexpr float kClashFlashIntensity = 1.0f;
constexpr int32_t kClashFlashPriority = 3;
constexpr int32_t kClashShake = 0;
constexpr float kClashShakeAmplitude = 1.0f;
constexpr uint32_t kClashSparkColour = 0xFF0078FFu;
constexpr float kClashSparkScale = 1.0f;
constexpr uint32_t kClashSparkStreaks = 15;
constexpr int32_t kClashSparkFade = 16;
// Where the player's fall turns it: away from the roof's middle (the direction from that point on the roof
// to the player), or toward the corner it went over.
constexpr Vec3 kRoofMiddle = {-1.3f, 151.3f, 5.0f};
constexpr Vec3 kFallCorner = {242.1f, 149.9f, -312.9f};
constexpr float kFallCornerReach = 146.0f;
constexpr int32_t kKnockedOutState = 7;
constexpr int32_t kKnockedOutCount = 25;
constexpr int32_t kKnockedOutTime = 600;
constexpr float kFatalHit = 99999.9f;
// The stage script's event function hears of the boss's fall with (-1, this, -1).
constexpr int32_t kFallEventValue = 0;
// No knock-back needs more frames than this (and a strength out of range stops here).
constexpr int32_t kKnockBackFrameLimit = 100000;

Vec3 Add(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vec3 Sub(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 Scale(const Vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

float Length(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A zero vector comes back as zero instead of dividing by 0, so bikes at the very same place get a
// knock-back without direction.
Vec3 Unit(const Vec3& v)
{
    const float length = Length(v);
    return length > 0.0f ? Scale(v, 1.0f / length) : Vec3{};
}

Vec3 YawForward(float yaw)
{
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

Player* BattlePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

bool BattleStageLoaded()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr && stage->StateValue() == kLoadDone;
}

float BattleTimeScale()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->GetGameTimeScale() : 1.0f;
}

// Whether the stage lies under at within the fall probes' reach (the characters' bodies and bikes left out).
bool GroundUnder(const Vec3& at)
{
    GcHitRecord hit;
    const Vec3 top{at.x, at.y + BikePushBattleGimmick::kFallProbe, at.z};
    const Vec3 bottom{at.x, at.y - BikePushBattleGimmick::kFallProbe, at.z};
    return TestLineAgainstStageWithoutBodies(top, bottom, false, false, &hit, 0.0f);
}

// Drag comes off before the move: at speed 1, with scale and step 1, the bike moves 0.68. The
// floor of 0 keeps a spent knock-back from pulling the bike back.
void Slide(BikePushBattleGimmick::KnockBack& knock, Vec3& at, float scale, float step)
{
    knock.speed = std::fmax(knock.speed - BikePushBattleGimmick::kKnockBackDrag * scale * step, 0.0f);
    at = Add(at, Scale(knock.direction, knock.speed * scale * step));
}

} // namespace

// Adds 0.32, 0.64, 0.96 and so on until the sum passes strength, then spreads the excess over the
// frames. Strength 1 gives the sums 0.32, 0.96 and 1.92, so three frames and 0.96 - 0.92 / 3 =
// 0.653; speeds of 0.653, 0.333 and 0.013 add up to about 1.
float BikePushBattleGimmick::KnockBackSpeed(float strength)
{
    if (!(strength > 0.0f))
        return 0.0f;
    int32_t frames = 1;
    float travel = kKnockBackDrag;
    while (!(strength < travel) && frames < kKnockBackFrameLimit) {
        ++frames;
        travel += kKnockBackDrag * float(frames);
    }
    return float(frames) * kKnockBackDrag - (travel - strength) / float(frames);
}

// A level outside 0 to 2 gets factor 0, so the plain push is 0 and the braked one 36. A movement
// of 5 at level 0 gives (30 + 36) * 2.3 = 151.8; braking makes that 171.8 * 1.8 = 309.24.
float BikePushBattleGimmick::EnemyPush(float playerMovement, int32_t level, bool braking)
{
    static constexpr float kByLevel[3] = {2.3f, 2.0f, 1.6f};
    const float factor = level >= 0 && level < 3 ? kByLevel[level] : 0.0f;
    const float push = (playerMovement * 6.0f + 36.0f) * factor;
    return braking ? (push + 20.0f) * 1.8f : push;
}

// The 38 goes on after the doubling: a boss speed of 10 gives 96, glowing 192, and glowing in a
// spin or rush 230.
float BikePushBattleGimmick::PlayerPush(float enemySpeed, bool glowing, bool spinOrRush)
{
    float push = enemySpeed * 6.0f + 36.0f;
    if (glowing)
        push *= 2.0f;
    return spinOrRush ? push + 38.0f : push;
}

void BikePushBattleGimmick::Update()
{
    if (state == kWaitingForStage) {
        if (!BattleStageLoaded())
            return;
        state = kRunning;
    }
    Player* player = BattlePlayer();
    switch (subState) {
    case kWaitingForPlayer:
        if (player != nullptr)
            subState = kWaitingForEnemy;
        break;
    case kWaitingForEnemy:
        enemy = dynamic_cast<BikeJPYBoss*>(ActorList::FindFirstOfKind(kEnemyKind));
        if (enemy != nullptr)
            subState = kFighting;
        break;
    case kFighting:
        if (player != nullptr && player->bike != nullptr)
            Fight(*player);
        break;
    case kPlayerFell:
        if (player != nullptr && ended == 0)
            FinishPlayerFall(*player);
        break;
    default:
        break;
    }
}

bool BikePushBattleGimmick::EnemyLive() const
{
    return enemy != nullptr && ActorList::Contains(enemy);
}

void BikePushBattleGimmick::Fight(Player& player)
{
    Bike& bike = *player.bike;
    playerForward = YawForward(player.rotation.y);
    GameCamera& camera = GameCamera::Instance();
    camera.SetFixedEye({player.position.x - kBattleCameraBack * playerForward.x,
                        player.position.y + kBattleCameraLift - kBattleCameraLift * playerForward.y,
                        player.position.z - kBattleCameraBack * playerForward.z});
    camera.SetFixedTarget({player.position.x + kBattleCameraAhead * playerForward.x,
                           player.position.y + kBattleCameraAhead * playerForward.y + kBattleCameraTargetLift,
                           player.position.z + kBattleCameraAhead * playerForward.z});

    // Has to come before the boss is read below. The substate stays at fighting, so a boss that
    // has gone is not searched for again while the player's fall is still watched.
    if (!EnemyLive())
        enemy = nullptr;
    // playerAt still holds the place after last frame's slide, which a riding bike was moved to,
    // so the distance leaves the knock-back out. The first frame counts as 0, having no earlier
    // place to measure from.
    playerMovement = measured ? Length(Sub(bike.position, playerAt)) : 0.0f;
    playerAt = bike.position;
    measured = true;
    if (enemy != nullptr) {
        enemyAt = enemy->position;
        enemySpeed = Length(enemy->velocity);
        enemyForward = enemy->facing;
        // Compares the places before this frame's slide. Bikes that still overlap on the next
        // frame clash again.
        if (Length(Sub(playerAt, enemyAt)) < player.bodyRadius + enemy->bodyRadius)
            Clash(player);
    }
    SlideKnockBacks(player);
    WatchFalls(player);
}

void BikePushBattleGimmick::Clash(Player& player)
{
    Bike& bike = *player.bike;
    // The pushes below use playerMovement and enemySpeed, which Fight took before this point, so
    // stopping both bikes first does not weaken them.
    bike.throttle = bike.lateral = bike.yawRate = bike.yawRateSmoothed = 0.0f;
    enemy->speed = 0.0f;
    enemy->velocity = {};
    if (GameSoundSlots* sounds = GetGameSoundSlots())
        sounds->Play3D(kClashSound, 0, player.position.x, player.position.y, player.position.z);
    const Vec3 contact = Add(player.position, Scale(playerForward, kClashAhead));
    if (ActorManager* manager = ActorManager::Instance())
        manager->StartLightFlash(kClashFlashRange, contact, kClashFlashColour, kClashFlashLength, kClashFlashIntensity,
                                 kClashFlashPriority);
    if (CameraShakeLink* shake = GetCameraShakeLink())
        shake->StartShake(kClashShake, kClashShakeAmplitude);
    HitSpark::Spawn(contact, playerForward, kClashSparkScale, kClashSparkColour, kClashSparkStreaks, kClashSparkFade);

    // Read before ChangeState, because the player's push at the end depends on the state the boss
    // clashed in.
    const int32_t enemyState = enemy->machine.currentIndex;
    const bool spinOrRush = enemyState == kSpinState || enemyState == kRushState;
    if (!spinOrRush) {
        // The boss brakes only while it idles or is stunned: a clash then shoves it and leaves its state be.
        const bool braking = enemy->brakeFlag != 0;
        enemyKnock.direction = Unit(Sub(enemyAt, playerAt));
        enemyKnock.speed = KnockBackSpeed(EnemyPush(playerMovement, ProgressOptions::GameLevel(), braking));
        if (!braking) {
            if (playerMovement > enemySpeed)
                --enemy->m_PiyoDuration;
            // From a count of 0, a clash won on speed gives -1 and a stun; from 1 it gives 0 and a
            // recoil. A clash the player does not win leaves the count alone but still makes the
            // boss recoil while it is 0 or more.
            if (enemy->m_PiyoDuration < 0) {
                enemy->ChangeState(kStunState);
                enemy->ResetStunCount();
            } else {
                enemy->ChangeState(kRecoilState);
            }
        }
    }
    playerKnock.direction = Unit(Sub(playerAt, enemyAt));
    playerKnock.speed = KnockBackSpeed(PlayerPush(enemySpeed, enemy->rushGlowFrames > 0, spinOrRush));
}

void BikePushBattleGimmick::SlideKnockBacks(Player& player)
{
    const float scale = BattleTimeScale();
    const float step = GameFrame.framesAsFloat;
    Bike& bike = *player.bike;
    Slide(playerKnock, playerAt, scale, step);
    // Cleared again on each frame of the slide, so that the bike's own drive does not add to the
    // knock-back.
    if (playerKnock.speed > 0.0f)
        bike.throttle = bike.lateral = bike.yawRate = 0.0f;
    if (enemy != nullptr) {
        Slide(enemyKnock, enemyAt, scale, step);
        if (enemyKnock.speed > 0.0f) {
            enemy->speed = 0.0f;
            enemy->velocity = {};
        }
    }
    // In other states the bike keeps its own place, and Fight measures playerAt from it afresh on
    // the next frame, which drops the slide.
    if (player.IsStateFiveOrRiding())
        bike.SetPositionRaw(playerAt.x, playerAt.y, playerAt.z);
    if (enemy != nullptr)
        enemy->position = enemyAt;
}

void BikePushBattleGimmick::WatchFalls(Player& player)
{
    if (playerFallen == 0 && !GroundUnder(player.bike->position))
        StartPlayerFall(player);
    if (enemy == nullptr || enemyFallen != 0)
        return;
    // The facing turned a quarter in the ground plane: a boss facing (0, 0, 1) is probed at x + 15
    // and x - 15. Both probes must miss, so a boss with one side over the edge has not fallen.
    const Vec3 side{enemyForward.z * kEnemyProbeSide, 0.0f, -enemyForward.x * kEnemyProbeSide};
    if (GroundUnder(Add(enemy->position, side)) || GroundUnder(Sub(enemy->position, side)))
        return;
    enemyFallen = 1;
    enemy->CallScriptCallback(0, true, kFallEventValue, true);
}

void BikePushBattleGimmick::StartPlayerFall(Player& player)
{
    playerFallen = 1;
    subState = kPlayerFell;
    const Vec3 toCorner = Sub(kFallCorner, player.position);
    // Within 146 of the corner, height included, the player turns toward it, elsewhere outward: at
    // (-101.3, 151.3, 5) the vector is (-100, 0, 0).
    const Vec3 turn = Length(toCorner) < kFallCornerReach ? toCorner : Sub(player.position, kRoofMiddle);
    if (turn.x != 0.0f || turn.y != 0.0f || turn.z != 0.0f)
        player.SetRotation(player.rotation.x, Vec3GetYaw(Vec4{turn.x, turn.y, turn.z, 0.0f}), player.rotation.z);
    Bike& bike = *player.bike;
    bike.prevPosition = bike.position;
    // The fall stops the engine and the ride (state 17) and starts the fade; the fall holds the player.
    bike.StartFall(player);
    player.SetInterfaceHold(0);
}

void BikePushBattleGimmick::FinishPlayerFall(Player& player)
{
    const Bike* bike = player.bike;
    // A missing bike or model counts as finished, so it cannot hold up the knock-out.
    const bool bikePlays = bike != nullptr && bike->model != nullptr && bike->model->IsMotionPlaying(0);
    if (bikePlays || player.IsMotionPlaying())
        return;
    player.SetVisible(false);
    player.altStance = 0;
    if (player.life > 0.0f) {
        player.mainState = kKnockedOutState;
        player.struggleCount = kKnockedOutCount;
        player.struggleTimer = kKnockedOutTime;
    }
    // Fight no longer runs to drop a boss that has gone, so the actor list is asked again before
    // the pointer is passed on.
    PlayerHitByEnemy(kFatalHit, EnemyLive() ? enemy : nullptr);
    ended = 1;
}

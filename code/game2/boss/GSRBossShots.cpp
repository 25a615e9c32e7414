// The scythe-and-rifle boss's shots: the volley's and the rifle's SniperBullet tasks in its twelve records,
// their muzzle flashes, the shots the player bats back, and the per-frame test of every shot against the
// player (or, once batted back, against the boss).
#include <cmath>

#include "game2/actor/Actor.h"
#include "game2/boss/GSRBoss.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/EffectGmfEf.h"
#include "game2/chrfx/SniperBullet.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/Muzzle.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr int32_t kGsrShotSound = 2052;
constexpr int32_t kGsrShotHitSound = 2059;
constexpr int32_t kGsrShotReaction = 45;
constexpr int32_t kGsrShotReactionMotion = 217;
constexpr float kGsrShotValue = 10.0f;
constexpr int32_t kGsrShotMode = 2;
constexpr float kGsrShotRadius = 10.0f;
// Used for the player's sphere in shotTarget as well as for the boss's own, so a change here moves
// both hit centres.
constexpr float kGsrShotRaise = 15.0f;
constexpr int32_t kGsrShotAttackerMotion = 47;
// The spread limits are sines of the largest angle, that is, the sideways miss as a fraction of
// the distance: 0.025 is about 1.4 degrees, 0.3333 about 19.5.
constexpr float kGsrVolleySpread = 0.025f;
constexpr float kGsrReflectSpread = 0.3333333f;

// A draw of -1.0 to 1.0 in tenths (rand() % 21 - 10, over 10) times asin(limit).
float GsrSpreadAngle(float limit)
{
    // There are 21 evenly spaced outcomes, zero among them: a draw of 20 gives 1.0 and so the full
    // asin(limit), a draw of 10 gives no turn at all. The limit has to stay within -1 to 1, or
    // asin yields NaN.
    return float(CrtRand() % 21 - 10) / 10.0f * std::asin(limit);
}

// u turned about the vertical axis by yawTurn, then about the world X axis by pitchTurn.
Vec3 GsrTurned(const Vec3& u, float yawTurn, float pitchTurn)
{
    // Both steps are pure rotations, so a unit vector stays one; GsrShotEnd relies on that to keep
    // the distance.
    const float cy = std::cos(yawTurn), sy = std::sin(yawTurn);
    const Vec3 a{u.x * cy + u.z * sy, u.y, -u.x * sy + u.z * cy};
    const float cp = std::cos(pitchTurn), sp = std::sin(pitchTurn);
    return {a.x, a.y * cp - a.z * sp, a.y * sp + a.z * cp};
}

// The end point of a shot from start aimed at target, turned as GsrTurned turns it, at the same distance.
Vec3 GsrShotEnd(const Vec3& start, const Vec3& target, float yawTurn, float pitchTurn)
{
    const Vec3 d{target.x - start.x, target.y - start.y, target.z - start.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Start and target coincide, so there is no direction to normalise; leaving here avoids a
    // division by zero.
    if (length == 0.0f)
        return target;
    const Vec3 u = GsrTurned({d.x / length, d.y / length, d.z / length}, yawTurn, pitchTurn);
    return {start.x + length * u.x, start.y + length * u.y, start.z + length * u.z};
}

// Shots start only at a player the pad drives and that enemy shots may reach.
bool GsrPlayerTakesShots()
{
    EnemyPlayer& player = GetEnemyPlayer();
    // The null test comes first for the calls after it and for FireShot, which uses the body
    // without a test of its own once this has returned true.
    return player.Body() != nullptr && player.IsOperable() && !player.EnemyHitsIgnored();
}

void GsrEmitShotDust(const Vec3& at, const ActorDustParameters& dust)
{
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->smoke != nullptr)
        GetEffectMaker().EmitAtNodes(manager->smoke, &at, 1, &dust);
}

} // namespace

// The kind is that of the incoming shot. Without a player body nothing is batted back, so the shot
// goes on to the ordinary tests.
bool GSRBoss::PlayerBatsBack(int32_t kind)
{
    Actor* body = GetEnemyPlayer().Body();
    if (body == nullptr || kind == kRifleShot || !body->IsBusyMotion())
        return false;
    const int32_t key = PlayerMotionKey();
    // Attack class 0 has the wider window: key 0 already counts for it, while the other classes
    // must have reached key 1. From key 4 on, neither bats.
    if (GetEnemyPlayer().AttackClass() == 0)
        return key < 4;
    return key >= 1 && key <= 3;
}

void GSRBoss::FireShot(int32_t gun, int32_t kind)
{
    // Played before the checks, so the gun is heard even when no shot starts because the player
    // can't be shot at or all twelve records are taken.
    PlayAt(kGsrShotSound);
    if (!GsrPlayerTakesShots())
        return;
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    const ShotKindRow& row = ShotKindOf(kind);
    const Vec3& muzzle = muzzles[gun == 0 ? 0 : 1];
    for (ShotRecord& record : shots) {
        if (!record.slot.IsEmpty())
            continue;
        // The volley goes for the navel and scatters; other kinds go straight for targetPoint with
        // a zero spread and use up no random draw.
        const Vec3 aim = kind == kGunShot ? body->navelPosition : targetPoint;
        const float spread = kind == kGunShot ? GsrSpreadAngle(kGsrVolleySpread) : 0.0f;
        SpawnMuzzleFlash(gun);
        // The sideways turn goes either way, but the pitch turn is half its size and never
        // positive: spreads of 0.02 and -0.02 both give -0.01. At a distance of 400 the largest
        // spread moves the end about 10 sideways, as much as the hit radius.
        const Vec3 end = GsrShotEnd(muzzle, aim, spread, -std::fabs(spread / 2.0f));
        SniperBullet* bullet =
            SniperBullet::Create(muzzle, end, kGsrShotReaction, player.SetMotionNumber(kGsrShotReactionMotion),
                                 kGsrShotValue, kGsrShotMode, row.damage, row.speed);
        if (bullet != nullptr) {
            // The bullet gets the address of the member, not a copy, and UpdateShots moves that
            // point with the player. The boss must therefore outlive its bullets.
            bullet->sphereCentre = &shotTarget;
            bullet->sphereRadius = kGsrShotRadius;
            record.slot.Hold(bullet);
        }
        record.kind = kind;
        record.inUse = 1;
        record.reflected = 0;
        Muzzle::Spawn(muzzle, nullptr, rotation.y);
        if (bullet != nullptr)
            return;
        // Without a bullet the slot was never filled, so the record still counts as empty and only
        // the mark has to be taken back.
        record.inUse = 0;
    }
}

// Called from within UpdateShots' loop over the same records. A shot placed in a later record is
// visited in that same pass, one placed in an earlier record not before the next call.
void GSRBoss::ReflectShot(const Vec3& from)
{
    if (!GsrPlayerTakesShots())
        return;
    EnemyPlayer& player = GetEnemyPlayer();
    const ShotKindRow& row = ShotKindOf(kReflectedShot);
    const Vec3 bossPoint{position.x, position.y + kGsrShotRaise, position.z};
    for (ShotRecord& record : shots) {
        if (!record.slot.IsEmpty())
            continue;
        // One draw serves both turns, so sideways and vertical deviation grow together. The spread
        // is far wider than the volley's: at a distance of 300 the end can shift by about 100
        // sideways.
        const float spread = GsrSpreadAngle(kGsrReflectSpread);
        const Vec3 end = GsrShotEnd(from, bossPoint, spread, spread);
        SniperBullet* bullet =
            SniperBullet::Create(from, end, kGsrShotReaction, player.SetMotionNumber(kGsrShotReactionMotion),
                                 kGsrShotValue, kGsrShotMode, row.damage, row.speed);
        if (bullet != nullptr) {
            // Points at the boss's live position, so the sphere follows it while the shot is in
            // flight.
            bullet->sphereCentre = &position;
            bullet->sphereRadius = kGsrShotRadius;
            record.slot.Hold(bullet);
        }
        record.kind = kReflectedShot;
        record.inUse = 1;
        // Makes UpdateShots test this shot against the boss and no longer against the player.
        record.reflected = 1;
        Muzzle::Spawn(from, nullptr, rotation.y);
        if (bullet != nullptr)
            return;
        record.inUse = 0;
    }
}

void GSRBoss::SpawnMuzzleFlash(int32_t gun)
{
    Model* weapon = weaponModels[gun == 0 ? kRightGun : kLeftGun];
    const Vec3& muzzle = muzzles[gun == 0 ? 0 : 1];
    StageManagerLink* stage = DaRidiziVude::stageManager;
    RslTable* list = stage != nullptr ? stage->StageList() : nullptr;
    RslTable* flash = list != nullptr ? list->FindTableDeep("EFFECT_MUZZLE_FLASH") : nullptr;
    // The entry needs two items, the shape first and its motion second. If the list, the entry or
    // the weapon model is absent, only this effect is left out; light and smoke still follow.
    if (flash != nullptr && flash->entryCount >= 2 && weapon != nullptr) {
        const EffectImage shape{flash->GetItemData(0), flash->GetItemSize(0)};
        const EffectImage motion{flash->GetItemData(1), flash->GetItemSize(1)};
        if (shape.data != nullptr && shape.size != 0) {
            if (EffectGmfEf* effect = EffectGmfEf::Create(shape, motion, false))
                if (ModelNode* node = weapon->FindNodeByName("MZL"))
                    effect->AttachTo(node);
        }
    }
    if (ActorManager* manager = ActorManager::Instance())
        manager->StartLightFlash(140.0f, muzzle, 0xfff87fffu, 1800, 1.0f, 3);
    if (stage != nullptr)
        if (StageManager* stages = StageManager::Instance())
            stages->StartScreenColorFlash(0xFFE6E6u, 0.1f, 0.05f, 0.1f);
    // Static storage keeps these parameters valid after the return, which matters because the
    // emitter is handed their address.
    static constexpr ActorDustParameters kMuzzleSmoke{0x7fa08750u, {1.0f, -0.1f, 5.0f, 0.01f, 0.02f}, 6, 10, 30, {0.0f, 0.0f, 1.0f}, {}};
    static constexpr ActorDustParameters kFootSmoke{0xe3e6e150u, {8.0f, -0.5f, 13.0f, 0.01f, 0.02f}, 6, 30, 15, {0.0f, 0.0f, 1.0f}, {0.0f, 6.2831855f, 0.0f}};
    GsrEmitShotDust(muzzle, kMuzzleSmoke);
    GsrEmitShotDust(position, kFootSmoke);
}

void GSRBoss::UpdateShots()
{
    EnemyPlayer& player = GetEnemyPlayer();
    for (ShotRecord& record : shots) {
        if (record.slot.IsEmpty())
            continue;
        // The bullet's task has ended by itself. The slot must be emptied here, since FireShot and
        // ReflectShot take only empty ones, and the task pointer must not be used past this point.
        if (!record.slot.handle.IsValid()) {
            record.slot.task = nullptr;
            record.slot.handle = TaskHandle();
            record.inUse = 0;
            continue;
        }
        auto* bullet = static_cast<SniperBullet*>(record.slot.task);
        Actor* body = player.Body();
        // Refreshed before the hit tests below so that they use the player's place in this frame.
        // It moves only while a live shot is being stepped.
        if (body != nullptr)
            shotTarget = {body->position.x, body->position.y + kGsrShotRaise, body->position.z};
        const Vec3 bossPoint{position.x, position.y + kGsrShotRaise, position.z};
        const ShotKindRow& row = ShotKindOf(record.kind);
        Vec3 hit{};
        if (record.reflected != 0) {
            if (CanBeHit(0, 0, false) && bullet->HitSphere(bossPoint, kGsrShotRadius, &hit, false)) {
                // Each batted-back shot hits under an id of its own, below -1: an id of -1 would match the
                // "no hit yet" mark of the repeat test and be refused, and one id for all would refuse the
                // second shot as a repeat of the first.
                const int32_t id = -2 - int32_t(record.slot.handle.serial & 0x3FFFFFFFu);
                ReceiveDamage(row.damage, -1, -1, id, row.power, row.flags, YawDirection(bullet->yaw), false, this);
                PlayAt(kGsrShotHitSound);
            }
            // Taken on a miss too: a batted-back shot never reaches the player's tests below.
            continue;
        }
        if (body == nullptr || player.EnemyHitsIgnored() || !body->CanBeHit(0, 0, false))
            continue;
        // Read for each shot, so one slash can bat back several in a frame, but it takes effect
        // only if the shot reaches the sphere.
        const bool batsBack = PlayerBatsBack(record.kind);
        if (!bullet->HitSphere(shotTarget, kGsrShotRadius, &hit, false))
            continue;
        bool sounded = batsBack;
        if (batsBack) {
            ReflectShot(hit);
        } else {
            player.MarkHitByBullet();
            const bool accepted = body->ReceiveDamage(row.damage, 0, 0, kGsrShotAttackerMotion, row.power, row.flags,
                                                      YawDirection(bullet->yaw), false, this);
            // A refused hit costs blade battery instead, by an amount that depends on the shot's
            // kind and the difficulty.
            if (!accepted)
                DrainPlayerBattery(DrainFor(record.kind, ProgressOptions::GameLevel()));
            sounded = accepted;
        }
        // Heard for a shot batted back or a hit that was accepted; a refused hit stays silent
        // here.
        if (sounded)
            PlayAt(kGsrShotHitSound);
    }
}

/*
 * Runs a boss that fires paper bullets at a player it can see and a coin at one it cannot, and
 * changes floors through doors when it has no shot to make. Think records the muzzle, the player's
 * navel point and whether the player is in sight; StartAttack chooses the next state from that and
 * from the paper left. FirePaper and CreateCoin launch from the recorded points, so Think must
 * have run before them. UpdateAttack then tests the live shots against the player. PPBulletGrd and
 * PPBulletDmg, raised there and lowered in Think, decide when a paper hit gets stronger flags.
 */
#include "game2/boss/CEWBoss.h"

#include <cmath>

#include "game2/boss/common/BossGeometry.h"
#include "game2/chrfx/CEWCoinBull.h"
#include "game2/chrfx/CEWPaperBull.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kCewHalfPi = 1.5707964f;
// The reaction the paper and the coin give the player: kind 45 with its motion of set id 217.
constexpr int32_t kCewShotReaction = 45;
constexpr int32_t kCewShotReactionSet = 217;
constexpr float kCewPaperRadius = 10.0f;
constexpr float kCewPaperDamage = 1.5f;
constexpr float kCewPaperPower = 3.0f;
constexpr float kCewPaperSpeed = 10.0f;
constexpr float kCewPaperValue = 10.0f;
constexpr float kCewPaperGuardDrain = 0.05f;
constexpr int32_t kCewPaperSecondSound = 1208;
// More guarded hits than this, or this many taken, and the next paper hit breaks through.
constexpr int32_t kCewGuardedBreak = 5;
constexpr int32_t kCewTakenBreak = 3;
constexpr uint32_t kCewPaperFlags = 1;
constexpr uint32_t kCewGuardBreakFlags = 257;
constexpr uint32_t kCewTakenBreakFlags = 132;
// The paper counters fall by one every this many thinks.
constexpr int32_t kCewCounterDecay = 60;
constexpr float kCewCoinRadius = 13.0f;
constexpr float kCewCoinDamage = 10.0f;
constexpr float kCewCoinPower = 65.0f;
constexpr uint32_t kCewCoinFlags = 132;
constexpr float kCewCoinGuardDrain = 0.3f;
constexpr float kCewCoinValue = 10.0f;
constexpr float kCewCoinSpeed = 12.0f;
constexpr float kCewSightRaise = 12.0f;
constexpr float kCewSteerPush = 2.0f;
// 50 degrees in radians, turned in one think at a push of 1.
constexpr float kCewSteerTurn = 0.87266463f;
constexpr int32_t kCewFlinchWindow = 2000;

// GetTableValue reads these by row and column number, so moving or inserting a row changes what
// its callers get.
constexpr AttackRow kCewAttackRows[] = {
    {28.0f, 1.5708f, 0.1f, 0.0f, 2, -1},
    {28.0f, 1.5708f, 10.0f, 0.0f, 2, -1},
    {28.0f, 1.5708f, 1.5f, 30.000002f, 6, -1},
    {28.0f, 6.2832f, 1.5f, 50.0f, 132, -1},
};

} // namespace

const AttackTable CEWBoss::kAttacks{kCewAttackRows};

// A door is two points at one height, the first on the arena side and the second 95 to 110 further
// out along x or z alone. Other tables name doors by their index here, so the order must stay.
const CEWBoss::Door CEWBoss::kDoors[kDoorCount] = {
    {{-75.0f, 0.0f, 0.0f}, {-184.2f, 0.0f, 0.0f}},       {{-75.0f, 0.0f, -90.2f}, {-184.1f, 0.0f, -90.2f}},
    {{-59.8f, 50.0f, -85.0f}, {-59.8f, 50.0f, -180.2f}}, {{-4.6f, 80.0f, -85.0f}, {-4.6f, 80.0f, -182.0f}},
    {{52.8f, 50.0f, -85.0f}, {52.8f, 50.0f, -180.9f}},   {{85.0f, 0.0f, -87.5f}, {184.3f, 0.0f, -87.5f}},
    {{85.0f, 0.0f, -3.1f}, {184.4f, 0.0f, -3.1f}},       {{65.3f, 50.0f, 85.0f}, {65.3f, 50.0f, 181.0f}},
    {{1.7f, 80.0f, 85.0f}, {1.7f, 80.0f, 183.9f}},       {{-51.8f, 50.0f, 82.5f}, {-51.8f, 50.0f, 182.5f}},
};
// The doors at height 0.
const int32_t CEWBoss::kGroundDoors[4] = {5, 6, 0, 1};
// Doors 7, 9, 2 and 4 are at height 50, the last two, 8 and 3, at height 80.
const int32_t CEWBoss::kUpperDoors[6] = {7, 9, 2, 4, 8, 3};

// A floor other than 0 counts as the upper one. The counts must match the lengths of kGroundDoors
// and kUpperDoors.
int32_t CEWBoss::FloorDoorCount(int32_t floor)
{
    return floor == 0 ? 4 : 6;
}

// Turns a place in a floor's list into an index of kDoors; index must lie between 0 and
// FloorDoorCount(floor) - 1. Floor 1 with index 4 gives door 8.
int32_t CEWBoss::FloorDoor(int32_t floor, int32_t index)
{
    return floor == 0 ? kGroundDoors[index] : kUpperDoors[index];
}

CEWBoss::CEWBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    idealDistance = 20.0f;
    wallProbe.sweep = 1;
}

CEWBoss::~CEWBoss()
{
    // The shots are tasks of their own, so they are ended here with the boss that holds them.
    for (TaskSlot<CEWPaperBull>& slot : paperBullets)
        slot.Kill();
    coinTask.Kill();
}

bool CEWBoss::LoadResources()
{
    BossBase::LoadResources();
    // The Cm states are shared instances, while the cew states are members and so belong to this
    // one boss. StartAttack and the other methods change state by these same indices.
    FillBossBank(*this,
                 {{0, CmDebug::Instance()},
                  {1, &cewIdleState},
                  {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()},
                  {4, CmSideMove::Instance()},
                  {5, &cewDamageState},
                  {6, CmAvoid::Instance()},
                  {8, &cewDeathState},
                  {9, CmTuba::Instance()},
                  {kGlobal, &cewGlobalState},
                  {kBlinding, &cewAtkState_MekuramasiState},
                  {kCoinGun, &cewAtkState_CoinGunState},
                  {kMachineGun, &cewAtkState_MachineGunState},
                  {kSlap, &cewAtkState_BintaState},
                  {kReload, &cewState_ReloadPaperState},
                  {kOtherFloor, &cewState_GoOtherFloorState}},
                 kBankStart);

    const int32_t difficulty = Difficulty();
    // Difficulty 0 gets 4 and 2 gets 6; the others, 1 among them, get 5.
    SetBladeLock(24000, difficulty == 0 ? 4 : difficulty == 2 ? 6 : 5);
    SetAttackChance(90);
    SetGuardChance(0);
    SetFinisherHitsForKnockdown(3);
    switch (difficulty) {
    case 0:
        SetDamageGauge(25.0f, 0.02f);
        SetGuardGauge(10.0f, 0.01f);
        break;
    case 1:
        SetDamageGauge(27.0f, 0.02f);
        SetGuardGauge(10.0f, 0.01f);
        break;
    case 2:
        SetDamageGauge(30.0f, 0.025f);
        SetGuardGauge(12.0f, 0.01f);
        break;
    // Difficulties above 2 land here: the same first damage value as 2, but a guard gauge set to
    // 30 instead of 12.
    default:
        SetDamageGauge(30.0f, 0.01f);
        SetGuardGauge(30.0f, 0.001f);
        break;
    }
    lockOnRange = 1000.0f;
    lockOnHeightAbove = 10.0f;
    lockOnHeightBelow = -10.0f;
    probeHeight = 0.1f;
    return true;
}

bool CEWBoss::Think()
{
    // When the base answers false nothing below runs, so the muzzle, the sight result and the
    // counters keep their last values.
    if (!BossBase::Think())
        return false;
    ++tickCount;
    // A latch: once motion 31 has been seen it stays 1 after the motion is over.
    if (heavyHitTaken == 0 && motionId == 31)
        heavyHitTaken = 1;

    // A missing muzzle keeps the last position and orientation.
    Model* weapon = GetWeaponModel1();
    ModelNode* mzl = weapon != nullptr ? weapon->FindNodeByName("MZL") : nullptr;
    if (mzl != nullptr) {
        const Mtx34& world = weapon->GetNodeMatrix(mzl, true);
        // The fourth column of the matrix is the node's place in the world. It is kept apart from
        // muzzleMatrix, whose own fourth column is cleared below, because a paper bullet takes
        // position and orientation separately.
        muzzlePosition = {world.m[0][3], world.m[1][3], world.m[2][3]};
        muzzleMatrix = world;
        for (auto& row : muzzleMatrix.m)
            row[3] = 0.0f;
    }

    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* body = hero.Body();
    if (body != nullptr)
        targetPosition = *body->GetNavelPositionRef();
    // Counted in frames and not held at 0, since FloorRule waits for a value below 0. From 10 at 2
    // frames a think it reads 0 after five thinks, and the sixth, at -2, allows the change.
    m_GoOtherFloorWaitCnt -= TickFrames();

    if (body != nullptr) {
        const Vec3 from{position.x, position.y + kCewSightRaise, position.z};
        const Vec3 to{body->position.x, body->position.y + kCewSightRaise, body->position.z};
        // The line test answers true when the stage is in the way, hence the reversed values. Both
        // ends are raised by 12 above the actors' positions.
        playerVisible = TestLineAgainstStageWithoutBodies(from, to, false, false, nullptr, 0.0f) ? 0 : 1;
    }

    // A knockdown wipes both counts, so the player gets up with the full allowance of paper hits.
    if (PlayerKnockedDown())
        PPBulletGrd = PPBulletDmg = 0;
    // The beat follows tickCount and not the last hit, so a fresh count can lose its first point
    // on the very next think.
    if (tickCount % kCewCounterDecay == 0) {
        PPBulletGrd = PPBulletGrd > 0 ? PPBulletGrd - 1 : 0;
        PPBulletDmg = PPBulletDmg > 0 ? PPBulletDmg - 1 : 0;
    }
    return true;
}

bool CEWBoss::RequestReaction2()
{
    ChangeState(kEnemyRoleIdle);
    return true;
}

bool CEWBoss::ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                            uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker)
{
    // 30 percent of the damage goes to the guard gauge before the base sees the hit, and it stays
    // there even if the base refuses it. A hit of 10 adds 3.
    guardGauge += 0.3f * damage;
    return BossBase::ReceiveDamage(damage, reaction, hitType, attackId, knock, hitFlags, direction, unread, attacker);
}

void CEWBoss::HookB()
{
    PlayMotion(14, false, 0, true, 0.2f);
    bindCounter.Start(kCounterScene);
}

// Gives the point halfway between the weapon's SCR node and the tip the Actor version finds: x 10
// and x 20 give 15. Without the weapon or the node the result is the world origin, so callers must
// expect it.
void CEWBoss::GetBladeTipPosition(Vec3* out)
{
    Model* weapon = GetWeaponModel1();
    ModelNode* scr = weapon != nullptr ? weapon->FindNodeByName("SCR") : nullptr;
    if (scr == nullptr) {
        *out = {0.0f, 0.0f, 0.0f};
        return;
    }
    const Mtx34& world = weapon->GetNodeMatrix(scr, true);
    Vec3 own{};
    Actor::GetBladeTipPosition(&own);
    *out = {(world.m[0][3] + own.x) * 0.5f, (world.m[1][3] + own.y) * 0.5f, (world.m[2][3] + own.z) * 0.5f};
}

bool CEWBoss::CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit)
{
    if (hidden != 0)
        return false;
    return BossBase::CanBeHit(attackId, repeatFlag, downedHit);
}

float CEWBoss::GetTableValue(int32_t row, int32_t column)
{
    return kAttacks.Value(row, column);
}

int32_t CEWBoss::GetVoiceSoundId(int32_t kind)
{
    switch (kind) {
    case 1: return 1700;
    case 2: return 1701;
    case 3: return 1702;
    case 4: return 1697;
    case 5: return 1698;
    case 6: return 1699;
    case 7: return 1731;
    case 8: return 1736;
    case 9: return 1735;
    default: return -1;
    }
}

int32_t CEWBoss::GetFlinchWindow()
{
    // Read from the running state at each call: the window is 0 during the blinding and the slap,
    // and 2000 otherwise.
    const int32_t state = machine.currentIndex;
    return state == kBlinding || state == kSlap ? 0 : kCewFlinchWindow;
}

// The answer is true in both cases; a stunned boss merely stays in its state instead of going to
// idle.
bool CEWBoss::OnHitWhileReeling()
{
    if (!IsStunned())
        ChangeState(kEnemyRoleIdle);
    return true;
}

bool CEWBoss::IsInterruptible()
{
    if (machine.currentIndex == kMachineGun)
        return true;
    return EnemyBase::IsInterruptible();
}

// May return without changing state, when the boss waits for the player or FloorRule refuses, so a
// state that calls it must be able to go on and ask again.
void CEWBoss::StartAttack()
{
    if (playerVisible != 0) {
        if (PPBulletNum > 0)
            ChangeState(kMachineGun);
        else
            FloorRule();
        return;
    }
    // This is more than a question: on success the coin already exists and is held before the coin
    // state is entered. It fails while an earlier coin lives or the player cannot be attacked.
    if (CreateCoin()) {
        ChangeState(kCoinGun);
        return;
    }
    // With paper left and no counter yet it waits for the player to show again.
    if (PPBulletNum > 0 && countered == 0)
        return;
    FloorRule();
}

void CEWBoss::FloorRule()
{
    const int32_t state = machine.currentIndex;
    // The state test keeps a floor change from starting over and keeps a damage reaction from
    // being cut off by one.
    if (state != kOtherFloor && state != kEnemyRoleDamage && m_GoOtherFloorWaitCnt < 0)
        ChangeState(kOtherFloor);
}

bool CEWBoss::UpdateAttack()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* body = hero.Body();
    // While the player cannot be hit by the current motion, the shots are not tested either. The
    // base's own attack update runs on each way out of this method.
    if (body == nullptr || !body->CanBeHit(motionId, 1, false))
        return EnemyBase::UpdateAttack();

    // The coin first: a coin whose task has gone ends its attack.
    if (coinTask.InUse()) {
        // The coin is tested against the navel point Think recorded, the paper further down
        // against the body's position.
        CEWCoinBull* coin = coinTask.Live();
        if (coin == nullptr) {
            coinActive = 0;
        } else if (hero.IsAttackable() && body->CanBeHit(0, 1, false) &&
                   coin->HitTestSphere(kCewCoinRadius, targetPosition, nullptr)) {
            hero.MarkHitByBullet();
            const bool taken =
                body->ReceiveDamage(kCewCoinDamage, kCewShotReaction, hero.SetMotionNumber(kCewShotReactionSet), 0,
                                    kCewCoinPower, kCewCoinFlags, YawDirection(coin->yaw), false, nullptr);
            // A hit that was not taken costs the player battery instead: 0.3 for the coin, 0.05
            // for a paper bullet.
            if (!taken)
                DrainPlayerBattery(kCewCoinGuardDrain);
        }
    }

    for (TaskSlot<CEWPaperBull>& slot : paperBullets) {
        CEWPaperBull* paper = slot.Live();
        // Asked again for each bullet, because a hit earlier in this loop may have changed the
        // answer.
        if (paper == nullptr || !hero.IsAttackable() || !body->CanBeHit(0, 1, false))
            continue;
        // A bullet that has hit answers false from then on.
        if (!paper->HitTestSphere(kCewPaperRadius, body->position, nullptr))
            continue;
        hero.MarkHitByBullet();
        uint32_t hitFlags = kCewPaperFlags;
        // Six guarded hits bring the count to 6, so the seventh paper hit gets 257 and the count
        // starts over.
        if (PPBulletGrd > kCewGuardedBreak) {
            hitFlags = kCewGuardBreakFlags;
            PPBulletGrd = 0;
        }
        // Tested second, so it wins when both limits are reached: after three taken hits the next
        // one gets 132. Both counts are then back at 0.
        if (PPBulletDmg >= kCewTakenBreak) {
            hitFlags = kCewTakenBreakFlags;
            PPBulletDmg = 0;
        }
        const bool taken =
            body->ReceiveDamage(kCewPaperDamage, kCewShotReaction, hero.SetMotionNumber(kCewShotReactionSet), 0,
                                kCewPaperPower, hitFlags, YawDirection(paper->yaw), false, nullptr);
        PlayAt(kCewPaperSecondSound, body->position);
        // Counted after the resets above, so the hit that breaks through is itself the first of
        // the new count.
        if (taken) {
            ++PPBulletDmg;
        } else {
            DrainPlayerBattery(kCewPaperGuardDrain);
            ++PPBulletGrd;
        }
    }
    return EnemyBase::UpdateAttack();
}

// Fires at most one bullet, into the first slot without a live one. With all slots busy nothing is
// fired and no paper is spent. The paper left is not checked here, so the caller must see that
// PPBulletNum is above 0.
void CEWBoss::FirePaper()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    if (!hero.IsAttackable())
        return;
    for (TaskSlot<CEWPaperBull>& slot : paperBullets) {
        if (slot.Live() != nullptr)
            continue;
        // The bullet starts at the muzzle with its previous position there too, so the hit test of this very
        // think sees no step at all rather than one from nowhere.
        CEWPaperBull* made =
            CEWPaperBull::Create(muzzlePosition, targetPosition, muzzleMatrix, kCewShotReaction,
                                 hero.SetMotionNumber(kCewShotReactionSet), kCewPaperValue, 0.0f, kCewPaperSpeed);
        if (made == nullptr)
            continue;
        slot.Hold(made);
        // Paper is spent only once the slot really holds the bullet.
        if (slot.InUse())
            --PPBulletNum;
        return;
    }
}

bool CEWBoss::CreateCoin()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    if (!hero.IsAttackable() || coinTask.Live() != nullptr)
        return false;
    CEWCoinBull* coin =
        CEWCoinBull::Create(muzzlePosition, targetPosition, kCewShotReaction, hero.SetMotionNumber(kCewShotReactionSet),
                            kCewCoinValue, 0.0f, kCewCoinSpeed);
    if (coin == nullptr)
        return false;
    coinTask.Hold(coin);
    // The coin counts as made only if the slot took it; coinActive must not be set for a coin that
    // UpdateAttack cannot find.
    if (coinTask.Live() == nullptr)
        return false;
    coinActive = 1;
    return true;
}

void CEWBoss::LaunchCoin()
{
    // The coin was made when the attack was chosen, and the muzzle may have moved since, so its
    // present position is handed over. A coin already gone is passed over.
    if (CEWCoinBull* coin = coinTask.Live())
        coin->Launch(muzzlePosition);
}

void CEWBoss::SteerAroundObstacles()
{
    // The probe is kept up to date in all states, though the boss is pushed only while it changes
    // floors.
    wallProbe.Update();
    if (machine.currentIndex != kOtherFloor)
        return;
    // The two sides cancel out, so with both blocked or both free nothing happens. With second 1
    // and first 0 the push is 1: at yaw 0 the side is half pi, x grows by 2, and the yaw turns by
    // 50 degrees. With first alone blocked both go the other way.
    const float push = wallProbe.secondBlocked - wallProbe.firstBlocked;
    if (push == 0.0f)
        return;
    const float side = rotation.y + kCewHalfPi;
    position.x += std::sin(side) * kCewSteerPush * push;
    position.z += std::cos(side) * kCewSteerPush * push;
    SetYaw(WrapAngle(rotation.y + kCewSteerTurn * push));
}

bool CEWBoss::MotionEnded()
{
    return !IsMotionPlaying();
}

int32_t CEWBoss::MotionClock()
{
    // The fraction is dropped, so frame 12.9 reads as 12; without a model the clock stands at 0.
    return model != nullptr ? TruncToInt32(model->GetMotionFrame(0)) : 0;
}

float CEWBoss::HeightToPlayer() const
{
    Actor* body = GetEnemyPlayer().Body();
    // Without a player the answer is 0, the same as for a player at equal height.
    return body != nullptr ? std::fabs(body->position.y - position.y) : 0.0f;
}

bool CEWBoss::PlayerKnockedDown()
{
    return GetEnemyPlayer().IsKnockdownMotion();
}

// Switches the aiming bone effect on or off without giving it a point; AimAt sets the point and
// does not switch it on. Both do nothing without a drawn model or its bone effects.
void CEWBoss::SetAim(bool on)
{
    Model* drawn = GetActiveModel();
    if (drawn != nullptr && drawn->boneEffects != nullptr)
        drawn->boneEffects->SetKind6Enabled(on ? 1 : 0);
}

void CEWBoss::AimAt(const Vec3& point)
{
    Model* drawn = GetActiveModel();
    if (drawn != nullptr && drawn->boneEffects != nullptr)
        drawn->boneEffects->SetKind6Drive(Vec4{point.x, point.y, point.z, 1.0f});
}

void CEWBoss::PlayAt(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* sounds = GetGameSoundSlots())
        sounds->Play3D(sound, 0, at.x, at.y, at.z);
}

int32_t CEWBoss::TickFrames()
{
    return GameFrame.frames;
}

void CEWBoss::DrawDebugInfo()
{
    float sx = 0.0f, sy = 0.0f, depth = 0.0f;
    const char* current = machine.GetCurrentStateName();
    // The state name follows the boss on screen when its position projects; the fixed copy below
    // is printed regardless.
    if (GcWorldToScreen(position, &sx, &sy, &depth))
        GcDebugPrint(int32_t(sx), int32_t(sy), "State:  %s", current);
    GcDebugPrint(64, 104, "State:  %s", current);
    GcDebugPrint(64, 120, "State:  %s", machine.GetPreviousStateName());
    int32_t y = 136;
    GcDebugPrint(64, y, "Dist:   %f", double(distToPlayer));
    GcDebugPrint(64, y += 16, "PPBulletNum %d", PPBulletNum);
    GcDebugPrint(64, y += 16, "PPBulletGrd %d", PPBulletGrd);
    GcDebugPrint(64, y += 16, "PPBulletDmg %d", PPBulletDmg);
    GcDebugPrint(64, y += 16, "DmgPlayAccept %d", consecutiveDamage);
    GcDebugPrint(64, y += 16, "m_nResetFightAttack %d", m_nResetFightAttack);
    GcDebugPrint(64, y += 16, "m_GoOtherFloorWaitCnt %d", m_GoOtherFloorWaitCnt);
    GcDebugPrint(64, y += 16, "AccumuAmount %f", double(damageGauge));
    GcDebugPrint(64, y += 16, "EventAccumuAmount %f", double(totalDamage));
    GcDebugPrint(64, y += 16, "GroggyAmount %f", double(guardGauge));
    GcDebugPrint(400, 140, "FrontDist %f", double(probeDistance[kProbeFront]));
    GcDebugPrint(400, 160, "BackDist %f", double(probeDistance[kProbeBack]));
    GcDebugPrint(400, 180, "RightDist %f", double(probeDistance[kProbeSideA]));
    GcDebugPrint(400, 200, "LeftDist %f", double(probeDistance[kProbeSideB]));
    if ((flags & kActorSolid) == 0)
        GcDebugPrint(100, 260, "キャラヒットオフ");
    if (playerVisible != 0)
        GcDebugPrint(100, 100, "PCミエテル");
    // The same raised line that Think tests for sight, green while the player is visible and red
    // while not.
    if (Actor* body = GetEnemyPlayer().Body())
        GcDrawLine3D(playerVisible != 0 ? 0x00ff00ffu : 0xff0000ffu, position.x, position.y + kCewSightRaise,
                     position.z, body->position.x, body->position.y + kCewSightRaise, body->position.z);
    EnemyBase::path.DrawDebug();
    wallProbe.DrawDebug();
}

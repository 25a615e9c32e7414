// The boss base's life, its mood cycle, its guard counters, its evasions and its sword trails.
#include "game2/enemy/BossBase.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "game2/effect/SlhTrack.h"
#include "game2/enemy/WallFeelers.h"
#include "game2/model/Model.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/flow/GameProgress.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcTexture.h"
#include "platform/crt/CrtRand.h"

namespace {

// The lock-on reach of a boss in stage units; the height bound is applied both upward and,
// negated, downward.
constexpr float kBossLockOnRange = 1000.0f;
constexpr float kBossLockOnHeight = 1000.0f;
constexpr const char* kTextureTable = "EFFECT_LSBOSS_TEXTURE";
constexpr const char* kRunAwayTag = "SvRAP";
// Entries 2 and 5 lie one float step above 30 and 60, so a distance of exactly 30 or 60 counts as inside.
constexpr float kBossRanges[8] = {10.0f, 25.0f, std::bit_cast<float>(0x41F00001u), 35.0f,
                                  40.0f, std::bit_cast<float>(0x42700001u), 70.0f, 80.0f};
// Entry 11 is the first of a boss's own states, just past the shared roles 0 to 10, so the boss
// class decides what sits there.
constexpr int32_t kInterruptibleOwnState = 11;
constexpr int32_t kDustPhase = 2;
constexpr int32_t kEvadeAnyPhase = 4;
constexpr float kFollowUpDistance = 35.0f;
// rand() mod 26 + 25 gives 25 to 50. The count drops in the very frame it is drawn and ticks once
// below 0, so a draw of 25 ticks on the 26th frame.
constexpr int32_t kMoodSpread = 26;
constexpr int32_t kMoodBase = 25;

} // namespace

// A null actor gives null as well, as dynamic_cast does, so callers need one test only.
BossBase* AsBossBase(Actor* actor)
{
    return dynamic_cast<BossBase*>(actor);
}

int32_t BossBase::Difficulty()
{
    return ProgressOptions::GameLevel();
}

BossBase::BossBase()
{
    std::memset(bossRecords, 0xFF, sizeof bossRecords);
    RollAttackCounter();
    // A virtual call in a constructor runs this class's version, so a boss class that overrides
    // ResetGuardCounters does not shape this first draw.
    ResetGuardCounters();
}

BossBase::~BossBase()
{
    runAwayPoints.Free();
}

// Gives 2 to 5 ticks on difficulty 0, 1 to 3 on difficulty 1, and 0 or 1 on difficulty 2. The
// attack is due below 0, so a roll of 2 takes three ticks.
void BossBase::RollAttackCounter()
{
    switch (Difficulty()) {
    case 0:
        attackCounter = CrtRand() % 4 + 2;
        break;
    case 1:
        attackCounter = CrtRand() % 3 + 1;
        break;
    case 2:
        attackCounter = CrtRand() % 2;
        break;
    default:
        break;
    }
}

void BossBase::ResetGuardCounters()
{
    switch (Difficulty()) {
    case 0:
        hitsUntilGuard = CrtRand() % 3 + 2;
        break;
    case 1:
        hitsUntilGuard = CrtRand() % 3 + 1;
        break;
    case 2:
        // A draw of 0 makes the very next hit guardable, because BlocksHit asks for hitsUntilGuard
        // equal to 0.
        hitsUntilGuard = CrtRand() % 3;
        break;
    default:
        return;
    }
    guardsLeft = CrtRand() % 3 + 3;
}

float BossBase::GetBossRange(int32_t n)
{
    return n >= 0 && n < 8 ? kBossRanges[n] : 0.0f;
}

bool BossBase::LoadResources()
{
    EnemyBase::LoadResources();
    counterGuard = 0;
    lockOnRange = kBossLockOnRange;
    lockOnHeightAbove = kBossLockOnHeight;
    lockOnHeightBelow = -kBossLockOnHeight;
    // Runs before the texture and the trails are made below, so on a first load an override finds
    // neither yet.
    OnBossLoad();

    StageManagerLink* stage = DaRidiziVude::stageManager;
    RslTable* list = stage != nullptr ? stage->StageList() : nullptr;
    RslTable* table = list != nullptr ? list->FindTableDeep(kTextureTable) : nullptr;
    // When the stage, its list, the table or the image is missing, bossTexture keeps its value and
    // the trails are still created with it.
    if (table != nullptr && table->entryCount >= 1) {
        void* image = table->GetItemData(0);
        const uint32_t size = table->GetItemSize(0);
        if (image != nullptr && size != 0) {
            bossTexture = new GcTexture();
            GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), bossTexture, 0, 1, 0, false, size);
        }
    }
    for (SlhTrack*& trail : bossBladeTrails) {
        if (trail != nullptr)
            continue;
        trail = SlhTrack::Create(kTrailHistory);
        trail->SetFlags(SlhTrack::kRolling, 0);
        trail->SetColor(255, 255, 255);
        trail->SetTexture(bossTexture);
    }
    return true;
}

bool BossBase::Unload()
{
    const bool unloaded = EnemyBase::Unload();
    delete bossTexture;
    bossTexture = nullptr;
    for (SlhTrack*& trail : bossBladeTrails) {
        // A trail is ended through Kill, not deleted here. Clearing the pointer makes the next
        // load create a new one and turns the trail calls of the boss classes into no-ops until
        // then.
        if (trail != nullptr)
            trail->Kill();
        trail = nullptr;
    }
    return unloaded;
}

bool BossBase::Think()
{
    // The reload comes one frame after the tick that took the count below 0, and attackCounter
    // falls here, once for each reload and not once a frame.
    if (moodCountdown < 0) {
        moodCountdown = CrtRand() % kMoodSpread + kMoodBase;
        --attackCounter;
    }
    --moodCountdown;
    // At time scale 1 this takes 200 a frame: 2000 reaches 0 after ten thinks and IsSettled holds
    // from the eleventh. A slower game settles later.
    settleTimer -= int32_t(200.0f * GameTimeScale());
    // The first draw is made just at a tick, as && skips it otherwise. One tick in four redraws
    // the mood and half of those draws repeat the old one, so about one tick in eight changes it.
    if (moodCountdown < 0 && CrtRand() % 4 == 0)
        aggressionMode = CrtRand() % 2;
    // The counter starts afresh after every attack and does not run down during one.
    if (GetAttackIndex(motionId) != -1)
        RollAttackCounter();
    BossThinkHook();
    // Taken after the hook, so a turn made there counts, and before the base's think, which sees
    // it already updated. Yaw 0 faces +z.
    forward = {std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
    EnemyBase::Think();
    return true;
}

bool BossBase::ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                             uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker)
{
    const bool taken =
        EnemyBase::ReceiveDamage(damage, reaction, hitType, attackId, knock, hitFlags, direction, unread, attacker);
    if (taken)
        totalDamage += damage;
    // Runs after the base has dealt with the hit, so a BlocksHit asked during it sees the counts
    // from before. From hitsUntilGuard 2 and guardsLeft 3, the second hit gives 0 and 2, the third
    // and fourth bring guardsLeft to 1 and 0, and the fifth goes below 0 and draws both anew.
    if (--hitsUntilGuard <= 0) {
        hitsUntilGuard = 0;
        if (--guardsLeft < 0)
            ResetGuardCounters();
    }
    return taken;
}

bool BossBase::BlocksHit(int32_t directionClass, uint32_t hitFlags)
{
    if (IsUnguardableHit(directionClass, hitFlags) || GetFlinchWindow() == 0)
        return false;
    if (IsBusyMotion())
        return false;
    // With guardsLeft at 0 the counters no longer guard, although hitsUntilGuard stays 0 until the
    // next hit redraws them. The guard state blocks regardless of both.
    return (hitsUntilGuard == 0 && guardsLeft > 0) || machine.currentIndex == kEnemyRoleGuard;
}

void BossBase::ChangeState(int32_t index)
{
    // Must be compared before the machine switches, since that overwrites currentIndex. The first
    // entry into damage leaves the count at 0; a second one straight after makes it 1.
    if (machine.currentIndex == kEnemyRoleDamage && index == kEnemyRoleDamage)
        ++consecutiveDamage;
    else
        consecutiveDamage = 0;
    // Set before the switch, so the Exit and Enter that run inside it already see a fresh settle
    // time.
    settleTimer = kSettleTime;
    machine.ChangeState(index);
}

void BossBase::AfterStateUpdate()
{
    if (IsBusyMotion() && IsAttackPhase(kDustPhase))
        EmitAnkleDust();
}

bool BossBase::IsInterruptible()
{
    return machine.currentIndex == kInterruptibleOwnState || EnemyBase::IsInterruptible();
}

bool BossBase::TryStartAttack()
{
    StartAttack();
    return true;
}

int32_t BossBase::SideStepWithRoom()
{
    // With closeRange 20, A 15 and B 18 give the step to B, while A 18 and B 15 give -1. Equal
    // room goes to A, if A exceeds closeRange.
    const float sideA = probeDistance[kProbeSideA];
    int32_t motion = sideA > closeRange ? MapMotion(7) : -1;
    // More room on side B wins even when it is itself within closeRange.
    if (probeDistance[kProbeSideB] > sideA)
        motion = MapMotion(8);
    return motion;
}

int32_t BossBase::SelectAvoidMotion()
{
    // Matches a streak of exactly 3; at 4 or more the choice falls through to the rules below.
    if (avoidStreak == 3)
        return MapMotion(9);
    if (aggressionMode == 1) {
        const int32_t motion = SideStepWithRoom();
        if (motion != -1)
            return motion;
    }
    return EnemyBase::SelectAvoidMotion();
}

int32_t BossBase::SelectBossAvoidMotion(BossBase* boss)
{
    // Kind -1 asks the virtual choice, so a boss class's override counts. Kinds 0 and 1 name
    // EnemyBase explicitly, which bypasses overrides and the back step on the third evasion. The
    // kind is read, not cleared, here.
    switch (boss->forcedAvoidKind) {
    case -1:
        return boss->SelectAvoidMotion();
    case 0: {
        const int32_t motion = boss->SideStepWithRoom();
        return motion != -1 ? motion : boss->EnemyBase::SelectAvoidMotion();
    }
    case 1:
        return boss->EnemyBase::SelectAvoidMotion();
    default:
        return -1;
    }
}

bool BossBase::AddRunAwayPoint(const Vec3& point)
{
    if (!runAwayPoints.Reserve(runAwayPoints.count + 1, kRunAwayTag))
        return false;
    Vec3 copy = point;
    return runAwayPoints.Append(std::move(copy));
}

void BossBase::UpdateBladeTrail(const char* tipNode, const char* baseNode, int32_t& index, float extension)
{
    if (model == nullptr || index < 0 || index > 1 || bossBladeTrails[index] == nullptr)
        return;
    ModelNode* tipAt = model->FindNodeByName(tipNode);
    ModelNode* baseAt = model->FindNodeByName(baseNode);
    if (tipAt == nullptr || baseAt == nullptr)
        return;
    // The world matrices' own translations: the node-position query answers with them negated.
    const Mtx34& tipWorld = model->GetNodeMatrix(tipAt, true);
    const Mtx34& baseWorld = model->GetNodeMatrix(baseAt, true);
    const Vec3 a{tipWorld.m[0][3], tipWorld.m[1][3], tipWorld.m[2][3]};
    const Vec3 b{baseWorld.m[0][3], baseWorld.m[1][3], baseWorld.m[2][3]};
    // Points from base to tip, so the extension lengthens the blade: base (0,0,0), tip (0,10,0)
    // and extension 5 feed (0,15,0).
    const Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Coinciding nodes give no direction to extend along.
    const Vec3 point = length > 0.0f ? Vec3{a.x + d.x / length * extension, a.y + d.y / length * extension,
                                            a.z + d.z / length * extension}
                                     : a;
    bossBladeTrails[index]->AddPoints(point, b);
    bossBladeTrails[index]->SetColor(255, 255, 255);
}

void BossBase::FadeBladeTrail(int32_t& index)
{
    if (index < 0 || index > 1 || bossBladeTrails[index] == nullptr)
        return;
    SlhTrack* trail = bossBladeTrails[index];
    // Lets a state call this every frame: once the trail is fading, no further fade is requested.
    if (trail->State() != SlhTrack::kStateFading)
        trail->FadeOut(kTrailFadeFrames);
}

bool BossBase::ChooseEvadeAfterAttack()
{
    // Nothing is decided until the motion reaches attack phase 4 or has stopped playing.
    if (!IsAttackPhase(kEvadeAnyPhase) && IsMotionPlaying())
        return false;
    if (aggressionMode == 1) {
        // The coin comes first, so it is drawn whatever the distance.
        if (CrtRand() % 2 == 0 && distToPlayer < kFollowUpDistance)
            return TryFollowUpAttack();
        return false;
    }
    // The draw is made even when the boss is far, so later draws stay in step.
    const bool coin = CrtRand() % 2 == 0;
    // Range 4 is 40 in this class's table. Beyond it the boss evades for certain, nearer on half
    // the calls; each further call tosses again.
    if (distToPlayer > GetBossRange(4) || coin) {
        ChangeState(kEnemyRoleAvoid);
        return true;
    }
    return false;
}

void BossBase::AttackStateCheck(BossBase* boss)
{
    if (boss->KeepsAttackState())
        return;
    boss->ChangeState(boss->aggressionMode == 1 ? kEnemyRoleAvoid : kEnemyRoleGuard);
}

void BossBase::ForceAvoid(int32_t kind)
{
    // Stored before the switch, because entering the avoid state may already choose its motion
    // through SelectBossAvoidMotion.
    forcedAvoidKind = kind;
    ChangeState(kEnemyRoleAvoid);
}

void BossBase::RunAwayEnter()
{
    constexpr int32_t kRunTime = 18000;
    stateTimer = kRunTime;
    const int32_t run = MapMotion(6);
    if (run != -1)
        PlayMotion(run, true, 0, true, 0.2f);
    // With no points the run still plays and the previous goal stays in force. Returning here also
    // keeps the draw below from dividing by zero.
    const int32_t count = runAwayPoints.count;
    if (count <= 0)
        return;
    // The first match in the order of adding wins, not the nearest. With the player toward
    // (0,0,1), a point 5 units behind gives -5 and is taken; one exactly sideways gives 0 and is
    // passed over.
    for (int32_t i = 0; i < count; ++i) {
        const Vec3& point = runAwayPoints[i];
        const Vec3 away{point.x - position.x, point.y - position.y, point.z - position.z};
        // More than a right angle off the player's direction: the dot product is negative.
        if (away.x * dirToPlayer.x + away.y * dirToPlayer.y + away.z * dirToPlayer.z < 0.0f) {
            goal = point;
            return;
        }
    }
    goal = runAwayPoints[CrtRand() % count];
}

void BossBase::DrawDebugInfo()
{
    constexpr int32_t kX = 104;
    constexpr int32_t kTop = 84;
    constexpr int32_t kLine = 16;
    int32_t y = kTop;
    GcDebugPrint(kX, y, "NowState:  %s", machine.GetCurrentStateName());
    // Each print moves y down before using it, so the lines stand at 84, 100, 116 and so on; a new
    // line needs the same step.
    GcDebugPrint(kX, y += kLine, "PrevState:  %s", machine.GetPreviousStateName());
    GcDebugPrint(kX, y += kLine, "Dist:   %f", double(distToPlayer));
    GcDebugPrint(kX, y += kLine, "レンゾクダメージ:   %d", consecutiveDamage);
    GcDebugPrint(kX, y += kLine, "レンゾクガード:   %d", consecutiveGuards);
    GcDebugPrint(kX, y += kLine, "ガードマデ: \t %d", hitsUntilGuard);
    GcDebugPrint(kX, y += kLine, "ノコリガード:   %d", guardsLeft);
    GcDebugPrint(kX, y += kLine, "コウゲキカウンタ:   %d", attackCounter);
    GcDrawBox3D(aggressionMode == 1 ? 0xff0000ffu : 0x0000ffffu, position.x, position.y + 22.0f, position.z, 1.0f);
    if (feelers != nullptr)
        feelers->DrawDebug();
}

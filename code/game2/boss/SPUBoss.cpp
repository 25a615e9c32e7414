#include "game2/boss/SPUBoss.h"

#include <cmath>

#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/BossTables.h"
#include "game2/chrfx/CeilingDust.h"
#include "game2/chrfx/FlameBottle.h"
#include "game2/chrfx/FlameRadi.h"
#include "game2/chrfx/SpreadFire.h"
#include "game2/camera/CameraMotionSet.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "libsrc2/ravav/pad/PadInput.h"
#include "platform/crt/CrtRand.h"

namespace {

// The machine's indexes of this boss's own states.
enum SpuState : int32_t {
    kSpuCombo = 11,
    kSpuSlash = 12,
    kSpuCharge = 13,
    kSpuSweep = 14,
    kSpuBreath = 15,
    kSpuBottles = 16,
};

constexpr AttackRow kSpuAttackRows[] = {
    {30.0f, 1.5708f, 3.0f, 8.0f, 2, 43},   {40.0f, 1.5708f, 4.0f, 30.0f, 260, 44}, {40.0f, 1.5708f, 5.0f, 50.0f, 258, 45},
    {50.0f, 1.5708f, 8.0f, 80.0f, 132, 48}, {40.0f, 1.5708f, 7.0f, 50.0f, 258, 50}, {20.0f, 1.5708f, 1.0f, 5.0f, 1, 52},
    {20.0f, 1.5708f, 1.5f, 5.0f, 1, 54},
};
constexpr AttackTable kSpuAttacks{kSpuAttackRows};

constexpr VoiceEntry kSpuVoices[] = {{1, 1548}, {2, 1549}, {3, 1550}, {4, 1545}, {5, 1546},
                                     {6, 1547}, {7, 1569}, {8, 1574}, {9, 1573}};

constexpr int32_t kSpuPillarType = 14;
constexpr const char* kSpuPillarNames[SPUBoss::kPillars] = {"A1", "A2", "A3"};

constexpr float kSpuChoiceWallRadius = 18.0f;
constexpr float kSpuCrashReach = 27.0f;
constexpr float kSpuCrashRadius = 10.0f;
constexpr float kSpuCrashStandOff = 18.0f;
constexpr float kSpuDustHeight = 33.0f;
constexpr float kSpuChargeNear = 25.0f;
constexpr int32_t kSpuChargeTime = 24000;
constexpr uint32_t kSpuFlashColour = 0x58503Eu;
constexpr int32_t kSpuMeleeSound = 1543;
constexpr int32_t kSpuBreathEndSound = 1539;

SPUBoss* Spu(EnemyBase* owner)
{
    return static_cast<SPUBoss*>(owner);
}

} // namespace

SPUBoss::SPUBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    idealDistance = 100.0f;
    if (ActorManager* manager = ActorManager::Instance())
        for (int32_t i = 0; i < kPillars; ++i)
            pillars[i] = dynamic_cast<Actor*>(manager->FindCmnObj(kSpuPillarType, kSpuPillarNames[i]));
}

SPUBoss::~SPUBoss()
{
    ReleaseFire();
}

void SPUBoss::ReleaseFire()
{
    flames.Kill();
    for (BottleRecord& record : bottles)
        record.bottle.Kill();
    spreadFire.Kill();
    if (burnTimer > 0)
        EndBurning();
}

bool SPUBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, CmIdle::Instance()}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, &spuDamageState},
                  {7, CmGuard::Instance()}, {8, CmDeath::Instance()}, {9, CmTuba::Instance()},
                  {11, &spuAtkCmbAState}, {12, &spuAtkAState}, {13, &spuAtkBState}, {14, &spuAtkCState},
                  {15, &spuAtkDState}, {16, &spuAtkEState}},
                 kBankStart);
    switch (ProgressOptions::GameLevel()) {
    case 0:
        SetBladeLock(24000, 7);
        SetDamageGauge(30.0f, 0.08f);
        SetGuardGauge(17.0f, 0.08f);
        break;
    case 1:
        SetBladeLock(18000, 7);
        SetDamageGauge(40.0f, 0.1f);
        SetGuardGauge(17.0f, 0.1f);
        break;
    default:
        SetBladeLock(12000, 7);
        SetDamageGauge(45.0f, 0.15f);
        SetGuardGauge(12.0f, 0.17f);
        break;
    }
    SetFinisherHitsForKnockdown(3);
    SetAttackChance(90);
    SetGuardChance(10);
    return true;
}

bool SPUBoss::Unload()
{
    ReleaseFire();
    return EnemyBase::Unload();
}

bool SPUBoss::UpdateTimers()
{
    for (Actor*& pillar : pillars)
        if (pillar != nullptr && pillar->life <= 0.0f)
            pillar = nullptr;
    return EnemyBase::UpdateTimers();
}

bool SPUBoss::RequestReaction2()
{
    ChangeState(kSpuBreath);
    return true;
}

void SPUBoss::HookB()
{
    PlayMotion(14, false, 0, true, 0.2f);
    counter.Start(kCounterScene);
}

int32_t SPUBoss::GetAttackIndex(int32_t motion)
{
    return kSpuAttacks.RowOfMotion(motion);
}

float SPUBoss::GetTableValue(int32_t row, int32_t column)
{
    return kSpuAttacks.Value(row, column);
}

void SPUBoss::OnSpawn()
{
    if (flames.Live() == nullptr && weaponModel1 != nullptr)
        if (ModelNode* fire = weaponModel1->FindNodeByName("FIRE"))
            flames.Hold(FlameRadi::Create(fire));
    if (spreadFire.Live() == nullptr)
        spreadFire.Hold(SpreadFire::Create());
}

int32_t SPUBoss::GetVoiceSoundId(int32_t kind)
{
    return VoiceFor(kSpuVoices, kind);
}

int32_t SPUBoss::GetFlinchWindow()
{
    if (machine.currentIndex == kEnemyRoleIdle)
        return 6000;
    if (machine.currentIndex == kEnemyRoleGuard)
        return 2000;
    return GetAttackPhase() >= 3 && !IsStunned() ? 4000 : 0;
}

void SPUBoss::OnAttackHitPlayer()
{
    if (motionId == 43 || motionId == 44 || motionId == 45 || motionId == 48 || motionId == 50)
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play3D(kSpuMeleeSound, 0, position.x, position.y, position.z);
    meleeHit = 1;
}

void SPUBoss::FacePlayer()
{
    SetYaw(std::atan2(playerPosition.x - position.x, playerPosition.z - position.z));
}

bool SPUBoss::MotionEnded()
{
    return model == nullptr || !model->IsMotionPlaying(0);
}

bool SPUBoss::WallBetween(const Vec3& end, float radius, float* wallYaw, Vec3* point)
{
    return TestLineAgainstStageWall(position, end, radius, true, wallYaw, point);
}

void SPUBoss::Quake(const Vec3& at)
{
    if (gPadInput != nullptr)
        gPadInput->RequestRumble6();
    CameraShake::StartAt(5.0f, 1.0f, 10.0f, 50.0f, Vec4{-at.x, -at.y, -at.z, 0.0f});
    CeilingDust::Create({at.x, at.y + kSpuDustHeight, at.z});
}

void SPUBoss::GlowTo(float target, uint32_t duration)
{
    fireGlow.start = fireGlow.value;
    fireGlow.target = target;
    fireGlow.elapsed = 0;
    fireGlow.duration = duration;
}

void SPUBoss::FlashScreen(float fadeIn, float hold, float fadeOut)
{
    if (DaRidiziVude::stageManager == nullptr)
        return;
    if (StageManager* stage = StageManager::Instance())
        stage->StartScreenColorFlash(kSpuFlashColour, fadeIn, hold, fadeOut);
}

SPUBoss::BottleRecord* SPUBoss::FreeBottleRecord()
{
    for (BottleRecord& record : bottles)
        if (record.Free())
            return &record;
    return nullptr;
}

int32_t SPUBoss::BottleLimit()
{
    switch (ProgressOptions::GameLevel()) {
    case 0: return 2;
    case 1: return 3;
    default: return 5;
    }
}

void SPUBoss::StartAttack()
{
    wallBetween = WallBetween(playerPosition, kSpuChoiceWallRadius) ? 1 : 0;
    steeringEnabled = 1;
    SetImmovable(false);
    meleeHit = 0;
    if (maxLife > 0.0f && life * 100.0f / maxLife <= 40.0f)
        lowLife = 1;

    if (wallBetween != 0) {
        static constexpr int32_t kBlocked[] = {kSpuSlash, kSpuSweep, kEnemyRolePursuit};
        ChangeState(kBlocked[CrtRand() % 3]);
        return;
    }
    if (distToPlayer < 20.0f) {
        static constexpr int32_t kClose[] = {kSpuCombo, kSpuSlash, kSpuSweep};
        ChangeState(kClose[CrtRand() % 3]);
        return;
    }
    if (distToPlayer < 40.0f) {
        const int32_t r = CrtRand() % 3;
        if (r == 0)
            ChangeState(kSpuCombo);
        else if (r == 1)
            ChangeState(FreeBottleRecord() != nullptr ? kSpuBottles : kSpuCombo);
        else
            ChangeState(kSpuCharge);
        return;
    }
    if (distToPlayer < 65.0f) {
        static constexpr int32_t kMiddle[] = {kSpuSlash, kSpuBreath, kSpuBreath, kSpuCharge};
        ChangeState(kMiddle[CrtRand() % 4]);
        return;
    }
    static constexpr int32_t kFar[] = {kSpuCharge, kSpuBreath, kEnemyRolePursuit, kEnemyRolePursuit};
    ChangeState(kFar[CrtRand() % 4]);
}

void SPUBoss::TestChargeCrash()
{
    const Vec3 ahead = YawDirection(rotation.y);
    const Vec3 end = {position.x + ahead.x * kSpuCrashReach, position.y, position.z + ahead.z * kSpuCrashReach};
    float wallYaw = 0.0f;
    Vec3 hit{};
    if (!WallBetween(end, kSpuCrashRadius, &wallYaw, &hit))
        return;
    PlayMotion(49, false, 20, false, 0.2f);
    Quake(end);
    const float yaw = WrapAngle(wallYaw + kPi + kPi / 4.0f);
    SetYaw(yaw);
    const float dx = hit.x - position.x, dz = hit.z - position.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    if (distance > kSpuCrashStandOff) {
        const Vec3 along = YawDirection(yaw);
        const float push = distance - kSpuCrashStandOff;
        position = {position.x + along.x * push, position.y, position.z + along.z * push};
    }
    SetImmovable(true);
}

// --- "SPUAtkCmbA": the combo, extended at low life ---

void SPUBoss::SPUAtkCmbA::Enter(EnemyBase* owner)
{
    SPUBoss* boss = Spu(owner);
    boss->TurnToPlayer();
    boss->PlayMotion(43, false, 0, false, 1.0f);
}

void SPUBoss::SPUAtkCmbA::Execute(EnemyBase* owner)
{
    SPUBoss* boss = Spu(owner);
    if (boss->motionId == 43) {
        boss->TurnToPlayer();
        if (boss->lowLife != 0 && boss->IsAttackPhase(4))
            boss->PlayMotion(44, false, 14, false, 1.0f);
    }
    if ((boss->motionId == 43 || boss->motionId == 44) && boss->MotionEnded())
        CheckTransition(owner);
}

void SPUBoss::SPUAtkCmbA::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "SPUAtkA": the slash, followed by bottles when it hit ---

void SPUBoss::SPUAtkA::Enter(EnemyBase* owner)
{
    SPUBoss* boss = Spu(owner);
    boss->TurnToPlayer();
    boss->PlayMotion(45, false, 0, false, 1.0f);
}

void SPUBoss::SPUAtkA::Execute(EnemyBase* owner)
{
    SPUBoss* boss = Spu(owner);
    if (boss->GetAttackPhase() < 2)
        boss->FacePlayer();
    if (boss->MotionEnded())
        CheckTransition(owner);
}

void SPUBoss::SPUAtkA::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(Spu(owner)->meleeHit != 0 ? int32_t(kSpuBottles) : int32_t(kEnemyRoleIdle));
}

// --- "SPUAtkB": the charge ---

void SPUBoss::SPUAtkB::Enter(EnemyBase* owner)
{
    Spu(owner)->PlayMotion(46, false, 0, false, 1.0f);
}

void SPUBoss::SPUAtkB::Execute(EnemyBase* owner)
{
    SPUBoss* boss = Spu(owner);
    switch (boss->motionId) {
    case 46:
        boss->FacePlayer();
        if (boss->MotionEnded()) {
            boss->chargeTimer = kSpuChargeTime;
            boss->PlayMotion(47, true, 0, false, 1.0f);
        }
        break;
    case 47:
        if (boss->distToPlayer < kSpuChargeNear) {
            boss->PlayMotion(48, false, 0, false, 1.0f);
            boss->steeringEnabled = 0;
        } else if (boss->chargeTimer <= 0) {
            if (CrtRand() % 4 == 0) {
                CheckTransition(owner);
            } else {
                boss->PlayMotion(48, false, 0, false, 1.0f);
                boss->steeringEnabled = 0;
            }
        } else {
            boss->FacePlayer();
        }
        break;
    case 48:
        if (boss->MotionEnded()) {
            CheckTransition(owner);
            break;
        }
        if (boss->motionFrame >= 4200 && boss->GetAttackPhase() < 3)
            boss->TestChargeCrash();
        break;
    case 49:
        if (boss->distToPlayer < kSpuChargeNear && boss->motionFrame >= 17000 && boss->lowLife != 0) {
            boss->FacePlayer();
            boss->SetImmovable(false);
            boss->ChangeState(kSpuSweep);
        } else if (boss->MotionEnded()) {
            CheckTransition(owner);
        }
        break;
    default: break;
    }
}

void SPUBoss::SPUAtkB::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "SPUAtkC": the sweep, into the breath at low life ---

void SPUBoss::SPUAtkC::Enter(EnemyBase* owner)
{
    SPUBoss* boss = Spu(owner);
    boss->TurnToPlayer();
    boss->PlayMotion(50, false, 0, false, 1.0f);
}

void SPUBoss::SPUAtkC::Execute(EnemyBase* owner)
{
    SPUBoss* boss = Spu(owner);
    if (boss->GetAttackPhase() < 2)
        boss->FacePlayer();
    if (boss->MotionEnded()) {
        CheckTransition(owner);
        return;
    }
    if (boss->motionFrame >= 11000 && boss->lowLife != 0 && CrtRand() % 100 < 70 && boss->wallBetween == 0)
        boss->ChangeState(kSpuBreath);
}

void SPUBoss::SPUAtkC::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "SPUAtkD": the flame breath ---

void SPUBoss::SPUAtkD::Enter(EnemyBase* owner)
{
    Spu(owner)->PlayMotion(51, false, 0, false, 1.0f);
}

void SPUBoss::SPUAtkD::Execute(EnemyBase* owner)
{
    SPUBoss* boss = Spu(owner);
    if (boss->lowLife != 0)
        boss->FacePlayer();
    switch (boss->motionId) {
    case 51:
        if (boss->MotionEnded()) {
            boss->GlowTo(16.0f, 15000);
            FlashScreen(1.0f, 4.5f, 1.0f);
            boss->PlayMotion(52, false, 0, false, 1.0f);
        }
        break;
    case 52:
        boss->TurnToPlayer();
        if (boss->MotionEnded()) {
            boss->PlayMotion(53, false, 0, false, 1.0f);
            boss->GlowTo(0.0f, 1800);
            if (GameSoundSlots* slots = GetGameSoundSlots())
                slots->Play3D(kSpuBreathEndSound, 0, boss->position.x, boss->position.y, boss->position.z);
        }
        break;
    case 53:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void SPUBoss::SPUAtkD::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "SPUAtkE": the bottles ---

void SPUBoss::SPUAtkE::Enter(EnemyBase* owner)
{
    SPUBoss* boss = Spu(owner);
    boss->TurnToPlayer();
    boss->PlayMotion(54, false, 0, false, 1.0f);
    boss->bottleThrown = 0;
    boss->bottlesThrown = 0;
}

void SPUBoss::SPUAtkE::Execute(EnemyBase* owner)
{
    SPUBoss* boss = Spu(owner);
    boss->FacePlayer();
    if (boss->MotionEnded()) {
        CheckTransition(owner);
        return;
    }
    if (boss->motionFrame >= 11200 && boss->bottlesThrown < BottleLimit() && boss->FreeBottleRecord() != nullptr) {
        boss->bottleThrown = 0;
        boss->PlayMotion(54, false, 0, true, 0.2f);
    }
}

void SPUBoss::SPUAtkE::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- the damage state ---

void SPUBoss::SPUDamageState::Enter(EnemyBase* owner)
{
    SPUBoss* boss = Spu(owner);
    if (boss->motionId >= 51 && boss->motionId <= 53) {
        boss->GlowTo(0.0f, 4200);
        FlashScreen(0.2f, 0.1f, 0.4f);
    }
    CmDamage::Enter(owner);
}

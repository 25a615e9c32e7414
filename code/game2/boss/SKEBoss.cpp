#include "game2/boss/SKEBoss.h"

#include <cmath>

#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/BossTables.h"
#include "game2/boss/common/LineOfFire.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/Gun.h"
#include "game2/effect/Muzzle.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/util/GameRandom.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"

namespace {

// The machine's indexes of this boss's own states.
enum SkeState : int32_t {
    kSkeCombo = 11,
    kSkeSwing = 12,
    kSkeSlash = 13,
    kSkeTriple = 14,
    kSkeSalvoD = 15,
    kSkeSalvoE = 16,
    kSkeSalvoF = 17,
    kSkeSalvoG = 18,
};

constexpr int32_t kSkeClearedStoryBit = 1023;

constexpr AttackRow kSkeAttackRows[] = {
    {20.0f, 1.5708f, 1.0f, 1.0f, 2, 43},   {20.0f, 1.5708f, 1.0f, 2.0f, 1, 44},   {25.0f, 1.5708f, 1.0f, 3.0f, 1, 45},
    {30.0f, 1.5708f, 1.0f, 30.0f, 260, 46}, {1.0f, 1.5708f, 0.0f, 20.0f, 4, 47},   {20.0f, 3.1416f, 1.0f, 50.0f, 258, 48},
    {30.0f, 3.1416f, 1.0f, 30.0f, 132, 49}, {1.0f, 1.5708f, 0.0f, 5.0f, 258, 50},  {1.0f, 1.5708f, 0.0f, 5.0f, 1, 51},
    {1.0f, 1.5708f, 0.0f, 5.0f, 1, 52},     {1.0f, 1.5708f, 0.0f, 5.0f, 1, 54},    {1.0f, 1.5708f, 0.0f, 5.0f, 1, 53},
    {20.0f, 6.2832f, 1.0f, 20.0f, 2, 38},
};
constexpr AttackTable kSkeAttacks{kSkeAttackRows};

constexpr VoiceEntry kSkeVoices[] = {{1, 1191}, {2, 1192}, {3, 1193}, {4, 1188}, {5, 1189},
                                     {6, 1190}, {7, 1229}, {8, 1230}, {9, 1228}};
constexpr int32_t kSkeEnhancedVoice8 = 1231;

// Death-match mode or the hardest difficulty.
constexpr PhaseFlinch kSkeHardFlinch{.idleState = kEnemyRoleIdle, .idle = 6000, .guardState = kEnemyRoleGuard,
                                     .guard = 2000, .lateFrom = 3, .late = 6000, .early = 0};

// The gun motions' shot thresholds on the motion clock (hundredths of a frame).
constexpr int32_t kSkeSixShots[] = {1600, 2400, 3600, 4400, 5200, 6000};
constexpr int32_t kSkeTripleShots[] = {2600, 3400, 4400};
constexpr int32_t kSkeSalvoShots[] = {4400, 6400, 8400};

constexpr int32_t kSkeShotKind = 45;
constexpr int32_t kSkeShotReaction = 217;
constexpr float kSkeShotSpeed = 10.0f;
constexpr int32_t kSkeShotSound = 1202;
constexpr int32_t kSkeShotHitSound = 1208;
constexpr float kSkeShotRadius = 10.0f;
constexpr float kSkeShotRaise = 15.0f;

constexpr int32_t kSkeTrailFrames = 30;
constexpr int32_t kSkeTrailQuickFrames = 6;
constexpr const char* kSkeTrailImage = "SKE__bk_kiseki01.BIN";

bool DeathMatch()
{
    return MainTask::current != nullptr && MainTask::current->deathMatchMode != 0;
}

SKEBoss* Ske(EnemyBase* owner)
{
    return static_cast<SKEBoss*>(owner);
}

void PlaySkeSound(int32_t sound, const Vec3& at)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, 0, at.x, at.y, at.z);
}

} // namespace

SKEBoss::SKEBoss()
{
    kind = kKind;
    maxLife = life = kLife;
}

SKEBoss::~SKEBoss()
{
    ReleaseShotsAndTexture();
}

void SKEBoss::ReleaseShotsAndTexture()
{
    for (TaskSlot<Gun>& slot : shots)
        slot.Kill();
    if (trailTextureLoaded != 0) {
        for (SwordTrailEffect* trail : bladeTracks)
            if (trail != nullptr)
                trail->SetTexture(nullptr);
        GcTexture::Release(&trailTexture);
        trailTextureLoaded = 0;
    }
}

bool SKEBoss::Enhanced()
{
    return EventBits::Check(kSkeClearedStoryBit) || DeathMatch();
}

bool SKEBoss::LoadResources()
{
    EnemyBase::LoadResources();
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, CmIdle::Instance()}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {5, CmDamage::Instance()},
                  {7, CmGuard::Instance()}, {8, CmDeath::Instance()}, {9, CmTuba::Instance()},
                  {10, CmFinish::Instance()}, {11, &skeAtkCmbAState}, {12, &skeAtkAState}, {13, &skeAtkBState},
                  {14, &skeAtkCState}, {15, &skeAtkDState}, {16, &skeAtkEState}, {17, &skeAtkFState},
                  {18, &skeAtkGState}},
                 kBankStart);
    SetBladeLock(24000, 2);
    SetAttackChance(80);
    SetGuardChance(10);
    SetFinisherHitsForKnockdown(2);
    SetDamageGauge(25.0f, 0.025f);
    SetGuardGauge(10.0f, 0.1f);
    return true;
}

bool SKEBoss::Unload()
{
    ReleaseShotsAndTexture();
    return EnemyBase::Unload();
}

void SKEBoss::OnSpawn()
{
    for (TaskSlot<Gun>& slot : shots)
        slot.Clear();
    RslTable* effects = resourceTable != nullptr ? resourceTable->FindTable("EFFECT") : nullptr;
    const int32_t item = effects != nullptr ? effects->IndexOfItem(kSkeTrailImage) : -1;
    if (item >= 0 && trailTextureLoaded == 0) {
        void* image = effects->GetItemData(item);
        const uint32_t size = effects->GetItemSize(item);
        if (image != nullptr && size >= kGcTextureHeaderSize) {
            GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &trailTexture, 0, 1, 0, false, size);
            trailTextureLoaded = 1;
        }
    }
    for (SwordTrailEffect* trail : bladeTracks) {
        if (trail == nullptr)
            continue;
        trail->SetTexture(trailTextureLoaded != 0 ? &trailTexture : nullptr);
        trail->SetFlags(SwordTrailEffect::kRollingHistory, 0);
    }
    CreateModelBeam(weaponModel1);
}

bool SKEBoss::RequestReaction2()
{
    ChangeState(kSkeSwing);
    return true;
}

bool SKEBoss::ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                            uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker)
{
    const bool accepted =
        EnemyBase::ReceiveDamage(damage, reaction, hitType, attackId, knock, hitFlags, direction, unread, attacker);
    if (!Enhanced() && accepted && TutorialWindowFlags::stunLesson != 0 && damage > 0.0f) {
        ChangeState(kEnemyRoleDamage);
        PlayMotion(41, false, 0, true, 0.2f);
        CreateTargetMarker();
    }
    return accepted;
}

void SKEBoss::HookB()
{
    PlayMotion(14, false, 0, true, 0.2f);
    counter.Start(kCounterScene);
}

int32_t SKEBoss::GetAttackIndex(int32_t motion)
{
    return kSkeAttacks.RowOfMotion(motion);
}

float SKEBoss::GetTableValue(int32_t row, int32_t column)
{
    return kSkeAttacks.Value(row, column);
}

bool SKEBoss::StartLyingDown()
{
    SetYaw(WrapAngle(rotation.y + kPi));
    PlayMotion(37, true, 0, true, 1.0f);
    downTimer = 12000;
    return true;
}

int32_t SKEBoss::GetVoiceSoundId(int32_t kind)
{
    if (kind == 8 && Enhanced())
        return kSkeEnhancedVoice8;
    return VoiceFor(kSkeVoices, kind);
}

int32_t SKEBoss::GetFlinchWindow()
{
    const int32_t key = GetAttackPhase();
    const int32_t difficulty = ProgressOptions::GameLevel();
    if (DeathMatch() || difficulty == 2)
        return kSkeHardFlinch.Window(machine.currentIndex, key);
    if (difficulty == 0)
        return key >= 3 ? 18000 : 6000;
    if (difficulty == 1)
        return key < 3 ? 4000 : 12000;
    return 12000;
}

void SKEBoss::OnAttackHitPlayer()
{
    if ((motionId >= 43 && motionId <= 46) || motionId == 49)
        PlaySkeSound(1196, position);
    else if (motionId == 48)
        PlaySkeSound(1183, position);
}

bool SKEBoss::IsLineOfFireClear()
{
    return ::IsLineOfFireClear(*GetNavelPositionRef(), dirToPlayer, distToPlayer);
}

void SKEBoss::StartAttack()
{
    schedule.Clear();
    playerDefended = 0;
    const bool enhanced = Enhanced();
    if (!enhanced && CrtRand() % 4 != 0) {
        ChangeState(kEnemyRoleIdle);
        return;
    }
    const bool near = closeRange > distToPlayer;
    if (near && !enhanced) {
        ChangeState(CrtRand() % 2 == 0 ? kSkeCombo : kSkeSwing);
        return;
    }
    if (near) {
        const int32_t n = DeathMatch() || ProgressOptions::GameLevel() == 2 ? 3 : 2;
        int32_t r = CrtRand() % n;
        if (r == 2 && !IsLineOfFireClear())
            r = CrtRand() % 2;
        ChangeState(r == 0 ? kSkeCombo : r == 1 ? kSkeSwing : kSkeSalvoG);
        return;
    }
    if (!enhanced) {
        int32_t r = CrtRand() % 4;
        if (r == 3) {
            if (IsLineOfFireClear()) {
                ChangeState(kSkeTriple);
                return;
            }
            r = CrtRand() % 3;
        }
        ChangeState(r <= 1 ? int32_t(kSkeSlash) : int32_t(kEnemyRoleIdle));
        return;
    }
    int32_t r = CrtRand() % 5;
    if (r <= 2 && !IsLineOfFireClear())
        r = 3 + CrtRand() % 2;
    static constexpr int32_t kFarChoice[] = {kSkeSalvoD, kSkeSalvoE, kSkeSalvoF, kEnemyRoleIdle, kEnemyRolePursuit};
    ChangeState(kFarChoice[r]);
}

void SKEBoss::AfterStateUpdate()
{
    // Blade trails: drawn while the motion's channel 2 says so, faded slowly at its end mark, quickly
    // otherwise.
    const int32_t trailKey = model != nullptr ? model->GetFrameInfoChannel(2) : -1;
    for (SwordTrailEffect* trail : bladeTracks) {
        if (trail == nullptr)
            continue;
        if (trailKey == 1) {
            Vec3 tip{}, base{};
            const bool haveTip = NodeWorldPosition(weaponModel1, "WPN_T", &tip);
            const bool haveBase = NodeWorldPosition(weaponModel1, "WPN_B", &base);
            if (haveTip && haveBase)
                trail->AddPoints(tip, base);
            trail->SetColour(255, 100, 100);
        } else {
            trail->FadeOut(trailKey == 2 ? kSkeTrailFrames : kSkeTrailQuickFrames);
        }
    }

    if (counter.Due()) {
        KnockPlayerFlat();
        DealCounterBlow(kCounterDamage, this);
    }

    NodeWorldPosition(weaponModel2, "MZL", &muzzle);

    std::span<const int32_t> thresholds;
    if (motionId == 47)
        thresholds = kSkeSixShots;
    else if (motionId == 50)
        thresholds = kSkeTripleShots;
    else if (motionId >= 51 && motionId <= 54)
        thresholds = kSkeSalvoShots;
    if (schedule.Next(motionFrame, thresholds) >= 0)
        FireShot();

    UpdateShots();
}

void SKEBoss::FireShot()
{
    EnemyPlayer& player = GetEnemyPlayer();
    if (!player.IsAttackable())
        return;
    TaskSlot<Gun>* free = nullptr;
    for (TaskSlot<Gun>& slot : shots) {
        if (slot.Live() == nullptr) {
            free = &slot;
            break;
        }
    }
    if (free == nullptr)
        return;
    NodeWorldPosition(weaponModel2, "MZL", &muzzle);
    Gun* gun = Gun::Spawn(muzzle, rotation.y, kSkeShotKind, player.SetMotionNumber(kSkeShotReaction), kSkeShotSpeed,
                          1.0f);
    RslTable* effects = resourceTable != nullptr ? resourceTable->FindTable("EFFECT") : nullptr;
    Muzzle::Spawn(muzzle, effects, rotation.y);
    if (gun != nullptr) {
        gun->hitSound = kSkeShotSound;
        free->Hold(gun);
    }
}

void SKEBoss::UpdateShots()
{
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    for (TaskSlot<Gun>& slot : shots) {
        Gun* gun = slot.Live();
        if (gun == nullptr)
            continue;
        if (body == nullptr || !player.IsAttackable() || !body->CanBeHit(0, 0, false))
            continue;
        const Vec3 centre = {body->position.x, body->position.y + kSkeShotRaise, body->position.z};
        Vec3 hit{};
        // A shot that has hit (or ended) answers false from now on.
        if (!gun->HitSphere(kSkeShotRadius, centre, &hit))
            continue;
        player.MarkHitByBullet();
        body->ReceiveDamage(1.0f, kSkeShotKind, player.SetMotionNumber(kSkeShotReaction), motionId, 5.0f, 1,
                            YawDirection(gun->yaw), false, this);
        PlaySkeSound(kSkeShotHitSound, body->position);
    }
}

void SKEBoss::AimAtPlayer()
{
    SetYaw(std::atan2(playerPosition.x - position.x, playerPosition.z - position.z));
}

void SKEBoss::EnterAttack(int32_t motion, bool restart)
{
    TurnToDirection(dirToPlayer, defaultTurnRate);
    PlayMotion(motion, false, 0, restart, 1.0f);
}

bool SKEBoss::MotionEnded()
{
    return model == nullptr || !model->IsMotionPlaying(0);
}

void SKEBoss::NextAfterSalvo(int32_t again)
{
    if (closeRange > distToPlayer) {
        ChangeState(kSkeCombo);
        return;
    }
    ChangeState(CrtRand() % 4 <= 1 ? again : kEnemyRoleIdle);
}

// --- "SKEAtkCmbA": three blade steps, or two and the six-shot salvo ---

void SKEBoss::SKEAtkCmbA::Enter(EnemyBase* owner)
{
    Ske(owner)->EnterAttack(43, false);
}

void SKEBoss::SKEAtkCmbA::Execute(EnemyBase* owner)
{
    SKEBoss* boss = Ske(owner);
    boss->AimAtPlayer();
    switch (boss->motionId) {
    case 43:
        if (boss->IsAttackPhase(4))
            boss->PlayMotion(44, false, 0, false, 1.0f);
        break;
    case 44:
        if (boss->IsAttackPhase(4)) {
            if (Enhanced() && GameRandom::Below(2) == 1 && boss->IsLineOfFireClear()) {
                boss->schedule.Clear();
                boss->PlayMotion(47, false, 0, false, 1.0f);
            } else {
                boss->PlayMotion(45, false, 0, false, 1.0f);
            }
        }
        break;
    case 45:
        if (boss->MotionEnded())
            boss->PlayMotion(46, false, 0, false, 1.0f);
        break;
    case 46:
    case 47:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void SKEBoss::SKEAtkCmbA::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "SKEAtkA": the wide swing, followed up when the player defended ---

void SKEBoss::SKEAtkA::Enter(EnemyBase* owner)
{
    Ske(owner)->EnterAttack(48, false);
}

void SKEBoss::SKEAtkA::Execute(EnemyBase* owner)
{
    SKEBoss* boss = Ske(owner);
    boss->AimAtPlayer();
    if (boss->playerDefended != 0 && boss->motionFrame >= 2000 && CrtRand() % 25 == 0 &&
        ProgressOptions::GameLevel() == 2)
        boss->ChangeState(kSkeSlash);
    else if (boss->MotionEnded())
        CheckTransition(owner);
    EnemyPlayer& player = GetEnemyPlayer();
    if (Actor* body = player.Body()) {
        const int32_t motion = body->motionId;
        if (body->IsRecoveryMotion() || motion == player.SetMotionNumber(155) || motion == player.SetMotionNumber(156) ||
            motion == 784)
            boss->playerDefended = 1;
    }
}

void SKEBoss::SKEAtkA::CheckTransition(EnemyBase* owner)
{
    if (Ske(owner)->playerDefended != 0 && CrtRand() % 6 != 0)
        owner->ChangeState(kSkeSlash);
    else
        owner->ChangeState(kEnemyRoleIdle);
}

// --- "SKEAtkB": the overhead slash, not re-aimed ---

void SKEBoss::SKEAtkB::Enter(EnemyBase* owner)
{
    Ske(owner)->EnterAttack(49, false);
}

void SKEBoss::SKEAtkB::Execute(EnemyBase* owner)
{
    if (Ske(owner)->MotionEnded())
        CheckTransition(owner);
}

void SKEBoss::SKEAtkB::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "SKEAtkC": three shots ---

void SKEBoss::SKEAtkC::Enter(EnemyBase* owner)
{
    SKEBoss* boss = Ske(owner);
    boss->schedule.Clear();
    boss->EnterAttack(50, false);
}

void SKEBoss::SKEAtkC::Execute(EnemyBase* owner)
{
    SKEBoss* boss = Ske(owner);
    boss->AimAtPlayer();
    if (boss->MotionEnded())
        CheckTransition(owner);
}

void SKEBoss::SKEAtkC::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "SKEAtkD" to "SKEAtkG": salvos that may repeat ---

void SKEBoss::SalvoState::Enter(EnemyBase* owner)
{
    SKEBoss* boss = Ske(owner);
    boss->schedule.Clear();
    boss->EnterAttack(motion, true);
}

void SKEBoss::SalvoState::Execute(EnemyBase* owner)
{
    SKEBoss* boss = Ske(owner);
    boss->AimAtPlayer();
    if (boss->MotionEnded())
        CheckTransition(owner);
}

void SKEBoss::SalvoState::CheckTransition(EnemyBase* owner)
{
    Ske(owner)->NextAfterSalvo(self);
}

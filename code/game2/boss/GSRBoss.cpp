// The scythe-and-rifle boss's class: its set-up and tuning, its weapon models, the answers it gives the
// enemy base, its per-frame work (the fade, the target statistics, the perch), its global state and the
// bind counter. Its states are in GSRBossStates.cpp, the sniper's aim in GSRBossAim.cpp and its shots in
// GSRBossShots.cpp.
#include "game2/boss/GSRBoss.h"

#include <cmath>

#include "game2/actor/Actor.h"
#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/boss/common/BossTables.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/LaserSight.h"
#include "game2/effect/SlhTrack.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/LsBossStates.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "platform/crt/CrtRand.h"

namespace {

// Does the boss's per-frame bookkeeping around its state machine. Think holds it at the perch
// until the set-up succeeds, then refreshes the fade, the player's movement statistics, the target
// point and the muzzles; AfterStateUpdate feeds the laser and the blade trails and advances the
// shots. weaponMode ties the parts together: it decides the motion mapping, the blocking and the
// choice of attack. The global state watches distance, damage taken and the player's condition,
// and forces a change of weapon or state when they call for it.
constexpr AttackRow kGsrAttackRows[] = {
    {31.0f, 2.268928f, 0.5f, 10.0f, 258, 43},     {35.0f, 3.665191f, 0.7f, 30.000002f, 132, 44},
    {31.0f, 24.434608f, 0.5f, 40.0f, 260, 45},    {31.0f, 1.570796f, 0.0f, 0.0f, 260, -1},
    {31.0f, 1.570796f, 0.0f, 0.0f, 2, 47},        {31.0f, 6.283185f, 5.0f, 10.0f, 132, 48},
    {33.0f, 6.283185f, 1.3f, 90.0f, 260, 46},
};
constexpr AttackTable kGsrAttacks{kGsrAttackRows};

constexpr VoiceEntry kGsrVoices[] = {{1, 2028}, {2, 2029}, {3, 2030}, {4, 2025}, {5, 2026}};

// Tuning by difficulty 0 to 2, and for any other value.
struct GsrTuning {
    uint8_t bindStrength;
    float damageGauge, damageDecay;
    // Despite the name, this pair goes to SetGuardGauge in LoadResources, as the pair above goes
    // to SetDamageGauge.
    float specialGauge, specialDecay;
};
constexpr GsrTuning kGsrTuning[4] = {
    {4, 25.0f, 0.02f, 10.0f, 0.01f},
    {5, 27.0f, 0.02f, 10.0f, 0.01f},
    {6, 30.0f, 0.025f, 12.0f, 0.01f},
    {5, 40.0f, 0.0f, 10.0f, 0.01f},
};

// Where the boss retreats to on its stage, all at height 1.
constexpr float kGsrRunAwayPoints[25][2] = {
    {-561.1f, -136.8f}, {-559.2f, -75.0f},  {-556.7f, 3.2f},    {-495.7f, -53.7f},  {-493.1f, -150.5f},
    {-352.9f, 172.2f},  {-496.9f, 22.3f},   {-497.4f, 253.9f},  {-493.8f, 191.1f},  {-496.5f, 120.9f},
    {-355.0f, 102.7f},  {-358.3f, 23.2f},   {-359.7f, -59.7f},  {-387.5f, -154.7f}, {-460.4f, -160.8f},
    {-460.4f, 89.1f},   {-556.3f, 180.7f},  {-417.3f, -147.8f}, {-421.1f, -67.0f},  {-419.3f, 2.6f},
    {-422.6f, 88.5f},   {-417.6f, 154.3f},  {-413.9f, 251.3f},  {-358.8f, 272.1f},  {-553.8f, 265.7f},
};

// The weapon models' hands and nodes, in the order of the list's items.
struct GsrWeaponHand {
    int32_t hand;
    const char* node;
};
// The same order indexes weaponModels and the shown list in ShowWeapons: scythes, then guns, right
// before left. Reordering one without the others would attach or show the wrong weapon.
constexpr GsrWeaponHand kGsrWeaponHands[4] = {{3, "S_Wpn_R"}, {2, "S_Wpn_L"}, {3, "G_Wpn_R"}, {2, "G_Wpn_L"}};

constexpr int32_t kGsrWeaponSlots = 3;
constexpr uint16_t kGsrTrailFlag = 0x20;
constexpr int32_t kGsrCounterScene = 357;
constexpr float kGsrCounterDamage = 5.0f;
constexpr float kGsrGunRange = 80.0f;
constexpr float kGsrScytheRange = 50.0f;
constexpr float kGsrWithdrawalDamage = 120.0f;
constexpr float kGsrWithdrawalPerFadeMove = 0.5f;
constexpr int32_t kGsrFlinch = 12000;
constexpr float kGsrFadeInStep = 1.5f;
constexpr float kGsrFadeOutStep = 1.0f;
constexpr int32_t kGsrAlphaBlend = 3;
constexpr int32_t kGsrRollFrameGap = 20;
constexpr int32_t kGsrStreakRolls = 3;

GSRBoss* Gsr(EnemyBase* owner)
{
    return static_cast<GSRBoss*>(owner);
}

bool GsrInRange(int32_t v, int32_t lo, int32_t hi)
{
    return v >= lo && v <= hi;
}

int32_t GsrStageNumber()
{
    return DaRidiziVude::stageManager != nullptr ? DaRidiziVude::stageManager->StageId() : -1;
}

} // namespace

// An unknown kind is answered with row 0 rather than read past the table. The rows are static, so
// the returned reference stays good after the call.
const GSRBoss::ShotKindRow& GSRBoss::ShotKindOf(int32_t kind)
{
    static constexpr ShotKindRow kRows[4] = {
        {150.0f, 7.0f, 0.25f, 70.0f, 4},
        {300.0f, 15.0f, 1.0f, 120.00001f, 4},
        {300.0f, 30.0f, 1.0f, 0.0f, 132},
        {20.0f, 1.0f, 0.3f, 30.000002f, 132},
    };
    return kRows[kind >= 0 && kind < 4 ? kind : 0];
}

float GSRBoss::DrainFor(int32_t kind, int32_t difficulty)
{
    if (kind == kRifleShot && (difficulty == 0 || difficulty == 1))
        return 0.5f;
    return ShotKindOf(kind).drain;
}

// One record serves the whole program, so the roll and jitter history outlives a single boss
// object. Reset assigns into that same object, which keeps earlier references usable.
GSRBoss::Shared& GSRBoss::Shared::Get()
{
    static Shared shared;
    return shared;
}

void GSRBoss::Shared::Reset()
{
    Get() = Shared{};
}

GSRBoss::GSRBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    idealDistance = 65.0f;
    closeRange = 15.000001f;
    pursuitDistance = 120.00001f;
    farDistance = 200.0f;
    if (LaserSight* laser = LaserSight::Create()) {
        laser->on = 0;
        laser->extend = 1;
        laser->intensity = 0;
        laserSlot.Hold(laser);
    }
}

GSRBoss::~GSRBoss()
{
    for (ShotRecord& shot : shots) {
        shot.slot.Release();
        shot.inUse = 0;
    }
    laserSlot.Release();
}

// The handle is checked as well as the pointer, since the slot can still hold a task that is gone.
// The cast relies on the constructor holding a LaserSight here.
LaserSight* GSRBoss::Laser()
{
    if (laserSlot.task == nullptr || !laserSlot.handle.IsValid())
        return nullptr;
    return static_cast<LaserSight*>(laserSlot.task);
}

bool GSRBoss::LoadResources()
{
    BossBase::LoadResources();
    // The numbers carry meaning: GSRGlobalState takes 1 to 4 as the states from idle to side move,
    // and kScythCombo to kMidRangeShoot as one range. Moving a state to another number changes
    // when the boss may swap weapons or withdraw.
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, LsBossIdleState::Instance()}, {2, GSRPursuitState::Instance()},
                  {3, LsBossMeasureDistState::Instance()}, {4, LsBossSideMoveState::Instance()},
                  {5, GSRDamageState::Instance()}, {6, GSRAvoidState::Instance()}, {7, LsBossGuardState::Instance()},
                  {8, CmDeath::Instance()}, {9, CmTuba::Instance()}, {kRunAway, GsrGetRunAwayPointState::Instance()},
                  {kScythCombo, &gsrScythComboState}, {kScyth2GunCombo, &gsrScyth2GunComboState},
                  {kMidRangeShoot, &gsrMidRangeShootAtkState}, {kSniping, &gsrSnipingState},
                  {kSwitchWeapon, &gsrSwitchWepState}, {kGoSnipePlace, &gsrGoSnipePlaceDemoState},
                  {kDropAttack, &gsrDropAttackState}, {kFadeMove, &gsrFadeMoveState}, {kGlobal, &gsrGlobalState},
                  {kSomersault, &gsrsSummerSaltAtkState}, {kFloat, &gsrFloatState}},
                 kBankStart);

    lockOnRange = 100000.0f;
    lockOnHeightAbove = 1000.0f;
    lockOnHeightBelow = -1000.0f;
    const int32_t level = ProgressOptions::GameLevel();
    // Levels 0 to 2 take their own row and any other value the last: level 2 gives bind strength 6
    // and a damage gauge of 30, level 7 gives 5 and 40.
    const GsrTuning& tuning = kGsrTuning[level >= 0 && level <= 2 ? level : 3];
    SetBladeLock(24000, tuning.bindStrength);
    SetAttackChance(30);
    SetGuardChance(90);
    SetFinisherHitsForKnockdown(3);
    SetDamageGauge(tuning.damageGauge, tuning.damageDecay);
    SetGuardGauge(tuning.specialGauge, tuning.specialDecay);

    if (RslTable* weapons = resourceTable != nullptr ? resourceTable->FindTable("GSR_WEAPON") : nullptr) {
        for (int32_t i = 0; i < 4; ++i) {
            // Models already present are kept, so a repeated load does not create them twice. A
            // short or incomplete list leaves null entries, which the loops over weaponModels
            // skip.
            if (weaponModels[i] != nullptr || uint32_t(i) >= weapons->entryCount)
                continue;
            void* image = weapons->GetItemData(i);
            const uint32_t size = weapons->GetItemSize(i);
            if (image != nullptr && size != 0)
                weaponModels[i] = Model::CreateFromImage(static_cast<ModelData*>(image), size, kGsrWeaponSlots,
                                                         true, true, nullptr, -1);
        }
    }
    for (int32_t i = 0; i < 4; ++i)
        if (weaponModels[i] != nullptr)
            AttachWeapon(weaponModels[i], kGsrWeaponHands[i].hand, kGsrWeaponHands[i].node);
    for (SwordTrailEffect* trail : bladeTracks)
        if (trail != nullptr)
            trail->SetFlags(kGsrTrailFlag | SwordTrailEffect::kDistortion, 0);

    for (const auto& point : kGsrRunAwayPoints)
        AddRunAwayPoint({point[0], 1.0f, point[1]});
    return true;
}

bool GSRBoss::Unload()
{
    const bool unloaded = BossBase::Unload();
    // The models go only after the base reports itself unloaded; the entries are then nulled so
    // that a later LoadResources builds them again.
    if (unloaded) {
        for (Model*& weapon : weaponModels) {
            if (weapon != nullptr)
                Model::Release(weapon);
            weapon = nullptr;
        }
    }
    return unloaded;
}

Vec3 GSRBoss::PerchPoint()
{
    return GsrStageNumber() == kOwnStage ? Vec3{129.2f, 156.8f, 11.8f} : Vec3{-942.6f, 125.0f, -193.3f};
}

Vec3 GSRBoss::ApproachPoint()
{
    return GsrStageNumber() == kOwnStage ? Vec3{-216.8f, 0.0f, -270.7f} : Vec3{-417.0f, 0.0f, 412.9f};
}

Vec3 GSRBoss::PlayerPosition() const
{
    Actor* body = GetEnemyPlayer().Body();
    return body != nullptr ? body->position : playerPosition;
}

void GSRBoss::PlayAt(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, 0, position.x, position.y, position.z);
}

bool GSRBoss::MotionEnded()
{
    return model == nullptr || !model->IsMotionPlaying(0);
}

bool GSRBoss::PlayerRollAtFrame2()
{
    return IsPlayerSideStepAtFrame2();
}

bool GSRBoss::Think()
{
    ActorManager* manager = ActorManager::Instance();
    // Repeated on each call until the perch object is found. If the manager is missing, the entry
    // is unknown or the requested object has not appeared yet, setUpDone stays 0 and the next call
    // starts over.
    if (setUpDone == 0) {
        SetPosition(PerchPoint(), 1, 8.0f);
        withdrawalPending = 0;
        ChangeState(kSniping);
        const int32_t entry = manager != nullptr ? manager->FindCmnObjIndex(kPerchObject, kPerchName) : -1;
        if (entry != -1) {
            manager->RequestCmnObjAppear(entry);
            perch = manager->FindCmnObj(kPerchObject, kPerchName);
            if (perch != nullptr)
                setUpDone = 1;
        }
    }
    if (!BossBase::Think())
        return true;
    UpdateFade();
    UpdateTargetStatistics();

    // Saved before the refresh, so the two points differ by the player's movement over one call.
    // With no body targetPoint is left alone and the two become equal, as for a player standing
    // still.
    previousTargetPoint = targetPoint;
    if (Actor* body = GetEnemyPlayer().Body())
        targetPoint = {body->headPosition.x, body->headPosition.y + 1.0f, body->headPosition.z};

    NodeWorldPosition(weaponModels[kLeftGun], "MZL", &muzzles[1]);
    NodeWorldPosition(weaponModels[kRightGun], "MZL", &muzzles[0]);

    if (setUpDone != 0) {
        // Looked up anew on each call, because the object can disappear. Once set, perchLost is
        // not cleared here, and it bars the global state from sending the boss to kGoSnipePlace.
        perch = manager != nullptr ? manager->FindCmnObj(kPerchObject, kPerchName) : nullptr;
        if (perch == nullptr)
            perchLost = 1;
    }
    for (Model* weapon : weaponModels)
        if (weapon != nullptr)
            weapon->UpdateMotion(-1.0f, nullptr);
    return true;
}

// Moves alpha by a fixed amount per call: 0 to 255 takes 170 calls, 255 to 0 takes 255. Body and
// weapons get the same whole number so they fade as one, while the fraction stays in alpha for the
// next call.
void GSRBoss::UpdateFade()
{
    if (alphaHold != 0)
        return;
    if (alphaFadeOut == 0)
        alpha = alpha + kGsrFadeInStep > 255.0f ? 255.0f : alpha + kGsrFadeInStep;
    else
        alpha = alpha - kGsrFadeOutStep < 0.0f ? 0.0f : alpha - kGsrFadeOutStep;
    int32_t shown = int32_t(alpha);
    shown = shown < 0 ? 0 : shown > 255 ? 255 : shown;
    if (model != nullptr)
        model->SetAlpha(true, shown, kGsrAlphaBlend);
    for (Model* weapon : weaponModels)
        if (weapon != nullptr)
            weapon->SetAlpha(true, shown, kGsrAlphaBlend);
    // The aiming time is not cleared here: the sniping states reset it where a new aim begins, so a
    // long aim keeps sharpening after the first fade.
}

void GSRBoss::UpdateTargetStatistics()
{
    Shared& shared = Shared::Get();
    const Vec3 change{targetVelocity.x - previousVelocity.x, targetVelocity.y - previousVelocity.y,
                      targetVelocity.z - previousVelocity.z};
    // Half the length of the change in velocity: a change of (3, 0, 4) gives 2.5, steady movement
    // gives 0. The loop below drops the oldest sample and sums the rest in one pass.
    const float sample = 0.5f * std::sqrt(change.x * change.x + change.y * change.y + change.z * change.z);
    float sum = 0.0f;
    for (int32_t i = 0; i + 1 < kJitterSamples; ++i) {
        shared.jitter[i] = shared.jitter[i + 1];
        sum += shared.jitter[i];
    }
    shared.jitter[kJitterSamples - 1] = sample;
    sum += sample;
    jitterAverage = sum / float(kJitterSamples);

    if (PlayerRollAtFrame2()) {
        // A roll more than 20 counted frames after the last restarts the streak at 0 and a closer
        // one adds 1, so after a long gap it takes four rolls, counting 0, 1, 2, 3, to set
        // dodgeStreak. The later frames of a roll are not counted.
        shared.rollStreak = shared.framesSinceRoll > kGsrRollFrameGap ? 0 : shared.rollStreak + 1;
        shared.framesSinceRoll = 0;
    } else if (!IsPlayerRolling()) {
        ++shared.framesSinceRoll;
    }
    dodgeStreak = shared.rollStreak >= kGsrStreakRolls && shared.framesSinceRoll <= kGsrRollFrameGap ? 1 : 0;
}

// True only in attack phase 1 of a busy motion other than 48, with the player inside the attack's
// arc. The angle is wrapped so that the test also works where the yaw jumps between pi and -pi.
// Half the arc lies on each side: 2.268928 allows about 1.134. A motion without a row gets an arc
// of 0.
bool GSRBoss::QueryB()
{
    if (motionId == 48 || !IsBusyMotion() || GetAttackPhase() != 1)
        return false;
    const Vec3 player = PlayerPosition();
    const float off = WrapAngle(std::atan2(player.x - position.x, player.z - position.z) - rotation.y);
    const int32_t row = GetAttackIndex(motionId);
    const float arc = row != -1 ? kGsrAttacks.Value(row, 1) : 0.0f;
    return std::fabs(off) <= arc * 0.5f;
}

// Lifts the camera's collision and both actors' ground snap for the scene. GSRGlobalState restores
// them once counter.Due() is true, so a change here needs its counterpart there. weaponMode
// becomes kScythes at once, without passing through kSwitchWeapon.
void GSRBoss::HookB()
{
    ShowWeapons(kScythes, false);
    PlayOwn(14);
    // The scene's camera may pass through the stage's walls.
    GameCamera::Instance().motionCollision = 0;
    flags |= kActorNoGroundSnap;
    if (Actor* body = GetEnemyPlayer().Body())
        body->flags |= kActorNoGroundSnap;
    counter.Start(kGsrCounterScene);
}

int32_t GSRBoss::GetAttackIndex(int32_t motion)
{
    return kGsrAttacks.RowOfMotion(motion);
}

float GSRBoss::GetTableValue(int32_t row, int32_t column)
{
    return kGsrAttacks.Value(row, column);
}

// The weapons follow the body's motion but start at frame 0 with a blend of 0.2, whatever frame
// and blend the caller gives. If GetMotion finds nothing they keep what they were playing, and the
// base still gets the request.
bool GSRBoss::PlayMotion(int32_t motion, bool loop, int32_t frame, bool force, float blend)
{
    if (Motion* played = GetMotion(motion)) {
        for (Model* weapon : weaponModels) {
            if (weapon == nullptr)
                continue;
            weapon->PlayMotion(0.2f, played, 0, true);
            weapon->SetMotionFrame(0, 0.0f, false);
        }
    }
    return BossBase::PlayMotion(motion, loop, frame, force, blend);
}

bool GSRBoss::CanBeHit(int32_t attackId, int32_t repeatFlag, bool unread)
{
    const int32_t state = machine.currentIndex;
    if (state == kGoSnipePlace || state == kFadeMove || state == kFloat)
        return false;
    if (state == kDropAttack && IsPlayerDownMotion())
        return false;
    return BossBase::CanBeHit(attackId, repeatFlag, unread);
}

void GSRBoss::DrawDebugInfo()
{
    BossBase::DrawDebugInfo();
    constexpr int32_t kX = 104;
    int32_t y = 84 + 16 * 9;
    GcDebugPrint(kX, y, "TgtYureAvg:   %f", double(jitterAverage));
    GcDebugPrint(kX, y += 16, "DmgAccum:   %f", double(totalDamage));
    if (GetAttackPhase() == 1)
        GcDebugPrint(kX, y += 16, "キャンセルフレーム:   %f", double(flinchWindow));
    GcDrawBox3D(0xff0000ffu, aimPoint.x, aimPoint.y, aimPoint.z, 1.0f);
    if (dodgeStreak != 0)
        GcDebugPrint(kX, y += 16, "ﾚﾝｿﾞｸｶｲﾋﾁｭｳ");
}

int32_t GSRBoss::MapMotion(int32_t logical)
{
    if (weaponMode == kGuns) {
        if (logical == 0)
            return 54;
        if (logical >= 2 && logical <= 5)
            return -1;
        if (logical == 6)
            return 57;
    }
    return BossBase::MapMotion(logical);
}

bool GSRBoss::BlocksHit(int32_t directionClass, uint32_t hitFlags)
{
    return weaponMode != kGuns && BossBase::BlocksHit(directionClass, hitFlags);
}

void GSRBoss::StartAttack()
{
    if (weaponMode == kScythes) {
        static constexpr int32_t kChoice[3] = {kScythCombo, kScyth2GunCombo, kSomersault};
        ChangeState(kChoice[CrtRand() % 3]);
    } else if (weaponMode == kGuns) {
        ChangeState(kMidRangeShoot);
    }
}

int32_t GSRBoss::GetVoiceSoundId(int32_t voice)
{
    return VoiceFor(kGsrVoices, voice);
}

int32_t GSRBoss::GetFlinchWindow()
{
    if (machine.currentIndex == kSwitchWeapon || GsrInRange(motionId, 43, 46) || motionId == 48 || motionId == 55 ||
        motionId == 56)
        return 0;
    return kGsrFlinch;
}

void GSRBoss::OnAttackHitPlayer()
{
    if (GsrInRange(motionId, 43, 45) || motionId == 48)
        PlayAt(2057);
    else if (motionId == 46)
        PlayAt(2063);
}

// More than a question: when the player guards beyond 80 units, it also starts the switch to guns.
// It answers true whether or not a switch was needed, and leaves one in progress alone.
bool GSRBoss::KeepsAttackState()
{
    if (!IsPlayerGuarding() || distToPlayer <= kGsrGunRange)
        return false;
    if (machine.currentIndex != kSwitchWeapon && weaponMode != kGuns) {
        weaponMode = kGuns;
        ChangeState(kSwitchWeapon);
    }
    return true;
}

// kGuns and kSniper share the right gun, so sniping shows it alone. With keep set only the
// visibility changes, and what depends on weaponMode goes on as before.
void GSRBoss::ShowWeapons(int32_t mode, bool keep)
{
    const bool scythes = mode == kScythes;
    const bool guns = mode == kGuns;
    const bool rightGun = mode == kGuns || mode == kSniper;
    const bool shown[4] = {scythes, scythes, rightGun, guns};
    for (int32_t i = 0; i < 4; ++i)
        if (weaponModels[i] != nullptr)
            weaponModels[i]->SetVisible(shown[i]);
    if (!keep)
        weaponMode = mode;
}

// The global state can ask on update after update, so a request for the present mode, or one made
// during a switch, is dropped; otherwise the switch would keep restarting. weaponMode changes
// first, so MapMotion and BlocksHit go by the new mode while the switch still runs.
void GSRBoss::RequestWeaponMode(int32_t mode)
{
    if (machine.currentIndex == kSwitchWeapon || weaponMode == mode)
        return;
    weaponMode = mode;
    ChangeState(kSwitchWeapon);
}

void GSRBoss::StartFadeMove(const Vec3& point)
{
    ++fadeMoveCount;
    moveTarget = point;
    ChangeState(kFadeMove);
}

// Sets off from about half opacity, so reaching 0 takes 128 calls of UpdateFade. The hold is
// lifted because UpdateFade does nothing while it is set.
void GSRBoss::FadeOutFrom128()
{
    alpha = 128.0f;
    alphaFadeOut = 1;
    alphaHold = 0;
}

void GSRBoss::FadeIn()
{
    alphaFadeOut = 0;
    alphaHold = 0;
}

void GSRBoss::AfterStateUpdate()
{
    BossBase::AfterStateUpdate();

    // The somersault's white trail along the left shin.
    const int32_t key = GetAttackPhase();
    int32_t legTrail = 0;
    if (motionId == 46 && key >= 1 && key <= 3)
        UpdateBladeTrail("AnkleL", "KneeL", legTrail, 16.0f);
    else
        FadeBladeTrail(legTrail);

    UpdateShots();

    if (LaserSight* laser = Laser()) {
        laser->start = muzzles[0];
        laser->aim = aimPoint;
    }

    // The scythes' trails: the right scythe's on the right hand's trail, the left one's on the left.
    const bool scytheMotion = GsrInRange(motionId, 43, 45) || motionId == 48;
    // The channel's value steers the trails during a scythe motion: 1 adds points, 2 starts the
    // fade, and others, including the -1 used without a model, leave the trail as it is.
    const int32_t channel = scytheMotion && model != nullptr ? model->GetFrameInfoChannel(2) : -1;
    const struct {
        SwordTrailEffect* trail;
        Model* scythe;
    } trails[2] = {{bladeTracks[1], weaponModels[kRightScythe]}, {bladeTracks[0], weaponModels[kLeftScythe]}};
    for (const auto& t : trails) {
        if (t.trail == nullptr)
            continue;
        if (scytheMotion && channel == 1) {
            Vec3 tip{}, base{};
            if (NodeWorldPosition(t.scythe, "WPN_T", &tip) && NodeWorldPosition(t.scythe, "WPN_B", &base)) {
                const Vec3 d{tip.x - base.x, tip.y - base.y, tip.z - base.z};
                const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                // The trail's outer edge lies 20 units from the base along the blade, whatever the
                // modelled length: base (0, 0, 0) and tip (0, 5, 0) give (0, 20, 0). Coinciding
                // nodes would divide by zero, so the tip is used then.
                const Vec3 far = length > 0.0f ? Vec3{base.x + 20.0f * d.x / length, base.y + 20.0f * d.y / length,
                                                      base.z + 20.0f * d.z / length}
                                               : tip;
                t.trail->AddPoints(far, base);
                t.trail->SetColour(255, 255, 255);
            }
        } else if (!scytheMotion || channel == 2) {
            // A trail already fading refuses a second fade, so it runs out once.
            t.trail->FadeOut(30);
        }
    }
}

// --- "GSRGlobalState" ---

void GSRBoss::GSRGlobalState::CheckTransition(EnemyBase* owner)
{
    GSRBoss* boss = Gsr(owner);
    if (boss->machine.currentIndex == kEnemyRoleDeath || boss->IsStunned())
        return;
    EnemyPlayer& player = GetEnemyPlayer();
    const float d = boss->distToPlayer;
    // From 50 to 80 units neither request is made and the boss keeps its weapon, so small moves
    // across one limit do not make it swap back and forth.
    if (GsrInRange(boss->machine.currentIndex, 1, 4)) {
        if (d > kGsrGunRange)
            boss->RequestWeaponMode(kGuns);
        else if (d < kGsrScytheRange)
            boss->RequestWeaponMode(kScythes);
        if ((IsPlayerInHitReactionMotion() || player.IsKnockdownMotion()) &&
            boss->machine.currentIndex != kEnemyRoleAvoid)
            boss->ChangeState(kEnemyRoleAvoid);
    }
    const int32_t state = boss->machine.currentIndex;
    if ((GsrInRange(state, 1, 4) || GsrInRange(state, kScythCombo, kMidRangeShoot)) && boss->perchWanted != 0) {
        // Only with withdrawalPending at 1 does the damage limit below lead to kGoSnipePlace, so
        // the fade move to the approach point has to come first.
        boss->withdrawalPending = 1;
        boss->StartFadeMove(ApproachPoint());
        boss->perchWanted = 0;
    }
    // The limit grows with each fade move: 120 at first, 124 after eight. Passing it clears
    // totalDamage even if the boss stays because nothing is pending or the perch is lost, so
    // damage is counted afresh. The return leaves the counter and the chase to a later update.
    if (!player.IsThrowMotion() &&
        boss->totalDamage > kGsrWithdrawalDamage + kGsrWithdrawalPerFadeMove * float(boss->fadeMoveCount)) {
        if (boss->withdrawalPending == 1 && boss->perchLost == 0) {
            boss->withdrawalPending = 0;
            boss->ChangeState(kGoSnipePlace);
        }
        boss->totalDamage = 0.0f;
        return;
    }
    if (boss->counter.Due()) {
        // Life is read before the 5 points of damage are dealt, so a player about to die from them
        // is still knocked flat, while one already at 0 is not.
        if (Actor* body = player.Body(); body != nullptr && body->life > 0.0f)
            KnockPlayerFlat();
        PlayerHitByEnemy(kGsrCounterDamage, boss);
        boss->ChangeState(kEnemyRoleIdle);
        GameCamera::Instance().motionCollision = 1;
        boss->flags &= ~kActorNoGroundSnap;
        if (Actor* body = player.Body())
            body->flags &= ~kActorNoGroundSnap;
    }
    const int32_t now = boss->machine.currentIndex;
    if (now == kEnemyRolePursuit)
        return;
    Actor* body = player.Body();
    // Dizzy stars start the chase at whatever distance; the motion test applies only beyond 50
    // units and in the four listed states. SetMotionNumber turns the generic numbers into the ones
    // motionId is compared with.
    bool chase = body != nullptr && body->HasDizzyStars();
    if (!chase && d > kGsrScytheRange && body != nullptr &&
        (now == kEnemyRoleIdle || now == kEnemyRoleMeasureDistance || now == kEnemyRoleSideMove ||
         now == kEnemyRoleGuard)) {
        for (int32_t generic = 158; generic <= 161; ++generic)
            chase = chase || body->motionId == player.SetMotionNumber(generic);
    }
    if (chase)
        boss->ChangeState(kEnemyRolePursuit);
}

// The two-mode boss's class: its tuning, tables and models, the mode exchange, its missiles (the volley's
// launch, the cut by the player's swing and the hit on the player), its per-frame upkeep and its release.
// Its states are in GYNBossStates.cpp.
#include "game2/boss/GYNBoss.h"

#include <cmath>
#include <cstring>

#include "game2/actor/ActorList.h"
#include "game2/actor/ActorParts.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/chrfx/GYNMissile.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/SonicWave.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/Explosion.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VectorAngles.h"
#include "game2/model/VectorGeometry.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/model/GameText.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/actors/ManagedActor.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDebugText.h"

namespace {

// One flag for the whole class, not one per boss: the constructor clears it, Unload raises it and
// ReleaseFlag reads it.
bool g_gynReleasing = false;

// Rows of {reach, arc, damage, power, flags}; the sixth column is 0.
constexpr float kGynAttackTable[6][5] = {
    {26.0f, 3.1416f, 1.0f, 3.0f, 258.0f},        {26.0f, 3.1416f, 1.5f, 3.0f, 4.0f},
    {30.000002f, 2.0944f, 0.7f, 60.0f, 132.0f},  {24.0f, 2.0944f, 1.5f, 45.0f, 260.0f},
    {17.0f, 1.5708f, 2.0f, 0.0f, 2.0f},          {20.0f, 6.2832f, 3.0f, 40.0f, 132.0f},
};

constexpr Vec3 kGynRunAwayPoints[4] = {
    {-26.7f, 1.0f, 165.7f}, {73.0f, 1.0f, 139.8f}, {30.5f, 1.0f, 62.2f}, {-50.5f, 1.0f, 100.1f}};

// Values that change with the difficulty. The "special" pair feeds the guard gauge and the
// "damage" pair the damage gauge, as ApplyGynTuning shows.
struct GynTuning {
    uint8_t lockStrength;
    float damageLimit, damageDecay, specialLimit, specialDecay;
};
constexpr GynTuning kGynDefaultTuning = {5, 40.0f, 0.0f, 10.0f, 0.01f};
constexpr GynTuning kGynTuningByLevel[3] = {
    {4, 25.0f, 0.02f, 10.0f, 0.01f},
    {5, 27.0f, 0.02f, 10.0f, 0.01f},
    {6, 30.0f, 0.025f, 12.0f, 0.01f},
};

constexpr float kGynCutAngle = 0.87266463f;
constexpr float kGynCutReachSquared = 400.0f;
constexpr float kGynHitRadius = 13.0f;
constexpr float kGynHitDamage = 3.0f;
constexpr float kGynHitKnock = 16.0f;
constexpr uint32_t kGynHitFlags = 4;
constexpr float kGynGuardDrain = 0.25f;
constexpr float kGynGuardPush = 60.0f;
constexpr float kGynCutPush = 32.0f;
// Taken off missileCooldown on each update, so that field is in seconds at 60 updates a second.
constexpr float kGynCooldownStep = 1.0f / 60.0f;
constexpr int32_t kGynBodySlots = 3;
constexpr int32_t kGynTransformSlots = 1;
constexpr int32_t kGynSlotsToStop = 3;
constexpr float kGynTrailExtension = 8.0f;
constexpr float kGynBladeTipShare = 0.35f;
constexpr int32_t kGynCounterScene = 4;
constexpr int32_t kGynCounterSounds = 366;
constexpr float kGynTurnAbout = 3.14159265f;

// Stops the model's first slots, releases it and forgets it.
void ReleaseGynModel(Model*& held, int32_t slots)
{
    if (held == nullptr)
        return;
    for (int32_t slot = 0; slot < slots; ++slot)
        held->StopMotion(slot, -1);
    Model::Release(held);
    held = nullptr;
}

// Hangs child on the named node of parent (or on its root node when name is null), taking off a model
// the node held before.
void HangGynModel(Model* parent, const char* name, Model* child)
{
    if (parent == nullptr || child == nullptr)
        return;
    // A missing node leaves the child unhung without any report, so a body that lacks the node
    // still loads.
    ModelNode* node = name != nullptr ? parent->FindNodeByName(name) : parent->firstRoot;
    if (node == nullptr)
        return;
    ModelNode::DetachModel(node);
    ModelNode::AttachModel(node, child);
}

// The node's world position (its world matrix's translation); the origin when the node is missing.
Vec3 GynNodePoint(Model* on, const char* name)
{
    ModelNode* node = on != nullptr ? on->FindNodeByName(name) : nullptr;
    if (node == nullptr)
        return {0.0f, 0.0f, 0.0f};
    const Mtx34& world = on->GetNodeMatrix(node, true);
    return {world.m[0][3], world.m[1][3], world.m[2][3]};
}

void ApplyGynTuning(GYNBoss& boss, const GynTuning& tuning)
{
    // These settings are overwritten whole, so a second call replaces the first. The last three,
    // like the 24000, don't vary with the level.
    boss.SetBladeLock(24000, tuning.lockStrength);
    boss.SetDamageGauge(tuning.damageLimit, tuning.damageDecay);
    boss.SetGuardGauge(tuning.specialLimit, tuning.specialDecay);
    boss.SetFinisherHitsForKnockdown(3);
    boss.SetAttackChance(100);
    boss.SetGuardChance(50);
}

Vec4 GynV4(const Vec3& v)
{
    return {v.x, v.y, v.z, 0.0f};
}

Vec3 GynUnit(const Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector has no direction. Returning zero keeps the division from producing invalid
    // numbers, and a push along it has no direction either.
    if (length <= 0.0f)
        return {0.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}

// Whether the player's swing meets the missile now: blade battery left, a busy motion, the missile within
// 50 degrees of its facing and within 20, and the swing in its cutting phases (a high slash its hit
// window only, any other swing its wind-up to recovery).
bool SwingCutsMissile(EnemyPlayer& hero, Actor& player, const Vec3& missile)
{
    if (hero.EquipmentCharge() <= 0.0f || !player.IsBusyMotion())
        return false;
    // The angle ignores height, while the distance below counts it. A missile 12 ahead and 16 up
    // is straight ahead by angle, but its squared distance is 144 + 256 = 400, which is just too
    // far.
    const Vec3 toMissile = {missile.x - player.position.x, 0.0f, missile.z - player.position.z};
    const Vec3 facing = YawDirection(player.rotation.y);
    if (Vec3AngleBetween(GynV4(facing), GynV4(toMissile)) >= kGynCutAngle)
        return false;
    const float dx = missile.x - player.position.x, dy = missile.y - player.position.y,
                dz = missile.z - player.position.z;
    if (dx * dx + dy * dy + dz * dz >= kGynCutReachSquared)
        return false;
    // Without a model the phase is -1, which fails both tests below.
    const int32_t phase = player.model != nullptr ? player.model->GetFrameInfoChannel(0) : -1;
    if (hero.AttackClass() == 0)
        return phase == 2;
    return phase >= 1 && phase <= 3;
}

} // namespace

bool GYNBoss::ReleaseFlag()
{
    return g_gynReleasing;
}

GYNBoss::GYNBoss()
{
    kind = kKind;
    g_gynReleasing = false;
    maxLife = life = kLife;
    idealDistance = 35.0f;
    closeRange = 15.000001f;
    farDistance = 50.0f;
}

GYNBoss::~GYNBoss()
{
    // The missiles are killed along with the boss, while the wave slots are merely cleared.
    for (TaskSlot<GYNMissile>& slot : missiles)
        slot.Kill();
    for (TaskSlot<SonicWave>& slot : waves)
        slot.Clear();
}

bool GYNBoss::LoadResources()
{
    BossBase::LoadResources();
    // The body that the base loaded doubles as the boombox body, so this slot and model are the
    // same object. Unload has to allow for that.
    models[kBoomboxModel] = model;
    models[kHandModel] = ActorResourceItem::Of(resourceTable, "MODEL", kHandMode).MakeModel(kGynBodySlots);
    // The hand body is given an idle pose and matrices now, so it is in a valid pose when it is
    // first exchanged in.
    if (Model* hand = models[kHandModel]) {
        if (Motion* idle = GetMotion(0))
            hand->PlayMotion(0.2f, idle, 0, true);
        hand->SetMotionFrame(0, 0.0f, false);
        hand->UpdateMatrices(nullptr, true);
    }
    for (int32_t n = 0; n < 3; ++n)
        models[kTransformFirst + n] =
            ActorResourceItem::Of(resourceTable, "MODECHANGE_MODEL", n).MakeModel(kGynTransformSlots);
    ShowTransformModels(0);
    // The number beside each state is the index ChangeState takes. The bank must be filled before
    // the first ChangeState further down.
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &gynIdleState}, {2, LsBossPursuitState::Instance()},
                  {3, LsBossMeasureDistState::Instance()}, {4, LsBossSideMoveState::Instance()},
                  {5, &gynDamageState}, {6, &gynAvoidState}, {7, LsBossGuardState::Instance()},
                  {8, CmDeath::Instance()}, {9, CmTuba::Instance()}, {kRunAway, &gynGetRunAwayPointState},
                  {kSlaps, &gynAtkState_2DanBintaState}, {kWave, &gynAtkState_SonicWaveState},
                  {kSomersault, &gynAtkState_SummerSaltState}, {kCatch, &gynAtkState_CatchState},
                  {kVolley, &gynAtkState_MissileRadiCaseState}, {kToyScene, &gynAtkState_RadCtrl_ChanState},
                  {kGunScene, &gynAtkState_RadCtrl_GunState}, {kBombScene, &gynAtkState_RadCtrl_BombState},
                  {kConveyorScene, &gynAtkState_RadCtrl_ConveyorState}, {kToBoombox, &gynState_Change2RajikaseModeState},
                  {kToHand, &gynState_Change2TeModeState}, {kGlobal, &gynGlobalState}},
                 BossBankStart{.first = -1, .global = kGlobal, .globalFirst = true});
    for (const Vec3& point : kGynRunAwayPoints)
        AddRunAwayPoint(point);
    ApplyGynTuning(*this, kGynDefaultTuning);
    // The third part hangs on the right hand, the second on the left and the first on the second's
    // root. Draw relies on this arrangement to avoid drawing a part twice.
    HangGynModel(model, "Wpn_R", models[kTransformFirst + 2]);
    HangGynModel(model, "Wpn_L1", models[kTransformFirst + 1]);
    HangGynModel(models[kTransformFirst + 1], nullptr, models[kTransformFirst]);
    AttachLaunchers();
    // Exchanged at once, as the transform states would play the change in view. The bodies and the
    // low-model slots are indexed by mode in there.
    SetMode(kBoomboxMode, true);
    machine.ChangeState(kEnemyRoleIdle);
    // A level outside 0 to 2 keeps the default tuning applied above.
    const int32_t level = Difficulty();
    if (level >= 0 && level <= 2)
        ApplyGynTuning(*this, kGynTuningByLevel[level]);
    return true;
}

// Works in steps and must be called until it returns true. The first call frees the hidden body
// and the transform models, the next ones repeat the base's unload until it is done, and a further
// call reports the end.
bool GYNBoss::Unload()
{
    g_gynReleasing = true;
    switch (releaseStep) {
    case -1:
    case 0: {
        // The body of the current mode is the actor's model, which the actor's own unload releases.
        Model*& idle = models[mode == kBoomboxMode ? kHandModel : kBoomboxModel];
        // If a body failed to load, the one shown may sit in the other mode's slot. It is only
        // forgotten here, because the base's unload releases it.
        if (idle == model)
            idle = nullptr;
        ReleaseGynModel(idle, kGynSlotsToStop);
        for (int32_t n = kTransformFirst; n < kTransformFirst + 3; ++n)
            ReleaseGynModel(models[n], 1);
        transformShown = 0;
        releaseStep = 1;
        return false;
    }
    case 1:
        if (BossBase::Unload()) {
            // The actor's unload has freed the body that was shown.
            models[kBoomboxModel] = models[kHandModel] = nullptr;
            releaseStep = 2;
        }
        return false;
    case 2:
        return true;
    default:
        return false;
    }
}

bool GYNBoss::UpdateCollisionAndTransform()
{
    EnemyBase::UpdateCollisionAndTransform();
    // The launch points for FireMissile are refreshed here. If a node isn't found, its point keeps
    // the last value.
    if (weaponModel2 != nullptr) {
        Vec3 at{};
        if (NodeWorldPosition(weaponModel2, "RCT_L", &at))
            launchers[0] = at;
        if (NodeWorldPosition(weaponModel2, "RCT_R", &at))
            launchers[1] = at;
    }
    for (int32_t n = kTransformFirst; n < kTransformFirst + 3; ++n) {
        if (models[n] == nullptr)
            continue;
        // The transform models are not the actor's own model, so their motions and matrices are
        // advanced here.
        models[n]->UpdateMotion(-1.0f, nullptr);
        models[n]->UpdateMatrices(nullptr, false);
    }
    // Tested before the step, so the value can end slightly below zero; read it as ready when it
    // is not above zero.
    if (missileCooldown > 0.0f)
        missileCooldown -= kGynCooldownStep;
    const float factor = damperOutput * 256.0f;
    // Clamped before the conversion, because a float out of the integer's range has no defined
    // result. An output of 0.5 gives 128, 1.0 gives 256, 300 gives 65535, and zero or less gives
    // 0.
    const uint16_t brightness = factor > 0.0f ? uint16_t(factor < 65535.0f ? int32_t(factor) : 65535) : uint16_t(0);
    for (int32_t n = kTransformFirst; n < kTransformFirst + 3; ++n)
        if (models[n] != nullptr)
            models[n]->SetBrightness(brightness);
    return true;
}

bool GYNBoss::Draw()
{
    const bool drawn = BossBase::Draw();
    if (transformShown != 1)
        return drawn;
    // A model hung on a node is drawn with the model that holds it: the first hangs on the second's root,
    // the other two on the boombox body, so those two are drawn here only while the hand body is shown.
    const bool bodyHoldsThem = model == models[kBoomboxModel];
    for (int32_t n = kTransformFirst; n < kTransformFirst + 3; ++n) {
        Model* shown = models[n];
        if (shown == nullptr)
            continue;
        // A part that hangs nowhere is drawn here in either mode. The first part, when hung, is
        // left to the second, which draws it along.
        const bool hung = shown->attachedTo != nullptr;
        if (!hung || (n != kTransformFirst && !bodyHoldsThem))
            shown->Draw(false, false, nullptr);
    }
    return drawn;
}

void GYNBoss::HookB()
{
    PlayOwn(kBindCounterMotion);
    GameCamera::Instance().motionCollision = 0;
    // Neither fighter may be snapped to the ground while the scene moves them, so the flag is set
    // on both before it starts.
    flags |= kActorNoGroundSnap;
    if (Actor* player = GetEnemyPlayer().Body())
        player->flags |= kActorNoGroundSnap;
    demoKind = kGynCounterScene;
    StartMiniDemo(kGynCounterScene, kGynCounterSounds, 1, 0);
    // The scene may not be running after the request, hence the test.
    if (MiniDemo* scene = MiniDemo::Current())
        scene->ChooseStartPosition();
}

void GYNBoss::GetBladeTipPosition(Vec3* out)
{
    // With motion set 3 and a blade model, the point lies 35% of the way from the blade's base to
    // its tip: heights 10 and 20 give 13.5. In other cases the base class answers.
    Model* blade = GetEnemyPlayer().MotionSet() == 3 ? GetEnemyPlayer().BladeModel() : nullptr;
    if (blade == nullptr) {
        Actor::GetBladeTipPosition(out);
        return;
    }
    const Vec3 base = GynNodePoint(blade, "LASERB");
    const Vec3 tip = GynNodePoint(blade, "LASERT");
    *out = {base.x + (tip.x - base.x) * kGynBladeTipShare, base.y + (tip.y - base.y) * kGynBladeTipShare,
            base.z + (tip.z - base.z) * kGynBladeTipShare};
}

// Motion 60 is the wave and 58, 59 and 61 share the slap sound. A hit during another motion is
// silent.
void GYNBoss::OnAttackHitPlayer()
{
    int32_t sound = -1;
    if (motionId == 60)
        sound = kWaveHitSound;
    else if (motionId == 58 || motionId == 59 || motionId == 61)
        sound = kSlapHitSound;
    if (sound == -1)
        return;
    if (GameSoundSlots* sounds = GetGameSoundSlots())
        sounds->Play3D(sound, 0, position.x, position.y, position.z);
}

bool GYNBoss::StartLyingDown()
{
    // Turns the boss half round and brings the yaw back into the range of plus or minus pi. A yaw
    // of 2 becomes 5.14 and then about -1.14. One correction is enough for a yaw that was in
    // range.
    float yaw = rotation.y + kGynTurnAbout;
    if (yaw > kGynTurnAbout)
        yaw -= 2.0f * kGynTurnAbout;
    else if (yaw < -kGynTurnAbout)
        yaw += 2.0f * kGynTurnAbout;
    SetYaw(yaw);
    PlayMotion(kLyingMotion, true, 0, false, 1.0f);
    downTimer = 12000;
    return true;
}

bool GYNBoss::LoadLowModel()
{
    // A list without low models is no error: the slots stay as they are and loading counts as
    // done.
    if (resourceList == nullptr || resourceList->FindTable("LOWMODEL") == nullptr)
        return true;
    for (int32_t n = 0; n < 2; ++n) {
        // The index is the mode, as ExchangeModel picks the low model with the mode as offset.
        models[kLowFirst + n] = ActorResourceItem::Of(resourceList, "LOWMODEL", n).MakeModel(kGynBodySlots);
        if (models[kLowFirst + n] != nullptr)
            models[kLowFirst + n]->UseVertexCache(1);
    }
    return true;
}

void GYNBoss::ReleaseLowModel()
{
    for (int32_t n = kLowFirst; n < kLowFirst + 2; ++n)
        ReleaseGynModel(models[n], kGynSlotsToStop);
    // This pointed at one of the two models just released, so it must not outlive them.
    lowModel = nullptr;
}

void GYNBoss::DrawDebugInfo()
{
    BossBase::DrawDebugInfo();
    constexpr int32_t kX = 104, kLine = 16;
    int32_t y = 228;
    GcDebugPrint(kX, y, "%s", mode == kHandMode ? "テモード" : "ラジカセモード");
    GcDebugPrint(kX, y += kLine, "BackDist %f", double(probeDistance[kProbeBack]));
    GcDebugPrint(kX, y += kLine, "RightDist %f", double(probeDistance[kProbeSideA]));
    GcDebugPrint(kX, y += kLine, "LeftDist %f", double(probeDistance[kProbeSideB]));
    if (BothInArena())
        GcDebugPrint(10, 10, "EnablePcThroughArea!");
}

bool GYNBoss::TryFollowUpAttack()
{
    // False tells the caller that no follow-up was started. The catch is kept to the arena's box,
    // and both fighters have to be inside it.
    if (!BothInArena())
        return false;
    ChangeState(kCatch);
    return true;
}

void GYNBoss::OnBossLoad()
{
    const int32_t slaps[2] = {58, 59};
    // Copies the motions of the two slaps as raw integers, so the first record must have room for
    // two of them.
    std::memcpy(bossRecords[0], slaps, sizeof slaps);
}

void GYNBoss::UpdateArmTrails()
{
    const int32_t phase = GetAttackPhase();
    int32_t right = 1, left = 0;
    // The kick uses the right-hand trail with leg nodes. It returns before the fades, so neither
    // trail is told to fade while the kick is in phases 1 to 3.
    if (motionId == 61 && phase >= 1 && phase <= 3) {
        UpdateBladeTrail("AnkleR", "KneeR", right, kGynTrailExtension);
        return;
    }
    if (motionId == 58 && (phase == 1 || phase == 2))
        UpdateBladeTrail("WristR", "CollarR", right, kGynTrailExtension);
    if (motionId == 59 && (phase == 1 || phase == 2))
        UpdateBladeTrail("WristL", "CollarL", left, kGynTrailExtension);
    // The fade is asked after the points too: a trail that is fed keeps drawing while it fades.
    FadeBladeTrail(left);
    FadeBladeTrail(right);
}

int32_t GYNBoss::GetAttackIndex(int32_t motion)
{
    // Rows 0 to 3 of the attack table belong to motions 58 to 61 in order, so motion 60 gives row
    // 2. Any other motion gives -1, which GetTableValue answers with 0.
    return motion >= 58 && motion <= 61 ? motion - 58 : -1;
}

float GYNBoss::GetTableValue(int32_t row, int32_t column)
{
    // Column 5 is a valid request but isn't stored, so it has to be caught before the array is
    // read.
    if (row < 0 || row >= 6 || column < 0 || column >= 6 || column == 5)
        return 0.0f;
    return kGynAttackTable[row][column];
}

// Hand mode uses the logical numbers as they are. Boombox mode has motions of its own: 0 becomes
// 43, and 2 and 6 share 44. Those it has no motion for give -1, such as 7 or 16, and the rest,
// such as the attacks from 58 up, pass unchanged.
int32_t GYNBoss::MapMotion(int32_t logical)
{
    if (mode == kHandMode)
        return logical;
    switch (logical) {
    case 0: return 43;
    case 2:
    case 6: return 44;
    case 3: return 45;
    case 4: return 46;
    case 23:
    case 47: return 48;
    case 24: return 49;
    case 25: return 50;
    case 26: return 51;
    case 27: return 52;
    case 28: return 53;
    case 29: return 54;
    case 30: return 55;
    case 31:
    case 40:
    case 41: return 56;
    case 42: return 57;
    default: break;
    }
    if ((logical >= 7 && logical <= 10) || (logical >= 16 && logical <= 22))
        return -1;
    return logical;
}

int32_t GYNBoss::GetVoiceSoundId(int32_t kind)
{
    switch (kind) {
    case 0: return 1302;
    case 6: return 2114;
    case 7: return 1300;
    default: return -1;
    }
}

// Zero during both mode changes and during the listed motions, the attacks among them; 12000 at
// other times. The states are tested as well as the motions, so a change is covered whatever is
// playing.
int32_t GYNBoss::GetFlinchWindow()
{
    const int32_t state = machine.currentIndex;
    if (state == kToBoombox || state == kToHand)
        return 0;
    if ((motionId >= 58 && motionId <= 61) || motionId == 65 || motionId == 67 || motionId == 68)
        return 0;
    return 12000;
}

bool GYNBoss::MotionEnded()
{
    // A missing model counts as ended, so a state that waits for its motion doesn't wait forever.
    return model == nullptr || !model->IsMotionPlaying(0);
}

bool GYNBoss::BothInArena()
{
    // A box in x and z with the edges left out; height isn't looked at. Without a player the
    // answer is false.
    auto inside = [](const Vec3& p) { return p.x > -33.0f && p.x < 120.0f && p.z > -28.0f && p.z < 190.0f; };
    Actor* player = GetEnemyPlayer().Body();
    return player != nullptr && inside(player->position) && inside(position);
}

void GYNBoss::SetMode(int32_t m, bool atOnce)
{
    // The slow way only enters the transform state and leaves mode alone; the change itself is
    // made by a call with atOnce set.
    if (!atOnce) {
        if (m == kBoomboxMode)
            ChangeState(kToBoombox);
        else if (m == kHandMode)
            ChangeState(kToHand);
        return;
    }
    if (m == kHandMode) {
        ShowTransformModels(0);
        // mode must be set before ExchangeModel, which picks the body, the name and the low model
        // by it. An unknown mode returns without touching the body.
        mode = kHandMode;
    } else if (m == kBoomboxMode) {
        ShowTransformModels(0);
        SetWeaponVisible(true);
        AttachLaunchers();
        mode = kBoomboxMode;
    } else {
        return;
    }
    ExchangeModel();
}

void GYNBoss::AttachLaunchers()
{
    // Does nothing unless the current body has the node, so a call while the wrong body is shown
    // leaves the launchers where they hang.
    if (weaponModel2 == nullptr || model == nullptr || model->FindNodeByName("Wpn_L2") == nullptr)
        return;
    // Off the node it hung on first, so no node but "Wpn_L2" holds it.
    if (ModelNode* held = weaponModel2->attachedTo; held != nullptr && held->attachedModel == weaponModel2)
        ModelNode::DetachModel(held);
    AttachWeapon(weaponModel2, 2, "Wpn_L2");
}

void GYNBoss::ExchangeModel()
{
    // Marks the model as in exchange until all that depends on it agrees again. The attached tasks
    // are killed first, while the body they belong to is still in place.
    modelBusy = 1;
    KillAttachedTasks();
    // A missing body keeps the one shown: the actor is never left without a model.
    if (models[mode] != nullptr) {
        SetModel(models[mode], nullptr);
        const ActorResourceItem item = ActorResourceItem::Of(resourceTable, "MODEL", mode);
        if (item.name != nullptr)
            StripExtension(name, sizeof name, item.name);
    }
    // Follows the mode even if the body was missing, and is null when no low model was loaded.
    lowModel = models[kLowFirst + mode];
    modelBusy = 0;
}

void GYNBoss::ShowTransformModels(int32_t shown)
{
    // Draw reads this flag, while the loop sets the visibility on the nodes; both have to change
    // together.
    transformShown = shown;
    for (int32_t n = kTransformFirst; n < kTransformFirst + 3; ++n)
        if (models[n] != nullptr)
            ModelNode::SetVisible(models[n]->firstRoot, shown != 0, true, true);
}

void GYNBoss::PlayTransformMotions(int32_t toHand)
{
    // Each direction has three motions in a row, one per model: 72 to 74 toward the hand, 76 to 78
    // toward the boombox. The third model on the way to the hand thus plays 74.
    const int32_t first = toHand != 0 ? 72 : 76;
    for (int32_t n = 0; n < 3; ++n) {
        Model* on = models[kTransformFirst + n];
        Motion* motion = GetMotion(first + n);
        if (on == nullptr || motion == nullptr)
            continue;
        on->PlayMotion(0.2f, motion, 0, true);
        on->SetMotionFrame(0, 0.0f, false);
    }
}

void GYNBoss::SpawnSonicWave()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    if (hero.Body() == nullptr || !hero.IsInputEnabled() || !hero.IsAttackable())
        return;
    // Takes the first slot without a live wave and stops. If all are in use, no wave is made, so
    // the slots limit how many can exist at once.
    for (TaskSlot<SonicWave>& slot : waves) {
        if (slot.Live() != nullptr)
            continue;
        slot.Hold(SonicWave::Create({position.x, position.y + 8.0f, position.z}, rotation.y));
        return;
    }
}

void GYNBoss::FireMissile(int32_t n)
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    // n picks the launcher and is checked before it indexes the array. Nothing is fired at a
    // player who is absent, has no control or can't be attacked.
    if (player == nullptr || !hero.IsInputEnabled() || !hero.IsAttackable() || n < 0 || n > 1)
        return;
    for (TaskSlot<GYNMissile>& slot : missiles) {
        if (slot.Live() != nullptr)
            continue;
        slot.Hold(GYNMissile::Create(launchers[n], player, rotation.y));
        // The flash at the launcher comes only with a missile really launched; with all slots in
        // use neither appears.
        Explosion::Spawn(launchers[n], 0, 60.0f, 0xff4664e6u, 12, 15, 1.0f, 0);
        return;
    }
}

void GYNBoss::AfterStateUpdate()
{
    BossBase::AfterStateUpdate();
    UpdateArmTrails();
    for (TaskSlot<SonicWave>& slot : waves)
        slot.Live();
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    if (player == nullptr)
        return;
    // A copy, so each missile in the loop is judged against the same point even if an earlier one
    // has pushed the player.
    const Vec3 at = player->position;
    for (TaskSlot<GYNMissile>& slot : missiles) {
        GYNMissile* missile = slot.Live();
        // A missile already asked to end is passed over, so it can't hit again before its slot is
        // empty.
        if (missile == nullptr || missile->killRequest != 0)
            continue;
        const Vec3 push = GynUnit({at.x - missile->position.x, at.y - missile->position.y, at.z - missile->position.z});
        // The cut is tested before the hit, so a swing that meets the missile on the same update
        // saves the player from the damage. The player is still pushed back by it.
        if (SwingCutsMissile(hero, *player, missile->position)) {
            missile->Explode();
            player->StartKnockback(kGynCutPush, 1.0f, push);
            continue;
        }
        if (!hero.IsAttackable() || !player->CanBeHit(0, 1, false))
            continue;
        Vec4 hit{};
        // Tests the whole path since the last update, not just the end point. A missile that moves
        // 40 in one step could otherwise jump over the sphere, which is 26 across.
        if (!RaySphereIntersect(GynV4(missile->previous), GynV4(missile->position), kGynHitRadius, GynV4(at), &hit))
            continue;
        missile->Explode();
        const Vec3 direction = YawDirection(missile->yaw);
        // The damage pushes along the missile's heading, while the push for a refused hit runs
        // from the missile to the player.
        const bool taken = player->ReceiveDamage(kGynHitDamage, 0, 0, 0, kGynHitKnock, kGynHitFlags, direction,
                                                 false, this);
        // A hit that isn't taken still costs the player battery charge and a stronger push than a
        // cut does, 60 against 32. The sound below plays in both cases.
        if (!taken) {
            DrainPlayerBattery(kGynGuardDrain);
            player->StartKnockback(kGynGuardPush, 1.0f, push);
        }
        if (GameSoundSlots* sounds = GetGameSoundSlots())
            sounds->Play3D(kMissileHitSound, 0, at.x, at.y, at.z);
    }
}

// The arena machine's class: its tuning and parts (back points, stage motions, the arena's ray-only
// collision, the arm bodies, the engine loops), the answers it gives the enemy base, its attack choice and
// the arena services its states use (floor zones, the nudge, the shove, the lift's hit). Its states are in
// LEZBossStates.cpp.
#include "game2/boss/LEZBoss.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "game2/boss/common/BossGeometry.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/EffectSphere.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/effect/ShockWave.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VectorAngles.h"
#include "game2/motion/Motion.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/util/Deleters.h"
#include "game2/system/util/GameRandom.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr float kLezAttackRow[6] = {15.0f, 1.5708f, 0.0f, 3.0f, 1.0f, 0.0f};
constexpr const char* kLezArmNodes[LEZBoss::kArms] = {"ARMFRC", "ARMFLC", "ARMBRC", "ARMBLC"};
// These steps are taken once per Think: the climb from 1.0 to 1.5 lasts about ten of them and the
// fall back about twenty.
constexpr float kLezRampRise = 0.05f;
constexpr float kLezRampFall = 0.025f;
constexpr float kLezRampTop = 1.5f;
// Indexed by damaged: the first loop plays while the boss is undamaged, the second once it is.
constexpr int32_t kLezRampPeak[2] = {1656, 1657};
constexpr int32_t kLezEasyMarkerMotion = 53;
constexpr float kLezZoneRayRise = 50.0f;
constexpr float kLezNudgeReach = 5.0f;
constexpr float kLezShoveRadius = 3.0f;
constexpr uint32_t kLezHeavyFlags = 132;
constexpr uint32_t kLezLiftFlags = 136;
constexpr float kLezLiftShare = 0.4f;
constexpr float kLezDamagedShare = 0.333f;

GameSoundSlots* LezSounds()
{
    return GetGameSoundSlots();
}

Actor* LezPlayer()
{
    return GetEnemyPlayer().Body();
}

// The image named name of the boss's own effect table, else of the stage's.
EffectImage LezImage(RslTable* own, const char* name)
{
    // The returned image can still have null data when neither table holds the name, so callers
    // test it before loading.
    RslTable* effects = own != nullptr ? own->FindTable("EFFECT") : nullptr;
    const EffectImage image = FindEffectImageIn(effects, name);
    return image.data != nullptr ? image : FindEffectImage(name);
}

// The stage collision models that carry the "SAFE1" group.
template <class F>
void ForStageCollision(F&& apply)
{
    StageManager* stages = StageManager::Instance();
    if (stages == nullptr)
        return;
    for (GcCollModel* collision : {stages->stage.wallCollision, stages->stage.characterCollision})
        if (collision != nullptr)
            apply(*collision);
}

} // namespace

LEZBoss::LEZBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    flags2 = (flags2 & ~0x100u) | 0x1u;
    defaultTurnRate = 0.05f;
    idealDistance = 20.0f;
    closeRange = 100.0f;
    pursuitDistance = 200.0f;
    bodyRadius = 20.0f;
    bodyHeight = 15.0f;
    // The player or its drawn model may not exist yet. The destructor looks the active model up
    // again and passes 1 to the same switch, so the two calls must stay paired.
    Actor* player = LezPlayer();
    Model* drawn = player != nullptr ? player->GetActiveModel() : nullptr;
    if (drawn != nullptr && drawn->boneEffects != nullptr)
        drawn->boneEffects->SetKind1Enabled23(0);
}

LEZBoss::~LEZBoss()
{
    Actor* player = LezPlayer();
    Model* drawn = player != nullptr ? player->GetActiveModel() : nullptr;
    if (drawn != nullptr && drawn->boneEffects != nullptr)
        drawn->boneEffects->SetKind1Enabled23(1);
    StopSound(engineSound);
    StopSound(rampSound);
    for (TaskSlot<GenBeam>& beam : lezBeamState.beams)
        beam.Kill();
    ReleaseParts();
}

// Runs from both Unload and the destructor, so it has to stand a second call: it leaves null
// pointers and an empty list behind.
void LEZBoss::ReleaseParts()
{
    if (easyMarker != nullptr)
        Model::Release(easyMarker);
    easyMarker = nullptr;
    for (GcCollModel& arm : armCollision) {
        // Detach goes before Unload, the reverse of the load and attach in SetUpArms, so the
        // collision world lets go of a body before its data is dropped.
        arm.Detach();
        arm.Unload();
    }
    arenaCollision.Detach();
    arenaCollision.Unload();
    backPoints.clear();
    for (Motion*& motion : stageMotions) {
        ReleaseMotionLater(motion);
        // SetUpStage skips slots that are not null, so a slot left set here would keep a released
        // motion through the next load.
        motion = nullptr;
    }
}

bool LEZBoss::LoadResources()
{
    // The base's load stays ahead of the rest, since the steps below read resourceTable and model.
    EnemyBase::LoadResources();
    // These numbers are the values machine.currentIndex is compared with in Think and
    // GetFlinchWindow; moving a state to another slot means changing those tests too.
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {1, &lezIdelState}, {5, &lezDamageState}, {8, CmDeath::Instance()},
                  {kQuake, &quakeState}, {kMove, &lezMoveState}, {kBeam, &lezBeamState}, {kArm, &lezArmState}},
                 kBankStart);
    SetBladeLock(24000, 5);
    SetAttackChance(40);
    SetGuardChance(0);
    SetFinisherHitsForKnockdown(3);
    SetDamageGauge(30.0f, 0.01f);
    SetGuardGauge(10.0f, 0.025f);

    SetUpStage();
    // Without this image the arena collision stays unloaded, and FloorZoneAt then answers zone 0
    // for any point.
    const EffectImage arena = LezImage(resourceTable, "STG07001COL.GCL");
    if (arena.data != nullptr)
        SetUpArena(arena.data, arena.size);
    // The image is passed on even when its data is null, because SetUpArms must still find the
    // nodes and positions that ArmSlam and Think use.
    const EffectImage arm = LezImage(resourceTable, "LEZ12.GCL");
    SetUpArms(arm.data, arm.size);

    steeringEnabled = 1;
    lockOnRange = 1200.0f;
    damaged = 0;
    rampState = 0;
    rampPitch = 1.0f;
    rampSound = 0;
    // The handle test keeps a repeated load from starting a second engine loop over one that is
    // still held.
    if (engineSound == 0)
        engineSound = StartLoop3D(kEngineSound);

    // The marker exists at difficulty 0 only, and the null test stops a repeated load from
    // replacing one still owned. It is a separate model, so Think has to advance it and
    // DrawFootShadows has to draw it.
    if (ProgressOptions::GameLevel() == 0 && easyMarker == nullptr) {
        const EffectImage image = LezImage(resourceTable, "OBJ0407.GM2");
        if (image.data != nullptr && image.size != 0)
            easyMarker = Model::CreateFromImage(static_cast<ModelData*>(image.data), image.size, 1, true, true,
                                                nullptr, -1);
        if (easyMarker != nullptr)
            if (Motion* motion = GetMotion(kLezEasyMarkerMotion)) {
                easyMarker->PlayMotion(0.2f, motion, 0, true);
                easyMarker->SetMotionLoop(true, 0);
            }
    }
    return true;
}

void LEZBoss::SetUpStage()
{
    StageManager* stages = StageManager::Instance();
    Model* stageModel = stages != nullptr ? stages->stage.stageModel : nullptr;
    backPoints.clear();
    // Tries BSP_000 to BSP_009. Missing nodes are skipped, so the list may hold from none to ten
    // points, and an index into it need not match the number in the node's name.
    for (int32_t n = 0; n < kBackPointNames; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "BSP_%03d", int(n));
        Vec3 at{};
        if (NodeWorldPosition(stageModel, name, &at))
            backPoints.push_back(at);
    }
    SetSafeGroup(false);
    RslTable* spdata = stages != nullptr ? stages->FindResourceEntry("SPDATA") : nullptr;
    RslTable* motions = spdata != nullptr ? spdata->FindTable("MOTION") : nullptr;
    // A motion keeps its table index as its slot, which is what stageMotionIndex refers to. Tables
    // shorter than four, or entries without data, leave null slots that PlayStageMotion tests for.
    for (int32_t i = 0; i < kStageMotions && motions != nullptr && i < int32_t(motions->entryCount); ++i) {
        if (stageMotions[i] != nullptr)
            continue;
        void* image = motions->GetItemData(i);
        const uint32_t size = motions->GetItemSize(i);
        if (image != nullptr && size != 0)
            stageMotions[i] = Motion::Create(static_cast<uint8_t*>(image), size, nullptr, true);
    }
}

bool LEZBoss::SetUpArena(void* file, uint32_t size)
{
    arenaCollision.Detach();
    arenaCollision.Unload();
    if (!arenaCollision.Load(file, size))
        return false;
    arenaCollision.Attach(StartGcCollWorld());
    arenaCollision.SetGroupMask(kArenaGroup);
    // Kept disabled except during the ray of FloorZoneAt, which switches it on and off again.
    arenaCollision.SetEnabled(false);
    arenaCollision.SetGroupFlag(GcPackName8("SAFE1"), false);
    return true;
}

void LEZBoss::SetUpArms(void* file, uint32_t size)
{
    // An arm without its node is skipped here and in Think. One whose node exists but whose
    // collision does not load still has its position tracked, and that is enough for ArmSlam.
    for (int32_t i = 0; i < kArms; ++i) {
        armNodes[i] = model != nullptr ? model->FindNodeByName(kLezArmNodes[i]) : nullptr;
        if (armNodes[i] == nullptr)
            continue;
        NodeWorldPosition(model, kLezArmNodes[i], &armPositions[i]);
        GcCollModel& arm = armCollision[i];
        arm.Detach();
        arm.Unload();
        if (file == nullptr || !arm.Load(file, size))
            continue;
        arm.Attach(StartGcCollWorld());
        arm.SetGroupMask(kArmGroup);
        arm.translation = armPositions[i];
        // kMoved goes with each write of translation, here and in Think; a new place where the arm
        // is moved needs it too.
        arm.flags |= GcCollModel::kMoved;
    }
}

bool LEZBoss::Unload()
{
    ReleaseParts();
    // The floor height is held on the player's side, so an override would outlast the boss if it
    // were not cleared here.
    SetPlayerFloor(0.0f);
    return EnemyBase::Unload();
}

// Nothing in this method leaves state 0; a change of rampState from outside starts the climb. At
// the top the state becomes 2 and the peak loop starts, so the next call already lowers the pitch,
// from 1.5 to 1.475. Back at 1.0 the state returns to 0.
void LEZBoss::UpdateRamp()
{
    if (rampState == 1) {
        rampPitch += kLezRampRise;
        if (rampPitch > kLezRampTop) {
            rampPitch = kLezRampTop;
            rampState = 2;
            // A peak loop still held is kept, so a second climb does not overwrite its handle and
            // lose the means to stop it.
            if (rampSound == 0)
                rampSound = StartLoop3D(kLezRampPeak[damaged != 0 ? 1 : 0]);
        }
    } else if (rampState == 2 || rampState == 3) {
        rampPitch -= kLezRampFall;
        if (rampPitch < 1.0f) {
            rampPitch = 1.0f;
            rampState = 0;
        }
    }
    // Both loops are moved to the boss on each call, whatever the ramp state; only the engine loop
    // takes the ramp's pitch.
    if (GameSoundSlots* slots = LezSounds()) {
        if (engineSound != 0) {
            slots->SetPosition(engineSound, position.x, position.y, position.z);
            slots->SetPitch(engineSound, rampPitch);
        }
        if (rampSound != 0)
            slots->SetPosition(rampSound, position.x, position.y, position.z);
    }
}

bool LEZBoss::Think()
{
    // Comes before the base's think because a false result there ends this method early, and the
    // loops must still follow the boss.
    UpdateRamp();
    if (!EnemyBase::Think())
        return false;
    for (int32_t i = 0; i < kArms; ++i) {
        if (armNodes[i] == nullptr)
            continue;
        // Read after the base's think, so the bodies and ArmSlam work from this frame's arm
        // positions.
        NodeWorldPosition(model, kLezArmNodes[i], &armPositions[i]);
        if (armCollision[i].state == GcCollModel::kLoaded) {
            armCollision[i].translation = armPositions[i];
            armCollision[i].flags |= GcCollModel::kMoved;
        }
    }
    // Finishes a drop that plays on outside the quake, such as the one OnFlinch starts. While the
    // quake state is current, the motion is left to that state.
    if (machine.currentIndex != kQuake && stageMotionIndex == 3 && StageMotionEnded()) {
        StopStageMotion();
        stageMotionIndex = -1;
    }
    if (easyMarker != nullptr) {
        easyMarker->UpdateMotion(-1.0f, nullptr);
        easyMarker->UpdateMatrices(nullptr, false);
    }
    return true;
}

bool LEZBoss::DrawFootShadows()
{
    Actor::DrawFootShadows();
    if (easyMarker != nullptr)
        easyMarker->Draw(false, false, nullptr);
    return true;
}

bool LEZBoss::ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                            uint32_t hitFlags, const Vec3& direction, bool unread, Actor* attacker)
{
    const bool taken =
        EnemyBase::ReceiveDamage(damage, reaction, hitType, attackId, knock, hitFlags, direction, unread, attacker);
    // Tested after the base has handled the hit, so life is the reduced value. With 200 full life
    // the limit is 66.6: a hit taking it from 70 to 60 switches the loop. The damaged flag then
    // keeps later hits from restarting it.
    if (taken && damaged == 0 && life < maxLife * kLezDamagedShare) {
        damaged = 1;
        StopSound(engineSound);
        engineSound = StartLoop3D(kDamagedEngineSound);
    }
    return taken;
}

float LEZBoss::GetTableValue(int32_t row, int32_t column)
{
    // Only row 0 holds values; other rows, and columns outside 0 to 5, read as 0.
    return row == 0 && column >= 0 && column < 6 ? kLezAttackRow[column] : 0.0f;
}

// The order of the tests sets the priority: a finishing attack outranks the hit flags, and bits 2
// and 4 outrank bit 1. Flags of 3 therefore give motion 27, not 23.
int32_t LEZBoss::SelectDamageMotion()
{
    if (GetEnemyPlayer().IsFinishAttackMotion())
        return 31;
    if ((lastHitFlags & 2u) != 0 || (lastHitFlags & 4u) != 0)
        return 27;
    if ((lastHitFlags & 1u) != 0)
        return 23;
    return 31;
}

void LEZBoss::StartAttack()
{
    // Closer than 100 the arm attack is certain, and no random number is drawn.
    if (distToPlayer < closeRange) {
        ChangeState(kArm);
        return;
    }
    // The raw 16 bits of the draw: two in three (near) or five in six (far) quake.
    const uint32_t r = GameRandomStep() >> 16;
    // With share 3 a draw of 21846 or more quakes, as 21846 x 3 = 65538; with share 6 the limit is
    // 10923. The largest product, 65535 x 6, fits easily in 32 bits.
    const uint32_t share = distToPlayer < pursuitDistance ? 3u : 6u;
    ChangeState(r * share > 65535u ? kQuake : kBeam);
}

// The quake and move cases return at once, so motion 49 cannot open a window during them. The beam
// state, and the arm state up to clock 22800, drop through to that last test.
int32_t LEZBoss::GetFlinchWindow()
{
    switch (machine.currentIndex) {
    case 1: return 20000;
    case 5: return 4000;
    case kQuake: return 0;
    case kMove: return ProgressOptions::GameLevel() == 0 || ProgressOptions::GameLevel() == 1 ? 8000 : 0;
    case kArm:
        // The clock counts hundredths of a frame, so the window opens after frame 228 of the arm
        // motion.
        if (MotionClock() > 22800)
            return 12000;
        break;
    default: break;
    }
    return motionId == 49 ? 12000 : 0;
}

bool LEZBoss::OnFlinch()
{
    // The shake can simply be cut. The lift and the hold go over to the drop, played once, and
    // Think clears the index when it ends; a drop already running is started again.
    if (stageMotionIndex == 0) {
        StopStageMotion();
        stageMotionIndex = -1;
    } else if (stageMotionIndex >= 1 && stageMotionIndex <= 3) {
        PlayStageMotion(3, false);
    }
    return true;
}

bool LEZBoss::UpdateAttack()
{
    Actor* player = LezPlayer();
    if (player == nullptr || !player->CanBeHit(motionId, 1, false))
        return false;
    return HitTargets();
}

int32_t LEZBoss::ZoneOfSurface(const char* name, int32_t length)
{
    if (name == nullptr)
        return 0;
    // The bound is on i + 1 because two characters are read, so a name filling all its bytes needs
    // no terminator. Only one digit counts: "AH12" gives 1, and "HH3" gives 3 because the first H
    // has no digit after it. "H0" cannot be told from a name without a zone.
    for (int32_t i = 0; i + 1 < length && name[i] != '\0'; ++i)
        if (name[i] == 'H' && name[i + 1] >= '0' && name[i + 1] <= '9')
            return name[i + 1] - '0';
    return 0;
}

int32_t LEZBoss::FloorZoneAt(const Vec3& at)
{
    if (g_GcCollWorld == nullptr || arenaCollision.state != GcCollModel::kLoaded)
        return 0;
    // Enabled just for this ray. No path may return between here and the matching call below, or
    // the arena collision would stay on.
    arenaCollision.SetEnabled(true);
    GcCollSegment ray;
    ray.centre = {at.x, at.y + kLezZoneRayRise, at.z};
    ray.direction = {0.0f, -1.0f, 0.0f};
    ray.halfLength = 0.0f;
    GcHitResult result;
    int32_t zone = 0;
    // The mask is built from the same constant that SetUpArena gives the arena collision; the two
    // have to change together.
    if (g_GcCollWorld->CastRay(ray, ~kArenaGroup, &result) && result.Count() > 0) {
        // A ray's records hold decreasing distances: the last is the nearest.
        const GcHitRecord* nearest = result.GetRecord(result.Count() - 1);
        if (nearest != nullptr && nearest->group != nullptr)
            zone = ZoneOfSurface(reinterpret_cast<const char*>(nearest->group->name), 8);
    }
    arenaCollision.SetEnabled(false);
    return zone;
}

// Letters do not follow the zone numbers: 3 is E and 5 is C. Zone 1 and numbers without a case of
// their own share QUAKE_A1.
const char* LEZBoss::ZoneNode(int32_t zone)
{
    switch (zone) {
    case 0: return nullptr;
    case 2: return "QUAKE_B1";
    case 3: return "QUAKE_E1";
    case 4: return "QUAKE_D1";
    case 5: return "QUAKE_C1";
    default: return "QUAKE_A1";
    }
}

void LEZBoss::SetSafeGroup(bool on)
{
    const uint64_t safe = GcPackName8("SAFE1");
    ForStageCollision([&](GcCollModel& collision) { collision.SetGroupFlag(safe, on); });
}

float LEZBoss::StageNodeHeight(const char* name)
{
    StageManager* stages = StageManager::Instance();
    Vec3 at{};
    // A missing node and a node at height 0 give the same answer, so callers cannot tell them
    // apart.
    if (stages == nullptr || !NodeWorldPosition(stages->stage.stageModel, name, &at))
        return 0.0f;
    return at.y;
}

void LEZBoss::PlayStageMotion(int32_t index, bool loop)
{
    // The index must lie in 0 to 3. It is recorded even if the slot is empty or there is no stage,
    // so code that reads stageMotionIndex goes on in the same order.
    stageMotionIndex = index;
    if (StageManager* stages = StageManager::Instance(); stages != nullptr && stageMotions[index] != nullptr)
        stages->PlayStageModelMotion(stageMotions[index], loop);
}

bool LEZBoss::StageMotionEnded()
{
    StageManager* stages = StageManager::Instance();
    Model* stageModel = stages != nullptr ? stages->stage.stageModel : nullptr;
    // Counting a missing stage model as ended keeps code that waits for the end from waiting
    // forever. The answer concerns whichever motion the stage model is playing, not a given index.
    return stageModel == nullptr || !stageModel->IsMotionPlaying(0);
}

float LEZBoss::StageMotionTime()
{
    StageManager* stages = StageManager::Instance();
    Model* stageModel = stages != nullptr ? stages->stage.stageModel : nullptr;
    return stageModel != nullptr ? stageModel->GetMotionFrame(0) : 0.0f;
}

// Being static, it cannot reset stageMotionIndex; Think and OnFlinch set it to -1 themselves after
// the call.
void LEZBoss::StopStageMotion()
{
    StageManager* stages = StageManager::Instance();
    if (Model* stageModel = stages != nullptr ? stages->stage.stageModel : nullptr) {
        stageModel->StopMotion(0, -1);
        stageModel->UpdateMatrices(nullptr, true);
    }
}

void LEZBoss::ArmSlam(int32_t arm)
{
    const Vec3 at = armPositions[arm];
    Actor* player = LezPlayer();
    // Compares squared distances, so reach2 is the radius squared: 324 is 18 and 1849 is 43. The
    // null test sits inside so that the shock wave still appears without a player.
    const auto hitWithin = [&](float y, float reach2) {
        if (player == nullptr)
            return;
        const float dx = playerPosition.x - at.x, dy = playerPosition.y - y, dz = playerPosition.z - at.z;
        if (dx * dx + dy * dy + dz * dz < reach2)
            player->ReceiveDamage(2.0f, 0, 0, 0, 150.0f, kLezHeavyFlags, YawDirection(yawToPlayer), false, this);
    };
    hitWithin(23.0f, 324.0f);
    ShockWave::Spawn({at.x, 0.0f, at.z}, {0.0f, 1.0f, 0.0f}, 2.5f, -1.0f, 20);
    // Centred on the floor instead of at height 23, and independent of the first test. A player 10
    // to the side at height 10 passes both, with 269 under 324 and 200 under 1849, so one slam can
    // call ReceiveDamage twice.
    hitWithin(0.0f, 1849.0f);
}

void LEZBoss::NudgePlayer(int32_t zone)
{
    Actor* player = LezPlayer();
    if (player == nullptr)
        return;
    const Vec3 at = *player->GetNavelPositionRef();
    float vx = 0.0f, vz = 0.0f;
    // Samples on opposite sides cancel. Matches at +x and +z give (1, 1), which is scaled to about
    // 3.54 on each axis, 5 in all; matches at +x, -x and +z leave a move along z alone.
    if (FloorZoneAt({at.x + kLezNudgeReach, at.y, at.z}) == zone)
        vx += 1.0f;
    if (FloorZoneAt({at.x - kLezNudgeReach, at.y, at.z}) == zone)
        vx -= 1.0f;
    if (FloorZoneAt({at.x, at.y, at.z + kLezNudgeReach}) == zone)
        vz += 1.0f;
    if (FloorZoneAt({at.x, at.y, at.z - kLezNudgeReach}) == zone)
        vz -= 1.0f;
    // No match, or only opposite matches, leaves no direction; returning here also prevents a
    // division by zero below.
    if (std::fabs(vx) < 0.0001f && std::fabs(vz) < 0.0001f)
        return;
    const float length = std::sqrt(vx * vx + vz * vz);
    const Vec3& from = player->position;
    player->SetPosition({from.x + vx / length * kLezNudgeReach, from.y, from.z + vz / length * kLezNudgeReach}, 1,
                        8.0f);
}

void LEZBoss::SafetyShove()
{
    Actor* player = LezPlayer();
    if (player == nullptr || g_GcCollWorld == nullptr)
        return;
    GcCollSphere probe;
    // The probe is in place only for this one query and is removed before the records are read.
    PlaceEffectSphere(probe, player->position, kLezShoveRadius, 0);
    GcHitResult result;
    result.Init();
    probe.CheckHits(&result);
    RemoveEffectSphere(probe);
    const GcHitRecord* nearest = nullptr;
    float best = 0.0f;
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        // The probe is centred on the player, so the player's own capsule would otherwise be found
        // as a contact.
        if (record == nullptr || record->object == player->GetBodyCapsule())
            continue;
        const float dx = record->point.x - player->position.x, dy = record->point.y - player->position.y,
                    dz = record->point.z - player->position.z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        if (nearest == nullptr || d2 < best) {
            nearest = record;
            best = d2;
        }
    }
    // Only the nearest contact counts: if some other surface is closer, there is no shove even
    // when a "SAFE1" section is touched as well. Five characters are compared, so longer names
    // with that beginning match too.
    if (nearest == nullptr || nearest->group == nullptr ||
        std::strncmp(reinterpret_cast<const char*>(nearest->group->name), "SAFE1", 5) != 0)
        return;
    // Points from the contact to the player with height left out, so the push is away from the
    // section and level.
    const float yaw = Vec2ToYaw(Vec4{player->position.x - nearest->point.x, 0.0f,
                                     player->position.z - nearest->point.z, 0.0f});
    player->ReceiveDamage(3.0f, 0, 0, 0, 20.0f, kLezHeavyFlags, YawDirection(yaw), false, this);
}

void LEZBoss::LiftHit()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    if (player == nullptr)
        return;
    hero.SetInputEnabled(true);
    // The flag is raised only around this one ReceiveDamage call and must be lowered straight
    // after it. A maximum life of 100 would make the hit 40.
    hero.SetEnemyHitFlag(1);
    player->ReceiveDamage(kLezLiftShare * player->maxLife, 0, 0, 0, 0.0f, kLezLiftFlags, YawDirection(0.0f), false,
                          this);
    hero.SetEnemyHitFlag(0);
}

void LEZBoss::SetPlayerFloor(float height)
{
    GetEnemyPlayer().SetFloorHeight(height);
}

void LEZBoss::HoldMusic(float volume)
{
    RequestBgmVolume(0, volume);
}

void LEZBoss::RestoreMusic()
{
    ActorManager* manager = ActorManager::Instance();
    // While duckTimer is above 0 the volume is left as it is, so a duck in progress is not
    // cancelled.
    if (manager == nullptr || manager->duckTimer <= 0)
        RequestBgmVolume(0, 1.0f);
}

bool LEZBoss::MotionEnded()
{
    // A missing model counts as ended, so a wait on the motion can finish.
    return model == nullptr || !model->IsMotionPlaying(0);
}

int32_t LEZBoss::MotionClock()
{
    return model != nullptr ? TruncToInt32(model->GetMotionFrame(0)) : 0;
}

uint32_t LEZBoss::StartLoop3D(int32_t sound)
{
    GameSoundSlots* slots = LezSounds();
    if (slots == nullptr)
        return 0;
    // Preparing and starting are separate steps, and 0 means nothing was prepared. The caller
    // keeps the handle, since UpdateRamp and StopSound need it.
    const uint32_t handle = slots->PrepareSound(true, sound, position.x, position.y, position.z, 0);
    if (handle != 0)
        slots->StartPrepared(handle);
    return handle;
}

void LEZBoss::StopSound(uint32_t& handle)
{
    if (GameSoundSlots* slots = LezSounds(); slots != nullptr && handle != 0)
        slots->Stop(handle, 0);
    // Cleared through the reference even when there are no sound slots, so the caller's handle
    // reads as none and the tests for 0 allow a new loop.
    handle = 0;
}

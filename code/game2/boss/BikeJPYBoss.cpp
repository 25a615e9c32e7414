// The motorbike boss's class: its tuning and parts, the ride's move, the bike model and its effects, and the
// cliff tests against the stage's collision. Its states are in BikeJPYBossStates.cpp.
#include "game2/boss/BikeJPYBoss.h"

#include <cmath>

#include "game2/boss/common/BossGeometry.h"
#include "game2/effect/DriftMark.h"
#include "game2/effect/FixFire.h"
#include "game2/effect/KeepSmoke.h"
#include "game2/effect/PowerFlash.h"
#include "game2/effect/ShockWave.h"
#include "game2/actor/ActorParts.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/CmStates.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/CollisionLookup.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kBikePi = 3.14159265f;
constexpr float kBikeSixtyDegrees = 1.0471976f;
// About 2.8 degrees in radians, the turn for one frame; Think scales it by the frames that have
// passed.
constexpr float kBikeSteerTurn = 0.04886922f;
constexpr float kBikeReach = 10000.0f;
constexpr float kBikeLineHeight = 10.0f;
constexpr float kBikeTyreWidth = 6.0f;
constexpr uint32_t kBikeGlowColour = 0xff96ffffu;
constexpr uint8_t kBikeSmokeColour[4] = {0x50, 0x50, 0x50, 0x20};
constexpr uint32_t kBikeFireColour = 0xff003cffu;
// The order matters: entry i drives exhaustFires[i] in AfterStateUpdate. Raising kExhausts without
// adding a name here would leave a null name at the end of the array.
constexpr const char* kBikeExhaustNodes[BikeJPYBoss::kExhausts] = {"smokeA", "smokeB", "smokeC", "smokeD",
                                                                    "smokeE", "smokeF", "smokeG", "smokeH"};
constexpr ActorDustParameters kBikeDust = {0xd9d2aa28u, {15.0f, -0.6f, 25.0f, 0.01f, 0.02f}, 12, 4, 15, {}, {}};

int32_t BikeLevel()
{
    return ProgressOptions::GameLevel();
}

// A stage collision node switched in or out for one test, put back as it was found when the test ends.
class BikeNodeSwitch {
public:
    BikeNodeSwitch(const char* name, bool on)
    {
        StageManagerLink* stage = DaRidiziVude::stageManager;
        // Without a stage, or without a node of that name, node stays null and both the switch and
        // the restore do nothing.
        node = NodeTree::FindNode(stage != nullptr ? stage->StageCollision() : nullptr, name);
        if (node == nullptr)
            return;
        // Both flag words are saved before SetEnabled runs, since the destructor can only put back
        // what was read here.
        nodeFlags = node->flags;
        objectFlags = node->object != nullptr ? node->object->flags : 0;
        NodeTree::SetEnabled(*node, on);
    }
    // Writes back the saved words instead of switching the node the other way, so a node that was
    // already on before the test stays on.
    ~BikeNodeSwitch()
    {
        if (node == nullptr)
            return;
        node->flags = nodeFlags;
        if (node->object != nullptr)
            node->object->flags = objectFlags;
    }
    // A copy would write the saved flags back a second time, at the end of its own life, so
    // copying is ruled out.
    BikeNodeSwitch(const BikeNodeSwitch&) = delete;
    BikeNodeSwitch& operator=(const BikeNodeSwitch&) = delete;

private:
    GcCollNode* node = nullptr;
    uint32_t nodeFlags = 0;
    uint32_t objectFlags = 0;
};

Vec4 BikeV4(const Vec3& v)
{
    return {v.x, v.y, v.z, 0.0f};
}

} // namespace

BikeJPYBoss::BikeJPYBoss()
{
    kind = kKind;
    maxLife = life = kLife;
    idealDistance = 65.0f;
    closeRange = 35.0f;
    pursuitDistance = 80.0f;
}

BikeJPYBoss::~BikeJPYBoss()
{
    ReleaseParts();
}

// Runs from both Unload and the destructor. The model pointer and the sound handle are cleared
// once released, so a second run skips them.
void BikeJPYBoss::ReleaseParts()
{
    if (bikeModel != nullptr)
        Model::Release(bikeModel);
    bikeModel = nullptr;
    driftMark.Kill();
    smoke.Kill();
    for (TaskSlot<FixFire>& fire : exhaustFires)
        fire.Kill();
    if (HasDizzyStars())
        DestroyTargetMarker();
    stunTimer = 0;
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && engineSound != 0)
        slots->Stop(engineSound, 0);
    engineSound = 0;
}

int32_t BikeJPYBoss::DrawCounterCount(int32_t level)
{
    // A higher level draws from a lower range, so the answering spin and rush come sooner. At
    // level 0 a draw of 7 gives 5 + 7 % 4 = 8.
    switch (level) {
    case 0: return 5 + CrtRand() % 4;
    case 1: return 4 + CrtRand() % 2;
    default: return 1 + CrtRand() % 3;
    }
}

int32_t BikeJPYBoss::StunTime(int32_t level, int32_t n)
{
    // n is the count of stuns: no overflow before the fight's life runs out many times over.
    switch (level) {
    // At 6000 units a second, level 0 with n = 1 gives 120000, or 20 seconds; level 1 with n = 2
    // gives 66000, or 11 seconds.
    case 0: return 96000 + 24000 * n;
    case 1: return 42000 + 12000 * n;
    default: return 36000 + 12000 * n;
    }
}

void BikeJPYBoss::ResetStunCount()
{
    switch (BikeLevel()) {
    case 0: m_PiyoDuration = 3; break;
    case 1: m_PiyoDuration = 5; break;
    default: m_PiyoDuration = 6; break;
    }
}

bool BikeJPYBoss::LoadResources()
{
    EnemyBase::LoadResources();
    bodyRadius = kClashRadius;
    probeRange = kBikeReach;
    SetBladeLock(24000, 5);
    SetDamageGauge(40.0f, 0.0f);
    SetGuardGauge(10.0f, 0.01f);
    SetFinisherHitsForKnockdown(3);
    SetAttackChance(30);
    SetGuardChance(50);
    // The bike first: the first state's motion plays on it too.
    RslTable* models = resourceTable != nullptr ? resourceTable->FindTable("MODEL") : nullptr;
    // A bike kept from an earlier load is not built again. Item 1 is the second entry, hence the
    // test for more than one. Without a bike the boss still loads, and the other methods test
    // bikeModel before using it.
    if (bikeModel == nullptr && models != nullptr && models->entryCount > 1) {
        void* image = models->GetItemData(1);
        const uint32_t size = models->GetItemSize(1);
        if (image != nullptr && size != 0)
            bikeModel = Model::CreateFromImage(static_cast<ModelData*>(image), size, 1, true, true, nullptr, 0);
    }
    FillBossBank(*this,
                 {{0, CmDebug::Instance()}, {kIdle, &bikeJPYIdleState}, {2, CmPursuit::Instance()},
                  {3, CmMeasureDist::Instance()}, {4, CmSideMove::Instance()}, {kDamage, &bikeJPYDamageState},
                  {6, CmAvoid::Instance()}, {7, CmGuard::Instance()}, {8, CmDeath::Instance()},
                  {9, CmTuba::Instance()}, {kRotate, &bikeJPYRotateState}, {kTossin, &bikeJPYTossinState},
                  {kBreak, &bikeJPYBreakState}, {kHangOn, &bikeJPYHangOnState}, {kPiyori, &bikeJPYPiyoriState},
                  {kGlobal, &bikeJPYGlobalState}},
                 kBankStart);

    // Each slot is killed before it is filled, so loading again replaces the effects instead of
    // adding to them.
    driftMark.Kill();
    driftMark.Hold(DriftMark::Create(120));
    smoke.Kill();
    smoke.Hold(KeepSmoke::Create(240));
    for (TaskSlot<FixFire>& fire : exhaustFires) {
        fire.Kill();
        fire.Hold(FixFire::Spawn(position, velocity, kBikeFireColour, 0.5f, 3.0f, 60));
        if (FixFire* lit = fire.Live())
            lit->flags |= FixFire::kActive;
    }
    // A handle of 0 means no engine sound is held, so a repeated load does not start a second one.
    // It starts silent; Think raises the volume with the speed.
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && engineSound == 0) {
        engineSound = slots->PrepareSound(true, kEngineSound, position.x, position.y, position.z, 0);
        slots->StartPrepared(engineSound);
        slots->SetVolume(engineSound, 0, 0.0f);
    }
    m_DmgCounterAtkCnt = DrawCounterCount(BikeLevel());
    ResetStunCount();
    return true;
}

bool BikeJPYBoss::Unload()
{
    if (bikeModel != nullptr)
        Model::Release(bikeModel);
    bikeModel = nullptr;
    // The base's result is kept so that ReleaseParts still runs before it is returned. The bike
    // pointer is already null by then, so only the effects, the stun and the engine are left for
    // it.
    const bool unloaded = EnemyBase::Unload();
    ReleaseParts();
    return unloaded;
}

bool BikeJPYBoss::PlayMotion(int32_t motion, bool loop, int32_t frame, bool force, float blend)
{
    Motion* played = motion != -1 && motions != nullptr ? GetMotion(motion) : nullptr;
    // This needs motionId as it stood before the call, so it comes ahead of the base call. Think
    // asks for a ride motion every frame without force, and this test keeps the bike from
    // restarting it each time.
    if (bikeModel != nullptr && played != nullptr && (motion != motionId || force)) {
        bikeModel->PlayMotion(blend, played, 0, true);
        bikeModel->SetMotionLoop(loop, 0);
        // The model counts 200 units to a frame: frame 10 becomes 2000. The base call below gets
        // the plain frame number.
        bikeModel->SetMotionFrame(0, float(frame) * 200.0f, false);
    }
    return EnemyBase::PlayMotion(motion, loop, frame, force, blend);
}

bool BikeJPYBoss::CanBeHit(int32_t attackId, int32_t repeatFlag, bool downedHit)
{
    EnemyBase::CanBeHit(attackId, repeatFlag, downedHit);
    return true;
}

float BikeJPYBoss::GetTableValue(int32_t row, int32_t column)
{
    constexpr float kRow0[6] = {35.0f, 1.5708f, 1.25f, 0.0f, 258.0f, 0.0f};
    // The range checks come before the indexing. Row 0, column 4 gives 258; row 1, or column 6,
    // gives 0.
    return row == 0 && column >= 0 && column < 6 ? kRow0[column] : 0.0f;
}

bool BikeJPYBoss::Draw()
{
    Actor::Draw();
    if (bikeModel != nullptr)
        bikeModel->Draw(false, false, nullptr);
    return true;
}

bool BikeJPYBoss::Think()
{
    // Cleared first, so a Brake mark never outlasts the next think. AfterStateUpdate reads it to
    // decide whether the tyre leaves a mark.
    brakeFlag = 0;
    if (Actor* player = GetEnemyPlayer().Body()) {
        const Vec3 toPlayer{player->position.x - position.x, player->position.y - position.y,
                            player->position.z - position.z};
        angleToPlayer = Vec3AngleBetween(BikeV4(facing), BikeV4(toPlayer));
        // The sign of the flat cross product tells the side. Facing (0, 0, 1) with the player at
        // offset (5, 0, 10) gives 5, so 1; offset (-5, 0, 10) gives -5, so 0. Dead ahead gives 0
        // and counts as 1.
        playerOnLeft = facing.z * toPlayer.x - facing.x * toPlayer.z >= 0.0f ? 1 : 0;
    }
    facing = YawDirection(rotation.y);
    rushGlowFrames -= GameFrame.frames;
    frameCount += GameFrame.frames;
    if (machine.currentIndex == kHangOn) {
        const float turn = kBikeSteerTurn * GameFrame.framesAsFloat;
        // The steering is compared exactly: 0 rides straight, 1 turns by adding to the yaw, and
        // every other value turns the opposite way.
        if (steer == 0.0f) {
            PlayMotion(45, true, 0, false, 0.08f);
        } else if (steer == 1.0f) {
            PlayMotion(46, true, 0, false, 0.08f);
            // The remainder keeps the yaw within half a turn either side of 0: 3.12 + 0.049 =
            // 3.169 wraps to about -3.114.
            SetYaw(std::remainder(rotation.y + turn, 2.0f * kBikePi));
        } else {
            PlayMotion(47, true, 0, false, 0.08f);
            SetYaw(std::remainder(rotation.y - turn, 2.0f * kBikePi));
        }
    }
    EnemyBase::Think();

    // Velocity is built anew from speed and facing on every think, so a change that has to last
    // must go into speed.
    velocity = {facing.x * speed, facing.y * speed, facing.z * speed};
    const float length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
    // Speed alone is not the final word: with speed 7 and maxSpeed 3.5 the scale is 0.5. The
    // direction is kept.
    if (length > maxSpeed) {
        const float scale = maxSpeed / length;
        velocity = {velocity.x * scale, velocity.y * scale, velocity.z * scale};
    }
    // Half the velocity is applied per call, so top speed 7 moves the boss 3.5 units.
    position = {position.x + velocity.x * 0.5f, position.y + velocity.y * 0.5f, position.z + velocity.z * 0.5f};

    // Placed after the move, so that the bike takes the rider's new position and not the previous
    // one.
    if (bikeModel != nullptr) {
        bikeModel->SetPosition(position.x, position.y, position.z);
        bikeModel->SetRotation(rotation.x, rotation.y, rotation.z);
        bikeModel->UpdateMotion(-1.0f, nullptr);
        bikeModel->UpdateMatrices(nullptr, true);
    }
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && engineSound != 0) {
        // At ride speed 6 the share is about 0.86, which is the volume, and the pitch is about
        // 0.89. At a standstill the volume is 0 and the pitch 0.25.
        const float share = speed / kTopSpeed;
        slots->SetPosition(engineSound, position.x, position.y, position.z);
        slots->SetVolume(engineSound, 0, share);
        slots->SetPitch(engineSound, share * 0.75f + 0.25f);
    }
    return true;
}

void BikeJPYBoss::Accelerate(float limit)
{
    // From rest, 6.0 takes about 120 calls. A speed already above limit drops to it at once: 7
    // with limit 6 becomes 6.
    speed = std::fmax(0.0f, std::fmin(speed + kAcceleration, limit));
}

void BikeJPYBoss::Brake(bool full)
{
    if (full) {
        speed = 0.0f;
        velocity = {0.0f, 0.0f, 0.0f};
    } else {
        // Two gentle calls together multiply by 0.91: speed 6 falls to about 5.72, then 5.46. Only
        // the full brake sets it to exactly 0.
        const float factor = std::sqrt(0.91f);
        speed *= factor;
        velocity = {velocity.x * factor, velocity.y * factor, velocity.z * factor};
    }
    brakeFlag = 1;
}

bool BikeJPYBoss::MotionEnded()
{
    // Asks the rider's model, not the bike's. A missing model counts as ended, so a state waiting
    // for the motion cannot get stuck.
    return model == nullptr || !model->IsMotionPlaying(0);
}

bool BikeJPYBoss::RayCast(const Vec3& start, const Vec3& end, Vec3* out)
{
    // The switch needs a name: an unnamed temporary would end with its own statement and restore
    // the node before the base test ran.
    const BikeNodeSwitch cliffs("GAKE", true);
    return EnemyBase::RayCast(start, end, out);
}

bool BikeJPYBoss::CanRideForward(float distance)
{
    const BikeNodeSwitch cliffs("GAKE", true);
    // With distance 120 the outer lines end 60 ahead and about 104 to the side. One blocked line
    // is enough for false, and the early return still restores the node.
    for (const float turn : {-kBikeSixtyDegrees, 0.0f, kBikeSixtyDegrees}) {
        const Vec3 along = YawDirection(rotation.y + turn);
        const Vec3 end{position.x + along.x * distance, position.y, position.z + along.z * distance};
        if (TestLineAgainstStageAndWallsWithoutBodies(position, end, kBikeLineHeight))
            return false;
    }
    return true;
}

bool BikeJPYBoss::IsCliffTowardPlayer(float distance)
{
    Actor* player = GetEnemyPlayer().Body();
    if (player == nullptr)
        return false;
    const BikeNodeSwitch cliffs("GAKE", true);
    const BikeNodeSwitch guards("NO_fall", false);
    // Points from the boss through the player. With the boss at z = 0, the player at z = 50 and
    // distance 100, the line tested runs from z = 50 to z = 150.
    Vec3 away{player->position.x - position.x, player->position.y - position.y, player->position.z - position.z};
    const float length = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
    // With both at the same point there is no direction to scale, so the facing stands in and a
    // division by zero is avoided.
    away = length > 0.0f ? Vec3{away.x / length, away.y / length, away.z / length} : facing;
    const Vec3 end{player->position.x + away.x * distance, player->position.y + away.y * distance,
                   player->position.z + away.z * distance};
    return TestLineAgainstStageAndWallsWithoutBodies(player->position, end, 0.0f);
}

void BikeJPYBoss::EmitRushDust()
{
    if (ActorManager* manager = ActorManager::Instance())
        GetEffectMaker().EmitAtNodes(manager->smoke, &position, 1, &kBikeDust);
    if (frameCount % 10 == 0)
        ShockWave::Spawn(position, {0.0f, 1.0f, 0.0f}, 1.2f, 0.6f, 24);
}

void BikeJPYBoss::AfterStateUpdate()
{
    const int32_t state = machine.currentIndex;
    if (DriftMark* mark = driftMark.Live()) {
        Vec3 tyre{};
        if (bikeModel != nullptr && NodeWorldPosition(bikeModel, "tire_B", &tyre) &&
            (brakeFlag != 0 || state == kRotate)) {
            // During the spin the mark is laid a quarter turn from the yaw, wrapped like the
            // steering: 2.0 becomes 3.571, then about -2.712. When braking it follows the yaw
            // itself.
            const float heading =
                state == kRotate ? std::remainder(rotation.y + kBikePi * 0.5f, 2.0f * kBikePi) : rotation.y;
            mark->AddPoint(heading, kBikeTyreWidth, tyre.x, tyre.y, tyre.z);
        } else {
            // Also reached when the bike or its tyre node is missing, so a mark does not stay open
            // without a point to follow.
            mark->End();
        }
    }
    if (bikeModel != nullptr) {
        const float share = speed / kTopSpeed;
        for (int32_t i = 0; i < kExhausts; ++i) {
            ModelNode* node = bikeModel->FindNodeByName(kBikeExhaustNodes[i]);
            if (node == nullptr)
                continue;
            const Mtx34& world = bikeModel->GetNodeMatrix(node, true);
            // The fourth matrix column is the node's position and the third its z axis, along
            // which smoke and flame leave.
            const Vec3 at{world.m[0][3], world.m[1][3], world.m[2][3]};
            const Vec3 axis{world.m[0][2], world.m[1][2], world.m[2][2]};
            // Smoke goes out on even counts and flame on odd ones, so one exhaust never emits both
            // in the same call.
            if (KeepSmoke* puffs = smoke.Live(); puffs != nullptr && frameCount % 2 == 0)
                puffs->Emit(at, axis, {0.0f, 0.0f, 0.0f}, kBikeSmokeColour, 0.8f, 5.0f);
            if (FixFire* fire = exhaustFires[i].Live()) {
                // Moved and shaped on every call, even when nothing is emitted. The shape shrinks
                // with speed: the first value is about 2.57 at speed 6 and 0 at rest.
                fire->MoveTo(at, axis);
                fire->SetShape(3.0f * share, 0.3f * share, -0.015f * share);
                if (frameCount % 2 != 0)
                    fire->Emit();
            }
        }
    }
    if (state == kRotate || state == kTossin) {
        StartNoGuardGlow(*this, 2, kBikeGlowColour);
        GetZakoEffects().EmitNoGuard(*this);
    }
}

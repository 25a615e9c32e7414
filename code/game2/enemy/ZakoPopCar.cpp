// The enemy delivery car: loading, driving along its waypoints, running actors over, its doors and engine.
#include "game2/enemy/ZakoPopCar.h"

#include <cfloat>
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/ActorParts.h"
#include "game2/effect/CharacterEffectMaker.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/Zako.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

// Runs a car that brings grunts: it waits, drives along its waypoints, knocks down what stands in
// front of it, stops and opens doors. Waypoints are added first; Depart then starts the trip and
// Think advances it on each call through Drive until Arrive ends it. LetGruntOff places a grunt at
// a door and opens that door, while AnimateDoors swings it over the following calls. Position and
// rotation are the shared state: Drive changes them, and Think then copies them to the collision
// model and the engine sound.
constexpr uint32_t kWallTouchedBit = 0x100;
constexpr uint32_t kArrivedBit = 0x400;
constexpr uint32_t kGoneBit = 0x40000;
constexpr uint32_t kOwnGroup = 2;
constexpr uint32_t kOtherGroup = 4;
constexpr int32_t kSoundCategory = 0;
constexpr int32_t kEngineFade = 6000;
constexpr float kBrakeStep = 0.1f;
constexpr float kPitchStep = 0.0075f;
constexpr float kPitchLow = 1.0f;
constexpr float kPitchHigh = 1.12f;
// 45 units, squared.
constexpr float kRunOverReachSquared = 2025.0f;
constexpr float kRunOverCone = 0.7853982f;
constexpr float kRunOverDamage = 5.0f;
constexpr float kRunOverKnock = 50.0f;
constexpr uint32_t kRunOverKind = 0x84;
constexpr float kGrabHitDamage = 12.5f;
constexpr float kDoorSwing = 0.1f;
constexpr float kWheelTurn = 0.1f;
constexpr float kGroundProbe = 10.0f;

// openAngle is the target in radians for the node's rotation[1]; a null node marks an unused
// second hinge.
struct Hinge {
    const char* node;
    float openAngle;
};

// Door d's hinge nodes (at most two; the wagon's rear door has two halves).
const Hinge kHinges[ZakoPopCar::kDoors][2] = {
    {{"RF_GP", 1.2217305f}, {nullptr, 0.0f}},
    {{"LF_GP", -1.2217305f}, {nullptr, 0.0f}},
    {{"RR_GP", 1.3089969f}, {nullptr, 0.0f}},
    {{"LR_GP", -1.3089969f}, {nullptr, 0.0f}},
    {{"Wagon_4", -2.0943952f}, {"Wagon_2", 2.0943952f}},
};
// Uses the same door numbering as kHinges, so the two tables must keep the same order.
const char* const kDoorCollision[ZakoPopCar::kDoors] = {"Open_FR", "Open_FL", "Open_RR", "Open_RL", "Open_LR"};
const char* const kTyres[4] = {"Tire_FR", "Tire_FL", "Tire_RR", "Tire_RL"};

// The node a grunt of motion group 0 or 2 gets out at, by door; null where there is none.
const char* GetOutNode(int32_t group, int32_t door)
{
    static const char* const kGroupA[ZakoPopCar::kDoors] = {"COA_F_R", "COA_F_L", "COA_B_R", "COA_B_L", "COA"};
    // Group 2 has no node at doors 0 and 1; PlaceGruntAtDoor then falls back to the car's own
    // position.
    static const char* const kGroupC[ZakoPopCar::kDoors] = {nullptr, nullptr, "COC_R_R", "COC_R_L", "COC"};
    if (door < 0 || door >= ZakoPopCar::kDoors)
        return nullptr;
    return group == 0 ? kGroupA[door] : group == 2 ? kGroupC[door] : nullptr;
}

// The wagon has just door 4, and the other variant has doors 0 to 3. Loops over kDoors need this
// test to skip the doors a car lacks.
bool IsDoorOf(int32_t variant, int32_t door)
{
    return variant == ZakoPopCar::kWagon ? door == 4 : door >= 0 && door <= 3;
}

} // namespace

// The caller owns the new car; any other class gives null.
ZakoPopCar* MakeZakoPopCar(const ActorOrder& order)
{
    if (order.actorClass == ActorClass::kEnemyCarKind40)
        return new ZakoPopCar(ZakoPopCar::kFourDoor);
    if (order.actorClass == ActorClass::kEnemyCarKind41)
        return new ZakoPopCar(ZakoPopCar::kWagon);
    return nullptr;
}

ZakoPopCar::ZakoPopCar(int32_t carVariant) : variant(carVariant)
{
    flags &= ~kZakoSolidBit;
    // A car that has not left yet carries the arrived bit, and Depart takes it away.
    flags |= kArrivedBit | kActorVisible;
    // This alone does not let the car run: Think also waits for the separate loaded flag, which
    // LoadResources sets on success.
    loadState = kLoaded;
    motionId = 0;
    bodyRadius = variant == kWagon ? 37.0f : 30.000002f;
}

ZakoPopCar::~ZakoPopCar()
{
    collision.Unload();
    wayPoints.Free();
}

void ZakoPopCar::GetCullExtent(Vec3* halfExtents)
{
    *halfExtents = variant == kWagon ? Vec3{15.000001f, 12.5f, 37.0f} : Vec3{15.000001f, 11.0f, 32.5f};
}

float ZakoPopCar::GetCullOffset()
{
    return variant == kWagon ? 12.5f : 5.0f;
}

bool ZakoPopCar::LoadResources()
{
    flags &= ~(kZakoSolidBit | kWallTouchedBit);
    SetImmovable(true);
    StageManagerLink* stage = DaRidiziVude::stageManager;
    RslTable* table = stage != nullptr ? stage->FindResourceEntry("ZAKOCAR") : nullptr;
    const ActorResourceItem body = ActorResourceItem::Of(table, "MODEL", variant);
    const ActorResourceItem shape = ActorResourceItem::Of(table, "COLLISION", variant);
    // Model data, collision data and the collision world are all required, so the check comes
    // before anything is created.
    if (body.data == nullptr || shape.data == nullptr || g_GcCollWorld == nullptr)
        return false;
    Model* made = body.MakeModel(1);
    if (made == nullptr)
        return false;
    model = made;
    if (body.name != nullptr)
        SetName(body.name);
    if (!collision.Load(shape.data, shape.size))
        return false;
    collision.Attach(g_GcCollWorld);
    collision.SetGroupMask(kOwnGroup);
    collision.SetEnabled(true);

    if (GameSoundSlots* sound = GetGameSoundSlots()) {
        // The engine starts at zero volume and is raised by Depart. A handle of 0 means there is
        // no engine sound, which the later calls test for.
        engineSound = sound->Play3D(kEngineSound, kSoundCategory, position.x, position.y, position.z);
        sound->SetVolume(engineSound, 0, 0.0f);
    }
    // The open-door shapes start switched off, and LetGruntOff switches one on as its door opens.
    for (int32_t door = 0; door < kDoors; ++door)
        if (IsDoorOf(variant, door))
            SetDoorCollision(door, false);
    loaded = 1;
    return true;
}

bool ZakoPopCar::Unload()
{
    const bool done = Actor::Unload();
    if (GameSoundSlots* sound = GetGameSoundSlots(); sound != nullptr && engineSound != 0)
        sound->Stop(engineSound, 0);
    // Cleared so that a second Unload does not stop the same handle again.
    engineSound = 0;
    return done;
}

// Both arguments are ignored: the car always probes with its own distance of 10.
bool ZakoPopCar::DropToGround(float, bool)
{
    return Actor::DropToGround(kGroundProbe, false);
}

// The car's collision shape leaves its usual group while the base test runs and goes back
// afterwards. The two switches must stay paired, or the shape would remain in the other group
// after the call.
bool ZakoPopCar::CollideWithGeometry(float radius)
{
    collision.SetGroupMask(kOtherGroup);
    const bool result = Actor::CollideWithGeometry(radius);
    collision.SetGroupMask(kOwnGroup);
    return result;
}

// A point for which no room can be reserved is dropped without notice.
void ZakoPopCar::AddWayPoint(const Vec3& point)
{
    if (!wayPoints.Reserve(wayPoints.count + 1, "SVZCAR"))
        return;
    Vec3 copy = point;
    wayPoints.Append(std::move(copy));
}

void ZakoPopCar::Depart()
{
    flags &= ~kArrivedBit;
    // Without waypoints the car counts as arrived at once, and the sounds Arrive would play are
    // left out.
    state = wayPoints.count > 0 ? kDriving : kArrived;
    if (GameSoundSlots* sound = GetGameSoundSlots(); sound != nullptr && engineSound != 0)
        sound->SetVolume(engineSound, 0, 1.0f);
    wayPointIndex = 0;
    braking = 0;
}

float ZakoPopCar::BrakingDistanceFor(float value)
{
    // Negative values and NaN are handed back unchanged, as the sum has no terms for them.
    if (!(value >= 0.0f))
        return value;
    // n terms value - i x step (i from 0) are not negative; their sum in closed form, so that any speed a
    // script gives ends, and a sum past the float range stays at its largest value.
    const double step = kBrakeStep;
    const double terms = std::floor(double(value) / step) + 1.0;
    const double sum = terms * double(value) - step * terms * (terms - 1.0) / 2.0;
    return sum < double(FLT_MAX) ? float(sum) : FLT_MAX;
}

// Setting the speed here keeps the braking distance in step. Drive lowers speed directly instead,
// so while the car slows the distance stays that of its travelling speed.
void ZakoPopCar::SetSpeed(float value)
{
    speed = value;
    UpdateBrakingDistance();
}

void ZakoPopCar::OpenDoor(int32_t door)
{
    // An open door returns early, so its sound plays only once.
    if (door < 0 || door >= kDoors || doorOpen[door] != 0)
        return;
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Play3D(kDoorSound, kSoundCategory, position.x, position.y, position.z);
    doorOpen[door] = 1;
}

void ZakoPopCar::LetGruntOff(Zako& grunt, int32_t door)
{
    grunt.carDoor = door;
    PlaceGruntAtDoor(grunt, door);
    OpenDoor(door);
    SetDoorCollision(door, true);
    // Set last, when the grunt already has its door number and its place beside the car.
    grunt.carRelease = 1;
}

void ZakoPopCar::PlaceGruntAtDoor(Zako& grunt, int32_t door)
{
    const char* name = GetOutNode(grunt.motionGroup, door);
    ModelNode* node = name != nullptr && model != nullptr ? model->FindNodeByName(name) : nullptr;
    // Used as it is when the grunt's group has no node at this door or the model lacks it.
    Vec3 at = position;
    if (node != nullptr) {
        const Mtx34& world = model->GetNodeMatrix(node, true);
        at = {world.m[0][3], world.m[1][3], world.m[2][3]};
    }
    grunt.SetPosition(at, 1, 8.0f);
    grunt.SetRotation(rotation.x, rotation.y, rotation.z);
}

void ZakoPopCar::SpinWheels()
{
    if (model == nullptr)
        return;
    for (const char* tyre : kTyres) {
        if (ModelNode* node = model->FindNodeByName(tyre)) {
            // The angle grows with speed on each call, so the wheels slow down with the car.
            node->rotation[0] += speed * kWheelTurn;
            // Marks the node's matrix as out of date; without it the new rotation would not be
            // picked up.
            node->matrixCurrent = 0;
        }
    }
}

void ZakoPopCar::AnimateDoors()
{
    if (model == nullptr)
        return;
    for (int32_t door = 0; door < kDoors; ++door) {
        if (!IsDoorOf(variant, door) || doorOpen[door] == 0)
            continue;
        for (const Hinge& hinge : kHinges[door]) {
            ModelNode* node = hinge.node != nullptr ? model->FindNodeByName(hinge.node) : nullptr;
            if (node == nullptr)
                continue;
            // Covers a tenth of the remaining angle per call: toward 1.222 the first step is about
            // 0.122 and the next 0.110, so the door starts fast and settles gently.
            node->rotation[1] += (hinge.openAngle - node->rotation[1]) * kDoorSwing;
            node->matrixCurrent = 0;
        }
    }
}

namespace {

// Keeps the enabled flag of the node and that of its collision object in agreement. A name the
// shape does not have is ignored, so callers need not check for it.
void SwitchNode(GcCollModel& collision, const char* name, bool on)
{
    GcCollNode* node = collision.FindNode(name);
    if (node == nullptr)
        return;
    node->flags = on ? node->flags | kGclfEnabled : node->flags & ~kGclfEnabled;
    if (node->object != nullptr)
        node->object->flags = on ? node->object->flags | GcCollObject::kEnabled
                                 : node->object->flags & ~GcCollObject::kEnabled;
}

} // namespace

void ZakoPopCar::SetBodyCollision(bool on)
{
    // The two shapes spell the name of their body node differently.
    SwitchNode(collision, variant == kWagon ? "Body" : "BODY", on);
}

void ZakoPopCar::SetDoorCollision(int32_t door, bool on)
{
    if (door >= 0 && door < kDoors)
        SwitchNode(collision, kDoorCollision[door], on);
}

// Hits the player, grunts and common objects within 45 units and 45 degrees either side of
// straight ahead. With the car facing +Z, an actor at (20, 0, 40) has a squared distance of 2000
// and an angle of about 0.46, so it is hit.
void ZakoPopCar::RunOver()
{
    if (!IsAttacking())
        return;
    const Vec3 forward{std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        const int32_t k = actor->kind;
        if (actor == this || !(k == kKindPlayer || IsGruntKind(k) || k == kKindCommonObject))
            continue;
        if (!actor->CanBeHit(0, 0, false))
            continue;
        const float dx = actor->position.x - position.x, dy = actor->position.y - position.y,
                    dz = actor->position.z - position.z;
        if (dx * dx + dy * dy + dz * dz > kRunOverReachSquared)
            continue;
        // The angle on the ground plane; an actor right at the car's centre counts as in front.
        const float flat = std::sqrt(dx * dx + dz * dz);
        if (flat > 0.0f) {
            float cosine = (forward.x * dx + forward.z * dz) / flat;
            // Rounding can push the quotient just past 1, where acos would give NaN.
            cosine = cosine > 1.0f ? 1.0f : cosine < -1.0f ? -1.0f : cosine;
            if (std::acos(cosine) > kRunOverCone)
                continue;
        }
        // While a grunt holds the player the car hurts nobody; it only feeds the grab's hit.
        if (Attackers.grabFlag != 0) {
            // Nothing is posted while the cooldown is still running.
            if (Attackers.grabHitCooldown <= 0)
                Attackers.PostGrabHit(kGrabHitDamage, 0);
            continue;
        }
        // Only a player who actually took the damage gets the shock wave and the sound; other
        // actors are finished here.
        if (!actor->ReceiveDamage(kRunOverDamage, 0, 0, -1, kRunOverKnock, kRunOverKind, forward, false, this) ||
            k != kKindPlayer)
            continue;
        const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        // An actor exactly at the car's centre gives no direction, so the car's own heading stands
        // in.
        const Vec3 dir = length > 0.0f ? Vec3{dx / length, dy / length, dz / length} : forward;
        const Vec3& chest = *actor->GetNavelPositionRef();
        GetCharacterEffectMaker().SpawnShockWave(
            {chest.x - 3.0f * dir.x, chest.y - 3.0f * dir.y + 2.0f, chest.z - 3.0f * dir.z}, dir, 0.8f, 0.4f, 12);
        if (GameSoundSlots* sound = GetGameSoundSlots())
            sound->Play3D(kRunOverSound, kSoundCategory, position.x, position.y, position.z);
    }
}

void ZakoPopCar::Arrive()
{
    if (GameSoundSlots* sound = GetGameSoundSlots())
        for (const int32_t id : kArrivalSounds)
            sound->Play3D(id, kSoundCategory, position.x, position.y, position.z);
    state = kArrived;
    // The points are gone after this, so Drive calls it last, and another trip needs new waypoints
    // before Depart.
    wayPoints.Free();
}

// Speed is in units per call. The car moves along its present yaw first and steers afterwards, so
// a turn shows in the next call's movement.
void ZakoPopCar::Drive()
{
    RunOver();
    const Vec3 forward{std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
    if (wayPoints.count > 0) {
        const Vec3& last = wayPoints[wayPoints.count - 1];
        const float lx = last.x - position.x, ly = last.y - position.y, lz = last.z - position.z;
        // Compares squares to avoid a root. The distance is the straight line to the last point,
        // not the length of route left, so a route that passes close to its end starts the braking
        // there.
        if (brakingDistance * brakingDistance > lx * lx + ly * ly + lz * lz) {
            // The flag starts the engine fade once, while the speed drops on each call.
            if (braking == 0) {
                if (GameSoundSlots* sound = GetGameSoundSlots(); sound != nullptr && engineSound != 0)
                    sound->SetVolume(engineSound, kEngineFade, 0.0f);
                braking = 1;
            }
            speed = speed - kBrakeStep > 0.0f ? speed - kBrakeStep : 0.0f;
        }
    }
    position.x += forward.x * speed;
    position.z += forward.z * speed;
    SpinWheels();

    bool arrived = false;
    if (wayPointIndex >= 0 && wayPointIndex <= wayPoints.count - 1) {
        const Vec3& target = wayPoints[wayPointIndex];
        const Vec4 d{target.x - position.x, target.y - position.y, target.z - position.z, 0.0f};
        // With no offset there is no direction to steer to.
        if (d.x != 0.0f || d.y != 0.0f || d.z != 0.0f) {
            float yaw = rotation.y;
            TurnYawToward(yaw, d, 10.0f);
            SetYaw(yaw);
            // Reaching a point is judged on the ground plane alone. The index moves on at each
            // one, and only stepping past the last ends the trip.
            if (d.x * d.x + d.z * d.z < kReachSquared && ++wayPointIndex == wayPoints.count) {
                flags |= kArrivedBit;
                arrived = true;
            }
        }
    }
    // A car that has braked to a standstill is finished too, even if it stopped short of the last
    // point.
    if (speed == 0.0f || arrived)
        Arrive();
}

bool ZakoPopCar::Think()
{
    if (loaded == 0)
        return true;
    if (deleteOutOfCamera != 0 && model != nullptr) {
        Vec3 extent;
        GetCullExtent(&extent);
        // Once out of view, the car is marked dead and gone, and the rest of this call still runs.
        if (model->IsOutsideView({extent.x, extent.y, extent.z, 0.0f}, GetCullOffset())) {
            life = 0.0f;
            lifeState = 3;
            flags &= ~kZakoLockableBit;
            flags |= kGoneBit;
        }
    }
    // Null when there is no engine sound, so the later steps need to test just this pointer.
    GameSoundSlots* sound = engineSound != 0 ? GetGameSoundSlots() : nullptr;
    switch (state) {
    case kNew:
        if (sound != nullptr)
            sound->SetVolume(engineSound, 0, 0.0f);
        // Lasts for one call; the car then waits until Depart is called.
        state = kWaiting;
        break;
    case kArrived:
        // The zero fade silences the engine at once and cuts off what is left of the fade Drive
        // began.
        if (sound != nullptr)
            sound->SetVolume(engineSound, 0, 0.0f);
        break;
    case kDriving:
        Drive();
        break;
    default:
        break;
    }
    AnimateDoors();
    // Tested after the switch because Drive may just have ended the trip.
    if (state == kDriving)
        flags |= kZakoSolidBit;
    else
        flags &= ~kZakoSolidBit;
    // The opposite of the solid bit: a standing car blocks with its body shape, a moving one does
    // not.
    SetBodyCollision(state != kDriving);

    // Follows the movement above, so the collision world sees this call's position; the moved flag
    // has to be set before Update.
    collision.translation = position;
    collision.rotation = rotation;
    collision.flags |= GcCollModel::kMoved;
    collision.Update();

    const float step = GameFrame.framesAsFloat;
    // Scaled by elapsed frames, unlike the speed. From 1.0 the pitch takes 16 frames at 0.0075
    // each to reach 1.12, and it falls at the same rate when the car brakes or stands.
    enginePitch += braking == 0 && state == kDriving ? kPitchStep * step : -kPitchStep * step;
    enginePitch = enginePitch < kPitchLow ? kPitchLow : enginePitch > kPitchHigh ? kPitchHigh : enginePitch;
    if (sound != nullptr) {
        sound->SetPosition(engineSound, position.x, position.y, position.z);
        sound->SetPitch(engineSound, enginePitch);
    }
    return true;
}

#pragma once
// The enemy delivery car: an actor that a script places as a common object, gives waypoints and sends off.
// It drives along the waypoints at its speed, brakes before the last one and stops there; then the script
// lets the grunts waiting inside ("State_Ruve_Car") out through its doors one by one. While it drives with
// its attack flag set it runs over the player, grunts and common objects in front of it. Its engine loop
// follows it, rising in pitch while it drives and fading out as it brakes.
//
// Two variants: the four-door car (variant 1, actor type 40; doors 0 front right, 1 front left, 2 rear
// right, 3 rear left) and the wagon with its one rear door (variant 0, type 41; door 4). Its model and
// collision come from entry `variant` of the "MODEL" and "COLLISION" sub-tables of the stage's "ZAKOCAR"
// table; a stage without them leaves the car inert (LoadResources answers false, the car never drives,
// sounds or collides). States: 0 new, 1 waiting, 2 driving, 3 arrived. Game thread only.
#include <cstdint>

#include "game2/actor/Actor.h"
#include "game2/enemy/TaggedArray.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "game2/system/actors/ActorClassMaker.h"

class Zako;

class ZakoPopCar final : public Actor {
public:
    static constexpr int32_t kWagon = 0;
    static constexpr int32_t kFourDoor = 1;
    static constexpr int32_t kDoors = 5;
    static constexpr int32_t kNew = 0;
    static constexpr int32_t kWaiting = 1;
    static constexpr int32_t kDriving = 2;
    static constexpr int32_t kArrived = 3;
    static constexpr int32_t kEngineSound = 2798;
    static constexpr int32_t kDoorSound = 2800;
    static constexpr int32_t kArrivalSounds[2] = {2801, 2802};
    static constexpr int32_t kRunOverSound = 954;
    // A waypoint counts as reached within 15 on the ground plane.
    static constexpr float kReachSquared = 225.00003f;

    // Visible, not solid, held off the ground snap, loaded; speed 1.0, pitch 1.0, no waypoints.
    explicit ZakoPopCar(int32_t variant);
    // The collision model's nodes and the waypoints go with it.
    ~ZakoPopCar() override;

    // --- Actor operations ---
    void GetCullExtent(Vec3* halfExtents) override;
    float GetCullOffset() override;
    // The model and collision of the variant, the engine loop started silent, every door closed. False
    // (the car stays inert) when the stage has no "ZAKOCAR" table or it lacks the variant's entries.
    bool LoadResources() override;
    // Actor's, then the engine loop stops at once.
    bool Unload() override;
    bool Think() override;
    // Onto the ground below from 10 above, unless the car has arrived (flag 0x400) or the stage has no
    // collision.
    bool DropToGround(float height, bool useModelPosition) override;
    // The stage collision without the car's own collision model.
    bool CollideWithGeometry(float radius) override;
    bool CanBeHit(int32_t, int32_t, bool) override { return false; }
    bool QueryB() override { return false; }
    void HookA() override {}
    bool IsBoundToPlayer() override { return false; }
    void HookB() override {}
    void HookC() override {}
    int32_t GetMotionClass(int32_t) override { return -1; }
    bool UpdateAction() override { return false; }

    // --- what scripts ask of it ---
    // Appends a point, growing the array to exactly one more.
    void AddWayPoint(const Vec3& point);
    // Drives off along the waypoints (arrives at once without any), the engine loop at full volume.
    void Depart();
    bool HasReachedGoal() const { return state >= kArrived; }
    // The grunt leaves by door: placed at the door, the door opens (its collision on) and the grunt is
    // released. A door outside 0 to 4 opens nothing; the grunt is still released.
    void LetGruntOff(Zako& grunt, int32_t door);
    void SetAttackFlag(int32_t flag) { attackFlag = flag != 0 ? 1 : 0; }
    // speed per frame; the braking distance follows.
    void SetSpeed(float speed);
    void RequestDeleteOutOfCamera() { deleteOutOfCamera = 1; }

    // --- smaller operations ---
    // The sum speed + (speed - 0.1) + (speed - 0.2) + ... over its terms that are not negative; speed itself
    // when it is negative.
    static float BrakingDistanceFor(float speed);
    void UpdateBrakingDistance() { brakingDistance = BrakingDistanceFor(speed); }
    // The door sound plays once, the first time the door opens.
    void OpenDoor(int32_t door);
    bool IsDoorOpen(int32_t door) const { return door >= 0 && door < kDoors && doorOpen[door] != 0; }
    bool IsAttacking() const { return attackFlag != 0 && state == kDriving; }
    // At the door node of the grunt's motion group (0 and 2 have doors; others none), turned as the car; a
    // door or group without a node leaves the grunt at the car's own position.
    void PlaceGruntAtDoor(Zako& grunt, int32_t door);
    void SpinWheels();
    // The named node of the collision model and its object, switched on or off; nothing without it.
    void SetBodyCollision(bool on);
    void SetDoorCollision(int32_t door, bool on);
    // Every actor in front within 45 (and 45 degrees): the player, grunts and common objects.
    void RunOver();
    void AnimateDoors();
    bool IsLoaded() const { return loaded != 0; }

    // --- fields, in their order ---
    int32_t state = kNew;
    int32_t variant = -1;
    TaggedArray<Vec3> wayPoints;
    int32_t wayPointIndex = -1;
    uint8_t doorOpen[kDoors] = {};
    GcCollModel collision;
    uint8_t attackFlag = 0;
    float speed = 1.0f;
    float brakingDistance = 0.0f;
    uint32_t engineSound = 0; // the engine loop's handle; 0 none
    float enginePitch = 1.0f;
    uint8_t braking = 0;
    uint8_t deleteOutOfCamera = 0;
    uint8_t loaded = 0; // the variant's model and collision were found

private:
    void Drive();
    void Arrive();
};

// The car of an actor order of class kEnemyCarKind40 or kEnemyCarKind41; null for any other class.
ZakoPopCar* MakeZakoPopCar(const ActorOrder& order);

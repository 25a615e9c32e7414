#pragma once
// What the actor manager asks of the actors it owns: the player and the actors of its 100 slots. The
// character code's actor classes stand behind it. An actor is deleted through its virtual destructor
// (ObjectBase), only after its Unload has agreed. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/actor/ActorPlayerLink.h"
#include "game2/system/util/ObjectBase.h"

// The fields a spawned actor takes over from its common-object entry.
struct ActorSpawnFields {
    int32_t kind;
    int32_t typeId;      // the entry's object id
    int32_t cmnObjIndex; // the entry's index
    int32_t spawnStyle;
    float activityRange;
    int32_t eventBit;
    int16_t extra;          // the low 16 bits of the entry's extra parameter
    const char* npcName;    // points into the entry; lives as long as the entry
    int32_t motionId;       // -1 none
};

class ManagedActor : public ObjectBase {
public:
    virtual int32_t Kind() const = 0;
    // The index of the actor's common-object entry, -1 none.
    virtual int32_t CmnObjIndex() const = 0;
    virtual Vec3 Position() const = 0;
    virtual Vec3 Rotation() const = 0;
    // Where the actor stood at the start of the frame.
    virtual Vec3 PrevPosition() const = 0;
    virtual int32_t LifeState() const = 0;
    virtual void SetLifeState(int32_t state) = 0;
    virtual float Life() const = 0;
    virtual void SetLife(float life) = 0;
    virtual float MaxLife() const = 0;
    virtual void SetMaxLife(float life) = 0;
    virtual int32_t MotionId() const = 0;
    virtual void SetMotionId(int32_t motion) = 0;
    virtual bool PlayMotion(int32_t motion, bool loop, int32_t startFrame, bool force, float blend) = 0;
    virtual void SetFlagBits(uint32_t bits) = 0;
    virtual uint32_t Flags2() const = 0;
    virtual void ClearFlags2Bits(uint32_t bits) = 0;
    // The draw flag that hiding next to the camera clears and sets.
    virtual bool GetFlag4() const = 0;
    virtual void SetFlag4(bool on) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The removal mark: set by an actor that has gone, or by the manager; the removal pass deletes it.
    virtual bool MarkedForRemoval() const = 0;
    virtual void SetRemovalMark(bool marked) = 0;
    // The name of the actor's resource list ("OBJ3003"), empty before its resources load.
    virtual const char* ResourceName() const = 0;

    // Resources, life cycle and spawn.
    virtual bool LoadResources() = 0;
    virtual void OnSpawn() = 0;
    // False while its resources are still in use; called again on a later tick.
    virtual bool Unload() = 0;
    virtual bool CanDespawn() = 0;
    virtual bool CanBeRemoved() = 0;
    // Sends the actor away: it marks itself for removal once it has gone.
    virtual void Vanish() = 0;
    virtual void TakeSpawnFields(const ActorSpawnFields& fields) = 0;
    // Both group fields.
    virtual void SetGroupFields(int32_t group) = 0;
    virtual void SetGroupIds(int32_t groupA, int32_t groupB) = 0;
    virtual void SetModelDrawFlag(void* stageNode) = 0;
    virtual void SetAnkleIk(bool on) = 0;
    virtual void SetModelCulling(bool on) = 0;
    // 0 to 255.
    virtual void SetModelBrightness(int32_t brightness) = 0;
    virtual void SetSpecialByte(uint8_t value) = 0;
    // Links the common object made to appear with this one (a stage's grunt and its prop) by its entry of
    // the common-object table, so the link names no actor once that object is deleted.
    virtual void AttachCompanionObject(int32_t entry) = 0;
    // Puts the actor at its spawn point: position (with the previous and collision positions, the
    // collision record raised by the height offsets), rotation, and the model's position and yaw with no
    // matrix pending. A common object goes through the placing operation that drops it from dropHeight;
    // others (dropHeight below 0) through the plain one.
    virtual void PlaceAtSpawn(const Vec3& position, const Vec3& rotation, float dropHeight) = 0;
    // The model's motion advanced by frames and its matrices rebuilt.
    virtual void AdvanceModel(float frames) = 0;
    // A grunt's own spawn set-up.
    virtual void RunGruntSpawnSetUp() = 0;
    // Snaps the height to the ground below, from height above the position (or the model's).
    virtual bool DropToGround(float height, bool useModelPosition) = 0;
    // Puts the actor at position, standing on the ground below it.
    virtual void PutOnGround(const Vec3& position) = 0;
};

// The player character as the manager drives it, over the actor's operations, with what the actor code
// reads of it (ActorPlayerLink).
class ManagedPlayer : public virtual ManagedActor, public ActorPlayerLink {
public:
    static constexpr uint32_t kSnapshotSize = 1636;

    virtual float Yaw() const = 0;
    virtual uint8_t PauseByte() const = 0;
    virtual int32_t HitStopDelay() const = 0;
    virtual void SetHitStopDelay(int32_t value) = 0;
    virtual int32_t HitStopCounter() const = 0;
    virtual void SetHitStopCounter(int32_t value) = 0;
    virtual int32_t ShakeTimer() const = 0;
    virtual void SetShakeTimer(int32_t value) = 0;
    virtual int32_t Mode() const = 0;
    virtual bool RidesBike() const = 0;
    virtual uint8_t DisplayEnable() const = 0;
    virtual void SetDisplayEnable(uint8_t value) = 0;
    virtual uint8_t BattleByte() const = 0;
    // The player's interface-hold value (its battle-mode flag): 0 while an interface holds the player (a
    // counter, a menu, a talk, a fall off the roof, the snowy stage's start), set again to let it go.
    virtual void SetInterfaceHold(uint8_t value) = 0;
    virtual uint8_t SlowByte() const = 0;
    virtual void SetUnloading(uint8_t value) = 0;
    virtual void SetUnloadMode(int32_t mode) = 0;
    virtual void ResetStance(int32_t stance) = 0;
    virtual bool IsEquipmentReady() = 0;
    // True while equipment loading is still in progress.
    virtual bool StepEquipmentLoad() = 0;
    virtual void OnStageStart() = 0;
    // Before a stage is left: the player's per-stage state torn down.
    virtual void ResetForStageChange() = 0;
    // The saved player state, kSnapshotSize bytes.
    virtual void SaveState(uint8_t* snapshot) = 0;
    virtual void TakeOverState(const uint8_t* snapshot) = 0;
    // Level records 0 to 6.
    virtual int32_t LevelValue(int32_t record) const = 0;
    virtual void ResetKillFields() = 0;
    virtual bool IsBoundMotion() const = 0;
    virtual bool IsThrowMotion() const = 0;
    virtual bool IsFinishAttackMotion() const = 0;
    virtual float MotionSpeed() const = 0;
    virtual uint8_t FinisherByte() const = 0;
    virtual uint8_t SecondFinisherByte() const = 0;
    virtual float ModelMotionFrame() const = 0;
    // The second value of the motion timing record of the current motion.
    virtual float MotionTimingValue() const = 0;
    // Stops the beam-blade hum (mute 0 lets it fade as usual).
    virtual void StopBladeHum(uint8_t mute) = 0;
    // False when the model yields no body matrix.
    virtual bool BodyMatrix(Mtx34* matrix) = 0;
    virtual Vec3 FollowDirection() = 0;
    // The bike's projected shadow along the shadow light (once per shadow request); nothing without a bike.
    virtual void DrawBikeShadow() = 0;
    // The mark the heads-up bonus banner clears when it ends.
    virtual void ClearBannerMark() = 0;
};

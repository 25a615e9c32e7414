/*
 * Stands in for an actor, the player and the camera's subject in one object whose behaviour is set
 * through public fields. Getters answer straight from those fields, and setters write them back
 * for a test to inspect. Many requests for an action instead leave a short string through Add,
 * which keeps it in the actor's own list and may pass it on to a CallTrace; actors given the same
 * trace therefore show their calls in one common order. Little is simulated: asking for a motion
 * or a load does not change the fields that describe the result. The constructor takes just the
 * kind and the trace, so name, delete hook and answers are set afterwards, before the calls that
 * depend on them.
 */
#pragma once
// An actor (and, made as a player, the player) with settable fields, recording the manager's calls. Its
// destructor tells the world it belongs to, so tests see which actors were deleted. As the player it also
// answers what the actor code reads of the player (ActorPlayerLink) and what the camera drive reads and asks
// of it (PlayerCameraSubject) from fields.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game2/actor/PlayerAttackContact.h"
#include "game2/system/actors/CameraDriveLinks.h"
#include "game2/system/actors/ManagedActor.h"
#include "support/CallTrace.h"

// The pointer fields (trace, models, motions, bike, other actors) are borrowed: the destructor
// frees none of them, so whatever a test stores here must stay alive for as long as it is used.
class FakeActor final : public ManagedPlayer, public PlayerAttackContact, public PlayerCameraSubject {
public:
    using DeleteHook = void (*)(FakeActor* actor, void* context);

    // The parameters share their names with the members; in the initialiser list the outer name is
    // the member and the inner one the parameter. With a null trace, calls are kept in the actor's
    // own list alone.
    explicit FakeActor(int32_t kind, CallTrace* trace = nullptr) : kind(kind), trace(trace) {}
    ~FakeActor() override
    {
        // The hook runs before the members are destroyed, so it can still read fields such as name
        // and calls. Once it returns the actor is gone, and the pointer it was given then serves
        // only for comparison. deleteContext is handed over unchanged.
        if (onDelete != nullptr)
            onDelete(this, deleteContext);
    }

    int32_t Kind() const override { return kind; }
    int32_t CmnObjIndex() const override { return cmnObjIndex; }
    Vec3 Position() const override { return position; }
    Vec3 Rotation() const override { return rotation; }
    Vec3 PrevPosition() const override { return prevPosition; }
    int32_t LifeState() const override { return lifeState; }
    void SetLifeState(int32_t state) override { lifeState = state; }
    float Life() const override { return life; }
    void SetLife(float value) override { life = value; }
    float MaxLife() const override { return maxLife; }
    void SetMaxLife(float value) override { maxLife = value; }
    int32_t MotionId() const override { return motionId; }
    void SetMotionId(int32_t motion) override { motionId = motion; }
    bool PlayMotion(int32_t motion, bool loop, int32_t, bool, float) override
    {
        // Motion 12 looped is noted as "play 12 loop", unlooped as "play 12". motionId stays as it
        // was, so a test that needs MotionId to follow must set it itself.
        Add("play " + std::to_string(motion) + (loop ? " loop" : ""));
        return true;
    }
    // Bits accumulate in flags, a separate word from flags2: ClearFlags2Bits does not undo what is
    // set here.
    void SetFlagBits(uint32_t bits) override { flags |= bits; }
    uint32_t Flags2() const override { return flags2; }
    void ClearFlags2Bits(uint32_t bits) override { flags2 &= ~bits; }
    bool GetFlag4() const override { return flag4; }
    void SetFlag4(bool on) override { flag4 = on; }
    void SetVisible(bool on) override { visible = on; }
    bool MarkedForRemoval() const override { return removalMark; }
    void SetRemovalMark(bool marked) override { removalMark = marked; }
    // The pointer refers to the string held in resourceName, so it stays valid until that field is
    // changed or the actor is destroyed.
    const char* ResourceName() const override { return resourceName.c_str(); }

    bool LoadResources() override
    {
        Add("load");
        // The old value is compared and then lowered. With loadsLeft = 2 the answers are false,
        // false, true, and "load" is noted three times. Later calls push the count below zero and
        // keep answering true.
        return loadsLeft-- <= 0;
    }
    void OnSpawn() override { Add("spawn"); }
    bool Unload() override
    {
        // The attempt is noted even when unloadAgrees makes the answer false, so refused unloads
        // can be counted too.
        Add("unload");
        return unloadAgrees;
    }
    bool CanDespawn() override { return canDespawn; }
    bool CanBeRemoved() override { return canBeRemoved; }
    void Vanish() override
    {
        Add("vanish");
        vanished = true;
    }
    void TakeSpawnFields(const ActorSpawnFields& fields) override
    {
        // The whole set is kept for inspection, while three of its values also replace the live
        // fields. The kind given to the constructor is lost here, so Kind answers with the spawned
        // kind from now on.
        spawnFields = fields;
        kind = fields.kind;
        cmnObjIndex = fields.cmnObjIndex;
        motionId = fields.motionId;
    }
    void SetGroupFields(int32_t group) override { groupMain = group; }
    void SetGroupIds(int32_t a, int32_t b) override
    {
        groupA = a;
        groupB = b;
    }
    void SetModelDrawFlag(void* node) override { drawFlagNode = node; }
    // Stored as 0 or 1 in an int that starts at -1, so a test can tell "switched off" from "never
    // called". SetModelCulling works the same way.
    void SetAnkleIk(bool on) override { ankleIk = on ? 1 : 0; }
    void SetModelCulling(bool on) override { culling = on ? 1 : 0; }
    void SetModelBrightness(int32_t value) override { brightness = value; }
    void SetSpecialByte(uint8_t value) override { specialByte = value; }
    void AttachCompanionObject(int32_t entry) override { companionEntry = entry; }
    void PlaceAtSpawn(const Vec3& at, const Vec3& turn, float drop) override
    {
        // Both positions take the same value, so the difference between Position and PrevPosition
        // is zero straight after placing and the spawn does not look like movement.
        position = prevPosition = at;
        rotation = turn;
        dropHeight = drop;
    }
    void AdvanceModel(float frames) override { modelAdvance = frames; }
    void RunGruntSpawnSetUp() override { Add("grunt-setup"); }
    bool DropToGround(float height, bool) override
    {
        // Just the requested height is kept: position does not change and nothing enters calls,
        // although the answer is success.
        groundDrop = height;
        return true;
    }
    void PutOnGround(const Vec3& at) override
    {
        Add("on-ground");
        // prevPosition is left alone, unlike in PlaceAtSpawn, so this move does show as a
        // difference between the two positions.
        position = at;
    }

    float Yaw() const override { return rotation.y; }
    uint8_t PauseByte() const override { return pause; }
    int32_t HitStopDelay() const override { return hitStopDelay; }
    void SetHitStopDelay(int32_t value) override { hitStopDelay = value; }
    int32_t HitStopCounter() const override { return hitStopCounter; }
    void SetHitStopCounter(int32_t value) override { hitStopCounter = value; }
    int32_t ShakeTimer() const override { return shakeTimer; }
    void SetShakeTimer(int32_t value) override { shakeTimer = value; }
    int32_t Mode() const override { return mode; }
    bool RidesBike() const override { return ridesBike; }
    uint8_t DisplayEnable() const override { return displayEnable; }
    void SetDisplayEnable(uint8_t value) override { displayEnable = value; }
    uint8_t BattleByte() const override { return battle; }
    void SetInterfaceHold(uint8_t value) override { interfaceHold = value; }
    uint8_t SlowByte() const override { return slow; }
    void SetUnloading(uint8_t value) override { unloading = value; }
    void SetUnloadMode(int32_t value) override { unloadMode = value; }
    void ResetStance(int32_t stance) override { Add("stance " + std::to_string(stance)); }
    bool IsEquipmentReady() override { return equipmentReady; }
    // True means work remains, the opposite sense to LoadResources. With equipmentLoadsLeft = 2
    // the answers are true, true, false. equipmentReady is independent and does not turn true when
    // the count runs out.
    bool StepEquipmentLoad() override { return equipmentLoadsLeft-- > 0; }
    void OnStageStart() override { Add("stage-start"); }
    void ResetForStageChange() override { Add("stage-change"); }
    void SaveState(uint8_t* snapshot) override
    {
        Add("save-state");
        // Fills the full snapshot with one repeated byte, so the caller's buffer must hold at
        // least kSnapshotSize bytes. Giving each actor its own stateByte lets a test see whose
        // snapshot was passed on.
        memset(snapshot, stateByte, kSnapshotSize);
    }
    void TakeOverState(const uint8_t* snapshot) override
    {
        Add("take-over");
        // One byte is enough to identify a snapshot filled by SaveState: with the default
        // stateByte, takenOver becomes 0x5A, which is 90.
        takenOver = snapshot[0];
    }
    // The record indexes the array directly, so it must be from 0 to 6.
    int32_t LevelValue(int32_t record) const override { return levels[record]; }
    void ResetKillFields() override { Add("reset-kills"); }
    bool IsBoundMotion() const override { return boundMotion; }
    bool IsThrowMotion() const override { return throwMotion; }
    bool IsFinishAttackMotion() const override { return finishMotion; }
    float MotionSpeed() const override { return motionSpeed; }
    uint8_t FinisherByte() const override { return finisher; }
    uint8_t SecondFinisherByte() const override { return finisher2; }
    float ModelMotionFrame() const override { return motionFrame; }
    float MotionTimingValue() const override { return timingValue; }
    // std::to_string promotes the byte to an integer, so a mute of 1 is noted as "hum-stop 1" and
    // not as a raw character.
    void StopBladeHum(uint8_t mute) override { Add("hum-stop " + std::to_string(mute)); }
    // Reports that there is no matrix and leaves the output untouched, so the caller must not read
    // it after this answer.
    bool BodyMatrix(Mtx34*) override { return false; }
    // A constant direction along +z; changing rotation does not turn it.
    Vec3 FollowDirection() override { return {0.0f, 0.0f, 1.0f}; }
    void DrawBikeShadow() override { Add("bike-shadow"); }
    // The mark already starts at 0, so a test has to set bannerMark to something else first to see
    // this call.
    void ClearBannerMark() override { bannerMark = 0; }

    // --- ActorPlayerLink ---
    bool HoldsOtherActors() const override { return holdsOthers; }
    bool IsWorldFrozen() const override { return worldFrozen; }
    bool EffectsExempt() const override { return effectsExempt; }
    bool InHeldState() const override { return heldState; }
    bool RestrictsToPartActors() const override { return partActorsOnly; }
    bool IsPartModel(const Actor* actor) const override
    {
        // Matches by address. An empty partActors list makes the answer false for every actor.
        return std::find(partActors.begin(), partActors.end(), actor) != partActors.end();
    }
    const Actor* LockOnTarget() const override { return lockOnTarget; }
    // heldActor is null by default, so without the null check a null argument would count as held.
    // IsEmbeddedPartner guards against the same match.
    bool IsHeldActor(const Actor* actor) const override { return actor != nullptr && actor == heldActor; }
    void ReleaseLockOn() override
    {
        // The note comes with a real change: LockOnTarget answers null afterwards.
        Add("release-lock-on");
        lockOnTarget = nullptr;
    }
    void ClearTargetSlot() override { Add("target-slot-clear"); }
    bool DrawSwitch() const override { return drawSwitch; }
    int32_t DrawSkipCounter() const override { return skipCounter; }
    void SetDrawSkipCounter(int32_t value) override { skipCounter = value; }
    Model* BikeModelToDraw() override { return bikeModel; }
    Model* BladeModel() override { return bladeModel; }
    // Answers with the field and not with this object, so it is null until a test sets it.
    Actor* AsActor() override { return actor; }
    bool IsEmbeddedPartner(const Actor* other) const override { return other != nullptr && other == partner; }
    Model* SecondModelInUse() override { return secondModel; }
    bool IsHoldingActor() const override { return holdingActor; }
    void PlaceHeldActor(Actor*) override { Add("place-held"); }
    // Replaces the stored velocity and does not sum: after two calls only the second one is left.
    void AddHoldMotion(const Vec3& velocity) override { holdMotion = velocity; }
    bool TakesFlatRootMotion() const override { return flatRootMotion; }
    // The argument is ignored; the field alone decides.
    bool GrabsCloseTarget(float) const override { return grabsCloseTarget; }
    void StepBikeDismount() override { Add("bike-dismount"); }
    void PrepareCollision() override { Add("prepare-collision"); }
    bool StepBikeCollision() override
    {
        Add("bike-collision");
        return bikeCollision;
    }
    void UpdateTimeScale() override { Add("time-scale"); }
    float GetSteeringRate() const override { return steeringRate; }
    int32_t GroundTypeOverride() const override { return groundTypeOverride; }
    float FloorHeightOverride() const override { return floorHeightOverride; }
    void SetBloodScale(float scale) override { bloodScale = scale; }
    void BeginFall() override { Add("fall"); }
    void MarkBikeDrawn() override { Add("bike-drawn"); }
    void ResetDeathCounter() override { Add("death-counter-reset"); }
    bool IsSpecialAttackMotion() const override { return specialAttack; }
    bool IsGrabMotion() const override { return grabbing; }
    void AddMoney(int32_t amount) override { Add("money " + std::to_string(amount)); }
    bool OnAttackContact(int32_t kind, Actor*, bool withSound) override
    {
        // Here kind is the parameter, which hides the member of that name: contact kind 3 with
        // sound gives "contact 3 sound", whatever the actor's own kind is.
        Add("contact " + std::to_string(kind) + (withSound ? " sound" : ""));
        return true;
    }
    bool PauseTimerRunning() const override { return pauseTimerRunning; }
    bool MotionSetsLoaded() const override { return motionSetsLoaded; }
    Motion* GetSetMotion(int32_t motion) override
    {
        Add("set-motion " + std::to_string(motion));
        // The same motion is returned for every number; which one was asked for can be seen only
        // in the recorded call.
        return setMotion;
    }
    float GrabSpeedFactor() const override { return grabSpeedFactor; }
    bool CameraMotionLock() const override { return cameraMotionLock; }
    int32_t SpecialModeValue() const override { return specialMode; }
    void PlayEventMotion(Actor*, int32_t motion) override { Add("event-motion " + std::to_string(motion)); }
    uint8_t CueFlag() const override { return cueFlag; }
    int32_t CueCountdown() const override { return cueCountdown; }
    void SetCueCountdown(int32_t value) override { cueCountdown = value; }

    // --- PlayerCameraSubject ---
    uint8_t CameraLock() const override { return cameraLock; }
    uint8_t BikeViewLock() const override { return bikeViewLock; }
    uint8_t BikeSummon() const override { return bikeSummon; }
    int32_t RidingKind() const override { return ridingKind; }
    bool FixedHeight(float* height) const override
    {
        *height = fixedHeight;
        // The height is written even when the answer is false, so the pointer must be valid in
        // both cases. HeadPosition follows the same pattern.
        return fixedHeightSet;
    }
    // Motion index i has number 1000 + i.
    int32_t MotionNumber(int32_t index) const override { return 1000 + index; }
    bool HeadPosition(Vec3* at) const override
    {
        *at = head;
        return hasHead;
    }
    void PlayEventMotionOf(Motion* motion, float blend, float speed) override
    {
        eventMotion = motion;
        // std::to_string prints floats with six decimals, so blend 0.5 and speed 1 are noted as
        // "event-motion-of 0.500000 1.000000". Expected strings in tests must match that form.
        Add("event-motion-of " + std::to_string(blend) + " " + std::to_string(speed));
    }
    CameraBike* Bike() override { return bike; }

    // Writes "<name>:<call>" into the trace when the actor has a name and a trace.
    void Add(const std::string& call)
    {
        // The actor's own list gets the bare call, named or not. The trace gets the prefixed form:
        // "spawn" on an actor named "A" becomes "A:spawn". Calls made before the name is set never
        // reach the trace.
        calls.push_back(call);
        if (trace != nullptr && !name.empty())
            trace->Add(name + ":" + call);
    }

    // Has no default here: the constructor supplies it, and TakeSpawnFields may replace it.
    int32_t kind;
    CallTrace* trace;
    std::string name;
    std::vector<std::string> calls;
    DeleteHook onDelete = nullptr;
    void* deleteContext = nullptr;

    int32_t cmnObjIndex = -1;
    Vec3 position = {0, 0, 0};
    Vec3 rotation = {0, 0, 0};
    Vec3 prevPosition = {0, 0, 0};
    int32_t lifeState = 0;
    float life = 10.0f;
    float maxLife = 10.0f;
    int32_t motionId = -1;
    uint32_t flags = 0;
    uint32_t flags2 = 0x100;
    bool flag4 = true;
    bool visible = false;
    bool removalMark = false;
    std::string resourceName;
    int loadsLeft = 0; // LoadResources answers false this many times first
    bool unloadAgrees = true;
    bool canDespawn = true;
    bool canBeRemoved = true;
    bool vanished = false;
    ActorSpawnFields spawnFields = {};
    // -1 shows that no group has been given yet; SetGroupFields writes the first, SetGroupIds the
    // other two.
    int32_t groupMain = -1, groupA = -1, groupB = -1;
    void* drawFlagNode = nullptr;
    int ankleIk = -1;
    int culling = -1;
    int32_t brightness = -1;
    uint8_t specialByte = 0;
    int32_t companionEntry = -1;
    float dropHeight = 0.0f;
    float modelAdvance = 0.0f;
    float groundDrop = 0.0f;

    uint8_t pause = 0;
    int32_t hitStopDelay = 0;
    int32_t hitStopCounter = 0;
    int32_t shakeTimer = 0;
    int32_t mode = 0;
    bool ridesBike = false;
    uint8_t displayEnable = 1;
    uint8_t battle = 1;
    // Starts at 1, so SetInterfaceHold(0) is visible as a change, while writing 1 looks the same
    // as no call.
    uint8_t interfaceHold = 1;
    uint8_t slow = 0;
    uint8_t unloading = 0;
    int32_t unloadMode = 0;
    bool equipmentReady = true;
    int equipmentLoadsLeft = 0; // StepEquipmentLoad reports work this many times first
    uint8_t stateByte = 0x5A;   // what SaveState writes
    // An int, so that -1 can mean "not called": no byte from a snapshot can have that value.
    int takenOver = -1;         // the first byte TakeOverState saw
    int32_t levels[7] = {10, 10, 10, 10, 10, 10, 10};
    bool boundMotion = false;
    bool throwMotion = false;
    bool finishMotion = false;
    float motionSpeed = 1.0f;
    uint8_t finisher = 0;
    uint8_t finisher2 = 0;
    float motionFrame = 0.0f;
    float timingValue = 0.0f;

    bool holdsOthers = false;
    bool worldFrozen = false;
    bool effectsExempt = false;
    uint8_t bannerMark = 0;
    bool heldState = false;
    bool partActorsOnly = false;
    std::vector<const Actor*> partActors;
    const Actor* lockOnTarget = nullptr;
    const Actor* heldActor = nullptr;
    bool drawSwitch = true;
    int32_t skipCounter = 0;
    Model* bikeModel = nullptr;
    Model* bladeModel = nullptr;
    Actor* actor = nullptr; // the Actor this player stands for in the push-apart
    const Actor* partner = nullptr;
    Model* secondModel = nullptr;
    bool holdingActor = false;
    Vec3 holdMotion = {0, 0, 0};
    bool flatRootMotion = false;
    bool grabsCloseTarget = false;
    bool bikeCollision = false; // StepBikeCollision's answer
    float steeringRate = 0.3f;
    int32_t groundTypeOverride = -1;
    float floorHeightOverride = 0.0f;
    float bloodScale = 0.0f;
    bool pauseTimerRunning = false;
    bool specialAttack = false;
    bool grabbing = false;
    bool motionSetsLoaded = false;
    Motion* setMotion = nullptr; // what GetSetMotion gives
    float grabSpeedFactor = 1.0f;
    bool cameraMotionLock = false;
    int32_t specialMode = 0;
    uint8_t cueFlag = 0;
    int32_t cueCountdown = 0;

    uint8_t cameraLock = 0;
    uint8_t bikeViewLock = 0;
    uint8_t bikeSummon = 0;
    int32_t ridingKind = 0;
    bool fixedHeightSet = false;
    float fixedHeight = 0.0f;
    // On by default, so HeadPosition succeeds with the origin unless a test moves head or clears
    // this.
    bool hasHead = true;
    Vec3 head = {0, 0, 0};
    // The last motion given to PlayEventMotionOf; PlayEventMotion does not touch it.
    Motion* eventMotion = nullptr;
    CameraBike* bike = nullptr;
};

#pragma once
// The actor manager: owns the player, the actors of 100 numbered slots and the 1000-entry common-object
// table of a stage, and carries the services the actors share (the per-frame step that drives the actor
// pass and the cameras in a fixed order, the player's creation and replacement, the game time scale and
// its slow-motion timers, a point-light flash, the kill statistic, the player-status display).
//
// There is one. The main task constructs it, publishes it with Install and steps it once per in-game
// tick. The actors, the actor list and the services of later subsystems are reached through the seams of
// ActorPortSet. Times are in 1/6000 s: one frame is 100. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/actors/CmnObjEntry.h"
#include "game2/system/actors/ManagedActor.h"
#include "libsrc2/ravav/tween/GcTween.h"

class PadInput;
class RslTable;
class Task;

class ActorManager final : public ActorManagerLink {
public:
    static constexpr int32_t kActorSlots = 100;
    static constexpr int32_t kCmnObjCount = 1000;
    static constexpr int32_t kKindCommonObject = 1000;
    static constexpr int32_t kKindMarker = 1002;

    // The nine camera tweens, no character yet, the game pad-input object when there is none, Init, and
    // the global player-state record cleared.
    ActorManager();
    // Frees the game pad-input object.
    ~ActorManager();
    ActorManager(const ActorManager&) = delete;
    ActorManager& operator=(const ActorManager&) = delete;

    // The published manager (also DaRidiziVude::actorManager); null while there is none.
    static ActorManager* Instance();
    // Publishes manager (null withdraws it).
    static void Install(ActorManager* manager);
    // The game pad-input object the manager samples; null while no manager has made one.
    static PadInput* GamePadInput();

    // --- construction and teardown ---
    // Selects character 0 (not forced), then every field to its start value and every entry reset.
    void Init();
    // True when done: the player deleted and every actor unloaded, deleted and its slot cleared, the
    // display, shutter and smoke tasks killed, Init. False (nothing deleted) while an unload refuses.
    bool Teardown();

    // The main task's build of the display objects and the first player, by setUpState: 0 makes the
    // status display, the shutter (frame counts 6) and a smoke cloud of 200 puffs and goes to 1.
    void BuildDisplayObjects();
    // Once the first player is built: every display element closed at once, the player's display-enable
    // byte cleared, the player on the ground at the origin and invisible.
    void ParkPlayer();

    // --- the player ---
    bool CreatePlayer();
    bool DeletePlayer();
    bool SelectPlayerCharacter(int32_t character, bool force);
    void SavePlayerState();
    void SetFreshPlayer(bool flag);
    bool IsPlayerReady();
    bool IsPlayerFullyUpgraded();

    // One game tick of an in-game phase. See the step states below.
    bool Step();

    // --- actor slots and whole-stage operations ---
    int32_t FindFreeActorSlot() const;
    bool DestroyAllActors();
    bool DeleteActorById(int32_t entryIndex);
    void SetAllActorsVisible(bool visible);
    bool AreEnemiesRegistered() const;
    static bool IsBikeStage();

    // --- the player camera (ActorManagerCamera.cpp); yaw in radians within [-pi, pi), pitch 0 to 1 ---
    // Once per running step: the perspective, the camera tweens, then by the player's situation the rail
    // path, the end of camera motions or the bike view. Nothing while the player's camera lock is set.
    void UpdatePlayerCamera();
    // toCamera 1 turns the yaw so that the camera stays where it is; otherwise pitch 0.5 and the yaw behind
    // the player. A fixed camera (mode 3) keeps its mode unless force is 1. The second argument is ignored.
    void InitPlayerCamera(uint8_t toCamera, int32_t ignored, uint8_t force);
    // InitPlayerCamera (toCamera, 1, 0) with a player; the camera's animation dropped, the targets and
    // the three override bytes cleared.
    void ResetPlayerCamera(uint8_t toCamera);
    void InitCameraBehindPlayer();
    void SetViewAngle(float degrees);
    // Choice -1 gives 4/3, 1 gives 16/9, any other the value.
    void SetAspect(float value, int32_t choice);
    // The offset tweens towards (x, y, z) over time (1/6000 s; 0 jumps).
    void SetCameraOffset(float x, float y, float z, uint32_t time);
    // Offsets of (0, 0, -30), (0, 0, 0) and (5, -5, 0), each asked only while no offset tweens move and
    // when it changes something.
    void PullCameraBack(uint32_t time);
    void CenterCamera();
    void ShiftCameraAside();
    // Hand adjustments by 1.5 degrees of pitch or 3 degrees of yaw, reversed by the options' inversions.
    void NudgeCameraPitch(bool up);
    void NudgeCameraYaw(bool left);

    // --- time scale and slow motion ---
    float GetGameTimeScale() const;
    void DuckMusic(float volume, int32_t length);
    void SetSlowMotion(int32_t length, int32_t kind);
    void SetSlowMotion2(int32_t length);
    void ClearSlowMotion();
    void ClearSlowMotion2();
    void UpdateTimers();

    // --- finishing blows and throws ---
    // The finishing blows' and throws' two timers and third value are the first slow-motion timer: its
    // length, its time left and its kind. So a waiting prompt slows the game and dims the stage, and any
    // slow-down of that timer counts as a running finisher.
    // Both timers = time, the third value = value.
    void SetFinisherTimers(int32_t time, int32_t value) { SetSlowMotion(time, value); }
    // Both timers 0; the heads-up display's button guide concealed.
    void EndFinisher() { ClearSlowMotion(); }
    // A finishing blow or throw prompt runs: the second timer is above 0.
    bool IsFinisherRunning() const { return slowMotionLeft > 0; }

    // --- light flash ---
    // Dropped while a flash runs whose priority number is lower than priority.
    void StartLightFlash(float range, const Vec3& position, uint32_t colour, int32_t length, float intensity,
                         int32_t priority);

    // Bit 1 of the battle-event bits as 0 or 1: while it is 1 blows take no life off the player.
    uint8_t IsBattleEventBit1Set() const { return uint8_t((flags >> 1) & 1u); }

    // --- statistics ---
    void AddMassKillStat();
    void ResetKillCounters();

    // --- player-status display ---
    // Bit 2 of the flag word: the player status is not reopened (ShowPlayerStatus refuses) while it is set.
    static constexpr uint32_t kStatusDisplayOff = 1u << 2;
    void CloseHudForEvent();
    void SetHudEnabled(uint8_t flag);
    bool StatusDisplayOff() const { return (flags & kStatusDisplayOff) != 0; }
    // Sets or clears the status-display-off bit and sets the player's display-enable byte to agree: the
    // manager's step takes the bit from the byte, so a bit written alone would last only until that step.
    void SetStatusDisplayOff(bool off);
    void SetAllHudElements(int32_t flag);
    void UpdateHudVisibility();

    // --- the actor factory ---
    // Constructs the actor that entry's kind (and object id) selects into actor slot `slot`; leaves the
    // slot null for a kind or id that selects nothing.
    void CreateActor(int32_t slot, int32_t entryIndex);
    // The class and settings for an entry on the current stage.
    static ActorOrder OrderFor(const CmnObjEntry& entry, int32_t stageId);

    // --- common objects: registration (each returns the entry index, or -1 when the table is full) ---
    int32_t AddCmnObj(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                      const Vec3& rotation, int32_t spawnMode, uint8_t flag400);
    int32_t AddCmnObjWithRange(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                               const Vec3& rotation, int32_t spawnMode, int32_t spawnStyle, float spawnRange,
                               float actorRange);
    // npcName null registers "NULL". The trailing argument of the named variants is ignored.
    int32_t AddCmnObjNamed(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                           const Vec3& rotation, int32_t spawnMode, int32_t spawnStyle, float spawnRange,
                           float actorRange, int32_t eventBit, const char* npcName, int32_t ignored,
                           float initialLife, int32_t groupMain, int32_t groupA);
    int32_t AddCmnObjNamed2(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                            const Vec3& rotation, int32_t spawnMode, int32_t spawnStyle, float spawnRange,
                            float actorRange, int32_t eventBit, const char* npcName, int32_t ignored,
                            float initialLife, int32_t groupMain, int32_t groupB);
    int32_t AddCmnObjNamedShort(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                                const Vec3& rotation, int32_t spawnMode, int32_t spawnStyle, float spawnRange,
                                float actorRange, int32_t eventBit, const char* npcName, int32_t ignored);
    int32_t AddCmnObjNamedLife(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                               const Vec3& rotation, int32_t spawnMode, int32_t spawnStyle, float spawnRange,
                               float actorRange, int32_t eventBit, const char* npcName, int32_t ignored,
                               float initialLife, int32_t groupMain);
    int32_t AddStageCmnObj(int32_t objectId, const Vec3& position, const Vec3& rotation, uint8_t flag400,
                           const char* nodeName, void* stageNode, int32_t eventBit, int32_t extra);
    int32_t AddMarkerObject();

    // --- common objects: lookups and small operations ---
    ManagedActor* GetCmnObjActor(int32_t entry) const;
    int32_t FindCmnObjIndex(int32_t objectId, const char* name) const;
    ManagedActor* FindCmnObj(int32_t objectId, const char* name) const;
    ManagedActor* FindCmnObjByKey(int32_t kind) const;
    int32_t FindCmnObjIndexOfActor(const ManagedActor* actor) const;
    void ResetCmnObjEntry(int32_t entry);
    void SetCmnObjMode(int32_t entry, int32_t mode);
    bool SetCmnObjMotion(int32_t kind, int32_t motion, bool loop);
    bool ReleaseAllEnemies();
    // --- common objects: appearing now ---
    // The entry of that object id and stage name gets its appear flag and spawn request; its actor, made by
    // one spawn pass when it had none. Null for no such entry or when the pass made no actor.
    ManagedActor* SpawnCmnObj(int32_t objectId, const char* name);
    ManagedActor* SpawnCmnObjByIndex(int32_t entry);
    // The entry's appear flag and spawn request as SpawnCmnObjByIndex sets them, left for the next spawn
    // pass; false for no such entry.
    bool RequestCmnObjAppear(int32_t entry);
    // A new entry of that kind (object id 0, "NULL", no event bit, ranges -1), made to appear now; null
    // when the table is full or no actor was made.
    ManagedActor* CreateCmnObjNow(int32_t kind, const Vec3& position, const Vec3& rotation);
    // Some entry holds actor.
    bool IsCommonObjectActor(const ManagedActor* actor) const;
    // Removes, spawns and sends away the actors of the table; nothing until the stage list is ready.
    void UpdateCmnObjs();

    // --- NPC definitions and grunt motion groups of the loaded stage ---
    // The weapon group of a grunt variant (its kind - 3): "PIPE" to "FiveMachineGun"; null outside 0 to 12.
    static const char* ZakoWeaponGroup(int32_t variant);
    // The data of the group's first item (its size to size when given).
    void* FindNpcDef(const char* group, uint32_t* size = nullptr) const;
    void* FindZakoMotionDef(int32_t variant, uint32_t* size = nullptr) const;
    void* FindZakoCommonMotionDef(int32_t set, uint32_t* size = nullptr) const;
    void* FindNpcResource(int32_t index, const char** name, uint32_t* size = nullptr) const;
    void* FindCommonModel(int32_t objectId, uint32_t* size = nullptr) const;

    // --- ActorManagerLink ---
    void StopPlayerBladeHum(uint8_t mute) override;
    bool PlayerPosition(Vec3* position) override;
    bool PlayerBodyMatrix(Mtx34* matrix) override;
    Vec3 PlayerFollowDirection() override;
    void RunCues() override;

    // The fields, in their order.
    int32_t setUpState;       // 0 nothing built; 1 display objects built; 2 ready
    int32_t playerBuildState; // 0 construct; 1 loading; 2 built
    int32_t stepState;        // 0 first step; 1 running; 2 removing the player; 3 building it; 4 destroy all
    float viewAngle;
    float aspect;
    float cameraYaw;
    float cameraPitch;
    uint8_t followTarget;
    uint8_t frozen;
    uint8_t scripted;
    GcTween cameraOffset[3];
    GcTween cameraTweenB[3];
    GcTween cameraTweenC[3];
    uint8_t cameraMovedByPad;
    const Vec3* cameraTarget;     // a point the camera looks at in camera-motion mode
    const float* cameraTargetAux; // an angle the camera turns to about y while scripted
    uint8_t cameraResetPending;
    uint8_t cameraFlag2;
    StatusDisplayLink* hud;
    Task* shutter;
    Task* smoke;
    int32_t slowMotionLength;
    int32_t slowMotionLeft;
    int32_t slowMotionKind;
    int32_t slowMotion2Left;
    // 1/6000 s: while above 0 the enemies may counter the player's next attack; some hits start it.
    int32_t counterWindowTimer = 0;
    // The instant-finish timer: the mode's time, copied from the player when the mode starts and cleared when
    // it ends or a grab starts; the player's speed blur runs while it is above 0.
    int32_t instantFinishTimer = 0;
    int32_t spareTimer; // while 1 or more, actors play their motions at a tenth of their speed
    int32_t flashLength;
    int32_t flashLeft;
    uint32_t flashColour; // red in the top byte
    float flashRange;
    float flashIntensity;
    int32_t flashPriority; // a lower number wins
    int32_t playerCharacter; // -1 none yet
    ManagedPlayer* player;
    ManagedActor* actorSlots[kActorSlots];
    int32_t cmnObjCapacity;
    CmnObjEntry cmnObjs[kCmnObjCount];
    int32_t registeredCount;
    int32_t totalKills;
    int32_t recentKills;
    int32_t zakoKillCounter;
    // The characters' dead counter, which the scripts set, clear and read.
    int32_t npcDeadCounter;
    Vec3 savedPlayerPosition;
    float savedPlayerYaw;
    float enemyActionFlag;
    // The state-machine enemies' AI runs only while this is not 0 (1.0 from Init).
    float enemyTimeFactor;
    // Set while a boss's death scene plays; the boss clears it when it is destroyed.
    uint8_t deathSceneFlag;
    int32_t duckTimer;
    uint8_t skipCarryOver;
    // Bit 0 camera steps suspended, which also holds the state-machine enemies' AI; bit 2 the player's display-enable byte was seen clear; bit 5 the player's
    // position made another rail segment current in this step; bit 6 camera initialisations restore the game
    // camera's previous mode; bits 1 and 3 the scripts'.
    uint32_t flags;
    // While above 0 the scripts' event clocks stand still.
    int32_t eventTimeHold;
    uint8_t playerSnapshot[ManagedPlayer::kSnapshotSize];
    uint8_t hudShown;
    // A sequence's hold on the player camera: in state 2 the player's post-move update takes the camera
    // back (state 3, time restarted at the period); in state 4 the player leaves its camera alone.
    struct SequenceRecord {
        int32_t state;
        int32_t time;
        int32_t period;
    } sequence = {};
    // How far objects are drawn; each stage sets it when it begins (1000 on its wide stages, else 500).
    float objectDrawDistance;
    // Non-zero: the town menus skip their positioned sounds (the declined purchase's sound at the player).
    int32_t menuSoundSuppress = 0;

    // The player-state record a new game's player reads; the manager's construction clears it.
    static uint8_t globalPlayerState[ManagedPlayer::kSnapshotSize];

private:
    int32_t TakeFreeEntry();
    void RegisterCommon(int32_t index);
    int32_t AddNamedEntry(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                          const Vec3& rotation, int32_t spawnMode, int32_t spawnStyle, float spawnRange,
                          float actorRange, int32_t eventBit, const char* npcName);
    // Whether a mini-demo runs (one exists whose state is not 10), and its display-block byte.
    static bool MiniDemoRuns(uint8_t* displayBlock);
    void SetEntryLifeAndGroups(int32_t index, float initialLife, int32_t groupMain, int32_t groupA, int32_t groupB);
    void RunningStep();
    void DriveRailOrMotion(ManagedPlayer& player, CameraDriveTarget& camera, int32_t mode);
    void DriveBikeView(ManagedPlayer& player, CameraDriveTarget& camera);
    void BringBikeToPlayer(ManagedPlayer& player, PlayerCameraSubject& subject);
    void RequestCameraOffset(float x, float y, float z, uint32_t time);
    void RunActorPass();
    void HideActorsNearCamera();
    void UpdateBoundMotionElements();
    void RemoveMarkedActors();
    void SpawnEntry(int32_t index);
    void KeepOrSendAway(int32_t index, const Vec3& reference);
    RslTable* NpcDefTable() const;
};

#pragma once
// What the stage manager needs of the heads-up display, the save room, the actors and the player, the
// navigation nodes, the effects and the script-placed event objects. Each is installed by the code that
// owns it (the play services by GameStagePlay); without one the manager does that part of its work
// without it (nothing is shown, loaded or told), and a change of stage does not wait for actors to be
// removed. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class EffectSpawnList;
class GcTexture;
class Model;
class RslTable;

// The heads-up display's own share: its mission result ended when a stage has loaded, and the stage's
// balloon images for its button guide.
class StageHudDisplay {
public:
    virtual void EndMissionResult() = 0;
    // The balloon images of the language table (one per entry).
    virtual void LoadBalloons(RslTable* images) = 0;
    virtual void ReleaseBalloons() = 0;

protected:
    ~StageHudDisplay() = default;
};

// The display's mini map: built from each stage's "MAP" table and centre.
class StageMiniMap {
public:
    // The stage's mini map with its centre; restarts the mini-map element when it is in use.
    virtual void LoadMiniMap(RslTable* map, const Vec3& centre) = 0;
    virtual void UnloadMiniMap() = 0;

protected:
    ~StageMiniMap() = default;
};

// The sky map beside the display.
class StageHudServices {
public:
    // The sky-map controller of the stage with the sky-map view, over the stage model; made at each start
    // of that stage and destroyed at its unload.
    virtual void CreateSkyMap(Model* stageModel) = 0;
    virtual void DestroySkyMap() = 0;
    // The sky map's step, and its model drawn alone while the sky map suppresses the world passes.
    virtual void UpdateSkyMap() = 0;
    virtual void DrawSkyMapModel() = 0;
    // The player-status display is locked or its cover element hides the whole screen.
    virtual bool CoversStage() = 0;

protected:
    ~StageHudServices() = default;
};

// The save menu of the save room: made when the room opens, given the room's model and paper image, and
// polled until the player has finished with it.
class StageSaveRoomServices {
public:
    // False when the save object cannot be made now.
    virtual bool Open() = 0;
    // The room is built: its model (owned by the save room from now on) and the paper image; the menu
    // starts (mode 1).
    virtual void Start(Model* roomModel, void* paperImage, uint32_t paperSize) = 0;
    // One frame of the open room: its menu's input, step and draw.
    virtual void Update() = 0;
    // The menu has finished (mode 3), or the room could not be built.
    virtual bool IsFinished() = 0;
    // After the reveal's mode 4: the menu has rolled back (mode 5).
    virtual bool IsRolledBack() = 0;
    // The save object's mode word, as the save transition's reveal sets it.
    virtual void SetMode(int32_t mode) = 0;
    // Ends the save room: the save object and its model go.
    virtual void Close() = 0;

protected:
    ~StageSaveRoomServices() = default;
};

// The actor manager, the player, the effects, the script instances and the progress record as the stage
// manager drives them.
class StagePlayServices {
public:
    // True once every actor is gone (asked each tick until it is); false without an actor manager.
    virtual bool DestroyAllActors() = 0;
    // Before a change of stage: every heads-up-display element closed.
    virtual void CloseDisplay() = 0;
    // The actor manager's pending camera reset set and the player camera reset before the unload.
    virtual void PrepareUnload() = 0;
    // The object-draw distance of the actor manager.
    virtual void SetObjectDrawDistance(float distance) = 0;
    // The player learns that the stage has started (with the actor manager's pending camera reset).
    virtual void StageStarted() = 0;
    // The player's lock-on released when it holds one.
    virtual void ReleasePlayerLockOn() = 0;
    // Every actor of the actor list, in list order, told that the stage is going.
    virtual void StageChanging() = 0;
    // The player's own reset between stages, after the stage lists have gone.
    virtual void ResetPlayerForChange() = 0;
    // The spawner of the stage's node effects (null when none can be made), and its end.
    virtual EffectSpawnList* CreateEffectSpawner() = 0;
    virtual void DestroyEffectSpawner(EffectSpawnList* spawner) = 0;
    // The proximity objects of the scripts, deleted.
    virtual void DeleteProximityObjects() = 0;
    // Whether the script instance the main task keeps for its current event (the mission script) still
    // runs: it exists and has not been asked to end.
    virtual bool EventScriptRunning() = 0;
    // The stage index handed to the main task's progress record.
    virtual void RecordStage(int32_t stageIndex) = 0;

protected:
    ~StagePlayServices() = default;
};

// What the stage needs of the main task's event table.
class StageWorldServices {
public:
    // The sound group of the main task's current event when the main task wants it loaded with the
    // stage; -1 for none.
    virtual int32_t EventSoundGroup() = 0;

protected:
    ~StageWorldServices() = default;
};

StageHudServices* StageHud();
void SetStageHud(StageHudServices* services);
StageMiniMap* StageMiniMapOwner();
void SetStageMiniMap(StageMiniMap* map);
StageHudDisplay* StageDisplay();
void SetStageDisplay(StageHudDisplay* display);
StageSaveRoomServices* StageSaveRoom();
void SetStageSaveRoom(StageSaveRoomServices* services);
StagePlayServices* StagePlay();
void SetStagePlay(StagePlayServices* services);
StageWorldServices* StageWorld();
void SetStageWorld(StageWorldServices* services);

#pragma once
// The stage-wide managers and the running cut-scene as the global services see them. The actor manager
// and the stage manager are built by the game flow, the collect mini-game's data by its job, the cut-scene
// by the cut-scene code; each installs itself in DaRidiziVude while it exists, and null means there is none.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class GcCollModel;
class Model;
class RslTable;

class ActorManagerLink {
public:
    // Stops the player character's beam-blade hum (mute 0 lets it fade as usual); nothing without a player.
    virtual void StopPlayerBladeHum(uint8_t mute) = 0;
    // The player's position; false without a player.
    virtual bool PlayerPosition(Vec3* position) = 0;
    // The player's body matrix; false without a player or when it yields none.
    virtual bool PlayerBodyMatrix(Mtx34* matrix) = 0;
    // The direction vector of the player that the body dynamics follow.
    virtual Vec3 PlayerFollowDirection() = 0;
    // The cue pass of the actor list.
    virtual void RunCues() = 0;

protected:
    ~ActorManagerLink() = default;
};

class StageManagerLink {
public:
    // The stage's screen-effect pass: its bloom and colour-flash layers.
    virtual void DrawScreenEffects() = 0;
    // The named sub-table anywhere in the loaded stage list (depth first), or null when no list is open.
    virtual RslTable* FindResourceEntry(const char* name) = 0;
    // Takes the bloom settings of a scene's parameter text of length bytes (its "#EOF" within them).
    virtual void ReadBloomParams(const char* text, int32_t length) = 0;
    virtual int32_t StageId() = 0;
    // 17 once the stage's resource list is loaded and usable.
    virtual int32_t StateValue() = 0;
    // The stage was loaded from a ".RSL" list (flag bit 2): the list that RslList gives.
    virtual bool LoadedFromRsl() = 0;
    virtual RslTable* RslList() = 0;
    // The stage's resource list ("STG/%s/%s.BIN"), or null while none is loaded.
    virtual RslTable* StageList() = 0;
    virtual bool RailByte() = 0;
    // The attribute word of a stage node record that placed an object.
    virtual uint32_t NodeAttributes(const void* node) = 0;
    // The stage's main model and its collision model (a "GCLF" node tree); null while no stage is set up.
    virtual Model* StageModel() = 0;
    virtual GcCollModel* StageCollision() = 0;
    // The stage sky's blend from night (0) to morning (1).
    virtual void SetDawnBlend(float blend) = 0;

protected:
    ~StageManagerLink() = default;
};

// The collect mini-game's data while its job is loaded.
class CollectGameLink {
public:
    // The job's resource list, or null while it has none.
    virtual RslTable* ResourceTable() = 0;

protected:
    ~CollectGameLink() = default;
};

class DemoLink {
public:
    // The kind word of the cut-scene's current data record (13 keeps the stage light for shadows, 9 selects
    // the special light masks and tint averaging).
    virtual int32_t DataKind() = 0;
    // The state of the current part and whether it holds the screen; false without a current part.
    virtual bool CurrentPart(int32_t* state, bool* holds) = 0;
    // The cut-scene's time scale, which the bone effects of its models follow while a part plays (state 9).
    virtual float TimeScale() = 0;
    // The slow-rate value its track drives (1 while none is set).
    virtual float SlowRate() = 0;
    // The id and the name of the playing cut-scene's data.
    virtual int32_t DataId() = 0;
    virtual const char* DataName() = 0;

    // Of the running cut-scene (DaRidiziVude::demo): -1 and null while none runs.
    static int32_t GetCurrentDataId();
    static const char* GetCurrentDataName();

protected:
    ~DemoLink() = default;
};

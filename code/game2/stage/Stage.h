#pragma once
// The geometry half of the current stage: the stage model with the models and motions attached to it, its
// wall and character collision, the node lists clipped by distance, and the high-detail areas: rectangles
// of the ground, marked by the children of the stage model's "AREA" node, each with a high-detail model
// and collision streamed into the 2 MB block of one of 40 load slots around the camera.
//
// Invariants: areas are indexed by area number, 0..kStageAreaMax-1, and the area count is the number of
// defined areas that have not failed, so the scans that walk area numbers upward until they have seen that
// many defined ones stop inside the table. A load slot is -1 (free) or the number of the area holding it,
// and an area holds a slot exactly while it holds that slot's memory block. A slot's block is allocated
// zeroed when the slot is first taken and kept for the life of the Stage, across teardowns, so a stage
// that streams few areas never holds the memory of all 40. At most one of the expensive load steps
// (starting the reads, making the model, loading the collision) runs per frame.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/stage/ClipNodeList.h"
#include "game2/stage/StageNodeSet.h"

class GcCollModel;
class GcCollNode;
class Model;
class Motion;
class RslTable;
class StageAreaStore;
class StageSun;

constexpr int32_t kStageLoadSlots = 40;
constexpr uint32_t kStageAreaBlockBytes = 2u * 1024 * 1024;
constexpr int32_t kStageMaskedNames = 32;
constexpr int32_t kStageRequestLimit = 40;

enum StageAreaLoadState : int32_t {
    kAreaIdle = 0,
    kAreaReading = 100,
    kAreaBuildingModel = 200,
    kAreaLoadingCollision = 250,
    kAreaWaitingForModel = 300,
    kAreaLoaded = 350,
    kAreaShown = 400,
    kAreaUnloading = 500,
};

struct StageArea {
    uint8_t defined;
    uint8_t requested;
    uint8_t loaded;
    uint8_t outOfView; // the rectangle lies outside this frame's view wedge
    Vec3 corner;       // min x, 0, min z
    Vec3 size;         // x extent, 0, z extent
    Vec3 centre;
    int32_t minX, maxX, minZ, maxZ, centreX, centreZ; // truncated
    int32_t fade;  // 255 when loaded, lowered by 16 per frame while it unloads
    uint8_t failed; // its model file was missing: never requested again until the next set-up
    uint8_t* block; // its slot's 2 MB block while it holds a slot
    Model* model;
    GcCollModel* collision;
    int32_t modelSize, collisionSize; // bytes read, each rounded up to 32
    int32_t distance;
    int32_t slot; // -1 none
    ModelNode* coveredNode;          // the low-detail node the area replaces
    GcCollNode* stageCollisionNode; // the wall-collision node named like the area node
    int32_t maskedCount;
    char maskedNames[kStageMaskedNames][8];
    int32_t loadState;
    uint32_t unloadFrame;
};

// A loaded image the set-up builds from; data null when the stage list has none.
struct StageImage {
    void* data = nullptr;
    uint32_t size = 0;
};

constexpr int32_t kStageAttachedModels = 256;
constexpr int32_t kStageAttachedMotions = 64;
constexpr uint32_t kStageCommonTableBytes = 8192;
constexpr uint32_t kStageWallGroupMask = 2;
constexpr uint32_t kStageCharacterGroupMask = 32;

// An area node as the set-up measures it: its name and the x, y, z of its vertices.
struct StageAreaShape {
    const char* name;
    const float* positions;
    uint32_t vertexCount;
};

// The engine's frame number and the ticks due in the current frame; false when there is no frame clock.
using StageFrameClock = bool (*)(uint32_t* frame, uint32_t* ticksDue);

class Stage {
public:
    explicit Stage(StageAreaStore& store);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Builds the stage for the current stage index: collision, the stage model (made at once, with the
    // stage draw type) and its swaying nodes (on wave speeds drawn anew while a stage manager exists),
    // clip lists, camera areas, the sun (when one is given), the stage motion, the areas with their area
    // description from the global archive, the objects of the "OBJ" nodes, the draw lights; then one
    // frame of area streaming. False when the stage model or a needed allocation fails.
    bool Setup(StageImage model, RslTable* commonModels, int32_t slotCount, StageImage wallImage,
               StageImage characterImage, StageImage motionImage);
    // Releases everything of the stage but the slot blocks; true, also when never set up.
    bool Teardown();
    // Draws the stage model, its attached models and the loaded areas in view under the stage lights.
    void DrawAreas();
    // The attached model of that 8-character name (the first exact match), or null.
    Model* FindNodeModel(const char* name) const;
    // Sets the collision groups "COLCAM" and "COLCHARA" in the wall collision and every area collision.
    void SetCollisionGroups(bool camera, bool character);
    void ClearFirstWallGroup();
    // Attach up to 256 models (with their 8-character names) and 64 motions; calls past that are ignored.
    void AddModel(Model* model, const char* name);
    void AddMotion(Motion* motion);
    // Plays the stage motion on slot 0 of the stage model from frame 0, looped.
    void PlayStageMotion(float blend);
    // The covered node of every defined area is shown exactly while the area is not both loaded and
    // requested, or lies out of view.
    void UpdateCoveredNodes();
    // The sun the set-up configures (embedded in the stage's owner); null for none.
    void SetSun(StageSun* stageSun) { sun = stageSun; }
    // The sky's blend from night (0) to morning (1), held to 0..1: a boss arena brightens with the fight.
    void SetDawnBlend(float blend) { dawnBlend = blend < 0.0f ? 0.0f : blend > 1.0f ? 1.0f : blend; }

    // Measures the area nodes into area records (stage index 73 widens six of them). A node whose number
    // (atoi of its name from the fifth character) is not an area number, or is taken already, is left out.
    // wallCollision (may be null) gives each area's stage collision node.
    void SetupAreas(int32_t stageIndex, const StageAreaShape* shapes, int32_t count, GcCollModel* wallCollision);
    // Sets each area's covered node from the area description text; false (every covered node null) when
    // the text cannot be read.
    bool ReadNodeSet(const char* text, int32_t length, const StageNodeFinder& find);
    // Releases every defined area and clears the records; the slot blocks stay.
    void ReleaseAreas();

    // One frame of area streaming.
    void UpdateAreaLoading();
    // Defined areas that are requested and loaded; 4 without areas, 0 while rebuilding.
    int32_t CountLoadedAreas() const;
    // True without areas; true (arming 120 further calls that answer false) when every area is loaded and
    // fewer than 6 ticks are due; false while the wait counter runs; true once it has run out.
    bool WaitAreasLoaded();
    // Adds the upper-cased name (8 characters) to the area's masked names (a 33rd is ignored) and applies
    // the list, or removes it and shows that node again. An area number that is not a defined area is
    // ignored.
    void SetAreaMaskedNode(int32_t area, const char* name, bool remove);
    void ApplyAreaMaskedNodes(StageArea& area);
    void ReleaseArea(StageArea& area);
    void RequestRebuild() { rebuilding = 1; }
    bool AreAllRequestedAreasLoaded() const;
    // The first requested and loaded area whose integer rectangle strictly contains x, z; -1 when none.
    int32_t FindAreaAt(float x, float z) const;
    GcCollModel* FindAreaCollisionAt(float x, float z) const;
    void SetWallsEnabled(bool on);

    void SetViewOverride(bool on, const Vec3& eye, const Vec3& target);
    static void SetFrameClock(StageFrameClock clock);
    // The wait counter of WaitAreasLoaded, carried from one stage to the next.
    static int32_t& WaitCounter();

    uint8_t* slotBlocks[kStageLoadSlots] = {}; // null until the slot is first taken
    uint8_t setUp = 0;
    int32_t stageIndex = -1;
    Model* stageModel = nullptr;
    GcCollModel* characterCollision = nullptr;
    ClipNodeList clipA, clipB;
    RslTable* commonModels = nullptr;  // the stage list's "CMNMODEL" table, borrowed
    uint8_t* ownCommonTable = nullptr; // zeroed, when the stage list has none
    int32_t attachedModelCount = 0;
    Model* attachedModels[kStageAttachedModels] = {};
    char attachedNames[kStageAttachedModels][8] = {};
    int32_t attachedMotionCount = 0;
    Motion* attachedMotions[kStageAttachedMotions] = {};
    Motion* stageMotion = nullptr;
    uint8_t keepMatrices = 0;
    int32_t cameraAreaSlots = 0;
    Vec3 observer{};
    uint8_t stageMotionActive = 0;
    StageSun* sun = nullptr;
    float dawnBlend = 0.0f;
    int32_t loadSlots[kStageLoadSlots];
    StageArea areas[kStageAreaMax];
    uint8_t rebuilding = 0;
    uint8_t wallsOn = 0;
    int32_t requestLimit = kStageRequestLimit;
    Vec3 boundsMin{}, boundsMax{};
    int32_t areaCount = 0;
    GcCollModel* wallCollision = nullptr;
    uint8_t viewOverride = 0;
    Vec3 overrideEye{}, overrideTarget{};

private:
    GcCollModel* MakeCollision(const StageImage& image, uint32_t groupMask);
    void SetupAreasOf(ModelNode* areaRoot);
    void PlaceObjects();
    void StepStageMotion();
    // Distances, view wedge and the rebuild's withdrawal; the scan position of the area holding the eye.
    int32_t MeasureAreas(int32_t* scanned, int32_t& scannedCount);
    void RequestNearest(const int32_t* scanned, int32_t scannedCount, int32_t eyeScan);
    // One load step of the area; true when it was a step that ends the frame's work.
    bool StepArea(int32_t number, StageArea& area, uint32_t frame);
    void FailArea(StageArea& area);
    // Takes the lowest free slot for the area with its block; false when every slot is taken or the
    // block cannot be had.
    bool TakeSlot(int32_t number, StageArea& area);
    void FreeSlot(StageArea& area);
    static void ResetArea(StageArea& area);

    StageAreaStore& store_;
};

#pragma once
// Script model objects: the models scripts put into the world. A script makes one from an image of its own
// model table or of the stage's event resources, splits a part off a model to play a motion on its own,
// binds a node of a character's or the stage's model to a motion track, or hands over an existing model.
// Each object stands in one global list, is owned by the script instance that made it and is named by a
// handle that is never reused while the game runs. The play tick updates every object and the play draw
// draws them; an object lives until its owner unloads or a command deletes it, and its model then goes
// through the model's frame-delayed release. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/data/GcNode.h"

class Model;
class Motion;
class RslTable;
struct ModelNode;

enum ScriptModelState : int32_t {
    kScriptModelOwn = 2,       // an object with its own model (the commands' "loaded" state)
    kScriptModelNodeBound = 3, // an object that follows a node's motion track
};

class ScriptModelObject : public GcNode {
public:
    static constexpr int32_t kListPriority = 256;
    // The blend every motion start of these objects uses.
    static constexpr float kMotionBlend = 0.2f;
    // Node names of the commands: at most 15 characters, compared by their packed 8-character keys.
    static constexpr uint32_t kNodeNameSize = 16;

    // A new handle, visible, at the origin; linked into list at priority 256 unless list is null (the
    // object then stays unlinked).
    ScriptModelObject(int32_t state, int32_t owner, GcNode* list);
    // The base object over an existing model, which it takes over.
    ScriptModelObject(Model* model, int32_t owner, GcNode* list);
    // Releases the model (frame-delayed) and leaves the list.
    ~ScriptModelObject() override;

    // With a model: position and rotation into the model, then its matrices.
    virtual void Update();
    // Only while visible is exactly 1 and a model exists.
    virtual void Draw();
    // Slot 0 of the model plays; false without a model.
    virtual bool IsMotionPlaying();

    // With a node name, that node's track of motion is bound (looped); without one, slot 0 plays the whole
    // motion with the loop switch. Either way from frame 0, and the motion becomes the object's own, so the
    // update advances it. Nothing without a model or a motion.
    void StartMotion(Motion* motion, const char* nodeName, bool loop);
    // Splits the part of the model from the named node (with the node's later siblings, as the model
    // builds a part) off into a new object owned by CurrentScriptId, at the node's world position with this
    // object's rotation, playing the node's track of motion. The part stays hidden in this model even after
    // the new object is gone. Returns the new handle, or 0 with nothing changed when the model, the node,
    // the motion or its track for the node is missing (or the new model cannot be built).
    int32_t SplitNode(Motion* motion, const char* nodeName, bool loop);

    Model* model = nullptr;
    int32_t state;
    int32_t handle;
    int32_t owner;
    uint8_t visible = 1;
    Vec3 position{};
    Vec3 rotation{}; // Euler angles, radians
    // Node-bound objects: the motion whose track drives the model, the source model's node and the packed
    // name of the track.
    Motion* boundMotion = nullptr;
    ModelNode* node = nullptr;
    uint64_t trackKey = 0;
    // Objects with their own model: the motion played.
    Motion* motion = nullptr;
    // The model was built from the stage's resources, which the stage unload frees.
    uint8_t stageData = 0;
};

// An object with its own model: made from a model image, or from a split-off part.
class ScriptOwnModelObject final : public ScriptModelObject {
public:
    // Converts the image in place and builds a model of it; an image that does not build leaves the object
    // without a model.
    ScriptOwnModelObject(void* image, uint32_t size, int32_t owner, GcNode* list);
    // Takes over a model already built.
    ScriptOwnModelObject(Model* model, int32_t owner, GcNode* list);

    // Nothing while hidden; otherwise the base update with the motion advanced first.
    void Update() override;
    // While visible at all (any value but 0).
    void Draw() override;
};

// An object that shows a node of another model (a character's, or the stage's) and plays that node's
// track of a motion; the node is hidden in its source model.
class ScriptNodeBoundObject final : public ScriptModelObject {
public:
    // Without the motion's track for the node name, or without the track's node in source, the object
    // stays without a model and the source is left as it was.
    ScriptNodeBoundObject(const char* nodeName, Model* source, Motion* boundMotion, int32_t owner, GcNode* list);

    // Advances the bound motion whether shown or not.
    void Update() override;
    // Plays next's track for the same node from frame 0 instead; false (nothing changed) without a model
    // or when next has no such track.
    bool Rebind(Motion* next);
    void Draw() override;
};

// The list every object made by the commands stands in.
GcNode& ScriptModelList();
// The first object of the list with that handle, or null.
ScriptModelObject* FindScriptModel(int32_t handle);
// A new own-model object in the list from item of table (an image of a model table); its handle, or 0 when
// the item does not exist, holds no data, or gives no model. stageData marks a table of the stage's list.
int32_t CreateScriptModelFromTable(RslTable* table, int32_t item, int32_t owner, bool stageData = false);

// The play tick's update of every object, and the play draw's draw of every object.
void UpdateScriptModels();
void DrawScriptModels();
// Deletes the objects of one owner, or every object.
void DeleteScriptModelsOf(int32_t owner);
void DeleteAllScriptModels();
// Deletes the objects built from the stage's resources, whoever owns them: the stage unload frees those
// resources, and an object of another script (the mission's) would outlive them.
void DeleteStageDataScriptModels();

// Installs the objects as the script runtime's owned-object service (the program's set-up).
void InstallScriptModels();

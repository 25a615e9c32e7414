/*
 * Builds the models that scripts place in the world and keeps them in one list, through which they
 * are found by handle, stepped, drawn and deleted. Constructing an object links it into the list,
 * and the creating calls hand its handle back to the script, with 0 for failure. An update copies
 * position and rotation into the model, lets the derived types advance their motion, and then
 * computes the matrices, so a placement takes effect at the next update. A part that gets a model
 * of its own is hidden in its source, which keeps it from being drawn twice. The script runtime
 * reaches the list through the service object set by InstallScriptModels.
 */
#include "game2/system/script/ScriptModelObject.h"

#include <cstring>
#include <new>

#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptOwnedObjects.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kScriptModelSlots = 1;

// Handles count up from 1 (0 means "none" to scripts). The counter is unsigned so that its wrap after
// 2^32 objects stays defined; a wrapped handle is not guarded against.
uint32_t g_nextHandle = 0;

int32_t NextHandle()
{
    ++g_nextHandle;
    // 4294967295 + 1 wraps to 0, the failure value, so the counter steps on to 1. Past 2147483647
    // the handles turn negative as int32_t: test them against 0, not for their sign.
    if (g_nextHandle == 0)
        ++g_nextHandle;
    return int32_t(g_nextHandle);
}

// The node of the model with that name's packed key, searched over every root's subtree.
ModelNode* FindNamedNode(Model* model, const char* name)
{
    if (model == nullptr || model->firstRoot == nullptr || name == nullptr || name[0] == '\0')
        return nullptr;
    return ModelNode::FindByKey(model->firstRoot, PackNodeName(name), true);
}

// A model of the part of source's image from node on (the node, its later siblings and their subtrees).
Model* BuildPart(Model* source, ModelNode* node)
{
    if (source->image == nullptr || node->record == nullptr)
        return nullptr;
    return Model::Create(source->image, source->imageSize, node->record, kScriptModelSlots, true, false, nullptr, 0);
}

// Hides the part BuildPart makes of node, so that only the part's own model shows it.
void HidePart(ModelNode* node)
{
    // The walk goes forward from node, so its parent and earlier siblings stay shown: with
    // children A, B, C and a split at B, B and C are hidden and A stays.
    for (ModelNode* part = node; part != nullptr; part = part->nextSibling)
        ModelNode::SetVisible(part, false, true, false);
}

void PlaceModel(Model& model, const Vec3& position, const Vec3& rotation)
{
    model.SetPosition(position.x, position.y, position.z);
    model.SetRotation(rotation.x, rotation.y, rotation.z);
}

// The track's packed key: its name is 8 bytes without a terminator when all are used.
uint64_t TrackKey(const MotionDataNode* track)
{
    // The extra zeroed byte ends the string for PackNodeName even when the name fills its field.
    char name[sizeof track->name + 1] = {};
    std::memcpy(name, track->name, sizeof track->name);
    return PackNodeName(name);
}

// Binds the track of motion for the node and plays it looped from frame 0.
void BindTrack(Model& model, Motion* motion, MotionDataNode* track)
{
    model.BindMotion(motion, track, 0, ScriptModelObject::kMotionBlend, false);
    model.SetMotionLoop(true, 0);
    model.SetMotionFrame(0, 0.0f, false);
}

} // namespace

ScriptModelObject::ScriptModelObject(int32_t state, int32_t owner, GcNode* list)
    : state(state), handle(NextHandle()), owner(owner)
{
    // An unlinked object still uses up a handle, but FindScriptModel and the update, draw and
    // delete walks pass it by, so its creator has to step and delete it.
    if (list != nullptr)
        LinkSorted(list, kListPriority);
}

ScriptModelObject::ScriptModelObject(Model* model, int32_t owner, GcNode* list)
    : ScriptModelObject(kScriptModelOwn, owner, list)
{
    // A delegating constructor can take no further member initialisers, so the model is set in the
    // body.
    this->model = model;
}

// Also covers a model that a derived constructor built, so the derived types need no destructor of
// their own.
ScriptModelObject::~ScriptModelObject()
{
    // The base's destructor takes the object out of its list.
    if (model != nullptr)
        Model::Release(model);
}

void ScriptModelObject::Update()
{
    if (model == nullptr)
        return;
    PlaceModel(*model, position, rotation);
    model->UpdateMatrices(nullptr, false);
}

void ScriptModelObject::Draw()
{
    if (visible == 1 && model != nullptr)
        model->Draw(false, false, nullptr);
}

bool ScriptModelObject::IsMotionPlaying()
{
    // An object without a model counts as finished, whereas IsModelMotionRunState reports a
    // missing object as still running.
    return model != nullptr && model->IsMotionPlaying(0);
}

void ScriptModelObject::StartMotion(Motion* newMotion, const char* nodeName, bool loop)
{
    if (model == nullptr || newMotion == nullptr)
        return;
    if (nodeName != nullptr) {
        MotionDataNode* track = newMotion->FindNode(nodeName);
        // Tested before the model is touched, so a missing track leaves the current motion
        // running.
        if (track == nullptr)
            return;
        model->BindMotion(newMotion, track, 0, kMotionBlend, false);
        model->SetMotionLoop(true, 0);
    } else {
        model->StopMotion(0, -1);
        model->PlayMotion(kMotionBlend, newMotion, 0, false);
        model->SetMotionLoop(loop, 0);
    }
    model->SetMotionFrame(0, 0.0f, false);
    // Kept without ownership: the destructor releases the model but not the motion, which must
    // stay valid while the object plays it.
    motion = newMotion;
}

int32_t ScriptModelObject::SplitNode(Motion* newMotion, const char* nodeName, bool loop)
{
    ModelNode* part = FindNamedNode(model, nodeName);
    // The track is checked up front because StartMotion returns silently without one, which would
    // leave a split part that does not move.
    if (part == nullptr || newMotion == nullptr || newMotion->FindNode(nodeName) == nullptr)
        return 0;
    Model* partModel = BuildPart(model, part);
    if (partModel == nullptr)
        return 0;
    // Recorded here without being started on this model; a non-null motion is what makes
    // ScriptOwnModelObject::Update advance it.
    motion = newMotion;
    // The translation is the matrix's fourth column: rows ending in 1, 2 and 5 give (1, 2, 5).
    const Vec3 at{part->world.m[0][3], part->world.m[1][3], part->world.m[2][3]};
    HidePart(part);
    auto* split = new (std::nothrow) ScriptOwnModelObject(partModel, CurrentScriptId, &ScriptModelList());
    if (split == nullptr) {
        // No object has taken partModel over yet, so it has to be released here.
        Model::Release(partModel);
        return 0;
    }
    split->position = at;
    split->rotation = rotation;
    // The part is built from the same image as its source, so it must go in the same stage-data
    // deletion.
    split->stageData = stageData;
    split->StartMotion(newMotion, nodeName, loop);
    return split->handle;
}

ScriptOwnModelObject::ScriptOwnModelObject(void* image, uint32_t size, int32_t owner, GcNode* list)
    : ScriptModelObject(kScriptModelOwn, owner, list)
{
    model = Model::CreateFromImage(static_cast<ModelData*>(image), size, kScriptModelSlots, true, false, nullptr, 0);
}

ScriptOwnModelObject::ScriptOwnModelObject(Model* model, int32_t owner, GcNode* list)
    : ScriptModelObject(model, owner, list)
{
}

void ScriptOwnModelObject::Update()
{
    // A hidden object skips the motion step too, so its motion stands still and goes on from the
    // same frame once shown.
    if (visible == 0 || model == nullptr)
        return;
    PlaceModel(*model, position, rotation);
    // The motion moves the nodes before the matrices are computed; the other way round, the pose
    // drawn would lag one update behind.
    if (motion != nullptr)
        model->UpdateMotion(-1.0f, nullptr);
    model->UpdateMatrices(nullptr, false);
}

void ScriptOwnModelObject::Draw()
{
    if (visible != 0 && model != nullptr)
        model->Draw(false, false, nullptr);
}

ScriptNodeBoundObject::ScriptNodeBoundObject(const char* nodeName, Model* source, Motion* bound, int32_t owner,
                                             GcNode* list)
    : ScriptModelObject(kScriptModelNodeBound, owner, list)
{
    if (source == nullptr || bound == nullptr || nodeName == nullptr)
        return;
    MotionDataNode* track = bound->FindNode(nodeName);
    if (track == nullptr)
        return;
    const uint64_t key = TrackKey(track);
    ModelNode* found = source->firstRoot != nullptr ? ModelNode::FindByKey(source->firstRoot, key, true) : nullptr;
    if (found == nullptr)
        return;
    model = BuildPart(source, found);
    if (model == nullptr)
        return;
    // Filled in once the model exists, and the source is hidden last, so the early returns above
    // leave both untouched.
    node = found;
    trackKey = key;
    boundMotion = bound;
    BindTrack(*model, bound, track);
    HidePart(found);
}

void ScriptNodeBoundObject::Update()
{
    if (model == nullptr)
        return;
    PlaceModel(*model, position, rotation);
    if (boundMotion != nullptr)
        model->UpdateMotion(-1.0f, nullptr);
    model->UpdateMatrices(nullptr, false);
}

bool ScriptNodeBoundObject::Rebind(Motion* next)
{
    if (model == nullptr || next == nullptr)
        return false;
    // Unpacks the key lowest byte first: 0x6D7261 gives 'a', 'r', 'm' and then zeros. The ninth
    // byte ends a name that uses eight characters. This has to mirror the byte order of
    // PackNodeName.
    char name[9] = {};
    for (int i = 0; i < 8; ++i)
        name[i] = char((trackKey >> (8 * i)) & 0xFF);
    MotionDataNode* track = next->FindNode(name);
    if (track == nullptr)
        return false;
    boundMotion = next;
    BindTrack(*model, next, track);
    return true;
}

void ScriptNodeBoundObject::Draw()
{
    if (visible != 0 && model != nullptr)
        model->Draw(false, false, nullptr);
}

GcNode& ScriptModelList()
{
    // Never destroyed: the head would delete its objects at process exit, after the release queue is gone.
    static GcNode* head = new GcNode;
    return *head;
}

ScriptModelObject* FindScriptModel(int32_t handle)
{
    // The head is a plain GcNode, so the walk starts behind it; the cast relies on nothing but
    // script model objects being linked here.
    for (GcNode* node = ScriptModelList().Next(); node != nullptr; node = node->Next()) {
        auto* object = static_cast<ScriptModelObject*>(node);
        // Handle 0 matches nothing, since NextHandle skips it, so a script may pass on a failed
        // creation's result.
        if (object->handle == handle)
            return object;
    }
    return nullptr;
}

int32_t CreateScriptModelFromTable(RslTable* table, int32_t item, int32_t owner, bool stageData)
{
    // With an entryCount of 4, items 0 to 3 pass; an empty table refuses every item.
    if (table == nullptr || item < 0 || uint32_t(item) >= table->entryCount)
        return 0;
    void* image = table->GetItemData(item);
    if (image == nullptr)
        return 0;
    auto* object = new (std::nothrow) ScriptOwnModelObject(image, table->GetItemSize(item), owner, &ScriptModelList());
    if (object == nullptr)
        return 0;
    // The constructor has already linked the object, so a failed build must delete it, or an entry
    // without a model would stay in the list.
    if (object->model == nullptr) {
        delete object;
        return 0;
    }
    object->stageData = stageData ? 1 : 0;
    return object->handle;
}

void UpdateScriptModels()
{
    // Next() is read after Update returns, so an Update must not delete its own object.
    for (GcNode* node = ScriptModelList().Next(); node != nullptr; node = node->Next())
        static_cast<ScriptModelObject*>(node)->Update();
}

void DrawScriptModels()
{
    for (GcNode* node = ScriptModelList().Next(); node != nullptr; node = node->Next())
        static_cast<ScriptModelObject*>(node)->Draw();
}

namespace {

template <typename Test>
void DeleteWhere(Test test)
{
    GcNode* node = ScriptModelList().Next();
    while (node != nullptr) {
        // Fetched before the test, because deleting the object unlinks and frees the node that
        // holds the link.
        GcNode* next = node->Next();
        auto* object = static_cast<ScriptModelObject*>(node);
        if (test(*object))
            delete object;
        node = next;
    }
}

class ScriptModelService final : public ScriptOwnedObjects {
public:
    void ReleaseModels(int32_t ownerId) override { DeleteScriptModelsOf(ownerId); }
    void StepObjects() override { UpdateScriptModels(); }
    void DrawObjects() override { DrawScriptModels(); }
};

ScriptModelService g_service;

} // namespace

void DeleteScriptModelsOf(int32_t owner)
{
    // A split-off part carries the id of the script that was current at the split, so it can go at
    // a different time than its source object.
    DeleteWhere([owner](const ScriptModelObject& object) { return object.owner == owner; });
}

void DeleteAllScriptModels()
{
    DeleteWhere([](const ScriptModelObject&) { return true; });
}

void DeleteStageDataScriptModels()
{
    DeleteWhere([](const ScriptModelObject& object) { return object.stageData != 0; });
}

void InstallScriptModels()
{
    // The runtime is given a pointer, which g_service's static storage keeps valid after this
    // call.
    SetScriptOwnedObjects(&g_service);
}

// The stage-look commands: events show and hide nodes of the stage model and of its areas, hand nodes to
// tasks that draw or move them, play node motions, switch the stage's lights, set fog, shadow and screen
// colours and the film-noise filter, and fly the player over the city on the sky map. Missing instances,
// models and nodes make a command do nothing and answer 0.
#include <cmath>
#include <cstdint>

#include "game2/effect/FilmNoiseParams.h"
#include "game2/model/LightEntry.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/model/ModelShadowPass.h"
#include "game2/stage/SkyMapLink.h"
#include "game2/stage/StageDrawLights.h"
#include "game2/stage/StageDrawParams.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageNodeTasks.h"
#include "game2/stage/StageScreenColour.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptModelObject.h"
#include "game2/system/script/ScriptStageWorld.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

using namespace script_args;

// Node and model names arrive in buffers of this size; 8 characters count.
constexpr uint32_t kStageLookNameBuffer = 32;
constexpr int32_t kLightSlots = 4; // ambient and character-light bytes

// The stage is a member of the manager, so null here means exactly one thing: there is no manager.
// The stage's model can still be missing and has to be tested separately, as StageModel's callers
// do through FindIn.
Stage* CurrentStage()
{
    StageManager* manager = StageManager::Instance();
    return manager != nullptr ? &manager->stage : nullptr;
}

Model* StageModel()
{
    Stage* stage = CurrentStage();
    return stage != nullptr ? stage->stageModel : nullptr;
}

// Accepts a null model, which lets callers chain lookups without testing each step: a missing
// manager, stage model or node all come out as one null. The name is packed into a key first, so
// names that agree in the characters that count find the same node.
ModelNode* FindIn(Model* model, const char* name)
{
    return model != nullptr ? model->FindNode(nullptr, PackNodeName(name)) : nullptr;
}

// An id of 0 stands for the running script: Instance(0) looks up CurrentScriptId, Instance(7)
// looks up 7. The commands below use the result purely as a gate and take nothing from the
// instance itself.
ScriptInstance* Instance(int32_t id)
{
    return ScriptInstance::FindById(id != 0 ? id : CurrentScriptId);
}

// Scripts receive the task's address as the handle, and a null task becomes 0. The cast keeps the
// whole address only where pointers are 32 bits wide.
int32_t Handle(const Task* task)
{
    return int32_t(reinterpret_cast<uintptr_t>(task));
}

// --- node visibility ---

bool SetStageNodeVisible(ScriptCallContext& call)
{
    char name[kStageLookNameBuffer] = {};
    call.CopyArgText(0, name, sizeof name);
    // Each of the three flags counts as set only when it is exactly 1, so a 2 switches it off. The
    // other visibility commands treat every non-zero value as visible.
    if (ModelNode* node = FindIn(StageModel(), name))
        ModelNode::SetVisible(node, call.ArgInt32(1) == 1, call.ArgInt32(2) == 1, call.ArgInt32(3) == 1);
    return true;
}

bool SetStgNodeVisible(ScriptCallContext& call)
{
    char name[kStageLookNameBuffer] = {};
    call.CopyArgText(0, name, sizeof name);
    ModelNode* node = FindIn(StageModel(), name);
    if (node == nullptr)
        return false;
    // Writes this node's own byte directly instead of going through ModelNode::SetVisible with its
    // three flags.
    node->visible = call.ArgInt32(1) != 0 ? 1 : 0;
    return true;
}

bool SetStageNodeModelVisible(ScriptCallContext& call)
{
    char model[kStageLookNameBuffer] = {}, name[kStageLookNameBuffer] = {};
    call.CopyArgText(1, model, sizeof model);
    call.CopyArgText(2, name, sizeof name);
    Stage* stage = CurrentStage();
    if (Instance(call.ArgInt32(0)) == nullptr || stage == nullptr)
        return true;
    // FindNodeModel's result goes straight into FindIn, which turns a missing model into a missing
    // node, so one test covers both.
    if (ModelNode* node = FindIn(stage->FindNodeModel(model), name))
        node->visible = call.ArgInt32(3) != 0 ? 1 : 0;
    return true;
}

bool SetStgAreaNodeVisible(ScriptCallContext& call)
{
    char name[kStageLookNameBuffer] = {};
    call.CopyArgText(1, name, sizeof name);
    // The stage ignores a number that is no defined area.
    if (Stage* stage = CurrentStage())
        stage->SetAreaMaskedNode(call.ArgInt32(0), name, call.ArgInt32(2) != 0);
    return true;
}

// --- nodes drawn by their own task ---

int32_t NodeDrawOf(ModelNode* node)
{
    // The answer is the new task's handle, or 0 when Create gives back no task.
    return Handle(NodeDraw::Create(node));
}

// The three draw commands differ only in the model they search: here the stage's own, next a node
// model of the stage found by name, and last the model of a script object. In all three the script
// instance must exist, otherwise no task is made and no result is set.
bool CreateStageNodeDrawEffect(ScriptCallContext& call)
{
    char name[kStageLookNameBuffer] = {};
    call.CopyArgText(1, name, sizeof name);
    if (Instance(call.ArgInt32(0)) != nullptr)
        call.SetResultInt32(NodeDrawOf(FindIn(StageModel(), name)));
    return true;
}

bool CreateStageNodeModelNodeDrawEffect(ScriptCallContext& call)
{
    char model[kStageLookNameBuffer] = {}, name[kStageLookNameBuffer] = {};
    call.CopyArgText(1, model, sizeof model);
    call.CopyArgText(2, name, sizeof name);
    Stage* stage = CurrentStage();
    if (Instance(call.ArgInt32(0)) != nullptr && stage != nullptr)
        call.SetResultInt32(NodeDrawOf(FindIn(stage->FindNodeModel(model), name)));
    return true;
}

bool CreateNodeDrawEffect(ScriptCallContext& call)
{
    char name[kStageLookNameBuffer] = {};
    call.CopyArgText(2, name, sizeof name);
    // The object is named by its script handle and not by text, so it is looked up before the gate
    // and tested there before its model is read.
    const ScriptModelObject* object = FindScriptModel(call.ArgInt32(1));
    if (Instance(call.ArgInt32(0)) != nullptr && object != nullptr)
        call.SetResultInt32(NodeDrawOf(FindIn(object->model, name)));
    return true;
}

// --- node motions ---

// The motion index of the stage's script instance played on the stage model's node: the id of the
// stage-node motion object, 0 without the instance or the motion.
int32_t PlayStageMotion(int32_t motionIndex, const char* nodeName)
{
    StageManager* manager = StageManager::Instance();
    ScriptInstance* instance = manager != nullptr ? ScriptInstance::FindById(manager->eventScriptId) : nullptr;
    if (instance == nullptr || motionIndex < 0 || uint32_t(motionIndex) >= ScriptInstance::kMotionSlots)
        return 0;
    // A slot inside the range can still be empty. Returning here means an existing object keeps
    // the motion it has and no new one is made.
    Motion* motion = instance->motions[motionIndex];
    if (motion == nullptr)
        return 0;
    // The node name is the identity of a stage-node motion. Playing a second motion on the same
    // node rebinds the object found below and returns its old handle, so a script that plays
    // motion 1 and then motion 3 on one node holds a single object, as long as that object is
    // still bound and has its model.
    const uint64_t key = PackNodeName(nodeName);
    for (GcNode* node = ScriptModelList().Next(); node != nullptr; node = node->Next()) {
        auto* object = static_cast<ScriptModelObject*>(node);
        // The state test does more than filter: it is what makes the unchecked cast to
        // ScriptNodeBoundObject on the next line valid, so it must stay ahead of it. An object
        // without a model is passed over, and a fresh one is made after the loop.
        if (object->state == kScriptModelNodeBound && object->trackKey == key && object->model != nullptr) {
            static_cast<ScriptNodeBoundObject*>(object)->Rebind(motion);
            return object->handle;
        }
    }
    // The pointer is not kept here. The constructor gets the same list that the loop searches, and
    // the caller receives only the handle.
    auto* object = new ScriptNodeBoundObject(nodeName, manager->stage.stageModel, motion, instance->Id(),
                                             &ScriptModelList());
    return object->handle;
}

bool SetStageMotion(ScriptCallContext& call)
{
    char name[kStageLookNameBuffer] = {};
    call.CopyArgText(1, name, sizeof name);
    call.SetResultInt32(PlayStageMotion(call.ArgInt32(0), name));
    return true;
}

bool SetStageMotionLoop(ScriptCallContext& call)
{
    char name[kStageLookNameBuffer] = {};
    call.CopyArgText(1, name, sizeof name);
    // PlayStageMotion returns just a handle, so the object is looked up again to reach its model.
    // An id of 0 skips the lookup.
    const int32_t id = PlayStageMotion(call.ArgInt32(0), name);
    // An object left without a model (its node has no track) has no motion to loop.
    ScriptModelObject* object = id != 0 ? FindScriptModel(id) : nullptr;
    if (object != nullptr && object->model != nullptr)
        object->model->SetMotionLoop(call.ArgInt32(2) != 0, 0);
    // The id is answered even when the loop flag could not be set, so the script can still address
    // the object.
    call.SetResultInt32(id);
    return true;
}

bool MoveStageModelNode(ScriptCallContext& call)
{
    char name[kStageLookNameBuffer] = {}, parent[kStageLookNameBuffer] = {};
    call.CopyArgText(0, name, sizeof name);
    call.CopyArgText(1, parent, sizeof parent);
    const Vec3 translation{call.ArgFloat(2), call.ArgFloat(3), call.ArgFloat(4)};
    const Vec3 rotation{call.ArgFloat(5), call.ArgFloat(6), call.ArgFloat(7)};
    // The order differs from the script's twice: scripts name the node before its parent and give
    // the translation before the rotation, while CreateForNode takes the parent and the rotation
    // first. The types match in both pairs, so a mix-up would compile.
    QeStageNodeAnimTask::CreateForNode(parent, name, rotation, translation, call.ArgInt32(8));
    return true;
}

// --- lights ---

bool RefreshStageDrawLight(ScriptCallContext&)
{
    StageDrawLight::Refresh(StageModel());
    return true;
}

// A group or light outside the table changes nothing.
bool SetLightEnable(ScriptCallContext& call)
{
    const int32_t group = call.ArgInt32(0), light = call.ArgInt32(1);
    // Group and light are checked separately because the table is flat. Testing only the combined
    // index would let group 0 with light kPerGroup pass and switch the first light of group 1.
    if (group >= 0 && group < Lighting::kGroups && light >= 0 && light < Lighting::kPerGroup)
        StageLights().lights[group * Lighting::kPerGroup + light].enabled = call.ArgInt32(2) != 0 ? 1 : 0;
    return true;
}

bool SetAmbLightEnable(ScriptCallContext& call)
{
    const int32_t index = call.ArgInt32(0);
    // Valid slots are 0 to 3; another index is ignored. SetCharLightEnable uses the same range.
    if (index >= 0 && index < kLightSlots)
        StageLights().colour[index].enabled = call.ArgInt32(1) != 0 ? 1 : 0;
    return true;
}

// The stored byte says the character light is off.
bool SetCharLightEnable(ScriptCallContext& call)
{
    const int32_t index = call.ArgInt32(0);
    // Inverted on the way in: a script's 0 stores 1 (disabled), and a non-zero value stores 0.
    if (index >= 0 && index < kLightSlots)
        StageLights().tintDisabled[index] = call.ArgInt32(1) == 0 ? 1 : 0;
    return true;
}

// --- fog, shadow, screen colour, filter ---

void SetFogKeeping(const uint32_t* type, const float* start, const float* end, const uint32_t* colour)
{
    // A null pointer means "keep what is set". GcSetFog takes all four values at once, so the
    // current ones must be read first; without that, changing only the colour would reset the type
    // and distances to zero.
    uint32_t t = 0, c = 0;
    float s = 0.0f, e = 0.0f;
    GcGetFog(&t, &s, &e, &c);
    GcSetFog(type != nullptr ? *type : t, start != nullptr ? *start : s, end != nullptr ? *end : e,
             colour != nullptr ? *colour : c);
    GcApplyFog();
}

bool SetFog(ScriptCallContext& call)
{
    const float start = 0.0f;
    // Whole units only: the fraction is dropped.
    const float end = std::trunc(call.ArgFloat(0));
    // Only the distances change, with the start always at 0; type and colour stay.
    SetFogKeeping(nullptr, &start, &end, nullptr);
    return true;
}

bool SetFog2(ScriptCallContext& call)
{
    const int32_t kind = call.ArgInt32(0);
    const uint32_t type = StageFogType(kind);
    const float start = float(call.ArgInt32(1)), end = float(call.ArgInt32(2));
    // A negative kind keeps the current type, and the value StageFogType gave for it is not used.
    // So (-1, 10, 500) changes only the distances, to 10.0 and 500.0.
    SetFogKeeping(kind < 0 ? nullptr : &type, &start, &end, nullptr);
    return true;
}

// Clamps to 0..255: -5 gives 0 and 300 gives 255.
uint8_t ColourByte(int32_t v)
{
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

bool SetFogColor(ScriptCallContext& call)
{
    // The first value lands in the top byte and the fourth in the lowest: 255, 128, 0, 255 gives
    // 0xFF8000FF. Each value is clamped before shifting, so none can disturb its neighbour, unlike
    // PackColour below.
    const uint32_t colour = uint32_t(ColourByte(call.ArgInt32(0))) << 24 | uint32_t(ColourByte(call.ArgInt32(1))) << 16 |
                            uint32_t(ColourByte(call.ArgInt32(2))) << 8 | ColourByte(call.ArgInt32(3));
    SetFogKeeping(nullptr, nullptr, nullptr, &colour);
    return true;
}

// ((r x 256 + g) x 256 + b) x 256 + a on 32 bits, unmasked: a value above 255 spills into the byte above.
uint32_t PackColour(ScriptCallContext& call)
{
    // Unsigned arithmetic keeps overflow well defined; bits pushed past the top are dropped. 1, 2,
    // 3, 4 gives 0x01020304, while 0, 0, 1, 256 gives 0x00000200: the 256 adds one to the third
    // byte and leaves the lowest at 0.
    uint32_t packed = uint32_t(call.ArgInt32(0));
    for (uint32_t i = 1; i < 4; ++i)
        packed = packed * 256u + uint32_t(call.ArgInt32(i));
    return packed;
}

bool SetShadowColor(ScriptCallContext& call)
{
    SetShadowColorRgba(PackColour(call));
    return true;
}

bool SetShadowDepth(ScriptCallContext& call)
{
    ScriptStageWorld* world = GetScriptStageWorld();
    return world != nullptr && world->SetPlayerShadowDepth(call.ArgInt32(0));
}

bool SetScreenColor(ScriptCallContext& call)
{
    // Assigns through the reference StageScreenColour returns. As with the shadow colour, the
    // values are packed without clamping.
    StageScreenColour() = PackColour(call);
    return true;
}

bool SetNoizeFilterParam(ScriptCallContext& call)
{
    // The loop reads one script argument per filter value, so kValues has to agree with the count
    // of 7 in this command's row and with kSevenInts.
    for (int32_t i = 0; i < FilmNoiseParams::kValues; ++i)
        FilmNoiseFilter().values[i] = call.ArgInt32(uint32_t(i));
    return true;
}

// --- sky map ---

bool InSkyMap(ScriptCallContext& call)
{
    SkyMapLink* skyMap = GetSkyMapLink();
    if (skyMap != nullptr)
        skyMap->Enter(call.ArgInt32(0));
    // Says only whether a sky map was there to enter. Progress is polled with IsSkyMapEnter and
    // IsSkyMapEnd.
    call.SetResultInt32(skyMap != nullptr ? 1 : 0);
    return true;
}

bool IsSkyMapEnter(ScriptCallContext& call)
{
    SkyMapLink* skyMap = GetSkyMapLink();
    // A destination is reported only in the choosing state and after the movement to the selection
    // has finished. Until then the answer is 0, so a script polling for a non-zero value doesn't
    // pick up a selection still being moved to.
    const bool chosen = skyMap != nullptr && skyMap->State() == SkyMapLink::kChoosing && !skyMap->MovingToSelection();
    call.SetResultInt32(chosen ? skyMap->SelectedDestination() : 0);
    return true;
}

bool IsSkyMapEnd(ScriptCallContext& call)
{
    SkyMapLink* skyMap = GetSkyMapLink();
    call.SetResultInt32(skyMap != nullptr && skyMap->State() == SkyMapLink::kEnded ? 1 : 0);
    return true;
}

bool OutSkyMap(ScriptCallContext& call)
{
    SkyMapLink* skyMap = GetSkyMapLink();
    // Without a sky map the stage's view override is left alone too, since no viewpoint is being
    // left for.
    if (skyMap == nullptr)
        return true;
    // Coordinates are cut to whole units towards zero: 12.7 becomes 12 and -12.7 becomes -12. The
    // same cut vectors go to the sky map and to the stage, which keeps the two in agreement.
    const Vec3 eye{std::trunc(call.ArgFloat(0)), std::trunc(call.ArgFloat(1)), std::trunc(call.ArgFloat(2))};
    const Vec3 target{std::trunc(call.ArgFloat(3)), std::trunc(call.ArgFloat(4)), std::trunc(call.ArgFloat(5))};
    skyMap->Leave(eye, target);
    // Area streaming follows the viewpoint the sky map leaves towards.
    if (Stage* stage = CurrentStage())
        stage->SetViewOverride(true, eye, target);
    call.SetResultInt32(1);
    return true;
}

// The order in each list is the order of the handler's argument indices. kMoveNode, for instance,
// has two texts, six floats and an integer, matching arguments 0 to 8 of MoveStageModelNode.
constexpr uint8_t kNodeVisible[] = {S, I, I, I};
constexpr uint8_t kModelNodeVisible[] = {I, S, S, I};
constexpr uint8_t kAreaNode[] = {I, S, I};
constexpr uint8_t kIntText[] = {I, S};
constexpr uint8_t kIntTextText[] = {I, S, S};
constexpr uint8_t kIntIntText[] = {I, I, S};
constexpr uint8_t kMotionLoop[] = {I, S, I};
constexpr uint8_t kMoveNode[] = {S, S, F, F, F, F, F, F, I};
constexpr uint8_t kSevenInts[] = {I, I, I, I, I, I, I};

// The count in a row must equal the length of its list. Lists not defined just above, such as
// kTextInt and kSixFloats, are shared ones from script_args.
constexpr ScriptCommandInfo kStageLookRows[] = {
    {I, 4, "SetStageNodeVisible", kNodeVisible, SetStageNodeVisible},
    {I, 2, "SetStgNodeVisible", kTextInt, SetStgNodeVisible},
    {I, 4, "SetStageNodeModelVisible", kModelNodeVisible, SetStageNodeModelVisible},
    {I, 3, "SetStgAreaNodeVisible", kAreaNode, SetStgAreaNodeVisible},
    {I, 2, "CreateStageNodeDrawEffect", kIntText, CreateStageNodeDrawEffect},
    {I, 3, "CreateStageNodeModelNodeDrawEffect", kIntTextText, CreateStageNodeModelNodeDrawEffect},
    {I, 3, "CreateNodeDrawEffect", kIntIntText, CreateNodeDrawEffect},
    {I, 2, "SetStageMotion", kIntText, SetStageMotion},
    {I, 3, "SetStageMotionLoop", kMotionLoop, SetStageMotionLoop},
    {I, 9, "MoveStageModelNode", kMoveNode, MoveStageModelNode},
    {I, 0, "RefreshStageDrawLight", nullptr, RefreshStageDrawLight},
    {I, 3, "SetLightEnable", kThreeInts, SetLightEnable},
    {I, 2, "SetAmbLightEnable", kTwoInts, SetAmbLightEnable},
    {I, 2, "SetCharLightEnable", kTwoInts, SetCharLightEnable},
    {I, 1, "SetFog", kOneFloat, SetFog},
    {I, 3, "SetFog2", kThreeInts, SetFog2},
    {I, 4, "SetFogColor", kFourInts, SetFogColor},
    {I, 4, "SetShadowColor", kFourInts, SetShadowColor},
    {I, 1, "SetShadowDepth", kOneInt, SetShadowDepth},
    {I, 4, "SetScreenColor", kFourInts, SetScreenColor},
    {I, 7, "SetNoizeFilterParam", kSevenInts, SetNoizeFilterParam},
    {I, 1, "InSkyMap", kOneInt, InSkyMap},
    {I, 0, "IsSkyMapEnter", nullptr, IsSkyMapEnter},
    {I, 0, "IsSkyMapEnd", nullptr, IsSkyMapEnd},
    {I, 6, "OutSkyMap", kSixFloats, OutSkyMap},
};

} // namespace

// Hands out the table as a whole; a new command needs a row there to become reachable, since its
// handler is local to this unit.
ScriptCommandRows ScriptStageLookCommands()
{
    return kStageLookRows;
}

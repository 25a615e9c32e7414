// The model commands: scripts make script model objects from their own model table or the stage's event
// resources, play motions on them (whole, or on a part split off), place, fade and show them, and play or
// poll the motions of spawned characters by entry number. An object is named by a script id (0 for the
// calling script) and its handle; a script id that names no live instance makes a command do nothing.
// Motion and item numbers come from scripts and are checked against their tables: one outside does nothing.
#include "game2/actor/Actor.h"
#include "game2/model/Model.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptModelObject.h"

namespace {

using namespace script_args;

constexpr int32_t kAlphaBlendMode = 3;
constexpr float kCharacterMotionBlend = 0.1f;

ScriptInstance* Script(const ScriptCallContext& call)
{
    const int32_t id = call.ArgInt32(0);
    return ScriptInstance::FindById(id != 0 ? id : CurrentScriptId);
}

ScriptModelObject* Object(const ScriptCallContext& call)
{
    return Script(call) != nullptr ? FindScriptModel(call.ArgInt32(1)) : nullptr;
}

// The objects the placing commands act on: made with a model of their own.
ScriptModelObject* LoadedObject(const ScriptCallContext& call)
{
    ScriptModelObject* object = Object(call);
    return object != nullptr && object->state == kScriptModelOwn ? object : nullptr;
}

Motion* MotionOf(const ScriptInstance* instance, int32_t n)
{
    if (instance == nullptr || n < 0 || n >= int32_t(ScriptInstance::kMotionSlots))
        return nullptr;
    return instance->motions[n];
}

// The stage's event script holds the stage's event motions in its slots.
ScriptInstance* StageEventScript()
{
    const StageManager* stage = StageManager::Instance();
    return stage != nullptr ? ScriptInstance::FindById(stage->eventScriptId) : nullptr;
}

bool SetModel(ScriptCallContext& call)
{
    if (ScriptInstance* instance = Script(call))
        call.SetResultInt32(instance->CreateScriptModel(call.ArgInt32(1)));
    return true;
}

bool SetModelBgResource(ScriptCallContext& call)
{
    ScriptInstance* instance = Script(call);
    StageManager* stage = StageManager::Instance();
    // The stage's list is only whole while no load step runs.
    if (instance == nullptr || stage == nullptr || stage->loadStep != kLoadDone)
        return true;
    call.SetResultInt32(CreateScriptModelFromTable(stage->FindResourceEntry("EVENTMODEL"), call.ArgInt32(1),
                                                   instance->Id(), true));
    return true;
}

void PlayWhole(ScriptCallContext& call, Motion* motion)
{
    ScriptModelObject* object = Object(call);
    if (object != nullptr && motion != nullptr)
        object->StartMotion(motion, nullptr, call.ArgInt32(3) != 0);
}

bool SetModelMotion(ScriptCallContext& call)
{
    PlayWhole(call, MotionOf(Script(call), call.ArgInt32(2)));
    return true;
}

bool SetModelMotionBgResource(ScriptCallContext& call)
{
    if (Script(call) != nullptr)
        PlayWhole(call, MotionOf(StageEventScript(), call.ArgInt32(2)));
    return true;
}

void Split(ScriptCallContext& call, Motion* motion)
{
    ScriptModelObject* object = Object(call);
    if (object == nullptr || motion == nullptr)
        return;
    char node[ScriptModelObject::kNodeNameSize] = {};
    call.CopyArgText(4, node, sizeof node);
    call.SetResultInt32(object->SplitNode(motion, node, call.ArgInt32(3) != 0));
}

bool SetModelNodeMotion(ScriptCallContext& call)
{
    Split(call, MotionOf(Script(call), call.ArgInt32(2)));
    return true;
}

bool SetModelNodeMotionBgResource(ScriptCallContext& call)
{
    if (Script(call) != nullptr)
        Split(call, MotionOf(StageEventScript(), call.ArgInt32(2)));
    return true;
}

// A script that waits for its object's motion to end keeps waiting when the object is gone.
bool IsModelMotionRunState(ScriptCallContext& call)
{
    ScriptModelObject* object = Object(call);
    call.SetResultInt32(object == nullptr || object->IsMotionPlaying() ? 1 : 0);
    return true;
}

bool AttachBgMotion(ScriptCallContext&)
{
    return true;
}

bool SetModelPos(ScriptCallContext& call)
{
    if (ScriptModelObject* object = LoadedObject(call))
        object->position = {call.ArgFloat(2), call.ArgFloat(3), call.ArgFloat(4)};
    return true;
}

bool SetModelRot(ScriptCallContext& call)
{
    if (ScriptModelObject* object = LoadedObject(call))
        object->rotation = {call.ArgFloat(2), call.ArgFloat(3), call.ArgFloat(4)};
    return true;
}

bool SetModelAlpha(ScriptCallContext& call)
{
    ScriptModelObject* object = LoadedObject(call);
    if (object != nullptr && object->model != nullptr)
        object->model->SetAlpha(true, call.ArgInt32(2), kAlphaBlendMode);
    return true;
}

bool SetModelVisible(ScriptCallContext& call)
{
    if (ScriptModelObject* object = Object(call))
        object->visible = call.ArgFloat(2) != 0.0f ? 1 : 0;
    return true;
}

bool SetModelNodeVisible(ScriptCallContext& call)
{
    ScriptModelObject* object = Object(call);
    if (object == nullptr || object->model == nullptr || object->model->firstRoot == nullptr)
        return true;
    char name[ScriptModelObject::kNodeNameSize] = {};
    call.CopyArgText(2, name, sizeof name);
    if (name[0] == '\0')
        return true;
    if (ModelNode* node = ModelNode::FindByKey(object->model->firstRoot, PackNodeName(name), true))
        node->visible = call.ArgFloat(3) != 0.0f ? 1 : 0;
    return true;
}

ManagedActor* EntryActor(int32_t entry)
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->GetCmnObjActor(entry) : nullptr;
}

bool PlayMotion(ScriptCallContext& call)
{
    if (ManagedActor* actor = EntryActor(call.ArgInt32(0)))
        actor->PlayMotion(call.ArgInt32(1), call.ArgInt32(2) != 0, 0, false, kCharacterMotionBlend);
    return true;
}

bool IsPlayMotion(ScriptCallContext& call)
{
    auto* actor = dynamic_cast<Actor*>(EntryActor(call.ArgInt32(0)));
    Model* model = actor != nullptr ? actor->GetModel() : nullptr;
    call.SetResultInt32(model != nullptr && model->IsMotionPlaying(0) ? 1 : 0);
    return true;
}

constexpr uint8_t kNodeMotion[] = {I, I, I, I, S};
constexpr uint8_t kPlace[] = {I, I, F, F, F};
constexpr uint8_t kNodeVisible[] = {I, I, S, I};

constexpr ScriptCommandInfo kModelRows[] = {
    {I, 2, "IsModelMotionRunState", kTwoInts, IsModelMotionRunState},
    {I, 4, "SetModelMotion", kFourInts, SetModelMotion},
    {I, 4, "SetModelMotionBgResource", kFourInts, SetModelMotionBgResource},
    {I, 5, "SetModelNodeMotion", kNodeMotion, SetModelNodeMotion},
    {I, 5, "SetModelNodeMotionBgResource", kNodeMotion, SetModelNodeMotionBgResource},
    {I, 5, "SetModelRot", kPlace, SetModelRot},
    {I, 5, "SetModelPos", kPlace, SetModelPos},
    {I, 3, "SetModelAlpha", kThreeInts, SetModelAlpha},
    {I, 2, "SetModel", kTwoInts, SetModel},
    {I, 2, "SetModelBgResource", kTwoInts, SetModelBgResource},
    {I, 0, "AttachBgMotion", nullptr, AttachBgMotion},
    {I, 3, "PlayMotion", kThreeInts, PlayMotion},
    {I, 1, "IsPlayMotion", kOneInt, IsPlayMotion},
    {I, 3, "SetModelVisible", kThreeInts, SetModelVisible},
    {I, 4, "SetModelNodeVisible", kNodeVisible, SetModelNodeVisible},
};

} // namespace

ScriptCommandRows ScriptModelCommands()
{
    return kModelRows;
}

// The non-player-character commands: registering characters in the actor manager's common-object table
// (the manager spawns them later, or at once when their appear flag is 1), placing them and setting their
// life, playing their motions, hanging script models on their nodes, deleting and releasing them, the dead
// counter, and the NPC resource list a running stage loads on a script's request. Entry numbers come from
// scripts: outside the table they name nothing. Without an actor manager the registrations register
// nothing and set no result.
#include <cmath>
#include <cstring>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/ScriptActorAccess.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptModelObject.h"

namespace {

using namespace script_args;

constexpr uint32_t kNpcNameBytes = 32;
constexpr uint32_t kNpcNodeNameBytes = 16;
constexpr float kNpcAppearRange = 500.0f;
constexpr float kNpcVanishRange = 150.0f;
constexpr int32_t kTutorialBehaviour = 2;
constexpr int32_t kTutorialDownBehaviour = 8;
// The heads-up display's state in which the dead counter may be read.
constexpr int32_t kCounterDisplayState = 4;

// The character's name argument; an empty one registers as no name ("NULL").
struct NpcName {
    NpcName(const ScriptCallContext& call, uint32_t arg) { call.CopyArgText(arg, text, sizeof text); }
    const char* Get() const { return text[0] != '\0' ? text : nullptr; }
    char text[kNpcNameBytes] = {};
};

Vec3 NpcYawed(const ScriptCallContext& call, uint32_t arg)
{
    return {0.0f, call.ArgFloat(arg), 0.0f};
}

// --- registration; each form reads its arguments after variant (0), type (1) and parameter (2) ---

int32_t RegisterPlain(ActorManager& m, const ScriptCallContext& c)
{
    return m.AddCmnObj(c.ArgInt32(0), c.ArgInt32(1), c.ArgInt32(2), ScriptArgVec3(c, 3), NpcYawed(c, 6),
                       c.ArgInt32(7), 0);
}

int32_t RegisterNoCollision(ActorManager& m, const ScriptCallContext& c)
{
    return m.AddCmnObj(c.ArgInt32(0), c.ArgInt32(1), c.ArgInt32(2), ScriptArgVec3(c, 3), ScriptArgVec3(c, 6),
                       c.ArgInt32(9), 1);
}

int32_t RegisterWithRange(ActorManager& m, const ScriptCallContext& c)
{
    return m.AddCmnObjWithRange(c.ArgInt32(0), c.ArgInt32(1), c.ArgInt32(2), ScriptArgVec3(c, 3), NpcYawed(c, 6),
                                c.ArgInt32(7), c.ArgInt32(8), c.ArgFloat(9), c.ArgFloat(10));
}

int32_t RegisterWithExtra(ActorManager& m, const ScriptCallContext& c)
{
    const int32_t index = RegisterWithRange(m, c);
    if (index >= 0)
        m.cmnObjs[index].eventBit = c.ArgInt32(11);
    return index;
}

int32_t RegisterNamed(ActorManager& m, const ScriptCallContext& c)
{
    const NpcName name(c, 12);
    return m.AddCmnObjNamedShort(c.ArgInt32(0), c.ArgInt32(1), c.ArgInt32(2), ScriptArgVec3(c, 3), NpcYawed(c, 6),
                                 c.ArgInt32(7), c.ArgInt32(8), c.ArgFloat(9), c.ArgFloat(10), c.ArgInt32(11),
                                 name.Get(), 0);
}

int32_t RegisterNamedLife(ActorManager& m, const ScriptCallContext& c)
{
    const NpcName name(c, 12);
    return m.AddCmnObjNamedLife(c.ArgInt32(0), c.ArgInt32(1), c.ArgInt32(2), ScriptArgVec3(c, 3), NpcYawed(c, 6),
                                c.ArgInt32(7), c.ArgInt32(8), c.ArgFloat(9), c.ArgFloat(10), c.ArgInt32(11),
                                name.Get(), 0, c.ArgFloat(13), c.ArgInt32(14));
}

int32_t RegisterNamedGroupA(ActorManager& m, const ScriptCallContext& c)
{
    const NpcName name(c, 12);
    return m.AddCmnObjNamed(c.ArgInt32(0), c.ArgInt32(1), c.ArgInt32(2), ScriptArgVec3(c, 3), NpcYawed(c, 6),
                            c.ArgInt32(7), c.ArgInt32(8), c.ArgFloat(9), c.ArgFloat(10), c.ArgInt32(11), name.Get(),
                            0, c.ArgFloat(13), c.ArgInt32(14), c.ArgInt32(15));
}

int32_t RegisterNamedGroupB(ActorManager& m, const ScriptCallContext& c)
{
    const NpcName name(c, 12);
    return m.AddCmnObjNamed2(c.ArgInt32(0), c.ArgInt32(1), c.ArgInt32(2), ScriptArgVec3(c, 3), NpcYawed(c, 6),
                             c.ArgInt32(7), c.ArgInt32(8), c.ArgFloat(9), c.ArgFloat(10), c.ArgInt32(11),
                             name.Get(), 0, c.ArgFloat(13), c.ArgInt32(14), c.ArgInt32(15));
}

// The tutorial's characters take no parameter argument; they hold the grunts back once placed.
template <int32_t Behaviour>
int32_t RegisterTutorial(ActorManager& m, const ScriptCallContext& c)
{
    const NpcName name(c, 6);
    const int32_t index =
        m.AddCmnObjNamedLife(c.ArgInt32(0), c.ArgInt32(1), 1, ScriptArgVec3(c, 2), NpcYawed(c, 5), 0, Behaviour,
                             kNpcAppearRange, kNpcVanishRange, -1, name.Get(), 0, c.ArgFloat(7), c.ArgInt32(8));
    m.enemyActionFlag = 0.0f;
    return index;
}

template <int32_t (*Register)(ActorManager&, const ScriptCallContext&)>
bool NpcRegistration(ScriptCallContext& call)
{
    if (ActorManager* manager = ScriptActors())
        call.SetResultInt32(Register(*manager, call));
    return true;
}

// Ten entries: one at (x, z), six on a ring of radius s turned by 30 degrees from the yaw, three on a ring
// of radius 4s/sqrt(3) at the yaw. Sets no result.
bool SetNpcInitDatForSM03(ScriptCallContext& call)
{
    ActorManager* manager = ScriptActors();
    if (manager == nullptr)
        return true;
    const Vec3 centre = ScriptArgVec3(call, 3);
    const float yaw = call.ArgFloat(6);
    const float spacing = call.ArgFloat(8);
    const float outer = 4.0f * spacing / std::sqrt(3.0f);
    for (int32_t i = 0; i < 10; ++i) {
        float radius = 0.0f;
        float angle = 0.0f;
        if (i >= 1 && i <= 6) {
            radius = spacing;
            angle = float(i - 1) * (kPi / 3.0f) + yaw + kPi / 6.0f;
        } else if (i >= 7) {
            radius = outer;
            angle = float(i - 7) * (kTwoPi / 3.0f) + yaw;
        }
        angle = WrapAngle(angle);
        const Vec3 at = {centre.x + radius * std::sin(angle), centre.y, centre.z + radius * std::cos(angle)};
        manager->AddCmnObj(call.ArgInt32(0), call.ArgInt32(1), call.ArgInt32(2), at, {0.0f, yaw, 0.0f},
                           call.ArgInt32(7), 0);
    }
    return true;
}

// --- placing, life and motions ---

bool SetNpcPosRot(ScriptCallContext& call)
{
    if (Actor* actor = ScriptEntryActor(call.ArgInt32(0))) {
        actor->SetPositionOnGround(ScriptArgVec3(call, 1), 1);
        actor->SetRotation(call.ArgFloat(4), call.ArgFloat(5), call.ArgFloat(6));
    }
    return true;
}

bool SetNpcHp(ScriptCallContext& call)
{
    Actor* actor = ScriptEntryActor(call.ArgInt32(0));
    if (actor == nullptr)
        return true;
    const float life = call.ArgFloat(1);
    actor->life = life > actor->maxLife ? actor->maxLife : life > 0.0f ? life : 0.0f;
    return true;
}

// Type-addressed: the first entry of that type, used or free.
bool NpcPlayMotion(ScriptCallContext& call)
{
    if (ActorManager* manager = ScriptActors())
        manager->SetCmnObjMotion(call.ArgInt32(0), call.ArgInt32(1), call.ArgInt32(2) != 0);
    return true;
}

bool IsNpcPlayMotion(ScriptCallContext& call)
{
    const ActorManager* manager = ScriptActors();
    Actor* actor = manager != nullptr ? dynamic_cast<Actor*>(manager->FindCmnObjByKey(call.ArgInt32(0))) : nullptr;
    call.SetResultInt32(actor != nullptr && actor->IsMotionPlaying() ? 1 : 0);
    return true;
}

// The node of the entry actor's model named by argument arg; null without one.
ModelNode* NpcNode(const ScriptCallContext& call, int32_t entry, uint32_t arg)
{
    Actor* actor = ScriptEntryActor(entry);
    if (actor == nullptr || actor->model == nullptr)
        return nullptr;
    char node[kNpcNodeNameBytes] = {};
    call.CopyArgText(arg, node, sizeof node);
    return actor->model->FindNodeByName(node);
}

// The script id (0 the caller) must name a live instance and the model id a loaded script model.
bool SetModelNpcAttach(ScriptCallContext& call)
{
    if (ScriptInstance::FindById(call.ArgInt32(0) != 0 ? call.ArgInt32(0) : CurrentScriptId) == nullptr)
        return true;
    ScriptModelObject* object = FindScriptModel(call.ArgInt32(1));
    if (object == nullptr || object->state != kScriptModelOwn || object->model == nullptr)
        return true;
    if (ModelNode* node = NpcNode(call, call.ArgInt32(2), 3)) {
        ModelNode::DetachModel(node);
        ModelNode::AttachModel(node, object->model);
    }
    return true;
}

bool SetModelNpcDetach(ScriptCallContext& call)
{
    if (ScriptInstance::FindById(call.ArgInt32(0) != 0 ? call.ArgInt32(0) : CurrentScriptId) == nullptr)
        return true;
    if (ModelNode* node = NpcNode(call, call.ArgInt32(1), 2))
        ModelNode::DetachModel(node);
    return true;
}

bool NpcIgnored(ScriptCallContext&)
{
    return true;
}

// --- the NPC list, deleting and releasing ---

// Taken only while the stage is loaded and running; 0 and nothing changed otherwise.
bool NpcRslRead(ScriptCallContext& call)
{
    char name[StageManager::kNameChars] = {};
    call.CopyArgText(0, name, sizeof name);
    StageManager* manager = StageManager::Instance();
    call.SetResultInt32(manager != nullptr && manager->RequestNpcList(name) ? 1 : 0);
    return true;
}

// 1 while the stage's lists are loaded (the NPC list's own load has finished).
bool IsNpcRslRead(ScriptCallContext& call)
{
    const StageManager* manager = StageManager::Instance();
    call.SetResultInt32(manager != nullptr && manager->loadStep == kLoadDone ? 1 : 0);
    return true;
}

bool NpcDelete(ScriptCallContext& call)
{
    if (ActorManager* manager = ScriptActors())
        manager->DeleteActorById(call.ArgInt32(0));
    return true;
}

// Spawned actors stay; only their entries go.
bool AllClearNpcData(ScriptCallContext& call)
{
    ActorManager* manager = ScriptActors();
    if (manager != nullptr) {
        for (int32_t entry = 0; entry < manager->cmnObjCapacity; ++entry)
            manager->ResetCmnObjEntry(entry);
    }
    call.SetResultInt32(manager != nullptr ? 1 : 0);
    return true;
}

// Polled each frame until every actor has unloaded; the actors are deleted frames later.
bool AllNpcRelease(ScriptCallContext& call)
{
    ActorManager* manager = ScriptActors();
    call.SetResultInt32(manager == nullptr || manager->DestroyAllActors() ? 1 : 0);
    return true;
}

// --- the dead counter and the grunts' operate switch ---

bool SetNpcDeadCounter(ScriptCallContext& call)
{
    if (ActorManager* manager = ScriptActors())
        manager->npcDeadCounter = call.ArgInt32(0);
    return true;
}

bool ResetNpcDeadCounter(ScriptCallContext&)
{
    if (ActorManager* manager = ScriptActors())
        manager->npcDeadCounter = 0;
    return true;
}

// Read only in quiet play: at step 48, the stage settled and no fade running, and while the heads-up
// display shows its play state or a side mission runs.
bool GetNpcDeadCounter(ScriptCallContext& call)
{
    const ActorManager* manager = ScriptActors();
    if (manager == nullptr || !IsPlayReady(true))
        return true;
    const YbGameTask* main = MainTask::current;
    const bool displayReady = manager->hud != nullptr && manager->hud->State() == kCounterDisplayState;
    if (displayReady || (main != nullptr && main->sideMissionActive != 0))
        call.SetResultInt32(manager->npcDeadCounter);
    return true;
}

bool WaitNpcDead(ScriptCallContext& call)
{
    int32_t settled = 1;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (actor->lifeState == 2 || actor->lifeState == 3)
            settled = 0;
    }
    call.SetResultInt32(settled);
    return true;
}

// The actor manager's attack factor: 1 lets the grunts fight (down attacks and piling on), 0 holds them.
// Nothing without a manager.
bool SetGruntsOperate(ScriptCallContext& call)
{
    if (ActorManager* manager = ScriptActors())
        manager->enemyActionFlag = call.ArgInt32(0) != 0 ? 1.0f : 0.0f;
    return true;
}

constexpr uint8_t kNpcHpArgs[] = {I, F};
constexpr uint8_t kNpcPlaceArgs[] = {I, F, F, F, F, F, F};
constexpr uint8_t kRegister[] = {I, I, I, F, F, F, F, I};
constexpr uint8_t kRegisterNoCollision[] = {I, I, I, F, F, F, F, F, F, I};
constexpr uint8_t kRegisterFull[] = {I, I, I, F, F, F, F, I, I, F, F, I, S, F, I, I};
constexpr uint8_t kRegisterFormation[] = {I, I, I, F, F, F, F, I, F};
constexpr uint8_t kRegisterTutorial[] = {I, I, F, F, F, F, S, F, I};
constexpr uint8_t kNpcAttachArgs[] = {I, I, I, S};
constexpr uint8_t kNpcDetachArgs[] = {I, I, S};

constexpr ScriptCommandInfo kNpcRows[] = {
    {I, 0, "WaitNpcDead", nullptr, WaitNpcDead},
    {I, 2, "SetNpcHp", kNpcHpArgs, SetNpcHp},
    {I, 1, "SetNpcDeadCounter", kOneInt, SetNpcDeadCounter},
    {I, 1, "NpcDelete", kOneInt, NpcDelete},
    {I, 0, "ResetNpcDeadCounter", nullptr, ResetNpcDeadCounter},
    {I, 0, "GetNpcDeadCounter", nullptr, GetNpcDeadCounter},
    {I, 1, "NpcAttackFlag", kOneInt, SetGruntsOperate},
    {I, 0, "AllNpcRelease", nullptr, AllNpcRelease},
    {I, 7, "SetNpcPosRot", kNpcPlaceArgs, SetNpcPosRot},
    {I, 8, "SetNpcInitDat", kRegister, NpcRegistration<RegisterPlain>},
    {I, 10, "SetNpcInitDatNoCollision", kRegisterNoCollision, NpcRegistration<RegisterNoCollision>},
    {I, 11, "SetNpcInitDat2", kRegisterFull, NpcRegistration<RegisterWithRange>},
    {I, 12, "SetNpcInitDat3", kRegisterFull, NpcRegistration<RegisterWithExtra>},
    {I, 13, "SetNpcInitDat4", kRegisterFull, NpcRegistration<RegisterNamed>},
    {I, 15, "SetNpcInitDat5", kRegisterFull, NpcRegistration<RegisterNamedLife>},
    {I, 16, "SetNpcInitDat6", kRegisterFull, NpcRegistration<RegisterNamedGroupA>},
    {I, 16, "SetNpcInitDat7", kRegisterFull, NpcRegistration<RegisterNamedGroupB>},
    {I, 9, "SetNpcInitDatForSM03", kRegisterFormation, SetNpcInitDatForSM03},
    {I, 9, "SetNpcInitTuto", kRegisterTutorial, NpcRegistration<RegisterTutorial<kTutorialBehaviour>>},
    {I, 9, "SetNpcInitTutoDown", kRegisterTutorial, NpcRegistration<RegisterTutorial<kTutorialDownBehaviour>>},
    {I, 3, "NpcPlayMotion", kThreeInts, NpcPlayMotion},
    {I, 1, "IsNpcPlayMotion", kOneInt, IsNpcPlayMotion},
    {I, 1, "NpcRslRead", kOneText, NpcRslRead},
    {I, 0, "IsNpcRslRead", nullptr, IsNpcRslRead},
    {I, 4, "SetModelNpcAttach", kNpcAttachArgs, SetModelNpcAttach},
    {I, 3, "SetModelNpcDetach", kNpcDetachArgs, SetModelNpcDetach},
    {I, 0, "AllClearNpcData", nullptr, AllClearNpcData},
    {I, 1, "SetCityNpcVisible", kOneInt, NpcIgnored},
    {I, 1, "SetZakoNpcOperate", kOneInt, SetGruntsOperate},
};

} // namespace

ScriptCommandRows ScriptNpcCommands()
{
    return kNpcRows;
}

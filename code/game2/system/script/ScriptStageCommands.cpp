// The stage commands: scripts change stages behind the stage fade, poll the new stage until it is ready,
// leave a sub-mission's stage set, and read the stage's state. A change that is refused (another change
// or fade under way) answers 0 and changes nothing; scripts ask again on a later frame.
#include <cstring>

#include "game2/actor/Actor.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageNodeTasks.h"
#include "game2/stage/StageReady.h"
#include "game2/stage/StageTable.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptStageWorld.h"

namespace {

using namespace script_args;

// Stage names arrive in buffers of this size; the manager keeps 31 characters.
constexpr uint32_t kStageNameBuffer = 256;
// A sub-mission set is left only once the MAIN task plays past its set-up of the stage.
constexpr int32_t kPlayableFlowStep = 47;
// Stages whose sub-mission sets keep the bike where the player left it.
constexpr int32_t kBikeKeepingStages[] = {41, 46, 72};

// The defaults describe a plain change: both parameters -1 and all fade fields zero. A command
// overwrites just the fields its script arguments or its fixed settings cover, so SetStage and
// SetStage2 pass the struct untouched while SetStageParam replaces only the two parameters.
struct StageChange {
    int32_t parameterA = -1;
    int32_t parameterB = -1;
    int32_t fadeArgument = 0;
    int32_t fadeKind = 0;
    float fadeTime = 0.0f;
    int32_t fadeArgumentA = 0;
    int32_t fadeArgumentB = 0;
};

// Copies the fade fields into the manager's own request type and returns RequestStage's verdict
// unchanged; without a manager the change counts as refused. A field added to StageChange has no
// effect until it is also copied or passed here.
bool RequestChange(const char* name, int32_t startPoint, const StageChange& change)
{
    StageManager* manager = StageManager::Instance();
    if (manager == nullptr)
        return false;
    StageFadeRequest fade;
    fade.kind = change.fadeKind;
    fade.argument = change.fadeArgument;
    fade.time = change.fadeTime;
    fade.argumentA = change.fadeArgumentA;
    fade.argumentB = change.fadeArgumentB;
    return manager->RequestStage(name, startPoint, change.parameterA, change.parameterB, fade);
}

// Takes the name from argument 0 and the start point from argument 1, so a command built on this
// helper has to read its extras from argument 2 onward, as SetStage3 does for its fade kind.
bool ChangeByName(ScriptCallContext& call, const StageChange& change)
{
    // Zero-filled first, so the buffer still holds a terminated name should the copy leave it
    // untouched.
    char name[kStageNameBuffer] = {};
    call.CopyArgText(0, name, sizeof name);
    call.SetResultInt32(RequestChange(name, call.ArgInt32(1), change) ? 1 : 0);
    return true;
}

// Only rows of the stage table can be asked for: another index changes nothing and answers 0.
bool SetStage(ScriptCallContext& call)
{
    const StageTableRow* row = StageTableRowOf(call.ArgInt32(0));
    // The null test must stay ahead of row->name: an index without a row then never reaches the
    // manager.
    call.SetResultInt32(row != nullptr && RequestChange(row->name, call.ArgInt32(1), StageChange{}) ? 1 : 0);
    return true;
}

bool SetStage2(ScriptCallContext& call)
{
    return ChangeByName(call, StageChange{});
}

bool SetStage3(ScriptCallContext& call)
{
    StageChange change;
    change.fadeKind = call.ArgInt32(2);
    return ChangeByName(call, change);
}

bool SetStageParam(ScriptCallContext& call)
{
    StageChange change;
    change.parameterA = call.ArgInt32(2);
    change.parameterB = call.ArgInt32(3);
    return ChangeByName(call, change);
}

// Differs from SetStage2 only in the fixed fadeArgument of 1, which the script can't influence.
bool StartBossInfoSetStage(ScriptCallContext& call)
{
    StageChange change;
    change.fadeArgument = 1;
    return ChangeByName(call, change);
}

// The fade time comes from the script while fadeArgumentB is fixed at 1. fadeArgumentA stays 0
// here; SetStage2BgmPause2 is the same change with that value taken from argument 3.
bool SetStage2BgmPause(ScriptCallContext& call)
{
    StageChange change;
    change.fadeTime = call.ArgFloat(2);
    change.fadeArgumentB = 1;
    return ChangeByName(call, change);
}

bool SetStage2BgmPause2(ScriptCallContext& call)
{
    StageChange change;
    change.fadeTime = call.ArgFloat(2);
    change.fadeArgumentA = call.ArgInt32(3);
    change.fadeArgumentB = 1;
    return ChangeByName(call, change);
}

// The current name is handed out only when loadStep equals kLoadDone, so a stage that is still
// loading is not named yet and the script gets the fallback text instead.
bool GetStage(ScriptCallContext& call)
{
    const StageManager* manager = StageManager::Instance();
    call.SetResultText(ScriptString(manager != nullptr && manager->loadStep == kLoadDone ? manager->currentName : ""));
    return true;
}

// Combines the manager's state with the player's. The player record is passed on only when
// PlayerReadiness reported success; otherwise IsStageReady gets null in its place, so an unfilled
// record is never judged.
bool StageIsLoad(ScriptCallContext& call)
{
    StageReadyPlayer player;
    ScriptStageWorld* world = GetScriptStageWorld();
    const bool hasPlayer = world != nullptr && world->PlayerReadiness(&player);
    call.SetResultInt32(IsStageReady(StageManager::Instance(), hasPlayer ? &player : nullptr) ? 1 : 0);
    return true;
}

bool AreaAllRelease(ScriptCallContext&)
{
    if (StageManager* manager = StageManager::Instance())
        manager->stage.RequestRebuild();
    return true;
}

// The save-point bytes' fourth, which the title's continue sets: a stage entered from a loaded game plays the
// save scene's end at its save point.
bool TestChangeStageFromLoadProcess(ScriptCallContext& call)
{
    const YbGameTask* main = MainTask::current;
    // The byte is read and not cleared, so repeated calls give the same answer until other code
    // changes it.
    call.SetResultInt32(main != nullptr ? main->savePointRequest[3] : 0);
    return true;
}

// Passes the world's byte on as it is. Without a world the answer is 0, which a script can't tell
// from a byte that is 0; IsPcStageTerm works the same way for the torn-down byte.
bool IsPcStageSetUp(ScriptCallContext& call)
{
    ScriptStageWorld* world = GetScriptStageWorld();
    call.SetResultInt32(world != nullptr ? world->PlayerStageSetUpByte() : 0);
    return true;
}

bool IsPcStageTerm(ScriptCallContext& call)
{
    ScriptStageWorld* world = GetScriptStageWorld();
    call.SetResultInt32(world != nullptr ? world->PlayerStageTornDownByte() : 0);
    return true;
}

// The value is kept on the MAIN task, so a call made while that task does not exist is lost rather
// than remembered for later.
bool SetLoadingWallType(ScriptCallContext& call)
{
    if (YbGameTask* main = MainTask::current)
        main->loadingWallType = call.ArgInt32(0);
    return true;
}

bool CheckRegion(ScriptCallContext& call)
{
    call.SetResultInt32(2);
    return true;
}

// Ends the sub-mission; once it has ended, the named stage is the next one. The result is the end's.
bool LeaveSubMissionSet(ScriptCallContext& call, bool noFade)
{
    char name[kStageNameBuffer] = {};
    call.CopyArgText(0, name, sizeof name);
    ScriptStageWorld* world = GetScriptStageWorld();
    // Ending the sub-mission comes first because it can be refused: a refusal then leaves the
    // manager's next stage as it was, and the script may repeat the command with nothing to undo.
    const bool ended = world != nullptr && world->EndSubMissionScript();
    if (ended) {
        if (StageManager* manager = StageManager::Instance())
            manager->SetNextStage(name, call.ArgInt32(1), noFade);
    }
    call.SetResultInt32(ended ? 1 : 0);
    // The script reads the outcome from the result set above; this return value is for the two
    // calling commands, which do their own follow-up work only after a successful end.
    return ended;
}

// Leaves with noFade false and puts up the loading mark itself. The mark is touched only after a
// successful end, so a refused call changes nothing on screen.
bool DeleteSubMissionStageSet(ScriptCallContext& call)
{
    if (LeaveSubMissionSet(call, false)) {
        TransitionLoadingMark().shown = 1;
        TransitionLoadingMark().complement = 0;
    }
    return true;
}

// Leaves with noFade true and then has the world store the player's place. The bike's place is
// included only on the stages listed in kBikeKeepingStages: stage index 46 sets bikeToo, 45 does
// not.
bool DeleteSubMissionStageSetPcPosStore(ScriptCallContext& call)
{
    if (LeaveSubMissionSet(call, true)) {
        const StageManager* manager = StageManager::Instance();
        // Without a manager the index is -1, which matches no listed stage, so only the player's
        // place is stored.
        const int32_t stage = manager != nullptr ? manager->stageIndex : -1;
        bool bikeToo = false;
        for (int32_t keeping : kBikeKeepingStages)
            bikeToo = bikeToo || stage == keeping;
        // No null test is needed: LeaveSubMissionSet returns true only after it has called through
        // this same world.
        GetScriptStageWorld()->StorePlayerPlace(bikeToo);
    }
    return true;
}

// The answer is inverted with respect to readiness: 1 while the leaving is still under way, 0 once
// the new stage can be played. A missing manager or MAIN task also gives 1, so a polling script
// keeps waiting.
bool IsDeleteSubMissionStageSet(ScriptCallContext& call)
{
    const StageManager* manager = StageManager::Instance();
    const YbGameTask* main = MainTask::current;
    // All conditions must hold on the same call, and the null tests stand before the members they
    // protect. The step test is strict: 47 still counts as busy and 48 is the first step that
    // passes.
    const bool playable = manager != nullptr && manager->nextStagePending == 0 && manager->loadStep == kLoadDone &&
                          main != nullptr && main->mode == YbGameTask::kModePlay && main->step > kPlayableFlowStep &&
                          manager->IsStageSettled() && !IsScreenFadeOutBusy(-1) && !IsScreenFadeInBusy(-1, false);
    call.SetResultInt32(playable ? 0 : 1);
    return true;
}

// --- common objects of the stage, named by object number and stage name ---

constexpr uint32_t kCmnObjName = 32;
// LifeState values at which PlayStgCmnObjMotion leaves the object alone.
constexpr int32_t kDying = 2, kDead = 3;
// Values of PlayStgCmnObjMotion's third script argument; with another value the object is spawned
// but nothing is played on it.
constexpr int32_t kDamageReaction = 1, kMotionReaction = 2;
// Equal to kMotionReaction in number only: that one is compared with the script's argument, this
// one is the motion passed to PlayMotion.
constexpr int32_t kReactionMotion = 2;

// The object number and the stage name form one key: the spawn and index lookups below take both
// together.
struct CmnObjName {
    int32_t objectNumber;
    char stage[kCmnObjName];
};

// Reads two neighbouring arguments, the number at "at" and the stage name right after it. With at
// = 0 a command's own extras begin at argument 2; RegistSyncAppearStgCmnObj2Zako passes 1 because
// its argument 0 is an entry index, so the name occupies 1 and 2.
CmnObjName CmnObjOf(ScriptCallContext& call, uint32_t at)
{
    CmnObjName name{call.ArgInt32(at), {}};
    call.CopyArgText(at + 1, name.stage, sizeof name.stage);
    return name;
}

ManagedActor* SpawnCmnObj(const CmnObjName& name)
{
    ActorManager* actors = ActorManager::Instance();
    return actors != nullptr ? actors->SpawnCmnObj(name.objectNumber, name.stage) : nullptr;
}

// One test covers two cases, since dynamic_cast of a null pointer gives null: no object was
// spawned, or the object is no Actor. The answer is 1 in those cases too, so it doesn't tell
// whether the code was stored.
bool SetStageSetCmnObjDropItem(ScriptCallContext& call)
{
    // Only characters carry a drop-item code.
    if (auto* actor = dynamic_cast<Actor*>(SpawnCmnObj(CmnObjOf(call, 0))))
        actor->dropItemId = call.ArgInt32(2);
    call.SetResultInt32(1);
    return true;
}

bool PlayStgCmnObjMotion(ScriptCallContext& call)
{
    ManagedActor* actor = SpawnCmnObj(CmnObjOf(call, 0));
    // Dying and dead objects are turned away before the kind is read, so they receive neither the
    // damage nor the motion.
    if (actor == nullptr || actor->LifeState() == kDying || actor->LifeState() == kDead)
        return true;
    const int32_t kind = call.ArgInt32(2);
    if (kind == kDamageReaction) {
        // One point of damage from yaw -pi/2.
        if (auto* character = dynamic_cast<Actor*>(actor))
            character->ReceiveDamage(1.0f, 0, 0, 0, 0.0f, 0, Vec3{-1.0f, 0.0f, 0.0f}, false, nullptr);
    } else if (kind == kMotionReaction) {
        // Unlike the damage reaction, this needs no Actor: PlayMotion is called on the
        // ManagedActor itself.
        actor->PlayMotion(kReactionMotion, false, 0, false, 0.1f);
    }
    return true;
}

// Only looks the object up and does not spawn it first, so clearing an object never brings it into
// being.
bool ClearStageSetCmnObj(ScriptCallContext& call)
{
    const CmnObjName name = CmnObjOf(call, 0);
    ActorManager* actors = ActorManager::Instance();
    const int32_t entry = actors != nullptr ? actors->FindCmnObjIndex(name.objectNumber, name.stage) : -1;
    // A missing manager was turned into -1 above, so a non-negative entry also proves that actors
    // is not null.
    if (entry >= 0)
        actors->DeleteActorById(entry);
    return true;
}

// The entry's object and the named one both appear; only when both exist does the first carry the
// second's entry as its companion.
bool RegistSyncAppearStgCmnObj2Zako(ScriptCallContext& call)
{
    ActorManager* actors = ActorManager::Instance();
    if (actors == nullptr)
        return true;
    ManagedActor* first = actors->SpawnCmnObjByIndex(call.ArgInt32(0));
    const CmnObjName name = CmnObjOf(call, 1);
    // The entry index is looked up separately instead of using SpawnCmnObj, because
    // AttachCompanionObject needs the index and not the object.
    const int32_t companionEntry = actors->FindCmnObjIndex(name.objectNumber, name.stage);
    ManagedActor* companion = companionEntry >= 0 ? actors->SpawnCmnObjByIndex(companionEntry) : nullptr;
    if (first != nullptr && companion != nullptr)
        first->AttachCompanionObject(companionEntry);
    return true;
}

bool MoveStageCmnObj(ScriptCallContext& call)
{
    const CmnObjName name = CmnObjOf(call, 0);
    ActorManager* actors = ActorManager::Instance();
    const int32_t entry = actors != nullptr ? actors->FindCmnObjIndex(name.objectNumber, name.stage) : -1;
    if (entry < 0)
        return true;
    // Scripts give the translation in arguments 2 to 4 and the rotation in 5 to 7, but
    // CreateForActor takes the rotation first. Both are Vec3, so the compiler would not notice a
    // swap.
    const Vec3 translation{call.ArgFloat(2), call.ArgFloat(3), call.ArgFloat(4)};
    const Vec3 rotation{call.ArgFloat(5), call.ArgFloat(6), call.ArgFloat(7)};
    QeStageNodeAnimTask::CreateForActor(entry, rotation, translation, call.ArgInt32(8));
    return true;
}

// Argument types in the order scripts pass them. A list must have as many entries as its row's
// count below and match the indices its handler reads: kCmnObjMove has nine, and MoveStageCmnObj
// reads arguments 0 to 8.
constexpr uint8_t kIndexStart[] = {I, I};
constexpr uint8_t kNameStart[] = {S, I};
constexpr uint8_t kNameStartKind[] = {S, I, I};
constexpr uint8_t kNameStartParams[] = {S, I, I, I};
constexpr uint8_t kNameStartTime[] = {S, I, F};
constexpr uint8_t kNameStartTimeArg[] = {S, I, F, I};
constexpr uint8_t kCmnObjInt[] = {I, S, I};
constexpr uint8_t kCmnObj[] = {I, S};
constexpr uint8_t kEntryCmnObj[] = {I, I, S};
constexpr uint8_t kCmnObjMove[] = {I, S, F, F, F, F, F, F, I};

// Ties each script-visible name to its argument list and handler. The first column differs for
// GetStage alone, the one command here that answers with SetResultText; commands without arguments
// have count 0 and no list.
constexpr ScriptCommandInfo kStageRows[] = {
    {I, 2, "SetStage", kIndexStart, SetStage},
    {I, 2, "SetStage2", kNameStart, SetStage2},
    {I, 3, "SetStage3", kNameStartKind, SetStage3},
    {I, 4, "SetStageParam", kNameStartParams, SetStageParam},
    {I, 2, "StartBossInfoSetStage", kNameStart, StartBossInfoSetStage},
    {I, 3, "SetStage2BgmPause", kNameStartTime, SetStage2BgmPause},
    {I, 4, "SetStage2BgmPause2", kNameStartTimeArg, SetStage2BgmPause2},
    {S, 0, "GetStage", nullptr, GetStage},
    {I, 0, "StageIsLoad", nullptr, StageIsLoad},
    {I, 0, "AreaAllRelease", nullptr, AreaAllRelease},
    {I, 0, "TestChangeStageFromLoadProcess", nullptr, TestChangeStageFromLoadProcess},
    {I, 0, "IsPcStageSetUp", nullptr, IsPcStageSetUp},
    {I, 0, "IsPcStageTerm", nullptr, IsPcStageTerm},
    {I, 1, "SetLoadingWallType", kOneInt, SetLoadingWallType},
    {I, 0, "CheckRegion", nullptr, CheckRegion},
    {I, 2, "DeleteSubMissionStageSet", kNameStart, DeleteSubMissionStageSet},
    {I, 2, "DeleteSubMissionStageSetPcPosStore", kNameStart, DeleteSubMissionStageSetPcPosStore},
    {I, 0, "IsDeleteSubMissionStageSet", nullptr, IsDeleteSubMissionStageSet},
    {I, 3, "SetStageSetCmnObjDropItem", kCmnObjInt, SetStageSetCmnObjDropItem},
    {I, 3, "PlayStgCmnObjMotion", kCmnObjInt, PlayStgCmnObjMotion},
    {I, 2, "ClearStageSetCmnObj", kCmnObj, ClearStageSetCmnObj},
    {I, 3, "RegistSyncAppearStgCmnObj2Zako", kEntryCmnObj, RegistSyncAppearStgCmnObj2Zako},
    {I, 9, "MoveStageCmnObj", kCmnObjMove, MoveStageCmnObj},
};

} // namespace

// The handlers above have internal linkage, so other code reaches them only through these rows.
ScriptCommandRows ScriptStageCommands()
{
    return kStageRows;
}

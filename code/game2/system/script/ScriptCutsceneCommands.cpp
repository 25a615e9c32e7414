// The cut-scene commands: story events start cut-scenes, chain them into a stage change, a scenario change
// or further cut-scenes, play movies and ask for the staff roll. A refused start changes nothing and
// answers 0; the chain commands store their values and answer 1 whatever the start did.
#include <cstring>

#include "game2/stage/StageManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptStageWorld.h"
#include "game2/system/ybdemo/DemoStarter.h"
#include "game2/system/util/FixedText.h"

namespace {

using namespace script_args;

// Size in bytes of the local arrays most commands here read their names into. The arrays start
// zeroed, and sizeof passes the same bound to CopyArgText, so changing this constant changes both.
constexpr uint32_t kCutsceneNameBuffer = 64;
// StartDemo and StartDemoParam alone read the cut-scene name into this larger array.
constexpr uint32_t kLongNameBuffer = 256;
// Goes into the main task's step once PlayMovie's fade has been accepted, and is not used before
// that.
constexpr int32_t kMovieFlowStep = 92;
constexpr int32_t kScenarioFade = 7;
// Values for Start's chainMode, which say how chainValue is meant: kChainNext takes the number of
// the following cut-scene, kChainScenario a scenario number or -1, kChainStaffRoll -1. Starts
// without a chain pass -1 for both.
constexpr int32_t kChainNext = 3, kChainScenario = 0, kChainStaffRoll = 2;

// A decimal number in text: leading blanks and one sign, then digits up to the first other character;
// 0 without digits. Values past the int32 range stop at its ends.
int32_t DecimalOf(const char* text)
{
    // Blanks are skipped before the sign only, so "- 5" stops at the blank after the sign and
    // gives 0, while " -5x" gives -5.
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' || *text == '\v')
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    int64_t value = 0;
    // Once value has passed 2147483648 further digits are read but not added. The largest product
    // is therefore 2147483648 * 10 + 9, which fits an int64 however long the text is, and value
    // stays out of range for the clamp below.
    for (; *text >= '0' && *text <= '9'; ++text)
        if (value <= int64_t(INT32_MAX) + 1)
            value = value * 10 + (*text - '0');
    if (negative)
        value = -value;
    // The clamp comes after the sign is applied, so "-2147483648" is kept exactly and
    // "99999999999" gives 2147483647.
    return int32_t(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

// Every cut-scene start in these commands goes through here, so that each caller has to state all
// seven values. True means the start was accepted; callers that owe the script an answer or have a
// follow-up to store must look at it.
bool Start(const char* name, int32_t fadeKind, int32_t value, int32_t chainMode, int32_t chainValue, int32_t bossInfo,
           int32_t loadingMark)
{
    DemoStartArgs args;
    args.name = name;
    args.fadeKind = fadeKind;
    args.value = value;
    args.chainMode = chainMode;
    args.chainValue = chainValue;
    args.bossInfo = bossInfo;
    args.loadingMark = loadingMark;
    return StartDemoIfPresent(args);
}

// Without a stage manager the request is dropped silently. StartThenStage calls this after an
// accepted start only, so a refused cut-scene cannot leave a stage change behind.
void NextStage(const char* stage, int32_t startPoint)
{
    if (StageManager* manager = StageManager::Instance())
        manager->SetNextStage(stage, startPoint, false);
}

// Sets no result, so a script cannot learn from this command whether the start was refused.
bool StartDemo(ScriptCallContext& call)
{
    char demo[kLongNameBuffer] = {};
    call.CopyArgText(0, demo, sizeof demo);
    Start(demo, 0, 0, -1, -1, 0, 1);
    return true;
}

// Arguments 1 and 2 replace the fade kind and value that StartDemo fixes at 0. Like StartDemo it
// reports no refusal.
bool StartDemoParam(ScriptCallContext& call)
{
    char demo[kLongNameBuffer] = {};
    call.CopyArgText(0, demo, sizeof demo);
    Start(demo, call.ArgInt32(1), call.ArgInt32(2), -1, -1, 0, 1);
    return true;
}

// Polled by scripts. It also answers 1 when no starter or no starter task exists, so a wait on it
// ends even if the cut-scene never began. The null test has to come first, as the other two go
// through the pointer.
bool IsDemoEnd(ScriptCallContext& call)
{
    DemoStarter* starter = GetDemoStarter();
    call.SetResultInt32(starter == nullptr || !starter->TaskExists() || starter->IsIdle() ? 1 : 0);
    return true;
}

// The cut-scene, then the stage its end leads to: name, stage, start point at 0, 1, 2; a and b (when
// given) at aAt and aAt + 1.
bool StartThenStage(ScriptCallContext& call, int32_t fadeKind, int32_t value, int32_t chainMode, int32_t bossInfo,
                    int32_t aAt)
{
    char demo[kCutsceneNameBuffer] = {}, stage[kCutsceneNameBuffer] = {};
    call.CopyArgText(0, demo, sizeof demo);
    call.CopyArgText(1, stage, sizeof stage);
    // aAt 0 means the row has no such arguments and the caller's fadeKind and value are used. With
    // aAt 3 the fade kind is argument 3 and the value argument 4, and the caller's two values are
    // ignored.
    const int32_t kind = aAt > 0 ? call.ArgInt32(uint32_t(aAt)) : fadeKind;
    const int32_t v = aAt > 0 ? call.ArgInt32(uint32_t(aAt) + 1) : value;
    const bool accepted = Start(demo, kind, v, chainMode, -1, bossInfo, 1);
    if (accepted)
        NextStage(stage, call.ArgInt32(2));
    call.SetResultInt32(accepted ? 1 : 0);
    return true;
}

bool StartDemoSetStage2(ScriptCallContext& call)
{
    return StartThenStage(call, 0, 0, -1, 0, 0);
}

// The row has five arguments, so aAt is 3 and the two zeros before the chain mode are never used.
bool StartDemoParamSetStage2(ScriptCallContext& call)
{
    return StartThenStage(call, 0, 0, -1, 0, 3);
}

bool StartDemoBossResultSetStage2(ScriptCallContext& call)
{
    return StartThenStage(call, 1, 0, kChainScenario, 0, 0);
}

bool StartDemoBossResultParamSetStage2(ScriptCallContext& call)
{
    return StartThenStage(call, 0, 0, kChainScenario, 0, 3);
}

// The fourth argument is the value alone, with no fade kind before it. It is therefore read here
// and passed as value with aAt 0; an aAt of 3 would take it for the fade kind and read a fifth
// argument the row does not have.
bool StartBossInfoDemoSetStage(ScriptCallContext& call)
{
    return StartThenStage(call, 0, call.ArgInt32(3), -1, 1, 0);
}

// The start carries no chain; the scenario change is asked for through the manager's request, and
// only after acceptance, so a refused cut-scene does not change the scenario.
bool StartDemoScenarioChange(ScriptCallContext& call)
{
    char demo[kCutsceneNameBuffer] = {};
    call.CopyArgText(0, demo, sizeof demo);
    const bool accepted = Start(demo, kScenarioFade, 1, -1, -1, 0, 0);
    StageManager* manager = StageManager::Instance();
    if (accepted && manager != nullptr)
        manager->scenarioChangeRequest = 1;
    call.SetResultInt32(accepted ? 1 : 0);
    return true;
}

// Here the scenario number travels with the start as the chain value, so nothing is written to the
// manager and a refusal leaves nothing to undo.
bool StartDemoScenarioChange2(ScriptCallContext& call)
{
    char demo[kCutsceneNameBuffer] = {};
    call.CopyArgText(0, demo, sizeof demo);
    call.SetResultInt32(Start(demo, kScenarioFade, 1, kChainScenario, call.ArgInt32(1), 0, 0) ? 1 : 0);
    return true;
}

// Takes no arguments: the cut-scene name is fixed, and the chain mode leads on to the staff roll.
// The main task's save request is raised only if the start was accepted.
bool StartStaffRoll2(ScriptCallContext& call)
{
    const bool accepted = Start("500", 1, 1, kChainStaffRoll, -1, 0, 1);
    YbGameTask* main = MainTask::current;
    if (accepted && main != nullptr)
        main->lastSaveRequest = 1;
    call.SetResultInt32(accepted ? 1 : 0);
    return true;
}

// The stage the chain ends in goes to the manager's chain request; the cut-scene task sets the request
// itself when the chained cut-scene has played.
void StoreChainStage(const char* stage, int32_t startPoint)
{
    StageManager* manager = StageManager::Instance();
    if (manager == nullptr)
        return;
    CopyTerminatedText(manager->chainName, sizeof manager->chainName, stage);
    manager->chainValues[0] = startPoint;
    manager->chainValues[1] = -1;
}

// Argument order: cut-scene, next cut-scene, stage, start point, fade kind, value, then one more
// number for the main task. Argument 5 is used twice, as the first cut-scene's value and as
// demoStageArgA.
bool StartDemoToDemoSetStage(ScriptCallContext& call)
{
    char demo[kCutsceneNameBuffer] = {}, next[kCutsceneNameBuffer] = {}, stage[kCutsceneNameBuffer] = {};
    call.CopyArgText(0, demo, sizeof demo);
    call.CopyArgText(1, next, sizeof next);
    call.CopyArgText(2, stage, sizeof stage);
    // The chain value is a number, so the next cut-scene's name is parsed: "120" becomes 120, and
    // a name that does not start with digits becomes 0.
    Start(demo, call.ArgInt32(4), call.ArgInt32(5), kChainNext, DecimalOf(next), 0, 1);
    StoreChainStage(stage, call.ArgInt32(3));
    if (YbGameTask* main = MainTask::current) {
        main->demoStageArgA = call.ArgInt32(5);
        main->demoStageArgB = call.ArgInt32(6);
    }
    call.SetResultInt32(1);
    return true;
}

// The additional cut-scene name moves each later argument up by one compared with
// StartDemoToDemoSetStage: the start point is 4, the fade kind 5 and the value 6.
bool StartDemoToDemoToDemoSetStage(ScriptCallContext& call)
{
    char demo[kCutsceneNameBuffer] = {}, next[kCutsceneNameBuffer] = {}, third[kCutsceneNameBuffer] = {}, stage[kCutsceneNameBuffer] = {};
    call.CopyArgText(0, demo, sizeof demo);
    call.CopyArgText(1, next, sizeof next);
    call.CopyArgText(2, third, sizeof third);
    call.CopyArgText(3, stage, sizeof stage);
    Start(demo, call.ArgInt32(5), call.ArgInt32(6), kChainNext, DecimalOf(next), 0, 1);
    StoreChainStage(stage, call.ArgInt32(4));
    if (YbGameTask* main = MainTask::current) {
        main->demoStageArgA = call.ArgInt32(6);
        main->demoStageArgB = call.ArgInt32(7);
        main->demoStageArgC = call.ArgInt32(8);
        // The start itself can name only one follower, so the third cut-scene is left with the
        // main task, together with demoChain.
        main->secondCutscene = DecimalOf(third);
        main->demoChain = 1;
    }
    call.SetResultInt32(1);
    return true;
}

// Ends in a scenario instead of a stage, so StoreChainStage is not called. The row has texts only,
// which is why the fade, the value and both stage arguments are constants.
bool StartDemoToDemoToDemoScenarioChange(ScriptCallContext& call)
{
    char demo[kCutsceneNameBuffer] = {}, next[kCutsceneNameBuffer] = {}, scenario[kCutsceneNameBuffer] = {};
    call.CopyArgText(0, demo, sizeof demo);
    call.CopyArgText(1, next, sizeof next);
    call.CopyArgText(2, scenario, sizeof scenario);
    Start(demo, kScenarioFade, 1, kChainNext, DecimalOf(next), 0, 1);
    if (YbGameTask* main = MainTask::current) {
        main->scenarioChangeFlag = 1;
        main->scenarioNumber = DecimalOf(scenario);
        main->demoStageArgA = 1;
        main->demoStageArgB = 1;
    }
    call.SetResultInt32(1);
    return true;
}

void CopyName(char* to, uint32_t size, const char* from)
{
    CopyTerminatedText(to, size, from);
}

// Argument 0 is the fade kind, then come the movie and its subtitles. All requests wait for the
// fade: if it is refused or there is no manager, the flow step and the stored names stay as they
// were.
bool PlayMovie(ScriptCallContext& call)
{
    char movie[kCutsceneNameBuffer] = {}, subtitles[kCutsceneNameBuffer] = {};
    call.CopyArgText(1, movie, sizeof movie);
    call.CopyArgText(2, subtitles, sizeof subtitles);
    StageManager* manager = StageManager::Instance();
    StageFadeRequest fade;
    fade.kind = fade.overrideKind = call.ArgInt32(0);
    const bool started = manager != nullptr && manager->StartStageFade(fade);
    if (started) {
        manager->movieRequest = 1;
        if (YbGameTask* main = MainTask::current)
            main->step = kMovieFlowStep;
        // The names are copied into MainTask's static arrays because the local ones end with this
        // call.
        CopyName(MainTask::movieRequest, sizeof MainTask::movieRequest, movie);
        CopyName(MainTask::movieSubtitleRequest, sizeof MainTask::movieSubtitleRequest, subtitles);
    }
    call.SetResultInt32(started ? 1 : 0);
    return true;
}

bool CallStaffRoll(ScriptCallContext&)
{
    if (YbGameTask* main = MainTask::current)
        main->staffRollRequest = 1;
    return true;
}

// The staff roll is the game flow's to report: scripts always read 0.
bool TestStaffRoll(ScriptCallContext&)
{
    return true;
}

bool StartDemoMotelFaxSetStage(ScriptCallContext& call)
{
    call.SetResultInt32(1);
    return true;
}

bool StartDemoMotelInSetStage(ScriptCallContext&)
{
    return true;
}

// --- the player's sword-drawing and sword-sheathing scenes ---

bool CallDemoBattou(ScriptCallContext& call)
{
    ScriptStageWorld* world = GetScriptStageWorld();
    call.SetResultInt32(world != nullptr && world->CallSwordDraw() ? 1 : 0);
    return true;
}

// Passes the world's own number on unchanged, where the neighbouring commands reduce theirs to 0
// or 1.
bool IsCallDemoBattou(ScriptCallContext& call)
{
    ScriptStageWorld* world = GetScriptStageWorld();
    call.SetResultInt32(world != nullptr ? world->SwordDrawCalled() : 0);
    return true;
}

bool TestPauseCallDemoBattou(ScriptCallContext& call)
{
    ScriptStageWorld* world = GetScriptStageWorld();
    call.SetResultInt32(world != nullptr && world->SwordDrawWaiting() ? 1 : 0);
    return true;
}

bool ResumeCallDemoBattou(ScriptCallContext& call)
{
    ScriptStageWorld* world = GetScriptStageWorld();
    call.SetResultInt32(world != nullptr && world->ResumeSwordDraw() ? 1 : 0);
    return true;
}

bool CallDemoNoutou(ScriptCallContext& call)
{
    ScriptStageWorld* world = GetScriptStageWorld();
    call.SetResultInt32(world != nullptr && world->SheatheSword() ? 1 : 0);
    return true;
}

bool IsCallDemoNoutou(ScriptCallContext& call)
{
    ScriptStageWorld* world = GetScriptStageWorld();
    call.SetResultInt32(world != nullptr ? world->SwordSheatheCalled() : 0);
    return true;
}

bool CancelBattouNoutouDemo(ScriptCallContext&)
{
    if (ScriptStageWorld* world = GetScriptStageWorld())
        world->CancelSwordScenes();
    return true;
}

// Argument types in script order. The handlers read arguments by fixed position, so a list and the
// indices in its handler must change together.
constexpr uint8_t kText[] = {S};
constexpr uint8_t kTextIntInt[] = {S, I, I};
constexpr uint8_t kTextTextInt[] = {S, S, I};
constexpr uint8_t kTextTextIntIntInt[] = {S, S, I, I, I};
constexpr uint8_t kTextTextIntInt[] = {S, S, I, I};
constexpr uint8_t kChain[] = {S, S, S, I, I, I, I};
constexpr uint8_t kChain3[] = {S, S, S, S, I, I, I, I, I};
constexpr uint8_t kThreeTexts[] = {S, S, S};
constexpr uint8_t kMovie[] = {I, S, S};

// The number in each row equals the length of its type list, for example 7 for kChain, and is 0
// where the list is nullptr. Keep both in step when adding a row.
constexpr ScriptCommandInfo kCutsceneRows[] = {
    {I, 1, "StartDemo", kText, StartDemo},
    {I, 3, "StartDemoParam", kTextIntInt, StartDemoParam},
    {I, 0, "IsDemoEnd", nullptr, IsDemoEnd},
    {I, 3, "StartDemoSetStage2", kTextTextInt, StartDemoSetStage2},
    {I, 5, "StartDemoParamSetStage2", kTextTextIntIntInt, StartDemoParamSetStage2},
    {I, 3, "StartDemoBossResultSetStage2", kTextTextInt, StartDemoBossResultSetStage2},
    {I, 5, "StartDemoBossResultParamSetStage2", kTextTextIntIntInt, StartDemoBossResultParamSetStage2},
    {I, 4, "StartBossInfoDemoSetStage", kTextTextIntInt, StartBossInfoDemoSetStage},
    {I, 1, "StartDemoScenarioChange", kText, StartDemoScenarioChange},
    {I, 2, "StartDemoScenarioChange2", kTextInt, StartDemoScenarioChange2},
    {I, 0, "StartStaffRoll2", nullptr, StartStaffRoll2},
    {I, 7, "StartDemoToDemoSetStage", kChain, StartDemoToDemoSetStage},
    {I, 9, "StartDemoToDemoToDemoSetStage", kChain3, StartDemoToDemoToDemoSetStage},
    {I, 3, "StartDemoToDemoToDemoScenarioChange", kThreeTexts, StartDemoToDemoToDemoScenarioChange},
    {I, 3, "PlayMovie", kMovie, PlayMovie},
    {I, 0, "CallStaffRoll", nullptr, CallStaffRoll},
    {I, 0, "TestStaffRoll", nullptr, TestStaffRoll},
    {I, 0, "StartDemoMotelFaxSetStage", nullptr, StartDemoMotelFaxSetStage},
    {I, 0, "StartDemoMotelInSetStage", nullptr, StartDemoMotelInSetStage},
    {I, 0, "CallDemoBattou", nullptr, CallDemoBattou},
    {I, 0, "IsCallDemoBattou", nullptr, IsCallDemoBattou},
    {I, 0, "TestPauseCallDemoBattou", nullptr, TestPauseCallDemoBattou},
    {I, 0, "ResumeCallDemoBattou", nullptr, ResumeCallDemoBattou},
    {I, 0, "CallDemoNoutou", nullptr, CallDemoNoutou},
    {I, 0, "IsCallDemoNoutou", nullptr, IsCallDemoNoutou},
    {I, 0, "CancelBattouNoutouDemo", nullptr, CancelBattouNoutouDemo},
};

} // namespace

// The table is a namespace-scope constant, so it exists for the whole run of the program.
ScriptCommandRows ScriptCutsceneCommands()
{
    return kCutsceneRows;
}

// The message commands: scripts open the talk window, the system-message window, the scrolling caption,
// the tutorial window and the mission fax, and poll them once per frame until they close. A message is a
// label inside the game language's item of a message list: the calling script's, the sub-mission
// script's, or one of the stage's lists. A missing list, item or label opens nothing, and the queries
// then report the window closed.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptPlayerAccess.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/MessageWindowWorld.h"
#include "game2/ui/messages/SysMessage.h"
#include "game2/ui/messages/SysTelop.h"
#include "game2/ui/messages/Talk.h"
#include "game2/ui/screens/MainMissionFax.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

using namespace script_args;

// Labels and list names are read into buffers of this size.
constexpr uint32_t kMessageTextBytes = 64;
// Styles for OpenSysMessage. The two SP commands pass the script's own number instead of one of
// these.
constexpr int32_t kPlainSysMessage = 0;
constexpr int32_t kGoodSysMessage = 1;
constexpr int32_t kTutorialMode = 2;
constexpr const char* kTutorialList = "QeTutorial/QeTuto_ETC.RSL";

// The buffer starts zeroed, so the text is empty if the copy writes nothing. Used as a temporary,
// it lives only until the end of the full call expression, so its text must not be kept beyond
// that call.
struct MessageText {
    char text[kMessageTextBytes] = {};
    MessageText(const ScriptCallContext& call, uint32_t i) { call.CopyArgText(i, text, sizeof text); }
};

// A missing instance, missing resources and a missing "SCRIPT" table all shrink to one null list,
// so the callers have a single null item to test for.
RslTable* ScriptMessageItem(const ScriptInstance* instance)
{
    RslTable* list = instance != nullptr && instance->resources != nullptr ? instance->resources->FindTable("SCRIPT")
                                                                            : nullptr;
    return FindLanguageMessageItem(list);
}

RslTable* CallerMessageItem()
{
    return ScriptMessageItem(ScriptCaller());
}

RslTable* SubMissionMessageItem()
{
    // The instance is looked up on every call, so the item follows whichever instance holds the
    // sub-mission id now.
    return ScriptMessageItem(ScriptInstance::FindById(SubMissionScriptId));
}

// A table of the stage list, found in its own entries only.
RslTable* StageMessageItemIn(const char* table)
{
    // The table name is fixed by the calling command here ("EVENT" or "SYS_MESS"), whereas
    // StageMessageItem is given a list name that the script passed.
    RslTable* stage = CurrentMessageWindowWorld().StageList();
    return FindLanguageMessageItem(stage != nullptr ? stage->FindTable(table) : nullptr);
}

// Without an item nothing is made; a window whose start fails is ended at once, so the queries that
// scripts poll see it closed rather than waiting on it for good.
void OpenTalk(const char* label, RslTable* item)
{
    if (item == nullptr)
        return;
    auto* talk = static_cast<Talk*>(Talk::Create());
    if (talk != nullptr && !talk->Start(label, item)) {
        talk->state = Talk::kFinished;
        talk->Kill();
    }
}

void OpenSysMessage(const char* label, RslTable* item, int32_t style)
{
    if (item == nullptr)
        return;
    auto* window = static_cast<SysMessage*>(SysMessage::Create());
    if (window != nullptr && !window->Start(label, item, style, false))
        window->Abandon();
}

bool StartMessage(ScriptCallContext& call)
{
    // Returns true and sets no result even when no window opened; the script learns the outcome by
    // polling IsMessageEnd.
    OpenTalk(MessageText(call, 0).text, CallerMessageItem());
    return true;
}

bool StartMessageFromSubMissionResource(ScriptCallContext& call)
{
    OpenTalk(MessageText(call, 0).text, SubMissionMessageItem());
    return true;
}

bool StartNpcMessFromStageResource(ScriptCallContext& call)
{
    // Argument 0 names the list and argument 1 the label, the reverse of the order in which
    // OpenTalk takes them.
    OpenTalk(MessageText(call, 1).text, StageMessageItem(MessageText(call, 0).text));
    return true;
}

bool IsMessageEnd(ScriptCallContext& call)
{
    // Without a calling instance the answer is 0, which a polling script reads as still open.
    call.SetResultInt32(ScriptCaller() != nullptr && Talk::IsEnded() ? 1 : 0);
    return true;
}

bool StartSysMessage(ScriptCallContext& call)
{
    OpenSysMessage(MessageText(call, 0).text, CallerMessageItem(), kPlainSysMessage);
    return true;
}

bool StartSysMessageSP(ScriptCallContext& call)
{
    OpenSysMessage(MessageText(call, 0).text, CallerMessageItem(), call.ArgInt32(1));
    return true;
}

bool StartSysMessageFromSubMissionResource(ScriptCallContext& call)
{
    OpenSysMessage(MessageText(call, 0).text, SubMissionMessageItem(), kPlainSysMessage);
    return true;
}

bool StartSysMessageFromStageResource(ScriptCallContext& call)
{
    OpenSysMessage(MessageText(call, 1).text, StageMessageItem(MessageText(call, 0).text), kPlainSysMessage);
    return true;
}

bool StartSysMessageFromStageResourceGood(ScriptCallContext& call)
{
    OpenSysMessage(MessageText(call, 1).text, StageMessageItem(MessageText(call, 0).text), kGoodSysMessage);
    return true;
}

bool StartSysMessageFromStageResourceSP(ScriptCallContext& call)
{
    // The list is fixed, so argument 0 is the label and argument 1 the style. In the other
    // stage-resource window commands argument 0 is the list name.
    OpenSysMessage(MessageText(call, 0).text, StageMessageItemIn("SYS_MESS"), call.ArgInt32(1));
    return true;
}

bool IsSysMessageEnd(ScriptCallContext& call)
{
    call.SetResultInt32(ScriptCaller() != nullptr && SysMessage::IsEnded() ? 1 : 0);
    return true;
}

bool GetSysMessageAnswer(ScriptCallContext& call)
{
    // -1 stands for no calling instance; otherwise this is the last answer SysMessage holds.
    call.SetResultInt32(ScriptCaller() != nullptr ? SysMessage::LastAnswer() : -1);
    return true;
}

// The captions scripts started, by their handles: a handle is honoured only while its caption lives.
std::vector<TaskHandle>& ScriptCaptions()
{
    // Built on first use and kept for the whole run. An entry can outlive its caption, so its task
    // pointer may be compared as an address at any time but followed only after IsValid.
    static std::vector<TaskHandle> captions;
    return captions;
}

// The handle is the task's address as an int32. It is only ever compared, never turned back into a
// pointer, so a stale number from a script cannot be followed.
int32_t CaptionHandle(const Task* task)
{
    return int32_t(reinterpret_cast<uintptr_t>(task));
}

// The caption stays in its first state, drawing nothing, when the stage has no captions or not the label.
bool StartTelopMessageFromStageResource(ScriptCallContext& call)
{
    auto* caption = static_cast<SysTelop*>(SysTelop::Create());
    // No caption means no result is set and nothing is recorded.
    if (caption == nullptr)
        return true;
    if (RslTable* item = StageMessageItemIn("EVENT"))
        caption->Start(MessageText(call, 0).text, item);
    std::vector<TaskHandle>& captions = ScriptCaptions();
    // Entries of captions that ended on their own are dropped before the new one is added, so the
    // list cannot grow with dead ones. With one dead and one live entry, it holds the live one and
    // the new one afterwards.
    captions.erase(std::remove_if(captions.begin(), captions.end(), [](const TaskHandle& h) { return !h.IsValid(); }),
                   captions.end());
    captions.push_back(TaskHandle(caption));
    call.SetResultInt32(CaptionHandle(caption));
    return true;
}

bool TermTelop(ScriptCallContext& call)
{
    const int32_t handle = call.ArgInt32(0);
    std::vector<TaskHandle>& captions = ScriptCaptions();
    for (auto it = captions.begin(); it != captions.end(); ++it) {
        // Handle 0 matches nothing. The address is compared first and validity checked after,
        // because the entry may name a task that is already gone.
        if (handle != 0 && CaptionHandle(it->task) == handle) {
            if (it->IsValid())
                static_cast<SysTelop*>(it->task)->Terminate();
            // The entry goes whether or not the caption was still alive, so a second call with the
            // same handle finds nothing. The erase invalidates the iterator, so the loop must be
            // left at once.
            captions.erase(it);
            break;
        }
    }
    return true;
}

void OpenTutorial(const ScriptCallContext& call, uint8_t wait)
{
    // A named local, because the request refers to its text until Open returns; a temporary would
    // be gone after the assignment.
    const MessageText label(call, 0);
    TutorialMessageRequest request;
    request.mode = kTutorialMode;
    request.index = -1;
    request.listName = kTutorialList;
    request.label = label.text;
    // The one difference between the two tutorial commands: 0 for TutorialSysMessageActive, 1 for
    // TutorialSysMessageWait.
    request.wait = wait;
    if (TutorialMessageMaker* maker = GetTutorialMessageMaker())
        maker->Open(request);
}

bool TutorialSysMessageActive(ScriptCallContext& call)
{
    OpenTutorial(call, 0);
    return true;
}

bool TutorialSysMessageWait(ScriptCallContext& call)
{
    OpenTutorial(call, 1);
    return true;
}

bool IsTutorialEnd(ScriptCallContext& call)
{
    // Also 1 when no tutorial was ever opened, so a failed open does not hold a polling script.
    call.SetResultInt32(TutorialWindowFlags::windowExists == 0 ? 1 : 0);
    return true;
}

bool OpenLetter(ScriptCallContext& call, uint8_t kind)
{
    if (ScriptCaller() == nullptr)
        return true;
    MainMissionFax* fax = MainMissionFax::Create(kind, MessageText(call, 0).text);
    // The fax's address is the result, and 0 if none was made. Without a calling instance the
    // function has already left, with no result set.
    call.SetResultInt32(int32_t(reinterpret_cast<uintptr_t>(fax)));
    return true;
}

bool CreateLetterProcess(ScriptCallContext& call)
{
    return OpenLetter(call, MainMissionFax::kPlain);
}

bool CreateMaskedLetterProcess(ScriptCallContext& call)
{
    return OpenLetter(call, MainMissionFax::kMasked);
}

bool IsLetterProcess(ScriptCallContext& call)
{
    const MainMissionFax* fax = MainMissionFax::Instance();
    // A fax in kKilled counts as closed even while Instance still returns it.
    call.SetResultInt32(fax != nullptr && fax->state != MainMissionFax::kKilled ? 1 : 0);
    return true;
}

constexpr uint8_t kTwoTexts[] = {S, S};

// Each row gives the result type, argument count, name, argument types and function. The count
// must equal the length of the type array, with null for no arguments, and the function may read
// only indexes below it: kTextInt goes with a count of 2, text at 0 and int at 1.
constexpr ScriptCommandInfo kMessageRows[] = {
    {I, 0, "IsMessageEnd", nullptr, IsMessageEnd},
    {I, 1, "StartMessage", kOneText, StartMessage},
    {I, 1, "StartMessageFromSubMissionResource", kOneText, StartMessageFromSubMissionResource},
    {I, 0, "IsSysMessageEnd", nullptr, IsSysMessageEnd},
    {I, 0, "GetSysMessageAnswer", nullptr, GetSysMessageAnswer},
    {I, 1, "StartSysMessage", kOneText, StartSysMessage},
    {I, 2, "StartSysMessageSP", kTextInt, StartSysMessageSP},
    {I, 1, "TermTelop", kOneInt, TermTelop},
    {I, 1, "StartSysMessageFromSubMissionResource", kOneText, StartSysMessageFromSubMissionResource},
    {I, 1, "TutorialSysMessageWait", kOneText, TutorialSysMessageWait},
    {I, 1, "TutorialSysMessageActive", kOneText, TutorialSysMessageActive},
    {I, 0, "IsTutorialEnd", nullptr, IsTutorialEnd},
    {I, 1, "CreateLetterProcess", kOneText, CreateLetterProcess},
    {I, 1, "CreateMaskedLetterProcess", kOneText, CreateMaskedLetterProcess},
    {I, 0, "IsLetterProcess", nullptr, IsLetterProcess},
    {I, 2, "StartNpcMessFromStageResource", kTwoTexts, StartNpcMessFromStageResource},
    {I, 1, "StartTelopMessageFromStageResource", kOneText, StartTelopMessageFromStageResource},
    {I, 2, "StartSysMessageFromStageResource", kTwoTexts, StartSysMessageFromStageResource},
    {I, 2, "StartSysMessageFromStageResourceGood", kTwoTexts, StartSysMessageFromStageResourceGood},
    {I, 2, "StartSysMessageFromStageResourceSP", kTextInt, StartSysMessageFromStageResourceSP},
};

} // namespace

ScriptCommandRows ScriptMessageCommands()
{
    // The array is handed over whole, with no separate count and no end row, so a new command
    // needs only its row.
    return kMessageRows;
}

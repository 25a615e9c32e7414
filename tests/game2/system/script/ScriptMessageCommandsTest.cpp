// The message commands as scripts call them, over the real windows: where each message comes from (the
// calling script, the sub-mission's script, the stage's lists), what the queries report before, during and
// after a window and for a caller that is gone, the caption's handle, the tutorial window's request and
// the mission fax.
#include "../../ui/messages/MessageWindowFixture.h"
#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/ui/messages/SysTelop.h"
#include "game2/ui/screens/MainMissionFax.h"
#include "support/game2/FakeResultListFile.h"
#include "support/game2/FakeTutorialMessageMaker.h"

namespace {

// Joins the window fixture with the script runtime, so that commands called by name open real
// windows on message lists the test builds in memory.
class ScriptMessageCommandCalls : public ScriptRuntimeOver<MessageWindowFixture> {
protected:
    void TearDown() override
    {
        // Must come before the base teardown: the instances still point at list images that the
        // test owns, and those pointers have to be gone before the instances are.
        ForgetLists();
        if (SysTelop* caption = SysTelop::Instance())
            caption->Kill();
        if (MainMissionFax* fax = MainMissionFax::Instance())
            fax->Kill();
        SetResultListFileMaker(nullptr);
        // A global that outlives the test; a leftover id would give the next test a sub-mission it
        // never started.
        SubMissionScriptId = 0;
        ScriptRuntimeOver<MessageWindowFixture>::TearDown();
    }

    // The language items of the text, as a table nested in a list.
    static RslWriter LanguageTable(const MessageText& text)
    {
        // The commands look for a language table first and for the labels inside it, so each list
        // built here needs this extra level.
        RslWriter table = MessageText::Nested();
        table.Table("MESSAGE_US", text.Item());
        return table;
    }
    // A message table whose groups are the labels, each one message of one line.
    static RslWriter MessageItemOf(std::initializer_list<const char*> labels)
    {
        MessageText text;
        for (const char* label : labels)
            text.groups.push_back({label, {{0, 0, {u"LINE"}, {}}}});
        return LanguageTable(text);
    }
    // A script instance whose list carries its "SCRIPT" messages.
    ScriptInstance* ScriptWithMessages(std::initializer_list<const char*> labels)
    {
        RslWriter list;
        list.Table("SCRIPT", MessageItemOf(labels));
        // Create answers an id, not a pointer, so the instance is looked up again before its list
        // is attached.
        ScriptInstance* instance = ScriptInstance::FindById(ScriptInstance::Create());
        instance->resources = lists.Open(list);
        ownedLists.push_back(instance);
        return instance;
    }
    void ForgetLists()
    {
        for (ScriptInstance* instance : ownedLists)
            if (ScriptInstance::FindById(instance->Id()) == instance)
                instance->resources = nullptr; // the images are the test's
        // Emptying the list makes a second call do nothing. A test may therefore forget the lists,
        // delete the instance and still run TearDown, which would otherwise reach for the deleted
        // instance.
        ownedLists.clear();
    }

    // The window fixture's lists and world, which the script runtime's own members of those names hide.
    MessageImages& lists = MessageWindowFixture::images;
    FakeMessageWindowWorld& windows = MessageWindowFixture::world;
    std::vector<ScriptInstance*> ownedLists;
    ScriptCommandCall call;
};


TEST_F(ScriptMessageCommandCalls, TheCallersMessagesOpenTheWindowsAndTheQueriesFollowThem)
{
    ScriptInstance* caller = ScriptWithMessages({"HELLO", "ASK"});
    // The message commands take no script argument; they read the caller from this global, so it
    // has to be set before the first call.
    CurrentScriptId = caller->Id();
    EXPECT_EQ(call.Int("IsMessageEnd", "I"), 1) << "no talk yet";
    EXPECT_EQ(call.Int("IsSysMessageEnd", "I"), 1);

    // In the letter string the first letter is the result and the rest are the arguments: "IT"
    // returns an int and takes one text.
    call.Int("StartMessage", "IT", {"HELLO"});
    ASSERT_NE(Talk::Instance(), nullptr);
    EXPECT_EQ(Talk::CurrentState(), Talk::kTalking);
    EXPECT_EQ(call.Int("IsMessageEnd", "I"), 0);
    Talk::Instance()->Finish();
    EXPECT_EQ(call.Int("IsMessageEnd", "I"), 1);
    // Clears out the finished talk before the next window is opened, so the later checks do not
    // meet a leftover task.
    TaskManager::Flush();

    call.Int("StartSysMessageSP", "ITI", {"ASK", 3});
    ASSERT_NE(SysMessage::Instance(), nullptr);
    // The kind is the second argument of the SP command, passed through unchanged.
    EXPECT_EQ(SysMessage::Instance()->kind, 3);
    EXPECT_EQ(call.Int("IsSysMessageEnd", "I"), 0);
    SysMessage::Instance()->Kill();
    TaskManager::Flush();

    // A label that is not there leaves both windows closed, not waiting for ever.
    call.Int("StartMessage", "IT", {"MISSING"});
    call.Int("StartSysMessage", "IT", {"MISSING"});
    EXPECT_EQ(call.Int("IsMessageEnd", "I"), 1);
    EXPECT_EQ(call.Int("IsSysMessageEnd", "I"), 1);

    // For a caller that has been removed the windows read as open and there is no answer.
    ForgetLists();
    // The lists are forgotten first, because the instance must not be deleted while it still
    // points at the test's image. CurrentScriptId keeps the old id and so names a caller that no
    // longer exists.
    ScriptInstance::DeleteById(caller->Id());
    EXPECT_EQ(call.Int("GetSysMessageAnswer", "I"), -1);
    EXPECT_EQ(call.Int("IsMessageEnd", "I"), 0);
    EXPECT_EQ(call.Int("IsSysMessageEnd", "I"), 0);
    call.Int("StartMessage", "IT", {"HELLO"});
    EXPECT_EQ(Talk::Instance(), nullptr) << "nothing opens for a removed caller";
}

TEST_F(ScriptMessageCommandCalls, SubMissionMessagesComeFromTheSubMissionsScriptOnly)
{
    // The caller has messages of its own but no JOB, and no sub-mission is set yet, so nothing may
    // open.
    CurrentScriptId = ScriptWithMessages({"OTHER"})->Id();
    call.Int("StartSysMessageFromSubMissionResource", "IT", {"JOB"});
    call.Int("StartMessageFromSubMissionResource", "IT", {"JOB"});
    EXPECT_EQ(SysMessage::Instance(), nullptr) << "no sub-mission";
    EXPECT_EQ(Talk::Instance(), nullptr);

    // The caller stays the script with OTHER; only the sub-mission id changes, so JOB can have
    // come from nowhere but that script.
    SubMissionScriptId = ScriptWithMessages({"JOB"})->Id();
    call.Int("StartSysMessageFromSubMissionResource", "IT", {"JOB"});
    ASSERT_NE(SysMessage::Instance(), nullptr);
    EXPECT_EQ(SysMessage::Instance()->kind, 0);
    call.Int("StartMessageFromSubMissionResource", "IT", {"JOB"});
    ASSERT_NE(Talk::Instance(), nullptr);
    EXPECT_EQ(Talk::CurrentState(), Talk::kTalking);
    ForgetLists();
}

TEST_F(ScriptMessageCommandCalls, StageListsAreFoundUnderANestedSystemMessageTable)
{
    // Builds the path GROUP, SYS_MESSAGE, NPC, language table, label. SYS_MESSAGE lies one level
    // below the top of the stage list, so a search of the top level alone would miss it.
    RslWriter messages = MessageText::Nested();
    messages.Table("NPC", MessageItemOf({"GREET", "WIN"}));
    RslWriter group = MessageText::Nested();
    group.Table("SYS_MESSAGE", messages);
    RslWriter stage;
    stage.Table("GROUP", group);
    // The SP command's table sits at the top level and holds its labels directly, with no list
    // name in between.
    stage.Table("SYS_MESS", MessageItemOf({"SPECIAL"}));
    windows.stageList = lists.Open(stage);
    CurrentScriptId = ScriptInstance::Create();

    call.Int("StartSysMessageFromStageResourceGood", "ITT", {"NPC", "WIN"});
    ASSERT_NE(SysMessage::Instance(), nullptr) << "found depth-first";
    EXPECT_EQ(SysMessage::Instance()->kind, 1);
    SysMessage::Instance()->Kill();
    TaskManager::Flush();

    // GREET exists, but as a label inside NPC and not as a list inside SYS_MESSAGE, so the name
    // must be refused as a list although a search by name alone could find it.
    call.Int("StartSysMessageFromStageResource", "ITT", {"GREET", "WIN"});
    EXPECT_EQ(SysMessage::Instance(), nullptr) << "the list must be a member of the table";

    call.Int("StartSysMessageFromStageResourceSP", "ITI", {"SPECIAL", 6});
    ASSERT_NE(SysMessage::Instance(), nullptr);
    EXPECT_EQ(SysMessage::Instance()->kind, 6);

    // The NPC variant reads the same NPC list as the system messages but opens the talk window
    // instead.
    call.Int("StartNpcMessFromStageResource", "ITT", {"NPC", "GREET"});
    EXPECT_EQ(Talk::CurrentState(), Talk::kTalking);
}

TEST_F(ScriptMessageCommandCalls, ACaptionAnswersItsHandleAndEndsByItEvenBeforeItRuns)
{
    RslWriter stage;
    stage.Table("EVENT", MessageItemOf({"NEWS"}));
    windows.stageList = lists.Open(stage);

    const int32_t running = call.Int("StartTelopMessageFromStageResource", "IT", {"NEWS"});
    ASSERT_NE(running, 0);
    SysTelop* caption = SysTelop::Instance();
    // The handle is the caption's address cut to 32 bits; TermTelop is given this number back and
    // has to match it to the living caption.
    EXPECT_EQ(running, int32_t(reinterpret_cast<uintptr_t>(caption)));
    EXPECT_EQ(caption->state, SysTelop::kRunning);
    call.Int("TermTelop", "II", {running});
    EXPECT_EQ(SysTelop::Instance(), nullptr) << "a caption that has not run yet is freed at once";
    EXPECT_EQ(SysTelop::CurrentState(), SysTelop::kEnded);
    TaskManager::Flush();

    // An unknown label still makes a caption and returns its handle, unlike the letter commands,
    // which answer 0. The script therefore has to end this one itself.
    const int32_t waiting = call.Int("StartTelopMessageFromStageResource", "IT", {"NOT THERE"});
    ASSERT_NE(waiting, 0);
    EXPECT_EQ(SysTelop::CurrentState(), SysTelop::kCreated) << "no label: it stays in its first state";
    // Zero, a small number and a value just beside the real handle: the number must match exactly
    // and may not be used as an address.
    for (int32_t stray : {0, 12, waiting + 16})
        call.Int("TermTelop", "II", {stray});
    EXPECT_EQ(SysTelop::CurrentState(), SysTelop::kCreated) << "stray values end nothing";
    call.Int("TermTelop", "II", {waiting});
    TaskManager::Flush();
    EXPECT_EQ(SysTelop::Instance(), nullptr);
    // The handle is stale now, and ending it a second time must do nothing.
    call.Int("TermTelop", "II", {waiting});
}

TEST_F(ScriptMessageCommandCalls, TutorialWindowsAskTheirMakerAndReportTheWindowsFlag)
{
    // Constructing the fake is enough for it to receive the requests; it records them and opens no
    // window.
    FakeTutorialMessageMaker maker;
    EXPECT_EQ(call.Int("IsTutorialEnd", "I"), 1);
    call.Int("TutorialSysMessageWait", "IT", {"LESSON_1"});
    call.Int("TutorialSysMessageActive", "IT", {"LESSON_2"});
    ASSERT_EQ(maker.requests.size(), 2u);
    EXPECT_EQ(maker.requests[0].label, "LESSON_1");
    EXPECT_EQ(maker.requests[0].wait, 1);
    EXPECT_EQ(maker.requests[1].wait, 0);
    // Both commands send the same mode, index and list file; the wait flag and the label are what
    // tell their requests apart.
    for (const FakeTutorialMessageMaker::Kept& kept : maker.requests) {
        EXPECT_EQ(kept.mode, 2);
        EXPECT_EQ(kept.index, -1);
        EXPECT_EQ(kept.listName, "QeTutorial/QeTuto_ETC.RSL");
    }
    EXPECT_EQ(call.Int("IsTutorialEnd", "I"), 0);
    // No real window exists to clear the flag when it closes, so the test does it by hand;
    // IsTutorialEnd follows this flag.
    TutorialWindowFlags::windowExists = 0;
    EXPECT_EQ(call.Int("IsTutorialEnd", "I"), 1);
}

TEST_F(ScriptMessageCommandCalls, LettersOpenForALivingCallerAndTheFaxIsPolled)
{
    // The fax needs a maker for its result list file; TearDown takes the fake one out again after
    // the fax has been killed.
    SetResultListFileMaker(MakeFakeResultListFile);
    MessageText letter;
    letter.groups = {{"ORDER", {{0, 0, {u"PAGE ONE"}, {}}}}};
    RslWriter nested = MessageText::Nested();
    // The label is reached through MISSION, LETTER and the language table.
    nested.Table("LETTER", LanguageTable(letter));
    RslWriter stage;
    stage.Table("MISSION", nested);
    windows.stageList = lists.Open(stage);

    CurrentScriptId = 0;
    EXPECT_EQ(call.Int("CreateLetterProcess", "IT", {"ORDER"}), 0) << "no calling script";
    EXPECT_EQ(call.Int("IsLetterProcess", "I"), 0);
    CurrentScriptId = ScriptInstance::Create();
    // The caller is alive this time, so the 0 is due to the missing label alone.
    EXPECT_EQ(call.Int("CreateMaskedLetterProcess", "IT", {"NO SUCH"}), 0);
    TaskManager::Flush();
    const int32_t fax = call.Int("CreateMaskedLetterProcess", "IT", {"ORDER"});
    ASSERT_NE(fax, 0);
    EXPECT_EQ(fax, int32_t(reinterpret_cast<uintptr_t>(MainMissionFax::Instance())));
    EXPECT_EQ(MainMissionFax::Instance()->kind, MainMissionFax::kMasked);
    EXPECT_EQ(call.Int("IsLetterProcess", "I"), 1);
    // The fax object is still there, so the 0 that follows shows that the query goes by its state
    // and not by its existence.
    MainMissionFax::Instance()->state = MainMissionFax::kKilled;
    EXPECT_EQ(call.Int("IsLetterProcess", "I"), 0);
}

} // namespace

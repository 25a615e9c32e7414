// Message sets: handles, lookups over a message block, timed groups played as subtitles, and the subtitle
// and line draws.
#include <string>
#include <vector>

#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/ui/messages/MessageSet.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "support/game2/MessageResourceWriter.h"
#include "support/ravav/ScopedScreenMode.h"

namespace {

// Exercises message sets through their static, handle-based functions, on blocks built in memory.
// Make creates a set and gives it a text image, StepAll advances clocks and cues, DrawAll draws
// them, and Shown reports which message is up. The clock gains 100 units per frame, so 6000 units
// are a second at 60 frames; the timing tests rest on that and on SetUp fixing the frame count at
// 1. The draw tests read back the vertex batches that the base fixture records.
class MessageSetTest : public GcDrawFixture {
protected:
    void SetUp() override
    {
        GcDrawFixture::SetUp();
        TaskManager::Init();
        MessageSet::DestroyAll();
        GameFrame.frames = 1;
    }
    void TearDown() override
    {
        MessageSet::DestroyAll();
        // Kill only marks the cut-scene task; Flush frees it, and Init then leaves an empty task
        // system for the next test. The base fixture goes last because it was set up first.
        if (Demo* demo = Demo::Current())
            demo->Kill();
        TaskManager::Flush();
        TaskManager::Init();
        GcDrawFixture::TearDown();
    }

    // A set over the text's block and its text image.
    int32_t Make(const MessageText& text, uint32_t lineHeight = 20)
    {
        // The block and the font are locals that end with this function, so the set is given the
        // pointers returned by images.Keep, not the locals' own data.
        const Bytes block = text.Gdlg();
        const int32_t handle = MessageSet::Create(images.Keep(block), uint32_t(block.size()));
        const Bytes font = MessageText::Font(lineHeight);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(MessageSet::SetTextImage(MessageSet::FindRecord(handle), images.Keep(font), uint32_t(font.size())));
        return handle;
    }

    // One update and draw of the game's tick, as far as message sets go.
    static void Tick()
    {
        MessageSet::StepAll();
        MessageSet::DrawAll();
    }

    // The message whose cue is shown, -1 for none.
    static int32_t Shown(int32_t handle)
    {
        // A missing set, a set without a cue and a cue that is already fading all count as none
        // shown.
        MessageSet* set = MessageSet::FindRecord(handle);
        const MessageCue* cue = set != nullptr ? set->FirstCue() : nullptr;
        if (cue == nullptr || cue->state != kMessageCueShown)
            return -1;
        // A cue points at its message and holds no index here, so the index is found by comparing
        // addresses within the current group.
        for (int32_t i = 0; i < set->group->itemCount; ++i)
            if (set->group->Item(uint32_t(i)) == cue->message)
                return i;
        // Kept apart from -1 so that a cue pointing outside its group fails a comparison visibly
        // instead of passing as "none".
        return -2;
    }

    MessageImages images;
};

MessageText Dialogue()
{
    MessageText text;
    text.groups = {
        {"TALK", {{0, 12000, {u"HELLO", u"THERE"}, {}}, {12000, 12000, {u"AGAIN"}, {}}, {24000, 12000, {u"BYE"}, {}}}},
        {"NOTE", {{0, 0, {u"AB", u"CD"}, {"BYTES"}}}},
        {"talk", {{0, 0, {u"LOWER"}, {}}}},
    };
    return text;
}

TEST_F(MessageSetTest, HandlesFollowEachOtherAndAreNeverReused)
{
    // Expecting 1 means that numbering begins afresh in SetUp, whatever sets earlier tests in the
    // same process made.
    const int32_t first = Make(Dialogue());
    const int32_t second = Make(Dialogue());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(MessageSet::First()->handle, second) << "newest first";
    MessageSet::Destroy(first);
    EXPECT_EQ(MessageSet::FindRecord(first), nullptr);
    EXPECT_EQ(MessageSet::GetGroupCount(first), -1);
    // A handle without a set reads as idle, so a caller that waits for idle does not wait forever
    // on a destroyed set.
    EXPECT_TRUE(MessageSet::IsIdle(first));
    EXPECT_EQ(MessageSet::GetGroupCount(second), 3) << "the other set still works";
    // The third set gets 3, not the freed 1, so a stale handle cannot reach a newer set.
    EXPECT_EQ(Make(Dialogue()), second + 1) << "a destroyed set's handle is not given out again";
    EXPECT_EQ(MessageSet::FindRecord(0), nullptr) << "0 names no set";
    MessageSet::Destroy(first); // nothing happens
    MessageSet::Stop(first);
    MessageSet::Pause(first);
}

TEST_F(MessageSetTest, LooksUpGroupsMessagesAndLinesByIndexAndLabel)
{
    const int32_t h = Make(Dialogue());
    EXPECT_EQ(MessageSet::FindGroupIndex(h, "NOTE"), 1);
    EXPECT_EQ(MessageSet::FindGroupIndex(h, "talk"), 2) << "labels compare with letter case";
    EXPECT_EQ(MessageSet::GetMessageCount(h, 0), 3);
    EXPECT_EQ(MessageSet::GetMessageCount(h, "NOTE"), 1);
    EXPECT_EQ(MessageSet::GetLineCount(h, "TALK", 0), 2);
    EXPECT_EQ(MessageSet::GetLineCount(h, 1, 0), 3);
    EXPECT_EQ(std::u16string(MessageSet::GetLineText(h, "TALK", 0, 1)), u"THERE");
    EXPECT_EQ(std::string(MessageSet::GetLineBytes(h, 1, 0, 2)), "BYTES");
    EXPECT_EQ(MessageSet::GetLineText(h, 1, 0, 2), nullptr) << "a single-byte line is no UTF-16 text";
    uint32_t start = 1, duration = 1;
    MessageSet::GetMessageTiming(h, "TALK", 2, &start, &duration);
    EXPECT_EQ(start, 24000u);
    EXPECT_EQ(duration, 12000u);
    float count = 0, width = 0;
    // "HELLO" is 5 glyphs of 10 pixels each, hence 50.
    MessageSet::MeasureLine(h, 0, 0, 0, &count, &width);
    EXPECT_EQ(count, 5.0f);
    EXPECT_EQ(width, 50.0f);
    // The label only selects the group; what is measured is its first line. "AB" gives 2 x 10 =
    // 20, where the text "NOTE" itself would give 40.
    MessageSet::MeasureGroupLabel(h, "NOTE", &count, &width);
    EXPECT_EQ(width, 20.0f);

    // Every miss: unknown label, negative and too-large indexes.
    const struct {
        int32_t group, message, line;
    } misses[] = {{-1, 0, 0}, {3, 0, 0}, {0, -1, 0}, {0, 3, 0}, {0, 0, -1}, {0, 0, 2}};
    // The rows put one index out of range at a time, just below 0 and just past the end. The
    // conditions keep each count check to the rows where an outer index is wrong: with message 3
    // the group is still valid, so its message count is 3 and not -1, while the line count does
    // fail.
    for (const auto& m : misses) {
        SCOPED_TRACE(std::to_string(m.group) + " " + std::to_string(m.message) + " " + std::to_string(m.line));
        if (m.message == 0 && m.line == 0) {
            EXPECT_EQ(MessageSet::GetMessageCount(h, m.group), -1);
        }
        if (m.line == 0) {
            EXPECT_EQ(MessageSet::GetLineCount(h, m.group, m.message), -1);
        }
        EXPECT_EQ(MessageSet::GetLineText(h, m.group, m.message, m.line), nullptr);
        MessageSet::MeasureLine(h, m.group, m.message, m.line, &count, &width);
        EXPECT_EQ(count, 0.0f);
        EXPECT_EQ(width, 0.0f);
        EXPECT_EQ(MessageSet::DrawLine(h, m.group, m.message, m.line, 0, 0, 0xFFFFFFFFu, 0, false), 0.0f);
    }
    EXPECT_EQ(MessageSet::GetMessageCount(h, "NONE"), -1);
    EXPECT_EQ(MessageSet::GetMessageCount(h, static_cast<const char*>(nullptr)), -1);
    // Both variables still hold 24000 and 12000 from the lookup above, so a zero sum shows that a
    // miss writes zeros rather than leaving the outputs alone.
    MessageSet::GetMessageTiming(h, "NONE", 0, &start, &duration);
    EXPECT_EQ(start + duration, 0u);
    // A refused start must not disturb the set, which stays idle and can still be started with a
    // valid label.
    EXPECT_FALSE(MessageSet::StartGroup(h, "NONE"));
    EXPECT_TRUE(MessageSet::IsIdle(h));
}

TEST_F(MessageSetTest, ABlockThatDoesNotConvertFailsEveryLookup)
{
    // Bad magic (-2) and bad version (-3).
    for (const int bad : {0, 1}) {
        SCOPED_TRACE(bad);
        // Built anew for each case because the damage is done in place; otherwise the second case
        // would carry the first one's bad byte too.
        Bytes block = Dialogue().Gdlg();
        if (bad == 0)
            block[0] = 'X';
        else
            block[7] = 9;
        const int32_t h = MessageSet::Create(images.Keep(block), uint32_t(block.size()));
        // Creation succeeds even for a bad block. The failure shows only in the holder's state and
        // in the lookups, so a nonzero handle does not prove that the block is usable.
        ASSERT_NE(h, 0);
        EXPECT_EQ(MessageSet::HolderOf(h)->State(), bad == 0 ? -2 : -3);
        EXPECT_EQ(MessageSet::GetGroupCount(h), -1);
        EXPECT_EQ(MessageSet::GetMessageCount(h, 0), -1);
        EXPECT_EQ(MessageSet::GetLineCount(h, "TALK", 0), -1);
        EXPECT_EQ(MessageSet::GetLineText(h, 0, 0, 0), nullptr);
        EXPECT_EQ(MessageSet::FindGroupIndex(h, "TALK"), -1);
        EXPECT_FALSE(MessageSet::StartGroup(h, "TALK"));
        EXPECT_FALSE(MessageSet::StartGroupAt(h, 0, 0, true));
        EXPECT_TRUE(MessageSet::IsIdle(h));
    }
}

TEST_F(MessageSetTest, ATimedGroupShowsOneMessageAtATimeFromItsStartUntilShortlyBeforeItsEnd)
{
    const int32_t h = Make(Dialogue());
    ASSERT_TRUE(MessageSet::StartGroup(h, "TALK"));
    EXPECT_EQ(MessagePlaying, 1);
    EXPECT_TRUE(MessageSet::IsAnyPlaying());
    const int32_t starts[] = {0, 12000, 24000};
    bool seen[3] = {};
    // The last message ends at 24000 + 12000 = 36000, which takes 360 steps of 100. The limit of
    // 400 leaves room for the finish and stops a set that never ends.
    for (int tick = 0; tick < 400 && !MessageSet::IsIdle(h); ++tick) {
        // Read before the step, because a step judges its messages by the clock it starts with and
        // advances it afterwards. Message 0 may thus be up for steps starting at 0 to 11900, the
        // last multiple of 100 below 11940; the step starting at 12000 belongs to message 1.
        const uint32_t clock = MessageSet::FindRecord(h)->clock;
        MessageSet::StepAll();
        const int32_t shown = Shown(h);
        if (shown >= 0) {
            seen[shown] = true;
            EXPECT_GE(clock, uint32_t(starts[shown])) << "message " << shown;
            EXPECT_LT(clock, uint32_t(starts[shown] + 12000 - 60)) << "message " << shown;
        }
        // Step and draw are called separately here, not through Tick, so that the cue is sampled
        // between them.
        MessageSet::DrawAll();
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_TRUE(MessageSet::IsIdle(h)) << "the set finishes and comes back to idle";
    EXPECT_EQ(MessageSet::FindRecord(h)->state, kMessageSetIdle);
    // Going idle also rewinds the clock, so the next start does not inherit the old time.
    EXPECT_EQ(MessageSet::FindRecord(h)->clock, 0u);
    EXPECT_EQ(MessagePlaying, 0);
}

TEST_F(MessageSetTest, AnUntimedMessageShowsAtOnceUntilTheClockPassesTwoSeconds)
{
    const int32_t h = Make(Dialogue());
    ASSERT_TRUE(MessageSet::StartGroup(h, "NOTE"));
    MessageSet::StepAll();
    EXPECT_EQ(Shown(h), 0);
    while (MessageSet::FindRecord(h)->clock <= 12000) {
        EXPECT_EQ(Shown(h), 0) << MessageSet::FindRecord(h)->clock;
        Tick();
    }
    // The limit is exclusive: the step that starts at exactly 12000 does not end the message, it
    // only moves the clock to 12100. The next step is the first to start past 12000, and that one
    // begins the fade.
    EXPECT_EQ(MessageSet::FindRecord(h)->clock, 12100u);
    MessageSet::StepAll();
    EXPECT_EQ(MessageSet::FindRecord(h)->FirstCue()->state, kMessageCueFading);
}

TEST_F(MessageSetTest, StartingAgainRestartsOnlyTheCurrentGroupAndStopEndsTheSetTwoStepsLater)
{
    const int32_t h = Make(Dialogue());
    ASSERT_TRUE(MessageSet::StartGroup(h, "TALK"));
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(MessageSet::FindRecord(h)->clock, 500u);
    // Starting the group that already plays is accepted and rewinds the clock from 500 to 0. A
    // different group is refused until the set is idle again.
    EXPECT_TRUE(MessageSet::StartGroup(h, "TALK"));
    EXPECT_EQ(MessageSet::FindRecord(h)->clock, 0u);
    EXPECT_FALSE(MessageSet::StartGroup(h, "NOTE")) << "another group while one plays";

    MessageSet::Pause(h);
    EXPECT_FALSE(MessageSet::IsAnyPlaying());
    Tick();
    EXPECT_EQ(MessageSet::FindRecord(h)->clock, 0u) << "a paused set keeps its clock";
    MessageSet::Resume(h);

    // Stopping clears the cue and the playing flag immediately, but the set still needs one step
    // to reach finished and another to reach idle. Code that starts another group right after Stop
    // would be refused.
    MessageSet::Stop(h);
    EXPECT_EQ(MessageSet::FindRecord(h)->FirstCue(), nullptr) << "the text goes at once";
    EXPECT_EQ(MessagePlaying, 0);
    EXPECT_FALSE(MessageSet::IsIdle(h));
    MessageSet::StepAll();
    EXPECT_EQ(MessageSet::FindRecord(h)->state, kMessageSetFinished);
    MessageSet::StepAll();
    EXPECT_TRUE(MessageSet::IsIdle(h));
    // The arguments after the handle are the group's index, the clock to start from and whether to
    // raise MessagePlaying.
    EXPECT_TRUE(MessageSet::StartGroupAt(h, 1, 700, false)) << "idle again, another group starts";
    EXPECT_EQ(MessageSet::FindRecord(h)->clock, 700u);
    EXPECT_EQ(MessagePlaying, 0) << "the flag only when asked for";
    // The time comes in as a float and is truncated, not rounded: 1234.9 becomes 1234.
    MessageSet::SetAllClocks(1234.9f);
    EXPECT_EQ(MessageSet::FindRecord(h)->clock, 1234u);
}

TEST_F(MessageSetTest, APlayingCutSceneTimesTheClockAtItsSpeed)
{
    const int32_t h = Make(Dialogue());
    ASSERT_TRUE(MessageSet::StartGroup(h, "TALK"));
    GameFrame.frames = 2;
    Demo* demo = new Demo();
    demo->speed = 0.5f;
    MessageSet::StepAll();
    EXPECT_EQ(MessageSet::FindRecord(h)->clock, 100u) << "100 x 2 frames x 0.5";
    demo->Context().state = kDemoIdle;
    // With the cut-scene idle its speed drops out but the frame count still applies: 100 + 100 x 2
    // = 300.
    MessageSet::StepAll();
    EXPECT_EQ(MessageSet::FindRecord(h)->clock, 300u) << "an idle cut-scene task does not count";
}

TEST_F(MessageSetTest, SubtitlesStandCentredAtTheBottomWithAnOutlineWhileTheSwitchIsOn)
{
    ScopedScreenMode screen(0);
    MessageText text;
    text.groups = {{"DEMO", {{0, 0, {u"AB", u"CD"}, {}}}}};
    const int32_t h = Make(text);
    ASSERT_TRUE(MessageSet::StartGroup(h, "DEMO"));
    MessageSet::StepAll();
    // This draw produces no vertices, yet it belongs to the test: the fade checked below must have
    // moved although the text stayed hidden.
    MessageSet::DrawAll();
    EXPECT_TRUE(Begun().empty()) << "no cut-scene task, no subtitles";
    EXPECT_EQ(MessageSet::FindRecord(h)->FirstCue()->fade, 60) << "the fade goes on while hidden";

    Demo* demo = new Demo();
    demo->SetCaptionsEnabled(0);
    MessageSet::DrawAll();
    EXPECT_TRUE(Begun().empty()) << "the subtitle switch is off";
    demo->SetCaptionsEnabled(1);
    MessageSet::DrawAll();
    ASSERT_EQ(Begun().size(), 2u) << "a batch per line";
    for (uint32_t line = 0; line < 2; ++line) {
        const GcBegun& b = Begun()[line];
        ASSERT_EQ(b.count, 2u * 25u * 4u) << "two glyphs of 16 + 8 outline passes and the text's own";
        // Each glyph writes its 24 outline quads before its own, so the text lies on top of its
        // outline. Vertex 0 is the first outline corner, and the glyph's own quad starts at 24 x 4
        // = 96.
        const GcVertex outline = VertexOf(b, 0, true);
        const GcVertex own = VertexOf(b, 24 * 4, true);
        EXPECT_EQ(own.colour, 0xFFFFFFFFu);
        EXPECT_EQ(own.x, 310.0f) << "two glyphs of 10 centred on 320";
        // The centre is 448 - 34.5 = 413.5, and the two lines stand half a pitch either side of
        // it: 413.5 - 11.5 = 402 and 413.5 + 11.5 = 425.
        EXPECT_EQ(own.y, line == 0 ? 402.0f : 425.0f) << "pitch 23, the block centred on 448 - 34.5";
        // The low byte of the colour is alpha: 255 / 2 truncates to 127, which is 0x7F.
        EXPECT_EQ(outline.colour, 0x0000007Fu) << "the outer ring at half the alpha";
        EXPECT_EQ(outline.y, own.y + 1.0f);
    }
}

TEST_F(MessageSetTest, LinesDrawLeftCentredOrEndingAtXWithButtonNamesOnRequest)
{
    ScopedScreenMode screen(0);
    MessageText text;
    text.groups = {{"LINE", {{0, 0, {u"ABCD", u"A|_A1"}, {}}}}};
    const int32_t h = Make(text);
    // The line is 4 x 10 = 40 pixels wide, so about x = 600 it starts at 600, at 600 - 20 = 580 or
    // at 600 - 40 = 560. The returned width is the same for all three.
    const struct {
        int32_t alignment;
        float left;
    } cases[] = {{kMessageAlignLeft, 600}, {kMessageAlignCentre, 580}, {kMessageAlignRight, 560}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        Begun().clear();
        EXPECT_EQ(MessageSet::DrawLine(h, 0, 0, 0, 600, 50, 0x11223344u, c.alignment, false), 40.0f);
        ASSERT_EQ(Begun().size(), 1u);
        EXPECT_EQ(VertexOf(Begun()[0], 0, true).x, c.left);
        EXPECT_EQ(VertexOf(Begun()[0], 0, true).colour, 0x11223344u);
    }
    Begun().clear();
    EXPECT_EQ(MessageSet::DrawLine(h, 0, 0, 0, 600, 50, 0xFFFFFFFFu, 3, false), 0.0f);
    EXPECT_TRUE(Begun().empty()) << "an unknown alignment draws nothing";

    const float plain = MessageSet::DrawLine(h, 0, 0, 1, 0, 0, 0xFFFFFFFFu, 0, false);
    // The width with a name depends on that name's length, so the test only asks that it differ
    // from the 5 x 10 of the raw text.
    const float named = MessageSet::DrawLine(h, 0, 0, 1, 0, 0, 0xFFFFFFFFu, 0, true);
    EXPECT_EQ(plain, 50.0f) << "the marker drawn as it stands";
    EXPECT_NE(named, plain) << "the marker replaced by its button's name";
    // Drawing by label draws the group's first line, "ABCD", hence 40 and not the second line's
    // 50.
    EXPECT_EQ(MessageSet::DrawGroupByLabel(h, "LINE", 0, 0, 0xFFFFFFFFu, 0), 40.0f);
}

TEST_F(MessageSetTest, TheLanguagePicksTheMessageItem)
{
    const int32_t saved = GameSystem.gameLanguage;
    MessageText text;
    text.groups = {{"G", {}}};
    RslWriter list;
    // Each item holds a single entry named after its own code, which lets the loop below tell
    // which item was picked.
    for (const char* code : {"JP", "US", "GR", "FR", "SP", "IT", "CS", "CT"})
        list.Table(std::string("MESSAGE_") + code, MessageText::Nested().Item(code, Bytes{1, 2, 3, 4}));
    RslTable* table = images.Open(list);
    ASSERT_NE(table, nullptr);
    const char* expected[] = {"JP", "US", "GR", "FR", "SP", "IT", "CS", "CT", "US", "US"};
    // Paired by position with the expected codes. The last two, 8 and -1, lie outside the known
    // languages and fall back to "US".
    const int32_t languages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
    for (int i = 0; i < 10; ++i) {
        GameSystem.gameLanguage = languages[i];
        RslTable* item = FindLanguageMessageItem(table);
        ASSERT_NE(item, nullptr) << languages[i];
        EXPECT_NE(item->FindItem(expected[i]), nullptr) << languages[i];
    }
    EXPECT_EQ(FindLanguageMessageItem(nullptr), nullptr);
    GameSystem.gameLanguage = 3;
    // The fallback covers unknown language numbers only. A known language whose item is missing
    // gives null, even though "US" is there.
    EXPECT_EQ(FindLanguageMessageItem(images.Open(text.List({"US"}))), nullptr) << "no French item";
    GameSystem.gameLanguage = saved;

    // A set made from an item has its block and its text image.
    GameSystem.gameLanguage = 1;
    const int32_t h = CreateMessageSetFromItem(FindLanguageMessageItem(images.Open(Dialogue().List({"US"}))));
    EXPECT_EQ(MessageSet::GetGroupCount(h), 3);
    EXPECT_NE(MessageSet::TextImageOf(h), nullptr);
    EXPECT_TRUE(MessageSet::TextImageOf(h)->loaded);
    // 0 is the handle that names no set, so a caller can pass the result on and get ordinary
    // misses.
    EXPECT_EQ(CreateMessageSetFromItem(nullptr), 0);
    GameSystem.gameLanguage = saved;
}

} // namespace

// The conversation window: strips sliding in one after another, confirm, the end request, failed starts,
// the stage's conversations and the strip images' loader.
#include <algorithm>

#include "MessageWindowFixture.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/GlobalArchiveFixture.h"

namespace {

// Plays the conversation window update by update against the fixture's fake world, pressing and
// releasing the pad around each call and noting at which update something happens. Start binds a
// label to a group of the item; each line of the current message gets a strip that slides in, is
// revealed, waits for confirm and slides out before the next message is laid out. The window, the
// end request and the three strip images are static state, so tests that load the images also
// release them.
class TalkTest : public MessageWindowFixture {
protected:
    // One group to be skipped, one message of two lines, and two messages of one line. "GREET"
    // exercises the stagger between strips, "TWICE" the change of message.
    RslTable* Conversation(bool withImage = true)
    {
        MessageText text;
        text.groups = {{"OTHER", {{0, 0, {u"X"}, {}}}},
                       {"GREET", {{0, 0, {u"HELLO", u"THERE"}, {}}}},
                       {"TWICE", {{0, 0, {u"FIRST"}, {}}, {0, 0, {u"SECOND"}, {}}}}};
        return images.Open(text.Item(withImage));
    }

    // Uses EXPECT, since gtest's ASSERT macros cannot return from a function with a result; a
    // failed start is reported and the test goes on.
    Talk* Started(const char* label)
    {
        auto* talk = static_cast<Talk*>(Talk::Create());
        EXPECT_TRUE(talk->Start(label, Conversation()));
        return talk;
    }

    int32_t Played(int32_t sound) const { return int32_t(std::count(world.played.begin(), world.played.end(), sound)); }
};

TEST_F(TalkTest, TwoLinesSlideInTenFramesApartAndLeaveAfterConfirm)
{
    Talk* talk = Started("GREET");
    EXPECT_EQ(Talk::Instance(), talk);
    EXPECT_EQ(Talk::CurrentState(), Talk::kTalking);
    const int32_t set = talk->messageSet;
    // -1 stands for "not seen yet", so each event keeps the number of the first update that showed
    // it. The bound of 80 ends the loop if the window never closes.
    int shown[2] = {-1, -1}, confirmed = -1, ended = -1;
    for (int update = 1; update <= 80 && ended < 0; ++update) {
        // Confirm is held down from update 20 on: presses before the last strip is in place do nothing.
        if (update >= 20)
            Press(kGcPadConfirm);
        talk->Update();
        // Released after every update, so that each pass of the loop makes its own press.
        Release();
        for (int i = 0; i < 2; ++i)
            if (shown[i] < 0 && talk->lines[i].IsFullyShown())
                shown[i] = update;
        if (confirmed < 0 && Played(Talk::kConfirmSound) > 0)
            confirmed = update;
        if (Talk::IsEnded())
            ended = update;
    }
    EXPECT_EQ(shown[0], 22) << "6 updates of slide, 16 of reveal";
    EXPECT_EQ(shown[1], 32) << "the second strip starts 10 frames later";
    EXPECT_EQ(confirmed, 33) << "read once the last line's strip is in place";
    // 33 + 2 + 6 = 41 is the last update of the slide, and the window ends on the one after.
    EXPECT_EQ(ended, 42) << "2 updates before leaving, 6 of slide, then the window ends";
    EXPECT_EQ(Played(Talk::kConfirmSound), 1);
    EXPECT_EQ(Talk::Instance(), nullptr);
    EXPECT_EQ(MessageSet::FindRecord(set), nullptr) << "the window's message set goes with it";
}

TEST_F(TalkTest, TheNextMessageStartsOnlyOnceEveryStripHasLeft)
{
    Talk* talk = Started("TWICE");
    int leftAt = -1, nextAt = -1;
    for (int update = 1; update <= 60 && nextAt < 0; ++update) {
        Press(kGcPadConfirm);
        talk->Update();
        Release();
        const TalkLine& strip = talk->lines[0];
        // The window's message moves on before the strip's own does. Message 1 on the window with
        // an idle strip means that the old text has gone; message 1 on a strip that is not idle
        // means that the new text has started.
        if (talk->message == 1 && leftAt < 0 && strip.IsIdle())
            leftAt = update;
        if (strip.message == 1 && !strip.IsIdle())
            nextAt = update;
        EXPECT_FALSE(strip.message == 1 && !strip.IsIdle() && leftAt < 0) << "overlap at update " << update;
    }
    ASSERT_GT(leftAt, 0);
    EXPECT_EQ(nextAt, leftAt + 2) << "one update finds them idle, the next lays out";
    EXPECT_EQ(talk->lines[0].flags & TalkLine::kLastLine, TalkLine::kLastLine);
    EXPECT_GE(TalkLayoutVariant(), 0);
    EXPECT_LT(TalkLayoutVariant(), 3);
}

TEST_F(TalkTest, AnEndRequestClosesAfterTheCurrentMessageWithoutTheConfirmSound)
{
    Talk* talk = Started("TWICE");
    for (int update = 0; update < 5; ++update)
        talk->Update();
    RequestTalkEnd();
    // Starts at 5 to include the updates already made, so the limit of 45 below counts from the
    // start of the window.
    int updates = 5;
    while (!Talk::IsEnded() && updates < 100) {
        talk->Update();
        ++updates;
    }
    EXPECT_TRUE(Talk::IsEnded());
    EXPECT_LT(updates, 45) << "the second message is never shown";
    EXPECT_EQ(Played(Talk::kConfirmSound), 0);
    EXPECT_EQ(TalkEndRequested(), 0) << "the request ends with the window";
}

TEST_F(TalkTest, AFailedStartLeavesTheWindowCreated)
{
    // The first three cases fail with no set held. Only the item without an image gets as far as
    // keeping one, and killing the window has to free it.
    const struct {
        const char* label;
        bool item;
        bool image;
        bool keepsSet;
    } cases[] = {{"NONE", true, true, false}, {"GREET", false, true, false}, {nullptr, true, true, false},
                 {"GREET", true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label != nullptr ? c.label : "null");
        auto* talk = static_cast<Talk*>(Talk::Create());
        EXPECT_FALSE(talk->Start(c.label, c.item ? Conversation(c.image) : nullptr));
        EXPECT_EQ(Talk::CurrentState(), Talk::kCreated);
        EXPECT_EQ(talk->messageSet != 0, c.keepsSet) << "a set without its image stays until the window goes";
        // 30 updates are more than the 22 a started strip needs to be fully shown, so a window
        // that had started by mistake would have left kCreated's waiting behind.
        for (int update = 0; update < 30; ++update)
            talk->Update();
        EXPECT_EQ(Talk::CurrentState(), Talk::kCreated) << "a window never started waits";
        talk->Kill();
        EXPECT_EQ(MessageSet::First(), nullptr);
        EXPECT_TRUE(Talk::IsEnded());
    }
    Talk* talk = Started("GREET");
    EXPECT_FALSE(talk->Start("GREET", Conversation())) << "only a created window starts";
}

TEST_F(TalkTest, TheStageConversationComesFromTheTalkListOfTheNestedSystemMessages)
{
    // Built from the inside out; the path to the text is AREA, SYS_MESSAGE, TALK, MESSAGE_US and
    // then the group "HI".
    MessageText text;
    text.groups = {{"HI", {{0, 0, {u"HI"}, {}}}}};
    RslWriter talkList = MessageText::Nested();
    talkList.Table("MESSAGE_US", text.Item());
    RslWriter sys = MessageText::Nested();
    sys.Table("TALK", talkList);
    RslWriter outer = MessageText::Nested();
    outer.Table("SYS_MESSAGE", sys);
    RslWriter stage;
    stage.Table("AREA", outer);
    world.stageList = images.Open(stage);

    Talk* talk = StartTalkFromStage("HI");
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(Talk::Instance(), talk);
    EXPECT_EQ(talk->state, Talk::kTalking);
    talk->Kill();

    // An unknown label fails after the lists were found, and a null stage list fails before any
    // lookup. Both give null.
    EXPECT_EQ(StartTalkFromStage("NOT THERE"), nullptr);
    EXPECT_EQ(Talk::Instance(), nullptr) << "a conversation that cannot start does not linger";
    world.stageList = nullptr;
    EXPECT_EQ(StartTalkFromStage("HI"), nullptr);
}

TEST_F(TalkTest, TheLoaderBindsTheThreeStripImages)
{
    FakeGameDraw2D draw;
    {
        // The block ends this archive's life before the empty one further down is loaded.
        GlobalArchiveFixture archive;
        RslWriter tapes;
        tapes.Item("T0", Bytes(32, 1)).Item("T1", Bytes(32, 2)).Item("T2", Bytes(32, 3));
        RslWriter list;
        list.Table("TAPE", tapes);
        DxWriter writer;
        writer.root.children = {DxWriter::Dir("OskaGlobal", {DxWriter::File("TALK.RSL", list.Build(true))})};
        ASSERT_TRUE(archive.Load(writer.Build()));

        EXPECT_TRUE(Talk::LoadRequest());
        EXPECT_FALSE(Talk::LoadRequest());
        // The load takes two polls, the first false and the second true. A request in between is
        // refused, and later polls stay true.
        EXPECT_FALSE(Talk::LoadPoll());
        EXPECT_TRUE(Talk::LoadPoll());
        EXPECT_TRUE(Talk::LoadPoll()) << "loaded for the run";
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(Talk::Tape(i), nullptr);
        EXPECT_EQ(Talk::Tape(3), nullptr);
        Talk::ReleaseTapes();
        EXPECT_EQ(Talk::Tape(0), nullptr);
    }
    GlobalArchiveFixture empty;
    ASSERT_TRUE(empty.Load(GlobalArchiveFixture::InterfaceArchive({"x.BIN"})));
    Talk::LoadRequest();
    // Starts at 1 because the poll that ends the loop is not counted in its body: one false and
    // one true give 2, the same as for a list that exists.
    int polls = 1;
    while (!Talk::LoadPoll() && polls < 10)
        ++polls;
    EXPECT_EQ(polls, 2) << "a missing list does not hold the start-up";
    EXPECT_EQ(Talk::Tape(0), nullptr);
    Talk::ReleaseTapes();
}

class TalkDrawTest : public TalkTest {
protected:
    // Set in the constructor because gtest runs it before SetUp, so the value is already there
    // when the fixture prepares the test.
    TalkDrawTest() { draws = true; }
};

TEST_F(TalkDrawTest, StripsDrawTheirHaloAndTapeTiltedByTheLayoutAndSoundAsTheySlide)
{
    FakeGameDraw2D draw;
    draw.atlasWidth = 1024;
    // The height matters below: half of 50 is the 25 added to the layout's line.
    draw.atlasHeight = 50;
    {
        GlobalArchiveFixture archive;
        RslWriter tapes;
        tapes.Item("T0", Bytes(32, 1)).Item("T1", Bytes(32, 2)).Item("T2", Bytes(32, 3));
        DxWriter writer;
        writer.root.children = {
            DxWriter::Dir("OskaGlobal", {DxWriter::File("TALK.RSL", RslWriter().Table("TAPE", tapes).Build(true))})};
        ASSERT_TRUE(archive.Load(writer.Build()));
        Talk::LoadRequest();
        while (!Talk::LoadPoll()) {
        }
    }
    Talk* talk = Started("GREET");
    talk->Update();
    talk->Draw();
    EXPECT_EQ(Played(Talk::kSlideInSound), 1) << "only the first strip slides yet";
    ASSERT_EQ(draw.quads.size(), 16u) << "two passes of four halos for each shown strip";
    EXPECT_EQ(draw.quads[0].colour, 0xC8C8C830u);
    EXPECT_EQ(draw.quads[0].texture, nullptr);

    // One row for each layout variant, one column for each strip; only the first strip's column is
    // checked here. The variant is read from the running conversation, so the test holds whichever
    // of the three is in use.
    const float slants[3][3] = {{2.4f, -0.5f, 3.5f}, {-1.8f, -3.5f, 1.0f}, {-2.4f, 3.0f, 0.5f}};
    const int tops[3][3] = {{200, 282, 340}, {210, 290, 350}, {200, 260, 360}};
    const int variant = TalkLayoutVariant();
    const TalkLine& strip = talk->lines[0];
    EXPECT_EQ(strip.angle, slants[variant][0]);
    // With variant 1, for example, 210 + 25 = 235.
    EXPECT_EQ(strip.originY, tops[variant][0] + 25) << "the table's line plus half the tape's height";
    ASSERT_FALSE(draw.sprites.empty());
    const FakeGameDraw2D::Sprite& tape = draw.sprites[0];
    EXPECT_EQ(tape.texture, Talk::Tape(0));
    EXPECT_TRUE(tape.rotated);
    // After one of the six slide updates, five sixths of the way remain: 0.5 - 5/6 is about -0.33,
    // so the tape starts a third of runX left of the screen's edge.
    EXPECT_NEAR(tape.x0, strip.runX * (0.5f - 5.0f / 6.0f), 1e-3f) << "sliding in from the left";
    // The table is in degrees and the sprite in radians: 2.4 degrees become about 0.042.
    EXPECT_NEAR(tape.angle, slants[variant][0] * 3.14159265f / 180.0f, 1e-6f);

    // Slide is negative while a strip leaves. Confirm is repeated on each update because presses
    // made before the last strip is in place have no effect.
    while (talk->lines[0].slide != -5) {
        Press(kGcPadConfirm);
        talk->Update();
        Release();
        ASSERT_LT(talk->lines[0].slide, 7);
    }
    talk->Draw();
    EXPECT_EQ(Played(Talk::kSlideOutSound), 2) << "both strips leave together";
    Talk::ReleaseTapes();
}

} // namespace

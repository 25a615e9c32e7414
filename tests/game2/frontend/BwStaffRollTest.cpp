// The staff roll: page keywords in any letter case, the "&" colour codes and their short-line guard, the
// layouts of each page kind, the fade, hold and wait timings (at any frame delta), the band's rise and
// fall around the pages, logo and wait pages, and a credits set that is not ready.
#include <cstring>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "game2/frontend/BwStaffRoll.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/ui/messages/MessageSet.h"
#include "support/game2/MessageResourceWriter.h"

namespace {

using Page = MessageText::Group;

// Drives a single staff roll through the faked list file, draw and message layers, one Frame call
// at a time. A test hands its pages to SetCredits first, because the roll reads the list only
// during its first frames. It then either steps the whole roll with RunUntil, or stops at
// MakeRisen and calls ParsePage itself to look at a layout that no frame has moved yet. The roll
// pointer has to be null once its task has been flushed, since TearDown and RunUntil both
// dereference it.
class StaffRollScreen : public FrontEndFixture {
protected:
    void TearDown() override
    {
        // A roll that has ended itself is already dying and must not be killed a second time. The
        // flush comes before DestroyAll so that the task is finished with before the message sets
        // go.
        if (roll != nullptr && !Dying(*roll))
            TaskHandle(roll).Kill();
        TaskManager::Flush();
        MessageSet::DestroyAll();
        FrontEndFixture::TearDown();
    }

    // The credits list: the pages as the message block of "STAFFROLL_FONT" (left out with withFont
    // false) and three logo images.
    static void SetCredits(const std::vector<Page>& pages, bool withFont = true)
    {
        // The order of the pages is the order of the groups in the block, so the index given to
        // ParsePage is the index in this list.
        MessageText text;
        text.groups = pages;
        RslWriter font = MessageText::Nested();
        font.Item("CREDITS", text.Gdlg());
        RslWriter logos = MessageText::Nested();
        // The fifth byte differs for each image (20, 21, 22). A logo page picks its image by
        // position in this table.
        for (int32_t i = 0; i < 3; ++i)
            logos.Item("LOGO" + std::to_string(i), {'G', 'C', 'T', '0', uint8_t(20 + i), 0, 0, 0});
        RslWriter list;
        if (withFont)
            list.Table("STAFFROLL_FONT", font);
        list.Table("STAFFROLL_TEX", logos);
        FakeResultListFile::Contents() = list.Build(true);
    }
    // A page of screens, each screen a message of single-byte lines.
    static Page MakePage(const std::string& label, const std::vector<std::vector<std::string>>& screens)
    {
        // The label becomes the page's keyword and each inner list one message. An empty inner
        // list gives a message without lines, an empty outer list a page without messages; both
        // are used as edge cases below.
        Page page;
        page.label = label;
        for (const std::vector<std::string>& lines : screens) {
            MessageText::Message message;
            message.byteLines = lines;
            page.messages.push_back(message);
        }
        return page;
    }

    BwStaffRoll& Make()
    {
        roll = BwStaffRoll::Create();
        TaskManager::Flush();
        return *roll;
    }
    // Loaded and the band up, before the first page starts.
    BwStaffRoll& MakeRisen()
    {
        // Two load frames and nine rising frames make 11 at a delta of 1, so 20 leaves room to
        // spare. The check is an EXPECT because an ASSERT cannot be used in a function that
        // returns a value.
        BwStaffRoll& r = Make();
        for (int32_t i = 0; i < 20 && r.state != BwStaffRoll::kPages; ++i)
            Frame(r);
        EXPECT_EQ(r.state, BwStaffRoll::kPages);
        return r;
    }
    // The condition is tested before each frame, so one that already holds gives 0 and runs
    // nothing. A result equal to the limit means the condition was never seen to hold. The loop
    // also stops at a dying roll, which must not be stepped again.
    template <typename Done>
    int32_t RunUntil(Done done, int32_t limit = 2000)
    {
        int32_t frames = 0;
        while (!done() && frames < limit && !Dying(*roll)) {
            Frame(*roll);
            ++frames;
        }
        return frames;
    }
    // Measured at 0.75 scale, which the expected centring depends on.
    static float Width(const std::string& text) { return MeasureSysText(text.c_str(), 0, 0.75f, 0); }

    BwStaffRoll* roll = nullptr;
};

TEST_F(StaffRollScreen, KeywordsPickTheLayoutInAnyLetterCase)
{
    // The keyword has to match as a whole: "cente" is too short and "center2" too long, so both
    // fall back to the two-column layout, as do an empty and a null label.
    const struct {
        const char* label;
        int32_t layout;
    } cases[] = {
        {"center", BwStaffRoll::kCenter},  {"CENTER", BwStaffRoll::kCenter},   {"Top1", BwStaffRoll::kTop1},
        {"TOP2", BwStaffRoll::kTop2},      {"remain1", BwStaffRoll::kRemain1}, {"ReMaIn2", BwStaffRoll::kRemain2},
        {"WAIT", BwStaffRoll::kWait},      {"LogoTQD", BwStaffRoll::kLogo0},   {"logoqlw", BwStaffRoll::kLogo1},
        {"LOGO_DN", BwStaffRoll::kLogo2},  {"centre", BwStaffRoll::kColumns},  {"center2", BwStaffRoll::kColumns},
        {"cente", BwStaffRoll::kColumns},  {"", BwStaffRoll::kColumns},        {nullptr, BwStaffRoll::kColumns},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BwStaffRoll::LayoutOf(c.label), c.layout) << (c.label != nullptr ? c.label : "(none)");
}

TEST_F(StaffRollScreen, AnAmpersandLinesColourComesFromItsCodeAndItsThreeLeadingCharactersAreNeverShown)
{
    // The code counts only at the start of a line, so "PLAIN &1" keeps its text and the default
    // colour. The third character is dropped whatever it is, as "&6_B" shows. The colours have a
    // zero low byte because that byte carries the alpha.
    const struct {
        const char* line;
        uint32_t colour;
        const char* shown;
    } cases[] = {
        {"&1 DIRECTOR", 0xFFFF2800u, "DIRECTOR"}, {"&2 X", 0xFFFF2800u, "X"},    {"&9 DIRECTOR", 0xFFFFFF00u, "DIRECTOR"},
        {"&0 ART", 0x00DCDC00u, "ART"},           {"&3 A", 0x0000FF00u, "A"},    {"&6_B", 0x0000FF00u, "B"},
        {"&7 C", 0xFFFFFF00u, "C"},               {"PLAIN &1", 0xFFFFFF00u, "PLAIN &1"},
        // Lines shorter than their code show nothing instead of what lies past their end.
        {"&", 0xFFFFFF00u, ""},                   {"&1", 0xFFFF2800u, ""},       {"&1 ", 0xFFFF2800u, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BwStaffRoll::LineColour(c.line), c.colour) << c.line;
        EXPECT_STREQ(BwStaffRoll::ShownText(c.line), c.shown) << c.line;
    }
}

TEST_F(StaffRollScreen, EachPageKindLaysOutItsLinesWhereItsLayoutSays)
{
    SetCredits({
        MakePage("center", {{"ALPHA", "~200 PAD", ""}}),
        MakePage("top1", {{"&1 HEAD", "ONE", "TWO"}}),
        MakePage("names", {{"A", "B", "C", "D", "E"}}),
        MakePage("remain1", {{"&0 TEAM"}, {"X", "Y"}}),
        MakePage("remain2", {{"TEAM"}, {"P", "Q", "R"}}),
        MakePage("top2", {{"HEAD", "L1", "L2", "R1", "R2"}, {"HEAD", "L", "R", "EXTRA"}}),
    });
    BwStaffRoll& r = MakeRisen();
    ASSERT_EQ(r.pageCount, 6);
    // A line starts 60 to the left of its resting place and slides in: a left column line at 87
    // comes to rest at 147, a right column line at 417 comes to rest at 477.
    const auto check = [&](const StaffLine& line, float startX, float y, bool shown) {
        EXPECT_FLOAT_EQ(line.label.x, startX) << line.text;
        EXPECT_FLOAT_EQ(line.targetX, startX + 60.0f) << line.text;
        EXPECT_FLOAT_EQ(line.label.y, y) << line.text;
        EXPECT_EQ(line.label.visible, shown ? 1 : 0) << line.text;
        EXPECT_EQ(line.alpha, 0);
        EXPECT_EQ(line.handle, -1);
    };
    // The centred resting place less the 60 of the slide.
    const auto centred = [&](const std::string& text) { return 427.0f - Width(text) / 2.0f - 60.0f; };

    // Centred lines at (200 div (L + 1)) i + 240 - a; an image word raises by 24, an empty line by 0.
    r.ParsePage(0);
    ASSERT_EQ(r.page.screens.size(), size_t(1));
    const std::vector<StaffLine>& center = r.page.screens[0].lines;
    // Three lines give a step of 200 div 4 = 50, hence 269, 316 and 390. The empty line is hidden
    // but still takes up its slot.
    check(center[0], centred("ALPHA"), 50 * 1 + 240 - 21, true);
    check(center[1], centred("~200 PAD"), 50 * 2 + 240 - 24, true);
    check(center[2], centred(""), 50 * 3 + 240, false);
    EXPECT_EQ(r.page.state, BwStaffRoll::kFadeIn);
    EXPECT_EQ(r.page.hold, 98);
    EXPECT_EQ(r.pageEndWait, 10);

    // A heading on the left, the names on the right at (200 div L) i + 240 - a.
    r.ParsePage(1);
    // L counts the heading too, so the step is 200 div 3 = 66 in whole numbers and the names stand
    // at 285 and 351.
    const std::vector<StaffLine>& top1 = r.page.screens[0].lines;
    check(top1[0], 87.0f, 340 - 21, true);
    EXPECT_EQ(top1[0].text, "HEAD");
    EXPECT_EQ(top1[0].label.colour, 0xFFFF2800u);
    check(top1[1], 417.0f, 66 * 1 + 240 - 21, true);
    check(top1[2], 417.0f, 66 * 2 + 240 - 21, true);

    // Any other label: two columns, m = (L + 1) div 2 + 1, the first m - 1 lines left.
    r.ParsePage(2);
    // Five lines give m = 4 and a step of 200 div 4 = 50: three names on the left at 269, 319 and
    // 369, two on the right starting again at 269.
    const std::vector<StaffLine>& names = r.page.screens[0].lines;
    for (int32_t i = 0; i < 3; ++i)
        check(names[size_t(i)], 87.0f, 50 * (i + 1) + 240 - 21, true);
    for (int32_t i = 0; i < 2; ++i)
        check(names[size_t(3 + i)], 417.0f, 50 * (i + 1) + 240 - 21, true);

    // The first message is the heading of the whole page, laid out with the first screen.
    r.ParsePage(3);
    // Two messages make only one screen, because the heading is kept apart in r.heading. It is not
    // counted in L either: two lines give 200 div (2 + 1) = 66.
    ASSERT_EQ(r.page.screens.size(), size_t(1));
    check(r.heading, 87.0f, 340 - 21, true);
    EXPECT_EQ(r.heading.text, "TEAM");
    EXPECT_EQ(r.heading.label.colour, 0x00DCDC00u);
    check(r.page.screens[0].lines[0], 417.0f, 66 * 1 + 240 - 21, true);
    check(r.page.screens[0].lines[1], 417.0f, 66 * 2 + 240 - 21, true);

    r.ParsePage(4);
    check(r.heading, centred("TEAM"), 250.0f, true);
    // Here the step is a fraction, not a whole number: three lines give m = 3 and 190 / 3 = 63.33,
    // so P and R both stand at about 312.33.
    const std::vector<StaffLine>& remain2 = r.page.screens[0].lines;
    check(remain2[0], 87.0f, 190.0f / 3.0f * 1 + 270 - 21, true);
    check(remain2[1], 87.0f, 190.0f / 3.0f * 2 + 270 - 21, true);
    check(remain2[2], 417.0f, 190.0f / 3.0f * 1 + 270 - 21, true);

    // A centred heading line and pairs below it; the line an even screen leaves over goes under the right
    // column.
    r.ParsePage(5);
    ASSERT_EQ(r.page.screens.size(), size_t(2));
    const std::vector<StaffLine>& odd = r.page.screens[0].lines;
    check(odd[0], centred("HEAD"), 250.0f, true);
    check(odd[1], 87.0f, 190.0f / 4.0f * 1 + 270 - 21, true);
    check(odd[2], 87.0f, 190.0f / 4.0f * 2 + 270 - 21, true);
    check(odd[3], 417.0f, 190.0f / 4.0f * 1 + 270 - 21, true);
    check(odd[4], 417.0f, 190.0f / 4.0f * 2 + 270 - 21, true);
    const std::vector<StaffLine>& even = r.page.screens[1].lines;
    check(even[1], 87.0f, 190.0f / 3.0f * 1 + 270 - 21, true);
    check(even[2], 417.0f, 190.0f / 3.0f * 1 + 270 - 21, true);
    check(even[3], 417.0f, 190.0f / 3.0f * 2 + 270 - 21, true);
}

TEST_F(StaffRollScreen, ATextScreenFadesInHoldsFadesOutAndWaitsOnItsFramesAtAnyFrameDelta)
{
    SetCredits({MakePage("center", {{"&1 NAME"}})});
    // Both 10 and 98 divide evenly by 2, so the expected counts stay exact at either delta.
    for (int32_t delta : {1, 2}) {
        SCOPED_TRACE(delta);
        GameFrame.frames = delta;
        GameFrame.framesAsFloat = float(delta);
        BwStaffRoll& r = MakeRisen();
        // One counter for each page state from 0 to 8.
        std::vector<int32_t> framesIn(9, 0);
        float firstDrift = 0.0f;
        float startX = 0.0f;
        RunUntil([&] {
            // The condition also runs before the first frame, when no page is parsed and the state
            // is -1, which would index outside the counters.
            if (r.page.state >= 0) {
                ++framesIn[size_t(r.page.state)];
                const StaffLine& line = r.page.screens[0].lines[0];
                // Taken after the first fade-in frame, so the line has already moved once. The
                // start is therefore worked back from the target.
                if (framesIn[BwStaffRoll::kFadeIn] == 1 && startX == 0.0f) {
                    startX = line.targetX - 60.0f;
                    firstDrift = line.label.x - startX;
                }
            }
            return r.pagesShown == 1 && r.pageDone != 0;
        });
        // The state counts are taken after each frame: fade-in frames but the last show state 0, and so on.
        EXPECT_EQ(framesIn[BwStaffRoll::kFadeIn], 10 / delta - 1);
        EXPECT_EQ(framesIn[BwStaffRoll::kHold], 98 / delta);
        EXPECT_EQ(framesIn[BwStaffRoll::kFadeOut], 10 / delta);
        // Only the sum of the two states is checked: 11 frames at a delta of 1, 6 at a delta of 2.
        EXPECT_EQ(framesIn[BwStaffRoll::kNextScreen] + framesIn[BwStaffRoll::kClosingWait], 10 / delta + 1);
        EXPECT_FLOAT_EQ(firstDrift, 7.5f * float(delta));
        ASSERT_EQ(r.page.screens.size(), size_t(1));
        const StaffLine& line = r.page.screens[0].lines[0];
        EXPECT_EQ(line.alpha, 0);
        EXPECT_EQ(line.label.colour, 0xFFFF2800u);
        TaskHandle(roll).Kill();
        roll = nullptr;
        TaskManager::Flush();
    }
}

TEST_F(StaffRollScreen, TheBandRisesRunsWaitLogoAndTextPagesThenSinksAndTheTaskEndsItself)
{
    SetCredits({MakePage("wait", {}), MakePage("LOGOQLW", {}), MakePage("remain1", {{"HEAD"}, {"A"}, {"B"}})});
    BwStaffRoll& r = Make();
    EXPECT_EQ(r.IsFinished(), -1);
    // The first two frames go to loading; the band starts to move only after them.
    Frame(r);
    Frame(r);
    EXPECT_EQ(FakeResultListFile::Opened(), std::vector<std::string>{"StaffRoll/StaffRoll_EU.RSL"});
    EXPECT_EQ(r.state, BwStaffRoll::kBandRises);
    EXPECT_EQ(r.IsFinished(), 0);
    int32_t rise = RunUntil([&] { return r.state == BwStaffRoll::kPages; });
    EXPECT_EQ(rise, 9);
    EXPECT_FLOAT_EQ(r.bandTop, 230.0f);

    // The wait page: nothing but the band for 12 frames.
    draw.fills.clear();
    draw.sprites.clear();
    int32_t frames = RunUntil([&] { return r.pageDone != 0 && r.pagesShown == 1; });
    EXPECT_EQ(frames, 12);
    EXPECT_TRUE(draw.sprites.empty());
    EXPECT_EQ(sysMes->Items(), nullptr);
    for (const FakeGameDraw2D::Fill& fill : draw.fills) {
        EXPECT_FLOAT_EQ(fill.y0, 230.0f) << "the band alone, nothing above it";
        EXPECT_FLOAT_EQ(fill.y1, 480.0f);
    }

    // The logo page: logo image 1 at 0.9 scale, centred on (427, 335): 10 + 98 + 10 + 6 frames.
    Frame(r);
    EXPECT_EQ(r.logoIndex, 1);
    EXPECT_EQ(r.page.state, BwStaffRoll::kLogoIn);
    EXPECT_FLOAT_EQ(r.logo.x, 427.0f - 0.9f * 512.0f / 2.0f);
    EXPECT_FLOAT_EQ(r.logo.y, 335.0f - 0.9f * 256.0f / 2.0f);
    ASSERT_FALSE(draw.sprites.empty());
    EXPECT_EQ(draw.sprites.back().texture, r.list.Texture(1));
    // The low byte is the alpha after the first step of the fade-in; the image keeps its own
    // colours under plain white.
    EXPECT_EQ(draw.sprites.back().colour, 0xFFFFFF00u | 27u);
    EXPECT_FLOAT_EQ(draw.sprites.back().x1 - draw.sprites.back().x0, 512.0f * 0.9f);
    frames = 1 + RunUntil([&] { return r.pageDone != 0; });
    EXPECT_EQ(frames, 10 + 98 + 10 + 6);
    EXPECT_EQ(r.logo.visible, 0);

    // The remain page: its heading stays over both screens and fades out with the last.
    std::vector<std::string> shown;
    bool headingWithB = false;
    RunUntil([&] {
        for (const GSysMes::Item* item = sysMes->Items(); item != nullptr; item = item->next)
            if (item->shown != 0 && item->text != nullptr) {
                if (shown.empty() || shown.back() != item->text)
                    shown.push_back(item->text);
                EXPECT_GE(item->y, 230.0f);
            }
        // "HEAD" and "B" seen in the same frame prove that the heading outlives the change from
        // the first screen to the second.
        headingWithB = headingWithB || (ShowsText("HEAD") && ShowsText("B"));
        return r.state != BwStaffRoll::kPages;
    });
    EXPECT_TRUE(headingWithB);
    EXPECT_EQ(r.heading.alpha, 0) << "faded out with the last screen";
    EXPECT_EQ(r.state, BwStaffRoll::kBandSinks);

    const int32_t sink = RunUntil([&] { return r.IsFinished() == 1; });
    EXPECT_EQ(sink, 9);
    EXPECT_FLOAT_EQ(r.bandTop, 480.0f);
    // IsFinished gives 1 one frame before the task ends, so an owner polling it can still read the
    // result.
    Frame(r);
    EXPECT_TRUE(Dying(r)) << "the task ends itself once the band is down";
    // Cleared so that TearDown does not look at a task the flush may have removed.
    roll = nullptr;
    TaskManager::Flush();
}

TEST_F(StaffRollScreen, MessagesWithoutLinesAreLeftOutAndAPageWithoutScreensOnlyWaits)
{
    // Such screens would never fade in, and the roll would never end.
    SetCredits({MakePage("names", {{}, {"A"}, {}}), MakePage("remain1", {{"HEAD"}}), MakePage("center", {})});
    BwStaffRoll& r = MakeRisen();
    // Of the three messages only the middle one has a line, so it becomes screen 0.
    r.ParsePage(0);
    ASSERT_EQ(r.page.screens.size(), size_t(1));
    EXPECT_EQ(r.page.screens[0].lines[0].text, "A");
    // Group 1 has a heading but no screen after it, group 2 has no message at all. Both go
    // straight to the closing wait.
    for (int32_t group : {1, 2}) {
        SCOPED_TRACE(group);
        r.ParsePage(group);
        EXPECT_TRUE(r.page.screens.empty());
        EXPECT_EQ(r.page.state, BwStaffRoll::kClosingWait);
        EXPECT_EQ(r.pageEndWait, 10);
    }
    const int32_t frames = RunUntil([&] { return r.IsFinished() == 1; });
    EXPECT_EQ(r.pagesShown, 3);
    // A page with one text screen takes about 128 frames, so 140 a page is a generous bound. A
    // page that got stuck would run to the limit of 2000 instead.
    EXPECT_LT(frames, 9 + 3 * 140 + 9);
}

TEST_F(StaffRollScreen, ASetThatIsNotReadyRaisesAndSinksTheBandAtOnceAndAMissingListIsRetried)
{
    // The list keeps its logo images but has no message block, so it loads and yet offers no
    // pages.
    SetCredits({MakePage("center", {{"A"}})}, false);
    FakeResultListFile::refuseOpen = true;
    BwStaffRoll& r = Make();
    for (int32_t i = 0; i < 3; ++i)
        Frame(r);
    EXPECT_EQ(r.state, BwStaffRoll::kLoad);
    EXPECT_EQ(FakeResultListFile::Opened().size(), size_t(3)) << "tried again every frame";
    EXPECT_TRUE(draw.fills.empty()) << "nothing drawn while loading";
    FakeResultListFile::refuseOpen = false;
    Frame(r);
    Frame(r);
    EXPECT_EQ(r.pageCount, -1);
    const int32_t frames = RunUntil([&] { return r.IsFinished() == 1; });
    // The pages state still costs one frame even with nothing to show, which makes 19 in all.
    EXPECT_EQ(frames, 9 + 1 + 9) << "up, one frame of no pages, down";
    EXPECT_EQ(r.pagesShown, 0);
    // No page was ever parsed, so the state keeps its starting value.
    EXPECT_EQ(r.page.state, -1);
}

} // namespace

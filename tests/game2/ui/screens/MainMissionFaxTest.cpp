// The mission fax: its list names by language, a three-page letter read to the end with the confirm button
// (presses during a turn or the input wait doing nothing), the sheet's slide, and letters that would never
// close refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/ui/messages/MessageWindowFixture.h"
#include "game2/ui/screens/MainMissionFax.h"
#include "support/Gct0Writer.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeResultListFile.h"

namespace {

// Takes a mission letter from Create to its last update, with a fake list file for the paper and a
// stage list in memory for the text. Create finds the letter and takes the message lock; updates
// then open and read the list, show the sheet, accept confirms page by page, and let go of the
// lock when the fax ends. The fake file's contents, its record of opens and its refusal flag are
// static, so SetUp resets them for each test.
class MissionFax : public MessageWindowFixture {
protected:
    MissionFax() { draws = true; }
    void SetUp() override
    {
        MessageWindowFixture::SetUp();
        // Installed before any fax exists, so that every list the tests open comes from the fake.
        SetResultListFileMaker(MakeFakeResultListFile);
        FakeResultListFile::Opened().clear();
        FakeResultListFile::refuseOpen = false;
        RslWriter paper;
        paper.stringTable = false;
        paper.Item("PAPER", Gct0Writer().Build());
        RslWriter list;
        list.Table("OBJECT", paper);
        FakeResultListFile::Contents() = list.Build(true);

        MessageText letters;
        // Each message is a page: "NOTE" has one, "ORDERS" three and "BLANK" none. "ORDERS" is
        // second, so its group index is 1.
        letters.groups = {{"NOTE", {{0, 0, {u"ONE"}, {}}}},
                          {"ORDERS", {{0, 0, {u"FIRST PAGE", u"SECOND LINE"}, {}}, {0, 0, {u"TWO"}, {}}, {0, 0, {u"THREE"}, {}}}},
                          {"BLANK", {}}};
        RslWriter stage;
        stage.Table("LETTER", letters.List({"US"}));
        world.stageList = images.Open(stage);
    }
    void TearDown() override
    {
        // The fax goes first, while the file maker and the fixture's world it was made with are
        // still in place.
        if (MainMissionFax* fax = MainMissionFax::Instance())
            fax->Kill();
        SetResultListFileMaker(nullptr);
        FakeResultListFile::Contents().clear();
        MessageWindowFixture::TearDown();
    }

    // Updates until the fax shows its letter.
    static void Load(MainMissionFax* fax)
    {
        // Three updates are enough to open, read and show when nothing fails. The bound also lets
        // a caller go on to its own check of the state when something does.
        for (int32_t n = 0; n < 3 && fax->state != MainMissionFax::kShowing; ++n)
            fax->Update();
    }
    int32_t Played(int32_t sound) const
    {
        int32_t n = 0;
        for (int32_t s : world.played)
            n += s == sound ? 1 : 0;
        return n;
    }

    FakeGameDraw2D draw;
};

TEST_F(MissionFax, TheListFileFollowsTheLanguage)
{
    const char* names[] = {"QeFaxMes/QeFax_Mess_EE.RSL", "QeFaxMes/QeFax_Mess_EE.RSL", "QeFaxMes/QeFax_Mess_EG.RSL",
                           "QeFaxMes/QeFax_Mess_EF.RSL", "QeFaxMes/QeFax_Mess_ES.RSL", "QeFaxMes/QeFax_Mess_EI.RSL",
                           "QeFaxMes/QeFax_Mess_EC.RSL", "QeFaxMes/QeFax_Mess_ET.RSL", "QeFaxMes/QeFax_Mess_EE.RSL"};
    // Languages 0, 1 and 8 share the EE list; 2 to 7 each have their own.
    for (int32_t language = 0; language <= 8; ++language)
        EXPECT_STREQ(MainMissionFax::ListName(language), names[language]) << language;
}

TEST_F(MissionFax, AThreePageLetterTurnsTwiceFliesAwayOnTheThirdConfirmAndEndsSixtyUpdatesLater)
{
    MainMissionFax* fax = MainMissionFax::Create(MainMissionFax::kPlain, "ORDERS");
    ASSERT_NE(fax, nullptr);
    TaskManager::Flush();
    EXPECT_EQ(MainMissionFax::Instance(), fax);
    EXPECT_EQ(world.messageLock, 1);
    EXPECT_EQ(fax->group, 1);
    Load(fax);
    ASSERT_EQ(fax->state, MainMissionFax::kShowing);
    EXPECT_EQ(FakeResultListFile::Opened().back(), "QeFaxMes/QeFax_Mess_EE.RSL");
    EXPECT_EQ(fax->paperCount, 1);
    EXPECT_EQ(Played(522), 1) << "the sheet arrives";

    // 30 updates of waiting and 30 of sliding in; the first page then waits 10 updates for input, and a
    // press before that does nothing.
    int32_t firstTurn = -1;
    // Confirm is pressed on every update, so the turn comes at the first one that accepts it: 30 +
    // 30 + 10 = 70.
    for (int32_t update = 1; update <= 100 && firstTurn < 0; ++update) {
        Press(kGcPadConfirm);
        fax->Update();
        Release();
        if (fax->page == 1)
            firstTurn = update;
    }
    EXPECT_EQ(firstTurn, 70);
    EXPECT_EQ(Played(522), 2);
    // The turn has only just begun: flip starts at its full 30 updates, and the page being left is
    // remembered for as long as it runs.
    EXPECT_EQ(fax->flip, 30);
    EXPECT_EQ(fax->previousPage, 0);

    // Presses during the 30-update turn and the 10-update input wait after it do nothing.
    int32_t secondTurn = -1;
    // Counted from the first turn: 30 + 10 = 40.
    for (int32_t update = 1; update <= 100 && secondTurn < 0; ++update) {
        Press(kGcPadConfirm);
        fax->Update();
        Release();
        if (fax->page == 2)
            secondTurn = update;
    }
    EXPECT_EQ(secondTurn, 40);
    // One for the arrival and one for each of the two turns.
    EXPECT_EQ(Played(522), 3);

    // Again 30 + 10 updates, so only the 40th press is accepted. With no page left to turn, it
    // closes the letter and plays 524 instead of another 522.
    for (int32_t update = 1; update <= 40; ++update) {
        Press(kGcPadConfirm);
        fax->Update();
        Release();
    }
    EXPECT_EQ(fax->page, 2) << "the last page stays";
    EXPECT_EQ(Played(524), 1);
    EXPECT_EQ(Played(522), 3);
    EXPECT_LT(fax->sheet, 0) << "the sheet flies away";

    // The sheet's count starts at -30 on the closing press itself, so the 60 updates below are
    // counted from there.
    EXPECT_EQ(fax->sheet, -30);
    int32_t ended = -1;
    for (int32_t update = 1; update <= 100 && ended < 0; ++update) {
        fax->Update();
        if (fax->state == MainMissionFax::kEnding)
            ended = update;
    }
    EXPECT_EQ(ended, 60) << "30 updates of flying away and 30 more";
    EXPECT_EQ(world.messageLock, 1);
    // The lock is held through kEnding and given up only by this further update, which also
    // removes the fax and releases its one paper texture.
    fax->Update();
    EXPECT_EQ(MainMissionFax::Instance(), nullptr);
    EXPECT_EQ(world.messageLock, 0) << "the player is let go";
    EXPECT_EQ(draw.released.size(), 1u);
}

TEST_F(MissionFax, TheSheetSlidesInTiltsToRestAndDrawsNothingWhileWaiting)
{
    MainMissionFax* fax = MainMissionFax::Create(MainMissionFax::kMasked, "NOTE");
    ASSERT_NE(fax, nullptr);
    TaskManager::Flush();
    Load(fax);
    fax->Draw();
    EXPECT_TRUE(draw.sprites.empty()) << "30 updates of waiting first";
    // 30 updates of waiting and half of the 30-update slide. The movement is eased: at half time
    // three quarters are done, 1 - 0.5 x 0.5 = 0.75. That gives 0.75 of the 2.5 degrees of tilt,
    // and 0.75 x 255 = 191 for the alpha.
    for (int32_t n = 0; n < 30 + 15; ++n)
        fax->Update();
    ASSERT_EQ(fax->sheet, 15);
    // Drops what earlier draws recorded, so that the count of one sprite is for this frame alone.
    draw.ClearRecords();
    fax->Draw();
    ASSERT_EQ(draw.sprites.size(), 1u);
    const auto& sliding = draw.sprites[0];
    EXPECT_NEAR(sliding.x0, 540.8f - 75.0f, 1e-3f);
    EXPECT_NEAR(sliding.y0, 252.0f + 37.5f, 1e-3f);
    EXPECT_NEAR(sliding.angle, 0.75f * 2.5f * 0.0174532925f, 1e-5f);
    EXPECT_EQ(sliding.colour & 0xFF, 191u);
    EXPECT_TRUE(sliding.rotated);

    for (int32_t n = 0; n < 15; ++n)
        fax->Update();
    draw.ClearRecords();
    fax->Draw();
    ASSERT_EQ(draw.sprites.size(), 1u);
    EXPECT_NEAR(draw.sprites[0].x0, 540.8f, 1e-3f);
    EXPECT_NEAR(draw.sprites[0].angle, 2.5f * 0.0174532925f, 1e-5f);
    EXPECT_EQ(draw.sprites[0].colour, 0xFFFFFFFFu);
}

TEST_F(MissionFax, ALetterThatCouldNeverCloseIsNotMadeAndTheLockStaysFree)
{
    // An unknown label, a group without pages, a stage without letters, and a null label. Each
    // must be refused before the lock is taken, as no fax would be there to give it back.
    const struct {
        const char* label;
        bool withLetters;
    } cases[] = {{"MISSING", true}, {"BLANK", true}, {"NOTE", false}, {nullptr, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label != nullptr ? c.label : "null");
        RslTable* list = world.stageList;
        if (!c.withLetters)
            world.stageList = nullptr;
        EXPECT_EQ(MainMissionFax::Create(MainMissionFax::kPlain, c.label), nullptr);
        EXPECT_EQ(MainMissionFax::Instance(), nullptr);
        EXPECT_EQ(world.messageLock, 0);
        // Put back so that the next case fails for its own reason and not for want of a list.
        world.stageList = list;
    }
    EXPECT_EQ(MessageSet::First(), nullptr) << "no message set is left behind";
}

TEST_F(MissionFax, AMissingListFileIsRetriedEveryUpdate)
{
    FakeResultListFile::refuseOpen = true;
    MainMissionFax* fax = MainMissionFax::Create(MainMissionFax::kPlain, "NOTE");
    ASSERT_NE(fax, nullptr);
    TaskManager::Flush();
    // One attempt for each update: five updates leave five opens on record, and the fax stays in
    // kOpening.
    for (int32_t n = 0; n < 5; ++n)
        fax->Update();
    EXPECT_EQ(fax->state, MainMissionFax::kOpening);
    EXPECT_EQ(FakeResultListFile::Opened().size(), 5u);
    FakeResultListFile::refuseOpen = false;
    Load(fax);
    EXPECT_EQ(fax->state, MainMissionFax::kShowing);
}

TEST_F(MissionFax, AListWhoseReadFailsIsOpenedAgainAsAMissingOneAndNoPaperIsMadeOfIt)
{
    MainMissionFax* fax = MainMissionFax::Create(MainMissionFax::kPlain, "NOTE");
    ASSERT_NE(fax, nullptr);
    TaskManager::Flush();
    {
        // Reads fail only while this object lives; the end of the block lets the next attempt
        // succeed.
        FakeResultListFile::FailingReads failing;
        for (int32_t n = 0; n < 6; ++n)
            fax->Update();
        EXPECT_NE(fax->state, MainMissionFax::kShowing);
        EXPECT_EQ(fax->paper, nullptr);
        // An open and its failed read take two updates, so six updates make three opens.
        EXPECT_EQ(FakeResultListFile::Opened().size(), 3u) << "opened again after each failed read";
    }
    Load(fax);
    EXPECT_EQ(fax->state, MainMissionFax::kShowing);
    EXPECT_NE(fax->paper, nullptr);
}

TEST_F(MissionFax, ALineIsDrawnToItsEndAndNeverPastTwoHundredFiftyFiveUnits)
{
    // 300 units are longer than the limit, so the count stops at 255; null and empty text both
    // give 0.
    const std::u16string longLine(300, u'A');
    const struct {
        const char16_t* text;
        int32_t length;
    } cases[] = {{nullptr, 0}, {u"", 0}, {u"FAX", 3}, {longLine.c_str(), 255}};
    for (const auto& c : cases)
        EXPECT_EQ(MainMissionFax::LineLength(c.text), c.length);
}

} // namespace

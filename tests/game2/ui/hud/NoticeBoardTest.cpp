// The notice board: loading its captions step by step, drawing the first notice of each kind, the
// opening of an ordinary caption over its first 12 ticks, and the board's end.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/system/main/GameSystem.h"
#include "game2/ui/hud/NoticeBoard.h"
#include "game2/ui/messages/MessageSet.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeHudWorld.h"
#include "support/engine/OsLogCapture.h"
#include "support/game2/FakeResultListFile.h"
#include "support/game2/MessageResourceWriter.h"

namespace {

// "QeSimplMes" with "SIMP_BATTLE": group n holds one line of n + 1 letters (10 pixels each).
Bytes BattleList(bool withCaptions = true)
{
    MessageText text;
    for (int n = 0; n < 12; ++n)
        text.groups.push_back({"G" + std::to_string(n), {{0, 60, {std::u16string(size_t(n + 1), u'A')}, {}}}});
    RslWriter list;
    if (withCaptions)
        list.Table("SIMP_BATTLE", text.List({"US"}));
    else
        list.Table("OTHER", text.List({"US"}));
    return list.Build(true);
}

// The captions draw through the render layer.
class NoticeBoardTest : public GcDrawFixture {
protected:
    void SetUp() override
    {
        GcDrawFixture::SetUp();
        savedLanguage = GameSystem.gameLanguage;
        GameSystem.gameLanguage = 1;
        SetResultListFileMaker(MakeFakeResultListFile);
        FakeResultListFile::Opened().clear();
        FakeResultListFile::Contents() = BattleList();
    }
    void TearDown() override
    {
        board.Destroy();
        SetResultListFileMaker(nullptr);
        FakeResultListFile::Contents().clear();
        GameSystem.gameLanguage = savedLanguage;
        GcDrawFixture::TearDown();
    }

    void LoadAll()
    {
        for (int i = 0; i < 3; ++i)
            board.Idle();
    }
    // A list of notices in arrival order, linked.
    std::vector<HudNotice> Notices(std::initializer_list<int16_t> ids)
    {
        std::vector<HudNotice> list;
        for (int16_t id : ids) {
            HudNotice& n = list.emplace_back();
            n.id = id;
            n.y = 100;
            n.alpha = 255;
        }
        for (size_t i = 0; i + 1 < list.size(); ++i)
            list[i].next = &list[i + 1];
        return list;
    }

    int32_t savedLanguage = 0;
    FakeGameDraw2D draw;
    FakeHudWorld world;
    NoticeBoard board;
};

TEST_F(NoticeBoardTest, LoadsItsCaptionsOneStepAtATimeAndEndsWithTheDisplay)
{
    board.Idle();
    EXPECT_FALSE(board.Enabled());
    EXPECT_EQ(board.loadStep, 1);
    board.Idle();
    EXPECT_EQ(board.loadStep, 2) << "the read has started";
    EXPECT_EQ(FakeResultListFile::Opened(), std::vector<std::string>({"QeSimplMes/QeSimplMes.RSL"}));
    EXPECT_EQ(board.blockSize % 32, 0u);
    board.Idle();
    EXPECT_TRUE(board.Enabled());
    EXPECT_EQ(board.loadStep, 0);
    EXPECT_EQ(board.file, nullptr);
    const int32_t set = board.messageSet;
    ASSERT_NE(MessageSet::FindRecord(set), nullptr);
    EXPECT_EQ(MessageSet::GetGroupCount(set), 12);

    board.Destroy();
    EXPECT_FALSE(board.Enabled());
    EXPECT_EQ(MessageSet::FindRecord(set), nullptr) << "the board's messages go with the display";
    EXPECT_EQ(board.block, nullptr);

    // A list without the captions, or no list at all, still enables the board, whose notices then draw
    // nothing; a missing list is not asked for again.
    std::vector<HudNotice> notices = Notices({9, 2});
    FakeResultListFile::Contents() = BattleList(false);
    LoadAll();
    EXPECT_TRUE(board.Enabled());
    EXPECT_EQ(board.messageSet, 0);
    board.Draw(notices.data());
    EXPECT_TRUE(draw.fills.empty() && draw.frames.empty());
    board.Destroy();
    FakeResultListFile::Opened().clear();
    FakeResultListFile::refuseOpen = true;
    LoadAll();
    FakeResultListFile::refuseOpen = false;
    EXPECT_TRUE(board.Enabled());
    EXPECT_EQ(FakeResultListFile::Opened().size(), 1u);
    EXPECT_EQ(board.file, nullptr);
}

TEST_F(NoticeBoardTest, AListWhoseReadFailsLeavesTheBoardWithoutCaptionsAsAMissingOneWithoutBlamingTheList)
{
    OsLogCapture log;
    {
        FakeResultListFile::FailingReads failing;
        LoadAll();
    }
    EXPECT_TRUE(board.Enabled());
    EXPECT_EQ(board.messageSet, 0);
    EXPECT_EQ(board.file, nullptr);
    EXPECT_EQ(FakeResultListFile::Opened().size(), 1u) << "not asked for again";
    EXPECT_EQ(log.Count("holds no battle captions"), 0u) << "nothing was read to hold them";
}

TEST_F(NoticeBoardTest, DrawsOnlyTheFirstSpecialAndTheFirstOrdinaryNotice)
{
    std::vector<HudNotice> notices = Notices({2, 9, 3, 10});
    board.Draw(notices.data());
    EXPECT_TRUE(draw.fills.empty() && draw.frames.empty()) << "nothing before the captions are loaded";

    LoadAll();
    notices[1].alpha = 128;
    notices[0].age = 20;
    board.Draw(notices.data());
    float count = 0, special = 0, ordinary = 0;
    MessageSet::MeasureLine(board.messageSet, 9, 0, 0, &count, &special);
    MessageSet::MeasureLine(board.messageSet, 2, 0, 0, &count, &ordinary);
    ASSERT_GT(special, ordinary);
    // The special notice 9: a black box 40 wider than its caption, 28 high, in its alpha.
    ASSERT_EQ(draw.fills.size(), 1u);
    EXPECT_EQ(draw.fills[0].colour, 0x00000080u);
    EXPECT_FLOAT_EQ(draw.fills[0].x0, 427 - special / 2 - 20);
    EXPECT_FLOAT_EQ(draw.fills[0].x1, 427 + special / 2 + 20);
    EXPECT_FLOAT_EQ(draw.fills[0].y1 - draw.fills[0].y0, 28);
    // The ordinary notice 2, fully open: its frame twice, black then white.
    ASSERT_EQ(draw.frames.size(), 2u);
    EXPECT_EQ(draw.frames[0].colour, 0x000000FFu);
    EXPECT_EQ(draw.frames[1].colour, 0xFFFFFFFFu);
    const float half = std::trunc(ordinary / 2);
    EXPECT_FLOAT_EQ(draw.frames[0].x0, 427 - half - 5);
    EXPECT_FLOAT_EQ(draw.frames[0].x1, 427 + half + 5);

    world.miniDemoFreezes = true;
    draw.ClearRecords();
    board.Draw(notices.data());
    EXPECT_TRUE(draw.fills.empty() && draw.frames.empty()) << "a freezing mini-demo hides the notices";
}

TEST_F(NoticeBoardTest, AnOrdinaryCaptionOpensFromTheCentreOverItsFirstTwelveTicks)
{
    const struct {
        int32_t age;
        float half;
    } cases[] = {{0, 0}, {6, 25}, {-6, 25}, {11, 45}, {12, 50}, {13, 50}, {400, 50}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(NoticeBoard::RevealHalfWidth(c.age, 100), c.half) << c.age;
    EXPECT_FLOAT_EQ(NoticeBoard::RevealHalfWidth(5, 35), 7.0f) << "whole pixels";

    LoadAll();
    std::vector<HudNotice> notices = Notices({5});
    notices[0].age = 6;
    float count = 0, width = 0;
    MessageSet::MeasureLine(board.messageSet, 5, 0, 0, &count, &width);
    ASSERT_GT(width, 0.0f);
    const int32_t r = int32_t(NoticeBoard::RevealHalfWidth(6, width));
    board.Draw(notices.data());
    // The band clip opens 5 around the revealed half-width, then the whole screen comes back.
    ASSERT_EQ(draw.clips.size(), 2u);
    EXPECT_EQ(draw.clips[0].rect, (std::array<int32_t, 4>{427 - r - 5, 0, 2 * r + 10, 480}));
    EXPECT_EQ(draw.clips[1].rect, (std::array<int32_t, 4>{0, 0, 854, 480}));
    ASSERT_EQ(draw.frames.size(), 2u);
    EXPECT_FLOAT_EQ(draw.frames[0].x0, float(427 - r - 5));
    // Drawn again with the same band, the clip is not set again.
    board.Draw(notices.data());
    EXPECT_EQ(draw.clips.size(), 4u) << "the band differs from the screen each time";
}

} // namespace

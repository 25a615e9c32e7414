// The developer menu's stage list: the listed stages of the stage table, and the request made on confirm,
// asked again every frame while the stage manager refuses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/debug/menu/StageLoadPage.h"
#include "game2/stage/StageTable.h"
#include "support/game2/FakeDebugStageRequests.h"
#include "support/ravav/ScriptedGcPad.h"

namespace {

// The page is handed this fake in place of the stage manager. It records each name asked for,
// counts the status closings and can be told to refuse.
class StageLoadList : public ::testing::Test {
protected:
    ScriptedGcPad pad;
    FakeDebugStageRequests requests;
};


TEST_F(StageLoadList, ListsTheSeventySixListedStagesInTableOrder)
{
    StageLoadPage page(nullptr, requests);
    ASSERT_EQ(page.GetItemCount(), 76);
    EXPECT_STREQ(page.GetTitle(), "STAGE LOAD");
    EXPECT_EQ(page.GetPageId(), kDebugPageStageLoad);
    std::vector<std::string> listed;
    // The expected names are gathered from the table itself, so the filter and the order are
    // compared row by row. An item's index is not a table row number, since rows with debugMenu 0
    // are skipped.
    for (int32_t i = 0; i < kStageTableRows; ++i)
        if (StageTableRowOf(i)->debugMenu != 0)
            listed.emplace_back(StageTableRowOf(i)->name);
    for (int32_t i = 0; i < page.GetItemCount(); ++i)
        EXPECT_EQ(page.GetItem(i), listed[size_t(i)]) << i;
    EXPECT_STREQ(page.GetItem(0), "STG0101");
    EXPECT_STREQ(page.GetItem(75), "STG7500");
}

// The page goes from arming to choosing to requesting. Confirm only changes the state; the request
// goes out on the next Update.
TEST_F(StageLoadList, ConfirmAsksForTheStageAndARefusedRequestIsAskedAgainEachFrameWithoutInput)
{
    StageLoadPage page(nullptr, requests);
    // The first frame only arms the page: a confirm then is not read.
    ScriptedGcPad::Press(kDebugButtonConfirm);
    page.Update();
    EXPECT_EQ(page.state, StageLoadPage::kChoosing);
    EXPECT_TRUE(requests.requested.empty());

    ScriptedGcPad::Rest();
    ScriptedGcPad::Press(kDebugButtonDown);
    page.Update();
    ScriptedGcPad::Rest();
    ScriptedGcPad::Press(kDebugButtonConfirm);
    page.Update();
    EXPECT_EQ(page.state, StageLoadPage::kRequesting);
    EXPECT_TRUE(requests.requested.empty());

    requests.refuse = true;
    ScriptedGcPad::Rest();
    for (int frame = 0; frame < 3; ++frame)
        page.Update();
    // Down moved the cursor from item 0 to item 1, whose stage is STG0200. The three entries are
    // one request for each refused frame.
    EXPECT_EQ(requests.requested, (std::vector<std::string>{"STG0200", "STG0200", "STG0200"}));
    EXPECT_EQ(page.state, StageLoadPage::kRequesting);
    EXPECT_FALSE(page.IsDone());
    EXPECT_EQ(requests.statusClosed, 0);

    requests.refuse = false;
    // Only an accepted request closes the status, marks the page done and returns it to arming.
    page.Update();
    EXPECT_EQ(requests.requested.size(), 4u);
    EXPECT_EQ(requests.statusClosed, 1);
    EXPECT_EQ(page.state, StageLoadPage::kArming);
    EXPECT_TRUE(page.IsDone());
    // This Update merely arms the page again, so the count of requests stays at four.
    page.Update();
    EXPECT_EQ(requests.requested.size(), 4u) << "asked once per confirm";
}

} // namespace

// The menu framework's input: the held-direction throttle and the wheel, the exit row under an open list,
// cancel and confirm on the column, the confirmation window holding the lists, a resting pointer, the
// gym's button pruning and the header lines.
#include "WmMenuFixture.h"
#include "support/engine/FakeGameInput.h"
#include "support/engine/FakePointerContext.h"
#include "support/game2/ScopedGameLanguage.h"

namespace {

class WmMenuManagerTest : public WmMenuFixture {
protected:
    // A menu of two categories and the exit row; category 0 has three items, category 1 two.
    void Build(WmMenuManager::InteractionCountTypes kind = WmMenuManager::kKindShop)
    {
        menu = std::make_unique<RecordingWmMenu>(kind);
        static constexpr const char* kNames[3] = {"TOPS", "SHOES", "EXIT"};
        for (int32_t i = 0; i < 3; ++i)
            menu->categoryRows[i].text = kNames[i];
        menu->categoryRowCount = 3;
        menu->itemRowCount[0] = 3;
        menu->itemRowCount[1] = 2;
        menu->panelWidth = 339.0f;
        menu->ApplyRows();
        menu->categoryList.Open();
        Step();
        TakeSounds();
        menu->events.clear();
    }
    // One frame of the menu's owner: the base update, input on and fully open, and its drawing.
    void Step(std::initializer_list<int32_t> buttons = {})
    {
        PressOnce(buttons);
        menu->Update();
        Release();
        menu->inputEnabled = 1;
        menu->openProgress = 1.0f;
        menu->Draw();
    }
    FakeWmItemColumn& List(int32_t i) { return *static_cast<FakeWmItemColumn*>(menu->itemLists[i].get()); }
    // Opens category 0 with confirm and runs until its list is shown.
    void OpenFirstList()
    {
        menu->categoryList.cursor = 0;
        Step({kGcPadConfirm});
        for (int i = 0; i < 30 && List(0).State() != WmItemColumn::kShown; ++i)
            Step();
        ASSERT_EQ(List(0).State(), WmItemColumn::kShown);
        TakeSounds();
        menu->events.clear();
    }
    // (category cursor, item cursor)
    std::pair<int32_t, int32_t> Cursors() { return {menu->categoryList.cursor, List(0).Cursor()}; }

    std::unique_ptr<RecordingWmMenu> menu;
};

TEST_F(WmMenuManagerTest, AHeldDirectionMovesAtOnceThenEveryFifthFrameWhileTheWheelMovesEveryFrame)
{
    Build();
    // The pad pulses every frame while down is held; the throttle lets one move through per 5 frames.
    std::vector<int32_t> cursorByFrame;
    for (int frame = 0; frame < 11; ++frame) {
        Step({kGcPadAnyDown});
        cursorByFrame.push_back(menu->categoryList.cursor);
    }
    EXPECT_EQ(cursorByFrame, (std::vector<int32_t>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0}));
    Step({kGcPadAnyUp});
    EXPECT_EQ(menu->categoryList.cursor, 2) << "switching to up moves at once, wrapping";

    world.wheel = -1.0f;
    for (int frame = 0; frame < 3; ++frame)
        Step();
    EXPECT_EQ(menu->categoryList.cursor, 2) << "three wheel steps down from 2 wrap round to 2";
    world.wheel = 1.0f;
    Step();
    EXPECT_EQ(menu->categoryList.cursor, 1);
    world.wheel = 0.0f;
    EXPECT_EQ(TakeSounds(), std::vector<int32_t>(8, 397));
    EXPECT_EQ(menu->events.size(), 8u) << "every move reports the selection change";
}

TEST_F(WmMenuManagerTest, UnderAnOpenListTheExitRowSitsBetweenTheLastAndTheFirstItem)
{
    Build();
    OpenFirstList();
    struct Move {
        int32_t button;
        std::pair<int32_t, int32_t> cursors;
        const char* event;
    };
    for (const Move& m : {
             Move{kGcPadAnyDown, {0, 1}, "select 0 1"},
             Move{kGcPadAnyDown, {0, 2}, "select 0 2"},
             Move{kGcPadAnyDown, {2, -1}, "select 0 3"},
             Move{kGcPadAnyDown, {0, 0}, "select 0 0"},
             Move{kGcPadAnyUp, {2, -1}, "select 0 3"},
             Move{kGcPadAnyUp, {0, 2}, "select 0 2"},
         }) {
        menu->lastDirection = 0; // every step a fresh press
        Step({m.button});
        EXPECT_EQ(Cursors(), m.cursors);
        ASSERT_FALSE(menu->events.empty());
        EXPECT_EQ(menu->events.back(), m.event);
    }
}

TEST_F(WmMenuManagerTest, CancelAndConfirmOnTheColumnReportTheirDecisions)
{
    Build();
    menu->categoryList.cursor = 1;
    Step({kGcPadCancel});
    EXPECT_EQ(menu->categoryList.cursor, 2) << "the first cancel jumps to the exit row";
    EXPECT_EQ(TakeSounds(), (std::vector<int32_t>{396, 397}));
    EXPECT_EQ(menu->events, std::vector<std::string>{"select 2 -1"});
    Step({kGcPadCancel});
    EXPECT_EQ(menu->events.back(), "decide 2 -1");
    EXPECT_EQ(TakeSounds(), (std::vector<int32_t>{396, 515}));

    menu->events.clear();
    menu->categoryList.cursor = 1;
    Step({kGcPadConfirm});
    EXPECT_EQ(menu->events, std::vector<std::string>{"decide 1 -1"}) << "opening a category reports it";
    Step();
    EXPECT_TRUE(menu->ListOpen()) << "the column folds from the next frame";
    EXPECT_EQ(List(1).State(), WmItemColumn::kOpening);
    EXPECT_EQ(menu->categoryList.openCategory, 1);

    // A refused confirm only sounds.
    menu->refusedRow = 1;
    menu->events.clear();
    Step({kGcPadConfirm});
    EXPECT_TRUE(menu->events.empty());
    EXPECT_EQ(TakeSounds().back(), 396);
}

TEST_F(WmMenuManagerTest, TheExitRowUnderAnOpenListClosesItAndTheColumnUnfolds)
{
    Build();
    OpenFirstList();
    Step({kGcPadCancel});
    EXPECT_EQ(Cursors(), std::make_pair(2, -1));
    Step({kGcPadCancel});
    EXPECT_EQ(menu->events.back(), "decide 0 3") << "the exit row under the list is the list's row count";
    Step();
    EXPECT_FALSE(menu->ListOpen()) << "closing unfolds the column";
    EXPECT_EQ(menu->categoryList.cursor, 0) << "back on the category that was open";
    EXPECT_EQ(List(0).State(), WmItemColumn::kClosing);
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(menu->categoryList.animation, WmCategoryList::kNoList);
}

TEST_F(WmMenuManagerTest, WhileTheConfirmationWindowIsOpenNeitherPadNorWheelReachTheLists)
{
    Build();
    menu->confirmWindow.Open(2);
    Step();
    world.wheel = -1.0f;
    Step({kGcPadAnyDown});
    Step({kGcPadConfirm});
    EXPECT_EQ(menu->categoryList.cursor, 0);
    EXPECT_FALSE(menu->ListOpen());
    EXPECT_TRUE(menu->events.empty());
}

TEST_F(WmMenuManagerTest, ARestingPointerLeavesTheCursorExceptInTheFramesAfterAListOpened)
{
    FakeGameInput input;
    FakePointerContext pointer;
    Build(WmMenuManager::kKindCat);
    // The cat menu's closed group: rows at (165, 135 + 31 i), 300 x 30.
    pointer.x = 165, pointer.y = 135 + 31;
    Step();
    Step();
    EXPECT_EQ(menu->categoryList.cursor, 1) << "a pointer that arrives takes the cursor";
    menu->categoryList.cursor = 0;
    Step();
    EXPECT_EQ(menu->categoryList.cursor, 0) << "a resting pointer does not";

    // Opened by a click's path: the input lock lets the resting pointer through for 10 frames.
    OpenFirstList();
    menu->inputLock = 1;
    menu->inputLockFrames = WmMenuManager::kInputLockFrames;
    // The open group: rows at (165, 175 + 41 i).
    pointer.y = 175 + 41 * 2;
    Step();
    Step();
    EXPECT_EQ(List(0).Cursor(), 2) << "under the lock the resting pointer picks the row";
    for (int i = 0; i < 10; ++i)
        Step();
    List(0).SetCursor(0);
    Step();
    EXPECT_EQ(List(0).Cursor(), 0) << "after the lock it rests again";
}

TEST_F(WmMenuManagerTest, TheGymKeepsButtonsOnlyForItsItemsAndTheExitButtonTakesTheItemCount)
{
    struct Case {
        int32_t items;
        uint8_t enabled[3];
    };
    FakeGameInput input;
    FakePointerContext pointer;
    for (const Case& c : {Case{0, {0, 0, 1}}, Case{1, {1, 0, 1}}, Case{2, {1, 1, 1}}}) {
        SCOPED_TRACE(c.items);
        RecordingWmMenu gym(WmMenuManager::kKindGym);
        static constexpr const char* kGymRows[2] = {"TRAIN", "EXIT"};
        gym.categoryRows[0].text = kGymRows[0];
        gym.categoryRows[1].text = kGymRows[1];
        gym.categoryRowCount = 2;
        gym.itemRowCount[0] = c.items;
        gym.ApplyRows();
        PointerButton* group = gym.ClosedGroup();
        ASSERT_EQ(gym.ClosedGroupSize(), 3);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(group[i].enabled, c.enabled[i]) << "button " << i;
        EXPECT_EQ(group[2].centreX, 165);
        EXPECT_EQ(group[2].centreY, 428);

        if (c.items == 0)
            continue;
        // With the list open on its first row, a pointer moving onto the exit button highlights the exit
        // row: its index is the item count.
        auto& list = *static_cast<FakeWmItemColumn*>(gym.itemLists[0].get());
        gym.categoryList.cursor = 0;
        gym.categoryList.openCategory = 0;
        gym.categoryList.BeginListOpen(0);
        list.Open();
        list.state = WmItemColumn::kShown;
        pointer.x = 600, pointer.y = 20;
        gym.Update();
        pointer.x = 165, pointer.y = 428;
        gym.Update();
        EXPECT_EQ(list.Cursor(), -1);
        EXPECT_EQ(gym.categoryList.cursor, 1);
        ASSERT_FALSE(gym.events.empty());
        EXPECT_EQ(gym.events.back(), "select 0 " + std::to_string(c.items));
    }
}

TEST_F(WmMenuManagerTest, TheHeaderShowsTheTitleAndTheMoneyAndRefusesAThirdLine)
{
    const ScopedGameLanguage english(1);
    menu = std::make_unique<RecordingWmMenu>(WmMenuManager::kKindShop);
    menu->showMoney = 1;
    menu->panelWidth = 300.0f;
    world.money = 4321;
    menu->openProgress = 0.5f;
    menu->Update();
    ASSERT_EQ(menu->headerCount, 2);
    EXPECT_STREQ(menu->headerLabels[0].text, "MENU");
    EXPECT_FLOAT_EQ(menu->headerLabels[0].anchorX, -150.0f + 67.0f);
    EXPECT_STREQ(menu->headerLabels[1].text, "LB$0004321") << "the money unit, then seven digits";
    EXPECT_FLOAT_EQ(menu->headerLabels[1].anchorX, -180.0f + 67.0f);
    EXPECT_FLOAT_EQ(menu->headerLabels[1].anchorY, 64.0f);
    EXPECT_EQ(menu->AddHeaderText("THIRD", 0, 0, 0), nullptr);
}

} // namespace

// The clothing shop's menu: its rows from the fixed places of the item records (bounded by the data, names
// held to 20 bytes), the walk to the counter, the free preview and its restore, purchases with the money
// clamped and the old piece put away, leaving refused while a preview is on, and the turn.
#include <cmath>
#include <memory>

#include "WmMenuFixture.h"
#include "game2/menu/WmMenuManagerShopAREA51.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/FakeNpcTalkWorld.h"
#include "support/game2/FakeShopWorld.h"
#include "support/game2/ScopedGameLanguage.h"
#include "support/game2/ShopDataWriter.h"

namespace {

// Item codes of the categories' slots: T-shirts (slot 6) and jackets (slot 2).
constexpr uint32_t kShirt = 7 << 10;
constexpr uint32_t kJacket = 2 << 10;
constexpr uint32_t kShirtData = 2080;
constexpr uint32_t kJacketData = 448;
constexpr uint32_t kItemDataSize = 2080 + 109 * 32;

class WmMenuManagerShopTest : public WmMenuFixture {
protected:
    using Shop = WmMenuManagerShopAREA51;

    // Every record of every category off offer, then the test's records at their places.
    void WriteItems(const std::vector<std::pair<uint32_t, ShopRecord>>& records, uint32_t size = kItemDataSize)
    {
        Bytes items(size, 0);
        for (const Shop::Category& category : Shop::kCategoryTable)
            for (int32_t i = 0; i < category.records; ++i)
                ShopDataWriter::PutRecord(items, category.offset + 32 * i, {"", 0, 0, -1});
        for (const auto& [at, record] : records)
            ShopDataWriter::PutRecord(items, at, record);
        shopData = ShopDataWriter::MenuShopData(WmItemDataLanguage(world.language), items);
        world.entries["SHOP_DATA"] = RslTable::Open(shopData.data(), uint32_t(shopData.size()));
    }
    // Three shirts on offer (one more that is not) and a jacket.
    void WriteStock()
    {
        WriteItems({{kShirtData, {"PLAIN TEE", kShirt + 5, 300}},
                    {kShirtData + 32, {"RED TEE", kShirt + 6, 800}},
                    {kShirtData + 64, {"WITHDRAWN", kShirt + 7, 10, -1}},
                    {kShirtData + 96, {"GOLD TEE", kShirt + 8, 5000}},
                    {kJacketData, {"LEATHER", kJacket + 5, 900}}});
    }
    void Make()
    {
        menu = std::make_unique<Shop>(shop.Motions());
        TakeSounds();
    }
    void Step(std::initializer_list<int32_t> buttons = {})
    {
        PressOnce(buttons);
        menu->Update();
        Release();
    }
    // From the constructor to the interactive state.
    void ReachMenu()
    {
        Make();
        for (int i = 0; i < 200 && menu->timer.state != Shop::kInteractive; ++i)
            Step();
        ASSERT_EQ(menu->timer.state, Shop::kInteractive);
        Step();
        TakeSounds();
    }
    FakeWmItemColumn& List(int32_t i) { return *static_cast<FakeWmItemColumn*>(menu->itemLists[i].get()); }
    // Opens the shirts with confirm and waits until the list is shown.
    void OpenShirts()
    {
        menu->categoryList.cursor = 0;
        Step({kGcPadConfirm});
        for (int i = 0; i < 40 && List(0).State() != WmItemColumn::kShown; ++i)
            Step();
        ASSERT_EQ(List(0).State(), WmItemColumn::kShown);
        TakeSounds();
    }
    // Steps until the equip request has settled.
    void Settle()
    {
        for (int i = 0; i < 10 && menu->equipRequest.done == 0; ++i)
            Step();
        ASSERT_EQ(menu->equipRequest.done, 1);
    }
    // Answers yes in the confirmation window once it asks.
    void AcceptPurchase()
    {
        for (int i = 0; i < 40 && menu->confirmWindow.timer.state != WmConfirmWindow::kAsking; ++i)
            Step();
        ASSERT_EQ(menu->confirmWindow.timer.state, WmConfirmWindow::kAsking);
        Step({kGcPadAnyLeft});
        Step({kGcPadConfirm});
    }

    FakeShopWorld shop;
    FakeNpcTalkWorld talk;
    Bytes shopData;
    std::unique_ptr<Shop> menu;
};

TEST_F(WmMenuManagerShopTest, RowsAreTheAvailableRecordsOfEachCategoryWithOwnedNewAndSeenStatusesInTheLanguagesWords)
{
    world.language = 4;
    const ScopedGameLanguage spanish(4);
    WriteStock();
    shop.locker.insert(kShirt + 6);
    shop.worn[6] = int32_t(kShirt + 8);
    shop.seen.insert(kJacket + 5);
    Make();

    ASSERT_EQ(menu->categoryRowCount, 8);
    EXPECT_STREQ(menu->categoryRows[0].text, "CAMISETA");
    EXPECT_STREQ(menu->categoryRows[4].text, "MU~021EQUERA");
    EXPECT_STREQ(menu->categoryRows[7].text, "SALIR") << "the exit row is the table's EXIT";
    ASSERT_EQ(menu->itemRowCount[0], 3) << "the withdrawn shirt is not listed";
    struct Row {
        const char* text;
        int32_t status;
        int32_t value;
        uint32_t code;
        int32_t number;
    };
    const Row rows[3] = {{"PLAIN TEE", 1, 300, kShirt + 5, 1}, {"RED TEE", 2, 800, kShirt + 6, 2},
                         {"GOLD TEE", 2, 5000, kShirt + 8, 3}};
    for (int32_t i = 0; i < 3; ++i) {
        const WmMenuRow& row = menu->itemRows[0][i];
        EXPECT_STREQ(row.text, rows[i].text) << i;
        EXPECT_EQ(row.status, rows[i].status) << i << ": locker and worn pieces are owned, others new";
        EXPECT_EQ(row.value, rows[i].value) << i;
        EXPECT_EQ(row.code, rows[i].code) << i;
        EXPECT_EQ(row.number, rows[i].number) << i;
    }
    ASSERT_EQ(menu->itemRowCount[1], 1);
    EXPECT_EQ(menu->itemRows[1][0].status, 0) << "already shown";
    for (int32_t c = 2; c < Shop::kCategories; ++c)
        EXPECT_EQ(menu->itemRowCount[c], 0) << c;

    struct Words {
        int32_t language;
        const char* jacket;
        const char* belt;
    };
    for (const Words& w : {Words{0, "JACKET", "BELT"}, Words{2, "JACKE", "G~011RTEL"}, Words{3, "VESTE ", "CEINTURE "},
                           Words{5, "GIACCA", "CINTURA"}, Words{7, "JACKET", "BELT"}, Words{-3, "JACKET", "BELT"}}) {
        EXPECT_STREQ(Shop::CategoryName(1, w.language), w.jacket) << w.language;
        EXPECT_STREQ(Shop::CategoryName(5, w.language), w.belt) << w.language;
    }
}

TEST_F(WmMenuManagerShopTest, RecordsPastTheEndOfShortItemDataAreLeftOutAndLongNamesKeepTwentyCharacters)
{
    // The data ends ten bytes into the shirts' third record.
    WriteItems({{kShirtData, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", kShirt + 1, 10}}, {kShirtData + 32, {"B", kShirt + 2, 20}},
                {kJacketData, {"LEATHER", kJacket + 5, 900}}},
               kShirtData + 64 + 10);
    Make();
    ASSERT_EQ(menu->itemRowCount[0], 2);
    EXPECT_STREQ(menu->itemRows[0][0].text, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(menu->itemRowCount[1], 1);

    // No item data at all: the categories are there, with nothing in them.
    world.entries.clear();
    Make();
    for (int32_t c = 0; c < Shop::kCategories; ++c)
        EXPECT_EQ(menu->itemRowCount[c], 0) << c;
}

TEST_F(WmMenuManagerShopTest, TheWalkToTheCounterWaitsForTheCameraCutThenSlidesTheMenuInUnderTheFixedCamera)
{
    WriteStock();
    Make();
    EXPECT_EQ(shop.Take(), (std::vector<std::string>{"warp -5.555 0.000 -44.423", "cut 0", "event-motion 0"}));
    EXPECT_FALSE(menu->IsInteractive());
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_EQ(menu->timer.state, Shop::kWalkIn);
    Step();
    EXPECT_EQ(shop.Take(), (std::vector<std::string>{"warp 38.000 0.000 -33.666", "event-motion 1"}));
    shop.cutPlaying = true;
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(menu->timer.state, Shop::kCutWait) << "held while the cut plays";
    EXPECT_EQ(shop.fixedViews, 0);
    shop.cutPlaying = false;
    Step();
    EXPECT_EQ(shop.Take(), (std::vector<std::string>{"warp 29.133 0.500 -33.711", "motion 0"}));
    EXPECT_EQ(shop.fixedEye.z, 3.0f) << "the fixed camera starts where the game camera was";
    EXPECT_NEAR(shop.playerYaw, 3.0f * 3.14159265f / 2.0f, 1e-5f);
    Step();
    EXPECT_EQ(menu->timer.state, Shop::kSlideIn);
    // A running conversation holds the camera while the menu slides in.
    talk.liveTalkState = 2;
    const int32_t views = shop.fixedViews;
    for (int i = 0; i < 40; ++i)
        Step();
    EXPECT_EQ(shop.fixedViews, views);
    EXPECT_EQ(menu->timer.state, Shop::kSlideIn);
    talk.liveTalkState = -1;
    Step();
    Step();
    EXPECT_EQ(menu->timer.state, Shop::kInteractive);
    EXPECT_EQ(menu->openProgress, 1.0f);
    EXPECT_EQ(menu->categoryList.cursor, 0) << "the column opens with the menu";
    EXPECT_TRUE(menu->IsRunning());
}

TEST_F(WmMenuManagerShopTest, HighlightedPiecesArePutOnInTurnAndTheExitRowPutsBackThePieceWornWhenTheListOpened)
{
    WriteStock();
    shop.worn[6] = int32_t(kShirt + 1);
    ReachMenu();
    OpenShirts();
    EXPECT_EQ(menu->previousItem, int32_t(kShirt + 1));
    EXPECT_EQ(shop.fixedEye.y < 13.0f, true) << "the camera moves toward the shirts' framing";

    Step({kGcPadAnyDown});
    EXPECT_EQ(shop.worn[6], int32_t(kShirt + 6)) << "the red tee on at once";
    EXPECT_EQ(menu->tryOn, 1);
    EXPECT_TRUE(shop.seen.count(kShirt + 6));
    // A piece that takes frames to go on is tried again each frame until it is worn.
    shop.refusals = 2;
    for (int i = 0; i < 5; ++i)
        Step();
    Step({kGcPadAnyDown});
    EXPECT_NE(shop.worn[6], int32_t(kShirt + 8));
    Settle();
    EXPECT_EQ(shop.worn[6], int32_t(kShirt + 8));

    // Down from the last piece highlights the exit row: the old shirt goes back on and the preview ends.
    for (int i = 0; i < 5; ++i)
        Step();
    Step({kGcPadAnyDown});
    EXPECT_EQ(menu->restoring, 1);
    Settle();
    Step();
    EXPECT_EQ(shop.worn[6], int32_t(kShirt + 1));
    EXPECT_EQ(menu->tryOn, 0);
    EXPECT_EQ(shop.locker.size(), 0u) << "previews never reach the locker";
}

TEST_F(WmMenuManagerShopTest, APurchaseTakesTheMoneyWithinItsBoundsKeepsThePieceOnAndPutsTheOldOneInTheLocker)
{
    struct Case {
        int32_t money;
        int32_t price;
        int32_t moneyMax;
        int32_t left;
    };
    for (const Case& c : {Case{1000, 300, 99999999, 700}, Case{300, 300, 99999999, 0},
                          Case{990, -50, 1000, 1000} /* a hostile price cannot lift money past the limit */}) {
        WriteItems({{kShirtData, {"TEE", kShirt + 5, c.price}}});
        shop.worn[6] = int32_t(kShirt + 1);
        shop.locker.clear();
        shop.moneyMax = c.moneyMax;
        world.money = c.money;
        ReachMenu();
        OpenShirts();
        // The first piece is highlighted as the list opens; move off and back to put it on.
        Step({kGcPadAnyDown});
        for (int i = 0; i < 5; ++i)
            Step();
        Step({kGcPadAnyUp});
        Settle();
        ASSERT_EQ(shop.worn[6], int32_t(kShirt + 5));
        TakeSounds();
        Step({kGcPadConfirm});
        EXPECT_EQ(menu->confirmWindow.status, WmConfirmWindow::kStatusOpen) << c.price;
        EXPECT_EQ(TakeSounds(), (std::vector<int32_t>{395, 667})) << "the decide and the positioned purchase sound";
        AcceptPurchase();
        EXPECT_EQ(shop.money, c.left) << c.price;
        EXPECT_EQ(menu->itemRows[0][0].status, 2) << "sold out from now on";
        EXPECT_EQ(shop.locker, (std::set<uint32_t>{kShirt + 1})) << "the piece worn before";
        EXPECT_EQ(menu->previousItem, int32_t(kShirt + 5));
        EXPECT_EQ(menu->tryOn, 0);
        EXPECT_EQ(shop.worn[6], int32_t(kShirt + 5)) << "the bought piece stays on";
    }
}

TEST_F(WmMenuManagerShopTest, BuyingAnOwnedPieceOrBeyondTheMoneyIsRefusedAndChangesNothing)
{
    WriteStock();
    shop.locker.insert(kShirt + 6);
    world.money = 500;
    ReachMenu();
    OpenShirts();
    for (const char* what : {"owned", "too dear"}) {
        Step({kGcPadAnyDown});
        for (int i = 0; i < 5; ++i)
            Step();
        Settle();
        TakeSounds();
        Step({kGcPadConfirm});
        EXPECT_EQ(menu->confirmWindow.status, WmConfirmWindow::kStatusClosed) << what;
        EXPECT_EQ(TakeSounds(), std::vector<int32_t>{398}) << what;
    }
    EXPECT_EQ(shop.money, -1) << "never set";
}

TEST_F(WmMenuManagerShopTest, TheMenuCannotBeLeftWhileAPreviewIsOnAndThenWalksThePlayerOutAndEnds)
{
    WriteStock();
    shop.worn[6] = int32_t(kShirt + 1);
    ReachMenu();
    OpenShirts();
    Step({kGcPadAnyDown});
    Settle();
    ASSERT_EQ(menu->tryOn, 1);
    // Cancel to the exit row under the list starts putting the old shirt back, which does not go on yet;
    // the list closes, but the menu's exit row is refused while the preview lasts.
    shop.refusals = 1000;
    Step({kGcPadCancel});
    EXPECT_EQ(menu->restoring, 1);
    Step({kGcPadConfirm});
    for (int i = 0; i < 30; ++i)
        Step();
    ASSERT_FALSE(menu->ListOpen());
    Step({kGcPadCancel});
    ASSERT_EQ(menu->categoryList.cursor, menu->categoryList.ExitRow());
    Step({kGcPadConfirm});
    Step();
    EXPECT_EQ(menu->timer.state, Shop::kInteractive) << "a preview is on";
    EXPECT_EQ(menu->tryOn, 1);

    shop.refusals = 0;
    Settle();
    Step();
    ASSERT_EQ(menu->tryOn, 0);
    Step({kGcPadConfirm});
    shop.Take();
    Step();
    EXPECT_EQ(menu->timer.state, Shop::kTurnBack);
    EXPECT_EQ(shop.Take(), (std::vector<std::string>{"warp 29.133 0.000 -33.711", "event-motion 3"}));
    shop.playerMotionPlaying = true;
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_EQ(menu->timer.state, Shop::kWalkOut) << "the turn's motion still plays";
    shop.playerMotionPlaying = false;
    Step();
    EXPECT_EQ(shop.Take(), (std::vector<std::string>{"warp -2.909 0.000 -39.070", "cut 2", "event-motion 2"}));
    Step();
    Step();
    EXPECT_EQ(shop.Take(), (std::vector<std::string>{"warp -2.646 0.000 -5.353", "motion 0"}));
    EXPECT_FALSE(menu->IsRunning());
    EXPECT_EQ(shop.worn[6], int32_t(kShirt + 1)) << "left in the shirt worn before";
}

TEST_F(WmMenuManagerShopTest, TheTurnAxisTurnsThePlayerAroundAndButtonTwentyTwoTurnsBackToTheFront)
{
    WriteStock();
    ReachMenu();
    const float pi = 3.14159265f;
    GcPad::State().rightX = 127.0f;
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_NEAR(menu->yaw.target, 20 * 127.0f * Shop::kTurnRate, 1e-3f);
    EXPECT_GT(menu->yaw.current, 0.0f);
    EXPECT_NEAR(shop.playerYaw, menu->yaw.current + 3.0f * pi / 2.0f, 1e-5f) << "the player faces by the turn";
    // Past pi the turn wraps round, keeping its current value beside its target.
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_NEAR(menu->yaw.target, 40 * 127.0f * Shop::kTurnRate - 2.0f * pi, 1e-3f);
    EXPECT_LT(std::fabs(menu->yaw.target - menu->yaw.current), 1.0f);
    GcPad::State().rightX = 0.005f;
    const float still = menu->yaw.target;
    Step();
    EXPECT_EQ(menu->yaw.target, still) << "inside the dead zone";
    Step({Shop::kTurnResetButton});
    GcPad::State().rightX = 0.0f;
    EXPECT_EQ(menu->yaw.target, 0.0f);
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_EQ(menu->yaw.current, 0.0f) << "eased back to the front";
}

} // namespace

// The weapon lab: the owner's greetings and goodbyes, the counter's coin flip, the blade menu's rows,
// refusals and purchases (money clamp, locker, the weapon-change notice armed only by the first blade),
// a whole visit through the lab's room, and the room's weapon-change notice.
#include <algorithm>
#include <memory>
#include <set>

#include "WmMenuFixture.h"
#include "game2/menu/TalkRoomGimmick.h"
#include "game2/menu/WmMenuManagerLab.h"
#include "game2/ui/InterfaceFlags.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeCounterWorld.h"
#include "support/game2/FakeNpcTalkWorld.h"
#include "support/game2/FakeShopWorld.h"
#include "support/game2/ShopDataWriter.h"

namespace {

// Tests the lab at three levels: the talk point and its counter alone, the menu built directly
// over two blade records, and the room that runs a whole visit. The menu fills its rows in its
// constructor, so the shop data has to be in the world's entries before a menu is made. Buttons
// are held for one Update at a time. The notice flag is global, so it is saved and put back around
// each test.
class WeaponLabTest : public WmMenuFixture {
protected:
    void SetUp() override
    {
        WmMenuFixture::SetUp();
        savedNotice = InterfaceFlags::weaponChangeShow;
        InterfaceFlags::weaponChangeShow = InterfaceFlags::kWeaponChangeReset;
        // A fixed seed makes the random draws repeat from run to run, so the tests that count them
        // give a steady result.
        CrtSrand(7);
        talk.AddActor(LabTalkPoint::kOwner);
        shop.moneyMax = 999999;
    }
    void TearDown() override
    {
        // The menu is a member and would otherwise outlive the base fixture's teardown.
        menu.reset();
        InterfaceFlags::weaponChangeShow = savedNotice;
        WmMenuFixture::TearDown();
    }
    // The two blade records (availability -1 takes a blade off offer), the data as long as size.
    void WriteBlades(int32_t firstOffer, int32_t secondOffer, uint32_t size = 64)
    {
        // The records lie 32 bytes apart, so two fill 64 bytes exactly; with a size of 63 the
        // second lacks its last byte.
        Bytes items(size, 0);
        ShopDataWriter::PutRecord(items, 0, {"BLADE ONE", 0, 1000, firstOffer});
        ShopDataWriter::PutRecord(items, 32, {"BLADE TWO", 2, 3000, secondOffer});
        // The bytes handed to Open live in a fixture member, so they last as long as the test.
        // Another call replaces the bytes and the entry together.
        shopData = ShopDataWriter::MenuShopData(WmItemDataLanguage(world.language), items);
        world.entries["SHOP_DATA"] = RslTable::Open(shopData.data(), uint32_t(shopData.size()));
    }
    void Step(std::initializer_list<int32_t> buttons = {})
    {
        PressOnce(buttons);
        menu->Update();
        Release();
    }
    // From the constructor to browsing, with the blade list's cursor on its first row.
    void ReachBrowsing()
    {
        menu = std::make_unique<WmMenuManagerLab>();
        // The limit turns a menu that never reaches browsing into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 100 && menu->timer.state != WmMenuManagerLab::kBrowsing; ++i)
            Step();
        ASSERT_EQ(menu->timer.state, WmMenuManagerLab::kBrowsing);
        // The list has a state of its own, apart from the menu's timer, so it is waited for
        // separately.
        for (int i = 0; i < 40 && menu->itemLists[0]->State() != WmItemColumn::kShown; ++i)
            Step();
        ASSERT_EQ(menu->itemLists[0]->State(), WmItemColumn::kShown);
        // Drops the sounds of the opening, so callers see only those of their own steps.
        TakeSounds();
    }
    void Buy(int32_t row)
    {
        menu->itemLists[0]->SetCursor(row);
        Step({kGcPadConfirm});
        // The answer is given only once the box is asking, so the frames it takes to open are
        // stepped through first.
        for (int i = 0; i < 40 && menu->confirmWindow.timer.state != WmConfirmWindow::kAsking; ++i)
            Step();
        ASSERT_EQ(menu->confirmWindow.timer.state, WmConfirmWindow::kAsking);
        // The box starts on no; left moves the choice to yes, and without it the confirm would
        // decline the purchase.
        Step({kGcPadAnyLeft});
        Step({kGcPadConfirm});
    }

    FakeNpcTalkWorld talk;
    FakeShopWorld shop;
    FakeCounterWorld counter;
    Bytes shopData;
    std::unique_ptr<WmMenuManagerLab> menu;
    int32_t savedNotice = 0;
};

TEST_F(WeaponLabTest, TheOwnerGreetsByTheFirstVisitAndTheMissionAndSaysGoodbyeByWhatWasBought)
{
    struct Case {
        bool visited;
        int32_t mission;
        std::set<std::string> labels;
    };
    // Missions 11 and 12 lie on the two sides of a change: at 12 the first greeting becomes
    // FIRST_ENTER_01, and ENTER_02 joins the later ones.
    const Case cases[] = {
        {false, 11, {"ENTER_04"}},
        {false, 12, {"FIRST_ENTER_01"}},
        {true, 11, {"ENTER_01", "ENTER_03"}},
        {true, 12, {"ENTER_01", "ENTER_02", "ENTER_03"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        // Where several labels fit, one is drawn at random, so forty draws gather the set. If
        // three were equally likely, the chance of missing one would be about 3 in ten million.
        // Comparing whole sets also catches a label that does not belong.
        for (int32_t visit = 0; visit < 40; ++visit) {
            talk.bits.clear();
            if (c.visited)
                talk.bits.insert(LabTalkPoint::kVisitedBit);
            world.mission = c.mission;
            LabTalkPoint point;
            point.talkKind = NpcTalkPoint::kArriving;
            seen.insert(point.ChooseLabel());
        }
        EXPECT_EQ(seen, c.labels) << c.visited << " " << c.mission;
    }

    // Leaving: the same blades as at the arrival, or one more.
    LabTalkPoint point;
    // Takes the count that leaving is compared with, so it must run before the locker changes.
    // With nothing added the label is ENTER_05; once blade 2 is in the locker it is EXIT_01.
    point.RememberBlades();
    point.talkKind = NpcTalkPoint::kLeaving;
    EXPECT_STREQ(point.ChooseLabel(), "ENTER_05");
    shop.locker.insert(2);
    EXPECT_STREQ(point.ChooseLabel(), "EXIT_01");
}

TEST_F(WeaponLabTest, TheFirstVisitIsMarkedOnlyOnceItsGreetingRuns)
{
    LabCounter lab;
    // The fake now refuses to open a window, so each attempt at the greeting is logged but none
    // succeeds.
    talk.talkOpens = false;
    ASSERT_TRUE(lab.StartArriving());
    for (int i = 0; i < 30; ++i)
        lab.Update(nullptr);
    EXPECT_EQ(lab.talkPoint.State(), 3) << "the greeting is retried while no window opens";
    EXPECT_EQ(talk.bits.count(LabTalkPoint::kVisitedBit), 0u);
    talk.talkOpens = true;
    lab.Update(nullptr);
    EXPECT_EQ(talk.bits.count(LabTalkPoint::kVisitedBit), 1u);
    const std::vector<std::string> labels = talk.Take("talk");
    ASSERT_GT(labels.size(), 1u);
    // Each retry must ask for the same label. Had a failed attempt set the visited bit, the later
    // ones would have switched to a returning visitor's greeting such as ENTER_01.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "talk ENTER_04"), int32_t(labels.size()));
    lab.Update(nullptr);
    EXPECT_TRUE(talk.Take("talk").empty()) << "started once it opened";
}

TEST_F(WeaponLabTest, TheCoinFlipPicksEitherSetOfPairsAboutEvenly)
{
    int32_t second = 0, first = 0;
    for (int32_t visit = 0; visit < 400; ++visit) {
        LabCounter lab;
        ASSERT_TRUE(lab.StartArriving());
        const NpcTalkPoint& p = lab.talkPoint;
        // The three pairs have to come from one set. A mix such as 3, 2, 4 counts for neither
        // side, and the sum below would then fall short of 400.
        if (p.greetPair == 3 && p.reactPair == 5 && p.farewellPair == 4)
            ++second;
        else if (p.greetPair == 1 && p.reactPair == 2 && p.farewellPair == 8)
            ++first;
    }
    EXPECT_EQ(first + second, 400);
    // A fair coin gives about 200 of 400 with a standard deviation of 10, so the bound of 150 lies
    // five deviations away.
    EXPECT_GT(first, 150);
    EXPECT_GT(second, 150);
}

TEST_F(WeaponLabTest, BladeRowsComeFromTheFirstTwoRecordsOnOfferAndShowWhatIsOwned)
{
    struct Case {
        int32_t firstOffer, secondOffer;
        uint32_t size;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {99, 99, 64, {"BLADE ONE", "BLADE TWO"}},
        {-1, 99, 64, {"BLADE TWO"}},
        {99, 99, 63, {"BLADE ONE"}}, // the second record does not fit the data
        {-1, -1, 64, {}},
    };
    for (const Case& c : cases) {
        WriteBlades(c.firstOffer, c.secondOffer, c.size);
        shop.locker = {2};
        // The rows are read straight after construction, with no Update in between.
        WmMenuManagerLab lab;
        std::vector<std::string> names;
        for (int32_t i = 0; i < lab.itemRowCount[0]; ++i)
            names.push_back(lab.itemRows[0][i].text);
        EXPECT_EQ(names, c.names) << c.firstOffer << " " << c.secondOffer << " " << c.size;
        // Status 2 marks an owned blade. Only code 2 is in the locker, so BLADE TWO shows 2 and
        // BLADE ONE shows 0.
        for (int32_t i = 0; i < lab.itemRowCount[0]; ++i)
            EXPECT_EQ(lab.itemRows[0][i].status, lab.itemRows[0][i].code == 2 ? 2 : 0);
        EXPECT_EQ(lab.categoryRowCount, 2);
        // These values are the same in all four cases, so they follow the locker and not the rows:
        // with BLADE ONE off offer, index 0 still says 1.
        EXPECT_EQ(lab.notOwned[0], 1);
        EXPECT_EQ(lab.notOwned[1], 0);
    }
}

TEST_F(WeaponLabTest, AnOwnedBladeOrTooLittleMoneyIsRefusedWithoutTheConfirmation)
{
    WriteBlades(99, 99);
    struct Case {
        int32_t money;
        std::set<uint32_t> locker;
        int32_t worn;
        int32_t row;
        bool asks;
    };
    // Row 0 costs 1000 and row 1 costs 3000. The first two cases sit on either side of the price,
    // where the exact sum is enough; 5000 covers both blades, so ownership alone decides the other
    // three.
    const Case cases[] = {
        {999, {}, -1, 0, false},   // 1000 needed
        {1000, {}, -1, 0, true},
        {5000, {0}, -1, 0, false}, // in the locker
        {5000, {}, 2, 1, false},   // worn in its slot
        {5000, {}, -1, 1, true},
    };
    for (const Case& c : cases) {
        world.money = c.money;
        shop.locker = c.locker;
        shop.worn.clear();
        // -1 means no blade is worn. Otherwise the blade goes into the slot the game gives that
        // item, which is where the menu has to find it.
        if (c.worn >= 0)
            shop.worn[Player::GetEquipSlotOfItem(c.worn)] = c.worn;
        ReachBrowsing();
        menu->itemLists[0]->SetCursor(c.row);
        Step({kGcPadConfirm});
        EXPECT_EQ(menu->confirmWindow.status == WmConfirmWindow::kStatusOpen, c.asks) << c.money << " " << c.row;
        const std::vector<int32_t> sounds = TakeSounds();
        // One press gives one sound: 395 when the box opens, 398 when the blade is refused.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), c.asks ? 395 : 398), 1) << c.money << " " << c.row;
    }
}

TEST_F(WeaponLabTest, APurchasePaysPutsTheBladeAwayAndArmsTheNoticeOnlyForTheFirstBlade)
{
    WriteBlades(99, 99);
    struct Case {
        std::set<uint32_t> locker;
        int32_t notice;
        uint8_t first;
    };
    // The blades are counted with the new one included: an empty locker ends with one and arms the
    // notice, while {3, 1} ends with three and leaves the flag at its reset value.
    const Case cases[] = {
        {{}, 0, 1},
        {{1}, InterfaceFlags::kWeaponChangeReset, 0}, // one other blade already: two now
        {{3, 1}, InterfaceFlags::kWeaponChangeReset, 0},
    };
    for (const Case& c : cases) {
        InterfaceFlags::weaponChangeShow = InterfaceFlags::kWeaponChangeReset;
        shop.locker = c.locker;
        world.money = 1500;
        ReachBrowsing();
        // Clears what opening the menu recorded, so the single weapon-rack call below belongs to
        // the purchase.
        counter.Take();
        Buy(0);
        // 1500 less the 1000 for BLADE ONE. The balance goes in through world.money, and the
        // result is read from shop.money.
        EXPECT_EQ(shop.money, 500);
        EXPECT_EQ(shop.locker.count(0), 1u);
        EXPECT_EQ(counter.Take("weapon-rack").size(), 1u);
        EXPECT_EQ(menu->itemRows[0][0].status, 2);
        EXPECT_EQ(menu->notOwned[0], 0);
        EXPECT_EQ(InterfaceFlags::weaponChangeShow, c.notice);
        EXPECT_EQ(menu->firstBladeBought, c.first);
        EXPECT_EQ(menu->HasBoughtFirstBlade(), c.first != 0);
    }
}

TEST_F(WeaponLabTest, PaymentNeverLeavesTheMoneyOutsideItsBounds)
{
    Bytes items(64, 0);
    ShopDataWriter::PutRecord(items, 0, {"FREEBIE", 0, -2000000000, 99});
    shopData = ShopDataWriter::MenuShopData(WmItemDataLanguage(world.language), items);
    world.entries["SHOP_DATA"] = RslTable::Open(shopData.data(), uint32_t(shopData.size()));
    // 2000000000 minus a price of -2000000000 is 4000000000, past the 32-bit signed limit of
    // 2147483647. The sum therefore has to be held in something wider before it is clamped to
    // 9999999.
    world.money = 2000000000;
    shop.moneyMax = 9999999;
    ReachBrowsing();
    Buy(0);
    EXPECT_EQ(shop.money, 9999999) << "a hostile negative price is held to the limit";
}

TEST_F(WeaponLabTest, AVisitGreetsOpensTheMenuOnlyAfterTheGreetingAndSaysGoodbyeWhenItStops)
{
    WriteBlades(99, 99);
    world.money = 5000;
    TalkRoomGimmick room;
    room.Init();
    ASSERT_TRUE(room.StartTalk());
    EXPECT_FALSE(room.StartTalk()) << "a visit runs";
    EXPECT_EQ(counter.Take("hud-closed").size(), 1u);
    EXPECT_FALSE(counter.battleMode);
    EXPECT_FALSE(talk.playerVisible);

    auto runUntil = [&](auto done, int32_t limit) {
        for (int32_t i = 0; i < limit && !done(); ++i)
            room.Update();
        return done();
    };
    // A positive live state means the greeting's window is open, and the fake keeps it so until
    // the test changes it.
    ASSERT_TRUE(runUntil([&] { return talk.liveTalkState > 0; }, 60));
    // While the greeting's window is open, no menu.
    for (int i = 0; i < 200; ++i)
        room.Update();
    EXPECT_EQ(room.Menu(), nullptr);
    talk.liveTalkState = 0;
    ASSERT_TRUE(runUntil([&] { return room.Menu() != nullptr; }, 200));
    // The room owns this menu and deletes it when it stops, so the pointer is good only until
    // Menu() turns null and is not used after that.
    auto* lab = static_cast<WmMenuManagerLab*>(room.Menu());
    ASSERT_TRUE(runUntil([&] { return lab->timer.state == WmMenuManagerLab::kBrowsing; }, 60));

    // Leaving through the exit row: the menu closes, and the farewell starts in the frame it stops.
    lab->categoryList.cursor = lab->categoryList.ExitRow();
    // Takes the cursor off the blades, so the confirm goes to the exit row and not to a purchase.
    lab->itemLists[0]->SetCursor(-1);
    PressOnce({kGcPadConfirm});
    room.Update();
    Release();
    // The first Update takes the press; the change to closing is checked after this second one.
    room.Update();
    EXPECT_EQ(lab->timer.state, WmMenuManagerLab::kClosing);
    // Drops the greeting's entries, so the talk check at the end sees the farewell alone.
    talk.Take();
    ASSERT_TRUE(runUntil([&] { return room.Menu() == nullptr; }, 60));
    EXPECT_EQ(room.counter.talkPoint.State(), 2) << "the farewell started";
    EXPECT_EQ(room.counter.talkPoint.talkKind, NpcTalkPoint::kLeaving);

    // The player reads the goodbye to its end.
    ASSERT_TRUE(runUntil([&] {
        // Closes the goodbye in the frame after it opens, as a window left open would hold the
        // visit up to the limit.
        if (talk.liveTalkState > 0)
            talk.liveTalkState = -1;
        return !room.VisitRunning();
    }, 300));
    // Nothing was bought on this visit, so the farewell is ENTER_05 and not EXIT_01.
    EXPECT_EQ(talk.Take("talk"), (std::vector<std::string>{"talk ENTER_05"}));
    EXPECT_TRUE(talk.playerVisible);
    EXPECT_TRUE(counter.battleMode) << "no weapon-change notice is waiting";
    // Taken once and searched twice, so both calls must be present but their order is left open.
    const std::vector<std::string> calls = counter.Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "camera-reset"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "talk-flag-cleared"), calls.end());
    EXPECT_TRUE(room.StartTalk()) << "a new visit may start";
}

TEST_F(WeaponLabTest, TheRoomShowsTheWeaponChangeNoticeWhenAskedAndAnswersShownAfterIt)
{
    TalkRoomGimmick room;
    room.Init();
    InterfaceFlags::weaponChangeShow = TalkRoomGimmick::kNoticeAsked;
    int32_t opened = -1;
    // Looks for the message after each Update and keeps the zero-based frame in which it first
    // appears; the bounds below put that about sixty frames after the request.
    for (int32_t frame = 0; frame < 70 && opened < 0; ++frame) {
        room.Update();
        if (!counter.Take("message").empty())
            opened = frame;
    }
    EXPECT_GE(opened, 59);
    EXPECT_LE(opened, 62);
    EXPECT_EQ(InterfaceFlags::weaponChangeShow, TalkRoomGimmick::kNoticeRunning);
    // The fake's message stays live until the test ends it, so a room that only counted frames
    // would leave the running state too early.
    for (int i = 0; i < 100; ++i)
        room.Update();
    EXPECT_EQ(InterfaceFlags::weaponChangeShow, TalkRoomGimmick::kNoticeRunning) << "the notice still shows";
    counter.messageLive = false;
    for (int i = 0; i < 70; ++i)
        room.Update();
    EXPECT_EQ(InterfaceFlags::weaponChangeShow, TalkRoomGimmick::kNoticeShown);
    // One Update after the reset request, the flag must be back at the value SetUp starts from.
    InterfaceFlags::weaponChangeShow = TalkRoomGimmick::kNoticeReset;
    room.Update();
    EXPECT_EQ(InterfaceFlags::weaponChangeShow, InterfaceFlags::kWeaponChangeReset);
}

} // namespace

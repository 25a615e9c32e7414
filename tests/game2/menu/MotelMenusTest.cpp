// The motel room's closet, magazine shelf and television: their rows from the item records, the closet's
// preview, change and turn, the shelf's reading (the second read shows one message and no jingle), and the
// television's movies (file names, restart after an interruption) and its mini-game with the reward
// message shown once.
#include <algorithm>
#include <cmath>
#include <memory>

#include "WmMenuFixture.h"
#include "game2/menu/WmMenuManagerMagazine.h"
#include "game2/menu/WmMenuManagerMotelCloset.h"
#include "game2/menu/WmMenuManagerMotelVideo.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/FakeCounterWorld.h"
#include "support/game2/FakeMotelScreenWorld.h"
#include "support/game2/FakeNpcTalkWorld.h"
#include "support/game2/FakeShopWorld.h"
#include "support/game2/ShopDataWriter.h"

namespace {

// A piece's code is its kind shifted above the low ten bits plus a number within the kind: 7 << 10
// is 7168, so kMotelShirt + 5 is 7173 and kMotelShirt + 6 is 7174.
constexpr uint32_t kMotelShirt = 7 << 10;  // T-shirts take slot 6
constexpr uint32_t kMotelJacket = 2 << 10; // jackets slot 2

class MotelMenusTest : public WmMenuFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so mission 0 is written last and is the value a menu built
        // by the test finds.
        WmMenuFixture::SetUp();
        world.mission = 0;
    }
    // Every record a test does not write is off offer; records are written by index.
    void WriteRecords(const std::vector<std::pair<int32_t, ShopRecord>>& records, uint32_t size = 22000)
    {
        Bytes items(size, 0);
        // Records are 32 bytes, and the bound admits whole ones only: 22000 bytes give 687
        // records, indices 0 to 686, with 16 bytes left over. Zeroed bytes alone would not do,
        // since an offer of -1 is what keeps a record out of the menus.
        for (uint32_t at = 0; at + 32 <= size; at += 32)
            ShopDataWriter::PutRecord(items, at, {"", 0, 0, -1});
        // These overwrite the blank records, so an index has to lie below size / 32; the highest
        // used here is 543, at byte 17376.
        for (const auto& [index, record] : records)
            ShopDataWriter::PutRecord(items, uint32_t(index) * 32, record);
        // The bytes live in a member, so the pointer given to Open stays valid after this method
        // returns. The language is read here, so a test that wants another one has to set it
        // before writing its records.
        shopData = ShopDataWriter::MenuShopData(WmItemDataLanguage(world.language), items);
        world.entries["SHOP_DATA"] = RslTable::Open(shopData.data(), uint32_t(shopData.size()));
    }
    template <typename Menu>
    void Step(Menu& menu, std::initializer_list<int32_t> buttons = {})
    {
        // The buttons are held for this one Update and released before the next, so each press
        // costs one frame.
        PressOnce(buttons);
        menu.Update();
        Release();
    }
    template <typename Menu, typename Done>
    bool RunUntil(Menu& menu, Done done, int32_t limit)
    {
        // The condition is tested before each frame: if it already holds, no frame runs. It is
        // evaluated once more on return, so one met by the very last frame still counts, and done
        // must therefore have no side effects.
        for (int32_t i = 0; i < limit && !done(); ++i)
            Step(menu);
        return done();
    }
    static std::vector<std::string> Texts(const WmMenuManager& menu, int32_t category)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < menu.itemRowCount[category]; ++i)
            out.push_back(menu.itemRows[category][i].text);
        return out;
    }

    // As base class members the fakes are built before a derived fixture's menu and destroyed
    // after it, so a menu still open when the test ends finds them in place.
    FakeNpcTalkWorld talk;
    FakeShopWorld shop;
    FakeCounterWorld counter;
    FakeMotelScreenWorld screen;
    Bytes shopData;
};

// --- closet ---

class MotelClosetTest : public MotelMenusTest {
protected:
    // Three shirts (two owned, one of them worn and seen) and a jacket the player does not own.
    void WriteWardrobe()
    {
        // All four records are on offer, so ownership alone decides the rows: GOLD TEE and LEATHER
        // are neither worn nor in the locker. The two owned shirts follow record order, making row
        // 0 the worn one and row 1 the unseen one, and the tests below count on those positions.
        WriteRecords({{65, {"PLAIN TEE", kMotelShirt + 5, 300, 99}},
                      {66, {"RED TEE", kMotelShirt + 6, 800, 99}},
                      {67, {"GOLD TEE", kMotelShirt + 7, 900, 99}},
                      {14, {"LEATHER", kMotelJacket + 5, 900, 99}}});
        shop.locker = {kMotelShirt + 6};
        // The worn shirt is deliberately absent from the locker, so finding it there later proves
        // that a change has put it back.
        shop.worn[6] = int32_t(kMotelShirt + 5);
        shop.seen = {kMotelShirt + 5};
    }
    void ReachBrowsing()
    {
        closet = std::make_unique<WmMenuManagerMotelCloset>(counter.Motions());
        ASSERT_TRUE(RunUntil(*closet, [&] { return closet->timer.state == WmMenuManagerMotelCloset::kBrowsing; }, 300));
        // One more frame runs in the browsing state before the test acts, and the sounds of the
        // entrance are dropped so that later checks hear only what the test causes.
        Step(*closet);
        TakeSounds();
    }
    void OpenShirts()
    {
        // Category 0 holds the shirts. The closet must already be browsing, and the list accepts a
        // choice only after its opening frames, hence the wait for kShown.
        closet->categoryList.cursor = 0;
        Step(*closet, {kGcPadConfirm});
        ASSERT_TRUE(RunUntil(*closet, [&] { return closet->itemLists[0]->State() == WmItemColumn::kShown; }, 60));
        TakeSounds();
    }
    void Settle()
    {
        // If done is already set this returns without running a frame, so it belongs after the
        // Step that moves the cursor to another piece.
        ASSERT_TRUE(RunUntil(*closet, [&] { return closet->preview.done != 0; }, 20));
    }

    std::unique_ptr<WmMenuManagerMotelCloset> closet;
};

TEST_F(MotelClosetTest, RowsListOnlyOwnedPiecesAndMarkThoseNotSeenYet)
{
    WriteWardrobe();
    // No Update is run in this test: the rows, the battle mode switched off and the first camera
    // cut all come from the constructor.
    WmMenuManagerMotelCloset menu(counter.Motions());
    EXPECT_EQ(Texts(menu, 0), (std::vector<std::string>{"PLAIN TEE", "RED TEE"}));
    EXPECT_EQ(menu.itemRows[0][0].status, 0);
    EXPECT_EQ(menu.itemRows[0][1].status, 1) << "never seen: new";
    EXPECT_EQ(menu.itemRowCount[1], 0) << "a category with nothing owned shows no rows";
    EXPECT_EQ(menu.categoryRowCount, 8);
    EXPECT_FALSE(counter.battleMode);
    EXPECT_EQ(counter.Take("cut"), (std::vector<std::string>{"cut 0 once"}));
}

TEST_F(MotelClosetTest, BrowsingPreviewsRestoresAndClearsTheNewMarkOnce)
{
    WriteWardrobe();
    ReachBrowsing();
    OpenShirts();
    ASSERT_EQ(closet->wornCode, int32_t(kMotelShirt + 5));

    // The new shirt: put on for the preview, no longer new, remembered as seen.
    Step(*closet, {kGcPadAnyDown});
    Settle();
    EXPECT_EQ(shop.WornInSlot(6), int32_t(kMotelShirt + 6));
    EXPECT_EQ(closet->itemRows[0][1].status, 0);
    EXPECT_EQ(shop.seen.count(kMotelShirt + 6), 1u);

    // The list's exit row puts the worn shirt back on (past the cursor's repeat wait).
    for (int i = 0; i < 6; ++i)
        Step(*closet);
    // Rows 0 and 1 are the shirts, so a second press down from row 1 lands on the exit row behind
    // them.
    Step(*closet, {kGcPadAnyDown});
    Settle();
    EXPECT_EQ(shop.WornInSlot(6), int32_t(kMotelShirt + 5));

    // A new closet shows the shirt as seen.
    closet.reset();
    // The new closet builds its rows afresh from shop.seen, which now holds 7174, so the mark
    // stays off without the first closet's help.
    WmMenuManagerMotelCloset again(counter.Motions());
    EXPECT_EQ(again.itemRows[0][1].status, 0);
}

TEST_F(MotelClosetTest, TheWornPieceIsRefusedAndAChangeSwapsTheLocker)
{
    WriteWardrobe();
    ReachBrowsing();
    OpenShirts();
    closet->itemLists[0]->SetCursor(0);
    Step(*closet, {kGcPadConfirm});
    EXPECT_EQ(closet->confirmWindow.status, WmConfirmWindow::kStatusClosed);
    // OpenShirts emptied the sound list, so comparing the whole list shows that the refusal makes
    // this one sound and no other.
    EXPECT_EQ(TakeSounds(), (std::vector<int32_t>{398}));

    Step(*closet, {kGcPadAnyDown});
    Settle();
    Step(*closet, {kGcPadConfirm});
    ASSERT_EQ(closet->confirmWindow.status, WmConfirmWindow::kStatusOpen);
    // The window opens over several frames, and the answer is given once it asks. The press to the
    // left moves to the accepting answer, which the next confirm takes.
    ASSERT_TRUE(RunUntil(*closet, [&] { return closet->confirmWindow.timer.state == WmConfirmWindow::kAsking; }, 40));
    Step(*closet, {kGcPadAnyLeft});
    Step(*closet, {kGcPadConfirm});
    EXPECT_EQ(closet->wornCode, int32_t(kMotelShirt + 6));
    EXPECT_EQ(shop.locker.count(kMotelShirt + 5), 1u) << "the shirt worn before goes into the locker";
    EXPECT_EQ(counter.removed, (std::vector<uint32_t>{kMotelShirt + 6}));
}

TEST_F(MotelClosetTest, TheClosetIsLeftOnlyOnceThePreviewIsOnAndWalksOut)
{
    WriteWardrobe();
    ReachBrowsing();
    OpenShirts();
    shop.refusals = 3; // the next piece takes a few frames to put on
    Step(*closet, {kGcPadAnyDown});
    // The last category row leaves the closet, and -1 means that no item row was chosen. Calling
    // OnDecide directly leaves the cursor out of it, so the refusal is the decision's own.
    closet->OnDecide(closet->categoryRowCount - 1, -1);
    EXPECT_EQ(closet->timer.state, WmMenuManagerMotelCloset::kBrowsing) << "a preview is still being put on";
    Settle();
    closet->OnDecide(closet->categoryRowCount - 1, -1);
    EXPECT_EQ(closet->timer.state, WmMenuManagerMotelCloset::kWalkOut);
    // Earlier calls are thrown away so that the lines looked for below can only come from the walk
    // out. The loop checks that each is present, not their order.
    counter.Take();
    ASSERT_TRUE(RunUntil(*closet, [&] { return !closet->IsRunning(); }, 100));
    const std::vector<std::string> calls = counter.Take();
    for (const char* line : {"cut 2 once", "player-motion 2 once", "stage-motion 4 once"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), line), calls.end()) << line;
    closet.reset();
    EXPECT_TRUE(counter.battleMode) << "the player is let go";
}

TEST_F(MotelClosetTest, TheStickTurnsThePlayerAndTheResetButtonTurnsItBackToTheFront)
{
    WriteWardrobe();
    ReachBrowsing();
    constexpr float kPi = 3.14159265f;
    EXPECT_NEAR(closet->yaw.target, kPi, 1e-5f);
    GcPad::State().rightX = 100.0f;
    for (int i = 0; i < 40; ++i)
        closet->Update();
    GcPad::State().rightX = 0.0f;
    // Past pi the goal wraps to the negative side; the player turned on continuously.
    const float turned = 40 * 100.0f * WmMenuManagerMotelCloset::kTurnRate;
    // One full turn is subtracted, which fits as long as turned lies between 0 and 2 pi; a faster
    // rate or more frames could need another. The tolerance is wider than above because forty
    // float additions gather rounding error.
    EXPECT_NEAR(closet->yaw.target, kPi + turned - 2.0f * kPi, 1e-3f);
    // When the target jumps back by 2 pi the current angle has to jump with it. Otherwise the two
    // would lie more than pi apart and the player would swing round the long way.
    EXPECT_LT(std::fabs(closet->yaw.current - closet->yaw.target), kPi);
    Step(*closet, {WmMenuManagerMotelCloset::kTurnResetButton});
    EXPECT_NEAR(closet->yaw.target, kPi, 1e-5f);
}

// --- magazines ---

class MotelShelfTest : public MotelMenusTest {
protected:
    void WriteMagazines(std::vector<int32_t> offers)
    {
        std::vector<std::pair<int32_t, ShopRecord>> records;
        // Entry i becomes magazine i + 1: offers {99, -1, 99} fill records 541 to 543 with codes
        // 30000 to 30002, and only the middle one is off offer.
        for (size_t i = 0; i < offers.size(); ++i)
            records.push_back({541 + int32_t(i), {"ISSUE " + std::to_string(i + 1), 30000u + uint32_t(i), 0, offers[i]}});
        WriteRecords(records);
    }
    void ReachBrowsing()
    {
        shelf = std::make_unique<WmMenuManagerMagazine>(counter.Motions());
        // The menu's state and the player's pose advance separately, so both must have arrived
        // before a choice is made.
        ASSERT_TRUE(RunUntil(*shelf, [&] {
            return shelf->timer.state == WmMenuManagerMagazine::kBrowsing && shelf->pose.state == WmMenuManagerMagazine::kPoseBrowse;
        }, 200));
        TakeSounds();
        counter.Take();
    }
    // Reads magazine row item to its end, closing each message window once it opened.
    std::vector<std::string> Read(int32_t item)
    {
        ReachBrowsing();
        shelf->OnDecide(0, item);
        std::vector<std::string> messages;
        // The limit turns a menu that never finishes into a failed check below instead of an
        // endless loop. That check is an EXPECT because a fatal assertion cannot be used in a
        // function that returns a value.
        for (int32_t i = 0; i < 800 && shelf->IsRunning(); ++i) {
            Step(*shelf);
            for (const std::string& line : counter.Take("message"))
                messages.push_back(line);
            counter.messageLive = false;
        }
        EXPECT_FALSE(shelf->IsRunning());
        return messages;
    }

    std::unique_ptr<WmMenuManagerMagazine> shelf;
};

TEST_F(MotelShelfTest, OnlyMagazinesOnOfferAreListedAndReadOnesShowAsRead)
{
    WriteMagazines({99, -1, 99});
    counter.read = {3};
    WmMenuManagerMagazine menu(counter.Motions());
    EXPECT_EQ(Texts(menu, 0), (std::vector<std::string>{"ISSUE 1", "ISSUE 3"}));
    EXPECT_EQ(menu.itemRows[0][0].status, 0);
    EXPECT_EQ(menu.itemRows[0][1].status, 2);

    WriteMagazines({-1, -1});
    WmMenuManagerMagazine none(counter.Motions());
    EXPECT_EQ(none.itemRowCount[0], 0);
    EXPECT_EQ(none.categoryRowCount, 2) << "only the exit remains beside the shelf's row";
}

TEST_F(MotelShelfTest, AFirstReadShowsBothMessagesWithTheJingleAndASecondOnlyTheFirst)
{
    WriteMagazines({-1, 99, 99});
    // Row 1 is magazine 3: its number survives a magazine before it that is not on offer.
    EXPECT_EQ(Read(1), (std::vector<std::string>{"message MAGAZINE_03_1 DEBUNEKO", "message MAGAZINE_03_2 DEBUNEKO"}));
    EXPECT_EQ(counter.read.count(3), 1u);
    std::vector<int32_t> sounds = TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 74), 1);

    // Assigning a new shelf would construct it before the old one is destroyed, so the old one
    // goes first. The read mark lives in counter and survives, which makes the next reading the
    // second.
    shelf.reset();
    EXPECT_EQ(Read(1), (std::vector<std::string>{"message MAGAZINE_03_1 DEBUNEKO"}));
    sounds = TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 74), 0);
}

TEST_F(MotelShelfTest, LeavingThroughTheExitSkipsTheWalkToTheShelf)
{
    WriteMagazines({99});
    ReachBrowsing();
    shelf->OnDecide(1, -1);
    int32_t frames = 0;
    // Frames are counted by hand because RunUntil does not report them; the range shows that
    // leaving still takes its time, though no walk is made.
    while (shelf->IsRunning() && frames < 200) {
        Step(*shelf);
        ++frames;
    }
    EXPECT_FALSE(shelf->IsRunning());
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 63);
    const std::vector<std::string> calls = counter.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "player-motion 0 once"), 0) << "no walk to the shelf";
    EXPECT_EQ(counter.Take("message").size(), 0u);
}

// --- television ---

class MotelTelevisionTest : public MotelMenusTest {
protected:
    void WriteEntries(int32_t gameOffer, int32_t trailerOffer)
    {
        // VIDEO is off offer in every case, so only the reward bit can bring it into the list.
        WriteRecords({{179, {"GAME", 11443, 0, gameOffer}}, {180, {"VIDEO", 11444, 0, -1}}, {181, {"TRAILER", 11445, 0, trailerOffer}}});
    }
    void ReachBrowsing()
    {
        tv = std::make_unique<WmMenuManagerMotelVideo>(counter.Motions());
        ASSERT_TRUE(RunUntil(*tv, [&] { return tv->timer.state == WmMenuManagerMotelVideo::kBrowsing; }, 100));
        TakeSounds();
        screen.Take();
        counter.Take();
    }
    int32_t RowOf(uint32_t code) const
    {
        // Rows shift with what is listed: TRAILER is row 1 without the reward bit and row 2 with
        // it. Tests therefore look rows up by code; -1 means the entry is not listed.
        for (int32_t i = 0; i < tv->itemRowCount[0]; ++i)
            if (tv->itemRows[0][i].code == code)
                return i;
        return -1;
    }

    std::unique_ptr<WmMenuManagerMotelVideo> tv;
};

TEST_F(MotelTelevisionTest, EntriesAreListedByTheirRecordsAndTheRewardBit)
{
    struct Case {
        int32_t gameOffer, trailerOffer;
        bool rewarded;
        std::vector<uint32_t> codes;
    };
    const Case cases[] = {
        {-1, -1, false, {}},
        {-1, -1, true, {11444}},
        {99, 99, false, {11443, 11445}},
        {99, 99, true, {11443, 11444, 11445}},
    };
    for (const Case& c : cases) {
        WriteEntries(c.gameOffer, c.trailerOffer);
        // The bits outlive each menu, so they are cleared to keep one case's reward out of the
        // next.
        talk.bits.clear();
        if (c.rewarded)
            talk.bits.insert(WmMenuManagerMotelVideo::kRewardBit);
        WmMenuManagerMotelVideo menu(counter.Motions());
        std::vector<uint32_t> codes;
        for (int32_t i = 0; i < menu.itemRowCount[0]; ++i)
            codes.push_back(menu.itemRows[0][i].code);
        EXPECT_EQ(codes, c.codes) << c.gameOffer << " " << c.rewarded;
        EXPECT_EQ(menu.categoryRowCount, 2);
    }
}

TEST_F(MotelTelevisionTest, MovieFileNamesFollowTheLanguage)
{
    struct Case {
        uint32_t code;
        int32_t language;
        const char* name;
    };
    // The digits in a name are the code minus 11442, as in 11445 giving 0003. Language 0 has its
    // own files, while the other languages tested share one whose prefix differs between the two
    // movies.
    const Case cases[] = {
        {11445, 0, "movie/mvjp0003.thp"}, {11445, 1, "movie/mveu0003.thp"}, {11445, 3, "movie/mveu0003.thp"},
        {11444, 0, "movie/mvjp0002.thp"}, {11444, 1, "movie/mvus0002.thp"}, {11444, 5, "movie/mvus0002.thp"},
    };
    for (const Case& c : cases) {
        char name[32];
        ASSERT_TRUE(WmMenuManagerMotelVideo::MovieName(c.code, c.language, name, sizeof name));
        EXPECT_STREQ(name, c.name);
    }
    char name[32];
    EXPECT_FALSE(WmMenuManagerMotelVideo::MovieName(11443, 1, name, sizeof name)) << "the game has no movie";
}

TEST_F(MotelTelevisionTest, AnInterruptedMovieStopsAndPlaysAgainFromTheStart)
{
    WriteEntries(99, 99);
    ReachBrowsing();
    tv->itemLists[0]->SetCursor(RowOf(11445));
    Step(*tv, {kGcPadConfirm});
    Step(*tv);
    EXPECT_EQ(tv->chosen, WmMenuManagerMotelVideo::kChosenMovie);
    EXPECT_EQ(tv->timer.state, WmMenuManagerMotelVideo::kClosing);
    ASSERT_TRUE(RunUntil(*tv, [&] { return tv->timer.state == WmMenuManagerMotelVideo::kMoviePlaying; }, 200));
    EXPECT_EQ(screen.Take("movie"), (std::vector<std::string>{"movie movie/mveu0003.thp"}));
    screen.movieFrames = 1000;
    screen.interrupted = true;
    Step(*tv);
    screen.interrupted = false;
    EXPECT_EQ(screen.Take("movie-stop").size(), 1u);
    // RunUntil tests before it steps, so this frame lets the menu move on after the interruption
    // instead of matching the state it was in before.
    Step(*tv);
    ASSERT_TRUE(RunUntil(*tv, [&] { return tv->timer.state == WmMenuManagerMotelVideo::kMoviePlaying; }, 20));
    EXPECT_EQ(screen.Take("movie"), (std::vector<std::string>{"movie movie/mveu0003.thp"})) << "opened again";

    // Played to its end, the player stands up and the menu finishes.
    screen.movieLeft = 0;
    ASSERT_TRUE(RunUntil(*tv, [&] { return !tv->IsRunning(); }, 300));
    const std::vector<std::string> cuts = counter.Take("cut");
    EXPECT_EQ(cuts.back(), "cut 2 once");
}

TEST_F(MotelTelevisionTest, TheRewardMessageShowsOnlyTheFirstTimeTheGameSetsItsBit)
{
    WriteEntries(99, 99);
    for (int32_t round = 0; round < 2; ++round) {
        ReachBrowsing();
        tv->itemLists[0]->SetCursor(RowOf(11443));
        Step(*tv, {kGcPadConfirm});
        ASSERT_TRUE(RunUntil(*tv, [&] { return tv->timer.state == WmMenuManagerMotelVideo::kGamePlaying; }, 200)) << round;
        EXPECT_EQ(screen.Take(), (std::vector<std::string>{"hum-muted", "fade-black", "hum-muted", "black-fade-in", "game",
                                                            "stage 0", "room 0"}));
        for (int i = 0; i < 10; ++i)
            Step(*tv);
        EXPECT_EQ(tv->timer.state, WmMenuManagerMotelVideo::kGamePlaying) << "waits while the game runs";
        // In the second round the bit is already set and this changes nothing, so the message has
        // to depend on whether the bit was there before the game, not merely on its being set
        // afterwards.
        talk.bits.insert(WmMenuManagerMotelVideo::kRewardBit);
        screen.gameRunning = false;
        std::vector<std::string> messages;
        for (int32_t i = 0; i < 400 && tv->IsRunning(); ++i) {
            Step(*tv);
            for (const std::string& line : counter.Take("message"))
                messages.push_back(line);
            counter.messageLive = false;
        }
        EXPECT_FALSE(tv->IsRunning());
        EXPECT_EQ(messages, round == 0 ? std::vector<std::string>{"message CALDER_ITEM_GET DEBUNEKO"} : std::vector<std::string>{})
            << round;
        const std::vector<std::string> back = screen.Take("room");
        EXPECT_EQ(back, (std::vector<std::string>{"room 1"}));
        // The finished menu is destroyed before the next round constructs its own, while the
        // reward bit stays in talk.
        tv.reset();
    }
}

} // namespace

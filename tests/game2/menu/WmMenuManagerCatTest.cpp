// The cat's menu: its rows, the actions already done, the foods at their prices, the exit and the slides.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "WmMenuFixture.h"
#include "game2/menu/CatCare.h"
#include "game2/menu/WmMenuManagerCat.h"
#include "support/game2/FakeCatActivity.h"
#include "support/game2/FakeCatCareWorld.h"
#include "support/game2/FakeShopWorld.h"

namespace {

// The maker is installed as a plain function pointer and can carry no state, so the activities it
// makes write to this global. SetUp empties it for each test.
std::vector<std::string> g_catMenuLog;

// Takes the place of the real activity maker, so a started action shows up in the log as "make
// KIND FOOD". The fixture keeps no pointer to the new object.
CatActivity* MakeCatMenuActivity(CatCare&, int32_t kind, int32_t foodIndex)
{
    return new FakeCatActivity(&g_catMenuLog, kind, foodIndex);
}

class CatMenu : public WmMenuFixture {
protected:
    void SetUp() override
    {
        WmMenuFixture::SetUp();
        g_catMenuLog.clear();
        SetCatActivityMaker(&MakeCatMenuActivity);
        // The care works on this very record, so tests can change its done flags directly and the
        // next menu sees them.
        care.SetRecord(&record);
        care.state = CatCare::kIdle;
        // The expected row texts are the English ones, which language 0 selects.
        world.language = 0;
    }
    void TearDown() override
    {
        SetCatActivityMaker(nullptr);
        WmMenuFixture::TearDown();
    }
    // Looks for the id anywhere in the list, because one decision can play several sounds.
    bool Played(const std::vector<int32_t>& sounds, int32_t id) const
    {
        return std::find(sounds.begin(), sounds.end(), id) != sounds.end();
    }
    // Updates until the menu's state is reached (at most limit updates); false past limit.
    bool UpdateTo(WmMenuManagerCat& menu, int32_t state, int32_t limit = 100)
    {
        // The state is checked after each update, so at least one update runs even when the menu
        // is already in the wanted state.
        for (int32_t i = 0; i < limit; ++i) {
            menu.Update();
            if (menu.timer.state == state)
                return true;
        }
        return false;
    }

    FakeCatCareWorld scenes;
    FakeShopWorld shop;
    // Declared before care, which points to it, so that care is destroyed first.
    CatSaveRecord record{};
    CatCare care;
};

TEST_F(CatMenu, OpensWithTheFiveActionsAndTheExitAsksForTheCatsMusicAndSlidesIn)
{
    WmMenuManagerCat menu(care);
    EXPECT_EQ(menu.categoryRowCount, 6);
    EXPECT_STREQ(menu.categoryRows[0].text, "PLAY");
    EXPECT_STREQ(menu.categoryRows[4].text, "FEED");
    EXPECT_EQ(menu.itemRowCount[4], 3);
    EXPECT_EQ(menu.itemRowCount[0], 0);
    // The name is padded to twelve characters and the price follows, so the seven letters of
    // REGULAR take five spaces.
    EXPECT_STREQ(menu.itemRows[4][0].text, "REGULAR     10");
    EXPECT_STREQ(menu.itemRows[4][2].text, "PREMIUM     1000");
    EXPECT_EQ(care.soundGroupState, 0);
    EXPECT_EQ(care.musicState, 1);
    EXPECT_FALSE(Played(TakeSounds(), WmMenuManagerCat::kSoundAllDone)) << "actions are left";
    EXPECT_EQ(scenes.Take().front(), "control 0 0") << "the player is held while the menu lives";

    ASSERT_TRUE(UpdateTo(menu, WmMenuManagerCat::kInteractive));
    EXPECT_EQ(menu.openProgress, 1.0f);
    // Input is checked one update after the interactive state is reached.
    menu.Update();
    EXPECT_EQ(menu.inputEnabled, 1);
    // While no action plays the menu keeps the player and the camera at the cat.
    EXPECT_EQ(scenes.calls.back(), "view 22 6 26 0");
    EXPECT_NE(std::find(shop.calls.begin(), shop.calls.end(), "warp 14.500 0.000 19.800"), shop.calls.end());
}

TEST_F(CatMenu, ActionsDoneAreDarkAndRefusedAndAllDoneIsAnnounced)
{
    struct Case {
        std::vector<int32_t> done;
        bool announced;
    };
    for (const Case& c : {Case{{1, 4}, false}, Case{{0, 1, 2, 3, 4}, true}}) {
        // The record is shared by both cases, so the flags of the first must be cleared before the
        // second is set up.
        record.ClearDone();
        for (int32_t action : c.done)
            record.doneFlags[action] = 1;
        // Drops earlier sounds, so that the next call returns only what the constructor played.
        TakeSounds();
        WmMenuManagerCat menu(care);
        EXPECT_EQ(Played(TakeSounds(), WmMenuManagerCat::kSoundAllDone), c.announced);
        menu.Update();
        for (int32_t row = 0; row < 6; ++row) {
            const bool done = std::find(c.done.begin(), c.done.end(), row) != c.done.end();
            // Row 5 is the exit, which is in neither done list and so can be decided even when the
            // five actions are used up.
            EXPECT_EQ(menu.CanDecide(row), !done) << row;
            if (row < WmMenuManagerCat::kActions) {
                // The alpha byte is masked off, so only the colour itself is compared while the
                // menu is still sliding in.
                const uint32_t colour = menu.categoryList.labels[row].GetColour() & 0xFFFFFF00u;
                EXPECT_EQ(colour == WmMenuManagerCat::kDoneColour, done) << row;
            }
        }
    }
}

TEST_F(CatMenu, AnExerciseStartsAtOnceAndTheMenuSlidesOut)
{
    WmMenuManagerCat menu(care);
    ASSERT_TRUE(UpdateTo(menu, WmMenuManagerCat::kInteractive));
    TakeSounds();
    // An item of -1 means the decision was made on the category row itself, which is enough for an
    // action without a list.
    menu.OnDecide(3, -1);
    const std::vector<int32_t> sounds = TakeSounds();
    EXPECT_TRUE(Played(sounds, WmMenuManagerCat::kSoundDecide));
    EXPECT_TRUE(Played(sounds, WmMenuManagerCat::kSoundLeave));
    EXPECT_EQ(care.state, CatCare::kPlaying);
    EXPECT_EQ(care.selectedKind, 3);
    EXPECT_EQ(g_catMenuLog.front(), "make 3 0");
    ASSERT_TRUE(UpdateTo(menu, WmMenuManagerCat::kFinished));
    EXPECT_FALSE(menu.IsRunning());
}

TEST_F(CatMenu, AFoodIsBoughtOnlyWithItsPriceInHandAndAfterTheConfirmation)
{
    struct Case {
        int32_t money;
        bool bought;
    };
    // The dearest food costs 1000, so the two cases lie on either side of the limit: the exact
    // price buys and one less is refused.
    for (const Case& c : {Case{1000, true}, Case{999, false}}) {
        SCOPED_TRACE(c.money);
        world.money = c.money;
        // The menu reads its money from world, while shop receives the new amount. Starting at -1
        // shows that the later 0 was really written.
        shop.money = -1;
        // A purchase leaves the action done and the care playing, so both are reset before each
        // case.
        record.ClearDone();
        care.state = CatCare::kIdle;
        WmMenuManagerCat menu(care);
        ASSERT_TRUE(UpdateTo(menu, WmMenuManagerCat::kInteractive));
        // The first decision, without an item, is made on the feed row. The second names food 2,
        // and sounds of the first are dropped in between.
        menu.OnDecide(WmMenuManagerCat::kFeedRow, -1);
        TakeSounds();
        menu.OnDecide(WmMenuManagerCat::kFeedRow, 2);
        EXPECT_EQ(Played(TakeSounds(), WmMenuManagerCat::kSoundRefused), !c.bought);
        EXPECT_EQ(menu.confirmWindow.status == WmConfirmWindow::kStatusOpen, c.bought);
        EXPECT_EQ(care.state, CatCare::kIdle) << "nothing is taken before the answer";
        if (!c.bought)
            continue;
        // OnDecide was called directly and moved no cursor, so the list is put on the chosen food
        // by hand before the answer.
        menu.itemLists[WmMenuManagerCat::kFeedRow]->SetCursor(2);
        for (int32_t i = 0; i < 40 && menu.confirmWindow.timer.state != WmConfirmWindow::kAsking; ++i)
            menu.Update();
        ASSERT_EQ(menu.confirmWindow.timer.state, WmConfirmWindow::kAsking);
        // "Yes", then confirm.
        for (int32_t button : {int32_t(kGcPadAnyLeft), int32_t(kGcPadConfirm)}) {
            // Each button is held for a single update and then released, so the left press cannot
            // repeat into the confirm step.
            PressOnce({button});
            menu.Update();
            Release();
        }
        // The full 1000 is spent, and only now does the care start playing.
        EXPECT_EQ(shop.money, 0);
        EXPECT_EQ(care.state, CatCare::kPlaying);
        EXPECT_TRUE(record.IsDone(CatSaveRecord::kFeedAction));
        EXPECT_EQ(g_catMenuLog.back(), "make 4 2");
        EXPECT_EQ(menu.timer.state, WmMenuManagerCat::kInteractive) << "slides out from the next update";
        ASSERT_TRUE(UpdateTo(menu, WmMenuManagerCat::kFinished));
    }
}

TEST_F(CatMenu, TheExitStopsTheCatsMusicAndReleasesItsGroup)
{
    WmMenuManagerCat menu(care);
    ASSERT_TRUE(UpdateTo(menu, WmMenuManagerCat::kInteractive));
    // Both states are set by hand as if the music were under way, so that the exit has something
    // to stop and release.
    care.musicState = 3;
    care.soundGroupState = 2;
    menu.OnDecide(WmMenuManagerCat::kExitRow, -1);
    EXPECT_EQ(care.musicState, 4);
    EXPECT_EQ(care.soundGroupState, 3);
    EXPECT_EQ(care.state, CatCare::kIdle);
    ASSERT_TRUE(UpdateTo(menu, WmMenuManagerCat::kFinished));
}

TEST_F(CatMenu, TextsFollowTheLanguageAndStayInTheirBuffers)
{
    // Accented letters are stored as a tilde and three digits, and the names come back with those
    // codes still in them.
    EXPECT_STREQ(WmMenuManagerCat::ActionName(4, 2), "F~011TTERN");
    EXPECT_STREQ(WmMenuManagerCat::ActionName(2, 3), "~005TIRER");
    EXPECT_STREQ(WmMenuManagerCat::ActionName(3, 5), "COCCOLE");
    // Language 7 has no names of its own and falls back to the English word.
    EXPECT_STREQ(WmMenuManagerCat::ActionName(0, 7), "PLAY");
    // The actions run from 0 to 4, so index 5 gives an empty string and not a null pointer.
    EXPECT_STREQ(WmMenuManagerCat::ActionName(5, 0), "");
    char text[WmMenuManagerCat::kFoodTextBytes];
    WmMenuManagerCat::FoodText(0, 2, text, sizeof text);
    EXPECT_STREQ(text, "NORMAL      10");
    char small[8];
    // Filling the buffer with x makes sure that a terminator found there was written by FoodText.
    // PREMIUM has seven letters, which with the terminator use exactly the eight bytes, so the
    // padding and price are cut.
    std::memset(small, 'x', sizeof small);
    WmMenuManagerCat::FoodText(2, 0, small, sizeof small);
    EXPECT_STREQ(small, "PREMIUM") << "cut, never past the buffer";
}

} // namespace

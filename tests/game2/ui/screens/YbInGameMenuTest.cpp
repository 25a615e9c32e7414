// The pause menu: its navigation, closing with the music's return, the options it writes, the test
// rumble, the mini map it borrows from the heads-up display, its pages' figures and the pointer's tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/screens/YbInGameMenu.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/CallTrace.h"
#include "support/engine/FakeGameInput.h"
#include "support/engine/FakePointerContext.h"
#include "support/game2/FakeGameSoundControl.h"
#include "support/game2/FakeHudNeighbours.h"
#include "support/game2/FakePauseMenuWorld.h"
#include "support/game2/ScopedGameLanguage.h"

namespace {

// Runs the pause menu against fakes and judges it by its selected item, the labels it placed, and
// the sounds and calls the fakes recorded. A test sets up the fake world first, opens the menu,
// then steps it with button presses that last one frame. Taking sounds or calls empties the
// record, so a later check sees only what came after. Frame time, the sound port and the pad state
// are globals, saved before each test and put back once the menu is gone.
class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TaskManager::Init();
        savedFrames = GameFrame;
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1.0f;
        savedSound = GamePortSet.sound;
        GamePortSet.sound = &soundControl;
        savedPad = GcPad::State();
        GcPad::ClearButtons();
    }
    // Declared ahead of the other members, so the language is set before a menu is made; the label
    // checks compare English words.
    const ScopedGameLanguage english{1};
    void TearDown() override
    {
        // The pointer alone does not tell whether the menu still lives, because a closed menu ends
        // itself. The handle does, and keeps Kill from reaching a dead object.
        if (menu != nullptr && handle.IsValid())
            menu->Kill();
        // Flushed before the globals go back, so a menu that ends here still finds the fake sound
        // control in place.
        TaskManager::Flush();
        GcPad::State() = savedPad;
        GamePortSet.sound = savedSound;
        GameFrame = savedFrames;
    }

    // Makes the menu and runs it until its window is shown.
    void OpenMenu()
    {
        // No test deletes the menu: it ends through Kill or by closing, followed by a flush of the
        // task manager.
        menu = new YbInGameMenu();
        handle = TaskHandle(menu);
        TaskManager::Flush();
        for (int32_t i = 0; i < 20 && menu->window.state != YbInGameMenu::kWindowShown; ++i)
            Frame();
        ASSERT_EQ(menu->window.state, YbInGameMenu::kWindowShown);
    }
    // One frame with buttons pressed (pressed this frame and their repeat pulse).
    void Frame(std::initializer_list<int32_t> buttons = {})
    {
        // Trigger and repeat are cleared again after the draw, so two calls in a row count as two
        // separate presses.
        for (int32_t b : buttons)
            GcPad::State().buttons[b].trigger = GcPad::State().buttons[b].repeat = 1;
        menu->Update();
        menu->Draw();
        for (int32_t b : buttons)
            GcPad::State().buttons[b].trigger = GcPad::State().buttons[b].repeat = 0;
    }
    // Runs frames until the page of the item has opened (its slide settled) or n frames passed.
    void Settle(int32_t n = 40)
    {
        // All n frames run with no early exit; tests that need a certain page check page.state
        // afterwards.
        for (int32_t i = 0; i < n; ++i)
            Frame();
    }
    // The value label that follows the row label with that text, "" when there is none.
    std::string ValueOf(const std::string& row) const
    {
        // Compares by content and takes the first match. The last label is not tried as a row,
        // since nothing follows it. An empty value label gives the same "" as a missing row.
        for (int32_t i = 0; i + 1 < menu->LabelCount(); ++i)
            if (row == menu->Label(i).text)
                return menu->Label(i + 1).text;
        return "";
    }
    // Every label's text this frame, in the order the menu placed them.
    std::vector<std::string> LabelTexts() const
    {
        std::vector<std::string> texts;
        // Copies the texts, so the result stays as it was when later frames place their labels
        // anew.
        for (int32_t i = 0; i < menu->LabelCount(); ++i)
            texts.emplace_back(menu->Label(i).text);
        return texts;
    }
    std::vector<int32_t> DuckLevels(const char* option) const
    {
        std::vector<int32_t> levels;
        // The closing space keeps a longer option name from matching. For "music-duck", the call
        // "option-volume music-duck 20" yields 20; levels come back in the order they were
        // written.
        const std::string prefix = std::string("option-volume ") + option + " ";
        for (const std::string& call : trace.calls)
            if (call.rfind(prefix, 0) == 0)
                levels.push_back(std::stoi(call.substr(prefix.size())));
        return levels;
    }

    // Comes before the sound control, which is built with a reference to it.
    CallTrace trace;
    FakeGameSoundControl soundControl{trace};
    FakePauseMenuWorld world;
    FakeHudMiniMap map;
    YbInGameMenu* menu = nullptr;
    TaskHandle handle;
    GameFrameTime savedFrames{};
    GameSoundControl* savedSound = nullptr;
    GcPadState savedPad{};
};

// Uses the static lookups alone, so no menu is opened.
TEST_F(PauseMenuTest, TheNavigationTablesWalkTheTabsAndRows)
{
    struct Row {
        int32_t item, down, up, back;
    };
    // Going down, the tabs form a ring: 0, 2, 4, 17, 26, 27 and back to 0. The data rows do not
    // wrap, as 5 stays put going up and 10 going down, while the configuration rows do, from 25 to
    // 18. Items 28 and 29 stay where they are either way and go back to 26.
    const Row rows[] = {
        {0, 2, 27, 27},  {2, 4, 0, 27},   {4, 17, 2, 27},  {5, 6, 5, 4},    {7, 8, 6, 4},
        {10, 10, 9, 4},  {17, 26, 4, 27}, {18, 19, 25, 17}, {25, 18, 24, 17}, {26, 27, 17, 27},
        {27, 0, 26, 27}, {28, 28, 28, 26}, {29, 29, 29, 26},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        EXPECT_EQ(YbInGameMenu::DownOf(r.item), r.down);
        EXPECT_EQ(YbInGameMenu::UpOf(r.item), r.up);
        EXPECT_EQ(YbInGameMenu::BackOf(r.item), r.back);
    }
    // Item numbers do not rise with the tab rows: 28 and 29 belong to row 4 with 26, while 27 is
    // row 5.
    const std::pair<int32_t, int32_t> marks[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {16, 2}, {17, 3},
                                                  {25, 3}, {26, 4}, {28, 4}, {29, 4}, {27, 5}};
    for (const auto& [item, row] : marks)
        EXPECT_EQ(YbInGameMenu::TabRowOf(item), row) << item;
}

TEST_F(PauseMenuTest, TheDataRowsStopSilentlyAtBothEndsAndScrollWithTheCursor)
{
    OpenMenu();
    Frame({kGcPadAnyDown});
    Frame({kGcPadAnyDown});
    ASSERT_EQ(menu->item, YbInGameMenu::kData);
    Frame({kGcPadA});
    EXPECT_EQ(menu->item, YbInGameMenu::kFirstDataRow);
    // Drops the sounds made on the way here, so the emptiness checked next concerns the one press
    // alone.
    world.TakeSounds();
    Frame({kGcPadAnyUp});
    EXPECT_EQ(menu->item, YbInGameMenu::kFirstDataRow);
    EXPECT_TRUE(world.TakeSounds().empty()) << "up from the first data row is silent";
    // The data rows are items 5 to 10, so five presses lead from the first to the last, and the
    // scroll target moves along to 5.
    for (int32_t i = 0; i < 5; ++i)
        Frame({kGcPadAnyDown});
    EXPECT_EQ(menu->item, YbInGameMenu::kLastDataRow);
    EXPECT_EQ(menu->scrollTarget, 5.0f);
    world.TakeSounds();
    Frame({kGcPadAnyDown});
    EXPECT_EQ(menu->item, YbInGameMenu::kLastDataRow);
    EXPECT_TRUE(world.TakeSounds().empty()) << "down from the last data row is silent";
    // Back to the tab, and deciding on it again returns to the row that was left.
    Frame({kGcPadB});
    EXPECT_EQ(menu->item, YbInGameMenu::kData);
    // The tab remembers the row: this press lands on the last data row, where the first visit
    // began on the first.
    Frame({kGcPadA});
    EXPECT_EQ(menu->item, YbInGameMenu::kLastDataRow);
}

TEST_F(PauseMenuTest, CloseEndsTheMenuOnlyAfterTheThirtyFrameMusicReturn)
{
    // Set before the menu opens, because the ducked level is worked out from it: a quarter of 80
    // is 20.
    world.music = 80;
    OpenMenu();
    EXPECT_EQ(world.sounds.front(), 408);
    const std::vector<std::string> opening = world.TakeCalls();
    EXPECT_NE(std::find(opening.begin(), opening.end(), "hold"), opening.end()) << "a mini-demo is held";
    EXPECT_NE(std::find(opening.begin(), opening.end(), "money"), opening.end());
    for (int32_t i = 0; i < 15; ++i)
        Frame();
    EXPECT_EQ(DuckLevels("music-duck").back(), 20) << "the music at a quarter once faded";
    EXPECT_EQ(DuckLevels("effects-duck").back(), 0) << "effects silent";
    // Cleared so that the levels read at the end come from the closing alone.
    trace.calls.clear();
    world.TakeSounds();

    Frame({kGcPadStartAgain});
    Frame();
    EXPECT_EQ(menu->window.state, YbInGameMenu::kWindowClosing);
    EXPECT_EQ(menu->item, YbInGameMenu::kClose);
    EXPECT_EQ(world.TakeSounds(), std::vector<int32_t>{409});
    const std::vector<std::string> closing = world.TakeCalls();
    EXPECT_NE(std::find(closing.begin(), closing.end(), "element 4 0"), closing.end());
    // Starts at 1 for the plain frame above; the frame that carried the press is not counted.
    int32_t frames = 1;
    // The flush lets a finished menu go, after which the handle turns invalid and the loop must
    // not step it again. The limit of 60 ends the loop if the menu never closes.
    while (handle.IsValid() && frames < 60) {
        Frame();
        TaskManager::Flush();
        ++frames;
    }
    // The object is gone by now, so the pointer is dropped before tear-down looks at it.
    menu = nullptr;
    EXPECT_GE(frames, 31) << "alive until the fader brought the music back";
    EXPECT_LE(frames, 33);
    EXPECT_EQ(DuckLevels("music-duck").back(), 80);
    EXPECT_EQ(DuckLevels("effects-duck").back(), 102);
    // The mini-demo held on opening is let go last, after the other closing calls.
    EXPECT_EQ(world.TakeCalls().back(), "release");
}

// Ten steps share a volume range of 128, or 12.8 a step: 90 / 12.8 is 7.03 and reads as level 7,
// and level 8 is 102.4, written as 102.
TEST_F(PauseMenuTest, LevelsStayWithinTenStepsAndWriteTheOptionVolumes)
{
    world.music = 90; // level 7
    OpenMenu();
    Frame({kGcPadAnyDown});
    Frame({kGcPadAnyDown});
    Frame({kGcPadAnyDown});
    ASSERT_EQ(menu->item, YbInGameMenu::kConfig);
    Frame({kGcPadA});
    ASSERT_EQ(menu->item, YbInGameMenu::kMusicRow);
    Settle();
    ASSERT_EQ(menu->page.state, 9) << "the CONFIG page";
    EXPECT_EQ(menu->musicLevel, 7);
    world.TakeCalls();
    world.TakeSounds();
    Frame({kGcPadAnyRight});
    EXPECT_EQ(menu->musicLevel, 8);
    EXPECT_EQ(world.music, 102) << "level 8 is option volume 102";
    const std::vector<std::string> calls = world.TakeCalls();
    // A quarter of 102 is 25.5, passed on as 25: the option takes the full value while the open
    // menu plays at the reduced one.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "menu-music 25"), calls.end()) << "the menu keeps a quarter";
    EXPECT_EQ(world.TakeSounds(), std::vector<int32_t>{411});
    // From level 8, two presses reach 10 and the other two change nothing, hence two sounds for
    // four presses.
    for (int32_t i = 0; i < 4; ++i)
        Frame({kGcPadAnyRight});
    EXPECT_EQ(menu->musicLevel, 10);
    EXPECT_EQ(world.music, 128);
    EXPECT_EQ(world.TakeSounds(), (std::vector<int32_t>{411, 411})) << "no sound at the top";
    // Twelve presses from level 10 give ten changes and ten sounds; the last two meet the lower
    // end in silence.
    for (int32_t i = 0; i < 12; ++i)
        Frame({kGcPadAnyLeft});
    EXPECT_EQ(menu->musicLevel, 0);
    EXPECT_EQ(world.music, 0);
    EXPECT_EQ(world.TakeSounds(), std::vector<int32_t>(10, 411));

    // DEFAULT puts every option back.
    world.invertX = true;
    // Moves options away from their defaults first, so that the checks after DEFAULT can tell a
    // reset from values that never changed.
    menu->switches[YbInGameMenu::kInvertX] = 1;
    menu->switches[YbInGameMenu::kSubtitles] = 0;
    // Up from the first configuration row wraps round to the last one, which is DEFAULT.
    Frame({kGcPadAnyUp});
    ASSERT_EQ(menu->item, YbInGameMenu::kDefaultRow);
    world.TakeSounds();
    Frame({kGcPadA});
    EXPECT_EQ(world.TakeSounds(), std::vector<int32_t>{395});
    EXPECT_EQ(world.music, 102);
    EXPECT_EQ(world.effects, 102);
    EXPECT_TRUE(world.subtitles);
    EXPECT_TRUE(world.vibration);
    EXPECT_TRUE(world.miniMap);
    EXPECT_FALSE(world.invertX);
    EXPECT_FALSE(world.invertY);
    // Another frame places the labels again, so the bar shows the new level: eight ~404 and two
    // ~405, ten in total.
    Frame();
    EXPECT_EQ(ValueOf("BGM"), "~404~404~404~404~404~404~404~404~405~405") << "the BGM bar at level 8";
}

TEST_F(PauseMenuTest, TheTabsAndTheConfigurationRowsReadTheirOwnWords)
{
    OpenMenu();
    for (int32_t i = 0; i < 3; ++i)
        Frame({kGcPadAnyDown});
    Frame({kGcPadA});
    Settle();
    ASSERT_EQ(menu->page.state, 9) << "the CONFIG page";
    const std::vector<std::string> texts = LabelTexts();
    // Gives the index of the first match. An absent word would give the size of the list, which is
    // why the counts are checked before the order.
    const auto position = [&](const char* word) {
        return std::find(texts.begin(), texts.end(), word) - texts.begin();
    };
    for (const char* word : {"MAP", "STATUS", "DATA", "CONFIG", "TITLE SCREEN", "CLOSE", "BGM", "SE", "SUBTITLES",
                             "VIBRATION", "MINIMAP", "INVERT CAMERA X", "INVERT CAMERA Y", "DEFAULT"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), word), 1) << word;
    EXPECT_LT(position("TITLE SCREEN"), position("CLOSE")) << "the fifth tab is the title screen's";
    EXPECT_LT(position("SUBTITLES"), position("VIBRATION"));
    EXPECT_LT(position("VIBRATION"), position("MINIMAP"));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "TARGET"), 0) << "the mini map's target name is not a row";
}

TEST_F(PauseMenuTest, SwitchingVibrationOnRumblesThePadForSixFrames)
{
    // Off before the menu opens, so the first press to the left is a real change from off to on.
    world.vibration = false;
    OpenMenu();
    GcPad::SetRumbleAllowed(true);
    GcPad::SetRumbleEnabled(false);
    // Sets the cursor directly instead of walking there, so no sounds of navigation are made.
    menu->item = YbInGameMenu::kVibrationRow;
    world.TakeSounds();
    Frame({kGcPadAnyLeft});
    EXPECT_TRUE(world.vibration);
    EXPECT_TRUE(GcPad::IsRumbleEnabled());
    EXPECT_EQ(GcPad::State().rumbling, 1);
    EXPECT_EQ(GcPad::State().rumbleTime, 6);
    EXPECT_EQ(world.TakeSounds(), std::vector<int32_t>{411});
    // Left means on and right means off, so this press undoes the one before it.
    Frame({kGcPadAnyRight});
    EXPECT_FALSE(world.vibration);
    EXPECT_FALSE(GcPad::IsRumbleEnabled());
    EXPECT_EQ(world.TakeSounds(), std::vector<int32_t>{411});
    // The other switches sound only when they change; the mini map plays its own sound coming on.
    menu->item = YbInGameMenu::kMiniMapRow;
    // The mini map is already on, so pressing left changes nothing and stays silent. Right then
    // switches it off with 411, and left brings it back with 410.
    Frame({kGcPadAnyLeft});
    EXPECT_TRUE(world.TakeSounds().empty());
    Frame({kGcPadAnyRight});
    Frame({kGcPadAnyLeft});
    EXPECT_EQ(world.TakeSounds(), (std::vector<int32_t>{411, 410}));
}

// The fake map does not act on its own here: the test sets its state and mode by hand between
// frames, as if the map had finished hiding or showing. The order of these steps matters, since
// the menu waits for them.
TEST_F(PauseMenuTest, TheMapTabBorrowsTheHeadsUpMapAndGivesItBackByTheSwitch)
{
    struct Case {
        bool miniMap;
        std::vector<std::string> shows;
        int32_t counter;
    };
    // The first recorded show begins with 0, the mode of the menu's overview, and the second with
    // 3, the mode the map had before. With the switch off the second show is missing and the
    // counter is set to 10.
    const Case cases[] = {{true, {"0 3 0", "3 1 0"}, 0}, {false, {"0 3 0"}, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miniMap);
        map.state = 3;
        map.mode = 3;
        map.shows.clear();
        map.closes.clear();
        world.miniMap = c.miniMap;
        world.mapCounter = 0;
        OpenMenu();
        EXPECT_EQ(menu->mapAvailable, 1);
        EXPECT_EQ(menu->mapHiddenByMenu, 1) << "the menu took the heads-up map away";
        ASSERT_FALSE(map.closes.empty());
        map.state = 1; // hidden
        Settle(5);
        map.state = 3;
        map.mode = 0; // the menu's overview
        // Leaving the MAP tab makes the menu give up its overview; the hidden state set next lets
        // it hand the map back.
        Frame({kGcPadAnyDown});
        map.state = 1;
        world.TakeCalls();
        Settle(3);
        EXPECT_EQ(menu->mapHiddenByMenu, 0);
        EXPECT_EQ(map.shows, c.shows);
        EXPECT_EQ(world.mapCounter, c.counter) << "with the switch off the element's counter brings it back";
        const std::vector<std::string> calls = world.TakeCalls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "hud-busy"), calls.end());
        // Ends this pass's menu completely, so the second case opens a fresh one and tear-down
        // finds no stale pointer.
        menu->Kill();
        TaskManager::Flush();
        menu = nullptr;
    }
}

TEST_F(PauseMenuTest, TheStatusPageShowsRankAndPercentagesOfAtLeastOne)
{
    world.hasPlayer = true;
    world.mission = 5;
    // 0.4 percent would cut down to 0, but a living player must show at least 1. The other shares
    // are plain: 30 of 60 is 50, and 0.25 is 25.
    world.status.life = 0.004f;
    world.status.maxLife = 1.0f;
    world.status.battery = 30.0f;
    world.status.batteryCapacity = 60.0f;
    world.status.tension = 0.25f;
    world.status.bladeType = 2;
    world.status.playerMaxLife = 70.0f; // (70 mod 50) / 5 = 4 pips
    world.status.strength = 2.5f;       // 0.5 x 10.1 = 5 pips
    OpenMenu();
    Frame({kGcPadAnyDown});
    Settle();
    ASSERT_EQ(menu->page.state, 5);
    EXPECT_EQ(ValueOf("RANKING"), "7") << "mission 5 ranks 7";
    EXPECT_EQ(ValueOf("HEALTH"), "1~400") << "a little life shows as 1";
    EXPECT_EQ(ValueOf("ELECTRICITY"), "50~400");
    EXPECT_EQ(ValueOf("ECSTASY GAUGE"), "25~400");
    EXPECT_EQ(ValueOf("WEAPON"), "TWIN BLADE") << "blade type 2";
    EXPECT_EQ(ValueOf("STAMINA"), "~403~403~403~403");
    EXPECT_EQ(ValueOf("MUSCLE"), "~403~403~403~403~403");
    // An endless or undefined growth from a hostile save shows no pips instead of leaving the int range.
    world.status.playerMaxLife = INFINITY;
    world.status.strength = NAN;
    // One frame is enough, as the page reads the status anew while it stays open.
    Frame();
    EXPECT_EQ(ValueOf("STAMINA"), "");
    EXPECT_EQ(ValueOf("MUSCLE"), "");

    // The first other character: sharpness instead of electricity, no ecstasy and no ranking.
    world.status.character = 1;
    world.status.life = 0.0f;
    Frame();
    EXPECT_EQ(ValueOf("HEALTH"), "0~400");
    EXPECT_EQ(ValueOf("SHARPNESS"), "50~400");
    EXPECT_EQ(ValueOf("ECSTASY GAUGE"), "");
    EXPECT_EQ(ValueOf("RANKING"), "");
    EXPECT_EQ(ValueOf("WEAPON"), "TWIN BLADES");
    // A mission without a rank gives -1, while a negative mission gives 0, so the two cases must
    // not be mixed up.
    EXPECT_EQ(YbInGameMenu::RankOfMission(15), -1);
    EXPECT_EQ(YbInGameMenu::RankOfMission(-1), 0);
    EXPECT_EQ(YbInGameMenu::RankOfMission(12), 25);
}

TEST_F(PauseMenuTest, TheDataPageCountsCostumesCollectionsAndJobs)
{
    world.costumes = 93; // (93 - 16) / 154 = half
    // Fifteen bits in a row, 939 to 953, make half of the collection, and the single bit 876 makes
    // a tenth of the revenge missions.
    for (int32_t bit = 939; bit < 939 + 15; ++bit)
        world.bits[size_t(bit)] = true;
    world.bits[876] = true;
    world.jobs[0] = 42;
    OpenMenu();
    Frame({kGcPadAnyDown});
    Frame({kGcPadAnyDown});
    Settle();
    ASSERT_EQ(menu->page.state, 7);
    EXPECT_EQ(ValueOf("COSTUME"), "50~400");
    EXPECT_EQ(ValueOf("COLLECTION"), "50~400");
    EXPECT_EQ(ValueOf("REVENGE MISSION"), "10~400");
    const std::string firstJob = "01 BUG OUT";
    // Keeps a missing job label apart from a wrong count, which ValueOf would not do when the
    // answer is empty.
    bool found = false;
    for (int32_t i = 0; i + 1 < menu->LabelCount(); ++i)
        if (firstJob == menu->Label(i).text) {
            found = true;
            EXPECT_STREQ(menu->Label(i + 1).text, "42");
        }
    EXPECT_TRUE(found);

    // 3 - 16 is -13, which has to show as 0.
    world.costumes = 3;
    Frame();
    EXPECT_EQ(ValueOf("COSTUME"), "0~400") << "fewer pieces than the game starts with is no negative share";
}

TEST_F(PauseMenuTest, TheTitleQuestionAsksAndYesReturnsToTheTitle)
{
    OpenMenu();
    menu->item = YbInGameMenu::kTitle;
    Frame({kGcPadA});
    // The question opens with the cursor on NO, so pressing the button twice by accident does not
    // leave the game.
    EXPECT_EQ(menu->item, YbInGameMenu::kNo);
    Frame({kGcPadA});
    EXPECT_EQ(menu->item, YbInGameMenu::kTitle) << "NO is back";
    Frame({kGcPadA});
    // YES lies to the left of NO and has to be chosen deliberately.
    Frame({kGcPadAnyLeft});
    EXPECT_EQ(menu->item, YbInGameMenu::kYes);
    world.TakeCalls();
    Frame({kGcPadA});
    const std::vector<std::string> calls = world.TakeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "title"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "close-all"), calls.end());
    EXPECT_EQ(menu->item, YbInGameMenu::kTitle);
    // The item is back on the title tab at once, but the window starts to close with the following
    // frame.
    Frame();
    EXPECT_EQ(menu->window.state, YbInGameMenu::kWindowClosing);
}

TEST_F(PauseMenuTest, APointerArrivingOverATabSelectsItAndARestingOneDoesNot)
{
    FakeGameInput input;
    FakePointerContext pointer;
    OpenMenu();
    world.TakeSounds();
    // Tabs are 34 units apart from 163 down, so row 3 lies at 163 + 102 = 265, which is CONFIG.
    pointer.x = 150, pointer.y = 163 + 34 * 3;
    Frame();
    EXPECT_EQ(menu->item, YbInGameMenu::kConfig);
    EXPECT_EQ(world.TakeSounds(), std::vector<int32_t>{397});
    // Moves the selection away while the pointer stays over CONFIG; only an arrival may select, or
    // the pointer would keep overruling the pad.
    menu->item = YbInGameMenu::kStatus;
    Frame();
    EXPECT_EQ(menu->item, YbInGameMenu::kStatus) << "a resting pointer changes nothing";
    // Row 0 is a new arrival, so the selection stays on STATUS for a different reason than before.
    pointer.y = 163 + 34 * 0;
    Frame();
    EXPECT_EQ(menu->item, YbInGameMenu::kStatus) << "MAP needs a loaded map";
}

} // namespace

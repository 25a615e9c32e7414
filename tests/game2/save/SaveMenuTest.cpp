/*
 * Drives the real save menu through its host, one frame at a time, and checks it from the outside.
 * Input goes in as pad or pointer state, and the results are read from the globals SaveMode,
 * SaveMenuStep and SaveOutcome, from the sound log and from the stored file. The fixture hooks its
 * own fakes into global state, so set-up and teardown have to mirror each other. A derived fixture
 * adds the system font and a recording 2D layer to check where glyphs are drawn and in which
 * colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Language.h"
#include "game2/save/SaveMenuHost.h"
#include "game2/save/SaveStorage.h"
#include "game2/system/SystemFlags.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/engine/FakeGameInput.h"
#include "support/engine/FakePointerContext.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/TaskManager.h"
#include "support/CallTrace.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeInterfaceServices.h"
#include "support/game2/GlobalArchiveFixture.h"
#include "support/game2/FakeFlashStorage.h"
#include "support/game2/FakeSaveGame.h"
#include "support/game2/FakeSaveSounds.h"
#include "support/game2/SaveFileWriter.h"

namespace {

using Log = std::vector<std::string>;

// The save system with its real menu, as the flow's host makes it, over the in-memory storage. A frame is
// the host's update and draw, then the storage loop's turn; pad presses last one frame.
class SaveMenuTest : public testing::Test {
protected:
    // The pad state, backend, ports and flags are global and may hold what an earlier test left,
    // so they are set before the host creates its menu.
    void SetUp() override
    {
        GcPad::State() = GcPadState();
        SaveStorage::Instance().SetBackend(&flash);
        InstallSavePorts(&game, &sounds, nullptr);
        StorageBusyFlag = 0;
        SystemMenuFlag = 1;
        ASSERT_TRUE(host.Create());
    }
    // The host goes first, while the storage and ports it was created over are still installed.
    // The globals are then cleared because they point at members of this fixture, which die with
    // the test.
    void TearDown() override
    {
        host.Delete();
        SaveStorage::Instance().SetBackend(nullptr);
        InstallSavePorts(nullptr, nullptr, nullptr);
        GcPad::State() = GcPadState();
    }
    // The storage turn comes after the update, so work queued in one frame is run before the next
    // update looks for its result. Only triggers are cleared here; a hold lasts until the test
    // takes it away.
    void Frame()
    {
        host.UpdateMenu();
        host.Draw();
        flash.RunAll();
        for (GcPadButton& button : GcPad::State().buttons)
            button.trigger = 0;
    }
    void Press(int32_t button)
    {
        GcPad::State().buttons[button].trigger = 1;
        Frame();
    }
    // Frames until the menu step is `step` (or the outcome leaves 1); the frames run.
    int32_t FramesUntilStep(int32_t step, int32_t limit = 600)
    {
        int32_t frames = 0;
        // An outcome of 1 means the menu is still running. The loop also ends at the limit without
        // an error, so callers check the step or the count afterwards. If the step is already
        // reached, no frame runs and the result is 0.
        while (SaveMenuStep != step && SaveOutcome == 1 && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // A title-screen load over a file whose slots the caller edits, up to the slot list.
    void OpenLoadList(const std::function<void(SaveImage&)>& edit = {})
    {
        // The file has to be in storage before the frames that load it.
        flash.Put("savedata.bin", SaveFileBytes(edit));
        host.Setup(nullptr, 3, false);
        FramesUntilStep(kSaveMenuList);
        // A failed ASSERT returns from this helper only; the calling test still goes on.
        ASSERT_EQ(SaveMode, 4);
        ASSERT_EQ(SaveMenuStep, kSaveMenuList);
        // The footer bars come in over the list's first frames.
        for (int32_t frame = 0; frame < SaveMenu::kBarFrames; ++frame)
            Frame();
    }
    // One frame with a direction held, then its repeat delay waited out.
    void Move(int32_t direction)
    {
        // Moving the cursor uses the held state, whereas Press sets a trigger. Frame does not
        // clear a hold, so it is released here; left on, it could move the cursor again during the
        // wait.
        GcPad::State().buttons[direction].hold = 1;
        Frame();
        GcPad::State().buttons[direction].hold = 0;
        for (int32_t frame = 0; frame < 10; ++frame)
            Frame();
    }
    // The argument is a log size noted earlier, so the result is what was logged after that
    // moment. Comparing it whole also catches an extra sound.
    Log SoundsSince(size_t from) const { return Log(sounds.log.begin() + long(from), sounds.log.end()); }
    int32_t Plays(const std::string& id) const
    {
        // The space after the id keeps a short id from matching a longer one: "play 50 " does not
        // match "play 505 -> 1". With position 0, rfind tests the start of the line and nothing
        // else.
        return int32_t(std::count_if(sounds.log.begin(), sounds.log.end(),
                                     [&](const std::string& line) { return line.rfind("play " + id + " ", 0) == 0; }));
    }

    FakeFlashStorage flash;
    FakeSaveGame game;
    FakeSaveSounds sounds;
    // Declared last, so it is destroyed before the fakes it works with.
    SaveMenuHost host;
};

TEST_F(SaveMenuTest, CancelOnTheListSlidesTheBarsOutOver20FramesThenTheRowsAndLeaves)
{
    OpenLoadList([](SaveImage& image) { image.SetSlotState(0, kSlotSavedLast); });
    EXPECT_EQ(Plays("505"), 1) << "the rows slid in with their sound";
    EXPECT_EQ(Plays("507"), 1) << "the bars came in with theirs";
    SaveMenu& menu = *host.Menu();
    EXPECT_FLOAT_EQ(menu.TopBarX(), 0.0f);

    const size_t before = sounds.log.size();
    Press(kGcPadB);
    EXPECT_EQ(SaveMenuStep, kSaveMenuBarsOut);
    // The number after the arrow is the entry's own place in the log, counted from 1: with two
    // lines logged before, this one reads "play 396 -> 3".
    EXPECT_EQ(SoundsSince(before), (Log{"play 396 -> " + std::to_string(before + 1)}));
    // The frame that takes the press just changes the step. The counter is still 0, which is why
    // 20 further frames follow.
    EXPECT_EQ(menu.BarCounter(), 0);
    EXPECT_EQ(FramesUntilStep(kSaveMenuRowsOut), 20) << "the bars slide out over 20 frames";
    EXPECT_EQ(Plays("508"), 1);
    EXPECT_EQ(SaveOutcome, 1) << "the rows are still out";

    int32_t frames = 0;
    // Waits on the outcome and not on a step, since leaving the menu is what ends this slide. The
    // limit of 100 keeps a stuck menu from hanging the test.
    while (SaveOutcome == 1 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(SaveOutcome, 6) << "the player left the menu";
    EXPECT_EQ(Plays("506"), 1);
    EXPECT_GT(frames, 1);
    for (int32_t slot = 0; slot < kSaveSlotCount; ++slot)
        EXPECT_FLOAT_EQ(menu.Row(slot).x, menu.Row(slot).startX) << "row " << slot << " back at its start";
}

TEST_F(SaveMenuTest, DecideOnAnEmptyLoadSlotOnlyPlays398)
{
    OpenLoadList([](SaveImage& image) { image.SetSlotState(1, kSlotSavedLast); });
    ASSERT_EQ(host.Save()->Cursor().selected, 1) << "the cursor went onto the last saved slot";
    Move(kGcPadAnyUp);
    ASSERT_EQ(host.Save()->Cursor().selected, 0);

    const size_t before = sounds.log.size();
    Press(kGcPadA);
    // The whole tail of the log is compared, so a decide sound beside 398 would fail as well.
    EXPECT_EQ(SoundsSince(before), (Log{"play 398 -> " + std::to_string(before + 1)}));
    EXPECT_EQ(SaveMenuStep, kSaveMenuList);
    EXPECT_EQ(host.Save()->Cursor().selected, 0);
    EXPECT_EQ(SaveOutcome, 1);

    // The used slot asks, and yes loads it with the engine's options.
    Move(kGcPadAnyDown);
    Press(kGcPadA);
    EXPECT_EQ(SaveMenuStep, kSaveMenuLoadQuestion);
    EXPECT_EQ(host.Menu()->Answer(), 0) << "the prompt starts on no";
    // The prompts take a trigger, so Press is enough here. Left goes from no (0) to yes (1).
    Press(kGcPadAnyLeft);
    EXPECT_EQ(host.Menu()->Answer(), 1);
    Press(kGcPadA);
    EXPECT_EQ(SaveOutcome, 2);
}

TEST_F(SaveMenuTest, AClickOnTheListAreaDecidesOnTheSelectedSlotWhereverThePointerIs)
{
    FakeGameInput input;
    FakePointerContext pointer;
    OpenLoadList([](SaveImage& image) {
        image.SetSlotState(0, kSlotSavedLast);
        // Slot 2 is in use too, so a click that did select its row could also open the question.
        // The cursor check below tells the two cases apart.
        image.SetSlotState(2, kSlotUsed);
    });
    ASSERT_EQ(host.Save()->Cursor().selected, 0);
    // Over the third row, slot 2.
    pointer.x = 300;
    // Two row heights below the list's top is where the third row starts; 30 more puts the pointer
    // inside it.
    pointer.y = int32_t(SaveMenu::kListTop + 2 * SaveMenu::kRowHeight + 30);
    // One frame with the button up comes first, so that the next frame sees a new press and not a
    // button that was already down.
    input.SetMouseButton(0, false);
    input.Step();
    Frame();
    input.SetMouseButton(0, true);
    input.Step();
    Frame();
    EXPECT_EQ(SaveMenuStep, kSaveMenuLoadQuestion);
    EXPECT_EQ(host.Save()->Cursor().selected, 0) << "the click does not select the row under the pointer";

    // On the prompt, a moving pointer over no turns the answer to no; a click on yes answers at once.
    SaveMenu& menu = *host.Menu();
    // The pad sets yes first, so the change back to no can come from nothing but the pointer.
    Press(kGcPadAnyLeft);
    ASSERT_EQ(menu.Answer(), 1);
    // The button is still down from the click on the list. It has to come up before the click on
    // yes can count as a new one.
    input.SetMouseButton(0, false);
    pointer.x = menu.PromptNo().centreX;
    pointer.y = menu.PromptNo().centreY;
    input.Step();
    Frame();
    EXPECT_EQ(menu.Answer(), 0);
    pointer.x = menu.PromptYes().centreX;
    pointer.y = menu.PromptYes().centreY;
    input.Step();
    Frame();
    input.SetMouseButton(0, true);
    input.Step();
    Frame();
    EXPECT_EQ(SaveOutcome, 2) << "yes clicked loads the slot";
}

TEST_F(SaveMenuTest, FooterButtonsFollowTheGameLanguage)
{
    const struct {
        const char* storeLanguage;
        int32_t left, right, top, bottom; // footer decide
        int32_t cancelLeft;
    } cases[] = {
        {"spanish", 587, 702, 437, 467, 700},  // language 4
        {"german", 602, 677, 437, 467, 680},   // language 2
        {"french", 617, 682, 437, 467, 684},   // language 3
        {"italian", 602, 677, 437, 467, 680},  // language 5
        {"english", 567, 642, 437, 467, 640},  // language 1 falls under the others
    };
    for (const auto& c : cases) {
        // The lambda captures nothing, so it reaches the current language through a static. Being
        // static, the pointer is set again on each pass.
        static const char* current = nullptr;
        current = c.storeLanguage;
        SetStoreLanguageSource([] { return current; });
        // The buttons are laid out again by Init, after the language source has changed.
        host.Menu()->Init();
        const PointerButton& decide = host.Menu()->FooterDecide();
        // Corners 3 and 1 are opposite: 3 holds left and top, 1 holds right and bottom. For
        // Spanish that makes a button 702 - 587 = 115 wide.
        EXPECT_EQ(decide.corners[3].x, c.left) << c.storeLanguage;
        EXPECT_EQ(decide.corners[1].x, c.right) << c.storeLanguage;
        EXPECT_EQ(decide.corners[3].y, c.top) << c.storeLanguage;
        EXPECT_EQ(decide.corners[1].y, c.bottom) << c.storeLanguage;
        EXPECT_EQ(host.Menu()->FooterCancel().corners[3].x, c.cancelLeft) << c.storeLanguage;
    }
    // The source is global, so it is put back for later tests. The EXPECT checks above do not
    // leave the test early, so a mismatch still reaches this line.
    SetStoreLanguageSource(nullptr);
}

TEST_F(SaveMenuTest, SavingFromTheSaveMenuWritesTheSlotAndComesBackToTheList)
{
    flash.Put("savedata.bin", SaveFileBytes([](SaveImage& image) { image.SetSlotState(3, kSlotSavedLast); }));
    uint8_t header[kSaveHeaderSize] = {};
    std::vector<uint8_t> record(kSaveSlotSize, 0);
    // The record handed to the host is zero and the game's is 0x5A, so finding 0x5A in the file
    // proves that the slot was filled from the game at save time.
    game.captured.assign(kSaveSlotSize, 0x5A);
    host.Setup(nullptr, 2, false);
    host.SetHeaderAndRecord(header, record.data());
    EXPECT_EQ(SaveMode, 5);

    // The game opens the menu: the first strip starts with its sound and takes a step.
    host.SetState(kSaveMenuUnroll);
    EXPECT_EQ(sounds.log, (Log{"play 501 -> 1"}));
    // Three strips of 16 steps make 48. SetState already took the first, which leaves 47 frames.
    EXPECT_EQ(FramesUntilStep(kSaveMenuOpened), 3 * 16 - 1) << "16 steps a strip, the opening took the first";
    host.SetState(kSaveMenuAskIn);
    EXPECT_EQ(FramesUntilStep(kSaveMenuAsk), 20);
    Press(kGcPadAnyLeft);
    Press(kGcPadA);
    EXPECT_EQ(SaveMenuStep, kSaveMenuAskYes);
    EXPECT_EQ(FramesUntilStep(0), 21) << "the fade counts to 20, then the start mode";
    EXPECT_EQ(SaveMode, 4) << "the start mode goes straight on to the load";
    FramesUntilStep(kSaveMenuList);
    EXPECT_EQ(host.Save()->Cursor().selected, 3);

    // The same button that asks about loading in a title-screen list asks about saving here,
    // because the menu was set up with 2 and not 3.
    Press(kGcPadA);
    EXPECT_EQ(SaveMenuStep, kSaveMenuSaveQuestion);
    EXPECT_EQ(Plays("499"), 1) << "the save question's sound";
    Press(kGcPadAnyLeft);
    Press(kGcPadA);
    EXPECT_EQ(SaveMode, 6);
    // The count is not checked, but a save that never finished would leave SaveMode at 6 and fail
    // the next check.
    FramesUntilStep(kSaveMenuList);
    EXPECT_EQ(SaveMode, 4);
    EXPECT_EQ(Plays("509"), 1);
    EXPECT_EQ(Plays("510"), 1);

    const std::vector<uint8_t> file = flash.Content("savedata.bin");
    SaveImage written;
    // The stored file is copied into a separate image, so the checks look at what reached storage
    // and not at the menu's own memory.
    std::copy(file.begin(), file.end(), written.Bytes());
    EXPECT_TRUE(written.VerifyChecksum());
    EXPECT_EQ(written.SlotState(3), kSlotSavedLast);
    EXPECT_EQ(written.Slot(3)[100], 0x5A) << "the game's record went into the slot";
}

TEST_F(SaveMenuTest, ClosingAfterALoadRollsTheStripsBackAndFinishes)
{
    flash.Put("savedata.bin", SaveFileBytes());
    host.Setup(nullptr, 2, true);
    // Puts the strips in place within one frame, so the test can start from an open menu without
    // unrolling it.
    host.SetState(kSaveMenuPlaceQuietly);
    Frame();
    EXPECT_EQ(SaveMenuStep, kSaveMenuPlaced);
    ASSERT_TRUE(host.Menu()->MenuStrips().Done());

    const size_t before = sounds.log.size();
    host.SetState(kSaveMenuRollBack);
    // The sound starts inside SetState, before a frame has run. Just the first eight characters
    // are compared, which leaves out the number after the arrow.
    EXPECT_EQ(SoundsSince(before).front().substr(0, 8), "play 695") << "the towel's close sound";
    EXPECT_GT(FramesUntilStep(kSaveMenuRolledBack, 300), 3);
    EXPECT_EQ(SaveOutcome, 2);
    // The strips close back to the first one, so the index ends at 0 with that strip inactive too.
    EXPECT_EQ(host.Menu()->MenuStrips().Current(), 0);
    EXPECT_FALSE(host.Menu()->MenuStrips().Strip(0).active);
}

// The list drawn in the system font over the fake 2D layer, with the interface's texts as "T<n>".
class SaveMenuDrawing : public SaveMenuTest {
protected:
    // The message object is published through the static only after its Init, which itself follows
    // the archive load.
    void SetUp() override
    {
        SaveMenuTest::SetUp();
        TaskManager::Init();
        ASSERT_TRUE(archive.Load(GlobalArchiveFixture::InterfaceArchive(
            {"font_r01_x.BIN", "font_s01.BIN", "font_s02.BIN"})));
        sysMes = new GSysMes();
        sysMes->Init();
        DaRidiziVude::sysMes = sysMes;
    }
    // The static is cleared before the object is killed, so it never points at a dead task. There
    // is no delete here: the object goes through the task manager, and the flush follows the kill.
    // The base teardown comes last, mirroring the set-up.
    void TearDown() override
    {
        DaRidiziVude::sysMes = nullptr;
        TaskHandle(sysMes).Kill();
        TaskManager::Flush();
        SaveMenuTest::TearDown();
    }
    // The colours of the glyphs drawn between y0 and y1 in the last frame.
    std::vector<uint32_t> ColoursBetween(float y0, float y1) const
    {
        std::vector<uint32_t> colours;
        // A glyph belongs to a band by its top edge. The lower bound is included and the upper one
        // is not, so bands that touch never share a glyph.
        for (const FakeGameDraw2D::Sprite& sprite : draw.sprites)
            if (sprite.y0 >= y0 && sprite.y0 < y1)
                colours.push_back(sprite.colour);
        return colours;
    }

    GlobalArchiveFixture archive;
    FakeGameDraw2D draw;
    // Has to stay above the interface fake, which is constructed with a reference to it.
    CallTrace trace;
    FakeInterfaceServices interface{trace};
    GSysMes* sysMes = nullptr;
};

TEST_F(SaveMenuDrawing, RowTextsShowOnlyWhereTheRowHasUnrolledInTheSelectedOrPlainColour)
{
    const struct {
        bool towel;
        uint32_t plain;
    } variants[] = {{false, 0x88888888u}, {true, 0x646464AAu}};
    for (const auto& v : variants) {
        flash.Put("savedata.bin", SaveFileBytes([](SaveImage& image) {
            // Slot 0, saved last, gets the cursor and so the selected colour; slot 1 is in use but
            // not selected, which gives the plain one.
            image.SetSlotState(0, kSlotSavedLast);
            image.SetSlotState(1, kSlotUsed);
        }));
        host.Setup(nullptr, 3, v.towel);
        FramesUntilStep(kSaveMenuRowsIn);
        const SaveRow& row0 = host.Menu()->Row(0);
        const SaveRow& row1 = host.Menu()->Row(1);
        // Part way: past the label's start, short of the screen's middle.
        while (row0.x < 150.0f)
            Frame();
        ASSERT_LT(row0.x, 300.0f) << "still sliding in";
        // Sprites pile up until cleared. Drawing without an update then records one frame with the
        // rows exactly where row0.x and row1.x say.
        draw.ClearRecords();
        host.Draw();
        // Row 0 (from the left) shows only glyphs left of its end; row 1 (from the right) only right of it.
        size_t shown0 = 0, shown1 = 0;
        for (const FakeGameDraw2D::Sprite& sprite : draw.sprites) {
            if (sprite.y0 >= SaveMenu::kListTop && sprite.y0 < SaveMenu::kListTop + SaveMenu::kRowHeight) {
                EXPECT_LE(sprite.x0, row0.x);
                ++shown0;
            } else if (sprite.y0 >= SaveMenu::kListTop + SaveMenu::kRowHeight &&
                       sprite.y0 < SaveMenu::kListTop + 2 * SaveMenu::kRowHeight) {
                EXPECT_GE(sprite.x0, row1.x);
                ++shown1;
            }
        }
        EXPECT_GT(shown0, 0u) << "the label has begun to show";

        FramesUntilStep(kSaveMenuList);
        draw.ClearRecords();
        host.Draw();
        const std::vector<uint32_t> selected = ColoursBetween(SaveMenu::kListTop, SaveMenu::kListTop + 100);
        const std::vector<uint32_t> plain =
            ColoursBetween(SaveMenu::kListTop + SaveMenu::kRowHeight, SaveMenu::kListTop + SaveMenu::kRowHeight + 100);
        ASSERT_FALSE(selected.empty());
        ASSERT_FALSE(plain.empty());
        for (uint32_t colour : selected)
            EXPECT_EQ(colour, 0x000000FFu) << "towel " << v.towel;
        for (uint32_t colour : plain)
            EXPECT_EQ(colour, v.plain) << "towel " << v.towel;
        EXPECT_GT(plain.size(), shown1) << "the whole row shows once it is in";
        // The next variant needs a new menu, and the teardown needs a host that exists. The row
        // references taken above are dead from here on.
        host.Delete();
        ASSERT_TRUE(host.Create());
    }
}

} // namespace

/*
 * Drives the save system frame by frame and checks the storage requests, sounds, menu messages and
 * file bytes that result. Most tests run it over an in-memory storage with fake game, sound and
 * menu ports; the last two use the console flash storage and look at the host folder. A test puts
 * a file in place, calls Setup with a mode and a variant, then runs frames until the sequence
 * settles. Progress is read from globals such as SaveMode, SaveOutcome and SaveErrorCode, which
 * outlive a single QeSave, so the order of set-up and the clearing of ports matter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "console/os/OsReport.h"
#include "game2/save/QeSave.h"
#include "game2/save/SaveStorage.h"
#include "game2/system/SystemFlags.h"
#include "support/game2/FakeFlashStorage.h"
#include "support/game2/FakeSaveGame.h"
#include "support/game2/FakeSaveMenu.h"
#include "support/game2/FakeSaveSounds.h"
#include "support/engine/NandHarness.h"
#include "support/game2/SaveFileWriter.h"
#include "game2/model/Lighting.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

using Log = std::vector<std::string>;

// Copies the word out with memcpy, so the offset need not be aligned. Nothing checks the range:
// offset plus 4 must lie within the bytes.
uint32_t Word(const std::vector<uint8_t>& bytes, uint32_t offset)
{
    uint32_t v;
    memcpy(&v, bytes.data() + offset, 4);
    return v;
}

// The save system over the in-memory storage with every port faked. A frame is the save system's update
// and draw, then the storage loop's turn.
class QeSaveTest : public testing::Test {
protected:
    void SetUp() override
    {
        SaveStorage::Instance().SetBackend(&flash);
        InstallSavePorts(&game, &sounds, &menu);
        // The flags start at 0 and 1, the reverse of what a running save shows, so both the change
        // and the return can be seen.
        StorageBusyFlag = 0;
        SystemMenuFlag = 1;
    }
    void TearDown() override
    {
        // The backend and the ports are global pointers to members of this fixture and must be
        // cleared before those members are destroyed.
        SaveStorage::Instance().SetBackend(nullptr);
        InstallSavePorts(nullptr, nullptr, nullptr);
    }
    void Frame()
    {
        // The storage takes its turn last, so a request issued by this update completes after the
        // draw and the save system sees the result in the next frame at the earliest.
        save.Update();
        save.Draw();
        flash.RunAll();
    }
    // Frames until the sequence waits on nothing: an outcome, an idle step or the error mode.
    int32_t Settle(int32_t limit = 400)
    {
        int32_t frames = 0;
        // The condition is tested before the first frame, so a sequence that already rests costs
        // none. Mode 8 needs its own test because an error can leave the outcome at 1.
        while (SaveOutcome == 1 && SaveMode != 8 && SaveStorageStep != kSaveStepIdle) {
            Frame();
            // Running into the limit is not a failure here; the caller's own expectations on mode,
            // step or outcome have to catch a sequence that hangs.
            if (++frames == limit)
                break;
        }
        return frames;
    }
    // A title-screen load of a file cut short, on to the offer of a new file past the first message.
    void ReachTheNewFileOffer()
    {
        // Only 50 of the 131712 bytes are kept, so the load fails on the file's contents and not
        // on a missing file.
        std::vector<uint8_t> cut = SaveFileBytes();
        cut.resize(50);
        flash.Put("savedata.bin", cut);
        save.Setup(3, 0);
        Settle();
        menu.decide = true;
        Frame();
        // A fatal assertion leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(SaveErrorCode, 10004);
    }
    // The requests issued since the log held that many.
    Log Since(size_t from) const { return Log(flash.log.begin() + long(from), flash.log.end()); }

    FakeFlashStorage flash;
    FakeSaveGame game;
    FakeSaveSounds sounds;
    FakeSaveMenu menu;
    // Built before SetUp and destroyed after TearDown, so its constructor and destructor run
    // without this fixture's ports or backend installed.
    QeSave save;
};

TEST_F(QeSaveTest, StartUpCheckWithoutAFileFinishesWithoutMakingOne)
{
    save.Setup(1, 0);
    Settle();
    EXPECT_EQ(SaveOutcome, 2);
    // Setup mode 1 ends after the check with outcome 2. The next test runs mode 3 over the same
    // empty storage and goes on to create the file.
    EXPECT_EQ(flash.log, (Log{"open savedata.bin", "check 13 2"}));
    EXPECT_FALSE(flash.Has("savedata.bin"));
}

TEST_F(QeSaveTest, MissingFileIsCreatedWholeAndThenLoaded)
{
    save.Setup(3, 0);
    Settle();
    // The new file is written whole and closed, then opened again and read, so the loaded data
    // comes from the storage and not from the image that was just written.
    EXPECT_EQ(flash.log, (Log{"open savedata.bin", "check 13 2", "create savedata.bin 48", "open savedata.bin",
                              "write 131712", "close", "open savedata.bin", "read 131712", "close"}));
    const std::vector<uint8_t> file = flash.Content("savedata.bin");
    ASSERT_EQ(file.size(), 131712u);
    EXPECT_EQ(file, SaveFileBytes()) << "a fresh image with its checksum";
    EXPECT_EQ(SaveMode, 4);
    EXPECT_EQ(SaveMenuStep, 4) << "the slot list starts";
    EXPECT_EQ(StorageBusyFlag, 0);
    EXPECT_EQ(SystemMenuFlag, 1);
    EXPECT_EQ(menu.positionResets, 2) << "each load start resets the list";
}

TEST_F(QeSaveTest, EarlierRevisionIsMigratedInPlaceAndLoads)
{
    // Slot 12 carries the last-saved mark so that the test can tell a migration that keeps the
    // slots from one that writes a blank image: the cursor must land on 12 afterwards.
    std::vector<uint8_t> file = SaveFileBytes([](SaveImage& image) { image.SetSlotState(12, kSlotSavedLast); });
    SetSaveVersion(file, 0x3200000F);
    flash.Put("savedata.bin", file);
    save.Setup(1, 0);
    Settle();
    EXPECT_EQ(SaveOutcome, 2) << "the load goes on as a success";
    EXPECT_EQ(flash.log, (Log{"open savedata.bin", "read 131712", "close", "open savedata.bin", "write 131712",
                              "close"}));
    EXPECT_EQ(SaveStorage::Instance().DefaultCompletionResult(), 0) << "the rewrite ran with the default completion";
    EXPECT_EQ(save.Image().SlotState(12), kSlotSavedLast) << "the loaded slots are kept";
    EXPECT_EQ(save.Cursor().selected, 12);

    const std::vector<uint8_t> rewritten = flash.Content("savedata.bin");
    EXPECT_EQ(Word(rewritten, 8), 0x3300000Fu);
    // Comparing every byte with a file built at the current revision covers the checksum too, not
    // just the version word that went from 0x3200000F to 0x3300000F.
    EXPECT_EQ(rewritten, SaveFileBytes([](SaveImage& image) { image.SetSlotState(12, kSlotSavedLast); }));

    const size_t before = flash.log.size();
    save.Setup(1, 0);
    Settle();
    EXPECT_EQ(SaveOutcome, 2);
    EXPECT_EQ(Since(before), (Log{"open savedata.bin", "read 131712", "close"})) << "the next load passes as it is";
}

// Kept at namespace scope because the log observer is a lambda without captures and could not
// reach a local or a member.
std::vector<std::string> g_qeSaveReports;

TEST_F(QeSaveTest, UnsoundFilesShowTheirErrorAndOfferANewFileAndReportTheirCode)
{
    OsSetLogObserver([](const char* message) { g_qeSaveReports.push_back(message); });
    struct Case {
        const char* name;
        uint32_t version;
        bool foreign;
        size_t cut; // bytes missing from the end
        int32_t code;
        int32_t message;
    };
    // The cases also fix the order of judgement. The foreign file has a different version as well,
    // yet reports 10002, so the wrong tag wins. The last one is intact and has the current top
    // byte 0x33, but its low bits 0x10 in place of 0x0F give 9999.
    const Case cases[] = {
        {"100 bytes short", 0x3300000F, false, 100, 10002, 18},
        {"damaged", 0x3300000F, false, 0, 10002, 18},
        {"foreign and of another revision", 0x0100000F, true, 0, 10002, 18},
        {"other low bits", 0x33000010, false, 0, 9999, 12},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = SaveFileBytes([&](SaveImage& image) {
            StoreSaveWord(image.Header() + kSaveVersionOffset, c.version);
            if (c.foreign)
                memcpy(image.Header(), "ABCD", 4);
        });
        // The byte is flipped in the finished file, after its checksum was made, so the two no
        // longer agree. The comparison goes through std::string because two char pointers would
        // compare addresses.
        if (std::string(c.name) == "damaged")
            file[70000] ^= 0xFF;
        file.resize(file.size() - c.cut);
        flash.Put("savedata.bin", file);
        flash.log.clear();
        g_qeSaveReports.clear();
        save.Setup(3, 0);
        Settle();
        ASSERT_EQ(SaveMode, 8) << c.name;
        EXPECT_EQ(SaveErrorCode, c.code) << c.name;
        EXPECT_EQ(g_qeSaveReports, (Log{"QeSave: the save storage failed with code " + std::to_string(c.code) +
                                        "; the save menu shows its error"}))
            << c.name;
        Frame();
        EXPECT_EQ(menu.message, c.message) << c.name;
        EXPECT_EQ(flash.Content("savedata.bin"), file) << c.name << ": nothing written";
        // Three requests are what a plain load takes; an attempt to rewrite or recreate the file
        // would lengthen the log.
        EXPECT_EQ(flash.log.size(), 3u) << c.name;

        menu.decide = true;
        Frame();
        Frame();
        // This code takes no decide, so the message stays and no new file is offered, unlike the
        // 10002 cases, which move on to 10004.
        if (c.code == 9999) {
            EXPECT_EQ(SaveErrorCode, 9999) << "stays";
            EXPECT_EQ(menu.message, 12);
            continue;
        }
        EXPECT_EQ(SaveErrorCode, 10004) << c.name;
        EXPECT_EQ(menu.message, 23) << c.name;
        EXPECT_EQ(menu.mark, SaveMessageMark::YesNo) << c.name;
    }
    OsSetLogObserver(nullptr);
}

TEST_F(QeSaveTest, DecliningTheNewFileTwiceGoesOnWithoutIt)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheNewFileOffer());
    // An answer of 0 is no and 1 is yes. The codes run 10004, 10005, back to 10004, 10005 again
    // and then 10006: only a yes to the second question leaves the prompts.
    menu.answer = 0;
    Frame();
    EXPECT_EQ(SaveErrorCode, 10005);
    EXPECT_EQ(menu.message, 2);
    menu.answer = 0;
    Frame();
    EXPECT_EQ(SaveErrorCode, 10004) << "no goes back to the offer";
    menu.answer = 0;
    Frame();
    menu.answer = 1;
    // A fade of 2 is shorter than the frames run below, so the final check shows that the counter
    // reaches 0 and does not go on below it.
    save.SetFadeCounter(2);
    Frame();
    EXPECT_EQ(SaveErrorCode, 10006);
    EXPECT_EQ(SaveOutcome, 4);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(save.FadeCounter(), 0);
    EXPECT_EQ(flash.Content("savedata.bin").size(), 50u) << "the file is left alone";
}

TEST_F(QeSaveTest, AgreeingToANewFileRecreatesItAndLoadsIt)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheNewFileOffer());
    menu.answer = 1;
    Frame();
    ASSERT_EQ(SaveMode, 7);
    const size_t before = flash.log.size();
    // The bound of ten frames keeps a recreate that never finishes from hanging the run; the
    // assertion after the loop then reports it.
    for (int i = 0; i < 10 && !save.RecreateDone(); ++i)
        Frame();
    ASSERT_TRUE(save.RecreateDone());
    // No read appears yet. The new file is loaded only after the player presses decide, which the
    // frames below wait for.
    EXPECT_EQ(Since(before), (Log{"create savedata.bin 48", "open savedata.bin", "write 131712", "close"}));
    EXPECT_EQ(flash.Content("savedata.bin"), SaveFileBytes());
    Frame();
    EXPECT_EQ(menu.storageDrawMode, 7);
    EXPECT_TRUE(menu.storageDrawDone);
    EXPECT_EQ(StorageBusyFlag, 0);
    Frame();
    EXPECT_EQ(SaveMode, 7) << "waits for decide";
    menu.decide = true;
    Frame();
    Settle();
    EXPECT_EQ(SaveMode, 4);
    EXPECT_EQ(SaveMenuStep, 4) << "loaded";
}

TEST_F(QeSaveTest, StorageFailuresShowTheirMessagesAndAnswers)
{
    struct Case {
        int32_t code;
        int32_t message;
        SaveMessageMark mark;
        int32_t afterDecide; // the code once decide was pressed
    };
    // Codes with no mark stay as they are when decide is pressed. Those with the continue mark
    // move on in one of two ways: -15 and -5 lead to 10004, the offer of a new file, while 1 and 8
    // lead to the prompt 10000.
    const Case cases[] = {
        {-64, 21, SaveMessageMark::None, -64},       {-15, 18, SaveMessageMark::Continue, 10004},
        {-5, 18, SaveMessageMark::Continue, 10004},  {-11, 15, SaveMessageMark::None, -11},
        {-9, 14, SaveMessageMark::None, -9},         {-3, 17, SaveMessageMark::None, -3},
        {1, 19, SaveMessageMark::Continue, 10000},   {8, 20, SaveMessageMark::Continue, 10000},
        {-77, 13, SaveMessageMark::None, -77},
    };
    for (const Case& c : cases) {
        // Each case starts from an intact file, so the injected result of the open is the only
        // thing that can go wrong.
        flash.Put("savedata.bin", SaveFileBytes());
        flash.failNext["open"] = c.code;
        save.Setup(3, 0);
        Settle();
        ASSERT_EQ(SaveMode, 8) << c.code;
        EXPECT_EQ(SaveErrorCode, c.code);
        Frame();
        EXPECT_EQ(menu.message, c.message) << c.code;
        EXPECT_EQ(menu.mark, c.mark) << c.code;
        menu.decide = true;
        Frame();
        EXPECT_EQ(SaveErrorCode, c.afterDecide) << c.code;
        menu.decide = false; // a code that takes no decide leaves the press unread
        flash.failNext.clear();
    }
}

TEST_F(QeSaveTest, FullStorageKeepsTheBusyFlagAndSoundResetStopsEverySound)
{
    flash.Put("savedata.bin", SaveFileBytes());
    flash.failNext["open"] = -4;
    save.Setup(3, 0);
    Settle();
    EXPECT_EQ(StorageBusyFlag, 0) << "the error turns busy off";
    Frame();
    EXPECT_EQ(StorageBusyFlag, 1) << "and the full storage holds it";
    EXPECT_EQ(menu.message, 16);

    // This time the open succeeds and the close fails. The positive code 2 leads to prompt 10000
    // after decide, as 1 and 8 do for an open.
    flash.failNext["close"] = 2;
    save.Setup(3, 0);
    Settle();
    menu.decide = true;
    Frame();
    ASSERT_EQ(SaveErrorCode, 10000);
    sounds.log.clear();
    // Yes at this prompt resets the sound and asks again; no, further down, goes on without the
    // storage and ends with outcome 4.
    menu.answer = 1;
    Frame();
    EXPECT_EQ(sounds.log, (Log{"stop all", "update"}));
    EXPECT_EQ(game.audioClears, 1);
    EXPECT_EQ(SaveErrorCode, 10000) << "the prompt stays";
    menu.answer = 0;
    Frame();
    EXPECT_EQ(SaveErrorCode, 10006);
    EXPECT_EQ(SaveOutcome, 4);
}

TEST_F(QeSaveTest, SavingMarksTheSlotAndPlaysTheSavingThenTheSavedSound)
{
    for (int32_t variant : {0, 1}) {
        flash.Put("savedata.bin", SaveFileBytes([](SaveImage& image) {
                      image.SetSlotState(2, kSlotUsed);
                      image.SetSlotState(3, kSlotSavedLast);
                  }));
        save.Setup(2, variant);
        EXPECT_EQ(SaveMode, 5);
        // Setup mode 2 rests in mode 5 until the menu acts, so the test takes the menu's part. The
        // load has to come first because the save rewrites the whole file, the other slots
        // included.
        QeSave::SetMode(1); // the save menu starts the load
        Settle();
        ASSERT_EQ(SaveMenuStep, 4);
        ASSERT_EQ(save.Cursor().selected, 3);
        save.Cursor().MoveOnto(4); // rows 0..2, then scrolled: slot 7
        ASSERT_EQ(save.Cursor().selected, 7);

        std::vector<uint8_t> record(kSaveSlotSize, 0x5A);
        uint8_t header[kSaveHeaderSize];
        memcpy(header, SaveFileBytes().data(), kSaveHeaderSize);
        game.captured = record;
        save.SetGameRecord(record.data());
        save.SetGameHeader(header);
        // The record has to be in the selected slot before mode 6 is set, since that mode writes
        // the image out.
        save.StoreSelectedSlot();
        QeSave::SetMode(6);
        sounds.log.clear();
        const size_t before = flash.log.size();
        Frame();
        EXPECT_EQ(StorageBusyFlag, 1);
        EXPECT_EQ(SystemMenuFlag, 0);
        int32_t frames = 0;
        // The loop ends once two entries are logged, yet three are expected below: stopping the
        // saving sound and playing the saved sound must fall in the same frame.
        while (sounds.log.size() < 2 && frames < 400) {
            Frame();
            ++frames;
        }
        const int32_t saving = variant == 0 ? 509 : 701;
        const int32_t saved = variant == 0 ? 510 : 702;
        // The fake's handles keep counting across the variants although its log is cleared.
        // Variant 0 gets 1 and 2; variant 1 gets 1 + 2 = 3 and 2 + 2 = 4.
        EXPECT_EQ(sounds.log, (Log{"play " + std::to_string(saving) + " -> " + std::to_string(1 + 2 * variant),
                                   "stop " + std::to_string(1 + 2 * variant),
                                   "play " + std::to_string(saved) + " -> " + std::to_string(2 + 2 * variant)}))
            << variant;
        EXPECT_EQ(Since(before), (Log{"open savedata.bin", "write 131712", "close"}));
        // The storage is done within a few frames, so this lower bound checks the display time and
        // not the write.
        EXPECT_GE(frames, 120) << "the saved sound waits for the display";

        const std::vector<uint8_t> file = flash.Content("savedata.bin");
        SaveImage written;
        memcpy(written.Bytes(), file.data(), kSaveFileSize);
        // Slot 3 held the last-saved mark and drops to plain used as slot 7 takes it over, while
        // slot 2 is unaffected.
        EXPECT_EQ(written.SlotState(3), kSlotUsed);
        EXPECT_EQ(written.SlotState(7), kSlotSavedLast);
        EXPECT_EQ(written.SlotState(2), kSlotUsed);
        EXPECT_EQ(written.Slot(7)[100], 0x5A) << "the game's record went into the slot";
        EXPECT_EQ(written.Judge(int32_t(kSaveFileSize)), SaveVerdict::None);

        // The saved notice holds mode 6 through these checks, and after one more frame the menu is
        // back in mode 4 at step 5.
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(SaveMode, 6);
            Frame();
        }
        Frame();
        EXPECT_EQ(SaveMode, 4);
        EXPECT_EQ(SaveMenuStep, 5);
        EXPECT_EQ(SaveStorageStep, kSaveStepIdle);
        EXPECT_EQ(StorageBusyFlag, 0);
        sounds.log.clear();
        // The cursor starts afresh so that the second variant again lands on slot 3 from the
        // file's mark and not on slot 7 from this round.
        save.Cursor() = SlotCursor();
        game.captured.assign(kSaveSlotSize, 0);
    }
}

TEST_F(QeSaveTest, HeaderWriteBackReplacesTheHeaderWithoutSounds)
{
    flash.Put("savedata.bin", SaveFileBytes([](SaveImage& image) { image.SetSlotState(9, kSlotSavedLast); }));
    uint8_t header[kSaveHeaderSize];
    memcpy(header, SaveFileBytes().data(), kSaveHeaderSize);
    // One word of the header is changed to 4321, so the file shows whether the game's header or
    // the one already stored was written.
    StoreSaveWord(header + kSaveTimeTableOffset, 4321);
    save.SetGameHeader(header);
    save.Setup(4, 0);
    EXPECT_EQ(StorageBusyFlag, 1);
    Settle();
    EXPECT_EQ(SaveOutcome, 2);
    EXPECT_EQ(StorageBusyFlag, 0);
    EXPECT_TRUE(sounds.log.empty());
    const std::vector<uint8_t> file = flash.Content("savedata.bin");
    EXPECT_EQ(Word(file, kSaveTimeTableOffset), 4321u);
    SaveImage written;
    memcpy(written.Bytes(), file.data(), kSaveFileSize);
    EXPECT_EQ(written.SlotState(9), kSlotSavedLast) << "slots untouched";
    // The changed header would break the old checksum, so a verdict of None shows that it was made
    // anew for the write.
    EXPECT_EQ(written.Judge(int32_t(kSaveFileSize)), SaveVerdict::None);
}

TEST_F(QeSaveTest, RefusedRequestsAreRetriedAndTheFourthRefusalIsAnError)
{
    flash.Put("savedata.bin", SaveFileBytes());
    flash.refusals = 3;
    save.Setup(1, 0);
    Settle();
    EXPECT_EQ(SaveOutcome, 2) << "three refusals, then taken";
    // Refused requests are logged too: entries 0 to 2 are the three refusals and entry 3 is the
    // open that was taken.
    EXPECT_EQ(flash.log[3], "open savedata.bin");

    flash.refusals = 4;
    // Cleared by hand because the code is a global that survives Setup. A refusal brings no code
    // of its own, so the 0 must still be there in the error mode.
    SaveErrorCode = 0;
    save.Setup(1, 0);
    Settle();
    EXPECT_EQ(SaveMode, 8);
    EXPECT_EQ(SaveErrorCode, 0) << "the error mode keeps the code it had";
    EXPECT_EQ(SaveOutcome, 1);
}

TEST_F(QeSaveTest, InlineStorageCompletesEachRequestBeforeItReturns)
{
    // The completion now runs inside the request call itself. If the wait step were set after the
    // request returned, it would overwrite the step the completion had chosen and the load would
    // hang.
    flash.runInline = true;
    flash.Put("savedata.bin", SaveFileBytes());
    save.Setup(1, 0);
    save.Update(); // start: to the load
    save.Update(); // load begins
    save.Update(); // open, completed at once
    EXPECT_EQ(flash.log, (Log{"open savedata.bin"}));
    EXPECT_NE(SaveStorageStep, kSaveStepWait) << "moved on in the same frame";
    EXPECT_EQ(flash.Pending(), 0u);
    EXPECT_LE(Settle(), 4);
    EXPECT_EQ(SaveOutcome, 2);
}

TEST_F(QeSaveTest, LoadingAnEmptySlotOnlyPlaysItsSound)
{
    // Only slot 1 is used and none is marked as last saved, so the cursor starts on an empty slot.
    // Taking it is refused and the outcome stays 1, which leaves the menu open for another choice.
    flash.Put("savedata.bin", SaveFileBytes([](SaveImage& image) { image.SetSlotState(1, kSlotUsed); }));
    save.Setup(3, 0);
    Settle();
    ASSERT_EQ(SaveOutcome, 1);
    EXPECT_FALSE(save.TakeSelectedSlot());
    EXPECT_EQ(sounds.log, (Log{"play 398 -> 1"}));
    EXPECT_EQ(SaveOutcome, 1);
    save.Cursor().MoveOnto(1);
    EXPECT_TRUE(save.TakeSelectedSlot());
    EXPECT_EQ(SaveOutcome, 2);
}

TEST(QeSaveScene, TheMenuHasItsNearClipWhileItLivesAndItsSetUpResetsTheLights)
{
    const float cameraNear = GcRender.nearZ;
    GcRender.nearZ = 0.5f;
    {
        // The inner block ends the menu's life before the last check, so the destructor's
        // restoring of the near clip can be seen.
        QeSave save;
        EXPECT_EQ(GcRender.nearZ, QeSave::kMenuNearClip);
        Lighting::SetAmbientSlot(0, true, 0x10203040u);
        Lighting::SetAmbientSlot(1, true, 0x10203040u);
        save.Setup(1, 0);
        uint8_t enabled = 1;
        uint32_t rgba = 0;
        Lighting::GetAmbientSlot(1, &enabled, &rgba);
        EXPECT_EQ(enabled, 0) << "the stage's lights are gone";
        Lighting::GetAmbientSlot(0, &enabled, &rgba);
        EXPECT_EQ(rgba, 0x40404000u) << "and the default set is in their place";
        EXPECT_EQ(GcRender.nearZ, QeSave::kMenuNearClip);
        save.Setup(1, 1);
        EXPECT_EQ(GcRender.nearZ, 0.5f) << "the save point's variant gives the camera its own back";
        // A value that is neither the menu's nor the camera's shows that the destructor writes the
        // remembered 0.5 back, even after variant 1 has already restored it once.
        GcRender.nearZ = 2.0f;
    }
    EXPECT_EQ(GcRender.nearZ, 0.5f) << "and so does the end of the menu";
    GcRender.nearZ = cameraNear;
}

// The whole road to the saves folder: the save system over the console flash storage, whose requests run
// on the storage loop after each frame and whose closes write the save cache out to the host.
TEST(QeSaveOnFlash, EarlierRevisionIsRewrittenInTheSavesFolder)
{
    std::vector<uint8_t> file = SaveFileBytes();
    SetSaveVersion(file, 0x3200000F);
    NandHarness nand;
    ASSERT_TRUE(nand.Start({{"savedata.bin", std::string(file.begin(), file.end())}}));
    QeSave save;
    save.Setup(1, 0);
    // Forty frames bound the run, and the loop also leaves on the error mode, where the outcome
    // would stay at 1.
    for (int frame = 0; frame < 40 && SaveOutcome == 1 && SaveMode != 8; ++frame) {
        save.Update();
        nand.loop->Update();
    }
    EXPECT_EQ(SaveOutcome, 2);
    // The file on the host is zlib data, so it is unpacked before being compared with the plain
    // image.
    const std::string host = ZlibUncompress(nand.Host("savedata.bin"));
    EXPECT_EQ(std::vector<uint8_t>(host.begin(), host.end()), SaveFileBytes());
}

// A save in the game's own save menu over the console flash storage, when the saves folder cannot take the
// file (a folder stands where it should be): the close reports the failure, so the menu shows its storage
// error and the offer of a new file instead of the saved sound, and the file on the host stays as it was.
TEST(QeSaveOnFlash, ASaveTheFolderCannotTakeShowsTheStorageErrorAndNeverTheSavedSound)
{
    NandHarness nand;
    const std::vector<uint8_t> file = SaveFileBytes();
    ASSERT_TRUE(nand.Start({{"savedata.bin", std::string(file.begin(), file.end())}}));
    FakeSaveGame game;
    FakeSaveSounds sounds;
    FakeSaveMenu menu;
    InstallSavePorts(&game, &sounds, &menu);
    QeSave save;
    save.Setup(2, 0);
    QeSave::SetMode(1); // the save menu starts the load
    auto frame = [&] {
        save.Update();
        save.Draw();
        nand.loop->Update();
    };
    for (int i = 0; i < 40 && SaveMenuStep != 4; ++i)
        frame();
    ASSERT_EQ(SaveMenuStep, 4) << "the slot list, loaded from the cache";

    // Done only after the load, which needs the real file. The folder put in its place has a
    // child, so it is not empty and cannot be removed or replaced like a file.
    std::filesystem::remove(nand.temp.Path("KVZ2/saves/savedata.bin"));
    std::filesystem::create_directories(nand.temp.Path("KVZ2/saves/savedata.bin/blocker"));
    std::vector<uint8_t> record(kSaveSlotSize, 0x5A);
    save.SetGameRecord(record.data());
    save.StoreSelectedSlot();
    QeSave::SetMode(6);
    bool savedShown = false;
    for (int i = 0; i < 400 && SaveMode != 8; ++i) {
        frame();
        // Gathered over all frames, because a look at the end alone would miss a notice that
        // showed briefly before the error.
        savedShown = savedShown || save.WriteClosed();
    }
    ASSERT_EQ(SaveMode, 8);
    frame();
    // The failed close arrives as -5 and takes the same road as a failed open with that code:
    // message 18, the continue mark, then 10004 after decide.
    EXPECT_EQ(SaveErrorCode, -5);
    EXPECT_EQ(menu.message, 18) << "the storage error, with its continue mark";
    EXPECT_EQ(menu.mark, SaveMessageMark::Continue);
    EXPECT_FALSE(savedShown) << "the saved notice is drawn only once the write has closed";
    for (const std::string& line : sounds.log)
        EXPECT_EQ(line.find("play 510"), std::string::npos) << "no saved sound";
    EXPECT_EQ(StorageBusyFlag, 0) << "the busy flag is down for the error";

    // Decide: the offer of a new file; no, then yes to going on without: the game goes on.
    menu.decide = true;
    frame();
    EXPECT_EQ(SaveErrorCode, 10004);
    menu.answer = 0;
    frame();
    menu.answer = 1;
    frame();
    EXPECT_EQ(SaveOutcome, 4);
    EXPECT_TRUE(std::filesystem::is_directory(nand.temp.Path("KVZ2/saves/savedata.bin")));
    // The fakes are locals of this test and no fixture clears the global ports, so they are taken
    // out before the fakes go.
    InstallSavePorts(nullptr, nullptr, nullptr);
}

} // namespace

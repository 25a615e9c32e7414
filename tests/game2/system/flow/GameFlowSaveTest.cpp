// The game flow with the program's save menu: the boot check loads the save file and the last save writes
// one, both through the console flash storage into a temporary saves folder.
#include <cstring>
#include <string>
#include <vector>

#include "console/nand/Nand.h"
#include "engine/app/PlatformServices.h"
#include "game2/save/SaveMenuHost.h"
#include "GameFlowFixture.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/Zlib.h"
#include "support/game2/SaveFileWriter.h"

namespace {

// The slot the prepared file marks as saved last. The boot check must load it and the list must
// open on it; the slot after it has to be a valid one too, since the last save goes there.
constexpr int32_t kSavedSlot = 6;

// Replaces the base fixture's menu port with the program's own menu host, so the flow, the menu,
// the storage and the file on disk are tested together.
class GameFlowSave : public GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        ASSERT_TRUE(temp.Ok());
        // Set before the services are started, so that their saves folder falls inside the
        // temporary folder and the user's own saves are left alone.
        env.Set("XDG_DATA_HOME", temp.Path().c_str());
        const std::vector<uint8_t> file = SaveFileBytes([](SaveImage& image) {
            image.SetSlotState(kSavedSlot, kSlotSavedLast);
            // Marks the record with bytes that the tests can find again: byte 100 of the slot is
            // read back after the boot check and after the last save.
            memset(image.Slot(kSavedSlot) + 100, 0x6B, 64);
        });
        temp.Write("KVZ2/saves/savedata.bin", ZlibCompress(std::string(file.begin(), file.end())));
        services = ComPtr<PlatformServices>(new PlatformServices());
        services->Init(String("KVZ2\\saves"));
        ASSERT_EQ(NandInit(), NAND_RESULT_OK);
        MainPortSet.saveMenu = &host;
        // The pad state is shared by the whole process. A button left down by one test would be
        // read as a press in the next, so it is cleared on both sides of each test.
        GcPad::State() = GcPadState();
    }
    void TearDown() override
    {
        // The menu is deleted and its port cleared before the base fixture takes the flow down, so
        // nothing can call into the host after that. The storage and then the services go last,
        // the reverse of the order in which they were started.
        host.Delete();
        MainPortSet.saveMenu = nullptr;
        GcPad::State() = GcPadState();
        GameFlowTest::TearDown();
        NandShutdown();
        services.Reset();
    }
    // Ticks until the menu step is `step`; false past the limit.
    bool TicksUntilMenuStep(int32_t step, int limit = 600)
    {
        for (int tick = 0; tick < limit; ++tick) {
            // Looked at before the tick, so a step already reached costs no tick. The step is a
            // global that can be read with no menu open, hence the second condition.
            if (SaveMenuStep == step && host.Exists())
                return true;
            Tick();
        }
        return false;
    }
    void Press(int32_t button)
    {
        // The trigger is up for a single tick and lowered right after it, so it is read as one
        // press and not as several.
        GcPad::State().buttons[button].trigger = 1;
        Tick();
        GcPad::State().buttons[button].trigger = 0;
    }
    SaveImage HostFile()
    {
        const std::string packed = temp.Read("KVZ2/saves/savedata.bin");
        const std::string bytes = ZlibUncompress(packed);
        SaveImage image;
        // A file that does not unpack to the full size is not copied, which would read past its
        // end; the caller then gets an image as it was constructed.
        if (bytes.size() == kSaveFileSize)
            memcpy(image.Bytes(), bytes.data(), kSaveFileSize);
        return image;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts the host,
    // the services and the changed environment.
    TempFolder temp;
    ScopedEnvironment env;
    ComPtr<PlatformServices> services;
    SaveMenuHost host;
};

TEST_F(GameFlowSave, TheBootCheckLoadsTheSaveFileAndTakesTheLastSavedSlot)
{
    const std::vector<int32_t> steps = StepsUntil(4);
    EXPECT_EQ(steps, (std::vector<int32_t>{0, 2, 3, 4}));
    EXPECT_EQ(SaveOutcome, 2);
    EXPECT_EQ(main->loadedSlot.bytes[100], 0x6B) << "the slot saved last came through the flash storage";
    // The first word of a slot is its state. Finding the saved-last state there shows that the
    // record is the one from the marked slot and not from an unused neighbour.
    EXPECT_EQ(LoadSaveWord(main->loadedSlot.bytes), kSlotSavedLast);
    EXPECT_EQ(memcmp(main->saveHeader, "QESH", 4), 0) << "the header copied from the loaded file";
    StepsUntil(30);
    EXPECT_FALSE(host.Exists()) << "the menu is deleted once the slots are counted";
    EXPECT_EQ(main->anySlotInUse, 1);
}

TEST_F(GameFlowSave, TheLastSaveWritesTheProgressIntoTheChosenSlotOfTheFile)
{
    // Step 98 with the request set leads to 66, which waits for the stage to be left, and then to
    // 67, where the flow stays for the whole of the menu's work.
    main->step = 98;
    main->lastSaveRequest = 1;
    ASSERT_EQ(Tick(), 66);
    ports.stage.idle = true; // the stage has been left
    ASSERT_EQ(Tick(), 67);
    ASSERT_TRUE(TicksUntilMenuStep(kSaveMenuUnroll)) << "the flow opened the save menu";
    PlaneUpdatesUntilDone();
    // Once the strips have unrolled (step 10) the flow asks at once.
    ASSERT_TRUE(TicksUntilMenuStep(kSaveMenuAsk)) << "the flow asked the save question";
    // Left moves the choice to yes and A confirms it; the same pair answers the question before
    // saving.
    Press(kGcPadAnyLeft);
    Press(kGcPadA);
    ASSERT_TRUE(TicksUntilMenuStep(kSaveMenuList)) << "yes: the file is loaded and the list shown";
    EXPECT_EQ(SaveMode, 4);
    EXPECT_EQ(host.Save()->Cursor().selected, kSavedSlot);

    // Down one slot and save there.
    GcPad::State().buttons[kGcPadAnyDown].hold = 1;
    // The direction is held for one tick only, so the cursor moves by one slot. The ten ticks
    // after it let the move finish before the selection is read.
    Tick();
    GcPad::State().buttons[kGcPadAnyDown].hold = 0;
    for (int tick = 0; tick < 10; ++tick)
        Tick();
    ASSERT_EQ(host.Save()->Cursor().selected, kSavedSlot + 1);
    // The progress is changed after the file has been loaded and the list shown, so finding 0x3C
    // in the file proves that the record is taken when the save is made.
    memset(main->progress->bytes + 200, 0x3C, 16);
    Press(kGcPadA);
    ASSERT_EQ(SaveMenuStep, kSaveMenuSaveQuestion);
    Press(kGcPadAnyLeft);
    Press(kGcPadA);
    EXPECT_EQ(SaveMode, 6);
    ASSERT_TRUE(TicksUntilMenuStep(kSaveMenuList)) << "saved, back on the list";

    // Read back from disk and unpacked, so the checks do not depend on what the menu still holds
    // in memory.
    SaveImage file = HostFile();
    ASSERT_TRUE(file.VerifyChecksum());
    // The saved-last mark moves: slot 6 drops to plain used and slot 7 takes it over, so the next
    // boot check would pick the new save.
    EXPECT_EQ(file.SlotState(kSavedSlot), kSlotUsed);
    EXPECT_EQ(file.SlotState(kSavedSlot + 1), kSlotSavedLast);
    EXPECT_EQ(file.Slot(kSavedSlot + 1)[200], 0x3C) << "the game's progress record is in the slot";
    EXPECT_EQ(file.Slot(kSavedSlot)[100], 0x6B) << "the other slot is kept";

    // Leaving the list ends the menu's part; the flow closes the menu, whose sheets roll back, and the
    // second play begins.
    Press(kGcPadB);
    for (int tick = 0; tick < 200 && SaveOutcome != 6; ++tick)
        Tick();
    EXPECT_EQ(SaveOutcome, 6);
    ASSERT_TRUE(TicksUntilMenuStep(kSaveMenuRollBack)) << "the flow closed the menu";
    // Step 67 is left only after the sheets have rolled back. The limit ends the loop if that
    // never happens, and the check of the step then fails.
    for (int tick = 0; tick < 600 && main->step == 67; ++tick)
        Tick();
    EXPECT_EQ(main->step, 51) << "the last save ended";
    EXPECT_FALSE(host.Exists());
    EXPECT_EQ(main->saveListBuffer.data, nullptr);
}

} // namespace

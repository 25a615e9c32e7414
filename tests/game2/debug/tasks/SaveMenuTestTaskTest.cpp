/*
 * Starts the save menu's test task over a fake archive, flash storage, sounds and 2D drawing, and
 * checks its start, a save, its teardown and two ways for its list to fail. Each test fills the
 * archive before it starts the task, then steps frames until the task is running or its handle has
 * gone invalid. The storage backend and the save ports are reached globally, so the fixture
 * installs them for each test and takes them out again afterwards. The heap checks lean on a list
 * made large on purpose.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DevTaskFixture.h"
#include "game2/debug/tasks/SaveMenuTest.h"
#include "game2/save/SaveMenuHost.h"
#include "game2/save/SaveStorage.h"
#include "support/Gct0Writer.h"
#include "support/HeapBytes.h"
#include "support/game2/FakeFlashStorage.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeSaveSounds.h"
#include "support/ravav/RslWriter.h"

namespace save_menu_test_task {

// Bytes of padding in the list, so that whether its buffer was freed shows in the heap's use.
constexpr size_t kSaveTestPadding = 2u << 20;

// The save system without the running game: no game port, so the menu's saves copy the task's header and
// record as they are.
class SaveMenuTestTask : public DevTaskFixture {
protected:
    void SetUp() override
    {
        DevTaskFixture::SetUp();
        SaveStorage::Instance().SetBackend(&flash);
        InstallSavePorts(nullptr, &sounds, nullptr);
    }
    void TearDown() override
    {
        // Flushing comes first, while the ports and the flash backend are still installed, so that
        // whatever is done to leftover tasks still finds them.
        TaskManager::Flush();
        InstallSavePorts(nullptr, nullptr, nullptr);
        // The storage is a singleton and would otherwise keep a pointer to flash, which dies with
        // this fixture.
        SaveStorage::Instance().SetBackend(nullptr);
        DevTaskFixture::TearDown();
    }

    // The test list: an empty roll-model entry, the five paper pictures, then a large item of padding.
    static Bytes SaveList()
    {
        RslWriter paper, list;
        paper.stringTable = false;
        // Gives "paper0" to "paper4"; the tests below count on exactly these five, once as
        // textures and once as released pictures.
        for (int32_t i = 0; i < 5; ++i)
            paper.Item("paper" + std::to_string(i), Gct0Writer().Build());
        return list.Item("MODEL", {}).Table("TEXPAPER", paper).Item("PAD", Bytes(kSaveTestPadding, 0x5a)).Build(true);
    }

    HTest* StartRunning()
    {
        HTest* task = Start<HTest>(CreateHTest);
        // The handle is made before the first frame, because a task that ends itself leaves the
        // raw pointer dangling. The condition asks the handle first, so that task->state is read
        // only while the task exists.
        const TaskHandle handle(task);
        EXPECT_TRUE(FramesUntil([&] { return !handle.IsValid() || task->state == HTest::kRunning; }));
        // Null means that the task ended before it ran, so callers have to assert on the result
        // before using it.
        return handle.IsValid() ? task : nullptr;
    }

    FakeFlashStorage flash;
    FakeSaveSounds sounds;
    FakeGameDraw2D draw;
};

TEST_F(SaveMenuTestTask, TheMenuRunsInModeTwoOverTheListAndSavesItsOwnHeaderAndRecord)
{
    archive->Add("TOVE/SAVE.RSL", SaveList());
    HTest* task = StartRunning();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(SaveRequestKind, 2);
    EXPECT_EQ(SaveMenuStep, kSaveMenuUnroll) << "the menu has begun";
    EXPECT_EQ(InstalledSavePorts().menu, task->menu->Menu());
    EXPECT_EQ(draw.textures.size(), 5u) << "the paper pictures come from the list";
    // While the task runs, the list's buffer is registered with the cache; the kill test checks
    // that this entry goes away.
    EXPECT_NE(cache->FindBlock(task->list.buffer), nullptr);

    // The whole header is compared, not just the changed word, so a stray write anywhere else in
    // it fails too.
    uint8_t expected[kSaveHeaderSize] = {};
    InitSaveHeader(expected);
    StoreSaveWord(expected + HTest::kHeaderTestWord, HTest::kHeaderTestValue);
    EXPECT_EQ(std::memcmp(task->header, expected, kSaveHeaderSize), 0) << "the task's own header: defaults, word 16 22";
    EXPECT_EQ(LoadSaveWord(task->header + HTest::kHeaderTestWord), 22u);

    EXPECT_TRUE(FramesUntil([] { return SaveMenuStep == kSaveMenuOpened; }, 600)) << SaveMenuStep;

    // A save from the menu writes the second header and the test record.
    SaveImage& image = task->menu->Save()->Image();
    // Stores straight through the save object instead of steering the menu with pad input.
    task->menu->Save()->StoreSelectedSlot();
    // The saved header is expected to be the plain defaults, without the test value that
    // task->header was just shown to hold.
    uint8_t fresh[kSaveHeaderSize] = {};
    InitSaveHeader(fresh);
    EXPECT_EQ(std::memcmp(image.Header(), fresh, kSaveHeaderSize), 0);
    // A full slot of zeros with just the state word and the test word set, so the comparison
    // covers each byte of the stored slot.
    std::vector<uint8_t> record(kSaveSlotSize, 0);
    StoreSaveWord(record.data() + kSlotStateOffset, kSlotUsed);
    StoreSaveWord(record.data() + HTest::kRecordTestWord, uint32_t(HTest::kRecordTestValue));
    const int32_t slot = task->menu->Save()->Cursor().selected;
    EXPECT_EQ(std::vector<uint8_t>(image.Slot(slot), image.Slot(slot) + kSaveSlotSize), record);
    task->Kill();
}

TEST_F(SaveMenuTestTask, KillGivesBackTheMenuItsPicturesTheRecordAndTheUnregisteredBuffer)
{
    archive->Add("TOVE/SAVE.RSL", SaveList());
    // Counted before the task starts, so that an equal count after the kill means no block was
    // left behind.
    const size_t blocks = cache->BlockCount();
    HTest* task = StartRunning();
    ASSERT_NE(task, nullptr);
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    // The address and the heap figure are copied out now, since the task must not be read once it
    // is killed.
    const void* buffer = task->list.buffer;
    const int64_t running = HeapBytesInUse();

    task->Kill();
    EXPECT_EQ(draw.released.size(), 5u);
    EXPECT_EQ(InstalledSavePorts().menu, nullptr) << "the menu is no longer the save system's";
    EXPECT_EQ(cache->FindBlock(buffer), nullptr);
    EXPECT_EQ(cache->BlockCount(), blocks);
    // Leaving the cache does not prove that the memory was freed. Only a drop of at least the
    // padding, 2u << 20 = 2,097,152 bytes, shows that the buffer itself went.
    EXPECT_GE(running - HeapBytesInUse(), int64_t(kSaveTestPadding)) << "the buffer is freed";
}

TEST_F(SaveMenuTestTask, AListThatIsMissingOrNoListEndsTheTestWithAReport)
{
    // The order matters: the file added for the second case stays in the archive, so the missing
    // case has to run first.
    const struct {
        const char* what;
        bool present;
        const char* report;
    } cases[] = {
        {"missing", false, "is not on the disc"},
        {"no list", true, "is not a resource list"},
    };
    for (const auto& c : cases) {
        if (c.present)
            archive->Add("TOVE/SAVE.RSL", Bytes(kSaveTestPadding, 0x11));
        const size_t blocks = cache->BlockCount();
        const int64_t before = HeapBytesInUse();
        // The capture spans both the start and the frames, as the report may come from either.
        testing::internal::CaptureStderr();
        HTest* task = Start<HTest>(CreateHTest);
        const TaskHandle handle(task);
        const bool ended = FramesUntil([&] { return !handle.IsValid(); });
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ended) << c.what;
        EXPECT_NE(report.find(std::string("\"TOVE/SAVE.RSL\" ") + c.report), std::string::npos) << c.what << ": " << report;
        EXPECT_EQ(InstalledSavePorts().menu, nullptr) << c.what;
        EXPECT_EQ(cache->BlockCount(), blocks) << c.what;
        // Half the padding, 1 MiB, leaves room for small allocations such as the captured text,
        // yet a leaked 2 MiB buffer would still exceed it.
        EXPECT_LT(HeapBytesInUse() - before, int64_t(kSaveTestPadding / 2)) << c.what;
    }
}

} // namespace save_menu_test_task

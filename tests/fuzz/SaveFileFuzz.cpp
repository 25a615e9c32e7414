// Fuzz target of the save file: any bytes as "savedata.bin", loaded by the save system from the title
// screen over an in-memory storage. The load must settle (the slot list, or the error mode) within a few
// frames; a file it accepted (as it was, or rewritten) must begin with a sound file of the current
// revision; every slot row must describe itself and the cursor must stay on a slot.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game2/save/QeSave.h"
#include "game2/save/SaveStorage.h"
#include "support/game2/FakeFlashStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FakeFlashStorage flash;
    flash.runInline = true;
    flash.Put("savedata.bin", std::vector<uint8_t>(data, data + size));
    SaveStorage::Instance().SetBackend(&flash);
    static QeSave save;
    save.Setup(3, 0);
    for (int frame = 0; frame < 16 && SaveMode != 8 && SaveStorageStep != kSaveStepIdle; ++frame)
        save.Update();
    if (SaveMode != 8 && SaveStorageStep != kSaveStepIdle)
        __builtin_trap();
    if (SaveMode != 8) {
        const std::vector<uint8_t> file = flash.Content("savedata.bin");
        SaveImage stored;
        // A longer file is read, and judged, on its first 131,712 bytes.
        if (file.size() < kSaveFileSize)
            __builtin_trap();
        memcpy(stored.Bytes(), file.data(), kSaveFileSize);
        if (stored.Judge(int32_t(kSaveFileSize)) != SaveVerdict::None)
            __builtin_trap();
    }
    const SlotCursor& cursor = save.Cursor();
    if (cursor.selected < 0 || cursor.selected >= kSaveSlotCount || cursor.selected != cursor.top + cursor.row)
        __builtin_trap();
    for (int32_t i = 0; i < kSaveSlotCount; ++i) {
        const SlotRowView row = DescribeSlot(save.Image().Slot(i), i);
        if (row.used && row.playTime.size() != 8)
            __builtin_trap();
    }
    SaveStorage::Instance().SetBackend(nullptr);
    return 0;
}

// Fuzz target of the save file: any bytes as "savedata.bin", loaded by the save system with its real menu
// from the title screen over an in-memory storage, the slot list drawn as it slides in. The load must settle
// (the slot list, or the error mode) within a bounded number of frames; a file it accepted (as it was, or
// rewritten) must begin with a sound file of the current revision; a file it refused must be left exactly
// as it was; every slot row must describe itself and the cursor must stay on a slot.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game2/save/SaveMenuHost.h"
#include "game2/save/SaveStorage.h"
#include "support/game2/FakeFlashStorage.h"
#include "support/game2/FakeGameDraw2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> input(data, data + size);
    FakeFlashStorage flash;
    flash.runInline = true;
    flash.Put("savedata.bin", input);
    SaveStorage::Instance().SetBackend(&flash);
    FakeGameDraw2D draw;
    SaveMenuHost host;
    host.Create();
    host.Setup(nullptr, 3, false);
    QeSave& save = *host.Save();
    for (int frame = 0; frame < 64 && SaveMode != 8 && SaveMenuStep != kSaveMenuList; ++frame) {
        host.UpdateMenu();
        host.Draw();
    }
    if (SaveMode != 8 && SaveMenuStep != kSaveMenuList)
        __builtin_trap();
    const std::vector<uint8_t> file = flash.Content("savedata.bin");
    if (SaveMode == 8) {
        // Refused: nothing is written until the player agrees to a new file.
        if (file != input)
            __builtin_trap();
    } else {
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
    host.Delete();
    SaveStorage::Instance().SetBackend(nullptr);
    return 0;
}

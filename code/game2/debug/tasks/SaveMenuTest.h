#pragma once
// The save-menu test of the developer tools: loads the test resource list "TOVE/SAVE.RSL", then runs the
// in-game save menu over it (mode 2, the first variant) with a free camera, showing a defaulted save header
// and, once the menu has begun, a second header and an empty progress record of its own.
//
// States: 0 make the file, 1 open it and start the read, 2 wait for the read and start the menu, 3 run the
// menu every frame until killed. A list that is not on the disc, cannot be read or is no resource list is
// reported on the error output and the task ends itself rather than waiting forever. The buffer is
// registered as texture memory while the menu's pictures and model are made from it. Kill gives back
// everything: the menu, the second header and record, the file, and the buffer (unregistered and freed
// once the frames that may still draw from it are past). Main thread only.
#include <cstdint>

#include "game2/debug/tasks/DevListLoad.h"
#include "game2/debug/tools/FreeCamera.h"
#include "game2/save/SaveFile.h"
#include "game2/system/task/Task.h"

class SaveMenuHost;
struct GameProgressRecord;

class HTest : public Task {
public:
    static constexpr int32_t kClassIndex = 2;
    static constexpr const char* kListPath = "TOVE/SAVE.RSL";
    static constexpr int32_t kMenuMode = 2;
    // The header word the test sets, and its value; the record's word the test sets, and its value.
    static constexpr uint32_t kHeaderTestWord = 16;
    static constexpr uint32_t kHeaderTestValue = 22;
    static constexpr uint32_t kRecordTestWord = 4;
    static constexpr int32_t kRecordTestValue = 52;

    // The load's phases (0-2), then the menu's run.
    enum State : int32_t { kMakeFile = DevListLoad::kMakeFile, kRunning = DevListLoad::kDone };

    HTest();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    int32_t state = kMakeFile;
    DevListLoad list;
    FreeCamera camera;
    SaveMenuHost* menu = nullptr;
    uint8_t header[kSaveHeaderSize] = {};
    // Handed to the menu once it has begun; 16-byte aligned.
    uint8_t* menuHeader = nullptr;
    GameProgressRecord* record = nullptr;

private:
    void StartMenu();
};

Task* CreateHTest();

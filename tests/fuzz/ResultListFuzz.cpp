// Fuzz target of the mission result's picture lists ("OSKA/RANKINGUP/*"): any bytes as the list a result
// reads. The result must load it, present and finish without reading outside it, for every type.
#include <cstdint>

#include "FuzzListFile.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/screens/MissionResult.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    FuzzListFile::input = &copy;
    static const bool started = [] {
        TaskManager::Init();
        SetResultListFileMaker(FuzzListFile::Make);
        return true;
    }();
    (void)started;
    for (int32_t type : {0, 4, 7}) {
        auto* result = new MissionResult();
        result->phase = 2;
        result->Start(0, -1, -1, -1, 0, type, -1, -1);
        for (int32_t frame = 0; frame < 600 && result->phase != 7; ++frame) {
            result->Update();
            result->Draw();
        }
        if (result->phase != 7 || result->pictureCount < 0)
            __builtin_trap();
        result->End();
        TaskManager::Flush();
    }
    FuzzListFile::input = nullptr;
    return 0;
}

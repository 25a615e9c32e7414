// Fuzz target of a loaded progress record (a save slot's 2,576 bytes; shorter input is padded with zeros,
// longer input cut): installed as the current record, continued from, counted down by the side-mission
// check for a few ticks and filled back from the live state. The selected main mission must be the
// record's when it names one and none otherwise, and nothing may touch memory outside the record.
#include <cstdint>
#include <cstring>

#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static YbGameTask* main = [] {
        TaskManager::Init();
        YbGameTask* task = static_cast<YbGameTask*>(CreateYbGameTask());
        task->Update();
        return task;
    }();
    GameProgressRecord record = {};
    if (size > 0)
        std::memcpy(record.bytes, data, size < sizeof record.bytes ? size : sizeof record.bytes);

    ApplyGameProgress(&record, false);
    main->entryKind = YbGameTask::kEntryContinue;
    main->BeginEntry();
    const int32_t mission = record.Word(GameProgressRecord::kMainMission);
    const int32_t expected = mission >= 0 && mission < kMainMissionCount ? mission : -1;
    if (GetMainMissionIndex() != expected)
        __builtin_trap();
    for (int tick = 0; tick < 4; ++tick)
        main->CheckSideMissionAppear();
    for (int32_t n = 0; n < GameProgressRecord::kSideMissionCount; ++n)
        SetSideMissionPopTime(n, record.Word(GameProgressRecord::SideEntry(n)));

    GameProgressRecord saved;
    main->StoreLiveState(&saved);
    if (std::memcmp(saved.bytes + GameProgressRecord::kEventBits, record.bytes + GameProgressRecord::kEventBits,
                    GameProgressRecord::kEventBitCount / 8) != 0)
        __builtin_trap();
    return 0;
}

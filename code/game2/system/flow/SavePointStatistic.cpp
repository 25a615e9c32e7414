/*
 * Records the use of a save point as one bit of the progress record and reports the number of set
 * bits as an achievement statistic. The live state is stored into a local record, the stage's bit
 * is added and the record applied; the state is then stored again, so the count is taken from what
 * the game now holds.
 */
#include "game2/system/flow/SavePointStatistic.h"

#include <bit>
#include <cstdint>

#include "engine/app/AchievementReports.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/YbGameTask.h"

namespace {

// The counted achievement of the save points, and the count at which nothing more can change.
constexpr int32_t kSavePointCounter = 2;
constexpr int32_t kAllSavePoints = 10;

struct SavePointStage {
    int32_t stage;
    uint16_t bit;
};

// Each stage has its own bit, so the population count is the number of stages visited: stages 62
// and 18 give 1 | 4 = 5, count 2.
constexpr SavePointStage kSavePoints[] = {
    {62, 1}, {15, 2}, {18, 4}, {27, 8}, {29, 16}, {35, 32}, {38, 64}, {44, 128}, {50, 256}, {54, 512},
};

uint16_t SavePointBit(int32_t stage)
{
    for (const SavePointStage& point : kSavePoints)
        if (point.stage == stage)
            return point.bit;
    return 0;
}

} // namespace

void RecordSavePointVisit()
{
    const int32_t stored = ReadAchievementStat(kSavePointCounter);
    if (stored == kAllSavePoints)
        return;
    MainStagePort* stage = MainPortSet.stage;
    const int32_t stageNumber = stage != nullptr ? stage->StageNumber() : -1;
    YbGameTask* main = MainTask::current;
    if (stageNumber == -1 || main == nullptr || main->progress == nullptr)
        return;
    // A stage outside the table gives 0, which adds no bit, yet a count above the stored one is
    // still reported below.
    const uint16_t bit = SavePointBit(stageNumber);

    GameProgressRecord record;
    main->StoreLiveState(&record);
    const uint16_t bits = record.Get<uint16_t>(GameProgressRecord::kSavePointBits);
    if ((bits & bit) != 0)
        return;
    record.Put<uint16_t>(GameProgressRecord::kSavePointBits, uint16_t(bits | bit));
    ApplyGameProgress(&record, true);

    main->StoreLiveState(&record);
    const int32_t count = std::popcount(record.Get<uint16_t>(GameProgressRecord::kSavePointBits));
    if (count <= stored)
        return;
    // The report holds the statistic at its highest value and unlocks the achievement at the tenth.
    ReportAchievementStat(kSavePointCounter, count);
}

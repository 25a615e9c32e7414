/*
 * Maps a small achievement number to a table row and turns a counter's new value into store calls:
 * a statistic write, a progress notice or an unlock. The lookups and the report share one
 * bounds-checked row lookup, so a number outside the table gives an empty or zero result, or no
 * report. The overall check works on the store client's own achievement table instead. No state is
 * kept here; the previous value is read back from the store.
 */
#include "engine/app/AchievementReports.h"

#include <cstring>

#include "engine/app/StoreClient.h"
#include "engine/core/Format.h"

namespace {

// The cap may lie above the goal: number 3 unlocks at 9 but goes on counting to 510.
struct CountedAchievement {
    const char* key;
    const char* statistic;
    int32_t highest;
    int32_t step; // 0: no progress reports
    int32_t goal;
};

// The row index is the number callers pass, so reordering rows redirects their reports.
constexpr CountedAchievement kCounted[] = {
    {"ACH_DEATHMATCH_DEFEATS", "ST_DEATHMATCHES", 15, 4, 15},
    {"ACH_MASS_KILL", "ST_MASS_KILL", 510, 75, 510},
    {"ACH_TOILET_VISITS", "ST_TOILET_VISITS", 11, 0, 10},
    {"ACH_PERFECT_MINIGAMES", "ST2_PERFECT_MINIGAMES", 510, 2, 9},
};

const CountedAchievement* Counted(int32_t number)
{
    if (number < 0 || number >= int32_t(sizeof kCounted / sizeof kCounted[0]))
        return nullptr;
    return &kCounted[number];
}

} // namespace

String GetAchievementStatName(int32_t number)
{
    const CountedAchievement* counted = Counted(number);
    if (counted == nullptr) {
        DebugLog("Haven't implemented stat: %s   yet", String::Format("%d", int(number)).CStr());
        return String();
    }
    return String(counted->key);
}

String GetAchievementStatisticName(int32_t number)
{
    const CountedAchievement* counted = Counted(number);
    return counted ? String(counted->statistic) : String();
}

int32_t ReadAchievementStat(int32_t number)
{
    const CountedAchievement* counted = Counted(number);
    int32_t value = 0;
    if (counted == nullptr || !StoreClient::GetStat(counted->statistic, value))
        return 0;
    return value;
}

void ReportAchievementStat(int32_t number, int32_t value)
{
    const CountedAchievement* counted = Counted(number);
    if (counted == nullptr)
        return;
    // Read before SetStat overwrites it, since the step test compares old with new.
    int32_t old = ReadAchievementStat(number);
    int32_t stored = value < counted->highest ? value : counted->highest;
    StoreClient::SetStat(counted->statistic, stored);
    // Integer division finds a crossed step: for number 0, going from 3 to 4 gives 0 < 1 and
    // reports 4 of 15. Testing for step 0 first avoids dividing by zero.
    if (counted->step != 0 && old / counted->step < stored / counted->step) {
        if (stored >= counted->goal) {
            StoreClient::UnlockAchievement(counted->key);
            return;
        }
        StoreClient::IndicateProgress(counted->key, uint32_t(stored), uint32_t(counted->goal));
    }
    // Catches a goal reached without crossing a step: for number 0, going from 12 to 15 gives 3
    // and 3.
    if (stored >= counted->goal)
        StoreClient::UnlockAchievement(counted->key);
}

const char* OverallAchievementKey(const char* appName)
{
    if (appName == nullptr)
        return nullptr;
    if (strcmp(appName, "KVZ2") == 0)
        return "ACH_ALL_ACHIEVEMENTS";
    if (strcmp(appName, "KVZ") == 0)
        return "ACH_ALL_ACHIEVED";
    return nullptr;
}

void AchievementsHelper::CheckOverallAchievement(const char* overallKey)
{
    StoreClient* client = StoreClient::Instance();
    if (client == nullptr || overallKey == nullptr)
        return;
    const Array<AchievementEntry>& table = client->Achievements();
    uint32_t achieved = 0;
    bool overallAchieved = false;
    for (const AchievementEntry& entry : table) {
        if (!entry.achieved)
            continue;
        ++achieved;
        if (strcmp(entry.key.CStr(), overallKey) == 0)
            overallAchieved = true;
    }
    // With 20 entries, 19 achieved unlocks the overall one, unless it is itself among the 19.
    if (achieved + 1 == table.Count() && !overallAchieved)
        StoreClient::UnlockAchievement(overallKey);
}

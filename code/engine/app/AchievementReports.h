#pragma once
// The achievements that follow a counter kept by the store as a statistic, and the check that unlocks
// the product's overall achievement once every other one is held.
//
// Counted achievements by number:
//   0 "ACH_DEATHMATCH_DEFEATS" / "ST_DEATHMATCHES"       highest 15,  progress every 4,  unlocked at 15
//   1 "ACH_MASS_KILL"          / "ST_MASS_KILL"          highest 510, progress every 75, unlocked at 510
//   2 "ACH_TOILET_VISITS"      / "ST_TOILET_VISITS"      highest 11,  no progress,       unlocked at 10
//   3 "ACH_PERFECT_MINIGAMES"  / "ST2_PERFECT_MINIGAMES" highest 510, progress every 2,  unlocked at 9
#include <cstdint>

#include "engine/core/String.h"

// The achievement key of a counted achievement; empty for any other number.
String GetAchievementStatName(int32_t number);
// The statistic's name of a counted achievement; empty for any other number.
String GetAchievementStatisticName(int32_t number);
// The store's current value of the statistic; 0 without a store client, or for another number.
int32_t ReadAchievementStat(int32_t number);
// Stores the counter's new value (limited to its highest value) as the statistic, reports progress when
// the value crosses a step and unlocks the achievement once the goal is reached. A value below the stored
// one lowers the statistic; an unlocked achievement stays unlocked. Nothing is sent to the store for the
// statistic itself until the next unlock stores everything.
void ReportAchievementStat(int32_t number, int32_t value);

// The overall achievement of an application: "ACH_ALL_ACHIEVEMENTS" for "KVZ2", "ACH_ALL_ACHIEVED" for
// "KVZ", null for any other name.
const char* OverallAchievementKey(const char* appName);

// The object the store client's overall-achievement check is bound to; it holds nothing.
class AchievementsHelper {
public:
    // Unlocks overallKey when every other entry of the client's table is achieved and it is not.
    void CheckOverallAchievement(const char* overallKey);
};

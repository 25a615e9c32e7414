/*
 * Tests how reported achievement counters become stored statistics, progress notices and unlocks.
 * The fixture puts a fake statistics interface behind the store client; each case sets a stored
 * value, reports one or more new ones and compares what the fake received. The last test covers
 * the names looked up by achievement number and by application name.
 */
#include <gtest/gtest.h>

#include "engine/app/AchievementReports.h"
#include "engine/app/StoreClient.h"
#include "support/FakeStoreStats.h"
#include "support/TempFolder.h"

namespace {

constexpr StoreProduct kProduct = {0x00ABCDEF, nullptr, 0, nullptr, 0};

// One run: the statistic before, the values reported in order, then the expected statistic,
// progress notices (key, value, goal) and unlock state.
struct ReportCase {
    const char* name;
    int32_t number;
    int32_t storedBefore;
    std::vector<int32_t> reports;
    int32_t storedAfter;
    std::vector<FakeStoreStats::Progress> progress;
    bool unlocked;
};

// GoogleTest finds this by its argument type and prints the case name on a failure instead of the
// raw bytes.
void PrintTo(const ReportCase& c, std::ostream* out)
{
    *out << c.name;
}

class AchievementReportsTest : public testing::TestWithParam<ReportCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StoreAPI_Init(&kProduct, folder.WinPath().c_str()));
        // The fake answers in the name of this product, so its id has to match the one given at
        // the start.
        fake.answerGameId = kProduct.appId;
        for (int32_t number = 0; number < 4; ++number) {
            fake.achievements.push_back({GetAchievementStatName(number).CStr(), false});
            fake.stats[GetAchievementStatisticName(number).CStr()] = 0;
        }
        StoreContext context = StoreAPI_Context();
        // The fake goes into the context before the client is created from it, so the client works
        // on the fake from its first call.
        context.userStats = &fake;
        ASSERT_NE(StoreClient::Create(context, "KVZ2"), nullptr);
        StoreClient::RunCallbacks();
    }
    // Runs before the members are destroyed, so the client is gone before the fake it uses.
    void TearDown() override { StoreClient::Shutdown(); }

    TempFolder folder;
    FakeStoreStats fake;
};

TEST_P(AchievementReportsTest, ReportStoresTheCounterAndTurnsStepsIntoProgressAndTheGoalIntoAnUnlock)
{
    const ReportCase& c = GetParam();
    const std::string key = GetAchievementStatName(c.number).CStr();
    const std::string statistic = GetAchievementStatisticName(c.number).CStr();
    fake.stats[statistic] = c.storedBefore;
    for (int32_t value : c.reports)
        ReportAchievementStat(c.number, value);
    EXPECT_EQ(fake.stats[statistic], c.storedAfter);
    EXPECT_EQ(ReadAchievementStat(c.number), c.storedAfter);
    EXPECT_EQ(fake.progressCalls, c.progress);
    EXPECT_EQ(StoreClient::IsAchievementUnlocked(key.c_str()), c.unlocked);
    // The whole list is compared, so reaching the goal again must not send a second unlock.
    EXPECT_EQ(fake.setAchievementCalls, c.unlocked ? std::vector<std::string>{key} : std::vector<std::string>{});
}

// A value is capped before it is stored: 600 kills become 510, and 12 toilet visits become 11
// although the goal is 10. Kills give a notice only at multiples of 75, so 74 is silent and 75 is
// not. Reaching the goal unlocks without a notice. A lower report overwrites the statistic but
// does not take back an unlock.
INSTANTIATE_TEST_SUITE_P(
    Counters, AchievementReportsTest,
    testing::Values(
        ReportCase{"KillCrossingAStep", 1, 0, {74, 75}, 75, {{"ACH_MASS_KILL", 75, 510}}, false},
        ReportCase{"KillAboveTheHighestValue", 1, 0, {600}, 510, {}, true},
        ReportCase{"KillStepsOnlyAtMultiplesOf75", 1, 75, {76, 149, 150}, 150, {{"ACH_MASS_KILL", 150, 510}}, false},
        ReportCase{"PerfectMiniGames", 3, 0, {1, 2}, 2, {{"ACH_PERFECT_MINIGAMES", 2, 9}}, false},
        ReportCase{"PerfectMiniGamesGoalBelowTheHighestValue", 3, 8, {9}, 9, {}, true},
        ReportCase{"DeathmatchDefeats", 0, 0, {3, 4}, 4, {{"ACH_DEATHMATCH_DEFEATS", 4, 15}}, false},
        ReportCase{"DeathmatchGoal", 0, 14, {15}, 15, {}, true},
        ReportCase{"ToiletBelowTheGoal", 2, 0, {9}, 9, {}, false},
        ReportCase{"ToiletGoal", 2, 9, {10}, 10, {}, true},
        ReportCase{"ToiletAboveTheHighestValue", 2, 0, {12}, 11, {}, true},
        ReportCase{"LowerValueLowersTheStatistic", 1, 300, {2}, 2, {}, false},
        ReportCase{"LowerValueKeepsAnUnlock", 2, 0, {10, 1}, 1, {}, true},
        ReportCase{"RepeatedGoalUnlocksOnce", 1, 0, {510, 510, 600}, 510, {}, true}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST(AchievementNumbers, NamesByNumber)
{
    struct Case {
        int32_t number;
        const char* key;
        const char* statistic;
    };
    // Numbers outside 0 to 3 give empty names, not null ones.
    for (const Case& c : {Case{0, "ACH_DEATHMATCH_DEFEATS", "ST_DEATHMATCHES"}, Case{1, "ACH_MASS_KILL", "ST_MASS_KILL"},
                          Case{2, "ACH_TOILET_VISITS", "ST_TOILET_VISITS"},
                          Case{3, "ACH_PERFECT_MINIGAMES", "ST2_PERFECT_MINIGAMES"}, Case{4, "", ""},
                          Case{-1, "", ""}}) {
        EXPECT_STREQ(GetAchievementStatName(c.number).CStr(), c.key) << c.number;
        EXPECT_STREQ(GetAchievementStatisticName(c.number).CStr(), c.statistic) << c.number;
    }
    struct App {
        const char* name;
        const char* overall;
    };
    // The application name must match in case too; an unknown, empty or null name gives a null
    // key.
    for (const App& a : {App{"KVZ2", "ACH_ALL_ACHIEVEMENTS"}, App{"KVZ", "ACH_ALL_ACHIEVED"}, App{"kvz2", nullptr},
                         App{"", nullptr}, App{nullptr, nullptr}}) {
        const char* overall = OverallAchievementKey(a.name);
        EXPECT_STREQ(overall, a.overall) << (a.name ? a.name : "(null)");
    }
}

} // namespace

/*
 * These tests run the whole start-up path: StartStoreClient opens the local store library in the
 * saves folder, reports go through the client, and the results are read back from the files on
 * disk. State passes between runs only through those files, so a second start after Shutdown shows
 * what was really kept. As the client is a single static instance, TearDown ends it after each
 * test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/app/AchievementReports.h"
#include "engine/app/StoreClient.h"
#include "engine/app/StoreStartUp.h"
#include "platform/store/StoreApi.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

// The client over the local store library, with the Saved Games folder in a temporary folder.
class StoreStartUpTest : public testing::Test {
protected:
    void SetUp() override { environment.Set("XDG_DATA_HOME", folder.Path().c_str()); }
    void TearDown() override { StoreClient::Shutdown(); }

    // The pattern needs exactly one conversion for an unsigned value, which takes the application
    // id.
    std::string UserFile(const char* pattern = "KVZ2/saves/store_%08x.vdf") const
    {
        char name[64];
        snprintf(name, sizeof name, pattern, unsigned(GameStoreProduct().appId));
        return folder.Read(name);
    }

    TempFolder folder;
    ScopedEnvironment environment;
};

TEST_F(StoreStartUpTest, AchievementsAndStatisticsOutliveTheRun)
{
    ASSERT_TRUE(StartStoreClient("KVZ2\\saves", "KVZ2"));
    // Reported before the statistics have arrived: kept until they do.
    ReportAchievementStat(2, 10);
    EXPECT_FALSE(StoreClient::IsAchievementUnlocked("ACH_TOILET_VISITS"));
    StoreClient::RunCallbacks();
    ASSERT_EQ(StoreClient::Instance()->Achievements().Count(), GameStoreProduct().achievementCount);
    EXPECT_TRUE(StoreClient::IsAchievementUnlocked("ACH_TOILET_VISITS"));

    // The stored count stops at 510 although 600 is reported, and the next run reads 510 too.
    ReportAchievementStat(1, 600);
    // Read while the client still runs: a report reaches the file at once, without waiting for
    // Shutdown.
    std::string stored = UserFile();
    EXPECT_NE(stored.find("int ST_MASS_KILL 510\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("achieved ACH_MASS_KILL "), std::string::npos) << stored;
    EXPECT_NE(stored.find("achieved ACH_TOILET_VISITS "), std::string::npos) << stored;

    // Every other achievement: the store's announcement of the last one brings the overall one.
    for (const AchievementEntry& entry : StoreClient::Instance()->Achievements()) {
        // The overall key is left out so that only the client itself can unlock it.
        if (std::string(entry.key.CStr()) != "ACH_ALL_ACHIEVEMENTS")
            StoreClient::UnlockAchievement(entry.key.CStr());
    }
    // The announcements are still queued, and the overall check runs when they are delivered.
    EXPECT_FALSE(StoreClient::IsAchievementUnlocked("ACH_ALL_ACHIEVEMENTS"));
    StoreClient::RunCallbacks();
    EXPECT_TRUE(StoreClient::IsAchievementUnlocked("ACH_ALL_ACHIEVEMENTS"));
    // Needed before the second start, which is refused while a client exists.
    StoreClient::Shutdown();

    ASSERT_TRUE(StartStoreClient("KVZ2\\saves", "KVZ2"));
    StoreClient::RunCallbacks();
    EXPECT_EQ(ReadAchievementStat(1), 510);
    EXPECT_EQ(ReadAchievementStat(2), 10);
    for (const AchievementEntry& entry : StoreClient::Instance()->Achievements())
        EXPECT_TRUE(entry.achieved) << entry.key.CStr();
}

TEST_F(StoreStartUpTest, OnlyOneClientRunsAndItsCrashReportGoesBesideTheSaves)
{
    ASSERT_TRUE(StartStoreClient("KVZ2\\saves", "KVZ2"));
    StoreClient* first = StoreClient::Instance();
    EXPECT_FALSE(StartStoreClient("KVZ2\\saves", "KVZ2"));
    EXPECT_EQ(StoreClient::Instance(), first);

    WriteStoreCrashReport(0xC0000094, nullptr);
    std::string report = UserFile("KVZ2/saves/store_%08x_crash.vdf");
    // rfind from position 0 can match only at the very start, so this checks that the report
    // begins with the line.
    EXPECT_EQ(report.rfind("store report: code 0xc0000094 build 0x00000000\n", 0), 0u) << report;
    EXPECT_NE(report.find("Minidump comment: StoreExample.exe\n"), std::string::npos) << report;
}

} // namespace

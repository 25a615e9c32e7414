// The save-point visits: each save point's first visit is kept in the progress record and the number of
// save points visited reaches the store's statistic, whose tenth unlocks the achievement.
#include <gtest/gtest.h>

#include "engine/app/AchievementReports.h"
#include "engine/app/StoreClient.h"
#include "game2/system/flow/SavePointStatistic.h"
#include "MainTaskFixture.h"
#include "support/FakeStoreStats.h"
#include "support/TempFolder.h"

namespace {

using Record = GameProgressRecord;
constexpr StoreProduct kProduct = {0x00ABCDEF, nullptr, 0, nullptr, 0};
// Ten different stages. Visiting the first nine fills bits 0 to 8 (0x1FF), and stage 54 adds bit 9
// to make 0x3FF.
constexpr int32_t kSavePointStages[] = {62, 15, 18, 27, 29, 35, 38, 44, 50, 54};

class SavePointStatisticTest : public MainTaskFixture {
protected:
    void SetUp() override
    {
        MainTaskFixture::SetUp();
        ASSERT_TRUE(StoreAPI_Init(&kProduct, folder.WinPath().c_str()));
        // The fake is given the matching app id, the achievement and a zero count before the
        // client is created, so the callbacks run at the end of the set-up find them in place.
        store.answerGameId = kProduct.appId;
        store.achievements.push_back({key, false});
        store.stats[statistic] = 0;
        StoreContext context = StoreAPI_Context();
        // The fake replaces the user stats in a local context, which is then handed to the client,
        // so what the client stores can be read back from the fake's map.
        context.userStats = &store;
        ASSERT_NE(StoreClient::Create(context, "KVZ2"), nullptr);
        StoreClient::RunCallbacks();
    }
    void TearDown() override
    {
        // The client was given a pointer to the store member, so it is shut down while that member
        // still lives.
        StoreClient::Shutdown();
        MainTaskFixture::TearDown();
    }
    uint16_t Bits() { return Progress().Get<uint16_t>(Record::kSavePointBits); }
    void VisitStage(int32_t stage)
    {
        // The visit takes no argument: it reads the stage number from the stage port, so that is
        // set first.
        ports.stage.stageNumber = stage;
        RecordSavePointVisit();
    }

    TempFolder folder;
    FakeStoreStats store;
    const std::string key = GetAchievementStatName(2).CStr();
    const std::string statistic = GetAchievementStatisticName(2).CStr();
};

TEST_F(SavePointStatisticTest, EachFirstVisitCountsAndTheTenthStoresTenAndUnlocks)
{
    for (int i = 0; i < 9; ++i) {
        VisitStage(kSavePointStages[i]);
        EXPECT_EQ(store.stats[statistic], i + 1);
    }
    EXPECT_EQ(Bits(), 0x1FF);
    EXPECT_TRUE(store.setAchievementCalls.empty());
    VisitStage(54);
    EXPECT_EQ(Bits(), 0x3FF);
    EXPECT_EQ(store.stats[statistic], 10);
    EXPECT_EQ(store.setAchievementCalls, std::vector<std::string>{key});
}

TEST_F(SavePointStatisticTest, ASecondVisitChangesNothing)
{
    VisitStage(27);
    // A copy of the whole record, so the byte comparison below catches a change in any field and
    // not just in the visit bits.
    const Record before = Progress();
    ports.trace.calls.clear();
    store.stats[statistic] = 0; // were the visit counted again, the count would be stored again
    VisitStage(27);
    EXPECT_EQ(std::memcmp(&before, main->progress, Record::kSize), 0);
    EXPECT_EQ(ports.trace.Count("hud-options 102 102 1 1.000000"), 0) << "the record is not reinstalled";
    EXPECT_EQ(store.stats[statistic], 0);
}

TEST_F(SavePointStatisticTest, AStageWithoutASavePointReinstallsTheRecordButCountsNothingNew)
{
    VisitStage(3);
    // The hud-options call is the mark of a reinstalled record. Its two 102s match the default
    // option volumes.
    EXPECT_EQ(ports.trace.Count("hud-options 102 102 1 1.000000"), 1);
    EXPECT_EQ(Bits(), 0);
    EXPECT_EQ(store.stats[statistic], 0);
    ports.trace.calls.clear();
    VisitStage(-1);
    EXPECT_EQ(ports.trace.Text(), "") << "no stage: nothing";
}

TEST_F(SavePointStatisticTest, WithTheStatisticAtTenNothingIsRecorded)
{
    // The count alone closes the gate: the bits are still empty and stage 62 has a save point, yet
    // no bit is set.
    store.stats[statistic] = 10;
    VisitStage(62);
    EXPECT_EQ(Bits(), 0);
    EXPECT_EQ(store.stats[statistic], 10);
    EXPECT_TRUE(store.setAchievementCalls.empty());
}

} // namespace

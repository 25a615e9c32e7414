/*
 * The tests drive the one static StoreClient through a scripted statistics interface and check
 * which calls reach the store. A test fills the fake's table, creates the client and runs the
 * callbacks; only then does the client know its achievements. Unlocks, progress and the overall
 * achievement are then judged by the calls that the fake recorded. The last test uses the local
 * store library without the fake and checks how the store's language setting and the user's locale
 * rank.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/app/AchievementReports.h"
#include "engine/app/Language.h"
#include "engine/app/StoreClient.h"
#include "platform/store/StoreApi.h"
#include "support/FakeStoreStats.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

constexpr StoreProduct kStoreProduct = {0x12345678, nullptr, 0, nullptr, 0};
// 0x12345678 & 0xFFFFFF = 0x345678; the top byte 0x12 drops out.
constexpr uint64_t kGameId = 0x345678; // the application id's low 24 bits

// The client over a fake statistics interface; the store library runs in a temporary folder to carry the
// callbacks.
class StoreClientTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StoreAPI_Init(&kStoreProduct, folder.WinPath().c_str()));
        // The client ignores statistics for any other game, so the fake has to answer with this id
        // before a client is made.
        fake.answerGameId = kGameId;
    }
    void TearDown() override
    {
        // The client goes before the library, because it holds interfaces from the library's
        // context.
        StoreClient::Shutdown();
        StoreAPI_Shutdown(); // when the test made no client
    }

    // Starts the client with the fake's table and delivers the statistics.
    void Start(std::vector<FakeStoreStats::Achievement> achievements)
    {
        // The table has to be in place before the client is created and the callbacks run, because
        // the answer is built from it.
        fake.achievements = std::move(achievements);
        StoreContext context = StoreAPI_Context();
        // Only the statistics interface is replaced. The rest of the context is still the
        // library's, whose queue delivers the callbacks.
        context.userStats = &fake;
        ASSERT_NE(StoreClient::Create(context, "KVZ2"), nullptr);
        StoreClient::RunCallbacks();
    }

    TempFolder folder;
    FakeStoreStats fake;
};

TEST_F(StoreClientTest, UnlockIsSentToTheStoreOncePerKey)
{
    // ACH_B stays locked throughout, so the overall achievement cannot follow and add a second
    // call to the counts below.
    Start({{"ACH_A", false}, {"ACH_B", false}, {"ACH_ALL_ACHIEVEMENTS", false}});
    StoreClient::UnlockAchievement("ACH_A");
    StoreClient::UnlockAchievement("ACH_A");
    EXPECT_EQ(fake.setAchievementCalls, std::vector<std::string>{"ACH_A"});
    // The repeated unlock neither sets the key nor stores the statistics again.
    EXPECT_EQ(fake.storeStatsCalls, 1);
    EXPECT_TRUE(StoreClient::IsAchievementUnlocked("ACH_A"));
    EXPECT_FALSE(StoreClient::IsAchievementUnlocked("ACH_B"));

    // Keys are compared byte for byte: other letter cases and unknown keys reach nothing.
    for (const char* key : {"ach_a", "Ach_B", "ACH_B ", "ACH_UNKNOWN"})
        StoreClient::UnlockAchievement(key);
    EXPECT_EQ(fake.setAchievementCalls.size(), 1u);
    EXPECT_FALSE(StoreClient::IsAchievementUnlocked("ach_a"));
}

TEST_F(StoreClientTest, ProgressReachesTheStoreOnlyForAKeyNotYetAchieved)
{
    Start({{"ACH_DONE", true}, {"ACH_OPEN", false}, {"ACH_ALL_ACHIEVEMENTS", false}});
    StoreClient::IndicateProgress("ACH_DONE", 3, 9);
    StoreClient::IndicateProgress("ACH_OPEN", 4, 9);
    StoreClient::IndicateProgress("ach_open", 5, 9);
    // Of the three calls one arrives: ACH_DONE is already achieved, and ach_open matches no key.
    EXPECT_EQ(fake.progressCalls, (std::vector<FakeStoreStats::Progress>{{"ACH_OPEN", 4, 9}}));
}

TEST_F(StoreClientTest, StatisticsForAnotherGameAreIgnored)
{
    fake.answerGameId = kGameId + 1;
    Start({{"ACH_A", false}, {"ACH_ALL_ACHIEVEMENTS", false}});
    ASSERT_NE(StoreClient::Instance(), nullptr);
    EXPECT_EQ(StoreClient::Instance()->Achievements().Count(), 0u);

    // A full 64-bit id whose low bits match is another game too.
    StoreUserStatsReceived foreign{};
    // This gives 0x10000345678, which equals kGameId in its low 32 bits, so a comparison cut to 32
    // bits would wrongly accept it.
    foreign.gameId = kGameId | (uint64_t(1) << 40);
    // The result is a success, so the game id is the only ground for turning the message away.
    foreign.result = kStoreResultOK;
    StoreInternal_QueueCallback(kStoreUserStatsReceivedId, &foreign, sizeof foreign);
    StoreClient::RunCallbacks();
    EXPECT_EQ(StoreClient::Instance()->Achievements().Count(), 0u);
}

TEST_F(StoreClientTest, TableHoldsTheStoresAchievementsOnceAfterARepeatedAnswer)
{
    Start({{"ACH_A", true}, {"ACH_B", false}, {"ACH_ALL_ACHIEVEMENTS", false}});
    const Array<AchievementEntry>& table = StoreClient::Instance()->Achievements();
    ASSERT_EQ(table.Count(), 3u);
    EXPECT_STREQ(table[0].key.CStr(), "ACH_A");
    EXPECT_EQ(table[0].achieved, 1);
    EXPECT_STREQ(table[1].displayName.CStr(), "A name");
    EXPECT_STREQ(table[1].description.CStr(), "A description");
    EXPECT_FLOAT_EQ(table[1].globalAchievedPercent, 50.0f);

    // A second answer refills rather than appends, so the overall check can still count: with ACH_B
    // achieved now, the entries add up and the overall key follows.
    fake.achievements[1].achieved = true;
    fake.RequestCurrentStats();
    StoreClient::RunCallbacks();
    EXPECT_EQ(table.Count(), 3u);
    EXPECT_EQ(fake.setAchievementCalls, std::vector<std::string>{"ACH_ALL_ACHIEVEMENTS"});
}

TEST_F(StoreClientTest, OverallAchievementFollowsTheLastOtherOne)
{
    // All but the overall one achieved when the statistics arrive: unlocked at once.
    Start({{"ACH_A", true}, {"ACH_ALL_ACHIEVEMENTS", false}, {"ACH_B", true}});
    EXPECT_EQ(fake.setAchievementCalls, std::vector<std::string>{"ACH_ALL_ACHIEVEMENTS"});
    EXPECT_TRUE(StoreClient::IsAchievementUnlocked("ACH_ALL_ACHIEVEMENTS"));
}

TEST_F(StoreClientTest, OverallAchievementFollowsWhenTheLastOneIsStored)
{
    Start({{"ACH_A", true}, {"ACH_B", false}, {"ACH_C", false}, {"ACH_ALL_ACHIEVEMENTS", false}});
    StoreClient::UnlockAchievement("ACH_B");
    // The message is all zeros: the check for the overall key goes by the client's own table, and
    // the message only sets it off.
    StoreUserAchievementStored stored{};
    StoreInternal_QueueCallback(kStoreUserAchievementStoredId, &stored, sizeof stored);
    StoreClient::RunCallbacks();
    EXPECT_FALSE(StoreClient::IsAchievementUnlocked("ACH_ALL_ACHIEVEMENTS")) << "ACH_C is still open";

    StoreClient::UnlockAchievement("ACH_C");
    StoreInternal_QueueCallback(kStoreUserAchievementStoredId, &stored, sizeof stored);
    StoreClient::RunCallbacks();
    // The overall key comes last and once: after ACH_B two of the three others are achieved, after
    // ACH_C all three.
    EXPECT_EQ(fake.setAchievementCalls, (std::vector<std::string>{"ACH_B", "ACH_C", "ACH_ALL_ACHIEVEMENTS"}));
}

TEST_F(StoreClientTest, UnlocksAndProgressBeforeTheStatisticsArriveAreAppliedWhenTheyDo)
{
    fake.achievements = {{"ACH_A", false}, {"ACH_B", false}, {"ACH_ALL_ACHIEVEMENTS", false}};
    // A failed answer leaves the client running but without a table, the state in which calls have
    // to be held back.
    fake.answerResult = kStoreResultFail;
    StoreContext context = StoreAPI_Context();
    context.userStats = &fake;
    ASSERT_NE(StoreClient::Create(context, "KVZ2"), nullptr);
    StoreClient::UnlockAchievement("ACH_A");
    StoreClient::UnlockAchievement("ACH_A");
    StoreClient::IndicateProgress("ACH_B", 1, 9);
    StoreClient::IndicateProgress("ACH_B", 2, 9);
    StoreClient::RunCallbacks(); // the request failed: nothing is sent, nothing is lost
    EXPECT_TRUE(fake.setAchievementCalls.empty());
    EXPECT_TRUE(fake.progressCalls.empty());
    // A held unlock does not count as unlocked until the statistics have arrived.
    EXPECT_FALSE(StoreClient::IsAchievementUnlocked("ACH_A"));

    fake.answerResult = kStoreResultOK;
    fake.RequestCurrentStats();
    StoreClient::RunCallbacks();
    EXPECT_EQ(fake.setAchievementCalls, std::vector<std::string>{"ACH_A"});
    // The two early unlocks of ACH_A collapse into one call and one store.
    EXPECT_EQ(fake.storeStatsCalls, 1);
    // Only the latest progress for a key is kept: 1 of 9 is replaced by 2 of 9 and never sent.
    EXPECT_EQ(fake.progressCalls, (std::vector<FakeStoreStats::Progress>{{"ACH_B", 2, 9}}));
    EXPECT_TRUE(StoreClient::IsAchievementUnlocked("ACH_A"));
}

TEST_F(StoreClientTest, WithoutAClientEveryCallIsQuiet)
{
    int32_t value = 7;
    StoreClient::UnlockAchievement("ACH_A");
    StoreClient::IndicateProgress("ACH_A", 1, 2);
    StoreClient::RunCallbacks();
    EXPECT_FALSE(StoreClient::IsAchievementUnlocked("ACH_A"));
    EXPECT_FALSE(StoreClient::GetStat("ST_MASS_KILL", value));
    EXPECT_FALSE(StoreClient::SetStat("ST_MASS_KILL", 3));
    EXPECT_FALSE(StoreClient::StoreStats());
    EXPECT_EQ(StoreClient::GetCurrentGameLanguage(), nullptr);
    EXPECT_EQ(ReadAchievementStat(1), 0);
    // Nothing can be checked afterwards; the call only has to return without a client.
    ReportAchievementStat(1, 600);
}

TEST(StoreClientLanguage, StoresLanguageDecidesOverTheUsersLocale)
{
    TempFolder folder;
    ScopedEnvironment environment;
    environment.Set("LC_ALL", "ja_JP.UTF-8");
    ASSERT_EQ(SelectGameLanguage(), 0) << "no client: the Japanese locale decides";

    struct Case {
        const char* storeLanguage;
        int32_t gameLanguage;
    };
    char fileName[32];
    snprintf(fileName, sizeof fileName, "store_%08x.vdf", unsigned(GameStoreProduct().appId));
    // The first two names are known and give their own index. An unknown name, or a known one in
    // another letter case, gives 1 and not the locale's 0, so a running client outranks the locale
    // even then.
    for (const Case& c : {Case{"spanish", 4}, Case{"tchinese", 7}, Case{"klingon", 1}, Case{"Spanish", 1}}) {
        // Written before the library starts, so that this round's client finds the new language.
        folder.Write(fileName, std::string("store-user-data 1\nlanguage ") + c.storeLanguage + "\n");
        ASSERT_TRUE(StoreAPI_Init(&GameStoreProduct(), folder.WinPath().c_str()));
        ASSERT_NE(StoreClient::Create(StoreAPI_Context(), "KVZ2"), nullptr);
        EXPECT_EQ(SelectGameLanguage(), c.gameLanguage) << c.storeLanguage;
        // Ending the client in each round lets the next Init and Create start afresh with the next
        // file.
        StoreClient::Shutdown();
    }
    EXPECT_EQ(SelectGameLanguage(), 0) << "after shut-down the locale decides again";
}

} // namespace

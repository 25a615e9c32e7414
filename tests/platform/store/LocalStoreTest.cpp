#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/store/StoreApi.h"
#include "support/TempFolder.h"

namespace {

constexpr StoreAchievementInfo kAchievements[] = {
    {"ACH_ONE", "One", "The first", 10.5f},
    {"ACH_TWO", "Two", "The second", 2.25f},
};
constexpr StoreStatInfo kStats[] = {{"ST_COUNT", StoreStatType::Int}, {"ST_TIME", StoreStatType::Float}};
constexpr StoreProduct kProduct = {0x7F00AB12, kAchievements, 2, kStats, 2};
constexpr uint64_t kGameId = 0x00AB12;

std::string FileName(const char* pattern)
{
    char name[64];
    snprintf(name, sizeof name, pattern, unsigned(kProduct.appId));
    return name;
}

struct Recorder {
    StoreMemberCallback<Recorder, StoreUserStatsReceived> statsReceived{this, &Recorder::OnStats};
    StoreMemberCallback<Recorder, StoreUserAchievementStored> achievementStored{this, &Recorder::OnStored};
    std::vector<StoreUserStatsReceived> stats;
    std::vector<std::string> stored;
    std::vector<uint32_t> progress;

    void Register()
    {
        StoreAPI_RegisterCallback(&statsReceived, kStoreUserStatsReceivedId);
        StoreAPI_RegisterCallback(&achievementStored, kStoreUserAchievementStoredId);
    }
    void OnStats(StoreUserStatsReceived* payload) { stats.push_back(*payload); }
    void OnStored(StoreUserAchievementStored* payload)
    {
        stored.emplace_back(payload->achievementName);
        progress.push_back(payload->currentProgress);
    }
};

class LocalStoreTest : public testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { StoreAPI_Shutdown(); }

    void Start()
    {
        ASSERT_TRUE(StoreAPI_Init(&kProduct, folder.WinPath().c_str()));
        recorder.Register();
    }
    void Restart()
    {
        StoreAPI_Shutdown();
        recorder.stats.clear();
        recorder.stored.clear();
        recorder.progress.clear();
        Start();
    }
    IStoreUserStats* Stats() { return StoreAPI_Context().userStats; }

    TempFolder folder;
    Recorder recorder;
};

TEST_F(LocalStoreTest, StatisticsOpenOnceRequestedAndTheAnswerArrivesInRunCallbacks)
{
    IStoreUserStats* stats = Stats();
    ASSERT_NE(stats, nullptr);
    int32_t count = -1;
    EXPECT_FALSE(stats->GetStat("ST_COUNT", &count));
    EXPECT_EQ(stats->GetNumAchievements(), 0u);

    ASSERT_TRUE(stats->RequestCurrentStats());
    EXPECT_TRUE(recorder.stats.empty()) << "callbacks arrive only inside RunCallbacks";
    StoreAPI_RunCallbacks();
    ASSERT_EQ(recorder.stats.size(), 1u);
    EXPECT_EQ(recorder.stats[0].gameId, kGameId);
    EXPECT_EQ(recorder.stats[0].result, kStoreResultOK);

    EXPECT_TRUE(stats->GetStat("ST_COUNT", &count));
    EXPECT_EQ(count, 0);
    float time = -1;
    EXPECT_FALSE(stats->GetStat("ST_COUNT", &time)) << "another type";
    EXPECT_FALSE(stats->GetStat("ST_UNKNOWN", &count));
    ASSERT_EQ(stats->GetNumAchievements(), 2u);
    EXPECT_STREQ(stats->GetAchievementName(1), "ACH_TWO");
    EXPECT_STREQ(stats->GetAchievementName(2), "");
    EXPECT_STREQ(stats->GetAchievementDisplayAttribute("ACH_ONE", "name"), "One");
    EXPECT_STREQ(stats->GetAchievementDisplayAttribute("ACH_ONE", "desc"), "The first");
    EXPECT_STREQ(stats->GetAchievementDisplayAttribute("ACH_ONE", "icon"), "");
    float percent = 0;
    EXPECT_TRUE(stats->GetAchievementAchievedPercent("ACH_TWO", &percent));
    EXPECT_EQ(percent, 2.25f);
    EXPECT_EQ(StoreAPI_Context().utils->GetAppID(), kProduct.appId);
    EXPECT_STREQ(StoreAPI_Context().apps->GetCurrentGameLanguage(), "english");
}

TEST_F(LocalStoreTest, StoredValuesAreThereInTheNextRunAndUnstoredOnesAreNot)
{
    IStoreUserStats* stats = Stats();
    stats->RequestCurrentStats();
    ASSERT_TRUE(stats->SetStat("ST_COUNT", int32_t(42)));
    ASSERT_TRUE(stats->SetStat("ST_TIME", 1.5f));
    ASSERT_TRUE(stats->SetAchievement("ACH_TWO"));
    EXPECT_FALSE(stats->SetAchievement("ach_two"));
    ASSERT_TRUE(stats->StoreStats());
    ASSERT_TRUE(stats->SetStat("ST_COUNT", int32_t(43))); // never stored
    StoreAPI_RunCallbacks();
    EXPECT_EQ(recorder.stored, std::vector<std::string>{"ACH_TWO"});

    Restart();
    stats = Stats();
    stats->RequestCurrentStats();
    int32_t count = 0;
    float time = 0;
    bool one = true, two = false;
    ASSERT_TRUE(stats->GetStat("ST_COUNT", &count));
    ASSERT_TRUE(stats->GetStat("ST_TIME", &time));
    ASSERT_TRUE(stats->GetAchievement("ACH_ONE", &one));
    ASSERT_TRUE(stats->GetAchievement("ACH_TWO", &two));
    EXPECT_EQ(count, 42);
    EXPECT_EQ(time, 1.5f);
    EXPECT_FALSE(one);
    EXPECT_TRUE(two);

    // Storing again announces no achievement twice.
    ASSERT_TRUE(stats->StoreStats());
    StoreAPI_RunCallbacks();
    EXPECT_TRUE(recorder.stored.empty());
}

TEST_F(LocalStoreTest, ProgressIsAnnouncedForOpenAchievementsOnly)
{
    IStoreUserStats* stats = Stats();
    stats->RequestCurrentStats();
    stats->SetAchievement("ACH_ONE");
    EXPECT_FALSE(stats->IndicateAchievementProgress("ACH_ONE", 1, 2));
    EXPECT_FALSE(stats->IndicateAchievementProgress("ACH_NONE", 1, 2));
    EXPECT_TRUE(stats->IndicateAchievementProgress("ACH_TWO", 3, 9));
    StoreAPI_RunCallbacks();
    EXPECT_EQ(recorder.stored, std::vector<std::string>{"ACH_TWO"});
    EXPECT_EQ(recorder.progress, std::vector<uint32_t>{3});
}

std::vector<std::string> warnings;

TEST_F(LocalStoreTest, UnreadableFileFailsTheRequestAndIsNeverOverwritten)
{
    const std::string broken = "store-user-data 1\nint ST_COUNT lots\n";
    folder.Write(FileName("store_%08x.vdf"), broken);
    Restart();
    warnings.clear();
    StoreAPI_Context().client->SetWarningMessageHook([](int, const char* text) { warnings.emplace_back(text); });
    IStoreUserStats* stats = Stats();
    stats->RequestCurrentStats();
    StoreAPI_RunCallbacks();
    ASSERT_EQ(recorder.stats.size(), 1u);
    EXPECT_EQ(recorder.stats[0].result, kStoreResultFail);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(stats->SetAchievement("ACH_ONE"));
    EXPECT_FALSE(stats->StoreStats());
    EXPECT_EQ(stats->GetNumAchievements(), 0u);
    EXPECT_EQ(folder.Read(FileName("store_%08x.vdf")), broken);
}

// Unregisters another object from inside its own callback.
struct Unregisterer {
    StoreMemberCallback<Unregisterer, StoreUserAchievementStored> callback{this, &Unregisterer::Run};
    StoreCallbackBase* victim = nullptr;
    int calls = 0;
    void Run(StoreUserAchievementStored*)
    {
        ++calls;
        StoreAPI_UnregisterCallback(victim);
        StoreUserAchievementStored later{};
        StoreInternal_QueueCallback(kStoreUserAchievementStoredId, &later, sizeof later);
    }
};

TEST_F(LocalStoreTest, DeliveryCopesWithChangesMadeByTheCallbacks)
{
    Unregisterer first;
    first.victim = &recorder.achievementStored;
    StoreAPI_UnregisterCallback(&recorder.achievementStored);
    StoreAPI_RegisterCallback(&first.callback, kStoreUserAchievementStoredId);
    StoreAPI_RegisterCallback(&recorder.achievementStored, kStoreUserAchievementStoredId);
    StoreUserAchievementStored payload{};
    strcpy(payload.achievementName, "ACH_ONE");
    StoreInternal_QueueCallback(kStoreUserAchievementStoredId, &payload, sizeof payload);

    StoreAPI_RunCallbacks();
    EXPECT_EQ(first.calls, 1) << "what a callback queues waits for the next delivery";
    EXPECT_TRUE(recorder.stored.empty()) << "unregistered before its turn";
    EXPECT_EQ(recorder.achievementStored.callbackFlags & kStoreCallbackRegistered, 0);
    StoreAPI_RunCallbacks();
    EXPECT_EQ(first.calls, 2);

    StoreAPI_Shutdown();
    EXPECT_EQ(first.callback.callbackFlags & kStoreCallbackRegistered, 0) << "shut-down forgets every object";
}

TEST_F(LocalStoreTest, InterfacesAreHandedOutByVersionNameWhileTheLibraryRuns)
{
    HStoreUser user = StoreAPI_GetHStoreUser();
    ASSERT_NE(user, 0);
    struct Case {
        HStoreUser user;
        const char* version;
        bool found;
    };
    for (const Case& c : {Case{user, "StoreUser021", true}, Case{user, "STOREUSERSTATS_INTERFACE_VERSION012", true},
                          Case{user, "STOREAPPS_INTERFACE_VERSION008", true}, Case{0, "StoreUtils010", true},
                          Case{user, "StoreUser020", false}, Case{0, "StoreUser021", false},
                          Case{user, "storeuser021", false}})
        EXPECT_EQ(StoreInternal_FindOrCreateUserInterface(c.user, c.version) != nullptr, c.found) << c.version;
    EXPECT_NE(StoreInternal_CreateInterface("StoreClient020"), nullptr);
    EXPECT_EQ(StoreInternal_CreateInterface("StoreClient019"), nullptr);

    StoreContextSlot slot;
    EXPECT_NE(StoreInternal_ContextInit(&slot).userStats, nullptr);
    StoreAPI_Shutdown();
    EXPECT_EQ(StoreInternal_ContextInit(&slot).userStats, nullptr);
    EXPECT_EQ(StoreAPI_GetHStoreUser(), 0);
    EXPECT_FALSE(StoreAPI_Init(nullptr, folder.WinPath().c_str()));
    ASSERT_TRUE(StoreAPI_Init(&kProduct, folder.WinPath().c_str()));
    EXPECT_FALSE(StoreAPI_Init(&kProduct, folder.WinPath().c_str())) << "already running";
    EXPECT_NE(StoreInternal_ContextInit(&slot).userStats, nullptr);
}

TEST_F(LocalStoreTest, CrashReportGoesBesideTheStatistics)
{
    StoreAPI_SetMiniDumpComment("Minidump comment: StoreExample.exe\n");
    StoreAPI_WriteMiniDump(0xC0000005, nullptr, 7);
    std::string report = folder.Read(FileName("store_%08x_crash.vdf"));
    EXPECT_EQ(report.rfind("store report: code 0xc0000005 build 0x00000007\n", 0), 0u) << report;
    EXPECT_NE(report.find("Minidump comment: StoreExample.exe\n"), std::string::npos);
    EXPECT_NE(report.find("frames:"), std::string::npos);
}

} // namespace

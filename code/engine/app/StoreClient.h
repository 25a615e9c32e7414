#pragma once
// The program's one object over the game-store library: it keeps the table of the product's achievements,
// unlocks each at most once per run, reports progress, forwards statistic reads and writes, and answers
// the store's two callbacks (statistics received, achievement stored).
//
// Every operation is a static call on the process's client and does nothing (reads give 0, false or
// null) while there is none; those that reach the store's statistics interface also do nothing without
// it. All of it runs on the main thread, the callbacks inside RunCallbacks.
//
// Unlocks and progress reports that arrive before the table has been filled (the statistics have not
// arrived yet, or their request failed) are kept and applied once it is filled, so the game never loses
// an achievement to the store's timing.
#include <cstdint>
#include <functional>

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "platform/store/StoreApi.h"

struct AchievementEntry {
    String key;
    uint8_t achieved = 0;
    float globalAchievedPercent = 0;
    String displayName;
    String description;
};

class AchievementsHelper;

class StoreClient {
public:
    using AchievementsChangedFunction = std::function<void()>;

    // Creates the process's client over the library's interfaces (the store library must be running for
    // its callbacks to arrive): reads the game id, registers both callbacks, requests the statistics and
    // installs the overall-achievement check for appName. Also lets the game-language choice ask the store.
    // Null when a client exists already.
    static StoreClient* Create(const StoreContext& context, const char* appName);
    // Shuts the library down, unregisters the callbacks and deletes the client and its helper.
    static void Shutdown();
    static StoreClient* Instance();

    static void UnlockAchievement(const char* key);
    static void IndicateProgress(const char* key, uint32_t current, uint32_t maximum);
    static bool IsAchievementUnlocked(const char* key);
    static void SetAchievementsChangedFunction(AchievementsChangedFunction function);
    // False when there is no client or statistics interface, or the store refuses the call.
    static bool GetStat(const char* name, int32_t& value);
    static bool GetStat(const char* name, float& value);
    static bool SetStat(const char* name, int32_t value);
    static bool SetStat(const char* name, float value);
    static bool StoreStats();
    // The store's name of the game's language; null without a client.
    static const char* GetCurrentGameLanguage();
    static void RunCallbacks();

    const Array<AchievementEntry>& Achievements() const { return table; }
    uint64_t GameId() const { return gameId; }

private:
    struct PendingProgress {
        String key;
        uint32_t current;
        uint32_t maximum;
    };

    explicit StoreClient(const StoreContext& context);
    ~StoreClient();

    void OnUserStatsReceived(StoreUserStatsReceived* payload);
    void OnAchievementStored(StoreUserAchievementStored* payload);
    void Unlock(const char* key);
    void Progress(const char* key, uint32_t current, uint32_t maximum);
    void FillTable();
    void ApplyPending();
    void RunAchievementsChanged();

    Array<AchievementEntry> table;
    bool tableFilled = false;
    Array<String> pendingUnlocks;
    Array<PendingProgress> pendingProgress;
    uint64_t gameId = 0;
    IStoreUser* user = nullptr;
    IStoreUserStats* userStats = nullptr;
    IStoreApps* apps = nullptr;
    StoreMemberCallback<StoreClient, StoreUserStatsReceived> statsReceived;
    StoreMemberCallback<StoreClient, StoreUserAchievementStored> achievementStored;
    AchievementsChangedFunction achievementsChanged;
    AchievementsHelper* helper = nullptr;
};

// The interfaces of the local store library over the product listing and the user's values.
#include <unistd.h>

#include <cstring>
#include <ctime>

#include "platform/store/LocalStoreState.h"

namespace {

constexpr uint64_t kLocalAccountBase = 0x0110000100000000ull;

// The statistics calls work once the values have been requested and the user's file could be read.
bool StatsOpen()
{
    const LocalStoreState& state = LocalStore();
    return state.run != 0 && state.statsRequested && state.loadResult != StoreFileResult::Unreadable &&
           state.loadResult != StoreFileResult::Malformed;
}

void QueueAchievementStored(const char* key, uint32_t current, uint32_t maximum)
{
    StoreUserAchievementStored payload{};
    payload.gameId = LocalStoreGameId();
    strncpy(payload.achievementName, key, sizeof payload.achievementName - 1);
    payload.currentProgress = current;
    payload.maxProgress = maximum;
    StoreInternal_QueueCallback(kStoreUserAchievementStoredId, &payload, sizeof payload);
}

class LocalUser final : public IStoreUser {
public:
    uint64_t GetStoreID() override { return kLocalAccountBase | uint32_t(getuid()); }
};

class LocalUserStats final : public IStoreUserStats {
public:
    bool RequestCurrentStats() override
    {
        LocalStoreState& state = LocalStore();
        if (state.run == 0)
            return false;
        state.statsRequested = true;
        StoreUserStatsReceived payload{};
        payload.gameId = LocalStoreGameId();
        payload.result = StatsOpen() ? kStoreResultOK : kStoreResultFail;
        payload.userId = LocalUser().GetStoreID();
        if (payload.result != kStoreResultOK)
            LocalStoreWarn("local store: the user's statistics file cannot be read; it is left untouched\n");
        StoreInternal_QueueCallback(kStoreUserStatsReceivedId, &payload, sizeof payload);
        return true;
    }

    bool GetStat(const char* name, int32_t* value) override
    {
        const StoreUserValues::Stat* stat = Find(name, StoreStatType::Int);
        if (stat == nullptr || value == nullptr)
            return false;
        *value = stat->intValue;
        return true;
    }

    bool GetStat(const char* name, float* value) override
    {
        const StoreUserValues::Stat* stat = Find(name, StoreStatType::Float);
        if (stat == nullptr || value == nullptr)
            return false;
        *value = stat->floatValue;
        return true;
    }

    bool SetStat(const char* name, int32_t value) override
    {
        StoreUserValues::Stat* stat = Find(name, StoreStatType::Int);
        if (stat == nullptr)
            return false;
        stat->intValue = value;
        return true;
    }

    bool SetStat(const char* name, float value) override
    {
        StoreUserValues::Stat* stat = Find(name, StoreStatType::Float);
        if (stat == nullptr)
            return false;
        stat->floatValue = value;
        return true;
    }

    bool GetAchievement(const char* name, bool* achieved) override
    {
        if (!StatsOpen() || achieved == nullptr || LocalStoreFindAchievement(name) == nullptr)
            return false;
        *achieved = LocalStore().values.achieved.count(name) != 0;
        return true;
    }

    bool SetAchievement(const char* name) override
    {
        if (!StatsOpen() || LocalStoreFindAchievement(name) == nullptr)
            return false;
        LocalStoreState& state = LocalStore();
        if (state.values.achieved.emplace(name, int64_t(time(nullptr))).second)
            state.unlockedSinceStore.emplace_back(name);
        return true;
    }

    bool StoreStats() override
    {
        if (!StatsOpen())
            return false;
        LocalStoreState& state = LocalStore();
        if (!WriteStoreUserFile(state.userFilePath, state.values)) {
            LocalStoreWarn("local store: the user's statistics file cannot be written\n");
            return false;
        }
        for (const std::string& key : state.unlockedSinceStore)
            QueueAchievementStored(key.c_str(), 0, 0);
        state.unlockedSinceStore.clear();
        return true;
    }

    bool IndicateAchievementProgress(const char* name, uint32_t current, uint32_t maximum) override
    {
        if (!StatsOpen() || LocalStoreFindAchievement(name) == nullptr || LocalStore().values.achieved.count(name))
            return false;
        QueueAchievementStored(name, current, maximum);
        return true;
    }

    uint32_t GetNumAchievements() override { return StatsOpen() ? LocalStore().product->achievementCount : 0; }

    const char* GetAchievementName(uint32_t index) override
    {
        if (!StatsOpen() || index >= LocalStore().product->achievementCount)
            return "";
        return LocalStore().product->achievements[index].key;
    }

    const char* GetAchievementDisplayAttribute(const char* name, const char* key) override
    {
        const StoreAchievementInfo* info = StatsOpen() && key ? LocalStoreFindAchievement(name) : nullptr;
        if (info == nullptr)
            return "";
        if (strcmp(key, "name") == 0)
            return info->displayName;
        if (strcmp(key, "desc") == 0)
            return info->description;
        return "";
    }

    bool GetAchievementAchievedPercent(const char* name, float* percent) override
    {
        const StoreAchievementInfo* info = StatsOpen() ? LocalStoreFindAchievement(name) : nullptr;
        if (info == nullptr || percent == nullptr)
            return false;
        *percent = info->globalAchievedPercent;
        return true;
    }

private:
    // The user's value of a listed statistic of that type; a listed statistic never set reads as 0.
    static StoreUserValues::Stat* Find(const char* name, StoreStatType type)
    {
        const StoreStatInfo* info = StatsOpen() ? LocalStoreFindStat(name) : nullptr;
        if (info == nullptr || info->type != type)
            return nullptr;
        StoreUserValues::Stat& stat = LocalStore().values.stats[name];
        if (stat.isFloat != (type == StoreStatType::Float))
            stat = StoreUserValues::Stat{type == StoreStatType::Float, 0, 0};
        return &stat;
    }
};

class LocalApps final : public IStoreApps {
public:
    // The file's setting once it has been read; the store's default otherwise.
    const char* GetCurrentGameLanguage() override { return LocalStore().values.language.c_str(); }
};

class LocalUtils final : public IStoreUtils {
public:
    uint32_t GetAppID() override { return LocalStore().product ? LocalStore().product->appId : 0; }
};

class LocalClient final : public IStoreClient {
public:
    void SetWarningMessageHook(StoreWarningMessageHook hook) override { LocalStore().warningHook = hook; }
};

LocalUser userInterface;
LocalUserStats userStatsInterface;
LocalApps appsInterface;
LocalUtils utilsInterface;
LocalClient clientInterface;

} // namespace

const StoreAchievementInfo* LocalStoreFindAchievement(const char* key)
{
    const StoreProduct* product = LocalStore().product;
    if (product == nullptr || key == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < product->achievementCount; ++i) {
        if (strcmp(product->achievements[i].key, key) == 0)
            return &product->achievements[i];
    }
    return nullptr;
}

const StoreStatInfo* LocalStoreFindStat(const char* name)
{
    const StoreProduct* product = LocalStore().product;
    if (product == nullptr || name == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < product->statCount; ++i) {
        if (strcmp(product->stats[i].name, name) == 0)
            return &product->stats[i];
    }
    return nullptr;
}

IStoreUser* LocalStoreUserInterface()
{
    return &userInterface;
}

IStoreUserStats* LocalStoreUserStatsInterface()
{
    return &userStatsInterface;
}

IStoreApps* LocalStoreAppsInterface()
{
    return &appsInterface;
}

IStoreUtils* LocalStoreUtilsInterface()
{
    return &utilsInterface;
}

IStoreClient* LocalStoreClientInterface()
{
    return &clientInterface;
}

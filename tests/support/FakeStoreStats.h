/*
 * Answers statistics and achievement calls from public tables that the test fills first, and
 * records achievement unlocks, progress reports and store requests for later checks. Integer reads
 * and writes succeed only for names already in the tables; nothing is added on demand. Unlocking
 * changes the table at once, without waiting for StoreStats, which only counts its calls.
 */
#pragma once
// A store statistics interface for the store client's tests: a table of achievements and integer
// statistics in memory, and a log of the calls that reach the store. RequestCurrentStats queues the
// statistics-received callback through the running store library (so it arrives in RunCallbacks), with
// the game id and result the test chooses.
#include <map>
#include <string>
#include <vector>

#include "platform/store/StoreApi.h"

class FakeStoreStats final : public IStoreUserStats {
public:
    struct Achievement {
        std::string key;
        bool achieved = false;
    };
    struct Progress {
        std::string key;
        uint32_t current;
        uint32_t maximum;
        bool operator==(const Progress&) const = default;
    };

    std::vector<Achievement> achievements;
    std::map<std::string, int32_t> stats;
    uint64_t answerGameId = 0;
    int32_t answerResult = kStoreResultOK;

    std::vector<std::string> setAchievementCalls;
    int storeStatsCalls = 0;
    std::vector<Progress> progressCalls;

    // The answer fields are copied into the payload here, so they must be set before the request;
    // changing them afterwards does not affect a callback already queued. The return value is true
    // even when answerResult is a failure.
    bool RequestCurrentStats() override
    {
        StoreUserStatsReceived payload{};
        payload.gameId = answerGameId;
        payload.result = answerResult;
        StoreInternal_QueueCallback(kStoreUserStatsReceivedId, &payload, sizeof payload);
        return true;
    }
    // An unknown name returns false and leaves the output untouched.
    bool GetStat(const char* name, int32_t* value) override
    {
        auto it = stats.find(name);
        if (it == stats.end())
            return false;
        *value = it->second;
        return true;
    }
    // The float overloads always refuse, since the table holds integers only.
    bool GetStat(const char*, float*) override { return false; }
    // Assigns through the found entry rather than with operator[], which would create a missing
    // statistic and hide a misspelt name.
    bool SetStat(const char* name, int32_t value) override
    {
        auto it = stats.find(name);
        if (it == stats.end())
            return false;
        it->second = value;
        return true;
    }
    bool SetStat(const char*, float) override { return false; }
    bool GetAchievement(const char* name, bool* achieved) override
    {
        Achievement* entry = Find(name);
        if (entry == nullptr)
            return false;
        *achieved = entry->achieved;
        return true;
    }
    // Logged before the lookup, so attempts on unknown names and repeated unlocks show up too.
    bool SetAchievement(const char* name) override
    {
        setAchievementCalls.emplace_back(name);
        Achievement* entry = Find(name);
        if (entry == nullptr)
            return false;
        entry->achieved = true;
        return true;
    }
    bool StoreStats() override
    {
        ++storeStatsCalls;
        return true;
    }
    // Records the numbers without checking the name or touching the achieved flag, even when
    // current equals maximum.
    bool IndicateAchievementProgress(const char* name, uint32_t current, uint32_t maximum) override
    {
        progressCalls.push_back({name, current, maximum});
        return true;
    }
    uint32_t GetNumAchievements() override { return uint32_t(achievements.size()); }
    // The pointer belongs to the table entry and goes stale if the achievements vector grows or
    // the key changes. An index past the end gives an empty string.
    const char* GetAchievementName(uint32_t index) override
    {
        return index < achievements.size() ? achievements[index].key.c_str() : "";
    }
    // The achievement name is ignored, and any key other than "name" gets the description.
    const char* GetAchievementDisplayAttribute(const char*, const char* key) override
    {
        return std::string(key) == "name" ? "A name" : "A description";
    }
    bool GetAchievementAchievedPercent(const char*, float* percent) override
    {
        *percent = 50.0f;
        return true;
    }

private:
    // Returns the first match, so a later duplicate key is never reached. The pointer is valid
    // only until the vector reallocates.
    Achievement* Find(const char* name)
    {
        for (Achievement& entry : achievements) {
            if (entry.key == name)
                return &entry;
        }
        return nullptr;
    }
};

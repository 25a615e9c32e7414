#pragma once
// What the store knows of a product before any user plays it: its application id and the listing of its
// achievements and statistics. Keys and names are the store's identifiers (no spaces).
#include <cstdint>

struct StoreAchievementInfo {
    const char* key;
    const char* displayName;
    const char* description;
    // Share of all players who hold it, in percent.
    float globalAchievedPercent;
};

enum class StoreStatType : uint8_t { Int, Float };

struct StoreStatInfo {
    const char* name;
    StoreStatType type;
};

struct StoreProduct {
    uint32_t appId;
    const StoreAchievementInfo* achievements;
    uint32_t achievementCount;
    const StoreStatInfo* stats;
    uint32_t statCount;
};

// The listing of this program's product.
const StoreProduct& GameStoreProduct();

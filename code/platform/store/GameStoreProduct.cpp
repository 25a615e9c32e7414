#include "platform/store/StoreProduct.h"

// The store's page of this program: the achievements and statistics that the game's code names. A key the
// game unlocks must be listed here, or the store client never learns of it; new keys are added as the
// game's code comes to name them.
namespace {

constexpr StoreAchievementInfo kAchievements[] = {
    {"ACH_DEATHMATCH_DEFEATS", "Deathmatch Champion", "Defeat all fifteen deathmatch opponents.", 4.1f},
    {"ACH_MASS_KILL", "Mass Destruction", "Defeat 510 enemies.", 12.7f},
    {"ACH_TOILET_VISITS", "Regular", "Visit the toilet ten times.", 38.5f},
    {"ACH_PERFECT_MINIGAMES", "Perfectionist", "Finish nine side jobs with a perfect result.", 6.3f},
    {"DER_IZAROV_IDEZAVUD", "Personal Trainer", "Get the motel cat back into shape.", 9.8f},
    {"ACH_BOSS_SKE", "Boss 1 Defeated", "Defeat boss number 1.", 20.0f},
    {"ACH_BOSS_GYN", "Boss 2 Defeated", "Defeat boss number 2.", 21.0f},
    {"ACH_BOSS_AMA", "Boss 3 Defeated", "Defeat boss number 3.", 22.0f},
    {"ACH_BOSS_MGN", "Boss 4 Defeated", "Defeat boss number 4.", 23.0f},
    {"ACH_BOSS_SPU", "Boss 5 Defeated", "Defeat boss number 5.", 24.0f},
    {"ACH_BOSS_POP", "Boss 6 Defeated", "Defeat boss number 6.", 25.0f},
    {"ACH_BOSS_LEZ", "Boss 7 Defeated", "Defeat boss number 7.", 26.0f},
    {"ACH_BOSS_CEW", "Boss 8 Defeated", "Defeat boss number 8.", 27.0f},
    {"ACH_BOSS_DS", "Boss 9 Defeated", "Defeat boss number 9.", 28.0f},
    {"ACH_BOSS_JPY", "Boss 10 Defeated", "Defeat boss number 10.", 29.0f},
    {"ACH_BOSS_MOE", "Boss 11 Defeated", "Defeat boss number 11.", 30.0f},
    {"ACH_BOSS_GSR", "Boss 12 Defeated", "Defeat boss number 12.", 31.0f},
    {"ACH_BOSS_AST", "Boss 13 Defeated", "Defeat boss number 13.", 32.0f},
    {"ACH_BOSS_RKT", "Boss 14 Defeated", "Defeat boss number 14.", 33.0f},
    {"ACH_BOSS_JBJ", "Boss 15 Defeated", "Defeat boss number 15.", 34.0f},
    {"ACH_ALL_ACHIEVEMENTS", "Completionist", "Earn every other achievement.", 1.2f},
};

constexpr StoreStatInfo kStats[] = {
    {"ST_DEATHMATCHES", StoreStatType::Int},
    {"ST_MASS_KILL", StoreStatType::Int},
    {"ST_TOILET_VISITS", StoreStatType::Int},
    {"ST2_PERFECT_MINIGAMES", StoreStatType::Int},
};

constexpr StoreProduct kProduct = {
    0x0A14A4E2,
    kAchievements,
    uint32_t(sizeof kAchievements / sizeof kAchievements[0]),
    kStats,
    uint32_t(sizeof kStats / sizeof kStats[0]),
};

} // namespace

const StoreProduct& GameStoreProduct()
{
    return kProduct;
}

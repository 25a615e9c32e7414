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

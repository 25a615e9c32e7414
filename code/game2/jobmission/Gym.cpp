/*
 * Works out both training levels from the event bits and decides from them whether the gym has any
 * training to offer. Levels are not cached: each query walks its chain again, so a raise shows in
 * the next call. Offers go from the shop table through the main mission test and are then matched
 * against the current levels.
 */
#include "game2/jobmission/Gym.h"

#include <cstdio>
#include <cstring>

#include "game2/menu/WmItemData.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

int32_t ChainLevel(const int32_t (&chain)[Gym::kChainLength])
{
    // With bits 900 and 899 set and 898 clear, the muscle level is 2, even if 897 is set.
    int32_t level = 0;
    while (level < Gym::kChainLength && EventBits::Check(chain[level]))
        ++level;
    return level;
}

} // namespace

int32_t Gym::GetMuscleLevel()
{
    return ChainLevel(kMuscleChain);
}

int32_t Gym::GetStaminaLevel()
{
    return ChainLevel(kStaminaChain);
}

int32_t Gym::GetLevel(int32_t stat)
{
    return stat == kMuscle ? GetMuscleLevel() : GetStaminaLevel();
}

void Gym::RaiseLevel(int32_t stat)
{
    // The level doubles as the index of the first clear bit, so the check below also keeps the
    // index inside the seven entries.
    const int32_t level = GetLevel(stat);
    if (level < kMaxLevel)
        EventBits::Set((stat == kMuscle ? kMuscleChain : kStaminaChain)[level]);
}

bool Gym::AllTrained()
{
    return GetMuscleLevel() == kMaxLevel && GetStaminaLevel() == kMaxLevel;
}

bool Gym::ReadOffers(RslTable* shopData, int32_t language, GymOffer out[kOfferCount])
{
    const WmItemData data = FindWmItemData(shopData, language);
    // Records are gathered here first, so a failed read leaves the caller's array untouched.
    WmItemRecord records[kOfferCount];
    for (int32_t i = 0; i < kOfferCount; ++i)
        if (!data.Read(kOfferOffset, i, &records[i]))
            return false;
    for (int32_t i = 0; i < kOfferCount; ++i) {
        static_assert(sizeof out[i].text == sizeof records[i].name);
        std::memcpy(out[i].text, records[i].name, sizeof out[i].text);
        out[i].itemCode = records[i].code;
        out[i].price = records[i].price;
        out[i].missionBound = records[i].availability;
    }
    return true;
}

bool Gym::OnOffer(const GymOffer& offer)
{
    const YbGameTask* main = MainTask::current;
    const bool allItems =
        main != nullptr && main->progress != nullptr && main->progress->bytes[GameProgressRecord::kMissionZeroMark] != 0;
    // A bound of 3 still passes during main mission 3 but not during 4.
    return allItems || offer.missionBound >= GetMainMissionIndex();
}

bool Gym::CannotAffordTraining(const GymOffer* offers, bool offersRead)
{
    if (AllTrained())
        return false;
    if (!offersRead)
        return true;
    // Ordered to match the Stat values, because OfferStat indexes this array.
    const int32_t levels[2] = {GetStaminaLevel(), GetMuscleLevel()};
    for (int32_t i = 0; i < kOfferCount; ++i) {
        // Offer 5 is muscle (5 % 2 = 1) at level 2 (5 / 2). Offer levels end at 6, so a stat at 7
        // matches none.
        if (OnOffer(offers[i]) && levels[OfferStat(i)] == OfferLevel(i))
            return false;
    }
    return true;
}

bool Gym::CannotAffordTraining()
{
    if (AllTrained())
        return false;
    GymOffer offers[kOfferCount];
    StageManager* stage = StageManager::Instance();
    RslTable* shop = stage != nullptr ? stage->FindResourceEntry("SHOP_DATA") : nullptr;
    const bool read = ReadOffers(shop, GameSystem.gameLanguage, offers);
    // The gym stage always carries its offers; a stage without them has nothing to train.
    if (!read)
        std::fprintf(stderr, "gym: the stage has no readable training offers (\"SHOP_DATA\"); none is offered\n");
    // After a failed read the array holds no values; the flag keeps the test from looking at it.
    return CannotAffordTraining(offers, read);
}

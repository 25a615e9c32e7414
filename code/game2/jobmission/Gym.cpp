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
    int32_t level = 0;
    while (level < Gym::kChainLength && EventBits::Check(chain[level]))
        ++level;
    return level;
}

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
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
    const int32_t level = GetLevel(stat);
    if (level < kMaxLevel)
        EventBits::Set((stat == kMuscle ? kMuscleChain : kStaminaChain)[level]);
}

bool Gym::AllTrained()
{
    return GetMuscleLevel() == kMaxLevel && GetStaminaLevel() == kMaxLevel;
}

const char* Gym::LanguageItem(int32_t language)
{
    switch (language) {
    case 0:
        return "JP";
    case 2:
        return "GR";
    case 3:
        return "FR";
    case 4:
        return "SP";
    case 5:
        return "IT";
    case 6:
        return "CS";
    case 7:
        return "CT";
    default:
        return "US";
    }
}

bool Gym::ReadOffers(RslTable* shopData, int32_t language, GymOffer out[kOfferCount])
{
    RslTable* items = shopData != nullptr ? OpenTableOrItem(shopData, LanguageItem(language)) : nullptr;
    const int32_t index = items != nullptr ? items->IndexOfItem("ITEM_DATA") : -1;
    const auto* data = index >= 0 ? static_cast<const uint8_t*>(items->GetItemData(index)) : nullptr;
    if (data == nullptr || items->GetItemSize(index) < kOfferOffset + kOfferCount * kOfferSize)
        return false;
    for (int32_t i = 0; i < kOfferCount; ++i) {
        const uint8_t* record = data + kOfferOffset + uint32_t(i) * kOfferSize;
        GymOffer& offer = out[i];
        std::memcpy(offer.text, record, 20);
        offer.text[20] = 0;
        offer.itemCode = BigEndian32(record + 20);
        offer.price = int32_t(BigEndian32(record + 24));
        offer.missionBound = int32_t(BigEndian32(record + 28));
    }
    return true;
}

bool Gym::OnOffer(const GymOffer& offer)
{
    const YbGameTask* main = MainTask::current;
    const bool allItems =
        main != nullptr && main->progress != nullptr && main->progress->bytes[GameProgressRecord::kMissionZeroMark] != 0;
    return allItems || offer.missionBound >= GetMainMissionIndex();
}

bool Gym::CannotAffordTraining(const GymOffer* offers, bool offersRead)
{
    if (AllTrained())
        return false;
    if (!offersRead)
        return true;
    const int32_t levels[2] = {GetStaminaLevel(), GetMuscleLevel()};
    for (int32_t i = 0; i < kOfferCount; ++i) {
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
    return CannotAffordTraining(offers, read);
}

// Fuzz target of the gym's training offers as the trainer reads them from a stage's shop data: any bytes
// as the "SHOP_DATA" table, each language item opened as a table of its own, then its "ITEM_DATA" records.
// An accepted table must give ended record texts; a refused one must read nothing.
#include <cstdint>
#include <cstring>

#include "FuzzInput.h"
#include "game2/jobmission/Gym.h"
#include "libsrc2/ravav/data/RslTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy buffer(data, size);
    if (buffer.bytes() == nullptr)
        return 0;
    RslTable* shop = RslTable::Open(buffer.bytes(), buffer.size());
    for (int32_t language = -1; language <= 8; ++language) {
        GymOffer offers[Gym::kOfferCount];
        std::memset(offers, 0x5A, sizeof offers);
        const bool read = Gym::ReadOffers(shop, language, offers);
        for (const GymOffer& offer : offers) {
            if (read && std::memchr(offer.text, 0, sizeof offer.text) == nullptr)
                __builtin_trap();
            if (!read && offer.price != 0x5A5A5A5A)
                __builtin_trap();
        }
        // Without a MAIN task every level is 0: the answer only depends on the offers.
        Gym::CannotAffordTraining(offers, read);
    }
    return 0;
}

// Fuzz target of the town menus' item records as they read them from a stage's shop data: any bytes as the
// "SHOP_DATA" table, each language's part found, then every 32-byte record of the "ITEM_DATA" block from
// the start, from the magazines' place, the shop's seven category places, the television's entries and the
// gym's trainings. A record is read only where it lies wholly inside the block, and its name is always ended.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "FuzzInput.h"
#include "game2/menu/WmItemData.h"
#include "libsrc2/ravav/data/RslTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy buffer(data, size);
    if (buffer.bytes() == nullptr)
        return 0;
    RslTable* shop = RslTable::Open(buffer.bytes(), buffer.size());
    for (int32_t language = -1; language <= 8; ++language) {
        const WmItemData items = FindWmItemData(shop, language);
        for (uint32_t start : {0u, 17312u, 1u, 2080u, 448u, 1120u, 128u, 1760u, 1440u, 800u, 5728u, 19968u}) {
            for (int32_t i = 0;; ++i) {
                WmItemRecord record;
                const bool read = items.Read(start, i, &record);
                const uint64_t end = uint64_t(start) + uint64_t(i + 1) * WmItemRecord::kSize;
                if (read != (items.bytes != nullptr && end <= items.size))
                    __builtin_trap();
                if (!read)
                    break;
                if (std::memchr(record.name, 0, sizeof record.name) == nullptr)
                    __builtin_trap();
            }
        }
    }
    return 0;
}

#pragma once
// Builds a stage's shop data ("SHOP_DATA") for tests: one item per language code ("JP", "US", ...), each a
// big-endian resource list of its own holding "ITEM_DATA", the shop's 32-byte big-endian item records
// {text (20 bytes), item code, price, mission bound}. The gym's records start 19968 bytes in.
#include <string>
#include <vector>

#include "support/ByteImage.h"
#include "support/ravav/RslWriter.h"

struct ShopRecord {
    std::string text;
    uint32_t itemCode = 0;
    int32_t price = 0;
    int32_t missionBound = 15;
};

struct ShopDataWriter {
    static constexpr size_t kGymRecords = 19968;

    // The item table with the records from byte at; size bytes in all (at least up to the last record).
    static Bytes ItemData(const std::vector<ShopRecord>& records, size_t at = kGymRecords, size_t size = 0)
    {
        Bytes out(size != 0 ? size : at + 32 * records.size(), 0);
        for (size_t i = 0; i < records.size(); ++i)
            if (!PutRecord(out, at + 32 * i, records[i]))
                break;
        return out;
    }
    // One record at byte at of an item table; false, writing nothing, when it does not fit.
    static bool PutRecord(Bytes& out, size_t at, const ShopRecord& record)
    {
        if (at + 32 > out.size())
            return false;
        for (size_t c = 0; c < record.text.size() && c < 20; ++c)
            out[at + c] = uint8_t(record.text[c]);
        PutU32(out, at + 20, record.itemCode, true);
        PutU32(out, at + 24, uint32_t(record.price), true);
        PutU32(out, at + 28, uint32_t(record.missionBound), true);
        return true;
    }
    // The 14 gym records, record i bound to missionBound(i).
    template <typename Bound>
    static std::vector<ShopRecord> GymRecords(Bound missionBound)
    {
        std::vector<ShopRecord> records;
        for (int i = 0; i < 14; ++i)
            records.push_back(
                {"TRAINING " + std::to_string(i), uint32_t(24176 + i), 1000 * (i / 2 + 1), missionBound(i)});
        return records;
    }
    // The shop data as the town menus read it: the language item, whose first item is the table that
    // holds "ITEM_DATA".
    static Bytes MenuShopData(const std::string& code, const Bytes& itemData)
    {
        RslWriter inner;
        inner.Item("ITEM_DATA", itemData);
        return RslWriter().Item(code, RslWriter().Item("DATA", inner.Build(true)).Build(true)).Build(true);
    }
    // A stage's "SHOP_DATA" table as the town menus read it: the six shop languages' items, each holding
    // itemData as MenuShopData does.
    static RslWriter MenuShopTable(const Bytes& itemData)
    {
        RslWriter shop;
        for (const char* code : {"JP", "US", "GR", "FR", "SP", "IT"}) {
            RslWriter inner;
            inner.Item("ITEM_DATA", itemData);
            shop.Item(code, RslWriter().Item("DATA", inner.Build(true)).Build(true));
        }
        return shop;
    }
    // The shop data with one language item per code, each holding itemData.
    static Bytes ShopData(const std::vector<std::string>& codes, const Bytes& itemData)
    {
        RslWriter shop;
        for (const std::string& code : codes)
            shop.Item(code, RslWriter().Item("ITEM_DATA", itemData).Build(true));
        return shop.Build(true);
    }
};

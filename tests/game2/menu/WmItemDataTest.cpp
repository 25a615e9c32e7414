// The menus' item records: found through the stage's shop data by language, read field by field from the
// big-endian block only where they fit, names held to 20 bytes, and the availability rule.
#include <gtest/gtest.h>

#include "game2/menu/WmItemData.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/FakeWmMenuWorld.h"
#include "support/game2/ShopDataWriter.h"

namespace {

// The shop data as the menus read it: a language item whose first item is the table holding "ITEM_DATA".
Bytes MenuShopData(const std::string& code, const Bytes& itemData)
{
    // Nested from the inside out: the records end up under ITEM_DATA, inside DATA, inside the
    // language's part.
    RslWriter inner;
    inner.Item("ITEM_DATA", itemData);
    return RslWriter().Item(code, RslWriter().Item("DATA", inner.Build(true)).Build(true)).Build(true);
}

TEST(WmItemData, FindsTheLanguagesRecordsAndReadsOnlyRecordsThatLieInsideTheBlock)
{
    // 64 bytes before the records, two records of 32 bytes, and 16 bytes more, too few for a
    // third: 144 in all.
    const Bytes items = ShopDataWriter::ItemData({{"JACKET", 0x1234, 500, 3}, {"BOOTS", 0x22, -1, -1}}, 64, 64 + 32 * 2 + 16);
    Bytes shop = MenuShopData("GR", items);
    RslTable* table = RslTable::Open(shop.data(), uint32_t(shop.size()));
    ASSERT_NE(table, nullptr);

    EXPECT_TRUE(FindWmItemData(table, 1).Empty()) << "English is not in this data";
    const WmItemData data = FindWmItemData(table, 2);
    // The whole block comes back, with the 64 bytes before the records, so the offsets given to
    // Read count from its start.
    ASSERT_EQ(data.size, items.size());

    WmItemRecord record;
    ASSERT_TRUE(data.Read(64, 0, &record));
    EXPECT_STREQ(record.name, "JACKET");
    EXPECT_EQ(record.code, 0x1234u);
    EXPECT_EQ(record.price, 500);
    EXPECT_EQ(record.availability, 3);
    ASSERT_TRUE(data.Read(64, 1, &record));
    EXPECT_EQ(record.price, -1);

    struct Case {
        uint32_t offset;
        int32_t index;
        bool read;
    };
    // With 144 bytes, a record at 112 ends exactly at the end and is read, while one at 113 would
    // end at 145. In 32-bit arithmetic 0xFFFFFFF0 plus 32 wraps to 16, and index 0x7FFFFFFF from
    // 64 wraps to offset 32, so bounds checked that way would let both through. Index -1 also
    // lands on 32, inside the block, and must still be refused.
    for (const Case& c : {Case{64, 2, false} /* 16 bytes left */, Case{uint32_t(items.size()) - 32, 0, true},
                          Case{uint32_t(items.size()) - 31, 0, false}, Case{0xFFFFFFF0u, 0, false},
                          Case{64, 0x7FFFFFFF, false}, Case{64, -1, false}}) {
        WmItemRecord untouched;
        untouched.price = 77;
        EXPECT_EQ(data.Read(c.offset, c.index, &untouched), c.read) << c.offset << " " << c.index;
        if (!c.read) {
            // A refused read leaves the caller's record as it was, so the 77 set beforehand
            // survives.
            EXPECT_EQ(untouched.price, 77);
        }
    }
}

// One reader for every nesting the shop data comes in, and for languages the data has no part for.
TEST(WmItemData, TheItemsAreFoundInEitherNestingAndInTheEnglishPartForAMissingLanguage)
{
    const Bytes items = ShopDataWriter::ItemData({{"CAP", 0x31, 70, 1}}, 0, 32);
    const Bytes direct = RslWriter().Item("ITEM_DATA", items).Build(true);
    struct Case {
        const char* what;
        Bytes shop;
        int32_t language;
        bool found;
    };
    // Language 6 looks for CS and 3 for FR. In the third case CS is absent and US is used instead;
    // in the last only JP is present, which is no fallback, so nothing is found.
    const Case cases[] = {
        {"the language part holds the items", RslWriter().Item("CS", direct).Build(true), 6, true},
        {"its first entry holds them", MenuShopData("CT", items), 7, true},
        {"no part for the language: the English one", MenuShopData("US", items), 6, true},
        {"no English part either", MenuShopData("JP", items), 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases are const, so the table is opened over a copy that lives until the reads are
        // done.
        Bytes shop = c.shop;
        RslTable* table = RslTable::Open(shop.data(), uint32_t(shop.size()));
        ASSERT_NE(table, nullptr);
        const WmItemData data = FindWmItemData(table, c.language);
        WmItemRecord record;
        // Where no items are found, the read at offset 0 fails as well, so this one check covers
        // the search and the read.
        EXPECT_EQ(data.Read(0, 0, &record), c.found);
        if (c.found) {
            EXPECT_STREQ(record.name, "CAP");
            EXPECT_EQ(record.price, 70);
        }
    }
}

TEST(WmItemData, ANameThatFillsItsTwentyBytesIsEndedAndTheLanguageCodesFallBackToEnglish)
{
    // Every byte is 'A', so the name holds no zero of its own. The comparison gets exactly 20
    // characters only if the reader ends the name after them.
    Bytes items(32, 'A');
    const WmItemData data{items.data(), uint32_t(items.size())};
    WmItemRecord record;
    ASSERT_TRUE(data.ReadAt(0, &record));
    EXPECT_EQ(std::string(record.name), std::string(20, 'A'));

    // -1 lies outside the codes 0 to 7 and gives US.
    const std::pair<int32_t, const char*> codes[] = {{0, "JP"}, {1, "US"}, {2, "GR"}, {3, "FR"}, {4, "SP"},
                                                     {5, "IT"}, {6, "CS"}, {7, "CT"}, {-1, "US"}};
    for (const auto& [language, code] : codes)
        EXPECT_STREQ(WmItemDataLanguage(language), code) << language;
}

TEST(WmItemData, ARecordIsOnOfferUpToItsMissionOrOnceTheGameIsCompleteButNeverAtMinusOne)
{
    FakeWmMenuWorld world;
    struct Case {
        int32_t availability;
        int32_t mission;
        bool complete;
        bool available;
    };
    // A record stays on offer through its own mission: 5 is offered at 5, but at 6 only once the
    // game is complete. The -1 records show why that value needs its own test: at mission -1 a
    // plain comparison would let one through, and a complete game would let the other through.
    for (const Case& c : {Case{5, 5, false, true}, Case{5, 6, false, false}, Case{5, 6, true, true},
                          Case{-1, -1, false, false}, Case{-1, 0, true, false}, Case{0, -1, false, true}}) {
        world.mission = c.mission;
        world.complete = c.complete;
        WmItemRecord record;
        record.availability = c.availability;
        EXPECT_EQ(IsItemRecordAvailable(record, world), c.available)
            << c.availability << " at mission " << c.mission << (c.complete ? " complete" : "");
    }
}

} // namespace

/*
 * Covers two layers: GdPack, which indexes named entries in a byte pack, and GameDataTable, which
 * loads such a pack from a DxArchive and shares its entries by reference count. Packs are stored
 * big-endian, and an entry's words are swapped in place when it is first acquired. A converted
 * mark on each pack entry prevents a second swap, so those marks have to survive releasing the
 * entry and indexing the pack again. The fixture keeps the image, the archive and the single table
 * together, and destroys the table after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "game2/system/data/DxArchive.h"
#include "game2/system/data/GameDataTable.h"
#include "support/DxWriter.h"
#include "support/GdPackWriter.h"

namespace {

Bytes BigEndianWords(std::initializer_list<uint32_t> words)
{
    Bytes out;
    for (uint32_t w : words)
        AppendU32(out, w, true);
    return out;
}

// The data may begin at an odd address, so the word is copied out with memcpy instead of being
// read through a cast pointer.
uint32_t HostWord(const uint8_t* at)
{
    uint32_t v;
    memcpy(&v, at, 4);
    return v;
}

TEST(GdPack, IndexesNamesInWholeWordsAndDataWithoutAlignment)
{
    GdPackWriter w;
    w.Add("abcd", BytesOf("xyz"))           // a 4-character name takes two words; 3 data bytes
        .Add("breakPartData_quietElm.gd", BytesOf("12345"))
        .Add("abcd", BytesOf("second"))    // a duplicate name
        .Add("Case.gd", {});
    Bytes pack = w.Build();
    GdPack index;
    ASSERT_TRUE(index.Index(pack.data(), uint32_t(pack.size())));
    ASSERT_EQ(index.Count(), 4);
    EXPECT_EQ(index.Entry(0)->name, reinterpret_cast<const char*>(pack.data() + 8));
    // The name "abcd" and its zero fill 8 bytes and the size takes 4 more, so after the 8-byte
    // header the data starts at offset 20.
    EXPECT_EQ(index.Entry(0)->data, pack.data() + 8 + 8 + 4);
    EXPECT_EQ(index.Entry(0)->size, 3);
    // The next entry follows the 3 data bytes directly, at an odd address.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(index.Entry(1)->name), pack.data() + 23);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(index.Entry(1)->data), 5), "12345");
    EXPECT_EQ(index.Entry(3)->size, 0);
    // A newly indexed entry is unconverted: its data is still in the stored byte order.
    EXPECT_EQ(index.Entry(0)->converted, 0);

    // Find joins the stem and the suffix and compares with case, so changing the case of either
    // part misses.
    EXPECT_EQ(index.Find("breakPartData_quietElm", ".gd"), index.Entry(1));
    EXPECT_EQ(index.Find("breakpartdata_quietElm", ".gd"), nullptr);
    EXPECT_EQ(index.Find("breakPartData_quietElm", ".GD"), nullptr);
    EXPECT_EQ(index.FindExact("abcd"), index.Entry(0)); // the first of two
    EXPECT_EQ(index.Find("Case", ".gd"), index.Entry(3));
    // A stored name has to match in full; "abc" does not find "abcd".
    EXPECT_EQ(index.FindExact("abc"), nullptr);
    EXPECT_EQ(index.FindExact(nullptr), nullptr);
    // The stem and suffix together make 73 characters, and a name this long must simply give null.
    EXPECT_EQ(index.Find(std::string(70, 'a').c_str(), ".gd"), nullptr);
}

TEST(GdPack, RefusesAPackThatRunsPastItsEnd)
{
    const Bytes good = GdPackWriter().Add("name.gd", BytesOf("data")).Add("x", BytesOf("y")).Build();
    struct Patch {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // The pack really holds two entries, with the first size at offset 16 and its data at 20. A
    // size of 0xFFFFFFFC added to 20 wraps to 16 in 32 bits, which looks like a position inside
    // the pack although the entry runs far past it.
    const Patch patches[] = {
        {"count", 4, 3}, {"huge count", 4, 0xFFFFFFFF}, {"size", 16, 0x100}, {"size wraps", 16, 0xFFFFFFFC}};
    for (const Patch& p : patches) {
        Bytes bad = good;
        PutU32(bad, p.at, p.value, true);
        GdPack index;
        EXPECT_FALSE(index.Index(bad.data(), uint32_t(bad.size()))) << p.what;
        // A refused pack leaves nothing usable behind, not even the entries before the bad one.
        EXPECT_EQ(index.Count(), 0) << p.what;
        EXPECT_EQ(index.FindExact("name.gd"), nullptr);
    }
    Bytes endless = good;
    endless.resize(8 + 4); // a name word with no zero byte, then nothing
    endless[11] = 'n';
    GdPack index;
    EXPECT_FALSE(index.Index(endless.data(), uint32_t(endless.size())));
    // Each shorter prefix of the pack must be refused, including the empty one, so no entry can
    // lose its last bytes unnoticed. The block is allocated at exactly that size to expose a read
    // past it.
    for (size_t size = 0; size < good.size(); ++size) {
        std::unique_ptr<uint8_t[]> exact(new uint8_t[size]);
        memcpy(exact.get(), good.data(), size);
        EXPECT_FALSE(index.Index(exact.get(), uint32_t(size))) << size;
        EXPECT_EQ(index.Count(), 0);
    }
}

TEST(GdPack, AnotherIndexKeepsTheConvertedMarksOfItsFirstEntries)
{
    Bytes three = GdPackWriter().Add("a.gd", BytesOf("1")).Add("b.gd", BytesOf("2")).Add("c.gd", {}).Build();
    Bytes two = GdPackWriter().Add("a.gd", BytesOf("1")).Add("b.gd", BytesOf("2")).Build();
    GdPack index;
    ASSERT_TRUE(index.Index(three.data(), uint32_t(three.size())));
    // The marks are set by hand on the first and last entries, so the unmarked one between them
    // shows that they stay in their places.
    index.Entry(0)->converted = 1;
    index.Entry(2)->converted = 1;

    // Indexed again, the records hold the new addresses and keep their marks.
    Bytes copy = three;
    ASSERT_TRUE(index.Index(copy.data(), uint32_t(copy.size())));
    EXPECT_EQ(index.Entry(0)->data, copy.data() + 20); // after two name words and the size
    EXPECT_EQ(index.Entry(0)->converted, 1);
    // Marks follow the position of an entry and not its name, so they fit only when the same pack
    // is indexed again.
    EXPECT_EQ(index.Entry(1)->converted, 0);
    EXPECT_EQ(index.Entry(2)->converted, 1);

    // A pack that does not hold together gives no entries but keeps the records for the next index.
    Bytes bad = three;
    PutU32(bad, 4, 100, true);
    EXPECT_FALSE(index.Index(bad.data(), uint32_t(bad.size())));
    EXPECT_EQ(index.Count(), 0);
    // While no entries are available, Entry gives null even for index 0.
    EXPECT_EQ(index.Entry(0), nullptr);

    // Fewer entries keep the first ones; more entries start unconverted.
    ASSERT_TRUE(index.Index(two.data(), uint32_t(two.size())));
    ASSERT_EQ(index.Count(), 2);
    // The mark outlived the refused pack in between.
    EXPECT_EQ(index.Entry(0)->converted, 1);
    ASSERT_TRUE(index.Index(three.data(), uint32_t(three.size())));
    ASSERT_EQ(index.Count(), 3);
    EXPECT_EQ(index.Entry(0)->converted, 1);
    // The third entry was marked once, but indexing two entries dropped its record, so it comes
    // back unconverted.
    EXPECT_EQ(index.Entry(2)->converted, 0);
    EXPECT_EQ(index.FindExact("c.gd"), index.Entry(2));
}

TEST(GdPack, SurvivesMutation)
{
    const Bytes good =
        GdPackWriter().Add("aa.gd", BytesOf("123456")).Add("abcdefgh", BytesOf("z")).Add("q", {}).Build();
    std::mt19937 random(23);
    int indexed = 0;
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes = good;
        // Between one and three bytes are overwritten in each round, which can hit the count, a
        // name, a size or the data.
        for (int f = 1 + int(random() % 3); f > 0; --f)
            bytes[random() % bytes.size()] = uint8_t(random());
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        memcpy(exact.get(), bytes.data(), bytes.size());
        GdPack index;
        if (!index.Index(exact.get(), uint32_t(bytes.size())))
            continue;
        ++indexed;
        for (int32_t i = 0; i < index.Count(); ++i) {
            const GdPackEntry* e = index.Entry(i);
            const uint8_t* name = reinterpret_cast<const uint8_t*>(e->name);
            // The name's terminating zero must lie inside the pack too, hence the + 1.
            ASSERT_LE(name + strlen(e->name) + 1, exact.get() + bytes.size());
            ASSERT_LE(e->data + e->size, exact.get() + bytes.size());
        }
    }
    // The bound makes sure that enough damaged packs were accepted for the checks above to mean
    // something.
    EXPECT_GT(indexed, 500);
}

// The pack inside an archive, and the one table made from it.
class GameDataTableTest : public ::testing::Test {
protected:
    // Puts the pack into an archive beside an unrelated file and makes the table from it. The
    // image is a member because the archive and the entries' data use its memory during the test.
    void Build(const GdPackWriter& pack)
    {
        DxWriter dx;
        dx.root.children = {DxWriter::File("other.bin", BytesOf("x")), DxWriter::File("gd_pack.pc", pack.Build())};
        image = dx.Build();
        ASSERT_TRUE(archive.Open(image.data(), uint32_t(image.size())));
        table = GameDataTable::Create(archive);
        ASSERT_NE(table, nullptr);
    }
    // The table is destroyed while the archive and image members still exist. It runs after a test
    // that has already destroyed the table as well, so a second Destroy must be accepted.
    void TearDown() override { GameDataTable::Destroy(); }

    Bytes image;
    DxArchive archive;
    GameDataTable* table = nullptr;
};

TEST_F(GameDataTableTest, SharesOneEntryAndSwapsOnce)
{
    GdPackWriter pack;
    pack.Add("cameraNormalModeData_Qe.gd", BigEndianWords({0x11223344, 0x55667788}));
    Build(pack);
    // Asking again gives the table that already exists and does not build another.
    EXPECT_EQ(GameDataTable::Create(archive), table); // one table
    EXPECT_EQ(GameDataTableInstance, table);

    GameDataRef a, b;
    // The first acquisition fills an entry and swaps the data; the second finds the same entry and
    // only raises its count to 2.
    table->AcquireInto(a, "cameraNormalModeData_Qe", kCameraNormalModeData);
    table->AcquireInto(b, "cameraNormalModeData_Qe", kCameraNormalModeData);
    GameDataEntry* entry = a.entry;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(b.entry, entry);
    EXPECT_EQ(entry, table->Entry(0));
    EXPECT_EQ(a.index, 0);
    EXPECT_EQ(a.table, table);
    EXPECT_EQ(entry->index, 0);
    EXPECT_EQ(entry->references, 2);
    EXPECT_EQ(entry->recordSize, 4);
    // The item's 8 bytes divided by the 4-byte record size give two records.
    EXPECT_EQ(entry->recordCount, 2);
    EXPECT_EQ(HostWord(entry->GetRecord(0)), 0x11223344u);
    EXPECT_EQ(HostWord(entry->GetRecord(1)), 0x55667788u);
    EXPECT_EQ(entry->item->converted, 1);

    // Releasing one handle twice counts once; the handle is empty afterwards.
    a.Release();
    a.Release();
    EXPECT_EQ(entry->references, 1);
    EXPECT_EQ(a.entry, nullptr);
    EXPECT_EQ(a.index, -1);
    EXPECT_EQ(a.table, nullptr);

    b.Release();
    // When the last reference goes, the entry is free again, which an index of -1 and a null item
    // show.
    EXPECT_EQ(entry->index, -1);
    EXPECT_EQ(entry->references, 0);
    EXPECT_EQ(entry->item, nullptr);

    // Acquired again, the item is found converted and is not swapped back.
    GameDataEntry* again = table->GetCameraNormalModeData();
    ASSERT_EQ(again, entry);
    EXPECT_EQ(again->references, 1);
    EXPECT_EQ(HostWord(again->GetRecord(0)), 0x11223344u);
}

TEST_F(GameDataTableTest, AReloadedPackIsNotSwappedAgain)
{
    GdPackWriter pack;
    pack.Add("cameraNormalModeData_Qe.gd", BigEndianWords({0x11223344, 0x55667788}));
    Build(pack);
    GameDataRef handle;
    table->AcquireInto(handle, "cameraNormalModeData_Qe", kCameraNormalModeData);
    ASSERT_NE(handle.entry, nullptr);
    // The reference is given back first, so no table entry points at a pack entry while the index
    // is rebuilt.
    handle.Release();

    // The pack's bytes were converted in place: the index made anew must know it.
    ASSERT_TRUE(table->Pack().Load(archive));
    table->AcquireInto(handle, "cameraNormalModeData_Qe", kCameraNormalModeData);
    ASSERT_NE(handle.entry, nullptr);
    // A second swap would turn the value back into 0x44332211.
    EXPECT_EQ(HostWord(handle.entry->GetRecord(0)), 0x11223344u);
    EXPECT_EQ(HostWord(handle.entry->GetRecord(1)), 0x55667788u);
}

TEST_F(GameDataTableTest, SwapsOnlyTheWordsOfItsKind)
{
    // With 149 bytes each one can hold its own index as its value, so a moved byte shows where it
    // came from.
    Bytes breakPart(72 * 2 + 5, 0); // two records and 5 trailing bytes
    for (size_t i = 0; i < breakPart.size(); ++i)
        breakPart[i] = uint8_t(i);
    Bytes common = BigEndianWords({1, 2, 3, 4, 5, 6, 7, 8});
    GdPackWriter pack;
    pack.Add("x", BytesOf("odd")) // misaligns what follows
        .Add("breakPartData_quietElm.gd", breakPart)
        .Add("cameraModeCommonData_Qe.gd", common);
    Build(pack);

    GameDataEntry* entry = table->GetBreakPartData();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->recordSize, 72);
    // 149 / 72 gives 2 whole records and a remainder of 5.
    EXPECT_EQ(entry->recordCount, 2); // the trailing bytes are no record
    const uint8_t* data = entry->item->data;
    for (int r = 0; r < 2; ++r) {
        const uint8_t* record = data + r * 72;
        for (int b = 0; b < 8; ++b)
            EXPECT_EQ(record[b], uint8_t(r * 72 + b)) << "bytes before word 2 stay as stored";
        // Words 2 to 17 of each record are swapped. In the first record word 2 is stored as 8, 9,
        // 10, 11 and has to read 11, 10, 9, 8.
        for (int word = 2; word < 18; ++word) {
            const uint8_t* at = record + word * 4;
            const uint8_t first = uint8_t(r * 72 + word * 4);
            EXPECT_EQ(at[0], uint8_t(first + 3));
            EXPECT_EQ(at[3], first);
        }
    }
    // Bytes outside the last whole record must not be swapped either.
    for (int b = 144; b < 149; ++b)
        EXPECT_EQ(data[b], uint8_t(b));

    GameDataEntry* camera = table->GetCameraModeCommonData();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera, entry);
    EXPECT_EQ(camera->recordCount, 1);
    // For this kind the swap covers each of the eight words from the first one on, unlike the
    // record above.
    for (uint32_t w = 0; w < 8; ++w)
        EXPECT_EQ(HostWord(camera->GetRecord(0) + w * 4), w + 1);
}

TEST_F(GameDataTableTest, NamesMatchOnlyUpToTheirDot)
{
    GdPackWriter pack;
    // The names are prefixes of one another and "ab" comes first, so a comparison that stopped at
    // the shorter length would give "ab" for both other requests.
    for (const char* suffix : {"ab", "abc", "a"})
        pack.Add(std::string("boneEffectManagerData_") + suffix + ".gd", Bytes(40, 0));
    Build(pack);
    GameDataEntry* ab = table->GetBoneEffectData("boneEffectManagerData_ab");
    GameDataEntry* abc = table->GetBoneEffectData("boneEffectManagerData_abc");
    GameDataEntry* a = table->GetBoneEffectData("boneEffectManagerData_a");
    ASSERT_TRUE(ab != nullptr && abc != nullptr && a != nullptr);
    EXPECT_NE(ab, abc);
    EXPECT_NE(ab, a);
    EXPECT_STREQ(abc->item->name, "boneEffectManagerData_abc.gd");
    EXPECT_STREQ(a->item->name, "boneEffectManagerData_a.gd");
    EXPECT_EQ(table->GetBoneEffectData("boneEffectManagerData_ab"), ab);
    // Asking for the same name again shares the entry and adds a reference, with no second entry
    // used.
    EXPECT_EQ(ab->references, 2);
    EXPECT_EQ(table->GetBoneEffectData(nullptr), nullptr);
}

TEST_F(GameDataTableTest, AFullCacheOrAMissingItemGivesNull)
{
    GdPackWriter pack;
    // The loop runs up to and including the capacity, so the pack holds one item more than the
    // table has entries.
    for (int i = 0; i <= GameDataTable::kCapacity; ++i)
        pack.Add("boneEffectManagerData_m" + std::to_string(i) + ".gd", Bytes(40, 0));
    Build(pack);

    // A missing item leaves its entry free: the next file takes the same one.
    EXPECT_EQ(table->GetBoneEffectData("boneEffectManagerData_none"), nullptr);
    for (int i = 0; i < GameDataTable::kCapacity; ++i)
        EXPECT_EQ(table->Entry(i)->references, 0);
    GameDataRef handle;
    table->AcquireInto(handle, "boneEffectManagerData_none", kBoneEffectManagerData);
    EXPECT_EQ(handle.entry, nullptr);
    // A failed acquisition still leaves the entry number it tried and the table in the handle, so
    // success has to be judged by the entry pointer alone.
    EXPECT_EQ(handle.index, 0);
    EXPECT_EQ(handle.table, table);

    // Entries are filled in order from the first free one, so item i ends up in entry i.
    for (int i = 0; i < GameDataTable::kCapacity; ++i)
        ASSERT_EQ(table->GetBoneEffectData(("boneEffectManagerData_m" + std::to_string(i)).c_str()), table->Entry(i));
    // With all entries in use, an item that is not yet held cannot be given out, even though the
    // pack contains it.
    EXPECT_EQ(table->GetBoneEffectData("boneEffectManagerData_m50"), nullptr);
    EXPECT_EQ(table->GetBoneEffectData("boneEffectManagerData_m7"), table->Entry(7)); // still shared
    // A full table still serves names it already holds, because sharing needs no free entry.
    EXPECT_EQ(table->Entry(7)->references, 2);
}

TEST_F(GameDataTableTest, ReleaseIgnoresEntriesNotAtTheirOwnIndex)
{
    GdPackWriter pack;
    pack.Add("cameraLockOnModeData_Qe.gd", Bytes(40, 0));
    Build(pack);
    GameDataRef held;
    table->AcquireInto(held, "cameraLockOnModeData_Qe", kCameraLockOnModeData);
    ASSERT_NE(held.entry, nullptr);

    // The copy carries a valid index and a count of 1, but its address is not that of the table's
    // entry with this index, so releasing it must not lower the real count.
    GameDataEntry foreign = *held.entry; // a copy outside the table
    GameDataRef stranger;
    stranger.entry = &foreign;
    stranger.table = table;
    stranger.Release();
    EXPECT_EQ(held.entry->references, 1);
    // The handle is emptied even when the release itself is ignored.
    EXPECT_EQ(stranger.entry, nullptr);

    GameDataRef moved;
    moved.entry = table->Entry(3); // a free entry: its index is -1, not 3
    moved.table = table;
    moved.Release();
    // Lowering the count of a free entry would take it below zero.
    EXPECT_EQ(table->Entry(3)->references, 0);
    EXPECT_EQ(table->Entry(3)->index, -1);

    // Taking a new reference into a handle drops the one it held first.
    table->AcquireInto(held, "cameraLockOnModeData_Qe", kCameraLockOnModeData);
    // The count is 1 and not 2, because acquiring through a handle in use replaces its reference
    // instead of adding to it.
    EXPECT_EQ(held.entry->references, 1);
}

TEST_F(GameDataTableTest, AnArchiveWithoutThePackGivesATableWithoutItems)
{
    // The archive is put together by hand here, because Build adds a pack in any case.
    DxWriter dx;
    dx.root.children = {DxWriter::File("other.bin", BytesOf("x"))};
    image = dx.Build();
    ASSERT_TRUE(archive.Open(image.data(), uint32_t(image.size())));
    table = GameDataTable::Create(archive);
    // The table is created even without its pack; the lookups then return null.
    ASSERT_NE(table, nullptr);
    // The file size of -1 tells an absent pack from one that is present but empty.
    EXPECT_EQ(table->Pack().FileSize(), -1);
    EXPECT_EQ(table->Pack().Count(), 0);
    EXPECT_EQ(table->GetCameraNormalModeData(), nullptr);
    GameDataTable::Destroy();
    // Destroying the table also clears the global pointer, so code that reads it sees null and not
    // a dead object.
    EXPECT_EQ(GameDataTableInstance, nullptr);
}

} // namespace

/*
 * Tests a packed data file of named entries, from its byte layout up to the reference-counted
 * slots and handles that game code reads its tables through. The first group builds packs in
 * memory and indexes them directly, checking addresses, lookups, conversion marks and the refusal
 * of damaged input. The fixture tests place a pack in an archive, create the single pack instance
 * from it and open tables by kind. A slot holds one opened entry and a reference count, while a
 * handle adds the table and the current record index. Conversion to host byte order happens inside
 * the pack's own bytes, so later opens and reloads depend on the mark kept for each entry. The
 * pack instance and the break part handle are global state, which is why the fixture destroys the
 * pack after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game2/system/data/DxArchive.h"
#include "game2/system/data/GameDataRef.h"
#include "game2/system/data/GdPack.h"
#include "support/DxWriter.h"
#include "support/GdPackWriter.h"

namespace {

// Gives the words in the byte order the pack stores: 0x11223344 becomes the bytes 11 22 33 44,
// whatever the host's own order is.
Bytes BigEndianWords(std::initializer_list<uint32_t> words)
{
    Bytes out;
    for (uint32_t w : words)
        AppendU32(out, w, true);
    return out;
}

// Reads through memcpy because pack data can start at any address, where a direct uint32_t load
// would be undefined.
uint32_t HostWord(const uint8_t* at)
{
    uint32_t v;
    memcpy(&v, at, 4);
    return v;
}

// The layout is an 8-byte header with the count at offset 4, then for each entry a zero-padded
// name, a size word and the data. The addresses below follow from that.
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
    // Names and data are pointers into the caller's buffer, not copies, so the buffer has to
    // outlive the index.
    EXPECT_EQ(index.Entry(0)->name, reinterpret_cast<const char*>(pack.data() + 8));
    // Header 8, name 8, size word 4: the data starts at offset 20, and its 3 bytes end at 23,
    // where the next name begins.
    EXPECT_EQ(index.Entry(0)->data, pack.data() + 8 + 8 + 4);
    EXPECT_EQ(index.Entry(0)->size, 3);
    // The next entry follows the 3 data bytes directly, at an odd address.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(index.Entry(1)->name), pack.data() + 23);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(index.Entry(1)->data), 5), "12345");
    EXPECT_EQ(index.Entry(3)->size, 0);
    EXPECT_EQ(index.Entry(0)->converted, 0);

    // Find joins the two parts and compares with case, so a different letter case in either part
    // is a miss.
    EXPECT_EQ(index.Find("breakPartData_quietElm", ".gd"), index.Entry(1));
    EXPECT_EQ(index.Find("breakpartdata_quietElm", ".gd"), nullptr);
    EXPECT_EQ(index.Find("breakPartData_quietElm", ".GD"), nullptr);
    EXPECT_EQ(index.FindExact("abcd"), index.Entry(0)); // the first of two
    EXPECT_EQ(index.Find("Case", ".gd"), index.Entry(3));
    EXPECT_EQ(index.FindExact("abc"), nullptr);
    EXPECT_EQ(index.FindExact(nullptr), nullptr);
    // A joined name of 73 characters, longer than those in the pack, has to end in a plain miss as
    // well.
    EXPECT_EQ(index.Find(std::string(70, 'a').c_str(), ".gd"), nullptr);
}

// Indexing is all or nothing: one entry that does not fit leaves a count of zero, even when the
// entries before it are intact.
TEST(GdPack, RefusesAPackThatRunsPastItsEnd)
{
    const Bytes good = GdPackWriter().Add("name.gd", BytesOf("data")).Add("x", BytesOf("y")).Build();
    // One header or size word to overwrite: offset 4 is the count, and offset 16 is the first
    // entry's size, after the 8-byte header and the 8 bytes of "name.gd".
    struct Patch {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // The pack holds two entries, so a count of 3 asks for one that would begin at the very end.
    // The last size tests the arithmetic: 20 + 0xFFFFFFFC wraps to 16 in 32 bits, which looks in
    // range unless the size is compared with the bytes that remain.
    const Patch patches[] = {
        {"count", 4, 3}, {"huge count", 4, 0xFFFFFFFF}, {"size", 16, 0x100}, {"size wraps", 16, 0xFFFFFFFC}};
    for (const Patch& p : patches) {
        Bytes bad = good;
        PutU32(bad, p.at, p.value, true);
        GdPack index;
        EXPECT_FALSE(index.Index(bad.data(), uint32_t(bad.size()))) << p.what;
        EXPECT_EQ(index.Count(), 0) << p.what;
        // The bytes of this name are still there, but a refused pack must not answer lookups from
        // the part it had read.
        EXPECT_EQ(index.FindExact("name.gd"), nullptr);
    }
    Bytes endless = good;
    endless.resize(8 + 4); // a name word with no zero byte, then nothing
    endless[11] = 'n';
    GdPack index;
    EXPECT_FALSE(index.Index(endless.data(), uint32_t(endless.size())));
    // Each proper prefix must be refused, including the empty one and those that cut the header, a
    // name, a size word or the last data byte.
    for (size_t size = 0; size < good.size(); ++size) {
        // A heap block of exactly this size lets a memory checker catch a read even one byte past
        // the end, which spare vector capacity could hide.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[size]);
        memcpy(exact.get(), good.data(), size);
        EXPECT_FALSE(index.Index(exact.get(), uint32_t(size))) << size;
        EXPECT_EQ(index.Count(), 0);
    }
}

// Marks belong to record positions, not to names or addresses. They matter because conversion
// changes the pack's bytes, and losing a mark would swap an entry a second time.
TEST(GdPack, AnotherIndexKeepsTheConvertedMarksOfItsFirstEntries)
{
    Bytes three = GdPackWriter().Add("a.gd", BytesOf("1")).Add("b.gd", BytesOf("2")).Add("c.gd", {}).Build();
    Bytes two = GdPackWriter().Add("a.gd", BytesOf("1")).Add("b.gd", BytesOf("2")).Build();
    GdPack index;
    ASSERT_TRUE(index.Index(three.data(), uint32_t(three.size())));
    index.Entry(0)->converted = 1;
    index.Entry(2)->converted = 1;

    // Indexed again, the records hold the new addresses and keep their marks.
    Bytes copy = three;
    ASSERT_TRUE(index.Index(copy.data(), uint32_t(copy.size())));
    EXPECT_EQ(index.Entry(0)->data, copy.data() + 20); // after two name words and the size
    EXPECT_EQ(index.Entry(0)->converted, 1);
    EXPECT_EQ(index.Entry(1)->converted, 0);
    EXPECT_EQ(index.Entry(2)->converted, 1);

    // A pack that does not hold together gives no entries but keeps the records for the next index.
    Bytes bad = three;
    // A count of 100 cannot be met by three entries, so the index fails partway through the pack.
    PutU32(bad, 4, 100, true);
    EXPECT_FALSE(index.Index(bad.data(), uint32_t(bad.size())));
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(index.Entry(0), nullptr);

    // Fewer entries keep the first ones; more entries start unconverted.
    ASSERT_TRUE(index.Index(two.data(), uint32_t(two.size())));
    ASSERT_EQ(index.Count(), 2);
    EXPECT_EQ(index.Entry(0)->converted, 1);
    ASSERT_TRUE(index.Index(three.data(), uint32_t(three.size())));
    ASSERT_EQ(index.Count(), 3);
    EXPECT_EQ(index.Entry(0)->converted, 1);
    // This record was marked earlier, but the successful two-entry index dropped it, so it comes
    // back as a new one with no mark.
    EXPECT_EQ(index.Entry(2)->converted, 0);
    EXPECT_EQ(index.FindExact("c.gd"), index.Entry(2));
}

// Random damage may give a pack that is refused or one that is accepted with odd contents. What
// must hold is that an accepted pack has its names, their zero bytes and its data inside the
// buffer.
TEST(GdPack, SurvivesMutation)
{
    const Bytes good =
        GdPackWriter().Add("aa.gd", BytesOf("123456")).Add("abcdefgh", BytesOf("z")).Add("q", {}).Build();
    // The fixed seed makes each run damage the same bytes, so a failure can be repeated.
    std::mt19937 random(23);
    int indexed = 0;
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes = good;
        // Overwrites one to three bytes per round; a hit in a name or in data often leaves a valid
        // pack, while one in the count or a size usually does not.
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
            // The 1 counts the terminating zero, which has to lie inside the pack too, since users
            // read the name as a C string.
            ASSERT_LE(name + strlen(e->name) + 1, exact.get() + bytes.size());
            ASSERT_LE(e->data + e->size, exact.get() + bytes.size());
        }
    }
    // Guards the test itself: if nearly all rounds were refused, the bounds checks above would
    // hardly run.
    EXPECT_GT(indexed, 500);
}

// The pack inside an archive, made the one pack, and the tables opened from its slots.
class GdPackSlots : public ::testing::Test {
protected:
    // Leaves its results in members because ASSERT macros need a function that returns void. The
    // extra file makes the pack something to be found by name rather than the archive's sole
    // content.
    void Build(const GdPackWriter& pack)
    {
        DxWriter dx;
        dx.root.children = {DxWriter::File("other.bin", BytesOf("x")), DxWriter::File("gd_pack.pc", pack.Build())};
        image = dx.Build();
        ASSERT_EQ(archive.Attach(image.data(), uint32_t(image.size())), 0);
        table = GdPack::Create(archive);
        ASSERT_NE(table, nullptr);
    }
    // Some tests destroy the pack themselves, so this also runs when there is none left and has to
    // be harmless then.
    void TearDown() override { GdPack::Destroy(); }

    // Declared before the archive, so it is destroyed after it: the archive is attached to a
    // pointer into these bytes.
    Bytes image;
    DxArchive archive;
    GdPack* table = nullptr;
};

// Two opens of the same table share one slot and one conversion. The slot goes when its last
// reference does, while the mark stays with the entry.
TEST_F(GdPackSlots, SharesOneEntryAndSwapsOnce)
{
    GdPackWriter pack;
    pack.Add("cameraNormalModeData_Qe.gd", BigEndianWords({0x11223344, 0x55667788}));
    Build(pack);
    EXPECT_EQ(GdPack::Create(archive), table); // one pack
    EXPECT_EQ(GdPackInstance, table);

    GameDataRef a, b;
    a.Open(table, kCameraNormalModeData);
    b.Open(table, kCameraNormalModeData);
    GameDataSlot* slot = a.slot;
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(b.slot, slot);
    EXPECT_EQ(slot, table->Slot(0));
    EXPECT_EQ(a.recordIndex, 0);
    EXPECT_EQ(a.table, table);
    EXPECT_EQ(slot->id, 0);
    EXPECT_EQ(slot->references, 2);
    EXPECT_EQ(slot->recordSize, 4);
    // The entry's 8 bytes divided by the 4-byte record size.
    EXPECT_EQ(slot->recordCount, 2);
    EXPECT_EQ(HostWord(slot->GetRecord(0)), 0x11223344u);
    EXPECT_EQ(HostWord(slot->GetRecord(1)), 0x55667788u);
    // The mark is kept on the pack entry and not on the slot, so it outlives the slot's release
    // below.
    EXPECT_EQ(slot->entry->converted, 1);

    // Releasing one handle twice counts once; the handle is empty afterwards.
    a.Release();
    a.Release();
    EXPECT_EQ(slot->references, 1);
    EXPECT_EQ(a.slot, nullptr);
    EXPECT_EQ(a.recordIndex, -1);
    EXPECT_EQ(a.table, nullptr);

    b.Release();
    // An id of -1 marks a free slot; a slot in use has its own index as id.
    EXPECT_EQ(slot->id, -1);
    EXPECT_EQ(slot->references, 0);
    EXPECT_EQ(slot->entry, nullptr);

    // Opened again, the entry is found converted and is not swapped back.
    GameDataSlot* again = table->GetCameraNormalModeData();
    ASSERT_EQ(again, slot);
    EXPECT_EQ(again->references, 1);
    EXPECT_EQ(HostWord(again->GetRecord(0)), 0x11223344u);
}

// Loading again indexes bytes that are already in host order. A lost mark would swap them back,
// and on a little-endian host the first word would read 0x44332211.
TEST_F(GdPackSlots, AReloadedPackIsNotSwappedAgain)
{
    GdPackWriter pack;
    pack.Add("cameraNormalModeData_Qe.gd", BigEndianWords({0x11223344, 0x55667788}));
    Build(pack);
    GameDataRef handle;
    handle.Open(table, kCameraNormalModeData);
    ASSERT_NE(handle.slot, nullptr);
    handle.Release();

    // The pack's bytes were converted in place: the index made anew must know it.
    ASSERT_TRUE(table->Load(archive));
    handle.Open(table, kCameraNormalModeData);
    ASSERT_NE(handle.slot, nullptr);
    EXPECT_EQ(HostWord(handle.slot->GetRecord(0)), 0x11223344u);
    EXPECT_EQ(HostWord(handle.slot->GetRecord(1)), 0x55667788u);
}

TEST_F(GdPackSlots, AllSlotsInUseOrAMissingEntryGiveNull)
{
    GdPackWriter pack;
    // Makes one entry more than there are slots, so the last request can fail only for want of a
    // slot and not for want of an entry.
    for (int i = 0; i <= GdPack::kSlotCount; ++i)
        pack.Add("boneEffectManagerData_m" + std::to_string(i) + ".gd", Bytes(40, 0));
    Build(pack);

    // A missing entry leaves its slot free: the next file takes the same one.
    EXPECT_EQ(table->GetBoneEffectData("boneEffectManagerData_none"), nullptr);
    for (int i = 0; i < GdPack::kSlotCount; ++i)
        EXPECT_EQ(table->Slot(i)->references, 0);
    GameDataRef handle;
    handle.Open(table, kBoneEffectManagerData, "boneEffectManagerData_none");
    EXPECT_EQ(handle.slot, nullptr);
    // A failed open still sets the table and record index 0, so only the slot tells whether there
    // is data. Without a table the index would be -1.
    EXPECT_EQ(handle.recordIndex, 0);
    EXPECT_EQ(handle.table, table);

    // Slots are handed out from the lowest free index, so file i lands in slot i. The references
    // are kept, which fills the table.
    for (int i = 0; i < GdPack::kSlotCount; ++i)
        ASSERT_EQ(table->GetBoneEffectData(("boneEffectManagerData_m" + std::to_string(i)).c_str()), table->Slot(i));
    // With kSlotCount at 50, this is the entry left over after m0 to m49 have taken the slots.
    EXPECT_EQ(table->GetBoneEffectData("boneEffectManagerData_m50"), nullptr);
    EXPECT_EQ(table->GetBoneEffectData("boneEffectManagerData_m7"), table->Slot(7)); // still shared
    EXPECT_EQ(table->Slot(7)->references, 2);
}

// Release counts down only when the slot's address is that of the table's slot with the same id.
// Other slots are left alone, yet the handle is emptied all the same.
TEST_F(GdPackSlots, ReleaseIgnoresSlotsNotAtTheirOwnId)
{
    GdPackWriter pack;
    pack.Add("cameraLockOnModeData_Qe.gd", Bytes(40, 0));
    Build(pack);
    GameDataRef held;
    held.Open(table, kCameraLockOnModeData);
    ASSERT_NE(held.slot, nullptr);

    // The copy carries the valid id 0 but lives at another address. A check of the id alone would
    // take away the reference that held still owns.
    GameDataSlot foreign = *held.slot; // a copy outside the table
    GameDataRef stranger;
    stranger.slot = &foreign;
    stranger.table = table;
    stranger.Release();
    EXPECT_EQ(held.slot->references, 1);
    EXPECT_EQ(stranger.slot, nullptr);

    GameDataRef moved;
    moved.slot = table->Slot(3); // a free slot: its id is -1, not 3
    moved.table = table;
    moved.Release();
    // Without the id check the count here would drop to -1.
    EXPECT_EQ(table->Slot(3)->references, 0);
    EXPECT_EQ(table->Slot(3)->id, -1);

    // Taking a new reference into a handle drops the one it held first.
    held.Open(table, kCameraLockOnModeData);
    // A second open that kept the old reference would show 2 here, and one later release could not
    // free the slot.
    EXPECT_EQ(held.slot->references, 1);
}

// A missing pack file is not a failure to create: the instance exists, reports a file size of -1
// and answers requests with null.
TEST_F(GdPackSlots, AnArchiveWithoutThePackGivesAPackWithoutEntries)
{
    DxWriter dx;
    dx.root.children = {DxWriter::File("other.bin", BytesOf("x"))};
    image = dx.Build();
    ASSERT_EQ(archive.Attach(image.data(), uint32_t(image.size())), 0);
    table = GdPack::Create(archive);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->FileSize(), -1);
    EXPECT_EQ(table->Count(), 0);
    EXPECT_EQ(table->GetCameraNormalModeData(), nullptr);
    GdPack::Destroy();
    EXPECT_EQ(GdPackInstance, nullptr);
}

// Opens two records of each listed kind and checks word by word which were swapped. Words outside
// a kind's list must keep their stored bytes, since swapping them would garble text or other byte
// data.
TEST_F(GdPackSlots, EveryKindSwapsExactlyItsListedWords)
{
    struct Kind {
        const char* what;
        const GameDataKind& kind;
        int32_t recordSize;
        std::vector<int> words; // word indices
    };
    // Both ends are included: range(2, 17) gives 16 words, which are bytes 8 to 71 of a 72-byte
    // break part record.
    auto range = [](int first, int last) {
        std::vector<int> words;
        for (int w = first; w <= last; ++w)
            words.push_back(w);
        return words;
    };
    auto join = [](std::vector<std::vector<int>> parts) {
        std::vector<int> words;
        for (const auto& part : parts)
            words.insert(words.end(), part.begin(), part.end());
        return words;
    };
    // An empty list means that opening the kind changes no bytes. The joined lists describe
    // records where swapped words alternate with untouched ones.
    const Kind kinds[] = {
        {"camera mode manager", kCameraModeManagerData, 96, range(0, 2)},
        {"camera mode common", kCameraModeCommonData, 32, range(0, 7)},
        {"camera normal mode", kCameraNormalModeData, 4, {0}},
        {"camera lock-on mode", kCameraLockOnModeData, 40, range(0, 9)},
        {"break parts", kBreakPartData, 72, range(2, 17)},
        {"controller list", kBoneEffectManagerData, 40, {0}},
        {"controller 1", kControllerData1, 112, range(0, 18)},
        {"controller 2", kControllerData2, 60, range(0, 5)},
        {"controller 3", kControllerData3, 64, {}},
        {"controller 4", kControllerData4, 148, {}},
        {"controller 6", kControllerData6, 112, range(0, 21)},
        {"controller 8", kControllerData8, 184, range(0, 15)},
        {"controller 100", kControllerData100, 148, join({range(0, 2), range(6, 9), range(17, 18), range(24, 29)})},
        {"controller 101", kControllerData101, 140, join({range(8, 10), range(18, 19), range(22, 27)})},
    };
    GdPackWriter pack;
    pack.Add("x", BytesOf("odd")); // misaligns every item that follows
    std::vector<std::string> names;
    for (const Kind& k : kinds) {
        // Kinds with a fixed name are stored under it, because that is the name they are looked up
        // by. The others get a name from their position, which is passed to Get below.
        names.push_back(k.kind.name != nullptr ? k.kind.name : std::string("item_") + std::to_string(names.size()));
        // Two records and 3 spare bytes. As the record sizes are multiples of 4, each item moves
        // the next by 3 modulo 4, and the data offsets run through 3, 2, 1 and 0.
        Bytes records(size_t(k.recordSize) * 2 + 3);
        for (size_t i = 0; i < records.size(); ++i)
            records[i] = uint8_t(i * 7 + 1);
        pack.Add(names.back() + ".gd", records);
    }
    Build(pack);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const Kind& k = kinds[i];
        SCOPED_TRACE(k.what);
        GameDataSlot* slot = table->Get(k.kind, names[i].c_str());
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->recordSize, k.recordSize);
        EXPECT_EQ(slot->recordCount, 2) << "the three trailing bytes make no record";
        for (int r = 0; r < 2; ++r) {
            for (int w = 0; w < k.recordSize / 4; ++w) {
                const size_t at = size_t(r * k.recordSize + w * 4);
                const bool swapped = std::find(k.words.begin(), k.words.end(), w) != k.words.end();
                // After a swap, a word's first byte is the one stored at its end: for word 0 that
                // is (0 + 3) * 7 + 1 = 22, against 1 when untouched.
                EXPECT_EQ(slot->entry->data[at], uint8_t((swapped ? at + 3 : at) * 7 + 1)) << "record " << r << " word " << w;
            }
        }
        for (size_t at = size_t(k.recordSize) * 2; at < size_t(k.recordSize) * 2 + 3; ++at)
            EXPECT_EQ(slot->entry->data[at], uint8_t(at * 7 + 1)) << "trailing byte " << at << " stays as stored";
    }
}

// Both lookups are tested, the one in the pack and the one among live slots. The longer names come
// before their prefix "a", so a comparison that stops at the shorter length would pick the wrong
// entry.
TEST_F(GdPackSlots, RequestedNamesMatchOnlyAWholeNameBeforeTheDot)
{
    GdPackWriter pack;
    for (const char* suffix : {"ab", "abc", "a", "cd", "c.d"})
        pack.Add(std::string("boneEffectManagerData_") + suffix + ".gd", Bytes(40, 0));
    Build(pack);
    struct Case {
        const char* requested;
        const char* entry; // null: none found
        bool sharedAgain;  // a second request takes the same slot
    } cases[] = {
        {"boneEffectManagerData_ab", "boneEffectManagerData_ab.gd", true},
        {"boneEffectManagerData_abc", "boneEffectManagerData_abc.gd", true},
        {"boneEffectManagerData_a", "boneEffectManagerData_a.gd", true},
        {"boneEffectManagerData_c", nullptr, false}, // a proper prefix of two names is another item
        // A name that holds a '.' is found in the pack but never matches a live slot: each request takes a
        // new one.
        {"boneEffectManagerData_c.d", "boneEffectManagerData_c.d.gd", false},
        {nullptr, nullptr, false},
    };
    // Holds the slots already given to earlier names; they keep their references, so a new name
    // must not be given one of them.
    std::vector<GameDataSlot*> taken;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested != nullptr ? c.requested : "null");
        GameDataSlot* first = table->GetBoneEffectData(c.requested);
        if (c.entry == nullptr) {
            EXPECT_EQ(first, nullptr);
            continue;
        }
        ASSERT_NE(first, nullptr);
        EXPECT_STREQ(first->entry->name, c.entry);
        EXPECT_EQ(std::find(taken.begin(), taken.end(), first), taken.end()) << "each name has its own slot";
        taken.push_back(first);
        // A shared request raises the count of the first slot to 2. For the dotted name the second
        // request fills another slot and leaves the first at 1.
        GameDataSlot* again = table->GetBoneEffectData(c.requested);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again == first, c.sharedAgain);
        EXPECT_EQ(first->references, c.sharedAgain ? 2 : 1);
    }
}

class GameDataRefHandles : public GdPackSlots {
protected:
    // The first item is 65 bytes, two 32-byte records and one spare byte, so the second item
    // starts at a shifted address. The words count up from 1, which makes record 1 begin with 9.
    void BuildTwoTables()
    {
        Bytes common = BigEndianWords({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        common.push_back(0xEE); // a trailing byte that makes no record
        GdPackWriter pack;
        pack.Add("cameraModeCommonData_Qe.gd", common).Add("cameraNormalModeData_Qe.gd", BigEndianWords({7}));
        Build(pack);
    }
};

// Follows one slot's count through copies and releases: a and b give 2, other makes 3, overwriting
// other returns to 2, and the last two releases free the slot.
TEST_F(GameDataRefHandles, EachCopyHoldsItsOwnReference)
{
    BuildTwoTables();
    GameDataRef a, b;
    a.Open(table, kCameraModeCommonData);
    GameDataSlot* slot = a.slot;
    ASSERT_NE(slot, nullptr);
    b = a;
    EXPECT_EQ(b.slot, slot);
    EXPECT_EQ(b.recordIndex, 0);
    EXPECT_EQ(b.table, table);
    EXPECT_EQ(slot->references, 2);

    // A handle assigned to itself keeps its reference: the slot's other holder still counts on it.
    GameDataRef& self = a;
    // Releasing before copying, with no check for the same handle, would empty a and leave nothing
    // to copy.
    a = self;
    EXPECT_EQ(a.slot, slot);
    EXPECT_EQ(slot->references, 2);

    // Assigning over a held handle gives its old reference back first.
    GameDataRef other;
    other.Open(table, kCameraNormalModeData);
    GameDataSlot* normal = other.slot;
    ASSERT_NE(normal, nullptr);
    other = a;
    EXPECT_EQ(normal->id, -1) << "its only reference went back";
    EXPECT_EQ(slot->references, 3);

    // Copies of empty and stale handles take nothing.
    GameDataRef empty, stale;
    // Copied while the count is 3, so that number stays in the copy and shows later that nobody
    // touched it.
    GameDataSlot outside = *slot;
    stale.slot = &outside;
    stale.table = table;
    other = empty;
    EXPECT_EQ(other.slot, nullptr);
    EXPECT_EQ(other.recordIndex, -1);
    EXPECT_EQ(slot->references, 2);
    GameDataRef copyOfStale;
    copyOfStale = stale;
    // The pointer is copied as it stands even though no reference is taken for it, so copying a
    // handle does not prove that its slot is live.
    EXPECT_EQ(copyOfStale.slot, &outside);
    EXPECT_EQ(slot->references, 2);
    EXPECT_EQ(outside.references, 3) << "the stale slot is not counted either";

    a.Release();
    EXPECT_EQ(slot->references, 1);
    b.Release();
    EXPECT_EQ(slot->id, -1) << "the last reference frees the slot";
    EXPECT_EQ(slot->references, 0);
    EXPECT_EQ(slot->entry, nullptr);
}

// Accessors combine the slot with the handle's own record index, so moving the index needs no call
// and leaves other handles on the same slot where they are.
TEST_F(GameDataRefHandles, AccessorsReadTheSlotAndAnswerEmptyWithoutOne)
{
    BuildTwoTables();
    GameDataRef handle;
    handle.Open(table, kCameraModeCommonData);
    ASSERT_NE(handle.slot, nullptr);
    const uint8_t* data = handle.slot->entry->data;
    EXPECT_EQ(handle.GetRecordCount(), 2);
    EXPECT_EQ(handle.GetRemainingCount(), 2);
    EXPECT_EQ(handle.GetData(), data);
    EXPECT_EQ(handle.GetRecord(), data);
    EXPECT_STREQ(handle.GetName(), "cameraModeCommonData_Qe.gd");
    handle.recordIndex = 1;
    EXPECT_EQ(handle.GetRemainingCount(), 1);
    // Record 1 of a table with 32-byte records; the base stays at the start of the data, and only
    // GetRecord follows the index.
    EXPECT_EQ(handle.GetRecord(), data + 32);
    EXPECT_EQ(HostWord(handle.GetRecord()), 9u);

    // A handle without a slot answers with zero, null or an empty string, so callers may print the
    // name without a check. Null is ruled out first because the next line compares the text.
    auto expectEmpty = [](const GameDataRef& empty, const char* what) {
        EXPECT_EQ(empty.GetRecordCount(), 0) << what;
        EXPECT_EQ(empty.GetRemainingCount(), 0) << what;
        EXPECT_EQ(empty.GetRecord(), nullptr) << what;
        EXPECT_EQ(empty.GetData(), nullptr) << what;
        ASSERT_NE(empty.GetName(), nullptr) << what;
        EXPECT_STREQ(empty.GetName(), "") << what;
    };
    // This handle still has its table and index 0, while the released one has neither. Both must
    // answer alike, as the missing slot decides.
    GameDataRef failed;
    failed.Open(table, kCameraLockOnModeData);
    expectEmpty(failed, "a table the pack does not hold");
    handle.Release();
    expectEmpty(handle, "a released handle");

    const uint8_t bytes[] = {'a', 0xFF, 'c'};
    EXPECT_EQ(ByteBefore(bytes, 1), 'a');
    // A result passed through a signed char would come back as -1 instead of 255.
    EXPECT_EQ(ByteBefore(bytes, 2), 0xFF);
    EXPECT_EQ(ByteBefore(bytes, 3), 'c');
    // The pointer is one past 'a', so code that did read the byte before it would return 'a' and
    // fail here.
    EXPECT_EQ(ByteBefore(bytes + 1, 0), 0) << "nothing before the buffer is read";
}

// The handle is global and works on the current pack instance, so acquiring takes no table. The
// reference returned by BreakPartDataRef stays valid throughout and shows each change.
TEST_F(GameDataRefHandles, TheBreakPartHandleHoldsOneReference)
{
    GdPackWriter pack;
    pack.Add("breakPartData_quietElm.gd", Bytes(72 * 3, 0));
    Build(pack);
    AcquireBreakPartData();
    GameDataRef& global = BreakPartDataRef();
    GameDataSlot* slot = global.slot;
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(global.recordIndex, 0);
    EXPECT_EQ(global.table, table);
    EXPECT_EQ(slot->references, 1);
    EXPECT_EQ(global.GetRecordCount(), 3);

    AcquireBreakPartData(); // released first, so still one reference
    EXPECT_EQ(global.slot, slot);
    // Acquiring twice needs only one release, unlike two separate handles, which would count 2.
    EXPECT_EQ(slot->references, 1);
    EXPECT_EQ(table->GetBreakPartData(), slot); // another user shares it
    EXPECT_EQ(slot->references, 2);
    ReleaseBreakPartData();
    EXPECT_EQ(global.slot, nullptr);
    EXPECT_EQ(slot->references, 1);

    // Freeing the pack lets go of the global handle, so nothing points into the freed slots.
    AcquireBreakPartData();
    EXPECT_EQ(slot->references, 2);
    // The global handle must be emptied along with the pack, as it would otherwise outlive the
    // slots it points to. The local slot pointer is not read after this.
    GdPack::Destroy();
    EXPECT_EQ(global.slot, nullptr);
    EXPECT_EQ(global.table, nullptr);
    AcquireBreakPartData();
    EXPECT_EQ(global.table, nullptr) << "without a pack the handle stays empty";
}

// The handle remembers the table even though nothing was found, and a release clears that too.
TEST_F(GameDataRefHandles, TheBreakPartHandleOfAPackWithoutTheTableHasNoSlot)
{
    BuildTwoTables();
    AcquireBreakPartData();
    EXPECT_EQ(BreakPartDataRef().slot, nullptr);
    EXPECT_EQ(BreakPartDataRef().recordIndex, 0);
    EXPECT_EQ(BreakPartDataRef().table, table);
    ReleaseBreakPartData();
    EXPECT_EQ(BreakPartDataRef().table, nullptr);
}

// A controller's name field does two jobs: its text selects the data item, and its last byte gives
// the record to start at. Open therefore needs a pointer to the whole 36-byte field, not just to a
// string.
TEST_F(GameDataRefHandles, ControllersStartAtTheRecordTheirListNames)
{
    // A model's controller list: word 0 the type, then a 36-byte name field whose last byte is the first
    // record of the controller's data.
    auto controller = [](uint32_t type, const std::string& name, uint8_t first) {
        Bytes record = BigEndianWords({type});
        // The zero fill has to come before the copy: it makes room for the name and ends names
        // shorter than 35 characters.
        record.resize(40, 0);
        memcpy(record.data() + 4, name.data(), name.size());
        record[39] = first;
        return record;
    };
    // With 35 characters, bytes 4 to 38 are text and byte 39 is the record index, so there is no
    // zero between them. The reader has to stop by length, or the index byte would become part of
    // the name.
    const std::string longName(35, 'k'); // fills the field up to the record index
    Bytes list = controller(2, "ctlA", 1);
    Append(list, controller(2, "ctlA", 200));
    Append(list, controller(2, longName, 1));
    GdPackWriter pack;
    pack.Add("boneEffectManagerData_mdl.gd", list)
        .Add("ctlA.gd", Bytes(60 * 3, 0))
        .Add(longName + ".gd", Bytes(60 * 2, 0));
    Build(pack);

    GameDataRef controllers;
    controllers.Open(table, kBoneEffectManagerData, "boneEffectManagerData_mdl");
    ASSERT_EQ(controllers.GetRecordCount(), 3);
    const uint8_t* records = controllers.GetData();
    // Just the type word of a list record is swapped; the name field stays as stored and can be
    // used directly as a name.
    EXPECT_EQ(HostWord(records), 2u);
    auto field = [&](int i) { return reinterpret_cast<const char*>(records + 40 * i + 4); };

    GameDataRef first, second, third;
    first.Open(table, kControllerData2, field(0));
    ASSERT_NE(first.slot, nullptr);
    EXPECT_EQ(first.recordIndex, 1);
    // The item has 180 / 60 = 3 records, and starting at record 1 leaves 2.
    EXPECT_EQ(first.GetRemainingCount(), 2);
    EXPECT_EQ(first.GetRecord(), first.GetData() + 60);
    // One item serves both controllers; an index past the table is held to its end, so nothing is read
    // beyond the item.
    second.Open(table, kControllerData2, field(1));
    EXPECT_EQ(second.slot, first.slot);
    EXPECT_EQ(first.slot->references, 2);
    // The requested 200 is cut to the record count of 3, one past the last record, so nothing
    // remains and a loop over the remaining records does not start.
    EXPECT_EQ(second.recordIndex, 3);
    EXPECT_EQ(second.GetRemainingCount(), 0);
    third.Open(table, kControllerData2, field(2));
    ASSERT_NE(third.slot, nullptr);
    EXPECT_STREQ(third.GetName(), (longName + ".gd").c_str());
    EXPECT_EQ(third.recordIndex, 1);

    // No table, or no name for a kind the caller names, leaves the handle empty.
    third.Open(nullptr, kControllerData2, field(0));
    EXPECT_EQ(third.table, nullptr);
    EXPECT_EQ(third.recordIndex, -1);
    first.Open(table, kControllerData2, "");
    EXPECT_EQ(first.table, nullptr);
    EXPECT_EQ(second.slot->references, 1) << "both handles gave their references back";
}

} // namespace

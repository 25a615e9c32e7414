#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "support/ravav/RslWriter.h"
#include "libsrc2/ravav/data/GcDataOrder.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

std::string DataText(RslTable* table, int32_t n)
{
    const uint8_t* data = static_cast<const uint8_t*>(table->GetItemData(n));
    return data != nullptr ? std::string(reinterpret_cast<const char*>(data), table->GetItemSize(n)) : "<null>";
}

// A nested table as the files have them: its names live in the string table of the file's top table.
RslWriter Nested(uint32_t version = 1052)
{
    RslWriter table(version);
    table.stringTable = false;
    return table;
}

// A table with items, a nested table and flags, as most tests use it.
RslWriter SampleTable()
{
    RslWriter inner = Nested();
    inner.Item("Model", BytesOf("mdl-bytes"));
    RslWriter top;
    top.Item("TEXTURE", BytesOf("tex-bytes"), 1u << 5);
    top.Item("Sound", BytesOf("snd"));
    top.Table("Inner", inner);
    return top;
}

TEST(RslTable, ConvertsEitherByteOrderOnceWithFlagsInHostBits)
{
    for (bool be : {true, false}) {
        Bytes buffer = SampleTable().Build(be);
        RslTable* table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
        ASSERT_NE(table, nullptr) << be;
        EXPECT_EQ(static_cast<void*>(table), buffer.data());
        EXPECT_EQ(memcmp(buffer.data(), "RDQT", 4), 0);
        EXPECT_TRUE(table->IsConverted());
        EXPECT_EQ(table->entryCount, 3u);
        EXPECT_EQ(table->version, 1052u);
        EXPECT_EQ(table->GetEntry(0)->flags, 1u << 5); // flag 5 was bit 26 in the big-endian form
        EXPECT_EQ(DataText(table, 0), "tex-bytes");
        EXPECT_STREQ(table->GetItemName(1), "Sound");
        EXPECT_EQ(table->GetItemSize(1), 3u);
        RslTable* inner = table->FindTable("Inner");
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner, table->GetTable(2));
        EXPECT_STREQ(inner->GetItemName(0), "Model");
        EXPECT_TRUE(inner->IsConverted());
        EXPECT_EQ(DataText(inner, 0), "mdl-bytes");
        EXPECT_EQ(table->GetEntry(3), nullptr);

        // A second open finds the table converted and changes nothing.
        const Bytes once = buffer;
        EXPECT_EQ(RslTable::Open(buffer.data(), uint32_t(buffer.size())), table);
        EXPECT_EQ(buffer, once);
    }
}

TEST(RslTable, LookupsByIndexKeepToTheEntryCount)
{
    Bytes buffer = SampleTable().Build(true);
    RslTable* table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
    ASSERT_NE(table, nullptr);
    for (int32_t n : {-1, 3, 1000}) {
        EXPECT_EQ(table->GetItemData(n), nullptr);
        EXPECT_EQ(table->GetItemName(n), nullptr);
        EXPECT_EQ(table->GetItemSize(n), 0u);
        EXPECT_EQ(table->GetTable(n), nullptr);
    }
    EXPECT_EQ(table->GetTable(0), nullptr); // an item, not a table
    EXPECT_EQ(table->GetEntry(0xFFFFFFFFu), nullptr);
}

TEST(RslTable, VersionZeroWorksByIndexOnly)
{
    RslWriter inner(0);
    inner.Unnamed(BytesOf("deep"));
    RslWriter top(0);
    top.Unnamed(BytesOf("first")).UnnamedTable(inner);
    Bytes buffer = top.Build(true);
    RslTable* table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(DataText(table, 0), "first");
    EXPECT_EQ(table->GetItemSize(0), 5u);
    ASSERT_NE(table->GetTable(1), nullptr);
    EXPECT_EQ(DataText(table->GetTable(1), 0), "deep");
    EXPECT_EQ(table->GetItemName(0), nullptr);
    EXPECT_EQ(table->FindItem(""), nullptr);
    EXPECT_EQ(table->IndexOfItem(""), -1);
    EXPECT_EQ(table->FindEntryIndex(""), -1);
    EXPECT_EQ(table->FindTable(""), nullptr);
    EXPECT_EQ(table->FindTableDeep(""), nullptr);
}

TEST(RslTable, NameLookupsFollowTheirOwnRules)
{
    RslWriter nested = Nested();
    nested.Item("x", BytesOf("x"));
    RslWriter top;
    top.Item("EMPTY", {});                 // named, no data
    top.Item("TEXTURE", BytesOf("first")); // an item
    top.Item("texture", BytesOf("second"));
    top.Table("TEXTURE", nested);          // a table of the same name
    top.Table("Both", nested, 3);          // flags 0 and 1: not a table
    Bytes buffer = top.Build(true);
    RslTable* table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
    ASSERT_NE(table, nullptr);

    EXPECT_EQ(table->FindEntryIndex("empty"), 0);
    EXPECT_EQ(table->IndexOfItem("EMPTY"), -1);
    EXPECT_EQ(table->FindItem("EMPTY"), nullptr);

    EXPECT_EQ(table->FindItem("texture"), table->GetItemData(1)); // case ignored; the first equal name wins
    EXPECT_EQ(table->IndexOfItem("Texture"), 1);
    EXPECT_EQ(table->FindTable("texture"), nullptr); // case kept
    EXPECT_EQ(table->FindTable("TEXTURE"), table->GetTable(3));
    EXPECT_EQ(table->FindItem(nullptr), nullptr);
    EXPECT_EQ(table->FindTable(nullptr), nullptr);

    // Flags 0 and 1 together: no table, and not converted as one.
    EXPECT_EQ(table->FindTable("Both"), nullptr);
    EXPECT_EQ(table->FindTableDeep("Both"), nullptr);
    EXPECT_EQ(table->GetTable(4), nullptr);
    EXPECT_EQ(memcmp(table->GetItemData(4), "TQDR", 4), 0);
    EXPECT_EQ(table->GetEntry(4)->flags, 3u);
}

TEST(RslTable, ScrambledStringsAreDescrambledFromVersion1052)
{
    for (uint32_t version : {1051u, 1052u, 2000u}) {
        RslWriter top(version);
        top.scrambled = true;
        top.Item("", BytesOf("e")); // just the key byte, stored
        top.Item("Scrambled", BytesOf("data"));
        Bytes buffer = top.Build(true);
        RslTable* table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
        ASSERT_NE(table, nullptr) << version;
        if (version >= 1052) {
            EXPECT_STREQ(table->GetItemName(0), "");
            EXPECT_STREQ(table->GetItemName(1), "Scrambled");
            EXPECT_EQ(table->IndexOfItem("SCRAMBLED"), 1);
        } else {
            // Kept as stored: the first byte of each name is its first character combined with the key.
            EXPECT_EQ(uint8_t(table->GetItemName(0)[0]), kGcScrambleKey);
            EXPECT_EQ(uint8_t(table->GetItemName(1)[0]), uint8_t('S' ^ kGcScrambleKey));
            EXPECT_EQ(table->IndexOfItem("Scrambled"), -1);
        }
    }
}

TEST(RslTable, FindTableDeepTriesItsOwnEntriesFirstThenEachSubtreeInTurn)
{
    RslWriter leaf = Nested();
    leaf.Item("leaf", BytesOf("l"));
    RslWriter deepTarget = Nested(); // "Target" two levels down in the first branch
    deepTarget.Table("Target", leaf).Item("mark", BytesOf("deep"));
    RslWriter firstBranch = Nested();
    firstBranch.Table("Middle", deepTarget);
    RslWriter secondBranch = Nested(); // "Target" one level down in the second branch
    secondBranch.Table("Target", leaf);
    RslWriter top;
    top.Table("First", firstBranch).Table("Second", secondBranch).Table("Own", leaf);

    Bytes buffer = top.Build(true);
    RslTable* table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->FindTableDeep("Own"), table->FindTable("Own"));
    // The first branch's subtree is searched whole before the second, however deep its match.
    EXPECT_EQ(table->FindTableDeep("Target"),
        table->FindTable("First")->FindTable("Middle")->FindTable("Target"));

    // With a match among its own entries, a table prefers it over an earlier branch.
    top.Table("Target", leaf);
    buffer = top.Build(false);
    table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->FindTableDeep("Target"), table->GetTable(3));
}

TEST(RslTable, NamesResolveAgainstTheCurrentStringTable)
{
    // An index past the string count, and a named entry converted before any string table is current,
    // give null names that lookups skip.
    RslWriter noStrings = Nested();
    noStrings.Item("inherited", BytesOf("data"));
    RslWriter::Entry beyond;
    beyond.named = true;
    beyond.nameIndex = 7;
    beyond.data = BytesOf("data");
    RslWriter top;
    top.Table("NoStrings", noStrings);
    top.Item("Real", BytesOf("r"));
    top.Add(beyond);

    Bytes buffer = top.Build(true);
    RslTable* table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetItemName(2), nullptr);
    EXPECT_EQ(table->FindEntryIndex("Real"), 1);
    // The nested table had no string table of its own: its names come from its parent's, made current
    // when the parent's conversion began.
    EXPECT_STREQ(table->GetTable(0)->GetItemName(0), "inherited");
    EXPECT_EQ(table->GetTable(0)->FindItem("INHERITED"), table->GetTable(0)->GetItemData(0));

    RslWriter alone(1052);
    alone.stringTable = false;
    alone.Item("lost", BytesOf("data"));
    buffer = alone.Build(true);
    table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetItemName(0), nullptr);
    EXPECT_EQ(table->FindEntryIndex("lost"), -1);
    EXPECT_NE(table->GetItemData(0), nullptr);

    // A nested table's string table of its own stays current after it: the parent's later entries resolve
    // their indices against it.
    RslWriter withStrings;
    withStrings.Item("inner0", BytesOf("i"));
    RslWriter parent;
    parent.Table("p0", withStrings);
    parent.Item("p1", BytesOf("p")); // index 1: past the nested table's one string
    parent.Item("p2", BytesOf("p"));
    RslWriter::Entry first;
    first.named = true;
    first.nameIndex = 0;
    first.data = BytesOf("q");
    parent.Add(first);
    buffer = parent.Build(true);
    table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->GetItemName(0), "p0");
    EXPECT_EQ(table->GetItemName(1), nullptr);
    EXPECT_STREQ(table->GetItemName(3), "inner0");
}

// Every refused buffer must come back exactly as it went in.
void ExpectRefused(Bytes buffer, const std::string& what)
{
    const Bytes before = buffer;
    EXPECT_EQ(RslTable::Open(buffer.data(), uint32_t(buffer.size())), nullptr) << what;
    EXPECT_EQ(buffer, before) << what << ": written although refused";
}

TEST(RslTable, RefusesTablesThatLeaveTheirBufferWithoutWriting)
{
    RslWriter::Layout layout;
    const Bytes good = SampleTable().Build(true, &layout);
    const uint32_t entry0 = layout.entryTable, entry1 = layout.entryTable + 64; // an item, the nested table
    struct Patch {
        const char* what;
        uint32_t at, value;
    };
    const Patch patches[] = {
        {"entry count past the end", 4, 1000},
        {"entry count that wraps", 4, 0x08000000},
        {"entry table past the end", 8, uint32_t(good.size())},
        {"misaligned entry table", 8, 26},
        {"string table past the end", 16, uint32_t(good.size()) - 4},
        {"string array past the end", layout.stringTable + 4, 0x7FFFFFF0},
        {"string count past the end", layout.stringTable, 100000},
        {"string offset past the end", layout.stringTable + 12, uint32_t(good.size())},
        {"item data past the end", entry0 + 4, uint32_t(good.size())},
        {"item offset past the end", entry0, 0xFFFFFFF0},
        {"nested table bigger than the buffer", entry1 + 4, uint32_t(good.size())},
        {"nested table at its own parent", entry1, 0},
        {"nested table over the entry table", entry1, 24},
        {"nested table too small for a header", entry1 + 4, 20},
    };
    for (const Patch& p : patches) {
        Bytes bad = good;
        PutU32(bad, p.at, p.value, true);
        ExpectRefused(bad, p.what);
    }
    // Cut anywhere before the end of the last structure (the string table's padding may go).
    const size_t lastString = layout.strings.back();
    for (size_t size = 0; size <= lastString + strlen("Model"); size += 3)
        ExpectRefused(Bytes(good.begin(), good.begin() + long(size)), "truncated to " + std::to_string(size));
    Bytes magic = good;
    magic[0] = 'X';
    ExpectRefused(magic, "bad magic");

    // A scrambled string whose key byte never comes.
    RslWriter scrambled;
    scrambled.scrambled = true;
    scrambled.Item("abc", BytesOf("d"));
    RslWriter::Layout strings;
    Bytes unterminated = scrambled.Build(true, &strings);
    unterminated.resize(strings.strings[0] + 3);
    ExpectRefused(unterminated, "unterminated scrambled string");

    // Two array elements naming one scrambled string would descramble it twice.
    Bytes twice = scrambled.Item("efg", BytesOf("h")).Build(true, &strings);
    PutU32(twice, strings.stringTable + 16, GetU32(twice, strings.stringTable + 12, true), true);
    ExpectRefused(twice, "scrambled string shared");

    // A table nested deeper than the limit.
    RslWriter leaf = Nested();
    leaf.Item("a", BytesOf("b"));
    RslWriter chain = leaf;
    for (uint32_t depth = 0; depth < kRslMaxDepth; ++depth) {
        RslWriter up = Nested();
        up.Table("t", chain);
        chain = up;
    }
    Bytes deepest = chain.Build(true);
    EXPECT_NE(RslTable::Open(deepest.data(), uint32_t(deepest.size())), nullptr);
    RslWriter tooDeep;
    tooDeep.Table("t", chain);
    ExpectRefused(tooDeep.Build(true), "nested too deep");

    // The buffer's own address must allow 32-bit fields.
    Bytes shifted(good.size() + 1);
    memcpy(shifted.data() + 1, good.data(), good.size());
    const Bytes shiftedBefore = shifted;
    EXPECT_EQ(RslTable::Open(shifted.data() + 1, uint32_t(good.size())), nullptr);
    EXPECT_EQ(shifted, shiftedBefore);
    EXPECT_EQ(RslTable::Open(nullptr, 100), nullptr);
}

// Two entries of one table reaching the same nested table; the second entry's own table is left behind
// unused.
Bytes SharedNestedTable(bool bigEndian, RslWriter::Layout* layout)
{
    RslWriter leaf = Nested();
    leaf.Item("a", BytesOf("bc"));
    RslWriter shared;
    shared.Table("one", leaf).Table("two", leaf);
    Bytes bytes = shared.Build(bigEndian, layout);
    PutU32(bytes, layout->entryTable + 32, layout->data[0], bigEndian);
    return bytes;
}

TEST(RslTable, ANestedTableReachedTwiceIsConvertedOnce)
{
    for (bool be : {true, false}) {
        SCOPED_TRACE(be ? "big-endian" : "host order");
        RslWriter::Layout layout;
        Bytes buffer = SharedNestedTable(be, &layout);
        RslTable* table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
        ASSERT_NE(table, nullptr);
        RslTable* one = table->FindTable("one");
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(table->FindTable("two"), one);
        // Converted twice, its entry's words would be swapped back.
        EXPECT_EQ(one->entryCount, 1u);
        EXPECT_STREQ(one->GetItemName(0), "a");
        EXPECT_EQ(DataText(one, 0), "bc");
        EXPECT_EQ(table->FindTableDeep("nothing"), nullptr);

        // Reopened, the converted tree holds together and stays as it is.
        const Bytes once = buffer;
        EXPECT_EQ(RslTable::Open(buffer.data(), uint32_t(buffer.size())), table);
        EXPECT_EQ(buffer, once);
    }

    // A reference into the middle of the shared table overlaps its header.
    RslWriter::Layout layout;
    Bytes inside = SharedNestedTable(true, &layout);
    PutU32(inside, layout.entryTable + 32, layout.data[0] + 8, true);
    ExpectRefused(inside, "nested table inside another");
}

// A chain of levels tables, each with two entries that reach the next one (version 0, host order): the
// whole tree counts 2 + 4 + ... + 2^levels entries for a walk that descends.
Bytes Ladder(uint32_t levels)
{
    constexpr uint32_t kTableBytes = 24 + 2 * 16;
    Bytes bytes;
    for (uint32_t level = 0; level <= levels; ++level) {
        const uint32_t at = level * kTableBytes;
        const uint32_t count = level < levels ? 2 : 0;
        bytes.insert(bytes.end(), {'R', 'D', 'Q', 'T'});
        for (uint32_t word : {count, 24u, 0u, 0u, 0u})
            AppendU32(bytes, word, false);
        for (uint32_t i = 0; i < 2; ++i)
            for (uint32_t word : {kTableBytes, (levels - level) * kTableBytes, count ? 1u : 0u, 0u})
                AppendU32(bytes, word, false);
        EXPECT_EQ(bytes.size(), at + kTableBytes);
    }
    return bytes;
}

TEST(RslTable, SharedTablesKeepTheDescendingLookupsBounded)
{
    Bytes ladder = Ladder(5);
    RslTable* table = RslTable::Open(ladder.data(), uint32_t(ladder.size()));
    ASSERT_NE(table, nullptr);
    for (uint32_t level = 0; level < 5; ++level) {
        ASSERT_NE(table->GetTable(0), nullptr);
        EXPECT_EQ(table->GetTable(1), table->GetTable(0));
        table = table->GetTable(0);
    }
    EXPECT_EQ(table->entryCount, 0u);

    // Thirty levels would make a deep lookup visit about 2^31 entries.
    ExpectRefused(Ladder(30), "shared tables that multiply the walk");

    // Shared below a deeper parent, a table's subtree must still fit the nesting limit. The top table's
    // first entry reaches a chain as deep as the limit allows; its second entry reaches a small table laid
    // out before the chain, whose own entry is then pointed at the chain one level further down.
    RslWriter chain = Nested();
    chain.Item("a", BytesOf("b"));
    for (uint32_t depth = 1; depth < kRslMaxDepth; ++depth) {
        RslWriter up = Nested();
        up.Table("t", chain);
        chain = up;
    }
    RslWriter top;
    top.Table("small", Nested().Table("t", Nested())).Table("chain", chain);
    RslWriter::Layout layout;
    Bytes fits = top.Build(true, &layout);
    const uint32_t small = layout.data[0], chainAt = layout.data[1];
    const uint32_t chainSize = GetU32(fits, layout.entryTable + 32 + 4, true);
    PutU32(fits, layout.entryTable, chainAt, true);
    PutU32(fits, layout.entryTable + 4, chainSize, true);
    PutU32(fits, layout.entryTable + 32, small, true);
    PutU32(fits, layout.entryTable + 32 + 4, chainAt + chainSize - small, true);
    Bytes copy = fits;
    EXPECT_NE(RslTable::Open(copy.data(), uint32_t(copy.size())), nullptr);
    Bytes tooDeep = fits;
    const uint32_t smallEntry = small + GetU32(tooDeep, small + 8, true);
    PutU32(tooDeep, smallEntry, chainAt - small, true);
    PutU32(tooDeep, smallEntry + 4, chainSize, true);
    ExpectRefused(tooDeep, "shared table past the nesting limit");
}

TEST(RslTable, AConvertedTableIsCheckedBeforeItIsTrusted)
{
    Bytes buffer = SampleTable().Build(false);
    RslTable* table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
    ASSERT_NE(table, nullptr);
    const uint32_t goodName = table->GetEntry(0)->name;

    table->GetEntry(0)->name = 16; // an address far outside the buffer
    ExpectRefused(buffer, "name outside the buffer");
    table->GetEntry(0)->name = goodName;
    EXPECT_EQ(RslTable::Open(buffer.data(), uint32_t(buffer.size())), table);

    table->GetTable(2)->flags = 0; // a nested table left unconverted
    ExpectRefused(buffer, "unconverted nested table");
    table->GetTable(2)->flags = 1;

    // A big-endian magic with the converted bit set has never been through a conversion.
    Bytes be = SampleTable().Build(true);
    be[20] |= 1; // bit 0 of the flags word as host order reads it
    ExpectRefused(be, "converted big-endian table");
}

// Walks everything a converted table hands out and checks that it lies inside the buffer.
void ExpectInside(RslTable* table, const uint8_t* begin, const uint8_t* end, int depth = 0)
{
    ASSERT_LE(depth, int(kRslMaxDepth));
    for (uint32_t i = 0; i < table->entryCount; ++i) {
        const uint8_t* data = static_cast<const uint8_t*>(table->GetItemData(int32_t(i)));
        if (data != nullptr) {
            ASSERT_GE(data, begin);
            ASSERT_LE(data + table->GetItemSize(int32_t(i)), end);
        }
        if (const char* name = table->GetItemName(int32_t(i))) {
            ASSERT_GE(reinterpret_cast<const uint8_t*>(name), begin);
            ASSERT_LT(reinterpret_cast<const uint8_t*>(name) + strlen(name), end);
            table->FindItem(name);
            table->FindTableDeep(name);
        }
        if (RslTable* nested = table->GetTable(int32_t(i)))
            ExpectInside(nested, begin, end, depth + 1);
    }
}

TEST(RslTable, SurvivesTruncationAndMutation)
{
    RslWriter inner(1052); // with a string table of its own
    inner.scrambled = true;
    inner.Item("InnerItem", BytesOf("0123456789"));
    inner.Table("Leaf", Nested().Item("x", BytesOf("y")));
    RslWriter top(1052);
    top.scrambled = true;
    top.Item("A", BytesOf("abcdef")).Table("Inner", inner).Item("B", {}).Table("Twice", inner, 3);

    for (bool be : {true, false}) {
        const Bytes good = top.Build(be);
        std::mt19937 random(be ? 7 : 11);
        int accepted = 0;
        for (int round = 0; round < 3000; ++round) {
            const Bytes bytes = DamagedImage(good, round, random);
            // An exact-size heap copy, so that any read past the end is an overflow under ASan.
            std::unique_ptr<uint8_t[]> buffer(new uint8_t[bytes.size()]);
            memcpy(buffer.get(), bytes.data(), bytes.size());
            RslTable* table = RslTable::Open(buffer.get(), uint32_t(bytes.size()));
            if (table == nullptr) {
                ASSERT_EQ(memcmp(buffer.get(), bytes.data(), bytes.size()), 0) << "round " << round;
                continue;
            }
            ++accepted;
            ExpectInside(table, buffer.get(), buffer.get() + bytes.size());
            ASSERT_EQ(RslTable::Open(buffer.get(), uint32_t(bytes.size())), table) << "round " << round;
        }
        EXPECT_GT(accepted, 300) << "the mutations should leave many tables whole";
    }
}

} // namespace

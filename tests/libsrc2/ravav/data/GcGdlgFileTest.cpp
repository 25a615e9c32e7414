/*
 * Builds GDLG images with GdlgWriter and loads them through GcGdlgFile, which converts them inside
 * the caller's buffer and then hands out records that point into it. The tests cover both byte
 * orders, scrambled strings, wide text, name lookup and reloading a converted buffer. Two rules
 * run through them: a refused image keeps every byte it had, and an accepted one yields only
 * records and strings inside its buffer. The last test checks both rules on thousands of damaged
 * images, using Touch to walk whatever was accepted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "libsrc2/ravav/data/GcDataOrder.h"
#include "libsrc2/ravav/data/GcGdlgFile.h"
#include "libsrc2/ravav/data/GdlgFixup.h"
#include "support/ravav/GdlgWriter.h"

namespace {

// Two groups of timed items whose lines name both tables, a third-table reference and scrambled text.
GdlgWriter SampleFile()
{
    // Several tests rely on these positions: group 0 is "Intro" with two items, group 1 has
    // neither name nor items, and group 2 is "Outro".
    GdlgWriter w;
    w.names = {"Intro", "Outro", "line one", "item"};
    w.wides = {u"wide \u3042", u""};
    w.third = {BytesOf("THIRD0"), BytesOf("THIRD1")};
    GdlgWriter::Item item;
    item.name = 3;
    item.third = 1;
    item.startTime = 600;
    item.duration = -1;
    // Each line is an index and whether it is wide. Indices 2 and 0 resolve; 9 is past the four
    // names, -1 means no text, and 5 is past the two wide strings.
    item.lines = {{2, false}, {0, true}, {9, false}, {-1, false}, {5, true}};
    w.groups = {{0, {item, GdlgWriter::Item()}}, {-1, {}}, {1, {item}}};
    return w;
}

// Keeps an image together with the holder that converted it. The bytes are declared before the
// holder so that they outlive it, since the holder's records point into them.
struct Loaded {
    Bytes bytes;
    GcGdlgFile holder;
    bool ok = false;
    explicit Loaded(Bytes b) : bytes(std::move(b)) { ok = holder.LoadFromMemory(bytes.data(), uint32_t(bytes.size())); }
};

// Turns null into a visible marker, because building a u16string from a null pointer is undefined.
std::u16string Wide(const char16_t* text)
{
    return text != nullptr ? std::u16string(text) : u"<null>";
}

TEST(GcGdlgFile, ConvertsEitherByteOrderIntoLinkedRecords)
{
    for (bool be : {true, false}) {
        for (bool scrambled : {false, true}) {
            GdlgWriter w = SampleFile();
            w.scrambled = scrambled;
            Loaded file(w.Build(be));
            ASSERT_TRUE(file.ok) << be << scrambled;
            EXPECT_EQ(file.holder.State(), GcGdlgFile::kReady);
            EXPECT_EQ(file.holder.LoadStep(), 2);
            // Only the big-endian image needs its words swapped; the other is converted without
            // swapping.
            EXPECT_EQ(file.holder.Swapped(), be);
            const GdlgHeader* h = file.holder.File();
            EXPECT_EQ(memcmp(h->magic, "GDLG", 4), 0);
            EXPECT_EQ(h->version, kGdlgVersionWide);
            EXPECT_EQ(h->flags[0], kGdlgConverted | kGdlgWidePresent); // scrambled flag cleared
            EXPECT_EQ(h->thirdCount, 2);
            ASSERT_EQ(file.holder.GetGroupCount(), 3);

            const GdlgGroup* intro = file.holder.GetGroup(0);
            ASSERT_NE(intro, nullptr);
            EXPECT_STREQ(intro->Name(), "Intro");
            EXPECT_EQ(file.holder.GetGroup(1)->Name(), nullptr);
            ASSERT_EQ(intro->itemCount, 2);
            const GdlgItem* item = intro->Item(0);
            EXPECT_STREQ(item->Name(), "item");
            EXPECT_EQ(item->startTime, 600);
            EXPECT_EQ(item->duration, -1);
            ASSERT_NE(item->third, 0u);
            EXPECT_EQ(memcmp(GdlgAt<const char>(item->third), "THIRD1", 6), 0);
            ASSERT_EQ(item->lineCount, 5);
            EXPECT_STREQ(item->Line(0)->Name(), "line one");
            EXPECT_EQ(Wide(item->Line(1)->Wide()), u"wide \u3042");
            EXPECT_EQ(item->Line(2)->text, 0u); // name index past the count
            EXPECT_EQ(item->Line(3)->text, 0u); // -1
            EXPECT_EQ(item->Line(4)->text, 0u); // wide index past the count
            EXPECT_EQ(Wide(h->Wide(1)), u"");
            // An item without a name or third-table entry.
            EXPECT_EQ(intro->Item(1)->name, 0u);
            EXPECT_EQ(intro->Item(1)->third, 0u);
            EXPECT_EQ(intro->Item(1)->lineCount, 0);
        }
    }
}

TEST(GcGdlgFile, ConvertsOnceAndSharesTheConvertedFile)
{
    Loaded first(SampleFile().Build(true));
    ASSERT_TRUE(first.ok);
    // Taken after the first load, so the comparison below shows that a second load writes nothing.
    const Bytes converted = first.bytes;
    GcGdlgFile second;
    EXPECT_TRUE(second.LoadFromMemory(first.bytes.data(), uint32_t(first.bytes.size())));
    EXPECT_EQ(first.bytes, converted);
    // Tells what this load did, not how the file began: the image was big-endian, but the first
    // holder had already swapped it.
    EXPECT_FALSE(second.Swapped());
    EXPECT_STREQ(second.FindGroup("Outro")->Name(), "Outro");
    // A holder that is not empty refuses another load; Initialize empties it.
    EXPECT_FALSE(second.LoadFromMemory(first.bytes.data(), uint32_t(first.bytes.size())));
    EXPECT_TRUE(second.Initialize());
    EXPECT_EQ(second.State(), GcGdlgFile::kEmpty);
    EXPECT_EQ(second.GetGroupCount(), -1);
}

TEST(GcGdlgFile, WideTextNeedsTheWideVersionAndTable)
{
    // Each case takes away one thing wide text needs: the version, the present flag or the table's
    // entries. The line must still say it is wide but have no text, and narrow names must keep
    // working.
    struct Case {
        uint32_t version;
        bool widePresent;
        bool emptyTable;
    };
    const Case cases[] = {{kGdlgVersion1, true, false}, {kGdlgVersion0, true, false},
        {kGdlgVersionWide, false, false}, {kGdlgVersionWide, true, true}};
    for (const Case& c : cases) {
        GdlgWriter w = SampleFile();
        w.version = c.version;
        w.widePresent = c.widePresent;
        if (c.emptyTable)
            w.wides.clear();
        Loaded file(w.Build(true));
        ASSERT_TRUE(file.ok) << std::hex << c.version;
        const GdlgLine* line = file.holder.GetGroup(0)->Item(0)->Line(1);
        EXPECT_TRUE(line->IsWide());
        EXPECT_EQ(line->text, 0u) << std::hex << c.version;
        // The base and array are checked only where the flag or the entries are missing; the older
        // versions are tested on the line's text alone.
        if (!c.widePresent || c.emptyTable) {
            EXPECT_EQ(file.holder.File()->wideBase, 0u);
            EXPECT_EQ(file.holder.File()->wideArray, 0u);
        }
        EXPECT_STREQ(file.holder.GetGroup(0)->Item(0)->Line(0)->Name(), "line one");
    }
}

TEST(GcGdlgFile, FindGroupMatchesNamesExactly)
{
    Loaded file(SampleFile().Build(false));
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.holder.FindGroup("Intro"), file.holder.GetGroup(0));
    // Group 1 has no name, so the search has to step over a null name to get here.
    EXPECT_EQ(file.holder.FindGroup("Outro"), file.holder.GetGroup(2));
    EXPECT_EQ(file.holder.FindGroup("intro"), nullptr);
    EXPECT_EQ(file.holder.FindGroup("Intro "), nullptr);
    EXPECT_EQ(file.holder.FindGroup(nullptr), nullptr);
    EXPECT_EQ(file.holder.GetGroup(3), nullptr);
    EXPECT_EQ(file.holder.GetGroup(-1), nullptr);
}

// A scrambled string ends with the key byte, which is a 0 combined with the key. An empty name
// must still have that byte turned back into 0, and the name after it must come out whole.
TEST(GcGdlgFile, AScrambledEmptyNameBecomesEmpty)
{
    GdlgWriter w;
    w.scrambled = true;
    w.names = {"", "next"};
    w.groups = {{0, {}}, {1, {}}};
    GdlgWriter::Layout layout;
    Bytes bytes = w.Build(true, &layout);
    EXPECT_EQ(bytes[layout.names[0]], kGcScrambleKey); // stored as the key byte alone
    Loaded file(bytes);
    ASSERT_TRUE(file.ok);
    EXPECT_STREQ(file.holder.GetGroup(0)->Name(), "");
    EXPECT_STREQ(file.holder.GetGroup(1)->Name(), "next");
}

TEST(GcGdlgFile, BadFilesLeaveEveryByteAsItWas)
{
    GdlgWriter::Layout layout;
    const Bytes good = SampleFile().Build(true, &layout);
    // Overwrites one 32-bit word at byte offset at, in big-endian form like the image, and expects
    // the given code as the holder's state.
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        int32_t code;
    };
    // The group array has three 4-byte elements just before the first group, so groups[0] - 8 is
    // the second; a 0 there makes it name the first group again. Values such as 0xFFFFFFF0 would
    // wrap to a small offset if added to a base in 32 bits, and 29 is no multiple of 4.
    const Case cases[] = {
        {"magic", 0, 0x47444C48, kGdlgBadMagic},
        {"version", 4, 0x1000002, kGdlgBadVersion},
        {"name array past the end", 24, uint32_t(good.size()), kGdlgMalformed},
        {"name offset past the end", 52, uint32_t(good.size()), kGdlgMalformed},
        {"group array past the end", 16, uint32_t(good.size()) - 4, kGdlgMalformed},
        {"group offset past the end", 12, 0xFFFFFFF0, kGdlgMalformed},
        {"group counted twice", layout.groups[0] - 8, 0, kGdlgMalformed}, // the array precedes the groups
        {"item array past the end", layout.groups[0] + 8, 0x10000, kGdlgMalformed},
        {"item over its group", layout.groups[0] + 16, 0, kGdlgMalformed}, // the item array follows it
        {"line array misaligned", layout.items[0] + 4, 29, kGdlgMalformed},
        {"third target past the end", 36, uint32_t(good.size()), kGdlgMalformed},
        {"wide array past the end", 48, 0xFFFFFFFC, kGdlgMalformed},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        PutU32(bad, c.at, c.value, true);
        // Copied after the patch, so a difference can come only from the loader.
        const Bytes before = bad;
        GcGdlgFile holder;
        EXPECT_FALSE(holder.LoadFromMemory(bad.data(), uint32_t(bad.size()))) << c.what;
        EXPECT_EQ(holder.State(), c.code) << c.what;
        EXPECT_EQ(bad, before) << c.what << ": written although refused";
        // A refused holder answers like an empty one: no groups and no names found.
        EXPECT_EQ(holder.GetGroupCount(), -1);
        EXPECT_EQ(holder.FindGroup("Intro"), nullptr);
    }
    // Steps of five reach cuts of every alignment: 0, 5, 10 and 15 leave remainders 0, 1, 2 and 3
    // modulo 4.
    for (size_t size = 0; size < good.size(); size += 5) {
        Bytes cut(good.begin(), good.begin() + long(size));
        const Bytes before = cut;
        GcGdlgFile holder;
        EXPECT_FALSE(holder.LoadFromMemory(cut.data(), uint32_t(cut.size()))) << size;
        EXPECT_EQ(cut, before) << size;
    }
    // An unterminated scrambled name.
    GdlgWriter w;
    w.scrambled = true;
    w.names = {"abc"};
    Bytes open = w.Build(true, &layout);
    // The three characters fill offsets 0 to 2, so the ending byte is at 3. A plain 0 does not end
    // a scrambled string.
    open[layout.names[0] + 3] = 0; // the key byte that ends it, gone
    const Bytes before = open;
    GcGdlgFile holder;
    EXPECT_FALSE(holder.LoadFromMemory(open.data(), uint32_t(open.size())));
    EXPECT_EQ(open, before);
}

TEST(GcGdlgFile, AConvertedFileIsCheckedBeforeItIsTrusted)
{
    Loaded file(SampleFile().Build(false));
    ASSERT_TRUE(file.ok);
    GdlgLine* line = file.holder.GetGroup(0)->Item(0)->Line(0);
    // Zero would mean no text and pass, so the test uses a non-zero address that has to be
    // compared with the buffer's range.
    line->text = 8; // an address outside the file
    GcGdlgFile again;
    EXPECT_FALSE(again.LoadFromMemory(file.bytes.data(), uint32_t(file.bytes.size())));
    EXPECT_EQ(again.State(), kGdlgMalformed);

    Bytes be = SampleFile().Build(true);
    // Marks the image converted while its words are still big-endian; the flag alone must not get
    // it accepted.
    be[28] |= kGdlgConverted;
    GcGdlgFile third;
    EXPECT_FALSE(third.LoadFromMemory(be.data(), uint32_t(be.size())));
}

TEST(GcGdlgFile, HoldersLiveInTheGlobalList)
{
    // Construction alone puts a holder in the list, without any load. Other holders may be there
    // too, so the walk looks for these two and expects no positions.
    GcGdlgFile a, b;
    EXPECT_EQ(a.Priority(), 256);
    bool foundA = false, foundB = false;
    for (GcNode* n = GcGdlgFileList.Next(); n != nullptr; n = n->Next()) {
        foundA |= n == &a;
        foundB |= n == &b;
    }
    EXPECT_TRUE(foundA && foundB);
}

// Visits every group, item, line and name of an accepted file and checks that each lies within
// begin and end. The string lengths are measured by reading up to the terminator, so a string
// without one would run out of the buffer. It returns void because the ASSERT macros require that;
// a failed one ends this walk, not the calling test.
void Touch(const GcGdlgFile& holder, const uint8_t* begin, const uint8_t* end)
{
    auto inside = [&](const void* p, size_t bytes) {
        const uint8_t* at = static_cast<const uint8_t*>(p);
        // The end is exclusive, so a record that finishes exactly at it is still inside.
        return at >= begin && at + bytes <= end;
    };
    const GdlgHeader* h = holder.File();
    for (int32_t g = 0; g < holder.GetGroupCount(); ++g) {
        const GdlgGroup* group = holder.GetGroup(g);
        ASSERT_TRUE(inside(group, sizeof(GdlgGroup)));
        if (group->Name() != nullptr) {
            ASSERT_TRUE(inside(group->Name(), strlen(group->Name()) + 1));
        }
        for (uint32_t i = 0; i < group->itemCount; ++i) {
            const GdlgItem* item = group->Item(i);
            ASSERT_TRUE(inside(item, sizeof(GdlgItem)));
            if (item->Name() != nullptr) {
                ASSERT_TRUE(inside(item->Name(), strlen(item->Name()) + 1));
            }
            for (uint32_t l = 0; l < item->lineCount; ++l) {
                const GdlgLine* line = item->Line(l);
                ASSERT_TRUE(inside(line, sizeof(GdlgLine)));
                if (line->Name() != nullptr) {
                    ASSERT_TRUE(inside(line->Name(), strlen(line->Name()) + 1));
                }
                if (line->Wide() != nullptr) {
                    // Counts the terminator and two bytes for each unit: a text of 6 units needs
                    // 14 bytes.
                    ASSERT_TRUE(inside(line->Wide(), (std::u16string(line->Wide()).size() + 1) * 2));
                }
            }
        }
    }
    // Covers names that no record refers to. A zero nameArray means there is no table to read,
    // whatever the count says.
    for (uint32_t i = 0; h->nameArray != 0 && i < h->nameCount; ++i)
        ASSERT_TRUE(inside(h->Name(i), strlen(h->Name(i)) + 1));
}

TEST(GcGdlgFile, SurvivesTruncationAndMutation)
{
    for (bool be : {true, false}) {
        GdlgWriter w = SampleFile();
        // Pairs scrambling with big-endian, so two passes cover the scrambled and the plain form.
        w.scrambled = be;
        const Bytes good = w.Build(be);
        // Fixed seeds make a failing round repeat on the next run.
        std::mt19937 random(be ? 3 : 5);
        int accepted = 0;
        for (int round = 0; round < 3000; ++round) {
            const Bytes bytes = DamagedImage(good, round, random);
            // The heap block has exactly the image's size, so a memory checker can notice a read
            // just past the end.
            std::unique_ptr<uint8_t[]> buffer(new uint8_t[bytes.size()]);
            memcpy(buffer.get(), bytes.data(), bytes.size());
            GcGdlgFile holder;
            if (!holder.LoadFromMemory(buffer.get(), uint32_t(bytes.size()))) {
                ASSERT_LT(holder.State(), 0);
                ASSERT_EQ(memcmp(buffer.get(), bytes.data(), bytes.size()), 0) << "round " << round;
                continue;
            }
            ++accepted;
            Touch(holder, buffer.get(), buffer.get() + bytes.size());
            // What the first load converted must also pass the checks made on converted files,
            // even when the image was damaged but accepted.
            GcGdlgFile again;
            ASSERT_TRUE(again.LoadFromMemory(buffer.get(), uint32_t(bytes.size()))) << "round " << round;
        }
        // Guards against a loader that refuses nearly everything, which would pass the checks
        // above without reaching Touch.
        EXPECT_GT(accepted, 300) << "the mutations should leave many files whole";
    }
}

} // namespace

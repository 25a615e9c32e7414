/*
 * Tests a reader that hands out a text line by line: how it is named, opened and rewound, how it
 * finds a stage marker or passes over comments, and how its record array grows. Some tests give
 * the reader its text directly through OpenReader, while the AdjParamTextOpen fixture builds
 * resource tables and lets Open choose the text by name. The order of calls matters, because a
 * reader without a name refuses both Open and the marker search. Reading advances a position and
 * ends in a done state, from which Rewind, another Open or a new SetText starts over.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "game2/system/data/AdjParamText.h"
#include "support/HeapBytes.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/FakeGameLinks.h"
#include "support/ravav/RslWriter.h"

namespace {

// A reader named and given its text, as the stage code leaves it after opening.
struct OpenReader {
    std::string text;
    AdjParamText reader;
    // The body is moved into a member declared before the reader, so the bytes handed to SetText
    // exist before the reader uses them and are destroyed after it.
    explicit OpenReader(std::string body) : text(std::move(body))
    {
        // Without a name the reader counts as not open, and SkipToStageBegin would return false
        // without reading.
        reader.SetName("Lisk/AdjParam/STG0601Sneak_0.txt");
        reader.SetText(text.data(), int32_t(text.size()));
    }
};

// Taking the line by reference to the array keeps its full size visible to sizeof; a pointer
// parameter would give the size of the pointer instead.
void SetLine(AdjParamText::Line& line, const char* text)
{
    memset(line, 0, sizeof(line));
    // strncpy writes no terminator when the source fills the limit, so the last byte is left out
    // and stays zero from the memset.
    strncpy(line, text, sizeof(line) - 1);
}

TEST(AdjParamText, SkipToStageBeginReadsLineByLineUpToTheMarkerLine)
{
    OpenReader open("// collect list\nITEM 1\nSTAGE_BEGIN 3\nITEM 2\nEOF");
    AdjParamText::Line line;
    SetLine(line, "STAGE_BEGIN\n");
    // The search looks at the caller's line before it reads, so a line that already holds the
    // marker costs no input.
    EXPECT_TRUE(open.reader.SkipToStageBegin(line)) << "the current line already holds it";
    EXPECT_EQ(open.reader.Position(), 0) << "nothing was read";

    SetLine(line, "// collect list\n");
    ASSERT_TRUE(open.reader.SkipToStageBegin(line));
    EXPECT_STREQ(line, "STAGE_BEGIN 3\n");
    // The three lines consumed take 16, 7 and 14 bytes, and 37 is the start of "ITEM 2".
    EXPECT_EQ(open.reader.Position(), 37);
    // The line is delivered twice, into the caller's buffer and into the shared one, and both must
    // agree.
    EXPECT_STREQ(AdjParamText::SharedLine(), "STAGE_BEGIN 3\n");
    EXPECT_FALSE(open.reader.IsDone());
    EXPECT_STREQ(open.reader.ReadLine(), "ITEM 2\n");
}

TEST(AdjParamText, ATextWithoutTheMarkerLineEndsAtItsCutLastLine)
{
    struct Case {
        std::string text;
        const char* last;
    };
    // A search that fails still leaves the last piece in the caller's line. "xxEOF" comes back two
    // bytes short and "xyOF" one byte short, while a last line without such an ending is kept
    // whole.
    const Case cases[] = {
        {"a\nbb\nxxEOF", "xxE"},
        {"a\nbb\nxyOF", "xyO"},
        {"a\nbb\nEOF\n", ""},        // the marker line ends inside the text; the end piece is empty
        {"a\nno marker at all", "no marker at all"}, // the cut stays inside the text
        {"", ""},
    };
    for (const Case& c : cases) {
        OpenReader open(c.text);
        AdjParamText::Line line;
        // The starting line must not hold the marker, or the search would succeed without touching
        // the text.
        SetLine(line, "first");
        EXPECT_FALSE(open.reader.SkipToStageBegin(line)) << c.text;
        EXPECT_STREQ(line, c.last) << c.text;
        EXPECT_TRUE(open.reader.IsDone());
        EXPECT_FALSE(open.reader.SkipToStageBegin(line)) << "a done text reads no more";
    }
}

TEST(AdjParamText, LinesAreBoundedByTheTextAndTheLineBuffer)
{
    // The text is not zero-terminated: bytes beyond its size must never be read.
    const std::string body = std::string(400, 'L') + "\nSTAGE_BEGIN\n";
    // A heap block of exactly the text's size has no terminator behind it, so a read beyond the
    // end leaves the allocation, where a memory checker can see it.
    std::unique_ptr<char[]> exact(new char[body.size()]);
    memcpy(exact.get(), body.data(), body.size());
    AdjParamText reader;
    reader.SetName("long");
    reader.SetText(exact.get(), int32_t(body.size()));
    AdjParamText::Line line;
    SetLine(line, "");
    // The first line has 400 letters, but a line buffer holds 255 characters and a terminating
    // zero.
    EXPECT_STREQ(reader.ReadLine(), std::string(255, 'L').c_str()) << "cut to the buffer";
    ASSERT_TRUE(reader.SkipToStageBegin(line));
    EXPECT_STREQ(line, "STAGE_BEGIN\n");
    // The position ends at 400 + 1 + 12 = 413, the whole body, so the cut line did not upset the
    // count.
    EXPECT_EQ(reader.Position(), int32_t(body.size()));
    // Reading at the very end gives an empty string and sets the done state; null comes only from
    // a read after that.
    EXPECT_STREQ(reader.ReadLine(), "");
    EXPECT_TRUE(reader.IsDone());

    const std::string noLineEnd(300, 'x');
    std::unique_ptr<char[]> tail(new char[noLineEnd.size()]);
    memcpy(tail.get(), noLineEnd.data(), noLineEnd.size());
    // Setting a new text on a reader that is done makes it readable again, without another
    // SetName.
    reader.SetText(tail.get(), int32_t(noLineEnd.size()));
    EXPECT_EQ(strlen(reader.ReadLine()), 255u);
    // One read finishes this text although only 255 of its 300 bytes were delivered, since no
    // further line end follows.
    EXPECT_TRUE(reader.IsDone());
}

TEST(AdjParamText, OnlyAnOpenReaderSearches)
{
    AdjParamText reader;
    // The state is -1 until SetName makes it 0.
    EXPECT_EQ(reader.OpenState(), -1);
    EXPECT_EQ(reader.Capacity(), 0);
    EXPECT_EQ(reader.Count(), 0);
    const std::string text = "x\nSTAGE_BEGIN\n";
    reader.SetText(text.data(), int32_t(text.size()));
    AdjParamText::Line line;
    SetLine(line, "x");
    EXPECT_FALSE(reader.SkipToStageBegin(line));
    EXPECT_EQ(reader.Position(), 0) << "a reader that is not open reads nothing";
    EXPECT_STREQ(line, "x");

    // Naming the text opens it, and tells the caller where the source's next text begins.
    const char names[] = "first.txt\0second.txt";
    // "first.txt" has 9 characters and a zero, so the next text begins 10 bytes on.
    EXPECT_EQ(reader.SetName(names), names + 10);
    EXPECT_STREQ(reader.Name(), "first.txt");
    EXPECT_EQ(reader.OpenState(), 0);
    // The text set before the name is still in place, so naming alone is enough to make the search
    // work.
    EXPECT_TRUE(reader.SkipToStageBegin(line));

    const std::string longName(400, 'n');
    // The returned pointer counts the whole source, 400 characters and the zero, even though the
    // stored name is cut. Advancing by the stored length would land inside the same name.
    EXPECT_EQ(reader.SetName(longName.c_str()), longName.c_str() + 401);
    EXPECT_EQ(std::string(reader.Name()), std::string(AdjParamText::kNameSize - 1, 'n'));
}

TEST(AdjParamText, TheRecordArrayTagsTheNameWhenItReallocates)
{
    AdjParamText reader;
    reader.SetName("Lisk/AdjParam/STG0601Snk_Light.txt");
    reader.SetCapacity(4);
    // Allocating the records overwrites the name, so a caller that needs its file name must set it
    // again afterwards.
    EXPECT_STREQ(reader.Name(), "STLDP");
    EXPECT_EQ(reader.Capacity(), 4);
    EXPECT_EQ(reader.Count(), 4);
    EXPECT_EQ(reader.RequestedCount(), 4);
    for (int32_t i = 0; i < 4; ++i)
        memset(reader.Records()[i].bytes, 'a' + i, 8);

    reader.SetName("kept.txt");
    reader.SetCapacity(4);
    EXPECT_STREQ(reader.Name(), "kept.txt") << "the same capacity allocates nothing";

    reader.SetCapacity(2);
    EXPECT_STREQ(reader.Name(), "STLDP");
    ASSERT_EQ(reader.Count(), 2);
    // Record 1 was filled with 'b', so shrinking from 4 to 2 copies the surviving records over.
    EXPECT_EQ(reader.Records()[1].bytes[7], 'b');
    reader.SetCapacity(3);
    EXPECT_EQ(reader.Records()[1].bytes[0], 'b');
    // Index 2 held 'c' before the array shrank, so a zero here shows that growing does not bring
    // old bytes back.
    EXPECT_EQ(reader.Records()[2].bytes[0], 0) << "new records start zeroed";

    reader.SetCapacity(-1);
    // The requested count records what was asked for, even when the request is refused and the
    // array stays as it was.
    EXPECT_EQ(reader.RequestedCount(), -1);
    EXPECT_EQ(reader.Capacity(), 3) << "no storage for a negative count";
    EXPECT_EQ(reader.Count(), 3);

    reader.FreeRecords();
    EXPECT_EQ(reader.Capacity(), 0);
    EXPECT_EQ(reader.Count(), 0);
    EXPECT_EQ(reader.Records(), nullptr);
}

// A stage list whose "SNEAKTEXT" table sits one level down, and a collect job's resource list with its
// "STAGE" table; each item's text names its item.
class AdjParamTextOpen : public ::testing::Test {
protected:
    // The built bytes are kept in fixture members, so the memory given to RslTable::Open lasts as
    // long as the tables are used.
    void SetUp() override
    {
        RslWriter sneak;
        for (const char* text : {"light\nEOF", "sneak 0\nEOF", "sneak 1\nEOF", "sneak 2\nEOF"})
            sneak.Item(text, BytesOf(text));
        RslWriter stage;
        stage.Item("BG", BytesOf("model")).Table("SNEAKTEXT", sneak);
        stageBytes = RslWriter().Table("STG0601", stage).Build(true);
        stageManager.stageList = RslTable::Open(stageBytes.data(), uint32_t(stageBytes.size()));
        ASSERT_NE(stageManager.stageList, nullptr);

        RslWriter lists;
        for (const char* text : {"collect 1\nEOF", "collect 2\nEOF", "collect 3\nEOF", "collect 4\nEOF"})
            lists.Item(text, BytesOf(text));
        collectBytes = RslWriter().Table("STAGE", lists).Build(true);
        collectList = RslTable::Open(collectBytes.data(), uint32_t(collectBytes.size()));
        ASSERT_NE(collectList, nullptr);
    }

    // The first line of the text that opening name selects.
    std::string FirstLine(AdjParamText& reader, const char* name)
    {
        // The name has to be set first, because Open selects the text from it. EXPECT is used
        // since a fatal assertion cannot return from a function with a result.
        reader.SetName(name);
        EXPECT_TRUE(reader.Open()) << name;
        const char* line = reader.ReadLine();
        // A std::string cannot be built from a null pointer, so the end of the text is turned into
        // a visible marker.
        return line != nullptr ? line : "(null)";
    }

    Bytes stageBytes, collectBytes;
    RslTable* collectList = nullptr;
    FakeStageManager stageManager;
};

TEST_F(AdjParamTextOpen, NamesSelectTheirItems)
{
    // The collect job is never passed to the reader; while this object lives with a resource list,
    // the collect names find their data.
    FakeCollectGame collect;
    collect.resources = collectList;
    // An unmatched name is not an error. Sneak_3 and the lower-case name fall back to the "light"
    // item, and Cocollect_STG05 falls back to the first collect item.
    const std::pair<const char*, const char*> cases[] = {
        {"Lisk/AdjParam/STG0601Snk_Light.txt", "light\n"},
        {"Lisk/AdjParam/STG0601Sneak_0.txt", "sneak 0\n"},
        {"Lisk/AdjParam/STG0601Sneak_1.txt", "sneak 1\n"},
        {"Lisk/AdjParam/STG0601Sneak_2.txt", "sneak 2\n"},
        {"Lisk/AdjParam/STG0601Sneak_3.txt", "light\n"},
        {"Lisk/AdjParam/stg0601sneak_1.txt", "light\n"}, // names compare with their case
        {"Lisk/AdjParam/Cocollect_STG01.txt", "collect 1\n"},
        {"Lisk/AdjParam/Cocollect_STG03.txt", "collect 3\n"},
        {"Lisk/AdjParam/Cocollect_STG04.txt", "collect 4\n"},
        {"Lisk/AdjParam/Cocollect_STG05.txt", "collect 1\n"},
    };
    AdjParamText reader;
    for (const auto& [name, line] : cases)
        EXPECT_EQ(FirstLine(reader, name), line) << name;

    // A missing table is an empty text: the first read is the end.
    stageManager.stageList = nullptr;
    // Open still reports success without the table, so callers learn of the missing text from
    // reading and not from the result of Open.
    EXPECT_EQ(FirstLine(reader, "Lisk/AdjParam/STG0601Sneak_1.txt"), "");
    EXPECT_TRUE(reader.IsDone());
    EXPECT_EQ(reader.ReadLine(), nullptr);
}

TEST_F(AdjParamTextOpen, ADisabledReaderOpensAndReadsNothing)
{
    AdjParamText reader;
    EXPECT_FALSE(reader.Open()) << "a reader not yet named is disabled";
    EXPECT_EQ(reader.ReadLine(), nullptr);
}

TEST_F(AdjParamTextOpen, ACollectNameWithoutTheCollectDataRewindsThePreviousText)
{
    AdjParamText reader;
    EXPECT_EQ(FirstLine(reader, "Lisk/AdjParam/STG0601Sneak_2.txt"), "sneak 2\n");
    // The last line "EOF" is handed out as "E", and the reader is done from then on.
    EXPECT_STREQ(reader.ReadLine(), "E");
    ASSERT_TRUE(reader.IsDone());
    // Open succeeds without replacing the text. The done state is cleared and reading starts at
    // the first line again, under the new name.
    EXPECT_EQ(FirstLine(reader, "Lisk/AdjParam/Cocollect_STG02.txt"), "sneak 2\n");

    // A collect job without a resource list counts as no data too.
    FakeCollectGame collect;
    EXPECT_EQ(FirstLine(reader, "Lisk/AdjParam/Cocollect_STG02.txt"), "sneak 2\n");
    collect.resources = collectList;
    EXPECT_EQ(FirstLine(reader, "Lisk/AdjParam/Cocollect_STG02.txt"), "collect 2\n");
}

TEST(AdjParamText, ReadLineHandsOutLinesUpToTheEndPiece)
{
    OpenReader open("one\ntwo\nEOF");
    AdjParamText::Line line;
    SetLine(line, "");
    EXPECT_STREQ(open.reader.ReadLine(line), "one\n");
    EXPECT_STREQ(line, "one\n");
    EXPECT_STREQ(open.reader.ReadLine(line), "two\n");
    EXPECT_STREQ(open.reader.ReadLine(line), "E");
    EXPECT_TRUE(open.reader.IsDone());
    // The end piece is seen only in the return value, so a caller that looks just at its own
    // buffer would handle "two" a second time.
    EXPECT_STREQ(line, "two\n") << "the end piece does not reach the destination";
    EXPECT_EQ(open.reader.ReadLine(line), nullptr);

    // Rewinding resets both the position and the done state; the text and the open state remain.
    open.reader.Rewind();
    EXPECT_FALSE(open.reader.IsDone());
    EXPECT_EQ(open.reader.Position(), 0);
    EXPECT_STREQ(open.reader.ReadLine(), "one\n");
}

TEST(AdjParamText, NextLinePassesOverCommentLinesAndBlocks)
{
    struct Case {
        const char* what;
        const char* text; // read from its first line
        const char* next; // the line NextLine leaves
        bool done;
    };
    const Case cases[] = {
        {"an ordinary line stays", "KEY 1\nx\nEOF", "KEY 1\n", false},
        {"line comments", "// a\n  // b\nKEY 2\nEOF", "KEY 2\n", false},
        {"a block, then a line comment", "/* a\nKEY 0\nstill */\n// b\nKEY 3\nEOF", "KEY 3\n", false},
        {"a block closed on its own line", "x /* a */\nKEY 4\nEOF", "KEY 4\n", false},
        {"two blocks in a row", "/*\n*/\n/*\n*/\nKEY 5\nEOF", "KEY 5\n", false},
        {"a block that never closes", "/* a\nKEY 6\nEOF", "E", true},
        {"a comment as the last line", "// a\nEOF", "E", true},
    };
    for (const Case& c : cases) {
        OpenReader open(c.text);
        AdjParamText::Line line;
        // NextLine judges the line already in the buffer, so one line must be read before it is
        // called.
        ASSERT_NE(open.reader.ReadLine(line), nullptr) << c.what;
        open.reader.NextLine(line);
        // Unlike ReadLine, NextLine does leave the end piece "E" in the caller's line.
        EXPECT_STREQ(line, c.next) << c.what;
        EXPECT_EQ(open.reader.IsDone(), c.done) << c.what;
    }
}

TEST(AdjParamText, DeleteFreesTheReaderWithItsRecords)
{
    constexpr int32_t kRecords = 100000;
    constexpr int64_t kRecordBytes = int64_t(kRecords) * int64_t(sizeof(AdjParamText::Record));
    AdjParamText* reader = new AdjParamText();
    // The baseline is taken after the reader is allocated, so the growth measured next belongs to
    // the records.
    const int64_t before = HeapBytesInUse();
    reader->SetCapacity(kRecords);
    ASSERT_NE(reader->Records(), nullptr);
    const int64_t held = HeapBytesInUse();
    ASSERT_GE(held - before, kRecordBytes) << "the records are on the heap";
    AdjParamText::Delete(reader);
    // The reader's own memory is freed as well, so the drop may exceed the record bytes, and only
    // a lower bound is checked.
    EXPECT_GE(held - HeapBytesInUse(), kRecordBytes) << "the records went with the reader";
    // Deleting a null reader must be harmless.
    AdjParamText::Delete(nullptr);
}

} // namespace

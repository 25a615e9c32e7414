#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "game2/system/data/AdjParamText.h"

namespace {

// A reader named and given its text, as the stage code leaves it after opening.
struct OpenReader {
    std::string text;
    AdjParamText reader;
    explicit OpenReader(std::string body) : text(std::move(body))
    {
        reader.SetName("Lisk/AdjParam/STG0601Sneak_0.txt");
        reader.SetText(text.data(), int32_t(text.size()));
    }
};

void SetLine(AdjParamText::Line& line, const char* text)
{
    memset(line, 0, sizeof(line));
    strncpy(line, text, sizeof(line) - 1);
}

TEST(AdjParamText, SkipToStageBeginReadsLineByLineUpToTheMarkerLine)
{
    OpenReader open("// collect list\nITEM 1\nSTAGE_BEGIN 3\nITEM 2\nEOF");
    AdjParamText::Line line;
    SetLine(line, "STAGE_BEGIN\n");
    EXPECT_TRUE(open.reader.SkipToStageBegin(line)) << "the current line already holds it";
    EXPECT_EQ(open.reader.Position(), 0) << "nothing was read";

    SetLine(line, "// collect list\n");
    ASSERT_TRUE(open.reader.SkipToStageBegin(line));
    EXPECT_STREQ(line, "STAGE_BEGIN 3\n");
    EXPECT_EQ(open.reader.Position(), 37);
    EXPECT_STREQ(AdjParamText::SharedLine(), "STAGE_BEGIN 3\n");
    EXPECT_FALSE(open.reader.IsDone());
    EXPECT_STREQ(open.reader.TakeLine(), "ITEM 2\n");
}

TEST(AdjParamText, ATextWithoutTheMarkerLineEndsAtItsCutLastLine)
{
    struct Case {
        std::string text;
        const char* last;
    };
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
    std::unique_ptr<char[]> exact(new char[body.size()]);
    memcpy(exact.get(), body.data(), body.size());
    AdjParamText reader;
    reader.SetName("long");
    reader.SetText(exact.get(), int32_t(body.size()));
    AdjParamText::Line line;
    SetLine(line, "");
    EXPECT_STREQ(reader.TakeLine(), std::string(255, 'L').c_str()) << "cut to the buffer";
    ASSERT_TRUE(reader.SkipToStageBegin(line));
    EXPECT_STREQ(line, "STAGE_BEGIN\n");
    EXPECT_EQ(reader.Position(), int32_t(body.size()));
    EXPECT_STREQ(reader.TakeLine(), "");
    EXPECT_TRUE(reader.IsDone());

    const std::string noLineEnd(300, 'x');
    std::unique_ptr<char[]> tail(new char[noLineEnd.size()]);
    memcpy(tail.get(), noLineEnd.data(), noLineEnd.size());
    reader.SetText(tail.get(), int32_t(noLineEnd.size()));
    EXPECT_EQ(strlen(reader.TakeLine()), 255u);
    EXPECT_TRUE(reader.IsDone());
}

TEST(AdjParamText, OnlyAnOpenReaderSearches)
{
    AdjParamText reader;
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
    EXPECT_EQ(reader.SetName(names), names + 10);
    EXPECT_STREQ(reader.Name(), "first.txt");
    EXPECT_EQ(reader.OpenState(), 0);
    EXPECT_TRUE(reader.SkipToStageBegin(line));

    const std::string longName(400, 'n');
    EXPECT_EQ(reader.SetName(longName.c_str()), longName.c_str() + 401);
    EXPECT_EQ(std::string(reader.Name()), std::string(AdjParamText::kNameSize - 1, 'n'));
}

TEST(AdjParamText, TheRecordArrayTagsTheNameWhenItReallocates)
{
    AdjParamText reader;
    reader.SetName("Lisk/AdjParam/STG0601Snk_Light.txt");
    reader.SetCapacity(4);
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
    EXPECT_EQ(reader.Records()[1].bytes[7], 'b');
    reader.SetCapacity(3);
    EXPECT_EQ(reader.Records()[1].bytes[0], 'b');
    EXPECT_EQ(reader.Records()[2].bytes[0], 0) << "new records start zeroed";

    reader.SetCapacity(-1);
    EXPECT_EQ(reader.RequestedCount(), -1);
    EXPECT_EQ(reader.Capacity(), 3) << "no storage for a negative count";
    EXPECT_EQ(reader.Count(), 3);

    reader.FreeRecords();
    EXPECT_EQ(reader.Capacity(), 0);
    EXPECT_EQ(reader.Count(), 0);
    EXPECT_EQ(reader.Records(), nullptr);
}

} // namespace

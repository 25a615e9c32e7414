/*
 * Runs CsvReader over short texts and compares the records it collects and its success result.
 * Records end at CR LF, and the flags decide how quotes and surrounding spaces are treated. On
 * failure the reader keeps the records completed so far and may leave a message in its current
 * field, so the error test looks at all three.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/CsvReader.h"
#include "engine/files/MemoryStream.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

// Copies by pointer and length, so a field does not end early at a zero byte.
Records RecordsOf(const CsvReader& reader)
{
    Records out;
    for (const StringArray& record : reader.records) {
        out.emplace_back();
        for (const String& field : record)
            out.back().emplace_back(field.CStr(), field.Length());
    }
    return out;
}

bool Parse(CsvReader& reader, const std::string& text)
{
    return reader.Parse(text.data(), uint32_t(text.size()));
}

} // namespace

TEST(CsvReader, SplitsRecordsAtCrLf)
{
    struct Case {
        std::string text;
        uint32_t flags;
        Records records;
    };
    // A doubled quote inside quotes yields one, a backslash lets a separator through as data, and
    // a lone line feed belongs to its field. A trailing separator adds an empty field, and empty
    // text succeeds with no records.
    const Case cases[] = {
        {"a,\"b,\"\"c\",d\r\n", CsvReader::kQuoted, {{"a", "b,\"c", "d"}}},
        {"a,b,\r\n", CsvReader::kQuoted, {{"a", "b", ""}}},
        {",,\r\n", CsvReader::kQuoted, {{"", "", ""}}},
        {"x\\,y\r\n", CsvReader::kQuoted, {{"x,y"}}},
        {"a\nb,c\r\n", CsvReader::kQuoted, {{"a\nb", "c"}}},
        {"a,b\r\nc,d", CsvReader::kQuoted, {{"a", "b"}, {"c", "d"}}},
        {"\"a\",b\r\n", 0, {{"\"a\"", "b"}}},
        {" \"a\" , b \r\n", CsvReader::kTrimSpace | CsvReader::kTrimQuote, {{"a", "b"}}},
        {" a , b \r\n", 0, {{" a ", " b "}}},
        {"", CsvReader::kQuoted, {}},
    };
    for (const Case& c : cases) {
        CsvReader reader;
        reader.flags = c.flags;
        EXPECT_TRUE(Parse(reader, c.text)) << c.text;
        EXPECT_EQ(RecordsOf(reader), c.records) << c.text;
    }
}

TEST(CsvReader, OtherSeparatorsWork)
{
    CsvReader reader;
    reader.separator = ';';
    ASSERT_TRUE(Parse(reader, "a,b;c\r\n"));
    EXPECT_EQ(RecordsOf(reader), (Records{{"a,b", "c"}}));
}

TEST(CsvReader, ErrorsEndParsingAndKeepTheCompleteRecords)
{
    struct Case {
        std::string text;
        Records kept;
        std::string error; // the field text after the failure, when the token was an error
    };
    // A record must be as wide as the one before: four fields after three fail, as does one after
    // two. An unclosed quote runs over the CR LF to the end of the text.
    const Case cases[] = {
        {"a,b\r\nc\rd,e\r\n", {{"a", "b"}}, "invalid CRLF"},
        {"a,b\r\n\"c,d\r\n", {{"a", "b"}}, "EOF inside escaped field"},
        {"a,b,c\r\nd,e,f,g\r\n", {{"a", "b", "c"}}, ""},
        {"a,b\r\nc\r\n", {{"a", "b"}}, ""},
        {"\"a\"b,c\r\n", {}, ""}, // a field right after a field
    };
    for (const Case& c : cases) {
        CsvReader reader;
        EXPECT_FALSE(Parse(reader, c.text)) << c.text;
        EXPECT_EQ(RecordsOf(reader), c.kept) << c.text;
        if (!c.error.empty()) {
            EXPECT_EQ(std::string(reader.field.CStr(), reader.field.length), c.error) << c.text;
        }
    }
}

TEST(CsvReader, FilesOfAtMostOneByteAreRefused)
{
    CsvReader reader;
    EXPECT_FALSE(reader.ParseFile(RefPtr<File>(new MemoryStream(String("a")))));
    RefPtr<File> stream(new MemoryStream(String("a,b\r\nc,d\r\n")));
    EXPECT_TRUE(reader.ParseFile(stream));
    EXPECT_EQ(RecordsOf(reader), (Records{{"a", "b"}, {"c", "d"}}));
    // ParseFile must not hold on to the stream: the test's own reference is the only one left.
    EXPECT_EQ(stream->RefCount(), 1);
}

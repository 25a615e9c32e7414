#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/engine/TextStream.h"
#include "engine/core/StringBuilder.h"
#include "engine/core/UnicodeTableGenerator.h"

namespace {

// A small database: controls, a mirrored bracket, a digit, case pairs (with a title case that differs
// from the upper case), a no-break space, a fraction, a range, a line past the plane, a CR LF ending and
// an empty line.
const char kDatabase[] =
    "0009;<control>;Cc;0;S;;;;;N;CHARACTER TABULATION;;;;\n"
    "0020;SPACE;Zs;0;WS;;;;;N;;;;;\n"
    "0028;LEFT PARENTHESIS;Ps;0;ON;;;;;Y;OPENING PARENTHESIS;;;;\r\n"
    "0031;DIGIT ONE;Nd;0;EN;;1;1;1;N;;;;;\n"
    "0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061;\n"
    "0061;LATIN SMALL LETTER A;Ll;0;L;;;;;N;;;0041;;0041\n"
    "\n"
    "00A0;NO-BREAK SPACE;Zs;0;CS;<noBreak> 0020;;;;N;NON-BREAKING SPACE;;;;\n"
    "00BD;VULGAR FRACTION ONE HALF;No;0;ON;<fraction> 0031 2044 0032;;;1/2;N;FRACTION ONE HALF;;;;\n"
    "0130;LATIN CAPITAL LETTER I WITH DOT ABOVE;Lu;0;L;0049 0307;;;;N;LATIN CAPITAL LETTER I DOT;;;0069;\n"
    "01C4;LATIN CAPITAL LETTER DZ WITH CARON;Lu;0;L;<compat> 0044 017D;;;;N;;;;01C6;01C5\n"
    "01C5;LATIN CAPITAL LETTER D WITH SMALL LETTER Z WITH CARON;Lt;0;L;<compat> 0044 017E;;;;N;;;01C4;01C6;"
    "01C5\n"
    "01C6;LATIN SMALL LETTER DZ WITH CARON;Ll;0;L;<compat> 0064 017E;;;;N;;;01C4;;01C5\n"
    "2160;ROMAN NUMERAL ONE;Nl;0;L;<compat> 0049;;;1;N;;;;2170;\n"
    "4E00;<CJK Ideograph, first>;Lo;0;L;;;;;N;;;;;\n"
    "4E05;<CJK Ideograph, Last>;Lo;0;L;;;;;N;;;;;\n"
    "FF21;FULLWIDTH LATIN CAPITAL LETTER A;Lu;0;L;<wide> 0041;;;;N;;;;FF41;\n"
    "10000;LINEAR B SYLLABLE B008 A;Lo;0;L;;;;;N;;;;;\n"
    "10400;DESERET CAPITAL LETTER LONG I;Lu;0;L;;;;;N;;;;10428;";

struct Output {
    bool ok = false;
    std::string definitions;
    std::string declarations;
};

Output Generate(const std::string& database)
{
    RefPtr<File> stream(new TextStream(database));
    StringBuilder definitions;
    StringBuilder declarations;
    Output out;
    out.ok = UnicodeTableGenerator::Generate(*stream, definitions, declarations);
    out.definitions.assign(definitions.CStr(), definitions.length);
    out.declarations.assign(declarations.CStr(), declarations.length);
    return out;
}

// The values of every table in generated definitions, by name.
std::map<std::string, std::vector<long>> ParseTables(const std::string& text)
{
    std::map<std::string, std::vector<long>> tables;
    size_t at = 0;
    while ((at = text.find("UnicodeHelper::", at)) != std::string::npos) {
        at += 15;
        std::string name = text.substr(at, text.find('[', at) - at);
        size_t open = text.find('{', at) + 1;
        size_t close = text.find('}', open);
        std::vector<long>& values = tables[name];
        const char* p = text.c_str() + open;
        const char* end = text.c_str() + close;
        while (p < end) {
            char* next;
            long v = strtol(p, &next, 10);
            if (next == p) {
                ++p;
                continue;
            }
            values.push_back(v);
            p = next;
        }
        at = close;
    }
    return tables;
}

// Lookups through generated tables, as UnicodeHelper makes them.
struct Lookup {
    std::map<std::string, std::vector<long>> t;

    uint16_t Attributes(uint32_t c) const
    {
        uint16_t index = uint16_t(t.at("blockOffsets").at(c >> 4) + c);
        return uint16_t(t.at("compressedAttributeIndicesAndFlags").at(index));
    }
    long Field(const char* table, uint32_t c) const { return t.at(table).at(Attributes(c) >> 7); }
};

struct Expected {
    uint32_t c;
    uint32_t category;
    uint32_t flags;
    long directionality;
    long upper;
    long lower;
    long number;
};

TEST(UnicodeTableGenerator, WritesTheDeclarationOfEveryTable)
{
    Output out = Generate(kDatabase);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.declarations, "\tstatic const uint16_t blockOffsets[4096];\n"
                                "\tstatic const uint16_t compressedAttributeIndicesAndFlags[148];\n"
                                "\tstatic const uint8_t directionality[14];\n"
                                "\tstatic const int16_t upperMapOffset[14];\n"
                                "\tstatic const int16_t lowerMapOffset[14];\n"
                                "\tstatic const int16_t numericValue[14];\n"
                                "\tstatic const uint16_t uniqueTitleMap[6];\n");
}

TEST(UnicodeTableGenerator, WritesRecordsInFirstUseOrderSixteenValuesToALine)
{
    Output out = Generate(kDatabase);
    ASSERT_TRUE(out.ok);
    const std::string& d = out.definitions;
    // Equal blocks are stored once and blocks overlap where one group's tail is another's head.
    EXPECT_EQ(d.rfind("const uint16_t UnicodeHelper::blockOffsets[4096] = {\n"
                      "\t69,31,65504,65515,65534,65503,65524,65471,65455,65439,65422,65390,65391,65375,65359,"
                      "65343,\n\t",
                      0),
              0u);
    size_t packed = d.find("const uint16_t UnicodeHelper::compressedAttributeIndicesAndFlags[148] = {\n"
                           "\t268,0,0,0,0,0,0,0,469,0,0,0,0,0,0,0,\n"
                           "\t1281,1411,1538,0,");
    EXPECT_NE(packed, std::string::npos);
    // 4096 values end on a full line, so the last line break is followed by the closing one.
    EXPECT_NE(d.find(",63\n\n};\n\nconst uint16_t UnicodeHelper::compressedAttributeIndicesAndFlags"),
              std::string::npos);

    size_t records = d.find("const uint8_t UnicodeHelper::directionality[14]");
    ASSERT_NE(records, std::string::npos);
    EXPECT_EQ(d.substr(records), "const uint8_t UnicodeHelper::directionality[14] = {\n"
                                 "\t0,11,12,13,3,0,0,7,13,0,0,0,0,0\n};\n\n"
                                 "const int16_t UnicodeHelper::upperMapOffset[14] = {\n"
                                 "\t0,0,0,0,0,0,-32,0,0,0,0,-1,-2,0\n};\n\n"
                                 "const int16_t UnicodeHelper::lowerMapOffset[14] = {\n"
                                 "\t0,0,0,0,0,32,0,0,0,-199,2,1,0,16\n};\n\n"
                                 "const int16_t UnicodeHelper::numericValue[14] = {\n"
                                 "\t-1,-1,-1,-1,1,10,10,-1,-2,-1,-1,-1,-1,1\n};\n\n"
                                 "const uint16_t UnicodeHelper::uniqueTitleMap[6] = {\n"
                                 "\t452,453,453,453,454,453\n};\n\n");

    // Every line of values starts with a tab and holds 16 values, the last line of a table excepted.
    size_t lines = 0;
    for (size_t at = d.find("= {\n"); at != std::string::npos; at = d.find("= {\n", at + 1)) {
        size_t line = at + 4;
        for (;;) {
            size_t end = d.find('\n', line);
            std::string text = d.substr(line, end - line);
            if (text.empty() || text == "};")
                break;
            ASSERT_EQ(text[0], '\t');
            size_t commas = std::count(text.begin(), text.end(), ',');
            if (text.back() == ',')
                EXPECT_EQ(commas, 16u) << text;
            else
                EXPECT_LT(commas, 16u) << text;
            ++lines;
            line = end + 1;
        }
    }
    EXPECT_EQ(lines, 256u + 10u + 5u);
}

TEST(UnicodeTableGenerator, TablesGiveEachCodePointItsProperties)
{
    Output out = Generate(kDatabase);
    ASSERT_TRUE(out.ok);
    Lookup lookup{ParseTables(out.definitions)};
    ASSERT_EQ(lookup.t.at("blockOffsets").size(), 4096u);
    ASSERT_EQ(lookup.t.at("compressedAttributeIndicesAndFlags").size(), 148u);

    const Expected listed[] = {
        {0x0009, 15, 0, 11, 0, 0, -1},       {0x0020, 12, 0, 12, 0, 0, -1},
        {0x0028, 21, 0x40, 13, 0, 0, -1},    {0x0031, 9, 0, 3, 0, 0, 1},
        {0x0041, 1, 0, 0, 0, 32, 10},        {0x0061, 2, 0, 0, -32, 0, 10},
        {0x00A0, 12, 0x20, 7, 0, 0, -1},     {0x00BD, 11, 0, 13, 0, 0, -2},
        {0x0130, 1, 0, 0, 0, -199, -1},      {0x01C4, 1, 0, 0, 0, 2, -1},
        {0x01C5, 3, 0, 0, -1, 1, -1},        {0x01C6, 2, 0, 0, -2, 0, -1},
        {0x2160, 10, 0, 0, 0, 16, 1},        {0xFF21, 1, 0, 0, 0, 32, 10},
    };
    std::map<uint32_t, Expected> byCodePoint;
    for (const Expected& e : listed)
        byCodePoint[e.c] = e;
    for (uint32_t c = 0x4E00; c <= 0x4E05; ++c)
        byCodePoint[c] = Expected{c, 5, 0, 0, 0, 0, -1};
    // Unlisted code points get the default entry, unlisted Latin letters too (their digit values come
    // with a line); U+10400 must not leak into U+0400.
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
        auto it = byCodePoint.find(c);
        Expected e = it != byCodePoint.end() ? it->second : Expected{c, 0, 0, 0, 0, 0, -1};
        uint16_t a = lookup.Attributes(c);
        ASSERT_EQ(a & 0x1F, e.category) << std::hex << c;
        ASSERT_EQ(a & 0x60, e.flags) << std::hex << c;
        ASSERT_EQ(lookup.Field("directionality", c), e.directionality) << std::hex << c;
        ASSERT_EQ(lookup.Field("upperMapOffset", c), e.upper) << std::hex << c;
        ASSERT_EQ(lookup.Field("lowerMapOffset", c), e.lower) << std::hex << c;
        ASSERT_EQ(lookup.Field("numericValue", c), e.number) << std::hex << c;
    }
}

TEST(UnicodeTableGenerator, NumbersTooLargeForTheRecordAreMarkedNotWhole)
{
    Output out = Generate("2182;ROMAN NUMERAL TEN THOUSAND;Nl;0;L;;;;10000;N;;;;;\n"
                          "2187;ROMAN NUMERAL FIFTY THOUSAND;Nl;0;L;;;;50000;N;;;;;\n");
    ASSERT_TRUE(out.ok);
    Lookup lookup{ParseTables(out.definitions)};
    EXPECT_EQ(lookup.Field("numericValue", 0x2182), 10000);
    EXPECT_EQ(lookup.Field("numericValue", 0x2187), -2);
}

TEST(UnicodeTableGenerator, FailsWithoutWritingOnALineThatDoesNotParse)
{
    const char* bad[] = {
        "0041;LATIN CAPITAL LETTER A;Lx;0;L;;;;;N;;;;0061;\n",   // unknown category
        "0041;LATIN CAPITAL LETTER A;xx ;0;L;;;;;N;;;;0061;\n",  // names must match exactly
        "2066;LEFT-TO-RIGHT ISOLATE;Cf;0;LRI;;;;;N;;;;;\n",     // a class the lists do not have
        "0041;LATIN CAPITAL LETTER A;Lu;0;l;;;;;N;;;;0061;\n",
        "0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061\n", // 14 fields
    };
    for (const char* line : bad) {
        std::string database = std::string("0020;SPACE;Zs;0;WS;;;;;N;;;;;\n") + line;
        RefPtr<File> stream(new TextStream(database));
        StringBuilder definitions;
        StringBuilder declarations;
        definitions.Append("kept", 4);
        EXPECT_FALSE(UnicodeTableGenerator::Generate(*stream, definitions, declarations)) << line;
        EXPECT_STREQ(definitions.CStr(), "kept");
        EXPECT_EQ(declarations.length, 0u);
    }
}

TEST(UnicodeTableGenerator, FailsWhenRecordsOutgrowTheAttributeWord)
{
    // Each line has its own lower-case offset; with the default record, n lines make n + 1 records.
    auto database = [](int lines) {
        std::string text;
        char line[96];
        for (int i = 0; i < lines; ++i) {
            int c = 0x1000 + i;
            snprintf(line, sizeof(line), "%04X;LETTER;Lu;0;L;;;;;N;;;;%04X;\n", c, c + i + 1);
            text += line;
        }
        return text;
    };
    Output fits = Generate(database(511));
    ASSERT_TRUE(fits.ok);
    EXPECT_NE(fits.declarations.find("directionality[512];"), std::string::npos);
    Output over = Generate(database(512));
    EXPECT_FALSE(over.ok);
    EXPECT_TRUE(over.definitions.empty());
}

TEST(UnicodeTableGenerator, EmptyDatabaseGivesDefaultEntriesOnly)
{
    Output out = Generate("");
    ASSERT_TRUE(out.ok);
    Lookup lookup{ParseTables(out.definitions)};
    EXPECT_EQ(lookup.t.at("directionality").size(), 1u);
    EXPECT_EQ(lookup.Attributes(0x1234), 0);
    EXPECT_EQ(lookup.Field("numericValue", 'q'), -1);
    EXPECT_EQ(lookup.t.at("compressedAttributeIndicesAndFlags").size(), 16u);
}

} // namespace

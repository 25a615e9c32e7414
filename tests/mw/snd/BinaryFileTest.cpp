// The middleware's file conventions: header conversion, references, tables, and the checked conversion of
// a whole image, shown on a small linked-record file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mw/snd/BinaryFile.h"
#include "mw/snd/FileConverter.h"
#include "support/mw/LinkedRecordFile.h"
#include "support/mw/PanicCapture.h"

namespace {

using namespace mw::snd;

// The image's record as the host reads it once its words are converted. The layout must match the
// file byte for byte, because the tests cast image bytes straight to this type: 4 + 2 + 1 + 1 + 8
// = 16 bytes.
struct NativeRecord {
    uint32_t value;
    uint16_t number;
    uint8_t flag;
    uint8_t unused;
    DataRef next;
};
static_assert(sizeof(NativeRecord) == kLinkedRecordSize);

bool HasReport(PanicCapture& capture, const std::string& text)
{
    for (const std::string& report : capture.Reports())
        if (report.find(text) != std::string::npos)
            return true;
    return false;
}

TEST(BinaryFile, TheHeaderConvertsOnceAndItsSignatureAndVersionAreChecked)
{
    // One record (value 1, number 2, flag 3, and -1 for no next record) named by a one-entry
    // table.
    std::vector<uint8_t> image = WriteLinkedRecordFile({{1, 2, 3, -1}}, {0});
    // The image starts out big-endian, so the high byte of the byte order mark comes first.
    ASSERT_EQ(image[4], 0xFE);
    ASSERT_TRUE(ConvertFileHeader(image.data()));
    BinaryFileHeader header;
    memcpy(&header, image.data(), sizeof header);
    EXPECT_EQ(header.signature, Signature("LREC"));
    EXPECT_EQ(header.byteOrder, kByteOrderMark);
    EXPECT_EQ(header.version, 0x0100);
    EXPECT_EQ(header.fileSize, image.size());
    EXPECT_EQ(header.headerSize, 32);
    EXPECT_EQ(header.blockCount, 1);
    const std::vector<uint8_t> converted = image;
    // Converting again would swap the fields back, so the second call must return false and leave
    // every byte alone.
    EXPECT_FALSE(ConvertFileHeader(image.data())) << "the second time";
    EXPECT_EQ(image, converted);

    PanicCapture capture;
    EXPECT_TRUE(CheckFileHeader(header, Signature("LREC"), 0x0100, 0x0104, "linked record"));
    EXPECT_FALSE(CheckFileHeader(header, Signature("RSAR"), 0x0100, 0x0104, "sound archive"));
    // The file's version 0x0100 lies below this caller's minimum of 0x0101. The first call above
    // shows that a version equal to the minimum is accepted.
    EXPECT_FALSE(CheckFileHeader(header, Signature("LREC"), 0x0101, 0x0104, "sound archive"));
    ASSERT_EQ(capture.Reports().size(), 2u);
    EXPECT_TRUE(HasReport(capture, "Panic:invalid file signature. sound archive data is not available.\n"));
    EXPECT_TRUE(HasReport(capture,
        "Panic:sound archive file is not supported version.\n  please reconvert file using new version tools.\n"));
}

TEST(BinaryFile, ReferencesResolveAsOffsetsAndAnythingElseIsNone)
{
    PanicCapture capture;
    alignas(4) uint8_t image[64] = {};
    const FileSpan span(image, sizeof image);
    struct Case {
        // Fields in order: reference type, data type, padding and value. Type 1 makes the value an
        // offset from the base.
        DataRef ref;
        const void* record;
        const char* report; // null: none
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, image, nullptr},            // offset 0 names the base itself
        {{1, 0, 0, 40}, image + 40, nullptr},
        {{0, 0, 0, 0}, nullptr, nullptr},          // the null reference
        {{2, 0, 0, 8}, nullptr, "invalid DataRef::RefType"},
        {{0, 0, 0, 0x1000}, nullptr, "in a file is not accepted"}, // an address from a file
        {{1, 2, 0, 8}, image + 8, "MW:Failed assertion ref.dataType == 0"}, // reported, still resolved
        {{1, 0, 0, 60}, nullptr, "lies outside its file"},   // 8 bytes from 60 leave the image
        {{1, 0, 0, 0xFFFFFFF0u}, nullptr, "lies outside its file"},
    };
    for (const Case& c : cases) {
        // Each case must be judged by its own reports, so those of the case before are dropped.
        capture.Clear();
        // The arguments after the base are the expected data type 0, the span the record must lie
        // in, and the 8 bytes that must fit there. Offset 40 passes since 40 + 8 = 48 is within
        // 64.
        EXPECT_EQ(ResolveDataRef(c.ref, image, 0, span, 8), c.record) << c.ref.refType << " " << c.ref.value;
        if (c.report == nullptr)
            EXPECT_TRUE(capture.Reports().empty()) << c.ref.value;
        else
            EXPECT_TRUE(HasReport(capture, c.report)) << c.report;
    }

    // Tables: the count bounds every index, and a count the span cannot hold refuses every entry.
    uint32_t table[4] = {2, 10, 20, 30};
    const FileSpan tableSpan(table, sizeof table);
    // Entries begin behind the 4-byte count, so index 1 of 4-byte entries is at byte 4 + 1 * 4 =
    // 8, which is table[2].
    EXPECT_EQ(TableEntry(table, 1, 4, tableSpan), &table[2]);
    // Index 2 equals the count and is refused, although table[3] still lies inside the span.
    EXPECT_EQ(TableEntry(table, 2, 4, tableSpan), nullptr);
    table[0] = 0;
    EXPECT_EQ(TableEntry(table, 0, 4, tableSpan), nullptr);
    // Four entries need 4 + 4 * 4 = 20 bytes and the span has 16, so even index 0 is refused.
    table[0] = 4;
    EXPECT_EQ(TableEntry(table, 0, 4, tableSpan), nullptr);
}

TEST(FileConverter, SharedAndCyclicRecordsAreConvertedOnceAndAConvertedImageIsLeftAsItIs)
{
    // Record 1 is named twice by the table and once by record 0; record 2 leads back to record 0.
    uint32_t body;
    // The last number of each record is the index of its next record; the second list gives the
    // records that the table's entries name, in order.
    std::vector<uint8_t> image = WriteLinkedRecordFile(
        {{0x11223344, 0x5566, 7, 1}, {0xA1B2C3D4, 0x0102, 8, -1}, {0x01020304, 0xFFFE, 9, 0}}, {1, 0, 2, 1}, &body);
    EXPECT_EQ(ConvertFileImage(image.data(), uint32_t(image.size()), WalkLinkedRecordFile), ConvertResult::kConverted);

    const auto* table = reinterpret_cast<const uint32_t*>(image.data() + body);
    const FileSpan span(image.data(), image.size());
    ASSERT_EQ(table[0], 4u);
    // Expected in table order 1, 0, 2, 1. Record 0 is reached by its entry and by record 2; a
    // second swap would turn its 0x11223344 back into 0x44332211.
    const uint32_t values[] = {0xA1B2C3D4, 0x11223344, 0x01020304, 0xA1B2C3D4};
    for (uint32_t i = 0; i < 4; ++i) {
        const auto* ref = static_cast<const DataRef*>(TableEntry(table, i, sizeof(DataRef), span));
        ASSERT_NE(ref, nullptr);
        const auto* record =
            static_cast<const NativeRecord*>(ResolveDataRef(*ref, image.data() + body, 0, span, sizeof(NativeRecord)));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->value, values[i]) << i;
    }
    // Entry 2 names record 2, whose fields of 2, 1 and 8 bytes show that each is converted by its
    // own width.
    const auto* last = static_cast<const NativeRecord*>(ResolveDataRef(
        *static_cast<const DataRef*>(TableEntry(table, 2, 8, span)), image.data() + body, 0, span, 16));
    EXPECT_EQ(last->number, 0xFFFE);
    EXPECT_EQ(last->flag, 9);
    EXPECT_EQ(last->next.value, 4u + 4 * 8) << "back to the first record, behind the count and four entries";

    const std::vector<uint8_t> converted = image;
    EXPECT_EQ(ConvertFileImage(image.data(), uint32_t(image.size()), WalkLinkedRecordFile),
        ConvertResult::kAlreadyConverted);
    EXPECT_EQ(image, converted);
}

TEST(FileConverter, AnImageThatPointsOutsideItselfOrAtHostMemoryIsRefusedUntouched)
{
    uint32_t body;
    const std::vector<uint8_t> good = WriteLinkedRecordFile({{1, 2, 3, -1}, {4, 5, 6, 0}}, {0, 1}, &body);
    // The table's count takes the first 4 bytes of the block body. Two 8-byte entries follow, so
    // the first record begins at offset 20 from the body.
    const uint32_t firstEntry = body + 4;
    const uint32_t firstRecord = body + 4 + 2 * 8;
    struct Case {
        const char* what;
        uint32_t at;      // where a big-endian word is overwritten
        uint32_t word;
        bool cut = false; // the image is cut at `at` instead
    };
    // Several words are chosen to slip past 32-bit sums: 0xFFFFFFF8 + 16 wraps to 8, and
    // 0x20000000 entries of 8 bytes wrap to 0. The entry just past the block end leaves 8 bytes
    // for a 16-byte record.
    const Case cases[] = {
        {"an entry past the block", firstEntry + 4, 0x1000},
        {"an entry just past the block end", firstEntry + 4, uint32_t(good.size() - body - 8)},
        {"an offset that wraps", firstEntry + 4, 0xFFFFFFF8u},
        {"an address reference", firstEntry, 0x00000000u}, // refType 0, its value kept
        {"a table that claims more than the image", body, 0x20000000u},
        {"records that overlap", firstEntry + 8 + 4, 20 + 2}, // 2 bytes into the first record
        {"a block past the image", 16, 0x7FFFFFF0u},
        {"a block table longer than the header", 12, 0x00200004u},
        {"a file size beyond the image", 8, uint32_t(good.size() + 1)},
        {"a truncated image", firstRecord + 10, 0, true},
        {"no room for a header", 12, 0, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image = good;
        if (c.cut) {
            image.resize(c.at);
        } else {
            // The image is not converted yet, so the word goes in with its high byte first.
            for (int i = 0; i < 4; ++i)
                image[c.at + i] = uint8_t(c.word >> (24 - 8 * i));
        }
        const std::vector<uint8_t> before = image;
        PanicCapture capture;
        EXPECT_EQ(ConvertFileImage(image.data(), uint32_t(image.size()), WalkLinkedRecordFile), ConvertResult::kRefused)
            << c.what;
        // A refusal after some words were swapped would leave an image in neither byte order, so
        // all checks must come before the first write.
        EXPECT_EQ(image, before) << c.what << ": nothing converted";
    }
}

TEST(FileConverter, UnknownReferenceTypesAreNoneAndWrongDataTypesAreReportedOnce)
{
    uint32_t body;
    std::vector<uint8_t> image = WriteLinkedRecordFile({{1, 2, 3, -1}, {4, 5, 6, -1}}, {0, 1}, &body);
    // Skips the count and the first 8-byte entry to reach the second entry's type byte.
    image[body + 4 + 8] = 2;     // the second entry: refType 2
    // Skips the count and both entries to the first record; its next reference starts at byte 8,
    // with the data type one byte further on.
    image[body + 4 + 16 + 9] = 3; // the first record's next: data type 3 instead of 1 (a null reference)
    PanicCapture capture;
    EXPECT_EQ(ConvertFileImage(image.data(), uint32_t(image.size()), WalkLinkedRecordFile), ConvertResult::kConverted);
    const std::vector<std::string> reports = capture.Reports();
    ASSERT_EQ(reports.size(), 2u) << "reported by the check pass only";
    EXPECT_NE(reports[0].find("invalid DataRef::RefType"), std::string::npos);
    EXPECT_NE(reports[1].find("MW:Failed assertion ref.dataType == 1"), std::string::npos);
    uint32_t value;
    memcpy(&value, image.data() + body + 4 + 16, 4);
    EXPECT_EQ(value, 1u) << "the record the first entry names is converted";
    // The second record lost its only reference when its entry's type became 2. Its value 4 stays
    // stored as 00 00 00 04, which the host reads as 0x04000000.
    memcpy(&value, image.data() + body + 4 + 16 + 16, 4);
    EXPECT_EQ(value, 0x04000000u) << "the record no reference reaches is not";
}

} // namespace

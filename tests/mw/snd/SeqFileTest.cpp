/*
 * Builds small sequence files in memory and opens them with SeqFileReader, which checks the image
 * and then converts it in place from big-endian. The tests look at the image as well as at the
 * answers: a good file is converted exactly once, however many readers open it, and a damaged one
 * must keep every byte. The layout filled in by the writer tells where blocks and label records
 * lie, both for expected addresses and for placing the damage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mw/snd/SeqFile.h"
#include "support/mw/PanicCapture.h"
#include "support/RseqWriter.h"

namespace {

using mw::snd::SeqFileReader;

RseqWriter TwoLabels()
{
    // One name is the beginning of the other, so a comparison that stopped at the shorter length
    // would mix them up. The offsets count from the first command byte.
    RseqWriter w;
    w.commands = {0x80, 0x10, 0xFF, 0xC1, 0x40, 0xFF};
    w.labels = {{"A", 3}, {"AB", 0}};
    return w;
}

TEST(SeqFile, LabelsAreFoundByTheirWholeNameAndTheImageConvertsOnce)
{
    RseqWriter::Layout layout;
    std::vector<uint8_t> image = TwoLabels().Build(&layout);
    SeqFileReader reader(image.data(), uint32_t(image.size()));
    ASSERT_TRUE(reader.IsAvailable());
    EXPECT_TRUE(SeqFileReader::IsValidFileHeader(image.data()));
    EXPECT_EQ(reader.GetBaseAddress(), image.data() + layout.base);
    // The six command bytes are padded to a block of 32, of which 12 come before the data: 20
    // remain.
    EXPECT_EQ(reader.GetBaseSize(), 32u - 12u) << "to the end of the padded block";
    // 0 is a valid offset, so success is told by the return value; the 99 shows that the offset is
    // really written.
    uint32_t offset = 99;
    EXPECT_TRUE(reader.ReadOffsetByLabel("A", &offset));
    EXPECT_EQ(offset, 3u);
    EXPECT_TRUE(reader.ReadOffsetByLabel("AB", &offset));
    EXPECT_EQ(offset, 0u);
    EXPECT_FALSE(reader.ReadOffsetByLabel("ABC", &offset));
    EXPECT_FALSE(reader.ReadOffsetByLabel("", &offset));
    uint32_t length = 0;
    const char* name = reader.GetLabelByOffset(0, &length);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name, length), "AB");
    // Offset 5 lies inside the data, but no label starts there.
    EXPECT_EQ(reader.GetLabelByOffset(5, &length), nullptr);

    const std::vector<uint8_t> converted = image;
    SeqFileReader second(image.data(), uint32_t(image.size()));
    EXPECT_EQ(image, converted) << "a second reader converts nothing";
    EXPECT_TRUE(second.ReadOffsetByLabel("A", &offset));
    EXPECT_EQ(offset, 3u);
}

TEST(SeqFile, OnlyVersion0100IsTakenAndABrokenFileIsRefusedUntouched)
{
    RseqWriter newer = TwoLabels();
    newer.version = 0x0101;
    std::vector<uint8_t> image = newer.Build();
    {
        PanicCapture capture;
        SeqFileReader reader(image.data(), uint32_t(image.size()));
        EXPECT_FALSE(reader.IsAvailable());
        EXPECT_TRUE(capture.Saw("seq file is not supported version."));
        EXPECT_EQ(reader.GetBaseAddress(), nullptr);
        // A refused reader holds no header: asking for the base address reports that and gives
        // null, while a label lookup simply fails.
        EXPECT_TRUE(capture.Saw("MW:Pointer must not be NULL (mHeader)"));
        uint32_t offset;
        EXPECT_FALSE(reader.ReadOffsetByLabel("A", &offset));
    }

    struct Damage {
        const char* what;
        void (*apply)(BeImageWriter& image, const RseqWriter::Layout& layout);
    };
    const Damage damages[] = {
        {"label record past the block", [](BeImageWriter& w, const RseqWriter::Layout& l) {
             w.Put32(l.labelBlock + 12, 0x1000);
         }},
        {"name past the block", [](BeImageWriter& w, const RseqWriter::Layout& l) {
             w.Put32(l.labelRecords[1] + 4, 200);
         }},
        {"label count past the block", [](BeImageWriter& w, const RseqWriter::Layout& l) {
             // With four bytes for each entry, 0x40000000 entries take 2^32 bytes, which is 0 in
             // 32-bit arithmetic. A check that multiplies in 32 bits would let this count through.
             w.Put32(l.labelBlock + 8, 0x40000000);
         }},
        {"data offset past the block", [](BeImageWriter& w, const RseqWriter::Layout& l) {
             w.Put32(l.dataBlock + 8, 0x100);
         }},
    };
    for (const Damage& d : damages) {
        RseqWriter::Layout layout;
        BeImageWriter w;
        w.Bytes() = TwoLabels().Build(&layout);
        d.apply(w, layout);
        // Taken before the reader runs: all checks have to come before the first byte is
        // converted.
        const std::vector<uint8_t> damaged = w.Bytes();
        PanicCapture capture;
        SeqFileReader reader(w.Bytes().data(), uint32_t(w.Size()));
        EXPECT_FALSE(reader.IsAvailable()) << d.what;
        EXPECT_EQ(w.Bytes(), damaged) << d.what;
        EXPECT_TRUE(capture.Saw("seq data is not available.")) << d.what;
    }

    // A LABL offset of 0 is a file without labels, not a second header.
    RseqWriter bare = TwoLabels();
    bare.withLabelBlock = false;
    std::vector<uint8_t> noLabels = bare.Build();
    SeqFileReader reader(noLabels.data(), uint32_t(noLabels.size()));
    ASSERT_TRUE(reader.IsAvailable());
    uint32_t offset;
    EXPECT_FALSE(reader.ReadOffsetByLabel("A", &offset));
    // Converting the 32-bit signature reverses RSEQ to QESR; a second pass would put the R back in
    // front.
    EXPECT_EQ(noLabels[0], 'Q') << "the header was converted once";
}

} // namespace

/*
 * Checks and converts a sequence file in place, then gives access to its sequence data and its
 * optional label table. The reader's constructor runs Walk through ConvertFileImage and sets its
 * pointers only if the image is not refused. The accessors rely on that: they follow offsets
 * stored in the image, which must outlive the reader and any pointer it returned. Label lookups in
 * both directions are linear searches built on Label.
 */
#include "mw/snd/SeqFile.h"

#include <cstring>

#include "mw/db/DbCheck.h"

namespace mw::snd {

namespace {

constexpr const char* kKindOfData = "seq";
constexpr uint32_t kDataBlock = 0;
constexpr uint32_t kLabelBlock = 1;

} // namespace

bool SeqFile::Walk(FileConverter& c)
{
    if (!c.Header() || c.FileHeader().blockCount < 2)
        return c.Fail();
    uint32_t data;
    uint32_t dataSize;
    uint32_t labels;
    uint32_t labelSize;
    if (!c.Block(kDataBlock, &data, &dataSize) || !c.Block(kLabelBlock, &labels, &labelSize))
        return false;
    uint32_t base;
    // The word at data + 8 is the distance from the block's start to the sequence data. It may not
    // point into the block's own header; a value equal to dataSize is accepted and means empty
    // data.
    if (data == 0 || dataSize < sizeof(DataBlock) || !c.Field32(data + 8, &base) || base < sizeof(DataBlock) ||
        base > dataSize)
        return c.Fail();
    // The label block is optional; an offset of 0 means there is none.
    if (labels == 0)
        return true;
    const uint32_t body = labels + uint32_t(sizeof(BinaryBlockHeader));
    const uint32_t end = labels + labelSize;
    uint32_t count;
    // The size test comes first so that end - body - 4 cannot go below zero. The product is taken
    // in 64 bits because a count of 0x40000000 would wrap to 0 in 32. With 12 bytes after the
    // count word, at most 3 entries pass.
    if (labelSize < sizeof(BinaryBlockHeader) + 4 || !c.Field32(body, &count) ||
        uint64_t(count) * 4 > end - body - 4)
        return c.Fail();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at;
        uint32_t length;
        if (!c.Field32(body + 4 + 4 * i, &at))
            return false;
        // Entries count from the count word at body, not from their own position; the 64-bit sum
        // keeps a huge entry from wrapping back into the block.
        const uint64_t record = uint64_t(body) + at;
        // The record must fit before its fields are read, and the name must fit behind it: with 10
        // bytes left after the record, a length of 10 passes and 11 fails.
        if (record + sizeof(LabelInfo) > end || !c.Field32(uint32_t(record)) ||
            !c.Field32(uint32_t(record) + 4, &length) || length > end - record - sizeof(LabelInfo))
            return c.Fail();
    }
    return true;
}

SeqFileReader::SeqFileReader(void* seqData, uint32_t size)
{
    if (!MW_NOT_NULL(seqData) || size < sizeof(SeqFile::Header))
        return;
    BinaryFileHeader header;
    // The header is converted in a copy, so data with a wrong signature or version is turned away
    // before the image itself is converted.
    memcpy(&header, seqData, sizeof header);
    ConvertFileHeader(&header);
    if (!CheckFileHeader(header, SeqFile::SIGNATURE_FILE, SeqFile::kVersion, SeqFile::kVersion, kKindOfData))
        return;
    if (ConvertFileImage(seqData, size, SeqFile::Walk) == ConvertResult::kRefused) {
        db::ReportPanic(__FILE__, __LINE__, "broken %s file. %s data is not available.", kKindOfData, kKindOfData);
        return;
    }
    const auto* image = static_cast<const uint8_t*>(seqData);
    const auto h = LoadAs<SeqFile::Header>(image);
    mHeader = image;
    mDataBlock = image + h.dataBlockOffset;
    dataBlockSize = h.dataBlockSize;
    MW_ASSERT_TEXT_AT(MW_HERE, LoadAs<uint32_t>(mDataBlock) == SeqFile::SIGNATURE_DATA_BLOCK,
        "mDataBlock->blockHeader.kind == SeqFile::SIGNATURE_DATA_BLOCK");
    if (h.labelBlockOffset != 0) {
        mLabelBlock = image + h.labelBlockOffset;
        labelSpan = FileSpan(mLabelBlock, h.labelBlockSize);
    }
}

bool SeqFileReader::IsValidFileHeader(const void* seqData)
{
    const auto header = LoadAs<BinaryFileHeader>(seqData);
    return header.signature == SeqFile::SIGNATURE_FILE && header.version == SeqFile::kVersion;
}

const void* SeqFileReader::GetBaseAddress() const
{
    if (!MW_NOT_NULL(mHeader))
        return nullptr;
    return mDataBlock + LoadAs<uint32_t>(mDataBlock + 8);
}

uint32_t SeqFileReader::GetBaseSize() const
{
    // The rest of the data block after the base offset: a block of 0x120 bytes with base 0x20
    // gives 0x100. Walk has ensured that this cannot go below zero.
    return mHeader != nullptr ? dataBlockSize - LoadAs<uint32_t>(mDataBlock + 8) : 0;
}

// False for an index past the table or when there are no labels, which is what ends the callers'
// loops.
bool SeqFileReader::Label(uint32_t index, SeqFile::LabelInfo* label, const char** name) const
{
    if (mLabelBlock == nullptr)
        return false;
    const uint8_t* body = mLabelBlock + sizeof(BinaryBlockHeader);
    if (index >= LoadAs<uint32_t>(body))
        return false;
    // The whole table was checked before the conversion: every record and name lies in the block.
    const uint8_t* record = body + LoadAs<uint32_t>(body + 4 + 4 * size_t(index));
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, record, "labelInfo") || !labelSpan.Contains(record, sizeof(SeqFile::LabelInfo)))
        return false;
    *label = LoadAs<SeqFile::LabelInfo>(record);
    *name = reinterpret_cast<const char*>(record + sizeof(SeqFile::LabelInfo));
    return labelSpan.Contains(*name, label->nameLength);
}

bool SeqFileReader::ReadOffsetByLabel(const char* label, uint32_t* offsetPtr) const
{
    if (!MW_NOT_NULL(offsetPtr) || label == nullptr)
        return false;
    const size_t length = strlen(label);
    SeqFile::LabelInfo info;
    const char* name;
    for (uint32_t i = 0; Label(i, &info, &name); ++i) {
        // Lengths are compared first, so a mere prefix does not match and memcmp stays inside the
        // stored name. With duplicate names the first entry wins.
        if (info.nameLength == length && memcmp(name, label, length) == 0) {
            *offsetPtr = info.offset;
            return true;
        }
    }
    return false;
}

const char* SeqFileReader::GetLabelByOffset(uint32_t offset, uint32_t* length) const
{
    SeqFile::LabelInfo info;
    const char* name;
    for (uint32_t i = 0; Label(i, &info, &name); ++i) {
        if (info.offset == offset) {
            if (length != nullptr)
                *length = info.nameLength;
            // Points into the image, and nothing here checks for a terminating zero, so callers
            // need the length. If several labels share the offset, the first in the table is
            // given.
            return name;
        }
    }
    return nullptr;
}

} // namespace mw::snd

/*
 * Checks and converts an image of packed wave files, then finds single files by index. The
 * constructor hands WalkWaveArchive to ConvertFileImage; the walk covers the header, both blocks
 * and the table, and takes each referenced file through WalkWaveFile into ConvertWaveInfo. The
 * members table and data are set together, and only after the image was not refused and both block
 * kinds matched. GetWaveFile relies on that and answers null while they are unset.
 */
#include "mw/snd/WaveArchive.h"

#include <cstring>

#include "mw/db/DbCheck.h"
#include "mw/snd/FileConverter.h"
#include "mw/snd/WaveFile.h"

namespace mw::snd {

namespace {

constexpr uint32_t kTableBlock = 0;
constexpr uint32_t kDataBlock = 1;
// Header and the INFO and DATA entries of its block table.
constexpr uint32_t kWaveFileHeaderBytes = 32;

// Shared by the walk and IsValidFileHeader. The signature is tested first, so a file of another
// kind gets one report, not a second one about its version.
bool ReportHeader(uint32_t signature, uint16_t version)
{
    if (signature != WaveArchive::SIGNATURE_FILE) {
        db::ReportPanic(__FILE__, __LINE__, "invalid file signature. wave archive is not available.");
        return false;
    }
    if (version != WaveArchive::kVersion) {
        db::ReportPanic(__FILE__, __LINE__,
            "fileHeader->version is out of bounds(%d)\n%d <= fileHeader->version <= %d not satisfied.", int(version),
            int(WaveArchive::kVersion), int(WaveArchive::kVersion));
        return false;
    }
    return true;
}

// One wave file of size bytes at offset: header, block table, INFO block header and its wave info, whose
// samples lie in the same file.
bool WalkWaveFile(FileConverter& c, uint32_t file, uint32_t size)
{
    const uint32_t end = file + size;
    uint32_t infoOffset;
    // The calls follow the field widths: a 16-byte file header (4, 2, 2, 4, 2, 2 bytes), then two
    // 8-byte block entries. Only the INFO offset at byte 16 is kept.
    if (size < kWaveFileHeaderBytes || !c.Field32(file) || !c.Field16(file + 4) || !c.Field16(file + 6) ||
        !c.Field32(file + 8) || !c.Field16(file + 12) || !c.Field16(file + 14) ||
        !c.Field32(file + 16, &infoOffset) || !c.Fields32(file + 20, 3))
        return c.Fail();
    // Counts from the wave file's own start, not the archive's. The sum is 64-bit because 0x1000 +
    // 0xFFFFF000 would wrap to 0 in 32 bits and pass the test against end.
    const uint64_t info = uint64_t(file) + infoOffset;
    if (info + sizeof(BinaryBlockHeader) > end || !c.Fields32(uint32_t(info), 2))
        return c.Fail();
    // With the wave file's end as the limit, samples that run on into a neighbouring file fail the
    // walk.
    return ConvertWaveInfo(c, uint32_t(info + sizeof(BinaryBlockHeader)), end, true);
}

bool WalkWaveArchive(FileConverter& c, bool* headerRefused)
{
    if (!c.Header())
        return false;
    // The flag tells the constructor that the reason was already reported, so it adds no second,
    // general report.
    if (!ReportHeader(c.FileHeader().signature, c.FileHeader().version)) {
        *headerRefused = true;
        return c.Fail();
    }
    uint32_t table;
    uint32_t tableSize;
    uint32_t data;
    uint32_t dataSize;
    if (!c.Block(kTableBlock, &table, &tableSize) || !c.Block(kDataBlock, &data, &dataSize))
        return false;
    // A missing block is no error: the image is accepted, but the reader then has no table and
    // answers no wave files.
    if (table == 0 || data == 0)
        return true;
    uint32_t count;
    if (!c.Table(table + sizeof(BinaryBlockHeader), WaveArchive::kTableEntryBytes, &count))
        return false;
    // Block header, count word and entries must fit the block: 5 entries need 8 + 4 + 60 = 72
    // bytes. In 32 bits a count of 0x55555556 times 12 would wrap to 8.
    if (sizeof(BinaryBlockHeader) + 4 + uint64_t(count) * WaveArchive::kTableEntryBytes > tableSize)
        return c.Fail();
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t entry = table + uint32_t(sizeof(BinaryBlockHeader)) + 4 + i * WaveArchive::kTableEntryBytes;
        // The size lies behind the 8-byte reference but is read first, because the reference is
        // checked with it against the DATA block's end.
        uint32_t size;
        uint32_t file;
        if (!c.Field32(entry + 8, &size) || !c.Reference(entry, data, 0, size, &file, data + dataSize))
            return false;
        if (file != FileConverter::kNone && !WalkWaveFile(c, file, size))
            return false;
    }
    return true;
}

} // namespace

bool WaveArchiveReader::IsValidFileHeader(const void* waveArc)
{
    BinaryFileHeader header;
    memcpy(&header, waveArc, sizeof header);
    return ReportHeader(header.signature, header.version);
}

WaveArchiveReader::WaveArchiveReader(void* waveArc, uint32_t size)
{
    if (!MW_NOT_NULL(waveArc))
        return;
    bool headerRefused = false;
    const ConvertResult result =
        ConvertFileImage(waveArc, size, [&](FileConverter& c) { return WalkWaveArchive(c, &headerRefused); });
    if (result == ConvertResult::kRefused) {
        if (!headerRefused)
            db::ReportPanic(__FILE__, __LINE__, "broken wave archive. wave archive is not available.");
        return;
    }
    image = static_cast<const uint8_t*>(waveArc);
    BinaryBlockEntry blocks[2];
    memcpy(blocks, image + sizeof(BinaryFileHeader), sizeof blocks);
    if (blocks[kTableBlock].offset == 0 || blocks[kDataBlock].offset == 0)
        return;
    const auto* tableHeader = reinterpret_cast<const BinaryBlockHeader*>(image + blocks[kTableBlock].offset);
    const auto* dataHeader = reinterpret_cast<const BinaryBlockHeader*>(image + blocks[kDataBlock].offset);
    // The single & evaluates both checks even when the first fails; && would leave a wrong DATA
    // kind unmentioned.
    const bool kinds = MW_ASSERT_TEXT_AT(MW_HERE, tableHeader->kind == WaveArchive::SIGNATURE_TABLE_BLOCK,
                           "tableBlock->blockHeader.kind == WaveArchive::SIGNATURE_TABLE_BLOCK") &
        MW_ASSERT_TEXT_AT(MW_HERE, dataHeader->kind == WaveArchive::SIGNATURE_DATA_BLOCK,
            "dataBlock->blockHeader.kind == WaveArchive::SIGNATURE_DATA_BLOCK");
    if (!kinds)
        return;
    table = image + blocks[kTableBlock].offset;
    tableSpan = FileSpan(table, blocks[kTableBlock].size);
    data = image + blocks[kDataBlock].offset;
    dataSpan = FileSpan(data, blocks[kDataBlock].size);
}

const void* WaveArchiveReader::GetWaveFile(int32_t index) const
{
    if (table == nullptr || data == nullptr || index < 0)
        return nullptr;
    const auto* entry = static_cast<const uint8_t*>(
        TableEntry(table + sizeof(BinaryBlockHeader), uint32_t(index), WaveArchive::kTableEntryBytes, tableSpan));
    if (entry == nullptr)
        return nullptr;
    // Same entry layout as in the walk: the reference, then the size, which is passed on as the
    // length to resolve within the DATA block.
    DataRef ref;
    uint32_t size;
    memcpy(&ref, entry, sizeof ref);
    memcpy(&size, entry + sizeof ref, sizeof size);
    return ResolveDataRef(ref, data, 0, dataSpan, size);
}

} // namespace mw::snd

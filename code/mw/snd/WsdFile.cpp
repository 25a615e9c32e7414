/*
 * Converts a wave sound file in place and reads wave sound infos, note infos and wave infos out of
 * it by index. The constructor runs WalkWsd over the image, checks the block kinds and sets image
 * last, so the readers take a null image as a file that was not accepted. References in the DATA
 * block count from its body, just past the block header, while the offsets in the WAVE block count
 * from that block's start. Fields that came with later file versions are read only when the
 * version has them. Samples never come from this image: they lie in separate wave data or in a
 * wave archive.
 */
#include "mw/snd/WsdFile.h"

#include <cstring>

#include "mw/db/DbCheck.h"
#include "mw/snd/FileConverter.h"
#include "mw/snd/WaveArchive.h"
#include "mw/snd/WaveFile.h"

namespace mw::snd {

namespace {

constexpr uint32_t kWsdDataBlock = 0;
constexpr uint32_t kWsdWaveBlock = 1;
// Three 8-byte references: the wave sound info, the track table and the note table.
constexpr uint32_t kRecordBytes = 24;
// One word, 8 single bytes and two references: 4 + 8 + 16 = 28.
constexpr uint32_t kInfoBytes = 28;
// One word, 12 single bytes, one word and three references: 4 + 12 + 4 + 24 = 44.
constexpr uint32_t kNoteBytes = 44;
constexpr uint32_t kNoteEventBytes = 12;
constexpr uint32_t kRefBytes = 8;

bool CheckHeader(const BinaryFileHeader& header)
{
    return CheckFileHeader(header, WsdFile::SIGNATURE_FILE, WsdFile::kVersionMin, WsdFile::kVersionMax, "wsd");
}

// A reference whose record is only converted, never followed.
bool ConvertOnly(FileConverter& c, uint32_t at, uint32_t base, uint32_t end)
{
    uint32_t target;
    // The target is dropped and the record size passed is 0, since nothing here reads the record
    // behind it.
    return c.Reference(at, base, 0, 0, &target, end);
}

// The table at the reference: a count and that many references, each followed to a record of
// recordSize bytes that walk converts.
template <typename Walk>
bool WalkTable(FileConverter& c, uint32_t ref, uint32_t base, uint32_t end, uint32_t recordSize, Walk walk)
{
    uint32_t table;
    uint32_t count;
    // Size 4 asks for the count word alone; the entries can be measured only once the count is
    // known.
    if (!c.Reference(ref, base, 0, 4, &table, end))
        return false;
    // A null reference is an absent table, which is valid and leaves nothing to walk.
    if (table == FileConverter::kNone)
        return true;
    // Table is not told where the block ends, so that limit is tested here: 3 references need 4 +
    // 24 = 28 bytes. The product is 64-bit because 0x20000000 * 8 would wrap to 0 in 32 bits.
    if (!c.Table(table, kRefBytes, &count) || uint64_t(table) + 4 + uint64_t(count) * kRefBytes > end)
        return c.Fail();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record;
        if (!c.Reference(table + 4 + i * kRefBytes, base, 0, recordSize, &record, end))
            return false;
        if (record != FileConverter::kNone && !walk(record))
            return false;
    }
    return true;
}

bool WalkWaveSound(FileConverter& c, uint32_t record, uint32_t body, uint32_t end)
{
    uint32_t info;
    if (!c.Reference(record, body, 0, kInfoBytes, &info, end))
        return false;
    // Follows the kInfoBytes layout: a word at 0, bytes at 4 to 11, references at 12 and 20.
    // Single bytes go through Bytes because they have no byte order to convert.
    if (info != FileConverter::kNone &&
        (!c.Field32(info) || !c.Bytes(info + 4, 8) || !ConvertOnly(c, info + 12, body, end) ||
            !ConvertOnly(c, info + 20, body, end)))
        return false;
    // Two levels of tables: each track record is itself just a reference to a table of 12-byte
    // note events, so the inner walk starts from the track's own position.
    const bool tracks = WalkTable(c, record + 8, body, end, kRefBytes, [&](uint32_t track) {
        return WalkTable(c, track, body, end, kNoteEventBytes, [&](uint32_t event) { return c.Fields32(event, 3); });
    });
    if (!tracks)
        return false;
    // Notes hang directly off the third reference. The references at 20, 28 and 36 fill the record
    // exactly, as 36 + 8 = 44.
    return WalkTable(c, record + 16, body, end, kNoteBytes, [&](uint32_t note) {
        return c.Field32(note) && c.Bytes(note + 4, 12) && c.Field32(note + 16) &&
            ConvertOnly(c, note + 20, body, end) && ConvertOnly(c, note + 28, body, end) &&
            ConvertOnly(c, note + 36, body, end);
    });
}

bool WalkWsd(FileConverter& c, bool* headerRefused)
{
    if (!c.Header())
        return false;
    // When the header is refused, CheckHeader was the one to judge it; the flag keeps the
    // constructor from adding the "broken wsd file" report.
    if (!CheckHeader(c.FileHeader())) {
        *headerRefused = true;
        return c.Fail();
    }
    const uint16_t version = c.FileHeader().version;
    uint32_t data;
    uint32_t dataSize;
    uint32_t wave;
    uint32_t waveSize;
    if (!c.Block(kWsdDataBlock, &data, &dataSize) || !c.Block(kWsdWaveBlock, &wave, &waveSize))
        return false;
    // Either block may be absent. Without DATA there are no wave sounds to read; without WAVE the
    // wave infos come from a wave archive.
    if (data != 0) {
        const uint32_t body = data + uint32_t(sizeof(BinaryBlockHeader));
        const uint32_t end = data + dataSize;
        uint32_t count;
        if (!c.Table(body, kRefBytes, &count) || uint64_t(body) + 4 + uint64_t(count) * kRefBytes > end)
            return c.Fail();
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t record;
            if (!c.Reference(body + 4 + i * kRefBytes, body, 0, kRecordBytes, &record, end))
                return false;
            if (record != FileConverter::kNone && !WalkWaveSound(c, record, body, end))
                return false;
        }
    }
    if (wave != 0) {
        const uint32_t end = wave + waveSize;
        // Files before 0x0101 store no count, so all words after the block header are taken as
        // offsets: a 40-byte block gives (40 - 8) / 4 = 8. From 0x0101 on, a count word comes
        // first. ReadWaveInfo repeats this rule and must stay in step.
        uint32_t count = (waveSize - uint32_t(sizeof(BinaryBlockHeader))) / 4;
        uint32_t offsets = wave + uint32_t(sizeof(BinaryBlockHeader));
        if (version >= 0x0101) {
            if (!c.Field32(offsets, &count))
                return false;
            offsets += 4;
        }
        if (uint64_t(offsets) + uint64_t(count) * 4 > end || !c.Fields32(offsets, count))
            return c.Fail();
        // The wave infos may lie outside the block (its offsets count from its start).
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t offset;
            // The 64-bit test comes before the 32-bit sum wave + offset is used, so that sum
            // cannot wrap. The last argument is false because the samples are not in this image;
            // their range is tested when a wave is read.
            if (!c.Field32(offsets + 4 * i, &offset) || uint64_t(wave) + offset > c.Size() ||
                !ConvertWaveInfo(c, wave + offset, c.Size(), false))
                return c.Fail();
        }
    }
    return true;
}

} // namespace

bool WsdFileReader::IsValidFileHeader(const void* wsdData)
{
    BinaryFileHeader header;
    memcpy(&header, wsdData, sizeof header);
    return CheckHeader(header);
}

WsdFileReader::WsdFileReader(void* wsdData, uint32_t size)
{
    if (!MW_NOT_NULL(wsdData))
        return;
    bool headerRefused = false;
    // The walk's result decides first: block offsets are used below only when the image was not
    // refused.
    if (ConvertFileImage(wsdData, size, [&](FileConverter& c) { return WalkWsd(c, &headerRefused); }) ==
        ConvertResult::kRefused) {
        if (!headerRefused)
            db::ReportPanic(__FILE__, __LINE__, "broken wsd file. wsd data is not available.");
        return;
    }
    const auto* bytes = static_cast<const uint8_t*>(wsdData);
    BinaryFileHeader header;
    memcpy(&header, bytes, sizeof header);
    BinaryBlockEntry blocks[2];
    memcpy(blocks, bytes + sizeof header, sizeof blocks);
    BinaryBlockHeader block;
    if (blocks[kWsdDataBlock].offset != 0) {
        memcpy(&block, bytes + blocks[kWsdDataBlock].offset, sizeof block);
        if (!MW_ASSERT_TEXT_AT(MW_HERE, block.kind == WsdFile::SIGNATURE_DATA_BLOCK,
                "mDataBlock->blockHeader.kind == WsdFile::SIGNATURE_DATA_BLOCK"))
            return;
        dataBody = bytes + blocks[kWsdDataBlock].offset + sizeof block;
        // The span covers the whole block, header included, while dataBody starts behind the
        // header.
        dataSpan = FileSpan(bytes + blocks[kWsdDataBlock].offset, blocks[kWsdDataBlock].size);
    }
    if (blocks[kWsdWaveBlock].offset != 0) {
        memcpy(&block, bytes + blocks[kWsdWaveBlock].offset, sizeof block);
        if (!MW_ASSERT_TEXT_AT(MW_HERE, block.kind == WsdFile::SIGNATURE_WAVE_BLOCK,
                "mWaveBlock->blockHeader.kind == WsdFile::SIGNATURE_WAVE_BLOCK"))
            return;
        waveBlock = bytes + blocks[kWsdWaveBlock].offset;
        waveSpan = FileSpan(waveBlock, blocks[kWsdWaveBlock].size);
    }
    // Set last: when the WAVE kind is wrong, dataBody is already set, and only the null image
    // makes the readers refuse the file.
    version = header.version;
    image = bytes;
}

// Goes from the table entry to the 24-byte record and on to what one of its references names. The
// field picks the reference: 0 is the info at byte 0, 2 the note table at byte 16. A null
// reference or a failed lookup at any step gives null.
const uint8_t* WsdFileReader::WaveSoundRecord(int32_t index, uint32_t field, uint32_t recordSize) const
{
    if (image == nullptr || dataBody == nullptr || index < 0)
        return nullptr;
    const auto* entry = static_cast<const DataRef*>(TableEntry(dataBody, uint32_t(index), kRefBytes, dataSpan));
    if (entry == nullptr)
        return nullptr;
    const auto* record = static_cast<const uint8_t*>(ResolveDataRef(*entry, dataBody, 0, dataSpan, kRecordBytes));
    if (record == nullptr)
        return nullptr;
    DataRef ref;
    memcpy(&ref, record + field * kRefBytes, sizeof ref);
    return static_cast<const uint8_t*>(ResolveDataRef(ref, dataBody, 0, dataSpan, recordSize));
}

bool WsdFileReader::ReadWaveSoundInfo(WaveSoundInfo* out, int32_t index) const
{
    const uint8_t* info = WaveSoundRecord(index, 0, kInfoBytes);
    if (info == nullptr)
        return false;
    // Filled as a local copy, so *out is untouched on failure. Fields the file's version lacks
    // keep the defaults of WaveSoundInfo: pitch and pans need 0x0101, the sends 0x0102.
    WaveSoundInfo result;
    if (version >= 0x0101) {
        memcpy(&result.pitch, info, 4);
        result.pan = info[4];
        result.surroundPan = info[5];
    }
    if (version >= 0x0102) {
        memcpy(result.fxSend, info + 6, 3);
        result.mainSend = info[9];
    }
    *out = result;
    return true;
}

bool WsdFileReader::ReadNoteInfo(WaveSoundNoteInfo* out, int32_t index, int32_t noteIndex) const
{
    // Asks for 4 bytes, the count word; TableEntry then looks the note up by its index.
    const uint8_t* table = WaveSoundRecord(index, 2, 4);
    if (table == nullptr || noteIndex < 0)
        return false;
    const auto* entry = static_cast<const DataRef*>(TableEntry(table, uint32_t(noteIndex), kRefBytes, dataSpan));
    if (entry == nullptr)
        return false;
    // The note's reference counts from the DATA body, not from the note table that holds it.
    const auto* note = static_cast<const uint8_t*>(ResolveDataRef(*entry, dataBody, 0, dataSpan, kNoteBytes));
    if (note == nullptr)
        return false;
    WaveSoundNoteInfo result;
    memcpy(&result.waveIndex, note, 4);
    result.attack = note[4];
    result.decay = note[5];
    result.sustain = note[6];
    result.release = note[7];
    result.hold = note[8];
    result.originalKey = note[12];
    result.volume = note[13];
    // Older files still have the full 44-byte note, but its pans and pitch are not taken from them
    // and keep their defaults.
    if (version >= 0x0101) {
        result.pan = note[14];
        result.surroundPan = note[15];
        memcpy(&result.pitch, note + 16, 4);
    }
    *out = result;
    return true;
}

bool WsdFileReader::ReadWaveInfo(
    int32_t waveIndex, WaveData* waveData, const void* waveDataAddress, uint32_t waveDataSize) const
{
    if (image == nullptr || waveIndex < 0)
        return false;
    // Without a WAVE block the separate data is itself a wave archive. The reader may convert it
    // in place, hence the const_cast: the memory must be writable.
    if (waveBlock == nullptr) {
        if (waveDataAddress == nullptr)
            return false;
        WaveArchiveReader archive(const_cast<void*>(waveDataAddress), waveDataSize);
        const void* file = archive.GetWaveFile(waveIndex);
        // No base is passed, so the samples are found inside the archive's own wave file, where
        // the archive's conversion checked them.
        return file != nullptr && WaveFileReader(file).ReadWaveInfo(waveData);
    }
    // The WAVE block's samples live in the separate wave data, never in the image.
    if (waveDataAddress == nullptr)
        return false;
    const uint8_t* offsets = waveBlock + sizeof(BinaryBlockHeader);
    // The same count rule as in WalkWsd: the rest of the block in words, replaced by the stored
    // count from 0x0101 on.
    uint32_t count = uint32_t(waveSpan.end - offsets) / 4;
    if (version >= 0x0101) {
        memcpy(&count, offsets, 4);
        offsets += 4;
    }
    if (uint32_t(waveIndex) >= count)
        return false;
    uint32_t offset;
    memcpy(&offset, offsets + 4 * uint32_t(waveIndex), 4);
    // Offsets count from the WAVE block's start, and the record may lie beyond the block's end.
    // That is why there is no test against waveSpan here; WalkWsd checked the record against the
    // whole image.
    const auto* info = reinterpret_cast<const WaveInfo*>(waveBlock + offset);
    return WaveFileReader(info).ReadWaveInfo(waveData, waveDataAddress, waveDataSize);
}

} // namespace mw::snd

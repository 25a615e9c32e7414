/*
 * Turns the start of a stream file into a checked image in machine order and reads the stream,
 * track, channel and decoder values from it. The loader reads 64 bytes to learn where the HEAD
 * block ends, reads everything up to there into the caller's buffer, has WalkHead guide the
 * conversion and hands the result to the reader. The reader keeps pointers into that buffer, so
 * the buffer must stay unchanged for as long as answers are wanted. LoadFileHeader has to succeed
 * before ReadAdpcBlockData, which uses the block offset kept there.
 */
#include "mw/snd/StrmFile.h"

#include <algorithm>
#include <cstring>

#include "mw/db/DbCheck.h"
#include "mw/snd/FileConverter.h"
#include "mw/ut/IOStream.h"

namespace mw::snd {

namespace {

constexpr uint32_t kRefBytes = 8;
// 4 single bytes, 2 halfwords and 11 words: 4 + 4 + 44 = 52.
constexpr uint32_t kDataInfoBytes = 52;
// 23 halfwords: 16 coefficients, the gain, 3 of start state and 3 of loop state.
constexpr uint32_t kAdpcmInfoBytes = 46;
// The HEAD body opens with three references: the stream info at 0, the track table at 8, the
// channel table at 16.
constexpr uint32_t kHeadRefsBytes = 3 * kRefBytes;
// The ADPC block must start within the first 16 KB of the file.
constexpr uint32_t kAdpcOffsetMax = 0x4000;
constexpr uint32_t kAdpcPieceBytes = 32;

uint16_t BigEndian16(const uint8_t* at)
{
    return uint16_t(at[0] << 8 | at[1]);
}

// The loaded prefix: header, block table, and the HEAD block with every record it names. The ADPC and
// DATA blocks lie beyond the image and are only named by the table.
bool WalkHead(FileConverter& c)
{
    uint32_t head;
    uint32_t headSize;
    if (!c.Field32(0) || !c.Field16(4) || !c.Field16(6) || !c.Field32(8) || !c.Field16(12) || !c.Field16(14) ||
        !c.Field32(16, &head) || !c.Field32(20, &headSize) || !c.Fields32(24, 4))
        return false;
    // HEAD may not overlap the 64-byte header area and must have room for its own header and the
    // three references, which are read next.
    if (head < StrmFile::kHeaderAreaSize || headSize < sizeof(BinaryBlockHeader) + kHeadRefsBytes ||
        !c.Contains(head, headSize))
        return c.Fail();
    if (!c.Fields32(head, 2))
        return false;
    // References count from the body, just past the block header, not from the start of the file.
    const uint32_t body = head + uint32_t(sizeof(BinaryBlockHeader));
    const uint32_t end = head + headSize;

    uint32_t info;
    if (!c.Reference(body, body, 0, kDataInfoBytes, &info, end))
        return false;
    // An absent record is no error here: only records that are present get converted.
    if (info != FileConverter::kNone &&
        (!c.Bytes(info, 4) || !c.Fields16(info + 4, 2) || !c.Fields32(info + 8, 11)))
        return false;

    // Track infos are bytes: only their references are converted.
    uint32_t tracks;
    if (!c.Reference(body + 8, body, 0, 4, &tracks, end))
        return false;
    if (tracks != FileConverter::kNone) {
        // The table is a count byte, a type byte shared by its entries and 2 more bytes, then the
        // references. Reference i lies at 4 + 8 * i, so the third is 20 bytes into the table.
        uint8_t count;
        uint8_t type;
        if (!c.Byte(tracks, &count) || !c.Byte(tracks + 1, &type) || !c.Bytes(tracks + 2, 2))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t track;
            if (!c.Reference(tracks + 4 + i * kRefBytes, body, type, 1, &track, end))
                return false;
        }
    }

    uint32_t channels;
    if (!c.Reference(body + 16, body, 0, 4, &channels, end))
        return false;
    if (channels != FileConverter::kNone) {
        uint8_t count;
        if (!c.Byte(channels, &count) || !c.Bytes(channels + 1, 3))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t channel;
            // A channel record is itself just one reference, to the channel's ADPCM info, so each
            // channel takes two steps.
            if (!c.Reference(channels + 4 + i * kRefBytes, body, 0, kRefBytes, &channel, end))
                return false;
            if (channel == FileConverter::kNone)
                continue;
            uint32_t adpcm;
            if (!c.Reference(channel, body, 0, kAdpcmInfoBytes, &adpcm, end))
                return false;
            if (adpcm != FileConverter::kNone && !c.Fields16(adpcm, kAdpcmInfoBytes / 2))
                return false;
        }
    }
    return true;
}

bool SizeFitsRing(uint32_t size)
{
    // 32 and 8192 pass; 0, 48 and 8224 do not.
    return size != 0 && size <= StrmFile::kBlockSizeMax && size % 32 == 0;
}

// The stream player divides by these sizes and lets voices loop over blocks of them: a stream that
// breaks any of these rules cannot be played without reading outside its ring.
const char* UnplayableReason(const StrmInfo& info)
{
    // The order matters: each size is checked before samples are derived from it, and blockSamples
    // is known not to be 0 before the loop start is divided by it.
    if (!SizeFitsRing(info.blockSize))
        return "block size";
    if (!SizeFitsRing(info.lastBlockPaddedSize) || info.lastBlockPaddedSize > info.blockSize)
        return "last block padded size";
    // A full block of 8192 bytes of DSP-ADPCM holds 14336 samples, so a larger count would run
    // past the block's bytes.
    if (info.blockSamples == 0 || info.blockSamples > StrmBytesToSamples(info.format, info.blockSize))
        return "samples per block";
    if (info.lastBlockSamples == 0 ||
        info.lastBlockSamples > StrmBytesToSamples(info.format, info.lastBlockPaddedSize))
        return "samples in the last block";
    if (info.loopFlag && info.loopEnd <= info.loopStart)
        return "loop end";
    // Testing for 0 blocks first keeps numBlocks - 1 from wrapping. With 3 blocks of 14336
    // samples, a loop start of 43008 falls in block 3 and is refused, as the last block is 2. The
    // test is made for streams without a loop as well.
    if (info.numBlocks == 0 || info.loopStart / info.blockSamples > info.numBlocks - 1)
        return "loop start block";
    return nullptr;
}

} // namespace

uint32_t StrmBytesToSamples(uint32_t format, uint32_t bytes)
{
    switch (format) {
    case kSampleFormatPcm16: return bytes / 2;
    case kSampleFormatPcm8: return bytes;
    // Each 8-byte frame starts with a header byte, and the other 7 bytes hold two samples each. A
    // cut frame loses its header in the same way: 12 bytes give 14 + (4 * 2 - 2) = 20 samples, and
    // a lone header byte gives 0.
    case kSampleFormatDspAdpcm: return bytes / 8 * 14 + (bytes % 8 != 0 ? bytes % 8 * 2 - 2 : 0);
    default: return 0;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Reader

void StrmFileReader::Setup(const void* strmData, uint32_t size)
{
    // Stays null on each early return, so IsAvailable is false until the HEAD block is known to
    // lie inside the image.
    mHeader = nullptr;
    if (!MW_NOT_NULL(strmData))
        return;
    const auto* bytes = static_cast<const uint8_t*>(strmData);
    // The image must hold at least the file header and the first table entry, which is the one for
    // HEAD.
    const auto head = LoadAs<BinaryBlockEntry>(bytes + sizeof(BinaryFileHeader));
    const FileSpan image(bytes, size);
    if (!image.Contains(bytes + head.offset, head.size) || head.size < sizeof(BinaryBlockHeader) + kHeadRefsBytes)
        return;
    const auto block = LoadAs<BinaryBlockHeader>(bytes + head.offset);
    // A wrong kind is only reported; the set-up goes on.
    MW_ASSERT_TEXT_AT(MW_HERE, block.kind == StrmFile::SIGNATURE_HEAD_BLOCK,
        "mHeadBlock->blockHeader.kind == StrmFile::SIGNATURE_HEAD_BLOCK");
    mHeader = bytes;
    mHeadSpan = FileSpan(bytes + head.offset, head.size);
    mHeadBody = bytes + head.offset + sizeof(BinaryBlockHeader);
    // Needs the span and body pointers set just above, because DataInfo follows a reference
    // through them.
    if (const uint8_t* info = DataInfo()) {
        uint32_t blockSize;
        memcpy(&blockSize, info + 24, 4);
        MW_ASSERT_TEXT_AT(MW_HERE, blockSize % 32 == 0, "info->blockSize %% 32 == 0");
    }
}

bool StrmFileReader::IsValidFileHeader(const void* strmData)
{
    if (!MW_NOT_NULL(strmData))
        return false;
    // Passing the same version as both limits accepts exactly that one.
    return CheckFileHeader(
        LoadAs<BinaryFileHeader>(strmData), StrmFile::SIGNATURE_FILE, StrmFile::kVersion, StrmFile::kVersion, "strm");
}

const uint8_t* StrmFileReader::Follow(uint32_t at, uint32_t expectedDataType, uint32_t recordSize) const
{
    // The reference itself is bounds-checked before it is loaded, as its position may come from a
    // table count in the file.
    if (!mHeadSpan.Contains(mHeadBody + at, kRefBytes))
        return nullptr;
    const auto ref = LoadAs<DataRef>(mHeadBody + at);
    return static_cast<const uint8_t*>(ResolveDataRef(ref, mHeadBody, expectedDataType, mHeadSpan, recordSize));
}

const uint8_t* StrmFileReader::DataInfo() const
{
    return Follow(0, 0, kDataInfoBytes);
}

const uint8_t* StrmFileReader::Table(uint32_t field) const
{
    return Follow(field, 0, 4);
}

int32_t StrmFileReader::GetTrackCount() const
{
    if (!MW_NOT_NULL(mHeader))
        return 0;
    const uint8_t* table = Table(8);
    return table != nullptr ? table[0] : 0;
}

int32_t StrmFileReader::GetChannelCount() const
{
    if (!MW_NOT_NULL(mHeader))
        return 0;
    const uint8_t* table = Table(16);
    return table != nullptr ? table[0] : 0;
}

bool StrmFileReader::ReadStrmInfo(StrmInfo* out) const
{
    if (!MW_NOT_NULL(mHeader) || !MW_NOT_NULL(out))
        return false;
    const uint8_t* info = DataInfo();
    if (info == nullptr)
        return false;
    StrmInfo result;
    uint16_t rateLow;
    // The fields are copied out with memcpy, so the record needs no particular alignment in the
    // buffer.
    memcpy(&rateLow, info + 4, 2);
    memcpy(&result.blockHeaderOffset, info + 6, 2);
    uint32_t words[11];
    memcpy(words, info + 8, sizeof words);
    MW_ALIGNED_AT(MW_HERE, result.blockHeaderOffset, 32, "info->blockHeaderOffset");
    MW_ALIGNED_AT(MW_HERE, words[4], 32, "info->blockSize");
    MW_ALIGNED_AT(MW_HERE, words[8], 32, "info->lastBlockPaddedSize");
    switch (info[0]) {
    case 0: result.format = kSampleFormatPcm8; break;
    case 1: result.format = kSampleFormatPcm16; break;
    case 2: result.format = kSampleFormatDspAdpcm; break;
    default:
        // An unknown code is reported and then treated as DSP-ADPCM, so the format handed on is
        // one of the three known ones.
        db::ReportPanic(__FILE__, __LINE__, "Unknown strm data format %d", int(info[0]));
        result.format = kSampleFormatDspAdpcm;
        break;
    }
    result.loopFlag = info[1] != 0;
    result.channelCount = info[2];
    // The rate has 24 bits: one high byte and a 16-bit low part. 96000 is stored as 1 and 30464,
    // since 65536 + 30464 = 96000.
    result.sampleRate = uint32_t(info[3]) << 16 | rateLow;
    result.loopStart = words[0];
    result.loopEnd = words[1];
    result.dataOffset = words[2];
    result.numBlocks = words[3];
    result.blockSize = words[4];
    result.blockSamples = words[5];
    result.lastBlockSize = words[6];
    result.lastBlockSamples = words[7];
    result.lastBlockPaddedSize = words[8];
    result.adpcmDataInterval = words[9];
    result.adpcmDataSize = words[10];
    *out = result;
    return true;
}

bool StrmFileReader::ReadStrmTrackInfo(StrmTrackInfo* out, int32_t trackIndex) const
{
    if (!MW_NOT_NULL(mHeader) || !MW_NOT_NULL(out))
        return false;
    const uint8_t* table = Table(8);
    if (table == nullptr || trackIndex < 0 || trackIndex >= table[0])
        return false;
    const uint8_t type = table[1];
    // Only types 0 and 1 have a known layout; without one the place of the channel count cannot be
    // told.
    if (type > 1) {
        MW_ASSERT_TEXT_AT(MW_HERE, false, "false");
        return false;
    }
    // Turned back into an offset from the body, the form Follow takes.
    const uint32_t entry = uint32_t(table + 4 + uint32_t(trackIndex) * kRefBytes - mHeadBody);
    // simple: count, indices; extended: volume, pan, 6 reserved bytes, count, indices.
    const uint32_t countAt = type == 0 ? 0 : 8;
    // Asks only for the bytes up to and including the count. The length of the index list is not
    // known before the count is read, so the list gets its own bounds check below.
    const uint8_t* record = Follow(entry, type, countAt + 1);
    if (record == nullptr)
        return false;
    const int32_t count = std::min<int32_t>(record[countAt], StrmFile::kTrackChannelIndexMax);
    if (!mHeadSpan.Contains(record + countAt + 1, size_t(count)))
        return false;
    // Simple infos carry no volume or pan and keep the defaults of 127 and 64. The caller's struct
    // is written only once everything has been read.
    StrmTrackInfo result;
    if (type == 1) {
        result.volume = record[0];
        result.pan = record[1];
    }
    result.channelCount = count;
    memcpy(result.channelIndexTable, record + countAt + 1, size_t(count));
    *out = result;
    return true;
}

bool StrmFileReader::ReadAdpcmInfo(AdpcmParam* adpcmParam, AdpcmLoopParam* adpcmLoopParam, int32_t channelIndex) const
{
    if (!MW_NOT_NULL(mHeader))
        return false;
    const uint8_t* info = DataInfo();
    // Compares the file's own format code, where 2 is DSP-ADPCM, not the converted SampleFormat.
    if (info == nullptr || info[0] != 2)
        return false;
    const uint8_t* table = Table(16);
    if (table == nullptr || channelIndex < 0 || channelIndex >= table[0])
        return false;
    if (!MW_NOT_NULL(adpcmParam) || !MW_NOT_NULL(adpcmLoopParam))
        return false;
    const uint32_t entry = uint32_t(table + 4 + uint32_t(channelIndex) * kRefBytes - mHeadBody);
    const uint8_t* channel = Follow(entry, 0, kRefBytes);
    if (channel == nullptr)
        return false;
    // Second step: the channel record's only content is the reference to the ADPCM info.
    const uint8_t* adpcm = Follow(uint32_t(channel - mHeadBody), 0, kAdpcmInfoBytes);
    if (adpcm == nullptr)
        return false;
    uint16_t values[kAdpcmInfoBytes / 2];
    memcpy(values, adpcm, sizeof values);
    // The first 16 halfwords; the gain follows at index 16.
    memcpy(adpcmParam->coefficients, values, sizeof adpcmParam->coefficients);
    adpcmParam->gain = values[16];
    adpcmParam->predictorScale = values[17];
    adpcmParam->history1 = values[18];
    adpcmParam->history2 = values[19];
    adpcmLoopParam->predictorScale = values[20];
    adpcmLoopParam->history1 = values[21];
    adpcmLoopParam->history2 = values[22];
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Loader

bool StrmFileLoader::LoadFileHeader(void* buffer, uint32_t size)
{
    // Cleared first, so after a failed load the queries answer 0 or false instead of describing
    // the previous stream.
    reader = StrmFileReader();
    if (!MW_NOT_NULL(buffer))
        return false;
    // The disc's streams read whole 32-byte units into 32-byte aligned memory only.
    alignas(32) uint8_t area[StrmFile::kHeaderAreaSize];
    stream.Seek(0, 0);
    if (stream.Read(area, sizeof area) != int32_t(sizeof area))
        return false;
    // When the file header had to be converted, the six words of the block table behind it are
    // still in file order. They are swapped here: the bytes 00 00 00 40 become 64.
    if (ConvertFileHeader(area))
        for (uint32_t at = sizeof(BinaryFileHeader); at < sizeof(BinaryFileHeader) + 24; at += 4) {
            const uint32_t v = uint32_t(BigEndian16(area + at)) << 16 | BigEndian16(area + at + 2);
            memcpy(area + at, &v, 4);
        }
    if (!StrmFileReader::IsValidFileHeader(area))
        return false;
    // In table order: HEAD, ADPC, DATA.
    BinaryBlockEntry blocks[3];
    memcpy(blocks, area + sizeof(BinaryFileHeader), sizeof blocks);
    if (blocks[1].offset > kAdpcOffsetMax)
        return false;
    // The HEAD block is read whole into the buffer from the file's start.
    const uint64_t headEnd = uint64_t(blocks[0].offset) + blocks[0].size;
    if (headEnd > size || headEnd > kAdpcOffsetMax) {
        db::ReportPanic(__FILE__, __LINE__, "strm HEAD block ends at 0x%llx, beyond the load buffer",
            static_cast<unsigned long long>(headEnd));
        return false;
    }
    // Read again from the start: the conversion works on the file's own bytes, and the copy in
    // area has already been changed.
    stream.Seek(0, 0);
    if (stream.Read(buffer, uint32_t(headEnd)) != int32_t(headEnd))
        return false;
    // Goes through every record HEAD names before the reader sees it; a refused image leaves the
    // reader unset.
    if (ConvertFileImage(buffer, uint32_t(headEnd), WalkHead) == ConvertResult::kRefused) {
        db::ReportPanic(__FILE__, __LINE__, "broken strm file. strm data is not available.");
        return false;
    }
    if (!StrmFileReader::IsValidFileHeader(buffer))
        return false;
    reader.Setup(buffer, uint32_t(headEnd));
    StrmInfo info;
    if (!reader.ReadStrmInfo(&info)) {
        reader = StrmFileReader();
        return false;
    }
    // Checked here, before any voice or ring exists, because the player later divides by these
    // values without testing them.
    if (const char* reason = UnplayableReason(info)) {
        db::ReportPanic(__FILE__, __LINE__, "strm data is not playable (%s). strm data is not available.", reason);
        reader = StrmFileReader();
        return false;
    }
    // Kept only after all checks have passed; ReadAdpcBlockData also tests that the reader is set
    // up before using it.
    adpcBlockOffset = blocks[1].offset;
    return true;
}

bool StrmFileLoader::ReadAdpcBlockData(int16_t* yn1, int16_t* yn2, uint32_t blockIndex, int32_t channelCount)
{
    if (!reader.IsAvailable() || channelCount < 0)
        return false;
    const uint32_t readDataSize = uint32_t(channelCount) * 4;
    MW_ASSERT_TEXT_AT(MW_HERE, readDataSize <= kAdpcPieceBytes, "readDataSize <= 32");
    // The entries lie block after block with 4 bytes per channel, so channelCount is also the
    // stride: with 2 channels, the entry of block 3 starts 24 bytes past the block header. The
    // 64-bit sum cannot wrap before it is compared with the signed 32-bit range that Seek is
    // given.
    const uint64_t offset = uint64_t(adpcBlockOffset) + sizeof(BinaryBlockHeader) + uint64_t(blockIndex) * readDataSize;
    if (offset > 0x7FFFFFFF)
        return false;
    alignas(32) uint8_t piece[kAdpcPieceBytes];
    stream.Seek(int32_t(offset), 0);
    if (stream.Read(piece, sizeof piece) != int32_t(sizeof piece))
        return false;
    // The entries are the file's big-endian values.
    const int32_t written = std::min(channelCount, StrmFile::kChannelMax);
    for (int32_t c = 0; c < written; ++c) {
        const bool inPiece = uint32_t(c) * 4 < kAdpcPieceBytes;
        yn1[c] = inPiece ? int16_t(BigEndian16(piece + c * 4)) : 0;
        yn2[c] = inPiece ? int16_t(BigEndian16(piece + c * 4 + 2)) : 0;
    }
    return true;
}

} // namespace mw::snd

/*
 * Turns a bank image from file order into native order once, then answers instrument and wave
 * lookups straight from that image. The constructor checks a copy of the header and hands Walk to
 * ConvertFileImage. Walk follows references from the DATA block through a work queue, so nested
 * tables and records are reached without recursion, and then converts the WAVE block. Lookups
 * resolve a program's reference through at most two tables to an instrument record, whose wave
 * index ReadWaveInfo then looks up in the WAVE block or in a wave archive. The block pointers and
 * spans set by the constructor are shared by all lookups and stay null or empty when a block is
 * absent.
 */
#include "mw/snd/BankFile.h"

#include "mw/db/DbCheck.h"
#include "mw/snd/WaveArchive.h"
#include "mw/snd/WaveFile.h"

namespace mw::snd {

namespace {

using namespace BankFile;

constexpr const char* kKindOfData = "bank";
constexpr uint32_t kDataBlock = 0;
constexpr uint32_t kWaveBlock = 1;
constexpr uint32_t kNone = FileConverter::kNone;

// The first reference of a range table of n bounds follows the count and the bounds at a multiple of 4.
uint32_t RangeRefsOffset(uint32_t n)
{
    // Rounds 1 + n up to a multiple of 4: two bounds use 3 bytes and give 4, four bounds use 5
    // bytes and give 8.
    return (1 + n + 3) & ~3u;
}

// Converts an instrument reference and queues the record or table it names (convert-only for the
// no-instrument kind and any kind the lookup never follows).
bool InstRef(FileConverter& c, uint32_t at, uint32_t body, uint32_t end)
{
    uint8_t dataType;
    if (!c.Byte(at) || !c.Byte(at + 1, &dataType))
        return false;
    if (dataType < kInstParam || dataType > kIndexTable)
        return c.Field16(at + 2) && c.Field32(at + 4);
    // An instrument record must fit whole, but a table's length is unknown until its head is read.
    // Only 4 bytes are required here, and DataBlock checks the rest when the table comes off the
    // queue.
    const uint32_t least = dataType == kInstParam ? uint32_t(sizeof(InstParam)) : 4;
    uint32_t target;
    if (!c.Reference(at, body, dataType, least, &target, end))
        return false;
    // A reference that yields kNone names nothing to convert, so it succeeds without queueing.
    return target == kNone || c.Queue(target, dataType);
}

// A block whose body starts with a count of references that all lie inside the block.
struct RefBlock {
    uint32_t body;
    uint32_t end;
    uint32_t count;
};

bool ReadRefBlock(FileConverter& c, uint32_t block, uint32_t size, RefBlock* out)
{
    out->body = block + uint32_t(sizeof(BinaryBlockHeader));
    out->end = block + size;
    // The size test comes first so that the subtraction cannot wrap. The product is taken in 64
    // bits because a count of 0x20000000 times 8 would be 0 in 32 bits and pass.
    if (size < sizeof(BinaryBlockHeader) + 4 || !c.Field32(out->body, &out->count) ||
        uint64_t(out->count) * sizeof(DataRef) > out->end - out->body - 4)
        return c.Fail();
    return true;
}

bool DataBlock(FileConverter& c, uint32_t block, uint32_t size)
{
    RefBlock refs;
    if (!ReadRefBlock(c, block, size, &refs))
        return false;
    const uint32_t body = refs.body;
    const uint32_t end = refs.end;
    const uint32_t count = refs.count;
    for (uint32_t i = 0; i < count; ++i)
        if (!InstRef(c, body + 4 + 8 * i, body, end))
            return false;
    uint32_t at;
    uint32_t kind;
    // Tables queue what they refer to while this loop runs, so it continues until the chains
    // started by the program references are used up.
    while (c.Next(&at, &kind)) {
        switch (kind) {
        // Offsets follow InstParam: the wave location at 0 and tune at 16, then three references
        // at 20, 28 and 36, each with a 16-bit field at +2 and a 32-bit field at +4. The single
        // bytes between need no conversion.
        case kInstParam:
            // The three trailing references are converted only: nothing follows them.
            if (!c.Field32(at) || !c.Field32(at + 16) || !c.Field16(at + 22) || !c.Field32(at + 24) ||
                !c.Field16(at + 30) || !c.Field32(at + 32) || !c.Field16(at + 38) || !c.Field32(at + 40))
                return false;
            break;
        case kRangeTable: {
            uint8_t n;
            if (!c.Byte(at, &n))
                return false;
            // For a table at 100 with 5 bounds, the references start at 108 and must end by 148.
            // The sum is kept in 64 bits and checked against the block before any entry is
            // touched.
            const uint64_t refs = uint64_t(at) + RangeRefsOffset(n);
            if (refs + uint64_t(n) * sizeof(DataRef) > end)
                return c.Fail();
            for (uint32_t i = 0; i < n; ++i)
                if (!InstRef(c, uint32_t(refs) + 8 * i, body, end))
                    return false;
            break;
        }
        // InstRef queues only kinds 1 to 3, so this is the index table: minimum, maximum, two more
        // bytes, then one reference for each value.
        default: {
            uint8_t minimum;
            uint8_t maximum;
            if (!c.Byte(at, &minimum) || !c.Byte(at + 1, &maximum))
                return false;
            // A table for 36 to 47 has 12 entries. A maximum below the minimum means an empty
            // table instead of a wrapped count.
            const uint32_t n = maximum >= minimum ? uint32_t(maximum - minimum) + 1 : 0;
            if (uint64_t(at) + 4 + uint64_t(n) * sizeof(DataRef) > end)
                return c.Fail();
            for (uint32_t i = 0; i < n; ++i)
                if (!InstRef(c, at + 4 + 8 * i, body, end))
                    return false;
            break;
        }
        }
    }
    // Next returning false does not by itself tell a drained queue from an error, so the failure
    // state decides the result.
    return !c.Failed();
}

bool WaveBlock(FileConverter& c, uint32_t block, uint32_t size)
{
    RefBlock refs;
    if (!ReadRefBlock(c, block, size, &refs))
        return false;
    const uint32_t body = refs.body;
    const uint32_t end = refs.end;
    const uint32_t count = refs.count;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t info;
        // Type 0 is also what ReadWaveInfo passes when it resolves these references, so the two
        // must stay in step.
        if (!c.Reference(body + 4 + 8 * i, body, 0, sizeof(WaveInfo), &info, end))
            return false;
        // The wave reader reads the record in place, as words.
        if (info != kNone && info % alignof(WaveInfo) != 0)
            return c.Fail();
        if (info != kNone && !ConvertWaveInfo(c, info, end, false))
            return false;
    }
    return true;
}

} // namespace

bool BankFile::Walk(FileConverter& c)
{
    // Both pairs sit at fixed places whatever the count says: a bank without waves of its own may count
    // only its DATA block.
    if (!c.Header(2))
        return false;
    uint32_t data;
    uint32_t dataSize;
    uint32_t wave;
    uint32_t waveSize;
    if (!c.Block(kDataBlock, &data, &dataSize) || !c.Block(kWaveBlock, &wave, &waveSize))
        return false;
    // An offset of 0 means the block is absent, which is accepted; a bank with neither block still
    // converts.
    return (data == 0 || DataBlock(c, data, dataSize)) && (wave == 0 || WaveBlock(c, wave, waveSize));
}

BankFileReader::BankFileReader(void* bankData, uint32_t size)
{
    if (!MW_NOT_NULL(bankData) || size < sizeof(Header))
        return;
    // The header is converted in a local copy, so a file with a wrong signature or version is
    // turned away before the image itself changes.
    BinaryFileHeader header;
    memcpy(&header, bankData, sizeof header);
    ConvertFileHeader(&header);
    if (!CheckFileHeader(header, SIGNATURE_FILE, kMinimumVersion, kMaximumVersion, kKindOfData))
        return;
    // Only a refusal stops here. Every other result goes on to read the image in native order.
    if (ConvertFileImage(bankData, size, Walk) == ConvertResult::kRefused) {
        db::ReportPanic(__FILE__, __LINE__, "broken %s file. %s data is not available.", kKindOfData, kKindOfData);
        return;
    }
    const auto* image = static_cast<const uint8_t*>(bankData);
    // Loaded after the conversion, because the block offsets and sizes are used as native values
    // from here on.
    const auto h = LoadAs<Header>(image);
    // Setting mHeader is what makes IsAvailable true, so each early return above leaves the reader
    // empty.
    mHeader = image;
    if (h.dataBlockOffset != 0) {
        MW_ASSERT_TEXT_AT(MW_HERE, LoadAs<uint32_t>(image + h.dataBlockOffset) == SIGNATURE_DATA_BLOCK,
            "mDataBlock->blockHeader.kind == BankFile::SIGNATURE_DATA_BLOCK");
        // References count from the block body, so both the base pointer and the span leave out
        // the block header.
        mDataBlock = image + h.dataBlockOffset + sizeof(BinaryBlockHeader);
        dataSpan = FileSpan(mDataBlock, h.dataBlockSize - sizeof(BinaryBlockHeader));
    }
    if (h.waveBlockOffset != 0) {
        MW_ASSERT_TEXT_AT(MW_HERE, LoadAs<uint32_t>(image + h.waveBlockOffset) == SIGNATURE_WAVE_BLOCK,
            "mWaveBlock->blockHeader.kind == BankFile::SIGNATURE_WAVE_BLOCK");
        mWaveBlock = image + h.waveBlockOffset + sizeof(BinaryBlockHeader);
        waveSpan = FileSpan(mWaveBlock, h.waveBlockSize - sizeof(BinaryBlockHeader));
    }
}

bool BankFileReader::IsValidFileHeader(const void* bankData)
{
    // Expects a whole header already in native order; a header still in file order would not match
    // on a platform of the other byte order.
    const auto header = LoadAs<BinaryFileHeader>(bankData);
    return header.signature == SIGNATURE_FILE && header.version >= kMinimumVersion &&
        header.version <= kMaximumVersion;
}

// Picks one reference by value. FindInstParam passes the same object as ref and entry, so ref must
// not be read after entry is written. On false, entry is unchanged.
bool BankFileReader::TableEntryRef(const DataRef& ref, int32_t value, DataRef* entry) const
{
    // Bounds and limits are single bytes, so nothing outside 0 to 255 can match.
    if (value < 0 || value > 255)
        return false;
    if (ref.dataType == kRangeTable) {
        const auto* table = static_cast<const uint8_t*>(ResolveDataRef(ref, mDataBlock, kRangeTable, dataSpan, 1));
        if (table == nullptr)
            return false;
        const uint32_t n = table[0];
        // Only the count byte is known to be inside the block so far. This covers the bounds and
        // references before the loop reads them.
        if (!dataSpan.Contains(table, RangeRefsOffset(n) + size_t(n) * sizeof(DataRef)))
            return false;
        for (uint32_t i = 0; i < n; ++i) {
            // Bounds are inclusive upper limits and the first match wins, so they are expected in
            // ascending order. With bounds 59 and 127, value 60 takes the second reference, at
            // table + 12, and 128 finds none.
            if (value <= table[1 + i]) {
                *entry = LoadAs<DataRef>(table + RangeRefsOffset(n) + 8 * i);
                return true;
            }
        }
        return false;
    }
    if (ref.dataType == kIndexTable) {
        const auto* table = static_cast<const uint8_t*>(ResolveDataRef(ref, mDataBlock, kIndexTable, dataSpan, 4));
        // With a maximum below the minimum no value passes both tests, which agrees with the empty
        // table in DataBlock.
        if (table == nullptr || value < table[0] || value > table[1])
            return false;
        // In a table for 36 to 47, value 40 is entry 4, at table + 36.
        const uint8_t* at = table + 4 + 8 * size_t(value - table[0]);
        if (!dataSpan.Contains(at, sizeof(DataRef)))
            return false;
        *entry = LoadAs<DataRef>(at);
        return true;
    }
    return false;
}

const void* BankFileReader::FindInstParam(int32_t prgNo, int32_t key, int32_t velocity) const
{
    // A negative program is refused before the cast to unsigned below would turn it into a huge
    // index.
    if (!MW_NOT_NULL(mHeader) || mDataBlock == nullptr || prgNo < 0)
        return nullptr;
    const auto* at = static_cast<const uint8_t*>(TableEntry(mDataBlock, uint32_t(prgNo), sizeof(DataRef), dataSpan));
    if (at == nullptr)
        return nullptr;
    DataRef ref = LoadAs<DataRef>(at);
    // The first table is split by key and the second by velocity. Once a record is reached the
    // remaining value is ignored, so a program with a single table never looks at velocity.
    for (int32_t value : {key, velocity}) {
        if (ref.dataType == kNullInst)
            return nullptr;
        if (ref.dataType != kInstParam && !TableEntryRef(ref, value, &ref))
            return nullptr;
    }
    // Catches a third table, or a null instrument reached only in the velocity step.
    if (ref.dataType != kInstParam)
        return nullptr;
    return ResolveDataRef(ref, mDataBlock, kInstParam, dataSpan, sizeof(InstParam));
}

// Writes instInfo only after every check has passed, so a false result leaves the caller's data as
// it was.
bool BankFileReader::ReadInstInfo(InstInfo* instInfo, int32_t prgNo, int32_t key, int32_t velocity) const
{
    if (!MW_NOT_NULL(instInfo) || !MW_NOT_NULL(mHeader))
        return false;
    const void* at = FindInstParam(prgNo, key, velocity);
    if (at == nullptr)
        return false;
    const auto inst = LoadAs<InstParam>(at);
    switch (inst.waveLocationType) {
    case InstInfo::WaveDataLocation::kIndex:
        // The index is stored unsigned but is signed in meaning: 0xFFFFFFFF is -1 and gives no
        // instrument, without a report.
        if (int32_t(inst.waveLocation) < 0)
            return false;
        break;
    case InstInfo::WaveDataLocation::kAddress:
    case InstInfo::WaveDataLocation::kCallback:
        // An address stored in a file means nothing where the file was loaded.
        db::ReportPanic(__FILE__, __LINE__, "waveDataLocationType %d (an address) in a file is not accepted",
            int(inst.waveLocationType));
        return false;
    default:
        db::ReportPanic(__FILE__, __LINE__, "Invalid waveDataLocationType %d", int(inst.waveLocationType));
        return false;
    }
    if (inst.noteOffType > InstInfo::kNoteOffIgnore) {
        db::ReportPanic(__FILE__, __LINE__, "Invalid noteOffType %d", int(inst.noteOffType));
        return false;
    }
    // Version 0x0100 does not define the volume and tune fields, so 127 and 1.0 stand in for
    // whatever the record holds there.
    const bool volumeAndTune = LoadAs<BinaryFileHeader>(mHeader).version >= 0x0101;
    instInfo->waveDataLocation = {InstInfo::WaveDataLocation::kIndex, inst.waveLocation};
    instInfo->attack = inst.attack;
    instInfo->hold = inst.hold;
    instInfo->decay = inst.decay;
    instInfo->sustain = inst.sustain;
    instInfo->release = inst.release;
    instInfo->noteOffType = InstInfo::NoteOffType(inst.noteOffType);
    instInfo->keyGroup = inst.keyGroup;
    instInfo->originalKey = inst.originalKey;
    instInfo->pan = inst.pan;
    instInfo->volume = volumeAndTune ? inst.volume : 127;
    instInfo->tune = volumeAndTune ? inst.tune : 1.0f;
    return true;
}

bool BankFileReader::ReadWaveInfo(WaveData* waveParam, const InstInfo::WaveDataLocation& location,
    const void* waveDataAddress, uint32_t waveDataSize, const void** waveAddress) const
{
    if (!MW_NOT_NULL(waveParam))
        return false;
    if (location.type != InstInfo::WaveDataLocation::kIndex) {
        db::ReportPanic(__FILE__, __LINE__, "Invalid waveDataLocation.type %d", int(location.type));
        return false;
    }
    // Cleared before the lookup, so from here on the caller gets null whether or not the wave is
    // found.
    if (waveAddress != nullptr)
        *waveAddress = nullptr;
    // The bank's own WAVE block takes precedence, and it decides what waveDataAddress means: raw
    // samples here, a whole wave archive below.
    if (mWaveBlock != nullptr) {
        // The WAVE block's samples live in the separate wave data, never in the image.
        if (waveDataAddress == nullptr)
            return false;
        const auto* at = static_cast<const uint8_t*>(TableEntry(mWaveBlock, location.index, sizeof(DataRef), waveSpan));
        const void* info =
            at != nullptr ? ResolveDataRef(LoadAs<DataRef>(at), mWaveBlock, 0, waveSpan, sizeof(WaveInfo)) : nullptr;
        // The record is used in place through a typed pointer, which relies on the alignment
        // WaveBlock enforced during conversion.
        return info != nullptr &&
            WaveFileReader(static_cast<const WaveInfo*>(info)).ReadWaveInfo(waveParam, waveDataAddress, waveDataSize);
    }
    if (waveDataAddress == nullptr)
        return false;
    // The archive reader is built anew for each call and keeps nothing afterwards; the cast only
    // meets its non-const parameter.
    const WaveArchiveReader archive(const_cast<void*>(waveDataAddress), waveDataSize);
    const void* waveFile = archive.GetWaveFile(int32_t(location.index));
    return waveFile != nullptr && WaveFileReader(waveFile).ReadWaveInfo(waveParam, nullptr);
}

} // namespace mw::snd

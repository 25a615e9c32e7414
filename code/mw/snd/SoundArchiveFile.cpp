/*
 * Walks a sound archive image and converts its fields through a FileConverter, checking bounds on
 * the way. Walk finds the information and symbol blocks; InfoBlock sends the entries of five
 * tables through Records to a walk per record kind, and SymbolBlock covers the strings and label
 * trees. The helpers return false at a failure and their callers pass it up, which ends the walk
 * there. Counts and offsets are read through the converter before use, and the Area of the current
 * block bounds what they reach.
 */
#include "mw/snd/SoundArchiveFile.h"

namespace mw::snd::SoundArchiveFile {

namespace {

constexpr uint32_t kNone = FileConverter::kNone;

// The body of a block and the end of the block, as image offsets.
struct Area {
    uint32_t body;
    uint32_t end;
};

bool Inside(FileConverter& c, const Area& area, uint64_t at, uint64_t length)
{
    // at is 64-bit so callers can pass sums that would wrap in 32 bits, and at <= end is tested
    // before end - at is taken. With end 200, at 190 accepts a length of 10 but not 11.
    return (at >= area.body && at <= area.end && length <= area.end - at) || c.Fail();
}

// A zero-terminated text at `at` that ends inside the area; its bytes are claimed as bytes.
bool Label(FileConverter& c, const Area& area, uint32_t at)
{
    for (uint32_t p = at; p >= area.body && p < area.end; ++p) {
        uint8_t v;
        if (!c.Byte(p, &v))
            return false;
        if (v == 0)
            return true;
    }
    return c.Fail();
}

// A table reached through the reference at `at`: its entries (references of entrySize bytes or 32-bit
// offsets) inside the area. target kNone for the null reference.
bool TableAt(FileConverter& c, const Area& area, uint32_t at, uint32_t entrySize, uint32_t* table, uint32_t* count)
{
    *count = 0;
    if (!c.Reference(at, area.body, 0, 4, table, area.end))
        return false;
    // A null table is a success with count 0, so the callers' loops simply do nothing.
    if (*table == kNone)
        return true;
    // A count of 3 with 8-byte entries needs 4 + 24 = 28 bytes. In 32 bits a count of 0x20000000
    // would multiply to 0 and pass, hence the widening. Once this holds, callers can compute entry
    // addresses without another check.
    return c.Table(*table, entrySize, count) && Inside(c, area, *table, 4 + uint64_t(*count) * entrySize);
}

// Gives the bytes to bound before Detail touches the record: 20, 12 or 16, and 0 for a kind
// without one.
uint32_t DetailSize(uint8_t kind)
{
    switch (kind) {
    case 1:
        return sizeof(SeqSoundRecord);
    case 2:
        return sizeof(StrmSoundRecord);
    case 3:
        return sizeof(WaveSoundRecord);
    default:
        return 0;
    }
}

// The kind record of a sound: sequence, stream or wave sound by its data type; any other kind has none.
bool Detail(FileConverter& c, uint32_t at, uint8_t kind)
{
    // The gaps between the offsets are single-byte fields and padding, such as bytes 12 to 15 of a
    // sequence record.
    switch (kind) {
    case 1:
        return c.Fields32(at, 3) && c.Field32(at + 16);
    case 2:
        return c.Field32(at) && c.Field16(at + 4) && c.Field16(at + 6) && c.Field32(at + 8);
    case 3:
        return c.Fields32(at, 2) && c.Field32(at + 12);
    default:
        return true;
    }
}

bool Sound(FileConverter& c, const Area& info, uint32_t entry, uint16_t version)
{
    uint32_t rec;
    uint8_t kind;
    if (version == 0x0100) {
        // The entry's value is the record's offset whatever its refType, its dataType the kind, and the
        // kind record follows the record's first 28 bytes.
        uint32_t value;
        if (!c.Byte(entry, nullptr) || !c.Byte(entry + 1, &kind) || !c.Field16(entry + 2) ||
            !c.Field32(entry + 4, &value))
            return false;
        // This 32-bit sum can wrap, so the 64-bit check below must pass before rec is used. It
        // covers the record and its kind record together: 28 + 20 = 48 bytes for kind 1.
        rec = info.body + value;
        if (!Inside(c, info, uint64_t(info.body) + value, kVersion0100DetailOffset + uint64_t(DetailSize(kind))))
            return false;
    } else {
        if (!c.Reference(entry, info.body, 0, sizeof(SoundRecord), &rec, info.end))
            return false;
        if (rec == kNone)
            return true;
    }
    uint32_t param3d;
    if (!c.Fields32(rec, 3) || !c.Reference(rec + 12, info.body, 0, sizeof(Sound3DParamRecord), &param3d, info.end))
        return false;
    if (param3d != kNone && !(c.Field32(param3d) && c.Field32(param3d + 8)))
        return false;
    // The 0x0100 layout ends here: its kind record starts at 28, so the offsets 32 and 36 read
    // further down would fall inside that record.
    if (version == 0x0100)
        return Detail(c, rec + kVersion0100DetailOffset, kind);
    uint32_t detail;
    // The kind has to be read first, as it is both an argument of the reference call and the
    // choice of the size to bound.
    if (!c.Byte(rec + 25, &kind) || !c.Reference(rec + 24, info.body, kind, DetailSize(kind), &detail, info.end))
        return false;
    if (detail != kNone && !Detail(c, detail, kind))
        return false;
    return c.Field32(rec + 32) && c.Field32(rec + 36);
}

// A group record with its item table. Images kept inside the archive lie inside the image, and each
// item lies inside its group's images.
bool Group(FileConverter& c, const Area& info, uint32_t entry)
{
    uint32_t rec;
    if (!c.Reference(entry, info.body, 0, sizeof(GroupRecord), &rec, info.end))
        return false;
    if (rec == kNone)
        return true;
    uint32_t name;
    uint32_t offset;
    uint32_t size;
    uint32_t waveOffset;
    uint32_t waveSize;
    if (!c.Fields32(rec, 2) || !c.Reference(rec + 8, info.body, 0, 1, &name, info.end) ||
        !c.Field32(rec + 16, &offset) || !c.Field32(rec + 20, &size) || !c.Field32(rec + 24, &waveOffset) ||
        !c.Field32(rec + 28, &waveSize))
        return false;
    if (name != kNone && !Label(c, info, name))
        return false;
    // Offsets into a named external file say nothing about this image, so just the groups without
    // a name are held against it.
    if (name == kNone && (!c.Contains(offset, size) || !c.Contains(waveOffset, waveSize)))
        return c.Fail();
    uint32_t table;
    uint32_t count;
    if (!TableAt(c, info, rec + 32, sizeof(DataRef), &table, &count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t item;
        if (!c.Reference(table + 4 + 8 * i, info.body, 0, sizeof(GroupItemRecord), &item, info.end))
            return false;
        if (item == kNone)
            continue;
        uint32_t itemOffset;
        uint32_t itemSize;
        uint32_t itemWaveOffset;
        uint32_t itemWaveSize;
        if (!c.Field32(item) || !c.Field32(item + 4, &itemOffset) || !c.Field32(item + 8, &itemSize) ||
            !c.Field32(item + 12, &itemWaveOffset) || !c.Field32(item + 16, &itemWaveSize) || !c.Field32(item + 20))
            return false;
        // The offset is tested first so the subtraction cannot go below zero, and no sum can wrap:
        // with size 100 and itemOffset 90, an itemSize of 10 passes and 11 fails.
        if (itemOffset > size || itemSize > size - itemOffset || itemWaveOffset > waveSize ||
            itemWaveSize > waveSize - itemWaveOffset)
            return c.Fail();
    }
    return true;
}

bool File(FileConverter& c, const Area& info, uint32_t entry)
{
    uint32_t rec;
    if (!c.Reference(entry, info.body, 0, sizeof(FileRecord), &rec, info.end))
        return false;
    if (rec == kNone)
        return true;
    uint32_t name;
    if (!c.Fields32(rec, 3) || !c.Reference(rec + 12, info.body, 0, 1, &name, info.end))
        return false;
    if (name != kNone && !Label(c, info, name))
        return false;
    uint32_t table;
    uint32_t count;
    if (!TableAt(c, info, rec + 20, sizeof(DataRef), &table, &count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t pos;
        if (!c.Reference(table + 4 + 8 * i, info.body, 0, sizeof(FilePosRecord), &pos, info.end))
            return false;
        if (pos != kNone && !c.Fields32(pos, 2))
            return false;
    }
    return true;
}

// Each entry of the table at `at` through one record walk.
template <typename Record>
bool Records(FileConverter& c, const Area& info, uint32_t at, Record&& record)
{
    uint32_t table;
    uint32_t count;
    if (!TableAt(c, info, at, sizeof(DataRef), &table, &count))
        return false;
    // record gets the offset of the entry, not of the record, because a version 0x0100 sound reads
    // the entry itself differently. Entry 2 lies at table + 20.
    for (uint32_t i = 0; i < count; ++i)
        if (!record(table + 4 + 8 * i))
            return false;
    return true;
}

bool InfoBlock(FileConverter& c, uint32_t block, uint32_t size, uint16_t version)
{
    const Area info{block + uint32_t(sizeof(BinaryBlockHeader)), block + size};
    if (!Inside(c, info, info.body, sizeof(InfoBlockBody)))
        return false;
    // Makes a walk for records without inner references: it resolves the entry, accepts null and
    // runs fields on the record. recordSize and fields are captured by value because these
    // parameters end when plain returns; c and info outlive the walks.
    const auto plain = [&](uint32_t recordSize, auto fields) {
        return [&c, &info, recordSize, fields](uint32_t entry) {
            uint32_t rec;
            if (!c.Reference(entry, info.body, 0, recordSize, &rec, info.end))
                return false;
            return rec == kNone || fields(rec);
        };
    };
    const auto bank = plain(sizeof(BankRecord), [&c](uint32_t rec) { return c.Fields32(rec, 3); });
    const auto player = plain(
        sizeof(PlayerRecord), [&c](uint32_t rec) { return c.Field32(rec) && c.Field32(rec + 8) && c.Field32(rec + 12); });
    uint32_t settings;
    return Records(c, info, info.body, [&](uint32_t entry) { return Sound(c, info, entry, version); }) &&
        Records(c, info, info.body + 8, bank) && Records(c, info, info.body + 16, player) &&
        Records(c, info, info.body + 24, [&](uint32_t entry) { return File(c, info, entry); }) &&
        Records(c, info, info.body + 32, [&](uint32_t entry) { return Group(c, info, entry); }) &&
        c.Reference(info.body + 40, info.body, 0, sizeof(PlayerSettingsRecord), &settings, info.end) &&
        (settings == kNone || (c.Fields16(settings, 8) && c.Field32(settings + 16)));
}

bool SymbolBlock(FileConverter& c, uint32_t block, uint32_t size)
{
    const Area symb{block + uint32_t(sizeof(BinaryBlockHeader)), block + size};
    uint32_t offsets[5];
    if (!Inside(c, symb, symb.body, sizeof(SymbolBlockBody)))
        return false;
    for (uint32_t i = 0; i < 5; ++i)
        if (!c.Field32(symb.body + 4 * i, &offsets[i]))
            return false;
    if (offsets[0] != 0) {
        // Symbol offsets are plain numbers from the body, with 0 for absent, unlike the references
        // of the information block. The 64-bit sum keeps a large offset from wrapping to a small
        // one.
        const uint64_t table = uint64_t(symb.body) + offsets[0];
        uint32_t count;
        if (!Inside(c, symb, table, 4) || !c.Field32(uint32_t(table), &count) ||
            !Inside(c, symb, table + 4, uint64_t(count) * 4))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t text;
            if (!c.Field32(uint32_t(table) + 4 + 4 * i, &text))
                return false;
            // The 64-bit check on the first byte comes before symb.body + text is formed in 32
            // bits, so that sum cannot wrap when Label gets it.
            if (text != 0 && !(Inside(c, symb, uint64_t(symb.body) + text, 1) && Label(c, symb, symb.body + text)))
                return false;
        }
    }
    for (uint32_t i = 1; i < 5; ++i) {
        if (offsets[i] == 0)
            continue;
        const uint64_t tree = uint64_t(symb.body) + offsets[i];
        uint32_t count;
        // The 8-byte header is bounded first so that the count can be read, then the nodes: 3
        // nodes take 60 more bytes.
        if (!Inside(c, symb, tree, sizeof(TreeHeader)) || !c.Field32(uint32_t(tree)) ||
            !c.Field32(uint32_t(tree) + 4, &count) ||
            !Inside(c, symb, tree + sizeof(TreeHeader), uint64_t(count) * sizeof(TreeNode)))
            return false;
        for (uint32_t n = 0; n < count; ++n) {
            const uint32_t node = uint32_t(tree) + uint32_t(sizeof(TreeHeader)) + n * uint32_t(sizeof(TreeNode));
            if (!c.Fields16(node, 2) || !c.Fields32(node + 4, 4))
                return false;
        }
    }
    return true;
}

} // namespace

bool Walk(FileConverter& c)
{
    if (!c.Header() || c.FileHeader().blockCount < 3)
        return c.Fail();
    uint32_t symb;
    uint32_t symbSize;
    uint32_t info;
    uint32_t infoSize;
    if (!c.Block(0, &symb, &symbSize) || !c.Block(1, &info, &infoSize))
        return false;
    const uint16_t version = c.FileHeader().version;
    // A block offset of 0 skips that block, so an archive without a symbol block can still pass.
    // The last test catches a failure recorded in the converter that no return value carried up.
    return (info == 0 || InfoBlock(c, info, infoSize, version)) && (symb == 0 || SymbolBlock(c, symb, symbSize)) &&
        !c.Failed();
}

} // namespace mw::snd::SoundArchiveFile

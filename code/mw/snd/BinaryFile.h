#pragma once
// The shared pieces of the middleware's big-endian files (sound archive, sequence, bank, wave sound,
// wave, wave archive, stream): the file header with its block table, the block header, the reference
// record and tables, and the in-place conversion of an image to machine order.
//
// Images come from files, so nothing in them is trusted: a reference is only ever an offset inside the
// image (an absolute address in a file is refused), and every place a reader follows lies inside the
// image or block it belongs to (FileSpan). The conversion is done through FileConverter (FileConverter.h),
// which checks the whole walk before it changes a byte.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mw::snd {

// `fileHeader`: 16 bytes at the start of every file, followed by the block table.
struct BinaryFileHeader {
    uint32_t signature; // after conversion the big-endian value of the four characters ("RSAR": 0x52534152)
    uint16_t byteOrder; // 0xFEFF in machine order; reads 0xFFFE while the image is still in file order
    uint16_t version;   // major in the high byte
    uint32_t fileSize;
    uint16_t headerSize; // header and block table
    uint16_t blockCount;
};
static_assert(sizeof(BinaryFileHeader) == 16);

// One pair of the block table that follows the header: offset from the file start (0: block absent), size.
struct BinaryBlockEntry {
    uint32_t offset;
    uint32_t size;
};

// `blockHeader`: 8 bytes at the start of every block; the body follows.
struct BinaryBlockHeader {
    uint32_t kind;
    uint32_t size; // header included
};
static_assert(sizeof(BinaryBlockHeader) == 8);

constexpr uint16_t kByteOrderMark = 0xFEFF;
constexpr uint16_t kByteOrderMarkSwapped = 0xFFFE;

// The four characters as a 32-bit number in the order the converted image reads them.
constexpr uint32_t Signature(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
        uint32_t(uint8_t(text[3]));
}

enum RefType : uint8_t {
    kRefTypeAddress = 0, // only the null reference (value 0) is accepted from a file
    kRefTypeOffset = 1,  // value is a byte offset from the reference's base
};

struct DataRef {
    uint8_t refType;
    uint8_t dataType; // which kind of record it names, 0 to 3
    uint16_t reserved;
    uint32_t value;
};
static_assert(sizeof(DataRef) == 8);

// A record copied out of an image: nothing in an image is aligned for certain, so records are read by
// copy rather than through pointers of their type.
template <typename T>
T LoadAs(const void* at)
{
    T value;
    memcpy(&value, at, sizeof value);
    return value;
}

// Converts the 16-byte header in place when it is still in file order (its byte-order field reads
// 0xFFFE): true. false, nothing touched, when it was converted before.
bool ConvertFileHeader(void* image);

// The bytes a reader may look at: an image or one of its blocks.
struct FileSpan {
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;

    FileSpan() = default;
    FileSpan(const void* data, size_t size)
        : begin(static_cast<const uint8_t*>(data)), end(static_cast<const uint8_t*>(data) + size)
    {
    }
    // [p, p + length) lies inside.
    bool Contains(const void* p, size_t length) const
    {
        const auto* at = static_cast<const uint8_t*>(p);
        return begin != nullptr && at >= begin && at <= end && length <= size_t(end - at);
    }
};

// The record a reference names against its base, or null. A dataType other than the expected one is
// reported ("MW:Failed assertion ref.dataType == <n>") and the reference still resolved; an offset
// reference gives base + value (value 0: the base itself); the null reference gives null; an address
// reference with a value is refused after its report, as is any other refType ("invalid
// DataRef::RefType"). The span form also gives null, after a report, when the record's recordSize bytes
// do not lie inside the span.
const void* ResolveDataRef(const DataRef& ref, const void* base, uint32_t expectedDataType);
const void* ResolveDataRef(
    const DataRef& ref, const void* base, uint32_t expectedDataType, const FileSpan& span, size_t recordSize);

// Tables: a 32-bit count followed by entries. The entry at index, or null when the index is not below
// the count or the entry does not lie inside the span (a table that claims more than the span is
// refused whole).
const void* TableEntry(const void* table, uint32_t index, size_t entrySize, const FileSpan& span);

// After conversion: the signature and the version range. Reports "invalid file signature. <kind> data is
// not available." or "<kind> file is not supported version.\n  please reconvert file using new version
// tools.\n" and answers false.
bool CheckFileHeader(const BinaryFileHeader& header, uint32_t signature, uint16_t minimumVersion,
    uint16_t maximumVersion, const char* kindOfData);

} // namespace mw::snd

/*
 * Reads and swaps the fields of a file image in place, with a use mark for each byte so that one
 * place cannot be claimed as two different fields. The field calls go through Claim, which checks
 * the bounds and tells whether this pass has seen the field before; header, block, reference and
 * table reading build on them. Queue and Next carry the walk from record to record. Failure is
 * lasting: after the first Fail no further field can be claimed.
 */
#include "mw/snd/FileConverter.h"

#include <algorithm>

#include "mw/db/DbReport.h"

namespace mw::snd {

FileConverter::FileConverter(uint8_t* image, uint32_t size, Pass pass)
    : image(image), size(size), pass(pass), uses(size, kUnused)
{
}

// The result is always false, so a caller can record the failure and return it in one statement.
bool FileConverter::Fail()
{
    failed = true;
    return false;
}

// The first byte is marked with the use, the others as kContinued. After Field32 at 8, another
// Field32 at 8 succeeds with again set, but Field16 at 10 meets kContinued and Field32 at 6 runs
// into byte 8, so both fail.
bool FileConverter::Claim(uint32_t offset, uint32_t width, Use use, bool* again)
{
    if (failed || !Contains(offset, width))
        return Fail();
    if (uses[offset] == kUnused) {
        for (uint32_t i = 1; i < width; ++i)
            if (uses[offset + i] != kUnused)
                return Fail();
        uses[offset] = uint8_t(use);
        for (uint32_t i = 1; i < width; ++i)
            uses[offset + i] = kContinued;
        *again = false;
        return true;
    }
    if (uses[offset] != use)
        return Fail();
    for (uint32_t i = 1; i < width; ++i)
        if (uses[offset + i] != kContinued)
            return Fail();
    *again = true;
    return true;
}

bool FileConverter::Byte(uint32_t offset, uint8_t* value)
{
    bool again;
    if (!Claim(offset, 1, kByte, &again))
        return false;
    if (value != nullptr)
        *value = image[offset];
    return true;
}

// In the converting pass the first visit turns the bytes 0x12 0x34 into 0x34 0x12 and answers
// 0x1234. A later visit must read machine order, since the bytes are already swapped, and answers
// 0x1234 again.
bool FileConverter::Field16(uint32_t offset, uint16_t* value)
{
    bool again;
    if (!Claim(offset, 2, kStart16, &again))
        return false;
    uint8_t* p = image + offset;
    const uint16_t fileOrder = uint16_t(p[0] << 8 | p[1]);
    const uint16_t machineOrder = uint16_t(p[0] | p[1] << 8);
    uint16_t result = machineOrder;
    if (pass == Pass::kCheckFileOrder || (pass == Pass::kConvert && !again))
        result = fileOrder;
    if (pass == Pass::kConvert && !again) {
        p[0] = uint8_t(result);
        p[1] = uint8_t(result >> 8);
    }
    if (value != nullptr)
        *value = result;
    return true;
}

bool FileConverter::Field32(uint32_t offset, uint32_t* value)
{
    bool again;
    if (!Claim(offset, 4, kStart32, &again))
        return false;
    // Working on single bytes lets the field lie at any alignment.
    uint8_t* p = image + offset;
    const uint32_t fileOrder = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    const uint32_t machineOrder = p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    uint32_t result = machineOrder;
    if (pass == Pass::kCheckFileOrder || (pass == Pass::kConvert && !again))
        result = fileOrder;
    if (pass == Pass::kConvert && !again)
        for (int i = 0; i < 4; ++i)
            p[i] = uint8_t(result >> (8 * i));
    if (value != nullptr)
        *value = result;
    return true;
}

bool FileConverter::Fields16(uint32_t offset, uint32_t count)
{
    // Checking the whole range in 64 bits first refuses a huge count at once and keeps offset + 2
    // * i from wrapping.
    if (!Contains(offset, uint64_t(count) * 2))
        return Fail();
    for (uint32_t i = 0; i < count; ++i)
        if (!Field16(offset + 2 * i))
            return false;
    return true;
}

bool FileConverter::Fields32(uint32_t offset, uint32_t count)
{
    if (!Contains(offset, uint64_t(count) * 4))
        return Fail();
    for (uint32_t i = 0; i < count; ++i)
        if (!Field32(offset + 4 * i))
            return false;
    return true;
}

bool FileConverter::Bytes(uint32_t offset, uint32_t length)
{
    // Nothing is claimed, so these bytes may overlap other records.
    return !failed && (Contains(offset, length) || Fail());
}

bool FileConverter::Header(uint32_t fixedPairs)
{
    BinaryFileHeader h;
    if (!Field32(0, &h.signature) || !Field16(4, &h.byteOrder) || !Field16(6, &h.version) ||
        !Field32(8, &h.fileSize) || !Field16(12, &h.headerSize) || !Field16(14, &h.blockCount))
        return false;
    header = h;
    pairs = std::max<uint32_t>(fixedPairs, h.blockCount);
    // With fixedPairs 3 and a block count of 2, three pairs are read and the table ends at 16 + 24
    // = 40.
    const uint32_t tableEnd = uint32_t(sizeof(BinaryFileHeader)) + 8u * pairs;
    if (h.byteOrder != kByteOrderMark || h.fileSize > size || h.headerSize < tableEnd || h.headerSize > h.fileSize)
        return Fail();
    // A converting pass swaps the whole table here. Block then claims the pairs again and reads
    // them in machine order.
    return Fields32(sizeof(BinaryFileHeader), 2u * pairs);
}

bool FileConverter::Block(uint32_t index, uint32_t* offset, uint32_t* blockSize)
{
    if (failed || index >= pairs)
        return Fail();
    uint32_t at;
    uint32_t length;
    const uint32_t entry = uint32_t(sizeof(BinaryFileHeader)) + 8 * index;
    if (!Field32(entry, &at) || !Field32(entry + 4, &length))
        return false;
    *offset = at;
    *blockSize = length;
    // An absent block has no header to check. The caller has to test the offset for 0 before using
    // it.
    if (at == 0)
        return true;
    uint32_t kind;
    uint32_t headerSize;
    if (length < sizeof(BinaryBlockHeader) || !Contains(at, length) || !Field32(at, &kind) ||
        !Field32(at + 4, &headerSize))
        return Fail();
    // The block header has a size of its own, which must cover that header and fit in the length
    // from the table. The caller is given the table's length.
    return (headerSize >= sizeof(BinaryBlockHeader) && headerSize <= length) || Fail();
}

bool FileConverter::Reference(
    uint32_t offset, uint32_t base, uint32_t expectedDataType, uint32_t recordSize, uint32_t* target, uint32_t end)
{
    const uint64_t limit = end == kNone || end > size ? size : end;
    uint8_t refType;
    uint8_t dataType;
    uint32_t value;
    if (!Byte(offset, &refType) || !Byte(offset + 1, &dataType) || !Field16(offset + 2) ||
        !Field32(offset + 4, &value))
        return false;
    // Reports come from the check passes only, so the converting pass does not repeat them.
    if (dataType != expectedDataType && Report())
        db::ReportPanic(__FILE__, __LINE__, "MW:Failed assertion ref.dataType == %u", unsigned(expectedDataType));
    switch (refType) {
    case kRefTypeOffset:
        // The sum is taken in 64 bits so that it cannot wrap. Base 64, value 32 and a record of 8
        // bytes give target 96 and need a limit of at least 104.
        if (uint64_t(base) + value + recordSize > limit)
            return Fail();
        *target = base + value;
        return true;
    case kRefTypeAddress:
        if (value != 0) {
            if (Report())
                db::ReportPanic(__FILE__, __LINE__, "DataRef address 0x%x in a file is not accepted", unsigned(value));
            return Fail();
        }
        *target = kNone;
        return true;
    default:
        if (Report())
            db::ReportPanic(__FILE__, __LINE__, "invalid DataRef::RefType");
        *target = kNone;
        return true;
    }
}

bool FileConverter::Table(uint32_t offset, uint32_t entrySize, uint32_t* count)
{
    uint32_t n;
    if (!Field32(offset, &n))
        return false;
    // The entries are checked for room but not claimed; walking them is left to the caller. At
    // offset 80 of a 100-byte image, 8-byte entries allow a count of 2 at most.
    if (!Contains(uint64_t(offset) + 4, uint64_t(n) * entrySize))
        return Fail();
    *count = n;
    return true;
}

bool FileConverter::Queue(uint32_t offset, uint32_t kind)
{
    if (failed)
        return false;
    // The kind is the upper half and the offset the lower, so one offset can be queued once under
    // each kind.
    const uint64_t key = uint64_t(kind) << 32 | offset;
    if (queued.insert(key).second)
        queue.push_back(key);
    return true;
}

bool FileConverter::Next(uint32_t* offset, uint32_t* kind)
{
    // The answer is false both at the end of the queue and after a failure; Failed tells the two
    // apart.
    if (failed || next == queue.size())
        return false;
    // The key stays in queued after it is taken, so a reference back to a walked record does not
    // bring it round again.
    const uint64_t key = queue[next++];
    *offset = uint32_t(key);
    *kind = uint32_t(key >> 32);
    return true;
}

} // namespace mw::snd

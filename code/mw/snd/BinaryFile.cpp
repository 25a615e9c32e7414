/*
 * Puts a file header into machine order and then answers what a reader needs to know about an
 * image: whether it has the expected kind and version, where a reference leads and where a table
 * entry lies. ConvertFileHeader has to run before CheckFileHeader, which compares the fields as
 * plain numbers. No state is kept between calls; failure comes back as false or null, with a
 * report for headers and references but none for tables.
 */
#include "mw/snd/BinaryFile.h"

#include <cstring>

#include "mw/db/DbReport.h"

namespace mw::snd {

namespace {

void Swap16At(uint8_t* p)
{
    const uint8_t a = p[0];
    p[0] = p[1];
    p[1] = a;
}

void Swap32At(uint8_t* p)
{
    const uint8_t a = p[0];
    const uint8_t b = p[1];
    p[0] = p[3];
    p[1] = p[2];
    p[2] = b;
    p[3] = a;
}

} // namespace

bool ConvertFileHeader(void* image)
{
    auto* p = static_cast<uint8_t*>(image);
    // The mark is read low byte first: file bytes FE FF give 0xFFFE and are converted. Afterwards
    // they are FF FE, giving 0xFEFF, so a second call changes nothing.
    if (uint16_t(p[4] | p[5] << 8) != kByteOrderMarkSwapped)
        return false;
    // The swaps follow the field widths 4, 2, 2, 4, 2, 2 of BinaryFileHeader.
    Swap32At(p + 0);
    Swap16At(p + 4);
    Swap16At(p + 6);
    Swap32At(p + 8);
    Swap16At(p + 12);
    Swap16At(p + 14);
    return true;
}

const void* ResolveDataRef(const DataRef& ref, const void* base, uint32_t expectedDataType)
{
    if (ref.dataType != expectedDataType)
        db::ReportPanic(__FILE__, __LINE__, "MW:Failed assertion ref.dataType == %u", unsigned(expectedDataType));
    switch (ref.refType) {
    case kRefTypeOffset:
        return static_cast<const uint8_t*>(base) + ref.value;
    case kRefTypeAddress:
        // An address stored in a file means nothing where the image was loaded: only null is taken.
        if (ref.value != 0)
            db::ReportPanic(__FILE__, __LINE__, "DataRef address 0x%x in a file is not accepted", unsigned(ref.value));
        return nullptr;
    default:
        db::ReportPanic(__FILE__, __LINE__, "invalid DataRef::RefType");
        return nullptr;
    }
}

const void* ResolveDataRef(
    const DataRef& ref, const void* base, uint32_t expectedDataType, const FileSpan& span, size_t recordSize)
{
    if (ref.refType == kRefTypeOffset && !span.Contains(base, 0)) {
        db::ReportPanic(__FILE__, __LINE__, "DataRef base lies outside its file");
        return nullptr;
    }
    // Compared before it is added, so no pointer past the span is formed. The subtraction needs
    // the base check above. With 0x20 bytes left, value 0x20 passes here, and the size check below
    // refuses an 8-byte record.
    if (ref.refType == kRefTypeOffset && ref.value > size_t(span.end - static_cast<const uint8_t*>(base))) {
        db::ReportPanic(__FILE__, __LINE__, "DataRef offset 0x%x lies outside its file", unsigned(ref.value));
        return nullptr;
    }
    const void* record = ResolveDataRef(ref, base, expectedDataType);
    if (record != nullptr && !span.Contains(record, recordSize)) {
        db::ReportPanic(__FILE__, __LINE__, "DataRef offset 0x%x lies outside its file", unsigned(ref.value));
        return nullptr;
    }
    return record;
}

const void* TableEntry(const void* table, uint32_t index, size_t entrySize, const FileSpan& span)
{
    if (!span.Contains(table, sizeof(uint32_t)))
        return nullptr;
    uint32_t count;
    memcpy(&count, table, sizeof count);
    const auto* entries = static_cast<const uint8_t*>(table) + sizeof(uint32_t);
    // Multiplied in 64 bits: 0x40000000 entries of 8 bytes would wrap to 0 in 32 bits and pass the
    // span check.
    const uint64_t bytes = uint64_t(count) * entrySize;
    if (bytes > SIZE_MAX || !span.Contains(entries, size_t(bytes)) || index >= count)
        return nullptr;
    return entries + size_t(index) * entrySize;
}

bool CheckFileHeader(const BinaryFileHeader& header, uint32_t signature, uint16_t minimumVersion,
    uint16_t maximumVersion, const char* kindOfData)
{
    if (header.signature != signature) {
        db::ReportPanic(__FILE__, __LINE__, "invalid file signature. %s data is not available.", kindOfData);
        return false;
    }
    // With the major number in the high byte, plain comparison orders versions; both limits are
    // accepted.
    if (header.version < minimumVersion || header.version > maximumVersion) {
        db::ReportPanic(__FILE__, __LINE__,
            "%s file is not supported version.\n  please reconvert file using new version tools.\n", kindOfData);
        return false;
    }
    return true;
}

} // namespace mw::snd

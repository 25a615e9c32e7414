/*
 * Build makes one pass over the entries, appending each local header and its data to the output
 * while the matching central headers gather in a second string. That string, the end record and
 * the comment then follow. CentralHeader and EndRecord write whatever numbers they are given,
 * unchecked, so they also serve for records that match no entry.
 */
#include "ZipWriter.h"

#include <stdexcept>
#include <zlib.h>

#include "Zlib.h"

namespace {

// Lowest byte first, as zip stores numbers; bits above 16 are dropped, so 0x12345 gives 45 23.
void U16(std::string& out, uint32_t value)
{
    out += char(value);
    out += char(value >> 8);
}

void U32(std::string& out, uint32_t value)
{
    U16(out, value & 0xFFFF);
    U16(out, value >> 16);
}

std::string LocalHeader(const std::string& name, uint16_t method, uint32_t crc,
                        uint32_t compressedSize, uint32_t size)
{
    std::string out;
    U32(out, 0x04034B50);
    U16(out, 20);
    // The flags are 0: CRC and sizes stand in this header, and no data descriptor follows the
    // data.
    U16(out, 0);
    U16(out, method);
    U16(out, 0);
    U16(out, 0);
    U32(out, crc);
    U32(out, compressedSize);
    U32(out, size);
    U16(out, uint32_t(name.size()));
    U16(out, 0);
    return out + name;
}

} // namespace

uint32_t ZipWriter::Crc(const std::string& bytes)
{
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

std::string ZipWriter::CentralHeader(const std::string& name, uint16_t method, uint32_t crc,
                                     uint32_t compressedSize, uint32_t size, uint32_t localOffset)
{
    std::string out;
    U32(out, 0x02014B50);
    U16(out, 20); // made by
    U16(out, 20); // needed
    U16(out, 0);
    U16(out, method);
    U16(out, 0);
    U16(out, 0);
    U32(out, crc);
    U32(out, compressedSize);
    U32(out, size);
    U16(out, uint32_t(name.size()));
    U16(out, 0);
    U16(out, 0);
    U16(out, 0);
    U16(out, 0);
    U32(out, 0);
    U32(out, localOffset);
    return out + name;
}

std::string ZipWriter::EndRecord(uint32_t count, uint32_t centralSize, uint32_t centralOffset,
                                 uint16_t commentLength)
{
    std::string out;
    U32(out, 0x06054B50);
    U16(out, 0);
    U16(out, 0);
    U16(out, count & 0xFFFF);
    U16(out, count & 0xFFFF);
    U32(out, centralSize);
    U32(out, centralOffset);
    U16(out, commentLength);
    return out;
}

std::string ZipWriter::Build() const
{
    std::string out;
    std::string central;
    for (const Entry& e : entries) {
        // Only method 8 is compressed. The CRC is taken from the content before compression, as
        // zip demands.
        std::string data = e.method == 8 ? RawDeflate(e.content) : e.content;
        uint32_t crc = Crc(e.content);
        // Must be read before the local header is appended, since the central header points at
        // that header's start.
        uint32_t offset = uint32_t(out.size());
        out += LocalHeader(e.name, e.method, crc, uint32_t(data.size()), uint32_t(e.content.size()));
        out += data;
        central += CentralHeader(e.name, e.method, crc, uint32_t(data.size()), uint32_t(e.content.size()), offset);
    }
    // The directory starts where the last entry's data ends; with no entries that is 0.
    uint32_t centralOffset = uint32_t(out.size());
    out += central;
    out += EndRecord(uint32_t(entries.size()), uint32_t(central.size()), centralOffset, uint16_t(comment.size()));
    return out + comment;
}

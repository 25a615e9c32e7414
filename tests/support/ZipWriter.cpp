#include "ZipWriter.h"

#include <stdexcept>
#include <zlib.h>

namespace {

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

std::string ZipWriter::Deflate(const std::string& bytes)
{
    z_stream z = {};
    if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::string out(deflateBound(&z, uLong(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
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
        std::string data = e.method == 8 ? Deflate(e.content) : e.content;
        uint32_t crc = Crc(e.content);
        uint32_t offset = uint32_t(out.size());
        out += LocalHeader(e.name, e.method, crc, uint32_t(data.size()), uint32_t(e.content.size()));
        out += data;
        central += CentralHeader(e.name, e.method, crc, uint32_t(data.size()), uint32_t(e.content.size()), offset);
    }
    uint32_t centralOffset = uint32_t(out.size());
    out += central;
    out += EndRecord(uint32_t(entries.size()), uint32_t(central.size()), centralOffset, uint16_t(comment.size()));
    return out + comment;
}

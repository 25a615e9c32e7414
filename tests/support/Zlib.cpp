/*
 * Each function sizes its output for the worst case, lets zlib fill it and then cuts it to the
 * length really written.
 */
#include "Zlib.h"

#include <stdexcept>
#include <zlib.h>

std::string ZlibCompress(const void* bytes, size_t size, int level)
{
    // Goes in as the room available and comes back as the stream's length.
    uLongf packedSize = compressBound(uLong(size));
    std::string out(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &packedSize, static_cast<const Bytef*>(bytes), uLong(size),
                  level) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(packedSize);
    return out;
}

std::string RawDeflate(const std::string& bytes)
{
    z_stream z = {};
    if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound needs the initialised stream, and its room lets a single Z_FINISH call
    // complete.
    std::string out(deflateBound(&z, uLong(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int result = deflate(&z, Z_FINISH);
    // The stream is released before the result is checked, so the throw leaks nothing.
    out.resize(z.total_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
}

std::string ZlibUncompress(const std::string& packed)
{
    std::string out(1 << 20, '\0');
    // The buffer is fixed, so content over 1 MiB also ends as "(bad)".
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   uLong(packed.size())) != Z_OK)
        return "(bad)";
    out.resize(size);
    return out;
}

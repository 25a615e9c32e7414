#pragma once
// An archive entry's stored bytes decoded by one plain library call into memory: the reference the
// archive's own reads and the loads built on them are set against. A copy for a stored entry, a copy
// through the mask for a masked one, one inflate for zlib, one ZSTD_decompress for zstd.
#include <zlib.h>
#include <zstd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/files/VfsFormat.h"

namespace bench {

inline bool PlainDecode(uint32_t kind, const std::string& stored, uint8_t* out, size_t size)
{
    switch (kind) {
    case kVfsDeflate: {
        z_stream z = {};
        if (inflateInit(&z) != Z_OK)
            return false;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
        z.avail_in = uInt(stored.size());
        z.next_out = out;
        z.avail_out = uInt(size);
        int result = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        return result == Z_STREAM_END && z.total_out == size;
    }
    case kVfsZstd:
        return ZSTD_decompress(out, size, stored.data(), stored.size()) == size;
    case kVfsMasked:
        if (stored.size() != size)
            return false;
        for (size_t i = 0; i < size; ++i)
            out[i] = uint8_t(stored[i]) ^ kVfsMaskByte;
        return true;
    default:
        if (stored.size() != size)
            return false;
        memcpy(out, stored.data(), size);
        return true;
    }
}

} // namespace bench

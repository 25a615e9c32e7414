#pragma once
// Whole zlib streams of text, the form in which the save cache keeps files on the host.
#include <string>
#include <zlib.h>

inline std::string Zlib(const std::string& content)
{
    uLongf size = compressBound(uLong(content.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
              uLong(content.size()), 6);
    out.resize(size);
    return out;
}

// The content of a zlib stream, or "(bad)" when it is not a complete one of at most 1 MiB.
inline std::string Unzlib(const std::string& packed)
{
    std::string out(1 << 20, '\0');
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   uLong(packed.size())) != Z_OK)
        return "(bad)";
    out.resize(size);
    return out;
}

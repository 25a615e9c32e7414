#pragma once
// zlib data for fixtures, made and read with the library itself: the streams the engine's readers are given
// and the bytes they write. Making one throws std::runtime_error when the library fails.
#include <cstddef>
#include <string>

// A zlib stream (header, deflate data, checksum) of the bytes.
std::string ZlibCompress(const void* bytes, size_t size, int level = 6);
inline std::string ZlibCompress(const std::string& bytes, int level = 6)
{
    return ZlibCompress(bytes.data(), bytes.size(), level);
}
// Raw deflate data (no header, no checksum: window bits -15), as zip entries store it.
std::string RawDeflate(const std::string& bytes);
// The content of a whole zlib stream of at most 1 MiB, or "(bad)" when it is not one.
std::string ZlibUncompress(const std::string& packed);

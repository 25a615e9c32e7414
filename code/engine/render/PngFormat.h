#pragma once
// The pieces of the PNG file format that the reader and the writer share: the signature, chunk types as
// big-endian words, and the header's colour types.
#include <cstdint>

constexpr uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

constexpr uint32_t PngChunkType(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 | uint32_t(uint8_t(c)) << 8 | uint32_t(uint8_t(d));
}

constexpr uint32_t kPngChunkHeader = PngChunkType('I', 'H', 'D', 'R');
constexpr uint32_t kPngChunkPalette = PngChunkType('P', 'L', 'T', 'E');
constexpr uint32_t kPngChunkTransparency = PngChunkType('t', 'R', 'N', 'S');
constexpr uint32_t kPngChunkData = PngChunkType('I', 'D', 'A', 'T');
constexpr uint32_t kPngChunkEnd = PngChunkType('I', 'E', 'N', 'D');

constexpr uint32_t kPngHeaderBytes = 13;
// The longest chunk the format allows.
constexpr uint32_t kPngMaxChunkLength = 0x7FFFFFFF;

constexpr uint8_t kPngColourRgb = 2;
constexpr uint8_t kPngColourPalette = 3;
// kPngColourRgba (6) comes with the row filter (PngFilter.h).

inline uint32_t ReadBigEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

inline void WriteBigEndian32(uint8_t* bytes, uint32_t value)
{
    bytes[0] = uint8_t(value >> 24);
    bytes[1] = uint8_t(value >> 16);
    bytes[2] = uint8_t(value >> 8);
    bytes[3] = uint8_t(value);
}

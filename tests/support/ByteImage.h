#pragma once
// Little helpers for building and patching binary fixtures in either byte order.
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A file image in 4-byte aligned memory that outlives the objects loaded from it.
struct AlignedImage {
    explicit AlignedImage(const Bytes& bytes)
        : size(uint32_t(bytes.size())), words(new uint32_t[bytes.size() / 4 + 1]())
    {
        memcpy(words.get(), bytes.data(), bytes.size());
    }
    uint8_t* data() const { return reinterpret_cast<uint8_t*>(words.get()); }
    bool Same(const Bytes& bytes) const { return bytes.size() == size && memcmp(data(), bytes.data(), size) == 0; }

    uint32_t size;
    std::unique_ptr<uint32_t[]> words;
};

// Bit 7 becomes bit 0 and so on: the flag bytes of the console's big-endian files.
inline uint8_t ReverseBits8(uint8_t v)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if ((v >> i & 1) != 0)
            r |= uint8_t(1u << (7 - i));
    return r;
}

inline void PutU32(Bytes& out, size_t at, uint32_t v, bool bigEndian)
{
    if (out.size() < at + 4)
        out.resize(at + 4);
    for (int i = 0; i < 4; ++i)
        out[at + i] = uint8_t(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i));
}

inline void PutU16(Bytes& out, size_t at, uint16_t v, bool bigEndian)
{
    if (out.size() < at + 2)
        out.resize(at + 2);
    out[at] = uint8_t(bigEndian ? v >> 8 : v);
    out[at + 1] = uint8_t(bigEndian ? v : v >> 8);
}

inline uint32_t GetU32(const Bytes& in, size_t at, bool bigEndian)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(in[at + i]) << (bigEndian ? 24 - 8 * i : 8 * i);
    return v;
}

inline void AppendU32(Bytes& out, uint32_t v, bool bigEndian)
{
    PutU32(out, out.size(), v, bigEndian);
}

inline void AppendU16(Bytes& out, uint16_t v, bool bigEndian)
{
    PutU16(out, out.size(), v, bigEndian);
}

inline void PadTo(Bytes& out, size_t alignment)
{
    while (out.size() % alignment != 0)
        out.push_back(0);
}

inline void Append(Bytes& out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

inline Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// A flag word as the big-endian form stores it: flag n at bit 31 - n.
inline uint32_t StoredFlags32(uint32_t flags, bool bigEndian)
{
    if (!bigEndian)
        return flags;
    uint32_t out = 0;
    for (int n = 0; n < 32; ++n)
        if (flags & (1u << n))
            out |= 1u << (31 - n);
    return out;
}

// A flag byte as the big-endian form stores it: flag n at bit 7 - n.
inline uint8_t StoredFlags8(uint8_t flags, bool bigEndian)
{
    if (!bigEndian)
        return flags;
    uint8_t out = 0;
    for (int n = 0; n < 8; ++n)
        if (flags & (1u << n))
            out = uint8_t(out | 1u << (7 - n));
    return out;
}

// The robustness sweep of a loader: rounds below the image's size give the image cut to that many bytes,
// later rounds the image with one to four random byte changes (a replaced byte or a flipped bit).
inline Bytes DamagedImage(const Bytes& good, int round, std::mt19937& random)
{
    Bytes bytes = good;
    if (round < int(good.size())) {
        bytes.resize(size_t(round));
        return bytes;
    }
    const int flips = 1 + int(random() % 4);
    for (int f = 0; f < flips; ++f) {
        const size_t at = random() % bytes.size();
        bytes[at] = random() % 3 == 0 ? uint8_t(random()) : uint8_t(bytes[at] ^ (1u << (random() % 8)));
    }
    return bytes;
}

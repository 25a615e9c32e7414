#pragma once
// Writes big-endian file images for tests of the middleware's readers: fields, reference records, the
// common file header with its block table, and blocks, each padded to 32 bytes. Every writer returns the
// offset it wrote at, so that references and sizes can be patched once their targets exist.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class BeImageWriter {
public:
    size_t Size() const { return bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return bytes; }
    std::vector<uint8_t>& Bytes() { return bytes; }

    size_t U8(uint8_t v) { return Raw(&v, 1); }
    size_t U16(uint16_t v)
    {
        const size_t at = Zeros(2);
        Put16(at, v);
        return at;
    }
    size_t U32(uint32_t v)
    {
        const size_t at = Zeros(4);
        Put32(at, v);
        return at;
    }
    size_t S16(int16_t v) { return U16(uint16_t(v)); }
    size_t S32(int32_t v) { return U32(uint32_t(v)); }
    size_t F32(float v)
    {
        uint32_t bits;
        memcpy(&bits, &v, 4);
        return U32(bits);
    }
    // The four characters of a signature or block kind, as stored.
    size_t Tag(const char* four) { return Raw(four, 4); }
    // The text and its terminating zero.
    size_t Text(const char* text) { return Raw(text, strlen(text) + 1); }
    size_t Raw(const void* data, size_t length)
    {
        const size_t at = bytes.size();
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
        return at;
    }
    size_t Zeros(size_t length)
    {
        const size_t at = bytes.size();
        bytes.resize(at + length, 0);
        return at;
    }
    // Zero bytes up to the next multiple of n.
    void Align(size_t n) { Zeros((n - bytes.size() % n) % n); }

    void Put16(size_t at, uint16_t v)
    {
        bytes[at] = uint8_t(v >> 8);
        bytes[at + 1] = uint8_t(v);
    }
    void Put32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(v >> (24 - 8 * i));
    }

    // A reference record {refType, dataType, reserved 0, value}; refType 1 is an offset from its base.
    size_t Ref(uint8_t refType, uint8_t dataType, uint32_t value)
    {
        const size_t at = Zeros(8);
        PutRef(at, refType, dataType, value);
        return at;
    }
    size_t OffsetRef(uint32_t offset, uint8_t dataType = 0) { return Ref(1, dataType, offset); }
    size_t NullRef() { return Ref(0, 0, 0); }
    void PutRef(size_t at, uint8_t refType, uint8_t dataType, uint32_t value)
    {
        bytes[at] = refType;
        bytes[at + 1] = dataType;
        Put16(at + 2, 0);
        Put32(at + 4, value);
    }

    // The 16-byte file header (byte order FE FF) and a table of blockCount {offset, size} pairs, padded to
    // 32 bytes; the header size covers the padding. Starts the image.
    void BeginFile(const char* signature, uint16_t version, uint16_t blockCount)
    {
        bytes.clear();
        blockTable = 16;
        Tag(signature);
        U8(0xFE);
        U8(0xFF);
        U16(version);
        U32(0); // file size, patched by EndFile
        const size_t headerSize = U16(0);
        U16(blockCount);
        Zeros(8 * size_t(blockCount));
        Align(32);
        Put16(headerSize, uint16_t(bytes.size()));
    }
    // A block at the next 32-byte boundary: its header with the kind and a size patched by EndBlock, and
    // its place in the block table. Returns the block's offset; its body starts 8 bytes further.
    size_t BeginBlock(uint32_t index, const char* kind)
    {
        Align(32);
        const size_t at = Tag(kind);
        U32(0);
        Put32(blockTable + 8 * index, uint32_t(at));
        return at;
    }
    // Pads the block to 32 bytes and writes its size into its header and the block table.
    void EndBlock(uint32_t index)
    {
        Align(32);
        const size_t at = Get32(blockTable + 8 * index);
        const uint32_t size = uint32_t(bytes.size() - at);
        Put32(at + 4, size);
        Put32(blockTable + 8 * index + 4, size);
    }
    void EndFile() { Put32(8, uint32_t(bytes.size())); }

    uint32_t Get32(size_t at) const
    {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
            bytes[at + 3];
    }

private:
    std::vector<uint8_t> bytes;
    size_t blockTable = 16;
};

#include "libsrc2/ravav/file/GcLz.h"

#include <cstring>

namespace {

uint32_t ReadLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

enum class LzStatus { Done, NeedMore, Corrupt };

// Decoding position over one input span and the whole output.
struct LzCursor {
    const uint8_t* in;
    uint32_t inCount;
    uint32_t inPos;
    uint8_t* out;
    uint32_t outSize;
    uint32_t outPos;
    uint8_t escape;
};

// Copies length bytes from distance back; the caller has checked both against the output.
inline void CopyBack(uint8_t* out, uint32_t pos, uint32_t length, uint32_t distance)
{
    uint8_t* dst = out + pos;
    const uint8_t* src = dst - distance;
    if (length <= distance) {
        memcpy(dst, src, length);
        return;
    }
    if (distance == 1) {
        memset(dst, *src, length);
        return;
    }
    for (uint32_t i = 0; i < length; ++i)
        dst[i] = src[i];
}

// Decodes every token that starts before stopAt and lies whole inside the input span. Done when the
// position reached stopAt; NeedMore when the token at the position runs past the span.
LzStatus DecodeTokens(LzCursor& c, uint32_t stopAt)
{
    static constexpr uint8_t kOffsetBytes[4] = {1, 2, 3, 2};
    const uint8_t* in = c.in;
    uint8_t* out = c.out;
    uint32_t p = c.inPos;
    uint32_t o = c.outPos;
    const uint32_t n = c.inCount;
    const uint32_t outSize = c.outSize;
    const uint8_t e = c.escape;
    LzStatus status = LzStatus::Done;
    while (p < stopAt) {
        uint8_t b = in[p];
        if (b != e) {
            if (o >= outSize) {
                status = LzStatus::Corrupt;
                break;
            }
            out[o++] = b;
            ++p;
            continue;
        }
        if (p + 1 >= n) {
            status = LzStatus::NeedMore;
            break;
        }
        uint8_t code = in[p + 1];
        if (code == e) {
            if (o >= outSize) {
                status = LzStatus::Corrupt;
                break;
            }
            out[o++] = e;
            p += 2;
            continue;
        }
        uint32_t h = code > e ? code - 1u : code;
        uint32_t hasX = (h >> 2) & 1;
        uint32_t offsetBytes = kOffsetBytes[h & 3];
        uint32_t tokenSize = 2 + hasX + offsetBytes;
        if (n - p < tokenSize) {
            status = LzStatus::NeedMore;
            break;
        }
        const uint8_t* t = in + p + 2;
        uint32_t length = h >> 3;
        if (hasX)
            length |= uint32_t(*t++) << 5;
        length += 4;
        uint32_t offset = t[0];
        if (offsetBytes > 1)
            offset |= uint32_t(t[1]) << 8;
        if (offsetBytes > 2)
            offset |= uint32_t(t[2]) << 16;
        uint32_t distance = offset + 1;
        if (distance > o || length > outSize - o) {
            status = LzStatus::Corrupt;
            break;
        }
        CopyBack(out, o, length, distance);
        o += length;
        p += tokenSize;
    }
    c.inPos = p;
    c.outPos = o;
    return status;
}

} // namespace

bool GcLzReadHeader(const void* image, GcLzHeader& header)
{
    if (image == nullptr)
        return false;
    auto* bytes = static_cast<const uint8_t*>(image);
    header.rawSize = ReadLe32(bytes);
    header.totalSize = ReadLe32(bytes + 4);
    header.escape = bytes[8];
    return header.totalSize >= kGcLzHeaderSize && header.rawSize != kGcLzError;
}

uint32_t GcLzRawSize(const void* image)
{
    return ReadLe32(static_cast<const uint8_t*>(image));
}

uint32_t GcLzDecodeSized(const void* image, uint32_t imageSize, void* output)
{
    GcLzHeader header;
    if (image == nullptr || imageSize < kGcLzHeaderSize || !GcLzReadHeader(image, header))
        return kGcLzError;
    if (output == nullptr)
        return header.rawSize;
    if (header.totalSize > imageSize)
        return kGcLzError;
    LzCursor c = {static_cast<const uint8_t*>(image), header.totalSize, kGcLzHeaderSize,
                  static_cast<uint8_t*>(output), header.rawSize, 0, header.escape};
    return DecodeTokens(c, header.totalSize) == LzStatus::Done ? header.rawSize : kGcLzError;
}

uint32_t GcLzDecode(const void* image, void* output)
{
    GcLzHeader header;
    if (image == nullptr || !GcLzReadHeader(image, header))
        return kGcLzError;
    return GcLzDecodeSized(image, header.totalSize, output);
}

bool GcLzStreamDecoder::Fail()
{
    active = false;
    failed = true;
    return false;
}

bool GcLzStreamDecoder::Init(const void* header, void* out)
{
    if (active)
        return false;
    GcLzHeader fields;
    if (!GcLzReadHeader(header, fields) || out == nullptr)
        return false;
    rawSize = fields.rawSize;
    compressedSize = fields.totalSize - kGcLzHeaderSize;
    escape = fields.escape;
    output = static_cast<uint8_t*>(out);
    outputPos = 0;
    consumed = 0;
    carryCount = 0;
    headerSkipped = false;
    failed = false;
    active = true;
    return true;
}

bool GcLzStreamDecoder::Feed(const void* piece, uint32_t count)
{
    if (!active)
        return false;
    auto* chunk = static_cast<const uint8_t*>(piece);
    if (!headerSkipped) {
        // The header's own bytes are not part of the compressed count.
        if (count < kGcLzHeaderSize)
            return Fail();
        chunk += kGcLzHeaderSize;
        count -= kGcLzHeaderSize;
        headerSkipped = true;
    }
    // Padding after the compressed data is ignored.
    uint32_t left = compressedSize - consumed - carryCount;
    if (count > left)
        count = left;

    if (carryCount != 0) {
        uint32_t take = count < kGcLzMaxToken ? count : kGcLzMaxToken;
        memcpy(carry + carryCount, chunk, take);
        LzCursor c = {carry, carryCount + take, 0, output, rawSize, outputPos, escape};
        LzStatus status = DecodeTokens(c, carryCount);
        if (status == LzStatus::Corrupt || (status == LzStatus::NeedMore && take == count && take == left))
            return Fail();
        if (status == LzStatus::NeedMore) {
            // Less than a token's worth arrived: keep carrying.
            uint32_t kept = c.inCount - c.inPos;
            memmove(carry, carry + c.inPos, kept);
            consumed += c.inPos;
            carryCount = kept;
            outputPos = c.outPos;
            return true;
        }
        uint32_t used = c.inPos - carryCount;
        consumed += c.inPos;
        outputPos = c.outPos;
        carryCount = 0;
        chunk += used;
        count -= used;
    }

    bool last = consumed + count == compressedSize;
    LzCursor c = {chunk, count, 0, output, rawSize, outputPos, escape};
    LzStatus status = DecodeTokens(c, count);
    consumed += c.inPos;
    outputPos = c.outPos;
    if (status == LzStatus::Corrupt || (status == LzStatus::NeedMore && last))
        return Fail();
    if (status == LzStatus::NeedMore) {
        carryCount = count - c.inPos;
        memcpy(carry, chunk + c.inPos, carryCount);
        return true;
    }
    if (consumed == compressedSize)
        active = false;
    return true;
}

#include "libsrc2/ravav/file/GcLz.h"

#include <cstring>
#include <emmintrin.h>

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

// The fast paths move 16 bytes at a time with SSE2 (part of the build's instruction set on both the
// 32-bit and the 64-bit target). An image that fails, or that produces fewer bytes than its raw size,
// leaves the output past the last decoded byte as it was: every store is exact except the 16-byte store
// of a short reference, whose bytes past the reference are put back from a copy of the output taken
// ahead of them when decoding stops before overwriting them (OutputAhead).
constexpr uint32_t kWide = 16;

// The original bytes of the output in the 64-byte blocks ahead of the decoding position, taken before
// anything is stored there, so that bytes stored past the position can be put back.
class OutputAhead {
public:
    static constexpr uint32_t kBlock = 64;
    // What a short reference's 16-byte store at pos needs: room for the three blocks saved from pos's.
    static constexpr uint32_t kRoom = 3 * kBlock;

    // Before a store of up to 16 bytes at pos (with kRoom bytes of output room there): the blocks of pos
    // and the two after are saved. Blocks are saved once, before anything past the position reaches them.
    void Prepare(const uint8_t* out, uint32_t pos)
    {
        const uint32_t block = pos & ~(kBlock - 1);
        if (savedEnd >= block + 2 * kBlock)
            return;
        for (uint32_t at = savedEnd > block ? savedEnd : block; at < block + kRoom; at += kBlock)
            memcpy(saved[(at / kBlock) & 3], out + at, kBlock);
        savedEnd = block + kRoom;
    }
    void Stored(uint32_t end) { dirtyEnd = end; }
    // Puts back the bytes from pos up to the end of the last store past it.
    void Restore(uint8_t* out, uint32_t pos) const
    {
        for (uint32_t at = pos; at < dirtyEnd; ++at)
            out[at] = saved[(at / kBlock) & 3][at & (kBlock - 1)];
    }

private:
    uint8_t saved[4][kBlock];
    uint32_t savedEnd = 0;
    uint32_t dirtyEnd = 0;
};

inline __m128i Load16(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void Store16(uint8_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

template <typename T>
inline void CopyWord(uint8_t* dst, const uint8_t* src)
{
    T word;
    memcpy(&word, src, sizeof word);
    memcpy(dst, &word, sizeof word);
}

// Copies 4 to 16 bytes between buffers that do not overlap, as two words that may overlap each other.
inline void CopySmall(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    if (count >= 8) {
        CopyWord<uint64_t>(dst, src);
        CopyWord<uint64_t>(dst + count - 8, src + count - 8);
    } else {
        CopyWord<uint32_t>(dst, src);
        CopyWord<uint32_t>(dst + count - 4, src + count - 4);
    }
}

// Copies the count (0 to 16) literals at src to dst, where dst has 16 bytes of room and src 16 readable
// bytes, and the run of literals they end already has before bytes before dst. Every store holds only the
// run's own bytes: a 16-byte store ends exactly at the last literal and, when it starts before dst,
// rewrites bytes of the run with the values they hold.
__attribute__((always_inline)) inline void StoreLiterals(uint8_t* dst, const uint8_t* src, uint32_t count,
                                                         uint32_t before)
{
    if (before >= kWide || count >= kWide - before) {
        const int32_t last = int32_t(count) - int32_t(kWide);
        Store16(dst + last, Load16(src + last));
        return;
    }
    if (count >= 4) {
        CopySmall(dst, src, count);
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
        dst[i] = src[i];
}

// Copies length bytes from distance back; the caller has checked both against the output.
__attribute__((always_inline)) inline void CopyBack(uint8_t* out, uint32_t pos, uint32_t length, uint32_t distance)
{
    uint8_t* dst = out + pos;
    const uint8_t* src = dst - distance;
    if (distance >= kWide) {
        // Each 16-byte piece reads bytes at least 16 before the piece, which are final by then, so an
        // overlapping copy (length above distance) repeats correctly. The last piece ends exactly at the
        // copy's end, rewriting bytes of the piece before with the values they already hold.
        if (length < kWide) {
            CopySmall(dst, src, length);
            return;
        }
        if (length <= distance && length >= 256) {
            memcpy(dst, src, length);
            return;
        }
        uint32_t at = 0;
        for (; at + kWide <= length; at += kWide)
            Store16(dst + at, Load16(src + at));
        if (at != length)
            Store16(dst + length - kWide, Load16(src + length - kWide));
        return;
    }
    if (distance == 1) {
        memset(dst, *src, length);
        return;
    }
    // A period shorter than a piece: its first 16 bytes one by one, then those 16 bytes stored again in
    // steps of the largest multiple of the period within 16 bytes, then the tail one by one.
    const uint32_t head = length < kWide ? length : kWide;
    for (uint32_t i = 0; i < head; ++i)
        dst[i] = src[i];
    if (length <= kWide)
        return;
    const __m128i period = Load16(dst);
    const uint32_t step = kWide - kWide % distance;
    uint32_t at = step;
    for (; at + kWide <= length; at += step)
        Store16(dst + at, period);
    for (; at < length; ++at)
        dst[at] = dst[at - distance];
}

struct Reference {
    uint32_t tokenSize;
    uint32_t length;
    uint32_t distance;
};

// Offset bytes by bits 1-0 of h, four bits each: 1, 2, 3, 2.
constexpr uint32_t kOffsetBytes = 0x2321;

// The reference token whose code byte (the one after the escape) is code; t points at the byte after the
// code. The caller has checked that the whole token is inside the span.
inline Reference ReadReference(uint8_t code, uint8_t escape, const uint8_t* t)
{
    const uint32_t h = code > escape ? code - 1u : code;
    const uint32_t hasX = (h >> 2) & 1;
    const uint32_t offsetBytes = (kOffsetBytes >> ((h & 3) * 4)) & 15;
    uint32_t length = h >> 3;
    if (hasX)
        length |= uint32_t(*t++) << 5;
    uint32_t offset = t[0];
    if (offsetBytes > 1)
        offset |= uint32_t(t[1]) << 8;
    if (offsetBytes > 2)
        offset |= uint32_t(t[2]) << 16;
    return {2 + hasX + offsetBytes, length + 4, offset + 1};
}

// The same without branches, for the fast loop: t has 5 readable bytes (the length byte and a 32-bit word
// that holds the offset bytes and whatever follows them).
__attribute__((always_inline)) inline Reference ReadReferenceWide(uint8_t code, uint8_t escape, const uint8_t* t)
{
    const uint32_t h = code - uint32_t(code > escape);
    const uint32_t hasX = (h >> 2) & 1;
    const uint32_t offsetBytes = (kOffsetBytes >> ((h & 3) * 4)) & 15;
    const uint32_t length = ((h >> 3) | ((uint32_t(t[0]) & (0u - hasX)) << 5)) + 4;
    const uint8_t* o = t + hasX;
    const uint32_t word = uint32_t(o[0]) | uint32_t(o[1]) << 8 | uint32_t(o[2]) << 16 | uint32_t(o[3]) << 24;
    const uint32_t offset = word & ((1u << (8 * offsetBytes)) - 1u);
    return {2 + hasX + offsetBytes, length, offset + 1};
}

// The bytes a reference token takes, from its code byte.
inline uint32_t ReferenceTokenSize(uint8_t code, uint8_t escape)
{
    const uint32_t h = code > escape ? code - 1u : code;
    return 2 + ((h >> 2) & 1) + ((kOffsetBytes >> ((h & 3) * 4)) & 15);
}

// Decodes every token that starts before stopAt and lies whole inside the input span. Done when the
// position reached stopAt; NeedMore when the token at the position runs past the span.
LzStatus DecodeTokens(LzCursor& c, uint32_t stopAt)
{
    const uint8_t* in = c.in;
    uint8_t* out = c.out;
    uint32_t p = c.inPos;
    uint32_t o = c.outPos;
    const uint32_t n = c.inCount;
    const uint32_t outSize = c.outSize;
    const uint8_t e = c.escape;
    LzStatus status = LzStatus::Done;

    // While 16 bytes of input (so every token and the word read past it) and 16 bytes of output room
    // remain: literal runs scanned and copied up to 64 bytes at a time up to the next escape byte, tokens
    // read without branches, references copied in 16-byte pieces. Every check of the careful loop below
    // holds here too; near either end the careful loop takes over.
    const __m128i escapes = _mm_set1_epi8(char(e));
    // Where the current run of literals began in the output: within a run, output and input move together.
    uint32_t runStart = o;
    OutputAhead ahead;
    while (p + kWide <= stopAt && outSize - o >= kWide) {
        if (in[p] != e) {
            // 64 bytes at a time: the literals before the first escape byte among them are stored, and an
            // escaped escape byte is output on the spot, so that packed data with an escape byte every
            // few hundred bytes stays in this loop.
            while (p + 4 * kWide <= stopAt && outSize - o >= 4 * kWide) {
                const __m128i a = Load16(in + p), b = Load16(in + p + 16);
                const __m128i x = Load16(in + p + 32), y = Load16(in + p + 48);
                const __m128i ea = _mm_cmpeq_epi8(a, escapes), eb = _mm_cmpeq_epi8(b, escapes);
                const __m128i ex = _mm_cmpeq_epi8(x, escapes), ey = _mm_cmpeq_epi8(y, escapes);
                // One mask test for the usual case of 64 plain literals; the escape's place only when
                // there is one.
                if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(ea, eb), _mm_or_si128(ex, ey))) == 0) {
                    Store16(out + o, a);
                    Store16(out + o + 16, b);
                    Store16(out + o + 32, x);
                    Store16(out + o + 48, y);
                    p += 4 * kWide;
                    o += 4 * kWide;
                    continue;
                }
                const uint64_t low = uint32_t(_mm_movemask_epi8(ea)) | uint32_t(_mm_movemask_epi8(eb)) << 16;
                const uint64_t high = uint32_t(_mm_movemask_epi8(ex)) | uint32_t(_mm_movemask_epi8(ey)) << 16;
                const uint64_t escapeMask = low | high << 32;
                const uint32_t literals = uint32_t(__builtin_ctzll(escapeMask));
                const uint32_t run = o - runStart;
                if (run < kWide && literals < kWide - run)
                    break; // a short run after a token: the 16-byte step below
                // Four pieces at min(0, 16, 32, 48; literals - 16): the last ends at the last literal and,
                // when it starts before the output position, rewrites bytes of this run of literals with
                // the values they hold.
                const int32_t last = int32_t(literals) - int32_t(kWide);
                Store16(out + o + (0 < last ? 0 : last), Load16(in + p + (0 < last ? 0 : last)));
                Store16(out + o + (16 < last ? 16 : last), Load16(in + p + (16 < last ? 16 : last)));
                Store16(out + o + (32 < last ? 32 : last), Load16(in + p + (32 < last ? 32 : last)));
                Store16(out + o + last, Load16(in + p + last));
                p += literals;
                o += literals;
                // The escape byte lies inside the 64 bytes, so the byte after it is inside the span.
                if (in[p + 1] != e)
                    break; // a reference: the token code below
                out[o++] = e;
                p += 2;
                runStart = o;
            }
            if (p + kWide > stopAt || outSize - o < kWide)
                break;
            if (in[p] == e)
                continue;
            const __m128i bytes = Load16(in + p);
            const uint32_t escapeMask = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, escapes)));
            const uint32_t literals = escapeMask == 0 ? kWide : uint32_t(__builtin_ctz(escapeMask));
            StoreLiterals(out + o, in + p, literals, o - runStart);
            p += literals;
            o += literals;
            continue;
        }
        const uint8_t code = in[p + 1];
        if (code == e) {
            out[o++] = e;
            p += 2;
            runStart = o;
            continue;
        }
        const Reference r = ReadReferenceWide(code, e, in + p + 2);
        if (r.distance > o || r.length > outSize - o) {
            status = LzStatus::Corrupt;
            break;
        }
        if (r.distance >= kWide && r.length <= kWide && outSize - o >= OutputAhead::kRoom) {
            // One 16-byte store; its bytes past the reference are overwritten by what follows or put back.
            ahead.Prepare(out, o);
            Store16(out + o, Load16(out + o - r.distance));
            ahead.Stored(o + kWide);
        } else {
            CopyBack(out, o, r.length, r.distance);
        }
        o += r.length;
        p += r.tokenSize;
        runStart = o;
    }

    while (status == LzStatus::Done && p < stopAt) {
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
        if (n - p < ReferenceTokenSize(code, e)) {
            status = LzStatus::NeedMore;
            break;
        }
        const Reference r = ReadReference(code, e, in + p + 2);
        if (r.distance > o || r.length > outSize - o) {
            status = LzStatus::Corrupt;
            break;
        }
        CopyBack(out, o, r.length, r.distance);
        o += r.length;
        p += r.tokenSize;
    }
    ahead.Restore(out, o);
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

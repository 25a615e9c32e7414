/*
 * Computes MD5 over input that arrives in pieces of any size. Init sets the starting state, Update
 * gathers bytes in block and runs Transform on each full 64 bytes, and Final adds the padding and
 * the message length. Digest and HexDigest run Final once and then serve the stored result. The
 * bit count covers whole blocks only until Final adds the bytes still waiting.
 */
#include "engine/core/Md5.h"

#include <cstring>

namespace {

// Sine-derived constants: floor(abs(sin(i + 1)) * 2^32).
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr uint32_t kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must be 1 to 31, as a shift by 32 is undefined; kShift holds 4 to 23.
uint32_t Rotl(uint32_t x, uint32_t n)
{
    return (x << n) | (x >> (32 - n));
}

void AddBits(uint32_t bitCount[2], uint32_t bits)
{
    uint32_t low = bitCount[0] + bits;
    // An unsigned sum smaller than one of its operands has wrapped, so the carry goes into the
    // high half.
    if (low < bitCount[0])
        ++bitCount[1];
    bitCount[0] = low;
}

void PutLittle(uint8_t* out, uint32_t value)
{
    out[0] = uint8_t(value);
    out[1] = uint8_t(value >> 8);
    out[2] = uint8_t(value >> 16);
    out[3] = uint8_t(value >> 24);
}

} // namespace

Md5::Md5()
{
    Init();
}

Md5::Md5(const char* text)
{
    // The member initialisers leave state at zero, which is not MD5's starting value, so Init has
    // to run before the first update.
    Init();
    Update(text, uint32_t(strlen(text)));
}

Md5::Md5(RefPtr<File> file)
{
    Init();
    UpdateFromFile(std::move(file));
}

void Md5::Init()
{
    bitCount[0] = bitCount[1] = 0;
    state[0] = 0x67452301;
    state[1] = 0xefcdab89;
    state[2] = 0x98badcfe;
    state[3] = 0x10325476;
    fill = 0;
}

void Md5::Transform(const uint8_t* data)
{
    uint32_t x[16];
    // Words are put together byte by byte, low byte first, so data needs no alignment and the
    // host's byte order does not matter.
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(data[4 * i]) | uint32_t(data[4 * i + 1]) << 8 | uint32_t(data[4 * i + 2]) << 16 |
            uint32_t(data[4 * i + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (uint32_t i = 0; i < 64; ++i) {
        // Each round of 16 steps has its own mixing function and its own order of reading the
        // words: round 1 starts at word (5 * 16 + 1) % 16 = 1, round 2 at word 5 and round 3 at
        // word 0.
        uint32_t round = i / 16;
        uint32_t f;
        uint32_t k;
        switch (round) {
        case 0:
            f = (b & c) | (~b & d);
            k = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            k = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            k = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            k = (7 * i) % 16;
            break;
        }
        uint32_t next = b + Rotl(a + f + kSine[i] + x[k], kShift[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // The result is added to the state the block started from, which is why the rounds work on
    // copies.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

int32_t Md5::Update(const void* bytes, uint32_t count)
{
    if (fill > 64)
        return -1;
    const auto* in = static_cast<const uint8_t*>(bytes);
    // Runs only to top up a waiting block or to store a short input; whole blocks are hashed
    // straight from the input below. With 60 bytes waiting and 200 arriving, 4 complete the block,
    // three blocks follow directly and 4 bytes are kept.
    while (count != 0 && (fill != 0 || count < 64)) {
        uint32_t n = 64 - fill < count ? 64 - fill : count;
        memcpy(block + fill, in, n);
        fill += n;
        in += n;
        count -= n;
        if (fill == 64) {
            Transform(block);
            AddBits(bitCount, 512);
            fill = 0;
        }
    }
    for (; count >= 64; count -= 64, in += 64) {
        Transform(in);
        AddBits(bitCount, 512);
    }
    // Fewer than 64 bytes left with an empty block: they wait for the next update or the final block.
    if (count != 0) {
        memcpy(block, in, count);
        fill = count;
    }
    return 0;
}

bool Md5::UpdateFromFile(RefPtr<File> file)
{
    if (!file)
        return false;
    uint8_t piece[1024];
    for (;;) {
        uint32_t n = file->Read(piece, sizeof piece);
        if (n == 0 || n == kFileError32)
            return true;
        if (Update(piece, n) != 0)
            return false;
    }
}

int32_t Md5::Final(uint8_t out[16])
{
    if (fill >= 64)
        return -1;
    // The waiting bytes must be counted before the 0x80 marker raises fill, since padding is not
    // part of the message length.
    AddBits(bitCount, 8 * fill);
    block[fill++] = 0x80;
    // The length needs the last 8 bytes of a block. 55 waiting bytes plus the marker make 56 and
    // still fit; 56 make 57, so this block is zero-filled and the length goes into another.
    if (fill > 56) {
        memset(block + fill, 0, 64 - fill);
        Transform(block);
        fill = 0;
    }
    memset(block + fill, 0, 56 - fill);
    PutLittle(block + 56, bitCount[0]);
    PutLittle(block + 60, bitCount[1]);
    Transform(block);
    fill = 0;
    for (int i = 0; i < 4; ++i)
        PutLittle(out + 4 * i, state[i]);
    return 0;
}

const uint8_t* Md5::Digest()
{
    // Final changes the state and the bit count, so the flag keeps a second read from padding the
    // message again.
    if (!finalised) {
        Final(digest);
        finalised = 1;
    }
    return digest;
}

const char* Md5::HexDigest()
{
    static const char kHex[] = "0123456789ABCDEF";
    const uint8_t* bytes = Digest();
    for (int i = 0; i < 16; ++i) {
        // The high half of the byte comes first: 0x3F gives "3F". The returned text belongs to
        // this object and lives as long as it does.
        hexText[2 * i] = kHex[bytes[i] >> 4];
        hexText[2 * i + 1] = kHex[bytes[i] & 15];
    }
    hexText[32] = 0;
    return hexText;
}

#pragma once
// The game library's LZ format: a 9-byte header {raw size u32 LE, total size u32 LE (header included),
// escape byte E} and a token stream of total size - 9 bytes:
//   L (any byte but E)       literal L
//   E E                      literal E
//   E C [X] O1 [O2 [O3]]     back reference, C != E
// For a reference h = C - 1 when C > E, else C. Length (h >> 3) | (X << 5 when bit 2 of h is set) + 4.
// Bits 1-0 of h give the offset bytes that follow (0: one, 1: two, 2: three, 3: two); the distance is
// the little-endian offset + 1. A copy longer than its distance repeats with period distance.
//
// The decoders never trust the data: every literal and copy is checked against the raw size, every
// distance against the bytes already produced, and the token stream against the compressed size. A
// stream that breaks any of these is corrupt and decoding stops with an error.
#include <cstdint>

constexpr uint32_t kGcLzHeaderSize = 9;
constexpr uint32_t kGcLzMaxToken = 6;
// The result of a decode that failed. No valid image has this raw size, which no buffer can hold.
constexpr uint32_t kGcLzError = 0xFFFFFFFFu;

struct GcLzHeader {
    uint32_t rawSize;
    uint32_t totalSize;
    uint8_t escape;
};

// The header's fields; false when the header itself is impossible (total size below 9, raw size
// kGcLzError).
bool GcLzReadHeader(const void* image, GcLzHeader& header);
// The raw size field of a header.
uint32_t GcLzRawSize(const void* image);

// Decodes a whole image held in memory; the image holds the total size its header gives. With a null
// output gives the raw size without decoding; otherwise output has room for the raw size and the result
// is the raw size, or kGcLzError for a corrupt image (the output then holds what decoded before the
// fault, never more than the raw size).
uint32_t GcLzDecode(const void* image, void* output);
// The same with the image's own size known: the image may not claim more bytes than it has.
uint32_t GcLzDecodeSized(const void* image, uint32_t imageSize, void* output);

// Decodes a file piece by piece as it is read: tokens that straddle two pieces are carried over. The
// first piece starts with the header. Pieces may carry padding after the compressed data; it is ignored.
class GcLzStreamDecoder {
public:
    // False when already active; otherwise takes the sizes and escape from header and starts decoding into
    // output, which has room for the raw size. A header GcLzReadHeader refuses also gives false.
    bool Init(const void* header, void* output);
    // Decodes the next piece; false when not active or when the data is corrupt (the decoder then stops:
    // idle, failed).
    bool Feed(const void* chunk, uint32_t count);
    // Not active: never started, finished or failed.
    bool IsIdle() const { return !active; }
    void Reset() { active = false; }
    bool HasFailed() const { return failed; }
    uint32_t RawSize() const { return rawSize; }
    uint32_t OutputPosition() const { return outputPos; }
    uint32_t Consumed() const { return consumed; }

private:
    bool Fail();

    bool active = false;
    bool headerSkipped = false;
    bool failed = false;
    uint8_t escape = 0;
    uint32_t compressedSize = 0;
    uint32_t consumed = 0;
    uint32_t rawSize = 0;
    uint8_t* output = nullptr;
    uint32_t outputPos = 0;
    uint8_t carry[2 * kGcLzMaxToken] = {};
    uint32_t carryCount = 0;
};

#pragma once
// The MD5 message digest of RFC 1321 over bytes, a zero-terminated text or a stream. Feed with Update,
// then read Digest or HexDigest: the first read finalises, and later updates no longer change the stored
// digest unless Init runs and the finalised flag is cleared.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/files/File.h"

class Md5 {
public:
    uint32_t bitCount[2] = {}; // message length in bits, low half first
    uint32_t state[4] = {};
    uint32_t fill = 0;         // bytes waiting in block (0 to 64)
    uint8_t block[64] = {};
    uint8_t finalised = 0;
    uint8_t digest[16] = {};
    char hexText[33] = {};

    Md5();
    explicit Md5(const char* text);
    // Hashes the stream from its current position and releases the reference.
    explicit Md5(RefPtr<File> file);

    // Bit count 0, the initial state, an empty block; the finalised flag and hex text stay.
    void Init();
    // 0, or -1 when the fill is above 64 (which these operations never leave).
    int32_t Update(const void* bytes, uint32_t count);
    bool UpdateBool(const void* bytes, uint32_t count) { return Update(bytes, count) == 0; }
    // Reads the stream in pieces of up to 1,024 bytes until a read gives nothing; true at the end of the
    // stream, false when an update fails. Releases the reference.
    bool UpdateFromFile(RefPtr<File> file);
    // Pads, runs the last block and writes the digest to out: 0, or -1 when the fill is 64 or more.
    int32_t Final(uint8_t out[16]);
    // The digest, finalising on the first call.
    const uint8_t* Digest();
    // The digest in upper-case hexadecimal.
    const char* HexDigest();

private:
    void Transform(const uint8_t* data);
};

#pragma once
// The tagged path hashes of VFS3 records. A normalised path ("/a/b/name.ext") is hashed three ways over
// its bytes, each taken as a signed 8-bit value with 'A' to 'Z' folded to 'a' to 'z'; the top two bits
// tag which hash a record holds, so a record matches a path when it equals any of the three:
//   djb2  h = h * 33 + c from 5381     -> (h & 0x3FFFFFFF) | 0x40000000
//   sdbm  h = h * 65599 + c from 0     -> (h & 0x3FFFFFFF) | 0x80000000
//   sum   s = s + c from 0             ->  s | 0xC0000000
// Bytes of 0x80 and above are outside what the format names: they hash as their signed values, unfolded.
// The hashes grow byte by byte, so a walk down a path extends one state per component.
#include <cstdint>

class VfsPathHash {
public:
    void Append(const char* bytes, uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i)
            Append(bytes[i]);
    }
    void Append(char byte)
    {
        int8_t signedByte = int8_t(byte);
        if (signedByte >= 'A' && signedByte <= 'Z')
            signedByte = int8_t(signedByte + ('a' - 'A'));
        uint32_t c = uint32_t(int32_t(signedByte));
        djb2 = djb2 * 33u + c;
        sdbm = sdbm * 65599u + c;
        sum += c;
    }

    uint32_t Djb2() const { return (djb2 & 0x3FFFFFFFu) | 0x40000000u; }
    uint32_t Sdbm() const { return (sdbm & 0x3FFFFFFFu) | 0x80000000u; }
    uint32_t Sum() const { return sum | 0xC0000000u; }

    bool Matches(uint32_t stored) const { return stored == Djb2() || stored == Sdbm() || stored == Sum(); }

    static VfsPathHash Of(const char* text, uint32_t n)
    {
        VfsPathHash hash;
        hash.Append(text, n);
        return hash;
    }

private:
    uint32_t djb2 = 5381;
    uint32_t sdbm = 0;
    uint32_t sum = 0;
};

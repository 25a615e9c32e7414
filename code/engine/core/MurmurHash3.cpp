/*
 * Hashes bytes four at a time, carrying an incomplete block from one Process call to the next.
 * Result finishes a copy of the hash, so more data may follow it.
 */
#include "engine/core/MurmurHash3.h"

#include <cstring>

namespace {

constexpr uint32_t kC1 = 0xcc9e2d51u;
constexpr uint32_t kC2 = 0x1b873593u;

uint32_t Rotl(uint32_t value, int shift)
{
    return (value << shift) | (value >> (32 - shift));
}

uint32_t ScrambleBlock(uint32_t k)
{
    k *= kC1;
    k = Rotl(k, 15);
    return k * kC2;
}

} // namespace

uint32_t MurmurHash3State::MixBlock(uint32_t h, uint32_t block)
{
    h ^= ScrambleBlock(block);
    h = Rotl(h, 13);
    return h * 5 + 0xe6546b64u;
}

uint32_t MurmurHash3State::MixTail(uint32_t h, uint32_t tail)
{
    // A tail is scrambled like a block but skips the rotate and multiply-add of MixBlock.
    return h ^ ScrambleBlock(tail);
}

uint32_t MurmurHash3State::Finish(uint32_t h, uint32_t length)
{
    h ^= length;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

void MurmurHash3State::Process(const void* data, size_t length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    total += static_cast<uint32_t>(length);
    // After this loop either the carry is empty or the input is used up. Feeding 3 bytes and then
    // 6 completes one block with the first byte, mixes the next four and carries one.
    while (carryCount != 0 && length != 0) {
        carry |= uint32_t(*bytes++) << (8 * carryCount);
        --length;
        if (++carryCount == 4) {
            hash = MixBlock(hash, carry);
            // New bytes are ORed in, so old bits must be cleared.
            carry = 0;
            carryCount = 0;
        }
    }
    for (; length >= 4; length -= 4, bytes += 4) {
        uint32_t block;
        // memcpy allows unaligned input; on x86 it gives the same low-byte-first order as the
        // carry.
        std::memcpy(&block, bytes, 4);
        hash = MixBlock(hash, block);
    }
    for (; length != 0; --length)
        carry |= uint32_t(*bytes++) << (8 * carryCount++);
}

uint32_t MurmurHash3State::Result() const
{
    uint32_t h = hash;
    if (carryCount != 0)
        h = MixTail(h, carry);
    return Finish(h, total);
}

uint32_t MurmurHash3(const void* data, size_t length, uint32_t seed)
{
    MurmurHash3State state(seed);
    state.Process(data, length);
    return state.Result();
}

void MurmurHash3(const void* data, size_t length, uint32_t seed, uint32_t* out)
{
    *out = MurmurHash3(data, length, seed);
}

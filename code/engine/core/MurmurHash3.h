#pragma once
// The 32-bit x86 form of MurmurHash3, computed incrementally: Process takes bytes in any split, Result
// gives the same value as the one-pass hash of everything processed.
#include <cstddef>
#include <cstdint>

class MurmurHash3State {
public:
    explicit MurmurHash3State(uint32_t seed) : hash(seed) {}
    // Completes a pending partial block first, then mixes whole blocks and keeps the last 0 to 3 bytes.
    void Process(const void* data, size_t length);
    // Mixes the carried bytes and the total length and applies the final mix; the state is not changed.
    uint32_t Result() const;

    // One block mixed into a running hash, and the final mix: shared with hashes that choose which
    // blocks to mix.
    static uint32_t MixBlock(uint32_t hash, uint32_t block);
    static uint32_t MixTail(uint32_t hash, uint32_t tail);
    static uint32_t Finish(uint32_t hash, uint32_t length);

private:
    uint32_t hash;
    // Up to three pending bytes from the low byte up, their count in carryCount.
    uint32_t carry = 0;
    uint32_t carryCount = 0;
    uint32_t total = 0;
};

uint32_t MurmurHash3(const void* data, size_t length, uint32_t seed);
void MurmurHash3(const void* data, size_t length, uint32_t seed, uint32_t* out);

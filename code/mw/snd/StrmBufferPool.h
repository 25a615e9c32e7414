#pragma once
// The archive player's stream buffer cut into equal blocks, one per stream channel: stream players take
// a block for each of their channels while set up and give them back when they stop. Every operation runs
// under the audio voice engine's lock, so the pool is shared by the game's thread and the sound frame.
#include <cstdint>

namespace mw::snd {

class StrmBufferPool {
public:
    static constexpr int32_t BLOCK_MAX = 32;

    // blockCount blocks of size / blockCount bytes; nothing for a count of 0. A count above 32 is
    // reported, and only the first 32 blocks are handed out.
    void Setup(void* buffer, uint32_t size, int32_t blockCount);
    void Shutdown();
    // The lowest free block, or null when every block is in use.
    void* Alloc();
    // A block given back; an address outside the blocks or a block not in use is reported and ignored.
    void Free(void* address);

    uint32_t GetBlockSize() const { return blockSize; }
    int32_t GetBlockCount() const { return blockCount; }
    int32_t GetAllocCount() const { return allocCount; }

private:
    uint8_t* buffer = nullptr;
    uint32_t bufferSize = 0;
    uint32_t blockSize = 0;
    int32_t blockCount = 0;
    int32_t allocCount = 0;
    uint8_t mAllocFlags[BLOCK_MAX / 8] = {};
};

} // namespace mw::snd

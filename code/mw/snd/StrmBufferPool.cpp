/*
 * Hands out equal blocks of one memory range given by the caller, keeping one bit per block for
 * its use. Setup fixes the block size, Alloc scans for the first clear bit, and Free turns an
 * address back into a block index by division. After Shutdown the block count and size are 0, so
 * Alloc returns null and Free does nothing.
 */
#include "mw/snd/StrmBufferPool.h"

#include <cstring>

#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"

namespace mw::snd {

void StrmBufferPool::Setup(void* start, uint32_t size, int32_t count)
{
    if (count <= 0)
        return;
    AxLock lock;
    if (count > BLOCK_MAX)
        db::ReportWarning(__FILE__, __LINE__, "Too large stream buffer size.");
    buffer = static_cast<uint8_t*>(start);
    bufferSize = size;
    // Divided by the count asked for, not the capped one: 1280 bytes for 40 blocks give 32 bytes
    // each, and the last 256 bytes stay unused.
    blockSize = size / uint32_t(count);
    blockCount = count > BLOCK_MAX ? BLOCK_MAX : count;
    allocCount = 0;
    memset(mAllocFlags, 0, sizeof mAllocFlags);
}

void StrmBufferPool::Shutdown()
{
    AxLock lock;
    buffer = nullptr;
    bufferSize = 0;
    blockSize = 0;
    blockCount = 0;
}

void* StrmBufferPool::Alloc()
{
    AxLock lock;
    if (allocCount >= blockCount)
        return nullptr;
    for (int32_t index = 0; index < blockCount; ++index) {
        // Block 10 is bit 2 of byte 1.
        const uint8_t mask = uint8_t(1u << (index % 8));
        if ((mAllocFlags[index / 8] & mask) != 0)
            continue;
        mAllocFlags[index / 8] |= mask;
        ++allocCount;
        return buffer + uint32_t(index) * blockSize;
    }
    return nullptr;
}

void StrmBufferPool::Free(void* address)
{
    AxLock lock;
    const auto* at = static_cast<uint8_t*>(address);
    if (blockSize == 0 || at < buffer)
        return;
    // The division rounds down, so an address inside a block frees that block too.
    const uint32_t totalIndex = uint32_t(at - buffer) / blockSize;
    if (!MW_ASSERT(totalIndex < BLOCK_MAX))
        return;
    const uint32_t byteIndex = totalIndex / 8;
    const uint8_t mask = uint8_t(1u << (totalIndex % 8));
    if (!MW_ASSERT_TEXT_AT(MW_HERE, (mAllocFlags[byteIndex] & mask) != 0, "( mAllocFlags[ byteIndex ] & mask ) != 0"))
        return;
    mAllocFlags[byteIndex] &= uint8_t(~mask);
    --allocCount;
    MW_ASSERT(allocCount >= 0);
}

} // namespace mw::snd

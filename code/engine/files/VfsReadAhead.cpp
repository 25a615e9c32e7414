// Read-ahead for a VFS3 archive: a thread keeps a window of up to three consecutive blocks of the
// archive in memory, and entry reads copy from it. Readers steer the window by posting the block they
// need (requestedBlock); the thread moves the window so that it starts one block before that one, keeping
// the blocks it already has when the new start is at most three blocks ahead. Both sides poll with 1 ms
// sleeps. The window and its buffers change only under the archive lock, so a reader never copies from a
// buffer that the thread is refilling.
#include <cstdlib>
#include <cstring>

#include "engine/files/VfsArchive.h"
#include "platform/win32/Thread.h"

bool VfsArchive::StartReadAhead(uint64_t size)
{
    // Block numbers travel in 32-bit words.
    if ((streamLength + size - 1) / size > 0x7FFFFFFFu)
        return false;
    for (uint8_t*& buffer : blockBuffers) {
        buffer = static_cast<uint8_t*>(malloc(size_t(size)));
        if (buffer == nullptr) {
            StopReadAhead();
            return false;
        }
    }
    blockSize = size;
    firstBlock = 0;
    bufferedBlocks = 0;
    requestedBlock = -1;
    stopReadAhead = 0;
    if (!readAheadThread.Start(ReadAheadMain, this, false, true, &kDefaultThreadDescriptor)) {
        StopReadAhead();
        return false;
    }
    return true;
}

void VfsArchive::StopReadAhead()
{
    if (readAheadThread.IsStarted()) {
        stopReadAhead = 1;
        readAheadThread.Join(nullptr);
        readAheadThread.Close();
    }
    for (uint8_t*& buffer : blockBuffers) {
        free(buffer);
        buffer = nullptr;
    }
    blockSize = 0;
}

uint32_t VfsArchive::ReadAheadMain(void* self)
{
    static_cast<VfsArchive*>(self)->ReadAheadLoop();
    return 0;
}

void VfsArchive::ReadAheadLoop()
{
    uint64_t blocks = (streamLength + blockSize - 1) / blockSize;
    {
        CriticalSectionLock hold(&lock);
        stream->Seek(0, SeekStart);
        streamPosition = stream->Tell();
    }
    while (!stopReadAhead) {
        int32_t request = requestedBlock;
        if (request >= 0) {
            CriticalSectionLock hold(&lock);
            int32_t start = request > 0 ? request - 1 : 0;
            int32_t ahead = start - firstBlock;
            if (ahead >= 0 && ahead <= int32_t(kReadAheadBuffers)) {
                // Keep the blocks from the new start on, moved to the front of the window.
                uint8_t* buffers[kReadAheadBuffers];
                uint32_t fills[kReadAheadBuffers];
                for (uint32_t i = 0; i < kReadAheadBuffers; ++i) {
                    buffers[i] = blockBuffers[(i + uint32_t(ahead)) % kReadAheadBuffers];
                    fills[i] = blockFill[(i + uint32_t(ahead)) % kReadAheadBuffers];
                }
                memcpy(blockBuffers, buffers, sizeof buffers);
                memcpy(blockFill, fills, sizeof fills);
                bufferedBlocks = bufferedBlocks > ahead ? bufferedBlocks - ahead : 0;
            } else {
                bufferedBlocks = 0;
            }
            firstBlock = start;
            requestedBlock = -1;
            continue;
        }
        if (bufferedBlocks == int32_t(kReadAheadBuffers) || uint64_t(firstBlock) + bufferedBlocks >= blocks) {
            Sleep(1);
            continue;
        }
        CriticalSectionLock hold(&lock);
        uint64_t block = uint64_t(firstBlock) + uint64_t(bufferedBlocks);
        uint64_t position = block * blockSize;
        uint64_t left = streamLength - position;
        uint32_t slot = uint32_t(bufferedBlocks);
        blockFill[slot] = ReadStreamAt(position, blockBuffers[slot], uint32_t(left < blockSize ? left : blockSize));
        ++bufferedBlocks;
    }
}

uint32_t VfsArchive::ReadAtThroughWindow(uint64_t position, uint8_t* buffer, uint32_t count)
{
    if (position >= streamLength)
        return 0;
    if (count > streamLength - position)
        count = uint32_t(streamLength - position);
    uint32_t done = 0;
    while (done < count) {
        if (requestedBlock >= 0) {
            Sleep(1);
            continue;
        }
        bool wait = false;
        {
            CriticalSectionLock hold(&lock);
            uint64_t at = position + done;
            uint64_t block = at / blockSize;
            uint32_t within = uint32_t(at % blockSize);
            uint64_t first = uint64_t(firstBlock);
            if (block < first) {
                // Behind the window: straight from the stream.
                done += ReadStreamAt(at, buffer + done, count - done);
                break;
            }
            if (block < first + uint64_t(bufferedBlocks)) {
                uint32_t slot = uint32_t(block - first);
                uint32_t available = blockFill[slot] > within ? blockFill[slot] - within : 0;
                uint32_t n = count - done < available ? count - done : available;
                if (n == 0)
                    break; // the block read short: the stream ends or failed there
                memcpy(buffer + done, blockBuffers[slot] + within, n);
                done += n;
                continue;
            }
            // Blocks the window will reach are waited for; anything further is asked for.
            if (block >= first + kReadAheadBuffers)
                requestedBlock = int32_t(block);
            wait = true;
        }
        if (wait)
            Sleep(1);
    }
    if (done != 0) {
        CriticalSectionLock hold(&lock);
        uint64_t endBlock = (position + done - 1) / blockSize;
        if (endBlock > uint64_t(firstBlock) + 1 && requestedBlock < 0)
            requestedBlock = int32_t(endBlock);
    }
    return done;
}

/*
 * Stores files as chains of blocks and gives them the File interface. BlockTable holds the chain
 * table in memory, BlockFileHandle moves along one chain with a single block buffered, and
 * BlockFile adds the open state and the check of the open flags. Handles on one table share its
 * entries, but each has its own buffer, so a dirty buffer must be flushed before the handle turns
 * to another block. Block data goes to the image at each flush, while changes to the chains stay
 * in memory until the table is destroyed.
 */
#include "engine/files/BlockFile.h"

#include <cstring>

namespace {

constexpr uint64_t kTableOffset = kBlockSize;

// Rounds up to whole blocks: 512 entries fill exactly 1 block, while 1,000 entries take 8,000
// bytes and so 2 blocks.
uint32_t TableBlocks(uint32_t blockCount)
{
    return uint32_t((uint64_t(blockCount) * sizeof(BlockEntry) + kBlockSize - 1) / kBlockSize);
}

} // namespace

RefPtr<BlockTable> BlockTable::Open(const RefPtr<File>& image, uint32_t blockCount)
{
    // The 2 stands for the root block and at least one data block, which makes 3 the smallest
    // count accepted. The upper limit also keeps the table's byte size, at most 2^27, within the
    // 32-bit products used below.
    if (!image || blockCount > kMaxBlockCount || blockCount < TableBlocks(blockCount) + 2)
        return RefPtr<BlockTable>();
    RefPtr<BlockTable> table(new BlockTable);
    table->image = image;
    table->blockCount = blockCount;
    table->firstDataBlock = TableBlocks(blockCount) + 1;
    table->entries.Resize(blockCount);
    if (table->entries.Count() != blockCount)
        return RefPtr<BlockTable>();
    if (image->GetLength() == 0) {
        table->Format();
    } else if (!table->Load()) {
        table->image.Reset(); // nothing of a refused table is written back
        return RefPtr<BlockTable>();
    }
    return table;
}

// Allocate, FreeAfter and handle writes change entries only in memory; this is where those changes
// reach the image.
BlockTable::~BlockTable()
{
    if (image)
        WriteTable();
}

bool BlockTable::Load()
{
    const uint32_t bytes = blockCount * uint32_t(sizeof(BlockEntry));
    if (image->Seek(int64_t(kTableOffset), SeekStart) != kTableOffset ||
        image->Read(entries.items, bytes) != bytes)
        return false;
    usedBlocks = 0;
    for (uint32_t i = 0; i < blockCount; ++i) {
        const BlockEntry& e = entries[i];
        // Later code indexes entries with any next that is not negative, relying on this test.
        // With 1,000 blocks, 999 passes, while 1,000 and -3 are refused.
        const bool linkOk = e.next == kBlockFree || e.next == kBlockLast || (e.next >= 0 && uint32_t(e.next) < blockCount);
        if (!linkOk || e.used > kBlockSize)
            return false;
        // Counted from the table rather than starting at 0, so that freeing blocks of a loaded image
        // never takes the count below zero.
        if (e.next != kBlockFree)
            ++usedBlocks;
    }
    // Block 0 has to be in use, because the root folder is opened there.
    return entries[0].next != kBlockFree;
}

void BlockTable::Format()
{
    for (uint32_t i = 0; i < blockCount; ++i)
        entries[i] = BlockEntry{kBlockFree, 0};
    entries[0] = BlockEntry{kBlockLast, 0};
    const uint32_t tableBlocks = TableBlocks(blockCount);
    const uint32_t tableBytes = blockCount * uint32_t(sizeof(BlockEntry));
    for (uint32_t b = 1; b <= tableBlocks; ++b) {
        const bool last = b == tableBlocks;
        // With 1,000 blocks the table has 8,000 bytes in 2 blocks: block 1 becomes {2, 4096} and
        // block 2 {last, 3904}.
        entries[b] = BlockEntry{last ? kBlockLast : int32_t(b + 1), last ? tableBytes - (tableBlocks - 1) * kBlockSize : kBlockSize};
    }
    usedBlocks = tableBlocks + 1;
    static const uint8_t zeros[kBlockSize] = {};
    // Writing block 0 first brings the empty image to 4,096 bytes, so the seek in WriteTable lands
    // on its end and not beyond it.
    WriteBlock(0, zeros);
    WriteTable();
}

void BlockTable::WriteTable()
{
    const uint32_t bytes = blockCount * uint32_t(sizeof(BlockEntry));
    // Nothing is written unless the seek landed, as the table would otherwise overwrite other
    // blocks.
    if (image->Seek(int64_t(kTableOffset), SeekStart) == kTableOffset)
        image->Write(entries.items, bytes);
}

// Both negative markers fail the first test, so callers can pass an entry's next directly to ask
// whether another block follows.
bool BlockTable::IsUsable(int32_t block) const
{
    return block >= 0 && uint32_t(block) < blockCount && entries[uint32_t(block)].next != kBlockFree;
}

int32_t BlockTable::Allocate(int32_t after)
{
    if (usedBlocks >= blockCount)
        return -1;
    // Takes the lowest free block. Starting at firstDataBlock keeps the root and the table from
    // being handed out, even if a loaded table marks one of them free.
    for (uint32_t b = firstDataBlock; b < blockCount; ++b) {
        if (entries[b].next != kBlockFree)
            continue;
        ++usedBlocks;
        entries[b] = BlockEntry{kBlockLast, 0};
        if (IsUsable(after))
            entries[uint32_t(after)].next = int32_t(b);
        static const uint8_t zeros[kBlockSize] = {};
        // Handles load and write back whole blocks, so clearing this one keeps bytes of a freed
        // chain out of the new one.
        WriteBlock(int32_t(b), zeros);
        return int32_t(b);
    }
    // Reached when the only free entries lie below firstDataBlock.
    return -1;
}

void BlockTable::FreeAfter(int32_t block)
{
    if (!IsUsable(block))
        return;
    int32_t next = entries[uint32_t(block)].next;
    entries[uint32_t(block)].next = kBlockLast;
    for (uint32_t steps = 0; next >= 0 && steps < blockCount; ++steps) {
        BlockEntry& e = entries[uint32_t(next)];
        // An entry that is already free ends the walk, so no block is counted down twice: for 5,
        // 6, 7 and back to 6, blocks 6 and 7 are freed once.
        if (e.next == kBlockFree)
            break;
        next = e.next;
        e = BlockEntry{kBlockFree, 0};
        --usedBlocks;
    }
}

void BlockTable::ReadBlock(int32_t block, uint8_t* out)
{
    // Cleared first, so that a short read or an early return leaves zeros in the rest of the
    // buffer.
    memset(out, 0, kBlockSize);
    // Widened before multiplying: block 1,048,576 already starts at byte 4,294,967,296, beyond 32
    // bits.
    const uint64_t offset = uint64_t(uint32_t(block)) * kBlockSize;
    // A seek past the end would grow some streams: only what the image holds is read.
    if (offset >= image->GetLength() || image->Seek(int64_t(offset), SeekStart) != offset)
        return;
    uint32_t n = image->Read(out, kBlockSize);
    if (n == kFileError32)
        memset(out, 0, kBlockSize);
}

bool BlockTable::WriteBlock(int32_t block, const uint8_t* data)
{
    const uint64_t offset = uint64_t(uint32_t(block)) * kBlockSize;
    return image->Seek(int64_t(offset), SeekStart) == offset && image->Write(data, kBlockSize) == kBlockSize;
}

bool BlockFileHandle::Open(const RefPtr<BlockTable>& owner, int32_t first)
{
    if (!owner || !owner->IsUsable(first))
        return false;
    table = owner;
    firstBlock = currentBlock = first;
    position = 0;
    dirty = false;
    table->ReadBlock(first, buffer);
    return true;
}

// Adds the used bytes of the blocks before the current one. With 4,096 and 4,096 before it and
// position 50, the result is 8,242.
uint64_t BlockFileHandle::Tell() const
{
    uint64_t offset = 0;
    int32_t block = firstBlock;
    for (uint32_t steps = 0; block >= 0 && block != currentBlock && steps < table->blockCount; ++steps) {
        offset += table->entries[uint32_t(block)].used;
        block = table->entries[uint32_t(block)].next;
    }
    return offset + position;
}

// Counts unflushed data as well, because Write raises the used counts at once.
uint64_t BlockFileHandle::Length() const
{
    uint64_t length = 0;
    int32_t block = firstBlock;
    for (uint32_t steps = 0; table->IsUsable(block) && steps < table->blockCount; ++steps) {
        length += table->entries[uint32_t(block)].used;
        block = table->entries[uint32_t(block)].next;
    }
    return length;
}

void BlockFileHandle::MoveTo(int32_t block)
{
    // Must come before currentBlock changes, since Flush writes the buffer to the block named
    // there.
    Flush();
    currentBlock = block;
    position = 0;
    table->ReadBlock(block, buffer);
}

uint32_t BlockFileHandle::Read(void* destination, uint32_t count)
{
    auto* out = static_cast<uint8_t*>(destination);
    uint32_t done = 0;
    // A chain that loops is read no further than the image's size.
    for (uint32_t moves = 0; done < count;) {
        const uint32_t used = table->entries[uint32_t(currentBlock)].used;
        // Data ends at the block's used count, not at its size, so an empty block within a chain
        // is passed over. At the chain's end the handle stays on the last block, where a following
        // Write can append.
        if (position >= used) {
            const int32_t next = table->entries[uint32_t(currentBlock)].next;
            if (!table->IsUsable(next) || ++moves > table->blockCount)
                break;
            MoveTo(next);
            continue;
        }
        // With 4,096 bytes used, position 4,000 and 200 wanted, this pass copies 96 and the next
        // block supplies 104.
        uint32_t n = used - position < count - done ? used - position : count - done;
        memcpy(out + done, buffer + position, n);
        position += n;
        done += n;
    }
    return done;
}

uint32_t BlockFileHandle::Write(const void* source, uint32_t count)
{
    const auto* in = static_cast<const uint8_t*>(source);
    uint32_t done = 0;
    for (uint32_t moves = 0; done < count;) {
        if (position >= kBlockSize) {
            int32_t next = table->entries[uint32_t(currentBlock)].next;
            Flush();
            // Blocks already in the chain are overwritten in place; a new one is taken only at its
            // end. A full image ends the loop with a short count.
            if (!table->IsUsable(next))
                next = table->Allocate(currentBlock);
            if (next < 0 || ++moves > table->blockCount)
                break;
            MoveTo(next);
            continue;
        }
        uint32_t n = kBlockSize - position < count - done ? kBlockSize - position : count - done;
        memcpy(buffer + position, in + done, n);
        position += n;
        done += n;
        BlockEntry& entry = table->entries[uint32_t(currentBlock)];
        // Overwriting never shrinks the block: ending at 40 in a block with 100 used leaves 100,
        // ending at 150 makes it 150.
        if (entry.used < position)
            entry.used = position;
        dirty = true;
    }
    return done;
}

uint64_t BlockFileHandle::Seek(int64_t offset, uint32_t origin)
{
    const uint64_t length = Length();
    int64_t base = origin == SeekCurrent ? int64_t(Tell()) : origin == SeekEnd ? int64_t(length) : 0;
    int64_t target = base + offset;
    uint64_t clamped = target < 0 ? 0 : uint64_t(target) > length ? length : uint64_t(target);
    Flush();
    int32_t block = firstBlock;
    uint64_t start = 0;
    for (uint32_t steps = 0; steps < table->blockCount; ++steps) {
        const BlockEntry& e = table->entries[uint32_t(block)];
        // An offset on a block boundary belongs to the following block if there is one. In a chain
        // of 4,096 and 100 bytes, 4,096 gives position 0 of the second block, while 4,196, the
        // end, stays there at position 100.
        if (clamped < start + e.used || !table->IsUsable(e.next))
            break;
        start += e.used;
        block = e.next;
    }
    if (block != currentBlock) {
        currentBlock = block;
        table->ReadBlock(block, buffer);
    }
    const uint64_t inBlock = clamped - start;
    position = uint32_t(inBlock < kBlockSize ? inBlock : kBlockSize);
    return start + position;
}

// Cuts at the current position: the block's used count becomes position, and the blocks behind it
// are freed.
void BlockFileHandle::Truncate()
{
    table->FreeAfter(currentBlock);
    table->entries[uint32_t(currentBlock)].used = position;
}

bool BlockFileHandle::Flush()
{
    if (!dirty)
        return true;
    dirty = false;
    return table->WriteBlock(currentBlock, buffer);
}

BlockFile::BlockFile(const RefPtr<BlockTable>& owner, int32_t first, uint32_t openFlags)
    : table(owner), firstBlock(first), flags(openFlags)
{
    // Callers must check IsOpen: a first block that is not in use, including the -1 of a failed
    // allocation, leaves the file closed.
    open = handle.Open(owner, first);
}

BlockFile::~BlockFile()
{
    Close();
}

void BlockFile::Close()
{
    if (!open)
        return;
    handle.Flush();
    open = false;
}

uint32_t BlockFile::Read(void* buffer, uint32_t count)
{
    return open ? handle.Read(buffer, count) : 0;
}

uint32_t BlockFile::Write(const void* buffer, uint32_t count)
{
    // Flags of 14 pass, as 14 & 3 is 2; flags of 1 or 3 are refused.
    if (!open || (flags & 3) != 2)
        return kFileError32;
    return handle.Write(buffer, count);
}

bool BlockFile::Flush()
{
    return open && handle.Flush();
}

uint64_t BlockFile::Seek(int64_t offset, uint32_t origin)
{
    // The handle would take an unknown origin as the start, so it is refused here.
    if (!open || origin > SeekEnd)
        return kFileError64;
    return handle.Seek(offset, origin);
}

bool BlockFile::Truncate()
{
    if (!open)
        return false;
    handle.Truncate();
    return true;
}

// The copy starts at offset 0 with its own buffer, whatever this file's position. It loads blocks
// from the image, so bytes still buffered here reach it only after a Flush.
RefPtr<File> BlockFile::Clone()
{
    RefPtr<BlockFile> copy(new BlockFile(table, firstBlock, flags));
    return copy->open ? RefPtr<File>(copy.Get()) : RefPtr<File>();
}

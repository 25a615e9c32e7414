#pragma once
// Files inside a block image: one image file cut into 4,096-byte blocks, with a table of 8-byte entries
// from byte 4,096 that chains the blocks of each file.
//
// Image layout: block 0 is the first block of the root folder; the table (one {next, used} entry per
// block: next -1 free, -2 last of its chain, else the next block; used the bytes of the block that hold
// data) fills ceil(count x 8 / 4,096) blocks from block 1; data blocks follow.
//
// The table comes from the image and is checked once when it is loaded (every next is free, last or a
// block of the image; no used count beyond a block), and every walk along a chain stops after as many
// steps as the image has blocks, so a chain that loops ends. No locks: a table and its files are used by
// one thread at a time.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/files/File.h"

constexpr uint32_t kBlockSize = 4096;
constexpr int32_t kBlockFree = -1;
constexpr int32_t kBlockLast = -2;
// Block numbers use 24 bits.
constexpr uint32_t kMaxBlockCount = 1u << 24;

struct BlockEntry {
    int32_t next;
    uint32_t used;
};
static_assert(sizeof(BlockEntry) == 8);

class BlockTable : public RefCounted {
public:
    uint32_t blockCount = 0;
    uint32_t usedBlocks = 0;
    uint32_t firstDataBlock = 0;
    FixedArray<BlockEntry, 4> entries;
    RefPtr<File> image;

    // An empty image is formatted (root folder and table chained, table written); any other image's
    // table is loaded and checked. Null for a count outside 2..2^24 that leaves no data block, or for a
    // table that is cut short or names blocks outside the image.
    static RefPtr<BlockTable> Open(const RefPtr<File>& image, uint32_t blockCount);
    // Writes the table back to the image.
    ~BlockTable() override;

    bool IsUsable(int32_t block) const;
    // A free block from the first data block up, marked last of its chain, linked after `after` when
    // that is a block (-1: not linked) and zeroed in the image; -1 when the image is full.
    int32_t Allocate(int32_t after);
    // Frees every block that follows block in its chain; block becomes the chain's last.
    void FreeAfter(int32_t block);
    // Image reads and writes of one block; a block beyond the image's end reads as zeros.
    void ReadBlock(int32_t block, uint8_t* out);
    bool WriteBlock(int32_t block, const uint8_t* data);
    void WriteTable();

private:
    bool Load();
    void Format();
};

// A position inside one chain: the current block's bytes are kept in buffer and written back when dirty.
class BlockFileHandle {
public:
    RefPtr<BlockTable> table;
    int32_t firstBlock = -1;
    int32_t currentBlock = -1;
    bool dirty = false;
    uint32_t position = 0; // in the current block
    uint8_t buffer[kBlockSize];

    // False when the first block is not a used block of the table.
    bool Open(const RefPtr<BlockTable>& owner, int32_t first);
    uint64_t Tell() const;
    uint64_t Length() const;
    uint32_t Read(void* destination, uint32_t count);
    uint32_t Write(const void* source, uint32_t count);
    // Clamps the target to [0, length]; gives the new offset.
    uint64_t Seek(int64_t offset, uint32_t origin);
    void Truncate();
    bool Flush();

private:
    // Moves to block, reading it into the buffer (after writing a dirty buffer back).
    void MoveTo(int32_t block);
};

class BlockFile : public File {
public:
    RefPtr<BlockTable> table;
    int32_t firstBlock;
    uint32_t flags;
    BlockFileHandle handle;
    bool open = false;

    BlockFile(const RefPtr<BlockTable>& table, int32_t firstBlock, uint32_t flags);
    ~BlockFile() override;

    bool IsOpen() override { return open; }
    bool IsEof() override { return !open || handle.Tell() >= handle.Length(); }
    void Close() override;
    uint32_t Read(void* buffer, uint32_t count) override;
    // Only when the open flags' two low bits are 2 (write without read); else all ones.
    uint32_t Write(const void* buffer, uint32_t count) override;
    bool Flush() override;
    uint64_t Tell() override { return open ? handle.Tell() : 0; }
    uint64_t Seek(int64_t offset, uint32_t origin) override;
    uint64_t GetLength() override { return open ? handle.Length() : 0; }
    bool Truncate() override;
    RefPtr<File> Clone() override;
};

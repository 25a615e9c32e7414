#pragma once
// The middleware's stack-like heap over a console frame heap: memory is taken in sections and given back
// level by level (the level is the section count - 1). Every block carries a dispose callback that is told
// when its section goes, newest block first, so nothing keeps pointing into memory that is reused.
// Sections, saved states and the 32-byte block headers all live inside the heap, in allocation order.
// The heap takes no lock of its own (SoundHeap adds one).
#include <cstdint>

#include "mw/ut/LinkList.h"

struct OsFrameHeap;

namespace mw::snd {

class FrameHeap {
public:
    using DisposeCallback = void (*)(void* address, uint32_t size, void* argument);
    static constexpr uint32_t kBlockAlignment = 32;
    static constexpr uint32_t kHeaderSize = 32;

    FrameHeap() = default;
    ~FrameHeap() { Destroy(); }
    FrameHeap(const FrameHeap&) = delete;
    FrameHeap& operator=(const FrameHeap&) = delete;

    // Over [start rounded up to 4, start + size), destroying a heap it had; true with the heap and its
    // first section made.
    bool Create(void* startAddress, uint32_t size);
    // Every block's dispose callback, then the console heap unlinked; invalid afterwards.
    void Destroy();
    bool IsValid() const { return handle != nullptr; }

    // size rounded up to 32 behind a 32-byte header, at the next 32-byte boundary; null when it does not fit.
    void* Alloc(uint32_t size, DisposeCallback callback, void* argument);
    // Every block disposed, everything freed, level 0 again.
    void Clear();
    // Pushes a level: the new level, or -1 (level unchanged).
    int32_t SaveState();
    // Drops the levels above level (their blocks disposed, newest first); level 0 clears. The heap is then
    // as right after the SaveState that returned level.
    void LoadState(int32_t level);
    int32_t GetCurrentLevel() const { return sections.GetSize() - 1; }
    // The largest block that fits now (header taken off), a multiple of 32.
    uint32_t GetFreeSize() const;
    uint32_t GetSize() const;

private:
    struct Block {
        ut::LinkListNode link;
        uint32_t size;
        DisposeCallback callback;
        void* argument;
    };
    using BlockList = ut::TypedLinkList<Block, MW_LINK_OFFSET(Block, link)>;
    struct Section {
        ut::LinkListNode link;
        BlockList blocks;
    };
    using SectionList = ut::TypedLinkList<Section, MW_LINK_OFFSET(Section, link)>;

    bool NewSection();
    // The last section's blocks disposed (newest first) and the section forgotten.
    void DisposeLastSection();
    void DisposeAll();

    OsFrameHeap* handle = nullptr;
    SectionList sections;
};

} // namespace mw::snd

/*
 * Backs every GlyphItem allocation with a process-wide pool and defines how an item is copied and
 * destroyed. The class's operator new and delete pass through ThePool, which walks a singly linked
 * list of blocks both to take a slot and to find the block an address belongs to. Free slots are
 * chained through their own memory, so the pool keeps no separate list storage. All of this state
 * is shared and unlocked, so items must be created and released on one thread.
 */
#include "engine/text/GlyphItem.h"

#include <cstdlib>
#include <new>

namespace {

// Item-sized slots; a free slot holds the link to the next free one.
union Slot {
    // Overlays the first bytes of the item, so freeing a slot overwrites what the dead item held
    // there.
    Slot* nextFree;
    alignas(GlyphItem) unsigned char item[sizeof(GlyphItem)];
};

struct Block {
    Slot* slots;
    Slot* freeList;    // most recently freed first
    uint32_t unused;   // slots from here on were never handed out
    uint32_t inUse;
    Block* next;
};

struct Pool {
    Block* first = nullptr;
    uint32_t blocks = 0;
    uint32_t items = 0;

    Block* NewBlock()
    {
        auto* slots = static_cast<Slot*>(std::malloc(sizeof(Slot) * GlyphItemPool::kBlockItems));
        if (slots == nullptr)
            return nullptr;
        auto* block = static_cast<Block*>(std::malloc(sizeof(Block)));
        if (block == nullptr) {
            std::free(slots);
            return nullptr;
        }
        *block = Block{slots, nullptr, 0, 0, nullptr};
        ++blocks;
        return block;
    }

    static Slot* Take(Block* block)
    {
        Slot* slot = block->freeList;
        if (slot != nullptr)
            block->freeList = slot->nextFree;
        else if (block->unused < GlyphItemPool::kBlockItems)
            slot = &block->slots[block->unused++];
        else
            return nullptr;
        ++block->inUse;
        return slot;
    }

    // If making the first block fails, the walk finds nothing and a second attempt follows; last
    // is then still null and the fresh block becomes first.
    void* Allocate()
    {
        if (first == nullptr)
            first = NewBlock();
        Block* last = nullptr;
        for (Block* block = first; block != nullptr; last = block, block = block->next) {
            if (Slot* slot = Take(block)) {
                ++items;
                return slot;
            }
        }
        Block* fresh = NewBlock();
        // Not counted in items: Free recognises such memory by its address lying in no block.
        if (fresh == nullptr)
            return std::malloc(sizeof(GlyphItem));
        if (last != nullptr)
            last->next = fresh;
        else
            first = fresh;
        ++items;
        return Take(fresh);
    }

    void Free(void* item)
    {
        Block* previous = nullptr;
        for (Block* block = first; block != nullptr; previous = block, block = block->next) {
            auto* slot = static_cast<Slot*>(item);
            if (slot < block->slots || slot >= block->slots + GlyphItemPool::kBlockItems)
                continue;
            slot->nextFree = block->freeList;
            block->freeList = slot;
            --block->inUse;
            --items;
            // The first block stays even when empty, so a layout that repeatedly makes and drops a
            // few items does not allocate and free a whole block each time.
            if (block->inUse == 0 && previous != nullptr) {
                previous->next = block->next;
                std::free(block->slots);
                std::free(block);
                --blocks;
            }
            return;
        }
        std::free(item);
    }
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

} // namespace

// The base is default-constructed, so the copy does not take over the source's reference count.
// glyph keeps its null initialiser, which leaves one owner to call FT_Done_Glyph.
GlyphItem::GlyphItem(const GlyphItem& other)
    : RefCounted(), bitmapSize(other.bitmapSize), record(other.record), penX(other.penX), penY(other.penY),
      kerning(other.kerning), underlinePosition(other.underlinePosition),
      underlineThickness(other.underlineThickness), ascender(other.ascender), descender(other.descender),
      scale(other.scale), colour(other.colour), background(other.background),
      underlineColour(other.underlineColour), strikeColour(other.strikeColour)
{
}

GlyphItem::~GlyphItem()
{
    if (glyph != nullptr)
        FT_Done_Glyph(glyph);
}

void* GlyphItem::operator new(size_t bytes)
{
    // Slots fit exactly one GlyphItem; a request of another size goes to the C heap, and Free
    // returns it there.
    void* item = bytes == sizeof(GlyphItem) ? ThePool().Allocate() : std::malloc(bytes);
    if (item == nullptr)
        throw std::bad_alloc();
    return item;
}

void GlyphItem::operator delete(void* item)
{
    if (item != nullptr)
        ThePool().Free(item);
}

uint32_t GlyphItemPool::BlockCount() { return ThePool().blocks; }

uint32_t GlyphItemPool::ItemsInUse() { return ThePool().items; }

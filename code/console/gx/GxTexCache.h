#pragma once
// The texture cache: the registry of the game's loaded data blocks, and per block an address-keyed
// table of texture objects and one of display lists, so that decoding and buffer creation happen once
// per address. It also substitutes textures: replacement DDS files named by size and content hash, and
// pre-converted "Z5TX" images inside the data. One critical section guards everything, held for whole
// operations including decoding and Direct3D creation.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/CriticalSection.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "platform/d3d11/D3D11.h"

class GxTexObject;
class GxDisplayList;
class FileSystemDriver;
struct ResourceTextureLoader;

constexpr uint32_t kGxTextureHashSeed = 0xDEADBEEF;
// Hash of the one texture whose replacement is held back during two cut-scenes.
constexpr uint32_t kGxCutsceneHeldHash = 0x5CCBACC3;

// Address-keyed table of 2^bits buckets holding counted objects; new entries go to the front of their
// bucket. The bucket of an address a is ((a >> 5) x 0x9E3779B9) >> (32 - bits).
template <typename T, uint32_t Bits>
class GxAddressTable {
public:
    struct Entry {
        uintptr_t key;
        RefPtr<T> object;
        std::unique_ptr<Entry> next;
    };

    static uint32_t Bucket(uintptr_t address) { return (uint32_t(address >> 5) * 0x9E3779B9u) >> (32 - Bits); }
    Entry* Find(uintptr_t address) const
    {
        for (Entry* entry = buckets[Bucket(address)].get(); entry != nullptr; entry = entry->next.get())
            if (entry->key == address)
                return entry;
        return nullptr;
    }
    // Replaces (and releases) the object of an existing entry for the address, else pushes a new one.
    Entry* Insert(uintptr_t address, T* object)
    {
        if (Entry* entry = Find(address)) {
            entry->object = object;
            return entry;
        }
        std::unique_ptr<Entry>& head = buckets[Bucket(address)];
        head.reset(new Entry{address, RefPtr<T>(object), std::move(head)});
        ++count;
        return head.get();
    }
    void Clear()
    {
        for (auto& bucket : buckets)
            while (bucket)
                bucket = std::move(bucket->next);
        count = 0;
    }
    uint32_t Count() const { return count; }

private:
    uint32_t count = 0;
    std::unique_ptr<Entry> buckets[1u << Bits];
};

struct GxRegistryItem {
    uintptr_t start;
    uintptr_t last;
    uint32_t size;
    std::unique_ptr<GxAddressTable<GxTexObject, 8>> textures;
    std::unique_ptr<GxAddressTable<GxDisplayList, 10>> displayLists;
};

// Counts of the cache at one point of the program, for the statistics prints.
struct GxCacheStats {
    const char* name;
    int32_t line;
    uint32_t size;             // registered bytes
    uint32_t imageCount;       // texture-table entries
    uint32_t displayListCount; // display-list-table entries
};

// "%s(%d): size %u, numImages %u, numDisplayLists %u".
String GxFormatCacheStats(const GxCacheStats& stats);
// The change between two snapshots with "%s(%d): size %d, numImages %d, numDisplayLists %d": both give
// the later one's name and line and later - earlier; only the earlier gives its counts negated; only the
// later its own counts; neither gives empty text.
String GxFormatCacheStatsDelta(const GxCacheStats* earlier, const GxCacheStats* later);

// The number of the cut-scene being played, or a negative number when none plays.
using GxCutsceneQuery = int32_t (*)();

class GXCache {
public:
    // Loads every ".dds" file of folder (listed through host) with loader as a replacement texture.
    // Either may be null: then there are no replacements and pre-converted images make no texture.
    GXCache(ResourceTextureLoader* loader, FileSystemDriver* host, const String& folder);
    ~GXCache();
    GXCache(const GXCache&) = delete;
    GXCache& operator=(const GXCache&) = delete;

    // Registers [address, address + size); a null address or a zero size is ignored. An equal start
    // goes before the items already there.
    void Register(const void* address, uint32_t size);
    // Releases everything cached from the first block starting at address and removes it.
    void Unregister(const void* address);
    // Releases everything cached from that block and keeps it registered.
    void Invalidate(const void* address);

    // The object for the texture data at image (borrowed from the cache), or null: outside every block,
    // on a failed creation, or when the data would run past its block.
    GxTexObject* LookupTexture(const void* image, uint32_t width, uint32_t height, uint32_t format, uint32_t wrapS,
                               uint32_t wrapT, bool mipmap, bool renderTarget);
    // The cached display list at address, built on first use (borrowed); null outside every block.
    GxDisplayList* LookupDisplayList(const void* address, uint32_t size);

    // Registry view for tests and statistics: the block holding address, or null.
    const GxRegistryItem* FindBlock(const void* address) const;
    uint32_t BlockCount() const { return uint32_t(registry.size()); }
    uint32_t ReplacementCount() const { return replacementCount; }
    GxCacheStats Snapshot(const char* name, int32_t line) const;
    // Writes both statistics texts to the (compiled-out) log.
    static void LogStats(const GxCacheStats& stats);
    static void LogStatsDelta(const GxCacheStats* earlier, const GxCacheStats* later);

    static void SetCutsceneQuery(GxCutsceneQuery query);

private:
    struct Replacement {
        uint32_t hash;
        uint32_t sizeWord;
        ID3D11Texture2D* texture;
    };

    GxRegistryItem* FindItem(uintptr_t address);
    void ScanReplacements(FileSystemDriver* host, const String& folder);
    void AddReplacement(uint32_t hash, uint32_t sizeWord, ID3D11Texture2D* texture);
    ID3D11Texture2D* FindReplacement(uint32_t hash, uint32_t sizeWord) const;
    // Loads DDS bytes with the loader into a 2D texture (a reference the caller owns), or null.
    ID3D11Texture2D* LoadDds(const uint8_t* bytes, uint32_t size);
    GxTexObject* MakeTexture(const uint8_t* image, uint32_t available, uint32_t width, uint32_t height,
                             uint32_t format, uint32_t wrapS, uint32_t wrapT, bool mipmap, bool renderTarget);

    mutable CriticalSection lock;
    ResourceTextureLoader* loader;
    std::vector<Replacement> replacements[64];
    uint32_t replacementCount = 0;
    std::vector<GxRegistryItem> registry;
};

// Parses a replacement file name "WWWW?HHHH?XXXXXXXX.dds": false for a name shorter than 22 characters
// or whose size or hash digits do not read.
bool GxParseReplacementName(const char* name, uint32_t& width, uint32_t& height, uint32_t& hash);

// Content hash of texture data: MurmurHash3 (x86, 32-bit, seed 0xDEADBEEF) over the base-level bytes of
// the format, or over the DDS bytes of a "Z5TX" image; above 64 four-byte blocks only every (blocks >> 6)-th
// block is mixed. False when those bytes would run past available.
bool GxTextureDataHash(const void* image, uint32_t available, uint32_t width, uint32_t height, uint32_t format,
                       uint32_t* hash);
// The sampled MurmurHash3 over length bytes.
uint32_t GxSampledHash(const uint8_t* data, uint32_t length);
// A "Z5TX" image at data within available bytes: the DDS bytes and their count; false when the data
// does not start with the magic or its size runs past available.
bool GxPreconvertedImage(const uint8_t* data, uint32_t available, const uint8_t** dds, uint32_t* size);

// The process-wide cache; made by GxCreateTextureCache (the graphics start hook) over the render
// device's texture loader and the host folder "Replacement".
GXCache* GxTextureCacheInstance();
void GxSetTextureCache(GXCache* cache);
void GxCreateTextureCache();

void GxRegisterTextureMemory(const void* address, uint32_t size);
void GxUnregisterTextureMemory(const void* address);
void GxInvalidateTextureMemory(const void* address);

namespace GxTextureCache {
GxTexObject* Lookup(const void* image, uint32_t width, uint32_t height, uint32_t format, uint32_t wrapS,
                    uint32_t wrapT, bool mipmap, bool renderTarget);
}
namespace GxDisplayListCache {
GxDisplayList* Lookup(const void* address, uint32_t size);
}

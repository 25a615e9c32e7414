/*
 * Turns console image and display-list addresses into cached objects. Memory is registered in
 * blocks sorted by start address; a lookup finds the block holding the address, searches that
 * block's table, and builds the object on a miss. A texture comes from a replacement file matched
 * by hash and size, from DDS data embedded in the image, or from the console format. Lookups and
 * registry changes share one lock, and unregistering or invalidating a block drops its objects.
 * The free functions at the end forward to one global instance.
 */
#include "console/gx/GxTexCache.h"

#include <algorithm>
#include <cstring>

#include "console/gx/GxContext.h"
#include "console/gx/GxDisplayList.h"
#include "console/gx/GxStateBlock.h"
#include "console/gx/GxTexObject.h"
#include "console/gx/GxTextureDecode.h"
#include "engine/core/Format.h"
#include "engine/core/MurmurHash3.h"
#include "engine/core/ServiceCensus.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryStream.h"
#include "engine/render/D3D11RenderDevice.h"
#include "engine/render/D3D11ResourceLoader.h"

namespace {

GXCache* g_cache = nullptr;
GxCutsceneQuery g_cutsceneQuery = nullptr;
const CensusEntry g_cutsceneQueryCensus("GxCutsceneQuery", [] { return g_cutsceneQuery != nullptr; });

constexpr char kPreconvertedMagic[4] = {'Z', '5', 'T', 'X'};
constexpr uint32_t kReplacementNameLength = 22;

// Reads exactly the given count of digits and fails at the first character outside the base. Eight
// hexadecimal digits just fill 32 bits, so the widths used here cannot overflow.
bool ReadNumber(const char* text, uint32_t digits, uint32_t base, uint32_t& value)
{
    value = 0;
    for (uint32_t i = 0; i < digits; ++i) {
        const char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = uint32_t(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = uint32_t(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = uint32_t(c - 'A' + 10);
        else
            return false;
        value = value * base + digit;
    }
    return true;
}

bool EndsWithDds(const String& name)
{
    const uint32_t length = name.Length();
    if (length < 4)
        return false;
    const char* tail = name.CStr() + length - 4;
    return tail[0] == '.' && (tail[1] | 0x20) == 'd' && (tail[2] | 0x20) == 'd' && (tail[3] | 0x20) == 's';
}

// Keeps one particular image from being replaced while the query answers 1402 or 1403. The query
// is asked only when the hash matches, and it runs under the cache lock that LookupTexture holds.
bool IsCutsceneHeld(uint32_t hash)
{
    if (hash != kGxCutsceneHeldHash || g_cutsceneQuery == nullptr)
        return false;
    const int32_t number = g_cutsceneQuery();
    return number == 1402 || number == 1403;
}

} // namespace

// Expects width, height and hash at offsets 0, 5 and 10; the characters at 4 and 9 are not
// checked. The name 0256x0128x1a2b3c4d.dds gives width 256, height 128 and hash 0x1a2b3c4d. On
// failure the outputs may be partly written.
bool GxParseReplacementName(const char* name, uint32_t& width, uint32_t& height, uint32_t& hash)
{
    if (name == nullptr || std::strlen(name) < kReplacementNameLength)
        return false;
    return ReadNumber(name, 4, 10, width) && ReadNumber(name + 5, 4, 10, height) && ReadNumber(name + 10, 8, 16, hash);
}

// Mixes at most 127 evenly spaced four-byte blocks, however long the data is. For 1024 bytes there
// are 256 blocks, so the step is 4 and 64 are mixed; for 400 bytes the step is 1 and all 100 are
// mixed. Bytes in skipped blocks do not affect the result. Replacement file names carry this hash,
// so a change to the sampling would stop them from matching.
uint32_t GxSampledHash(const uint8_t* data, uint32_t length)
{
    const uint32_t blocks = length / 4;
    const uint32_t step = blocks > 64 ? blocks >> 6 : 1;
    uint32_t h = kGxTextureHashSeed;
    for (uint32_t i = 0; i < blocks; i += step) {
        uint32_t block;
        std::memcpy(&block, data + size_t(i) * 4, 4);
        h = MurmurHash3State::MixBlock(h, block);
    }
    const uint32_t tailBytes = length & 3;
    if (tailBytes != 0) {
        const uint8_t* tail = data + size_t(blocks) * 4;
        uint32_t k = 0;
        for (uint32_t i = 0; i < tailBytes; ++i)
            k |= uint32_t(tail[i]) << (8 * i);
        h = MurmurHash3State::MixTail(h, k);
    }
    return MurmurHash3State::Finish(h, length);
}

bool GxPreconvertedImage(const uint8_t* data, uint32_t available, const uint8_t** dds, uint32_t* size)
{
    if (data == nullptr || available < 8 || std::memcmp(data, kPreconvertedMagic, 4) != 0)
        return false;
    uint32_t n;
    std::memcpy(&n, data + 4, 4);
    // The header takes 8 bytes and available is at least that here, so the subtraction cannot
    // wrap. The returned pointer lies inside the caller's data and is not a copy.
    if (n > available - 8)
        return false;
    *dds = data + 8;
    *size = n;
    return true;
}

bool GxTextureDataHash(const void* image, uint32_t available, uint32_t width, uint32_t height, uint32_t format,
                       uint32_t* hash)
{
    const auto* data = static_cast<const uint8_t*>(image);
    if (data == nullptr)
        return false;
    const uint8_t* dds;
    uint32_t ddsSize;
    if (available >= 4 && std::memcmp(data, kPreconvertedMagic, 4) == 0) {
        // Data that carries the magic but a bad size fails outright and is not hashed as console
        // data. The hash covers the DDS bytes without the header.
        if (!GxPreconvertedImage(data, available, &dds, &ddsSize))
            return false;
        *hash = GxSampledHash(dds, ddsSize);
        return true;
    }
    const uint32_t bytes = GxTextureBaseSize(width, height, format);
    if (bytes > available)
        return false;
    *hash = GxSampledHash(data, bytes);
    return true;
}

GXCache::GXCache(ResourceTextureLoader* textureLoader, FileSystemDriver* host, const String& folder)
    : loader(textureLoader)
{
    if (loader != nullptr)
        loader->AddRef();
    registry.reserve(72);
    if (loader != nullptr && host != nullptr)
        ScanReplacements(host, folder);
}

GXCache::~GXCache()
{
    registry.clear();
    for (auto& bucket : replacements)
        for (Replacement& entry : bucket)
            entry.texture->Release();
    if (loader != nullptr)
        loader->Release();
}

void GXCache::SetCutsceneQuery(GxCutsceneQuery query)
{
    g_cutsceneQuery = query;
}

ID3D11Texture2D* GXCache::LoadDds(const uint8_t* bytes, uint32_t size)
{
    if (loader == nullptr || size == 0)
        return nullptr;
    RefPtr<MemoryStream> stream(new MemoryStream(const_cast<uint8_t*>(bytes), size, size, false));
    ID3D11Resource* resource = nullptr;
    if (FAILED(loader->LoadTextureFromFile(&resource, 0, stream.Get(), -1)) || resource == nullptr)
        return nullptr;
    void* texture = nullptr;
    // QueryInterface adds a reference, so releasing the resource leaves the caller owning one on
    // the texture. A resource that is not a 2D texture gives null.
    const HRESULT hr = resource->QueryInterface(IID_ID3D11Texture2D, &texture);
    resource->Release();
    return SUCCEEDED(hr) ? static_cast<ID3D11Texture2D*>(texture) : nullptr;
}

void GXCache::ScanReplacements(FileSystemDriver* host, const String& folder)
{
    RefPtr<FileEnumerator> listing = host->CreateEnumerator(folder);
    if (!listing)
        return;
    while (listing->Next()) {
        if (listing->IsDirectory())
            continue;
        const String name = listing->GetName();
        uint32_t width, height, hash;
        // A name that does not fit the layout is skipped before its file is read.
        if (!EndsWithDds(name) || !GxParseReplacementName(name.CStr(), width, height, hash))
            continue;
        RefPtr<File> file = host->Open(listing->GetPath(), kOpenRead);
        if (!file)
            continue;
        ID3D11Resource* resource = nullptr;
        if (FAILED(loader->LoadTextureFromFile(&resource, 0, file.Get(), -1)) || resource == nullptr)
            continue;
        void* texture = nullptr;
        const HRESULT hr = resource->QueryInterface(IID_ID3D11Texture2D, &texture);
        resource->Release();
        if (SUCCEEDED(hr) && texture != nullptr) {
            // The table takes its own reference, so the one from QueryInterface is dropped next.
            // The size word packs width above height: 256 by 128 is 0x01000080.
            AddReplacement(hash, height | width << 16, static_cast<ID3D11Texture2D*>(texture));
            static_cast<ID3D11Texture2D*>(texture)->Release();
        }
    }
}

void GXCache::AddReplacement(uint32_t hash, uint32_t sizeWord, ID3D11Texture2D* texture)
{
    // The top six bits give an index from 0 to 63. FindReplacement must use the same expression,
    // or it would search the wrong bucket.
    std::vector<Replacement>& bucket = replacements[(hash * 0x9E3779B9u) >> 26];
    // Taken before the old texture is released, so replacing an entry with the same texture cannot
    // destroy it.
    texture->AddRef();
    for (Replacement& entry : bucket)
        if (entry.hash == hash && entry.sizeWord == sizeWord) {
            entry.texture->Release();
            entry.texture = texture;
            return;
        }
    bucket.insert(bucket.begin(), Replacement{hash, sizeWord, texture});
    ++replacementCount;
}

ID3D11Texture2D* GXCache::FindReplacement(uint32_t hash, uint32_t sizeWord) const
{
    for (const Replacement& entry : replacements[(hash * 0x9E3779B9u) >> 26])
        if (entry.hash == hash && entry.sizeWord == sizeWord)
            return entry.texture;
    return nullptr;
}

void GXCache::Register(const void* address, uint32_t size)
{
    if (address == nullptr || size == 0)
        return;
    const auto start = reinterpret_cast<uintptr_t>(address);
    GxRegistryItem item;
    item.start = start;
    // The last byte is inclusive and clamped to the top of the address space: start 0x1000 and
    // size 0x100 give 0x10FF. Size 0 is refused above because size - 1 would wrap.
    item.last = size - 1 > UINTPTR_MAX - start ? UINTPTR_MAX : start + (size - 1);
    item.size = size;
    item.textures = std::make_unique<GxAddressTable<GxTexObject, 8>>();
    item.displayLists = std::make_unique<GxAddressTable<GxDisplayList, 10>>();
    CriticalSectionLock hold(&lock);
    // lower_bound puts a new block before those with an equal start, which keeps the order that
    // FindItem relies on.
    auto at = std::lower_bound(registry.begin(), registry.end(), start,
                               [](const GxRegistryItem& entry, uintptr_t key) { return entry.start < key; });
    registry.insert(at, std::move(item));
}

// Removes the first block with exactly this start, the latest registered if several share it. An
// address inside a block matches nothing. The item leaves the registry before its tables are
// cleared.
void GXCache::Unregister(const void* address)
{
    CriticalSectionLock hold(&lock);
    for (auto it = registry.begin(); it != registry.end(); ++it)
        if (it->start == reinterpret_cast<uintptr_t>(address)) {
            GxRegistryItem item = std::move(*it);
            registry.erase(it);
            item.textures->Clear();
            item.displayLists->Clear();
            return;
        }
}

// Keeps the block registered but empties its tables, so the next lookup builds from the memory's
// present contents and an image whose creation failed is tried again.
void GXCache::Invalidate(const void* address)
{
    CriticalSectionLock hold(&lock);
    for (GxRegistryItem& item : registry)
        if (item.start == reinterpret_cast<uintptr_t>(address)) {
            item.textures->Clear();
            item.displayLists->Clear();
            return;
        }
}

// Needs the lock held and the registry sorted by start. If two blocks start at 0x1000, the first
// ending at 0x10FF and the second at 0x1FFF, address 0x1500 is served by the second.
GxRegistryItem* GXCache::FindItem(uintptr_t address)
{
    // The run of items with the greatest start at or below the address; of equal starts the first that
    // holds the address serves (blocks registered later at the same start go before).
    auto runEnd = std::upper_bound(registry.begin(), registry.end(), address,
                                   [](uintptr_t key, const GxRegistryItem& entry) { return key < entry.start; });
    if (runEnd == registry.begin())
        return nullptr;
    auto runBegin = runEnd - 1;
    while (runBegin != registry.begin() && (runBegin - 1)->start == runBegin->start)
        --runBegin;
    for (auto it = runBegin; it != runEnd; ++it)
        if (address <= it->last)
            return &*it;
    return nullptr;
}

const GxRegistryItem* GXCache::FindBlock(const void* address) const
{
    CriticalSectionLock hold(&lock);
    return const_cast<GXCache*>(this)->FindItem(reinterpret_cast<uintptr_t>(address));
}

// Returns an object with one reference for the caller, or null. A replacement is preferred, then
// embedded DDS data, then console data, and a failure in the chosen source does not fall back to
// the next. Render targets keep hash 0 and go straight to the last.
GxTexObject* GXCache::MakeTexture(const uint8_t* image, uint32_t available, uint32_t width, uint32_t height,
                                  uint32_t format, uint32_t wrapS, uint32_t wrapT, bool mipmap, bool renderTarget)
{
    uint32_t hash = 0;
    if (!renderTarget && !GxTextureDataHash(image, available, width, height, format, &hash))
        return nullptr;

    auto* object = new GxTexObject();
    object->AddRef();
    bool made;
    const uint8_t* dds;
    uint32_t ddsSize;
    ID3D11Texture2D* replacement = nullptr;
    if (!renderTarget && !IsCutsceneHeld(hash))
        replacement = FindReplacement(hash, height | width << 16);
    if (replacement != nullptr) {
        DebugLog("[GXCache] Using Replacement texture: %ux%u hash %x", width, height, hash);
        made = object->CreateFromTexture(replacement, width, height, format, wrapS, wrapT, mipmap, hash);
    } else if (!renderTarget && GxPreconvertedImage(image, available, &dds, &ddsSize)) {
        ID3D11Texture2D* texture = LoadDds(dds, ddsSize);
        made = texture != nullptr
               && object->CreateFromTexture(texture, width, height, format, wrapS, wrapT, mipmap, hash);
        // LoadDds handed over a reference, dropped here whether or not creation succeeded. A
        // replacement is only borrowed from its table, so its branch releases nothing.
        if (texture != nullptr)
            texture->Release();
    } else {
        made = object->CreateFromConsoleData(image, available, width, height, format, wrapS, wrapT, mipmap,
                                             renderTarget, hash);
    }
    if (!made) {
        object->Release();
        return nullptr;
    }
    return object;
}

// Entries are found by address alone: size, format, mipmap and renderTarget matter only when the
// object is made, while the wrap modes are also applied on a hit. The lock is held throughout, so
// two threads cannot build the same texture twice. The caller gets no reference of its own; the
// table's entry keeps the object alive.
GxTexObject* GXCache::LookupTexture(const void* image, uint32_t width, uint32_t height, uint32_t format,
                                    uint32_t wrapS, uint32_t wrapT, bool mipmap, bool renderTarget)
{
    if (image == nullptr)
        return nullptr;
    CriticalSectionLock hold(&lock);
    const auto address = reinterpret_cast<uintptr_t>(image);
    GxRegistryItem* item = FindItem(address);
    if (item == nullptr)
        return nullptr;
    // An entry without an object (a failed creation) gives null again rather than retrying.
    if (auto* entry = item->textures->Find(address)) {
        if (entry->object)
            entry->object->SetWrap(wrapS, wrapT);
        return entry->object.Get();
    }
    // Limits the data to the rest of the block: address 0x1040 in a block from 0x1000 to 0x10FF
    // leaves 0xC0 bytes.
    const uint32_t available = uint32_t(item->last - address + 1);
    GxTexObject* made = MakeTexture(static_cast<const uint8_t*>(image), available, width, height, format, wrapS,
                                    wrapT, mipmap, renderTarget);
    // Stored even when null, which is what keeps a failed image from being tried again at the next
    // lookup.
    item->textures->Insert(address, made);
    if (made != nullptr)
        made->Release(); // the table holds the only reference
    return made;
}

GxDisplayList* GXCache::LookupDisplayList(const void* address, uint32_t size)
{
    CriticalSectionLock hold(&lock);
    const auto key = reinterpret_cast<uintptr_t>(address);
    GxRegistryItem* item = address != nullptr ? FindItem(key) : nullptr;
    if (item == nullptr)
        return nullptr;
    if (auto* entry = item->displayLists->Find(key))
        return entry->object.Get();
    // The list is read only within its block.
    const uint32_t available = uint32_t(item->last - key + 1);
    RefPtr<GxDisplayList> list(new GxDisplayList());
    list->Build(static_cast<const uint8_t*>(address), size < available ? size : available);
    // The table keeps its own reference, so the list outlives the local RefPtr and the returned
    // pointer is borrowed. Later calls with this address get the same list, whatever size they
    // pass.
    item->displayLists->Insert(key, list.Get());
    return list.Get();
}

GxCacheStats GXCache::Snapshot(const char* name, int32_t line) const
{
    CriticalSectionLock hold(&lock);
    GxCacheStats stats = {name, line, 0, 0, 0};
    for (const GxRegistryItem& item : registry) {
        stats.size += item.size;
        stats.imageCount += item.textures->Count();
        stats.displayListCount += item.displayLists->Count();
    }
    return stats;
}

String GxFormatCacheStats(const GxCacheStats& stats)
{
    return String::Format("%s(%d): size %u, numImages %u, numDisplayLists %u", stats.name, stats.line, stats.size,
                          stats.imageCount, stats.displayListCount);
}

// A missing snapshot counts as zero: with only the earlier one the values are negated, with only
// the later one they stand as they are, and with neither the text is empty. Going from 4096 to
// 1024 shows the size as -3072.
String GxFormatCacheStatsDelta(const GxCacheStats* earlier, const GxCacheStats* later)
{
    const char* kFormat = "%s(%d): size %d, numImages %d, numDisplayLists %d";
    if (earlier != nullptr && later != nullptr)
        return String::Format(kFormat, later->name, later->line, int32_t(later->size - earlier->size),
                              int32_t(later->imageCount - earlier->imageCount),
                              int32_t(later->displayListCount - earlier->displayListCount));
    if (earlier != nullptr)
        return String::Format(kFormat, earlier->name, earlier->line, -int32_t(earlier->size),
                              -int32_t(earlier->imageCount), -int32_t(earlier->displayListCount));
    if (later != nullptr)
        return String::Format(kFormat, later->name, later->line, int32_t(later->size), int32_t(later->imageCount),
                              int32_t(later->displayListCount));
    return String();
}

void GXCache::LogStats(const GxCacheStats& stats)
{
    DebugLog("%s", GxFormatCacheStats(stats));
}

void GXCache::LogStatsDelta(const GxCacheStats* earlier, const GxCacheStats* later)
{
    const String text = GxFormatCacheStatsDelta(earlier, later);
    if (text.Length() != 0)
        DebugLog("%s", text);
}

GXCache* GxTextureCacheInstance()
{
    return g_cache;
}

void GxSetTextureCache(GXCache* cache)
{
    g_cache = cache;
}

// Needs an installed context, as GxCtx dereferences it. Without a loader the cache is still made,
// but it scans no replacements and cannot load embedded DDS data.
void GxCreateTextureCache()
{
    ResourceTextureLoader* loader = nullptr;
    ID3D11Device* device = GxCtx().device;
    IUnknown* attached = nullptr;
    UINT size = sizeof attached;
    // GetPrivateData returns a stored interface with a reference added, so attached is released
    // after the query whatever its result.
    if (device != nullptr && SUCCEEDED(device->GetPrivateData(D3D11RenderDevice::kTextureLoaderGuid, &size, &attached))
        && attached != nullptr) {
        void* found = nullptr;
        if (SUCCEEDED(attached->QueryInterface(D3D11ResourceLoader::kInterfaceId, &found)))
            loader = static_cast<D3D11ResourceLoader*>(found);
        attached->Release();
    }
    RefPtr<FileSystem> files = FileSystem::Instance();
    FileSystemDriver* host = files ? files->host.Get() : nullptr;
    String folder = host != nullptr ? host->JoinPath(host->GetBaseFolder(), String("Replacement"), false) : String();
    // Lives to the end of the process.
    g_cache = new GXCache(loader, host, folder);
    if (loader != nullptr)
        loader->Release();
}

void GxRegisterTextureMemory(const void* address, uint32_t size)
{
    // A block registered before the cache exists is not remembered.
    if (g_cache != nullptr)
        g_cache->Register(address, size);
}

void GxUnregisterTextureMemory(const void* address)
{
    if (g_cache != nullptr)
        g_cache->Unregister(address);
}

void GxInvalidateTextureMemory(const void* address)
{
    if (g_cache != nullptr)
        g_cache->Invalidate(address);
}

GxTexObject* GxTextureCache::Lookup(const void* image, uint32_t width, uint32_t height, uint32_t format,
                                    uint32_t wrapS, uint32_t wrapT, bool mipmap, bool renderTarget)
{
    return g_cache != nullptr ? g_cache->LookupTexture(image, width, height, format, wrapS, wrapT, mipmap, renderTarget)
                              : nullptr;
}

GxDisplayList* GxDisplayListCache::Lookup(const void* address, uint32_t size)
{
    return g_cache != nullptr ? g_cache->LookupDisplayList(address, size) : nullptr;
}

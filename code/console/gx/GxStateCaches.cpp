/*
 * Implements three chained hash tables of Direct3D state objects. After Find gives null, a caller
 * passes the new object to Insert, which neither looks for duplicates nor adds a reference.
 * Entries stay until the destructor frees the chains, so returned pointers hold while the cache
 * lives. An entry whose state is null records a failed creation, which differs from a null entry.
 */
#include "console/gx/GxStateCaches.h"

namespace {

template <typename Entry>
void ReleaseChain(Entry* entry)
{
    while (entry != nullptr) {
        // Read before the delete, which frees the memory holding the link.
        Entry* next = entry->next;
        if (entry->state != nullptr)
            entry->state->Release();
        delete entry;
        entry = next;
    }
}

} // namespace

GxBlendCache::~GxBlendCache()
{
    for (Entry* head : heads)
        ReleaseChain(head);
}

const GxBlendCache::Entry* GxBlendCache::Find(uint32_t key) const
{
    for (const Entry* entry = heads[Bucket(key)]; entry != nullptr; entry = entry->next)
        if (entry->key == key)
            return entry;
    return nullptr;
}

const GxBlendCache::Entry* GxBlendCache::Insert(uint32_t key, ID3D11BlendState* state)
{
    // A reference to the bucket slot, so the assignment below relinks the table; the old head
    // becomes the new entry's next.
    Entry*& head = heads[Bucket(key)];
    head = new Entry{key, state, head};
    ++count;
    return head;
}

GxRasterizerCache::~GxRasterizerCache()
{
    for (Entry* head : heads)
        ReleaseChain(head);
}

const GxRasterizerCache::Entry* GxRasterizerCache::Find(int32_t depthBias, uint32_t rasterFlags) const
{
    // Entries that differ only in raster flags share a bucket, so both fields are compared.
    for (const Entry* entry = heads[Bucket(depthBias)]; entry != nullptr; entry = entry->next)
        if (entry->depthBias == depthBias && entry->rasterFlags == rasterFlags)
            return entry;
    return nullptr;
}

const GxRasterizerCache::Entry* GxRasterizerCache::Insert(int32_t depthBias, uint32_t rasterFlags,
                                                          ID3D11RasterizerState* state)
{
    Entry*& head = heads[Bucket(depthBias)];
    head = new Entry{depthBias, rasterFlags, state, head};
    ++count;
    return head;
}

GxSamplerCache::~GxSamplerCache()
{
    for (Entry* head : heads)
        ReleaseChain(head);
}

const GxSamplerCache::Entry* GxSamplerCache::Find(uint32_t key) const
{
    for (const Entry* entry = heads[Bucket(key)]; entry != nullptr; entry = entry->next)
        if (entry->key == key)
            return entry;
    return nullptr;
}

const GxSamplerCache::Entry* GxSamplerCache::Insert(uint32_t key, ID3D11SamplerState* state)
{
    Entry*& head = heads[Bucket(key)];
    head = new Entry{key, state, key, head};
    ++count;
    return head;
}

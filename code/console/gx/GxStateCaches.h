#pragma once
// The caches of Direct3D 11 state objects that the render-state translation creates: each distinct key is
// created once and its object (or null, when creation failed) is kept for the life of the process. New
// entries go to the front of their bucket; bucket indices are the top bits of a 32-bit multiplicative
// hash. The objects are immutable and shared with the render thread without locks.
#include <cstdint>

#include "platform/d3d11/D3D11.h"

constexpr uint32_t kGxHashMultiplier = 0x9E3779B9u;

// Keyed by the blend word; 32 buckets.
class GxBlendCache {
public:
    struct Entry {
        uint32_t key;
        ID3D11BlendState* state;
        Entry* next;
    };
    static constexpr uint32_t kBuckets = 32;
    static uint32_t Bucket(uint32_t key) { return (key * kGxHashMultiplier) >> 27; }

    GxBlendCache() = default;
    GxBlendCache(const GxBlendCache&) = delete;
    GxBlendCache& operator=(const GxBlendCache&) = delete;
    ~GxBlendCache();

    // The cached entry, or null when the key was never inserted.
    const Entry* Find(uint32_t key) const;
    // Takes over the caller's reference on state, which may be null.
    const Entry* Insert(uint32_t key, ID3D11BlendState* state);
    uint32_t Count() const { return count; }
    const Entry* Head(uint32_t bucket) const { return heads[bucket]; }

private:
    uint32_t count = 0;
    Entry* heads[kBuckets] = {};
};

// Keyed by the depth bias and the raster flags; the bucket comes from the depth bias alone.
class GxRasterizerCache {
public:
    struct Entry {
        int32_t depthBias;
        uint32_t rasterFlags;
        ID3D11RasterizerState* state;
        Entry* next;
    };
    static constexpr uint32_t kBuckets = 32;
    static uint32_t Bucket(int32_t depthBias) { return (static_cast<uint32_t>(depthBias) * kGxHashMultiplier) >> 27; }

    GxRasterizerCache() = default;
    GxRasterizerCache(const GxRasterizerCache&) = delete;
    GxRasterizerCache& operator=(const GxRasterizerCache&) = delete;
    ~GxRasterizerCache();

    const Entry* Find(int32_t depthBias, uint32_t rasterFlags) const;
    const Entry* Insert(int32_t depthBias, uint32_t rasterFlags, ID3D11RasterizerState* state);
    uint32_t Count() const { return count; }
    const Entry* Head(uint32_t bucket) const { return heads[bucket]; }

private:
    uint32_t count = 0;
    Entry* heads[kBuckets] = {};
};

// Keyed by the sampler word; 128 buckets.
class GxSamplerCache {
public:
    struct Entry {
        uint32_t key;
        ID3D11SamplerState* state;
        uint32_t keyAgain;
        Entry* next;
    };
    static constexpr uint32_t kBuckets = 128;
    static uint32_t Bucket(uint32_t key) { return (key * kGxHashMultiplier) >> 25; }

    GxSamplerCache() = default;
    GxSamplerCache(const GxSamplerCache&) = delete;
    GxSamplerCache& operator=(const GxSamplerCache&) = delete;
    ~GxSamplerCache();

    const Entry* Find(uint32_t key) const;
    const Entry* Insert(uint32_t key, ID3D11SamplerState* state);
    uint32_t Count() const { return count; }
    const Entry* Head(uint32_t bucket) const { return heads[bucket]; }

private:
    uint32_t count = 0;
    Entry* heads[kBuckets] = {};
};

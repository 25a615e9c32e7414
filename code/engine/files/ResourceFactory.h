#pragma once
// Makes resources of one kind and remembers them by normalised path in a 64-bucket cache that holds no
// references: a resource nobody holds is freed at once, and the next lookup of its path makes a new one.
// The cache has no lock; lookups in one factory must not run on two threads at once.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/Resource.h"

class ResourceFactory : public RefCounted {
public:
    static constexpr uint32_t kBucketCount = 64;
    static constexpr uint32_t kMaxPathBytes = 255;
    // The only mode lookups use.
    static constexpr uint32_t kLookupMode = 1;

    ResourceFactory() = default;
    ~ResourceFactory() override;

    // A new resource on source, or null when this kind is not made from sources.
    virtual RefPtr<Resource> CreateFromSource(ResourceSource* source) = 0;
    // A new resource on a NamedFileSource (path, mode), or null when it cannot be made.
    virtual RefPtr<Resource> CreateFromName(const String& path, uint32_t mode) = 0;

    // The cached live resource of the normalised path, or a new one (state 0) that the cache remembers.
    RefPtr<Resource> FindOrCreate(const String& path);
    // Forgets every entry.
    void Clear();
    uint32_t EntryCount() const { return count; }

    // Skips one leading '/', turns '\' into '/', lower-cases every other byte and keeps at most 255 bytes.
    static String NormalisePath(const String& path);

private:
    struct Entry {
        String path;
        uint32_t mode;
        Resource* resource; // not counted
        RefPtr<LivenessToken> token;
        Entry* next;
    };

    uint32_t count = 0;
    Entry* buckets[kBucketCount] = {};
};

class TextureResourceFactory final : public ResourceFactory {
public:
    RefPtr<Resource> CreateFromSource(ResourceSource* source) override;
    RefPtr<Resource> CreateFromName(const String& path, uint32_t mode) override;
};

class ShaderResourceFactory final : public ResourceFactory {
public:
    // Shaders are made only by name: always null.
    RefPtr<Resource> CreateFromSource(ResourceSource* source) override;
    RefPtr<Resource> CreateFromName(const String& path, uint32_t mode) override;
};

class SoundResourceFactory final : public ResourceFactory {
public:
    RefPtr<Resource> CreateFromSource(ResourceSource* source) override;
    RefPtr<Resource> CreateFromName(const String& path, uint32_t mode) override;
};

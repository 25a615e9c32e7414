/*
 * Turns a path into a normalised key, walks one bucket's chain for it, and gives back the live
 * resource or builds a new one through the derived factory's CreateFromName. An entry's plain
 * pointer is usable only while the LivenessToken it shares with the resource is alive. Entries
 * outlast their resources and are refilled for the same key; they are deleted only by Clear.
 */
#include "engine/files/ResourceFactory.h"

#include "engine/core/UnicodeHelper.h"
#include "engine/files/ResourceKinds.h"

namespace {

uint32_t BucketOf(const String& path, uint32_t mode)
{
    return (path.Hash() ^ (mode * 0x9E3779B9u)) % ResourceFactory::kBucketCount;
}

} // namespace

ResourceFactory::~ResourceFactory()
{
    Clear();
}

// For example, "/UI\Logo.DDS" gives "ui/logo.dds". With two leading slashes, the second stays in
// the key.
String ResourceFactory::NormalisePath(const String& path)
{
    const char* text = path.CStr();
    uint32_t n = path.Length();
    if (n > 0 && text[0] == '/') {
        ++text;
        --n;
    }
    if (n > kMaxPathBytes)
        n = kMaxPathBytes;
    char normal[kMaxPathBytes];
    for (uint32_t i = 0; i < n; ++i) {
        char c = text[i];
        // Bytes widen by sign extension before the case tables are consulted.
        normal[i] = c == '\\' ? '/' : char(UnicodeHelper::ToLower(uint16_t(int16_t(int8_t(c)))));
    }
    return String(normal, n);
}

RefPtr<Resource> ResourceFactory::FindOrCreate(const String& path)
{
    String key = NormalisePath(path);
    uint32_t bucket = BucketOf(key, kLookupMode);
    Entry* found = nullptr;
    for (Entry* entry = buckets[bucket]; entry != nullptr; entry = entry->next) {
        if (entry->mode != kLookupMode || !entry->path.Equal(key))
            continue;
        found = entry;
        // The token must be read before the pointer is used: the resource's destructor sets alive
        // to 0, and from then on the pointer dangles.
        if (entry->resource != nullptr && entry->token && entry->token->alive.load() == 0) {
            entry->resource = nullptr;
            entry->token.Reset();
        }
        if (entry->resource != nullptr)
            return RefPtr<Resource>(entry->resource);
        break;
    }

    // The source gets the key, not the caller's spelling, so all spellings of one key open the
    // same path. Token() is called now because MarkGone does nothing on a resource without a
    // token, and the entry would then look live forever.
    RefPtr<Resource> created = CreateFromName(key, kLookupMode);
    RefPtr<LivenessToken> token = created ? RefPtr<LivenessToken>(created->Token()) : RefPtr<LivenessToken>();
    if (found == nullptr) {
        found = new Entry{key, kLookupMode, nullptr, {}, buckets[bucket]};
        buckets[bucket] = found;
        ++count;
    }
    // A null result is stored as well; the entry then has neither resource nor token, and the next
    // lookup tries again.
    found->resource = created.Get();
    found->token = token;
    return created;
}

void ResourceFactory::Clear()
{
    for (uint32_t i = kBucketCount; i-- > 0;) {
        for (Entry* entry = buckets[i]; entry != nullptr;) {
            Entry* next = entry->next;
            // Drops the token reference but not the resource, so one still held elsewhere lives on
            // while the next lookup of its path makes another.
            delete entry;
            entry = next;
        }
        buckets[i] = nullptr;
    }
    count = 0;
}

RefPtr<Resource> TextureResourceFactory::CreateFromSource(ResourceSource* source)
{
    return RefPtr<Resource>(new TextureResource(source));
}

RefPtr<Resource> TextureResourceFactory::CreateFromName(const String& path, uint32_t mode)
{
    return RefPtr<Resource>(new TextureResource(new NamedFileSource(path, mode)));
}

RefPtr<Resource> ShaderResourceFactory::CreateFromSource(ResourceSource* /*source*/)
{
    return RefPtr<Resource>();
}

RefPtr<Resource> ShaderResourceFactory::CreateFromName(const String& path, uint32_t mode)
{
    return RefPtr<Resource>(new ShaderResource(new NamedFileSource(path, mode)));
}

RefPtr<Resource> SoundResourceFactory::CreateFromSource(ResourceSource* source)
{
    return RefPtr<Resource>(new SoundResource(source));
}

RefPtr<Resource> SoundResourceFactory::CreateFromName(const String& path, uint32_t mode)
{
    return RefPtr<Resource>(new SoundResource(new NamedFileSource(path, mode)));
}

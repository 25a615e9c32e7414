#pragma once
// A named engine resource (texture, shader or sound) that is created at once, empty, and filled later on
// the resource loop. Callers may use its payload only once its state is kResourceLoaded. The state word
// changes only under the loader's lock (ResourceLoader::LoaderLock); waiters read it without the lock.
#include <atomic>
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/File.h"

// One static record per engine class that takes part in type-tested casts; a cast walks an object's
// record through its parents until it meets the wanted one.
struct EngineTypeRecord {
    const char* name;
    const EngineTypeRecord* parent; // null at the root
};

// True when record is wanted or one of its parents is.
bool IsOfType(const EngineTypeRecord* record, const EngineTypeRecord* wanted);

enum ResourceKind : uint32_t {
    kResourceTexture = 0,
    kResourceShader = 1,
    kResourceSound = 2,
};

enum ResourceState : uint32_t {
    kResourceNotLoaded = 0, // also after a failed or dropped load
    kResourcePending = 1,
    kResourceLoaded = 2,
};

// Lets caches notice that the resource it belongs to is gone, without keeping the resource alive.
class LivenessToken : public RefCounted {
public:
    std::atomic<uint8_t> alive{1};
};

// Opens a resource's data.
class ResourceSource : public RefCounted {
public:
    // The data, or null.
    virtual RefPtr<File> Open(uint32_t flags) = 0;
    virtual const String& Name() const = 0;
};

// A file opened through the file system by path and open mode; the load flags are not used.
class NamedFileSource final : public ResourceSource {
public:
    NamedFileSource(const String& path, uint32_t mode) : path(path), mode(mode) {}

    // On success the file's name becomes the path.
    RefPtr<File> Open(uint32_t flags) override;
    const String& Name() const override { return path; }
    uint32_t Mode() const { return mode; }

private:
    String path;
    uint32_t mode;
};

class Resource : public RefCounted {
public:
    static const EngineTypeRecord kTypeRecord;

    ~Resource() override;

    virtual const EngineTypeRecord* GetType() const { return &kTypeRecord; }

    ResourceKind Kind() const { return kind; }
    // ResourceState, read without the lock.
    uint32_t State() const { return state.load(std::memory_order_acquire); }
    ResourceSource* Source() const { return source.Get(); }

    // The token, created on first use.
    LivenessToken* Token();
    bool HasToken() const { return token.Get() != nullptr; }

    // Requests a load unless the state is kResourceLoaded.
    void Request();
    // True at once when loaded; otherwise requests a load, polls every 1 ms while it is pending and
    // gives whether it ended loaded. Must not be called on the resource loop itself.
    bool WaitLoaded();

    // The step a load request runs on the resource loop: drops the load after quit (state 0) or when the
    // loop is stopping (state 0), else loads. Consumes the request's reference.
    static void RunLoad(Resource* resource, uint32_t flags);

protected:
    Resource(ResourceKind kind, ResourceSource* source) : source(source), kind(kind) {}

    // Fills the payload from the source and sets the final state under the loader's lock; gives whether
    // the resource is loaded.
    virtual bool Load(uint32_t flags) = 0;
    // Stores the final state of a load under the loader's lock and gives whether it is loaded.
    bool Finish(bool loaded);
    // Tells caches the resource is gone; derived destructors call it first, before the payload goes.
    void MarkGone();

private:
    friend class ResourceLoader;

    RefPtr<LivenessToken> token;
    RefPtr<ResourceSource> source;
    ResourceKind kind;
    std::atomic<uint32_t> state{kResourceNotLoaded};
};

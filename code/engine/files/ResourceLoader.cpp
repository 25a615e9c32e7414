/*
 * Carries a load from request to result. RequestLoad moves the resource from not loaded to pending
 * under loaderLock, then posts a ResourceLoadCall whose Invoke runs Resource::RunLoad, where the
 * final state is stored. The pending state also filters duplicates: a second request made
 * meanwhile posts nothing. The instance pointer and the quit probe are atomics because the loop's
 * thread reads them as well as the threads that set them.
 */
#include "engine/files/ResourceLoader.h"

#include <atomic>

namespace {

std::atomic<ResourceLoader*> instance{nullptr};
std::atomic<ResourceLoader::QuitProbe> quitProbe{nullptr};

// One load request in the ring: runs Resource::RunLoad on the loop's thread, holding its own reference
// to the resource until the record is destroyed.
class ResourceLoadCall final : public LoopCallableBase {
public:
    using Function = void (*)(Resource* resource, uint32_t flags);

    ResourceLoadCall(Resource* resource, Function function, uint32_t flags)
        : target(resource), function(function), resource(resource), flags(flags)
    {
    }

    uint32_t Size() const override { return sizeof(ResourceLoadCall); }
    uint32_t Invoke() override
    {
        function(target, flags);
        return sizeof(ResourceLoadCall);
    }

private:
    Resource* target;
    Function function;
    RefPtr<Resource> resource;
    uint32_t flags;
};

// Five fields of 4 bytes each give 20, which holds only where pointers are 4 bytes wide.
static_assert(sizeof(ResourceLoadCall) == 20, "the table, the target, the function, the reference and the flags");

} // namespace

ResourceLoader::ResourceLoader(uint32_t ringSize) : CommandLoop(ringSize, true, kWaitWithoutLimit)
{
    loaderLock = new CriticalSection();
    instance.store(this);
    textures = new TextureResourceFactory();
    shaders = new ShaderResourceFactory();
    sounds = new SoundResourceFactory();
}

ResourceLoader::~ResourceLoader()
{
    ResourceLoader* self = this;
    // Clears the pointer only if it still names this loader, so destroying an older loader does
    // not unregister a newer one.
    instance.compare_exchange_strong(self, nullptr);
    delete loaderLock;
    loaderLock = nullptr;
    sounds.Reset();
    shaders.Reset();
    textures.Reset();
}

ResourceLoader* ResourceLoader::Instance()
{
    return instance.load();
}

void ResourceLoader::SetQuitProbe(QuitProbe probe)
{
    quitProbe.store(probe);
}

bool ResourceLoader::QuitRequested()
{
    QuitProbe probe = quitProbe.load();
    return probe != nullptr && probe();
}

void ResourceLoader::Start(bool wait)
{
    PostEmpty(kRecordAttach);
    if (!wait)
        return;
    for (int i = 0; i < 2; ++i) {
        // Waits only when the record was posted; a refused one would never signal sync.
        if (PostEmpty(kRecordSync))
            sync.Wait();
    }
}

void ResourceLoader::AttachToCurrentThread()
{
    CommandLoop::AttachToCurrentThread();
    // Taken only here, so ThreadContext() stays 0 when the graphics device is set after the loop
    // has attached.
    threadContext = graphics ? graphics->AcquireThreadContext() : 0;
}

void ResourceLoader::OnStop()
{
    if (graphics)
        graphics->ReleaseThreadContext(threadContext);
    threadContext = 0;
}

void ResourceLoader::RequestLoad(Resource* resource)
{
    {
        // The test and the store share one lock, so when two threads ask at once, one changes
        // state 0 to 1 and posts, while the other sees 1 and returns.
        CriticalSectionLock lock(loaderLock);
        if (resource->state.load() != kResourceNotLoaded)
            return;
        // Records committed after the stop record are never taken: a request then would stay pending.
        if (IsStopping())
            return;
        resource->state.store(kResourcePending, std::memory_order_release);
    }
    // Keeps the resource alive through an inline load and through the state store after a failed
    // post, when no record holds a reference.
    RefPtr<Resource> hold(resource);
    if (IsInline()) {
        Resource::RunLoad(resource, 0);
        return;
    }
    if (!PostCallableRecord<ResourceLoadCall>(kRecordCall, resource, &Resource::RunLoad, 0u)) {
        // A record that was not posted never runs, so the state goes back to 0; this releases
        // threads polling in WaitLoaded and allows a new request.
        CriticalSectionLock lock(loaderLock);
        resource->state.store(kResourceNotLoaded, std::memory_order_release);
    }
}

RefPtr<Resource> ResourceLoader::FindShader(const String& path)
{
    RefPtr<Resource> found = shaders->FindOrCreate(path);
    // The test is against the root record, which a ShaderResource reaches through its parent.
    return found && IsOfType(found->GetType(), &Resource::kTypeRecord) ? found : RefPtr<Resource>();
}

RefPtr<Resource> ResourceLoader::FindTexture(const String& path)
{
    RefPtr<Resource> found = textures->FindOrCreate(path);
    return found && IsOfType(found->GetType(), &Resource::kTypeRecord) ? found : RefPtr<Resource>();
}

void ResourceLoader::ClearCaches()
{
    textures->Clear();
    shaders->Clear();
    sounds->Clear();
}

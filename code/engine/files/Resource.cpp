#include "engine/files/Resource.h"

#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "platform/win32/Thread.h"

const EngineTypeRecord Resource::kTypeRecord = {"Resource", nullptr};

bool IsOfType(const EngineTypeRecord* record, const EngineTypeRecord* wanted)
{
    for (; record != nullptr; record = record->parent) {
        if (record == wanted)
            return true;
    }
    return false;
}

RefPtr<File> NamedFileSource::Open(uint32_t /*flags*/)
{
    RefPtr<File> file = FileSystem::Open(path, mode);
    if (file)
        file->name = path;
    return file;
}

Resource::~Resource()
{
    // The payload goes with the derived part; caches learn of the end through the token.
    source.Reset();
    MarkGone();
    token.Reset();
}

void Resource::MarkGone()
{
    if (token)
        token->alive.store(0);
}

LivenessToken* Resource::Token()
{
    if (!token)
        token = new LivenessToken();
    return token.Get();
}

void Resource::Request()
{
    ResourceLoader* loader = ResourceLoader::Instance();
    if (loader != nullptr && State() != kResourceLoaded)
        loader->RequestLoad(this);
}

bool Resource::WaitLoaded()
{
    if (State() == kResourceLoaded)
        return true;
    ResourceLoader* loader = ResourceLoader::Instance();
    if (loader == nullptr)
        return false;
    loader->RequestLoad(this);
    while (State() == kResourcePending)
        Sleep(1);
    return State() == kResourceLoaded;
}

bool Resource::Finish(bool loaded)
{
    ResourceLoader* loader = ResourceLoader::Instance();
    if (loader != nullptr) {
        CriticalSectionLock lock(&loader->LoaderLock());
        state.store(loaded ? kResourceLoaded : kResourceNotLoaded, std::memory_order_release);
    } else {
        state.store(loaded ? kResourceLoaded : kResourceNotLoaded, std::memory_order_release);
    }
    return loaded;
}

void Resource::RunLoad(Resource* resource, uint32_t flags)
{
    ResourceLoader* loader = ResourceLoader::Instance();
    if (ResourceLoader::QuitRequested()) {
        // Dropped without opening the file; a plain store, as nothing else writes a pending state.
        resource->state.store(kResourceNotLoaded, std::memory_order_release);
    } else if (loader != nullptr && loader->IsStopping()) {
        // A skipped load must not stay pending, or its waiters would never return.
        resource->Finish(false);
    } else {
        resource->Load(flags);
    }
}

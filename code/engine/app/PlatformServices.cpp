/*
 * Answers requests by interface id for the per-user services and keeps a process-wide pointer to
 * the latest locator. Init makes and stores the user manager first, because the save-state
 * manager's start asks for it. QueryInterface serves from those two fields, and Update drives the
 * user manager alone.
 */
#include "engine/app/PlatformServices.h"

#include <atomic>

#include "engine/app/LocalUser.h"
#include "engine/app/SaveStateManager.h"

const TypeInfoRecord PlatformServicesTypeInfo = {"PlatformServices", 0};

namespace {

std::atomic<PlatformServices*> instance{nullptr};

// Hands out object with a reference for the caller.
HRESULT Give(IUnknown* object, void** out)
{
    object->AddRef();
    *out = object;
    return S_OK;
}

} // namespace

HRESULT QueryServiceObject(IUnknown* object, REFIID own, REFIID riid, void** out)
{
    if (out == nullptr)
        return E_INVALIDARG;
    if (riid == IID_IUnknown || riid == own)
        return Give(object, out);
    return E_NOINTERFACE;
}

PlatformServices::PlatformServices()
{
    // Construction itself registers the object, so a second locator displaces the first even while
    // that one is alive.
    instance.store(this);
}

PlatformServices::~PlatformServices()
{
    PlatformServices* self = this;
    // Clears the pointer only if it still names this object: if B was built after A, destroying A
    // leaves B registered.
    instance.compare_exchange_strong(self, nullptr);
}

PlatformServices* PlatformServices::Instance()
{
    return instance.load();
}

HRESULT PlatformServices::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr)
        return E_INVALIDARG;
    if (riid == IID_IUnknown || riid == IID_PlatformServices)
        return Give(this, object);
    if (riid == IID_LocalUserManager && userManager)
        return Give(userManager.Get(), object);
    if (riid == IID_SaveStateManager && saveStateManager)
        return Give(saveStateManager.Get(), object);
    return E_NOINTERFACE;
}

void PlatformServices::Init(const String& relativeFolder)
{
    userManager = ComPtr<LocalUserManager>(new LocalUserManager());
    // Before it is stored the locator has no save-state manager, so the manager's start asks only for
    // the user manager.
    ComPtr<SaveStateManager> saves(new SaveStateManager());
    saves->Init(relativeFolder);
    saveStateManager = saves;
}

void PlatformServices::Update()
{
    if (userManager)
        userManager->Update();
}

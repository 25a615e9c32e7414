/*
 * Keeps the set of live kernel objects that decides whether a handle is valid. Constructors add an
 * object and destruction or CloseHandle removes it, all under one lock, while up to four resident
 * objects are also found through atomic slots without that lock.
 */
#include "platform/win32/KernelHandle.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

#include "platform/win32/LastError.h"
#include "platform/win32/ThreadSuspension.h"

namespace {

struct Registry {
    std::mutex lock;
    std::unordered_set<const KernelObject*> live;
};

// ResumeThread looks its handle up here, so a thread is never suspended while it holds the lock.
struct RegistryLock {
    explicit RegistryLock(Registry& registry) : hold(registry.lock) {}
    // Declared before the lock guard because members are built in this order and destroyed in
    // reverse: the deferral must cover the whole time the lock is held.
    win32::SuspensionDeferral deferral;
    std::lock_guard<std::mutex> hold;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry; // never destroyed: handles may close during exit
    return *registry;
}

// Slots go from null to an object once and are never cleared, so a reader needs no lock.
std::atomic<const KernelObject*> residents[4];

// An unused slot equals null, so callers must rule out a null handle first.
bool IsResident(const KernelObject* object)
{
    for (const auto& resident : residents)
        if (resident.load(std::memory_order_acquire) == object)
            return true;
    return false;
}

} // namespace

KernelObject::KernelObject()
{
    Registry& r = TheRegistry();
    RegistryLock hold(r);
    r.live.insert(this);
}

KernelObject::~KernelObject()
{
    Registry& r = TheRegistry();
    RegistryLock hold(r);
    r.live.erase(this);
}

KernelObject* FindKernelObject(HANDLE handle)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    if (IsResident(static_cast<KernelObject*>(handle)))
        return static_cast<KernelObject*>(handle);
    Registry& r = TheRegistry();
    RegistryLock hold(r);
    // The address is only compared here, not dereferenced, so a stale handle does no harm.
    auto* object = static_cast<KernelObject*>(handle);
    return r.live.count(object) ? object : nullptr;
}

bool KeepKernelObjectResident(KernelObject* object)
{
    if (object == nullptr || FindKernelObject(ToHandle(object)) != object)
        return false;
    if (IsResident(object))
        return true;
    for (auto& resident : residents) {
        // Reset for each slot, because a failed exchange overwrites it with the slot's occupant.
        const KernelObject* empty = nullptr;
        if (resident.compare_exchange_strong(empty, object))
            return true;
    }
    return false;
}

BOOL CloseHandle(HANDLE handle)
{
    // Unregistered under the lock before it is destroyed, so two threads closing the same handle cannot
    // both destroy it.
    auto* object = static_cast<KernelObject*>(handle);
    {
        Registry& r = TheRegistry();
        RegistryLock hold(r);
        // The order matters: erase runs last, so a refused resident object stays registered.
        if (handle == nullptr || handle == INVALID_HANDLE_VALUE || IsResident(object) || r.live.erase(object) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    }
    // Done after the lock is released, since the destructor takes the same non-recursive mutex.
    // Its own erase then finds nothing.
    delete object;
    return TRUE;
}

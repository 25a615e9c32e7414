#pragma once
// The COM-style plumbing of the renderer's small service objects (the texture loader, the texture saver):
// QueryInterface answering IUnknown and the class's own id, an atomic reference count, and a Release at
// zero that calls the class's Destroy, which frees the object through a replaceable per-class hook pair.
//
// Derived supplies `static constexpr GUID kInterfaceId`, a `std::atomic<ULONG> refs` that starts at 1 (the
// maker's reference) and `virtual void Destroy()` that calls DestroyThroughHooks(). Both stay in Derived so
// that its field order and its table's slot order are its own: this base adds no data and no table slot.
#include <atomic>

#include "platform/d3d11/Unknown.h"

template <typename Derived, typename Interface>
class HookedComObject : public Interface {
public:
    // How Destroy frees an object: invoker(deleter, object). The default invoker calls the deleter, the
    // default deleter deletes the object.
    using Deleter = void (*)(Derived* object);
    using Invoker = void (*)(Deleter deleter, Derived* object);
    struct DestroyHooks {
        Deleter deleter;
        Invoker invoker;
    };
    // Null members restore the defaults.
    static void SetDestroyHooks(const DestroyHooks& hooks)
    {
        deleterHook.store(hooks.deleter ? hooks.deleter : DeleteObject);
        invokerHook.store(hooks.invoker ? hooks.invoker : InvokeDeleter);
    }

    // IUnknown and Derived::kInterfaceId answer this object with a reference added; E_INVALIDARG for a null
    // out pointer, E_NOINTERFACE for any other id.
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (object == nullptr)
            return E_INVALIDARG;
        if (riid == IID_IUnknown || riid == Derived::kInterfaceId) {
            AddRef();
            *object = static_cast<Interface*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return Self().refs.fetch_add(1) + 1; }
    ULONG Release() override
    {
        const ULONG left = Self().refs.fetch_sub(1) - 1;
        if (left == 0)
            Self().Destroy();
        return left;
    }

protected:
    void DestroyThroughHooks() { invokerHook.load()(deleterHook.load(), &Self()); }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
    static void DeleteObject(Derived* object) { delete object; }
    static void InvokeDeleter(Deleter deleter, Derived* object) { deleter(object); }

    static inline std::atomic<Deleter> deleterHook{DeleteObject};
    static inline std::atomic<Invoker> invokerHook{InvokeDeleter};
};

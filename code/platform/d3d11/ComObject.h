#pragma once
// IUnknown for an object of one interface chain. QueryInterface answers IUnknown, each of the chain's
// fixed identifiers (Ids) and whatever the class's Implements accepts, always with the same pointer; the
// object is deleted by the Release that takes its count to zero.
#include "platform/d3d11/Unknown.h"

#include <atomic>

template <class Interface, const IID&... Ids>
class ComObject : public Interface {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (riid == IID_IUnknown || ((riid == Ids) || ...) || Implements(riid)) {
            AddRef();
            *object = static_cast<Interface*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override
    {
        ULONG left = --refs;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    // Only Release ends the object.
    virtual ~ComObject() = default;
    // Identifiers beyond Ids that the class answers.
    virtual bool Implements(REFIID) const { return false; }

private:
    std::atomic<ULONG> refs{1};
};

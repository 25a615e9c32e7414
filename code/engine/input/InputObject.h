#pragma once
// The shape every input object shares (devices, their interfaces, the manager): QueryInterface, AddRef
// and Release, then the three private-data operations over the object's own store. A new object's count
// is 0; whoever stores a pointer takes a reference. The Release that reaches 0 calls Destroy once.
#include <atomic>

#include "engine/core/RefCounted.h"
#include "engine/input/InputTypeInfo.h"
#include "engine/input/PrivateDataStore.h"

class InputObject : public IUnknown {
public:
    InputObject(const InputObject&) = delete;
    InputObject& operator=(const InputObject&) = delete;

    // The new count.
    ULONG AddRef() override;
    // The count after the decrement; 0 when this call destroyed the object.
    ULONG Release() override;

    virtual HRESULT GetPrivateData(const GUID& key, uint32_t* size, void* out);
    virtual HRESULT SetPrivateData(const GUID& key, uint32_t size, const void* bytes);
    virtual HRESULT SetPrivateDataInterface(const GUID& key, IUnknown* object);

    virtual const TypeInfoRecord* GetTypeInfo() const = 0;

    int32_t RefCount() const { return refCount.load(); }

protected:
    InputObject() = default;
    virtual ~InputObject() = default;

    // Deletes the object; a class that must do more on its last release overrides it.
    virtual void Destroy();

    PrivateDataStore privateData;

private:
    std::atomic<int32_t> refCount{0};
};

// Asks object for iid. On success holder takes over the reference the query handed out and the result is
// S_OK; otherwise holder keeps what it held.
template <typename T>
HRESULT QueryInto(IUnknown* object, REFIID iid, ComPtr<T>& holder)
{
    void* found = nullptr;
    HRESULT hr = object->QueryInterface(iid, &found);
    if (FAILED(hr))
        return hr;
    holder.Attach(static_cast<T*>(found));
    return S_OK;
}

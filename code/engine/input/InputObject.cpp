/*
 * Counts references atomically and forwards private-data calls to the object's own store.
 */
#include "engine/input/InputObject.h"

ULONG InputObject::AddRef()
{
    return ULONG(refCount.fetch_add(1) + 1);
}

ULONG InputObject::Release()
{
    // fetch_sub gives the old count, so among threads releasing at once just one gets 0 here and
    // destroys. The members are gone after Destroy, hence the literal 0.
    int32_t after = refCount.fetch_sub(1) - 1;
    if (after == 0) {
        Destroy();
        return 0;
    }
    return ULONG(after);
}

HRESULT InputObject::GetPrivateData(const GUID& key, uint32_t* size, void* out)
{
    return privateData.GetData(key, size, out);
}

HRESULT InputObject::SetPrivateData(const GUID& key, uint32_t size, const void* bytes)
{
    return privateData.SetData(key, size, bytes);
}

HRESULT InputObject::SetPrivateDataInterface(const GUID& key, IUnknown* object)
{
    return privateData.SetInterface(key, object);
}

void InputObject::Destroy()
{
    delete this;
}

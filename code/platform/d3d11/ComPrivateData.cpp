/*
 * Stores values under GUID names, each either a copy of bytes or a counted interface pointer, in a
 * list guarded by a mutex. SetData and SetInterface build an entry and pass it to Replace, which
 * keeps at most one per name and hands back a displaced interface for them to release. Get copies
 * a value out or reports its size.
 */
#include "platform/d3d11/ComPrivateData.h"

#include "platform/d3d11/Dxgi.h"

#include <cstring>

ComPrivateData::~ComPrivateData()
{
    // Takes no lock, so no other thread may still be using the object.
    for (Entry& entry : entries) {
        if (entry.unknown)
            entry.unknown->Release();
    }
}

// Returns the displaced interface with its reference still held, or null if there was none. The
// callers release it once the lock is gone, because a final Release can run code that calls back
// into this object and would deadlock on the mutex.
IUnknown* ComPrivateData::Replace(Entry entry, bool remove)
{
    std::lock_guard lock(mutex);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == entry.name) {
            IUnknown* old = entries[i].unknown;
            if (remove)
                entries.erase(entries.begin() + ptrdiff_t(i));
            else
                entries[i] = std::move(entry);
            return old;
        }
    }
    if (!remove)
        entries.push_back(std::move(entry));
    return nullptr;
}

HRESULT ComPrivateData::SetData(REFGUID name, UINT size, const void* data)
{
    Entry entry{name, {}, nullptr};
    // Null data or a size of 0 removes the name instead of storing an empty value.
    const bool remove = !data || size == 0;
    if (!remove)
        entry.bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    if (IUnknown* old = Replace(std::move(entry), remove))
        old->Release();
    return S_OK;
}

HRESULT ComPrivateData::SetInterface(REFGUID name, const IUnknown* unknown)
{
    auto* object = const_cast<IUnknown*>(unknown);
    // The new reference is taken before the old one is released, so setting the same object again
    // cannot destroy it in between.
    if (object)
        object->AddRef();
    if (IUnknown* old = Replace(Entry{name, {}, object}, object == nullptr))
        old->Release();
    return S_OK;
}

HRESULT ComPrivateData::Get(REFGUID name, UINT* size, void* data)
{
    if (!size)
        return E_INVALIDARG;
    std::lock_guard lock(mutex);
    for (const Entry& entry : entries) {
        if (!(entry.name == name))
            continue;
        const UINT needed = entry.unknown ? UINT(sizeof(IUnknown*)) : UINT(entry.bytes.size());
        // Without a buffer the call is a size query.
        if (!data) {
            *size = needed;
            return S_OK;
        }
        // Too small a buffer gets nothing copied: 16 stored bytes and a *size of 8 set *size to
        // 16, and the caller can try again.
        if (*size < needed) {
            *size = needed;
            return DXGI_ERROR_MORE_DATA;
        }
        *size = needed;
        if (entry.unknown) {
            // The caller receives a reference of its own and must release it. It is taken under
            // the lock, before another thread can replace the entry and release the object.
            entry.unknown->AddRef();
            std::memcpy(data, &entry.unknown, sizeof(IUnknown*));
        } else {
            std::memcpy(data, entry.bytes.data(), needed);
        }
        return S_OK;
    }
    *size = 0;
    return DXGI_ERROR_NOT_FOUND;
}

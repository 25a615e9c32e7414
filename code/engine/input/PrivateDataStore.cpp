/*
 * Keeps keyed entries in a linked list and changes or reads them under the shared process lock.
 * Both setters go through FindOrAdd, so a known key keeps its entry and just the content changes;
 * null or empty input and a failed copy end in Remove. The private helpers take no lock and rely
 * on their caller's hold.
 */
#include "engine/input/PrivateDataStore.h"

#include <cstring>
#include <new>

#include "engine/core/Memory.h"
#include "engine/input/PrivateDataLock.h"

PrivateDataStore::PrivateDataStore()
{
    // Creating the shared lock no later than the first store means it is destroyed after every store
    // that lives in a static object.
    PrivateDataLock::Instance();
}

PrivateDataStore::~PrivateDataStore()
{
    PrivateDataWriteHold hold(PrivateDataLock::Instance());
    while (head != nullptr)
        Remove(head->entry->key);
}

PrivateDataEntry* PrivateDataStore::Find(const GUID& key) const
{
    for (Node* node = head; node != nullptr; node = node->next) {
        if (node->entry->key == key)
            return node->entry;
    }
    return nullptr;
}

void PrivateDataStore::Remove(const GUID& key)
{
    // link is the address of the pointer that leads to the node, either head or a next field, so
    // the first node needs no special case.
    for (Node** link = &head; *link != nullptr; link = &(*link)->next) {
        Node* node = *link;
        if (node->entry->key == key) {
            *link = node->next;
            --count;
            PrivateDataEntry* entry = node->entry;
            AlignedFree(node);
            // Comes after the unlinking, since it may destroy an object and run its code. key may
            // refer into this entry, as in the destructor's call, so it must not be read from here
            // on.
            entry->Release();
            return;
        }
    }
}

PrivateDataEntry* PrivateDataStore::FindOrAdd(const GUID& key)
{
    if (PrivateDataEntry* entry = Find(key))
        return entry;
    void* block = AlignedAlloc(sizeof(Node), alignof(Node));
    auto* entry = new (std::nothrow) PrivateDataEntry(key);
    if (block == nullptr || entry == nullptr) {
        AlignedFree(block);
        if (entry != nullptr) {
            entry->AddRef();
            entry->Release(); // from 1 to 0: frees it
        }
        return nullptr;
    }
    // This reference belongs to the node; Remove gives it back.
    entry->AddRef();
    head = new (block) Node{head, entry};
    ++count;
    return entry;
}

HRESULT PrivateDataStore::SetInterface(const GUID& key, IUnknown* object)
{
    PrivateDataWriteHold hold(PrivateDataLock::Instance());
    if (object == nullptr) {
        Remove(key);
        return S_OK;
    }
    PrivateDataEntry* entry = FindOrAdd(key);
    if (entry == nullptr)
        return E_OUTOFMEMORY;
    entry->SetInterface(object);
    return S_OK;
}

HRESULT PrivateDataStore::SetData(const GUID& key, uint32_t size, const void* bytes)
{
    PrivateDataWriteHold hold(PrivateDataLock::Instance());
    if (bytes == nullptr || size == 0) {
        Remove(key);
        return S_OK;
    }
    PrivateDataEntry* entry = FindOrAdd(key);
    if (entry == nullptr)
        return E_OUTOFMEMORY;
    if (!entry->SetBytes(size, bytes)) {
        // SetBytes has left the entry empty, and GetData would still find it under its key.
        Remove(key);
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT PrivateDataStore::GetData(const GUID& key, uint32_t* size, void* out)
{
    if (size == nullptr || out == nullptr)
        return E_INVALIDARG;
    PrivateDataReadHold hold(PrivateDataLock::Instance());
    PrivateDataEntry* entry = Find(key);
    if (entry == nullptr)
        return E_FAIL;
    if (entry->isInterface) {
        // The pointer is written whole or not at all: a slot too small for it would be overrun.
        if (*size < sizeof(IUnknown*))
            return E_INVALIDARG;
        auto* object = static_cast<IUnknown*>(entry->data);
        // The caller's reference is taken under the read hold, while no writer can release the
        // stored one.
        object->AddRef();
        memcpy(out, &object, sizeof(object));
        *size = entry->size;
        return S_OK;
    }
    // A short buffer still succeeds: with 16 bytes stored and *size 8, 8 are copied and *size
    // stays 8; with *size 32, 16 are copied and *size becomes 16.
    uint32_t n = *size < entry->size ? *size : entry->size;
    memcpy(out, entry->data, n);
    *size = n;
    return S_OK;
}

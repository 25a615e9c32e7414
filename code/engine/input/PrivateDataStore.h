#pragma once
// The GUID-keyed private data of one input object (device, interface or manager): a singly linked list
// of nodes, newest first, each holding one reference to a PrivateDataEntry. Every store of the process
// shares PrivateDataLock: changes are writers, reads are readers.
#include "engine/input/PrivateDataEntry.h"

class PrivateDataStore {
public:
    PrivateDataStore();
    ~PrivateDataStore();
    PrivateDataStore(const PrivateDataStore&) = delete;
    PrivateDataStore& operator=(const PrivateDataStore&) = delete;

    // A null object removes the key. Success even when there was nothing to remove.
    HRESULT SetInterface(const GUID& key, IUnknown* object);
    // Null bytes or a size of 0 remove the key. E_OUTOFMEMORY when the copy cannot be had (the key then
    // holds nothing).
    HRESULT SetData(const GUID& key, uint32_t size, const void* bytes);
    // *size becomes the smaller of *size and the stored size and that many bytes are copied to out; an
    // interface is stored in out (a pointer-sized slot) with a reference for the caller. E_FAIL when no
    // entry has the key, E_INVALIDARG for a null size or out, or for an interface entry and a slot smaller
    // than a pointer; nothing is written in these cases.
    HRESULT GetData(const GUID& key, uint32_t* size, void* out);

    uint32_t Count() const { return count; }

private:
    struct Node {
        Node* next;
        PrivateDataEntry* entry;
    };

    // Under a lock hold of the caller.
    PrivateDataEntry* Find(const GUID& key) const;
    void Remove(const GUID& key);
    // Null when the entry cannot be allocated.
    PrivateDataEntry* FindOrAdd(const GUID& key);

    Node* head = nullptr;
    uint32_t count = 0;
};

#pragma once
// Containers that hold many counted references: arrays of COM-style interface pointers and a singly
// linked list of engine objects.
#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"

// An Array of interface pointers, each holding one reference.
template <typename T>
class ComPtrArray : public Array<T*> {
public:
    ComPtrArray() = default;
    ComPtrArray(const ComPtrArray&) = delete;
    ComPtrArray& operator=(const ComPtrArray&) = delete;
    ~ComPtrArray() { Clear(); }

    void Append(const ComPtrArray& other)
    {
        this->Reserve(this->count + other.count);
        for (T* p : other) {
            if (p)
                p->AddRef();
            this->items[this->count++] = p;
        }
    }

    // Takes over a reference the caller already holds.
    void AppendOwned(T* p) { Array<T*>::Append(p); }

    // Releases from the last element to the first; the storage stays.
    void Clear()
    {
        while (this->count != 0) {
            T* p = this->items[--this->count];
            if (p)
                p->Release();
        }
    }
};

// 12-byte entries whose first word is an interface pointer holding one reference.
template <typename T>
struct ComHolder {
    T* object;
    uint32_t a;
    uint32_t b;
};

template <typename T>
class ArrayOfComHolders : public Array<ComHolder<T>> {
public:
    ArrayOfComHolders() = default;
    ArrayOfComHolders(const ArrayOfComHolders&) = delete;
    ArrayOfComHolders& operator=(const ArrayOfComHolders&) = delete;
    ~ArrayOfComHolders()
    {
        while (this->count != 0) {
            T* p = this->items[--this->count].object;
            if (p)
                p->Release();
        }
    }
};

// A singly linked list of counted references, newest first, with one further reference kept beside it.
template <typename T>
class RefList {
public:
    struct Node {
        Node* next;
        RefPtr<T> value;
    };

    Node* head = nullptr;
    RefPtr<T> extra;
    uint32_t count = 0;

    RefList() = default;
    RefList(const RefList&) = delete;
    RefList& operator=(const RefList&) = delete;
    ~RefList() { Clear(); }

    void Push(T* object)
    {
        void* block = AlignedAlloc(sizeof(Node), 4);
        if (block == nullptr)
            OutOfMemory(sizeof(Node));
        head = new (block) Node{head, RefPtr<T>(object)};
        ++count;
    }

    void Clear()
    {
        Node* node = head;
        head = nullptr;
        while (node != nullptr) {
            Node* next = node->next;
            node->~Node();
            AlignedFree(node);
            node = next;
        }
        count = 0;
        extra.Reset();
    }
};

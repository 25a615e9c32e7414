#pragma once
// Whole-array helpers for the state copies of interfaces and readers. A copy is a resize followed by an
// element copy, and a resize keeps no contents, so nothing depends on what a resize leaves behind.
#include <cstring>
#include <new>

#include "engine/core/Array.h"

// A FixedArray for elements that own something (descriptors with their String names): a resize to the
// same count resets every element, any other count destroys the old elements and makes new ones.
template <typename T>
class FixedObjectArray {
public:
    T* items = nullptr;
    uint32_t count = 0;

    FixedObjectArray() = default;
    FixedObjectArray(const FixedObjectArray&) = delete;
    FixedObjectArray& operator=(const FixedObjectArray&) = delete;
    ~FixedObjectArray() { Resize(0); }

    // When the storage cannot be had the array is left empty.
    void Resize(uint32_t n)
    {
        if (n == count) {
            for (uint32_t i = 0; i < n; ++i)
                items[i] = T();
            return;
        }
        for (uint32_t i = 0; i < count; ++i)
            items[i].~T();
        AlignedFree(items);
        items = nullptr;
        count = 0;
        if (n == 0)
            return;
        items = static_cast<T*>(AlignedAlloc(ByteSizeOf(n, sizeof(T)), alignof(T)));
        if (items == nullptr)
            return;
        for (uint32_t i = 0; i < n; ++i)
            new (items + i) T();
        count = n;
    }

    void CopyFrom(const FixedObjectArray& other)
    {
        if (&other == this)
            return;
        Resize(other.count);
        for (uint32_t i = 0; i < count; ++i)
            items[i] = other.items[i];
    }

    uint32_t Count() const { return count; }
    T& operator[](uint32_t i) { return items[i]; }
    const T& operator[](uint32_t i) const { return items[i]; }
};

// to becomes a copy of from (empty when its storage cannot be had).
template <typename T, size_t A>
void CopyArray(FixedArray<T, A>& to, const FixedArray<T, A>& from)
{
    if (&to == &from)
        return;
    to.Resize(from.count);
    if (to.count == from.count && from.count != 0)
        memcpy(static_cast<void*>(to.items), from.items, from.count * sizeof(T));
}

// Sizes the array to n and sets every element to value.
template <typename T, size_t A>
void ResizeFilled(FixedArray<T, A>& array, uint32_t n, const T& value)
{
    array.Resize(n);
    for (uint32_t i = 0; i < array.count; ++i)
        array.items[i] = value;
}

template <typename T, size_t A>
void Fill(FixedArray<T, A>& array, const T& value)
{
    for (uint32_t i = 0; i < array.count; ++i)
        array.items[i] = value;
}

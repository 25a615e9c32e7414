#pragma once
// Whole-array helpers for the state copies of interfaces and readers. A copy is a resize followed by an
// element copy, and a resize keeps no contents, so nothing depends on what a resize leaves behind.
#include <cstring>
#include <type_traits>

#include "engine/core/Array.h"

// to becomes a copy of from (empty when its storage cannot be had).
template <typename T, size_t A>
void CopyArray(FixedArray<T, A>& to, const FixedArray<T, A>& from)
{
    if (&to == &from)
        return;
    to.Resize(from.count);
    if (to.count != from.count || from.count == 0)
        return;
    if constexpr (std::is_trivially_copyable_v<T>) {
        memcpy(static_cast<void*>(to.items), from.items, from.count * sizeof(T));
    } else {
        for (uint32_t i = 0; i < from.count; ++i)
            to.items[i] = from.items[i];
    }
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

#pragma once
// A small owning array: capacity, count and storage. Elements are plain records: they are moved bytewise
// when the storage is replaced.
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

template <typename T>
struct SmallArray {
    static_assert(std::is_trivially_copyable_v<T>, "elements move bytewise");

    int32_t capacity = 0;
    int32_t count = 0;
    T* storage = nullptr;

    SmallArray() = default;
    ~SmallArray() { Clear(); }
    SmallArray(const SmallArray&) = delete;
    SmallArray& operator=(const SmallArray&) = delete;

    // Frees the storage; capacity and count become 0.
    void Clear()
    {
        delete[] storage;
        storage = nullptr;
        capacity = 0;
        count = 0;
    }

    // For n (0 or more) other than the capacity: exactly n default-constructed elements, the first
    // min(count, n) copied over from the old storage; count becomes min(count, n). False, with nothing
    // changed, for a negative n or when the storage cannot be had.
    bool Reserve(int32_t n)
    {
        if (n == capacity)
            return true;
        if (n < 0)
            return false;
        T* grown = new (std::nothrow) T[size_t(n)]();
        if (grown == nullptr)
            return false;
        const int32_t kept = count < n ? count : n;
        if (kept > 0)
            memcpy(static_cast<void*>(grown), storage, size_t(kept) * sizeof(T));
        delete[] storage;
        storage = grown;
        capacity = n;
        count = kept;
        return true;
    }

    // Reserve, then count = n; false, with nothing changed, when Reserve fails.
    bool Resize(int32_t n)
    {
        if (!Reserve(n))
            return false;
        count = n;
        return true;
    }

    T& operator[](int32_t i) { return storage[i]; }
    const T& operator[](int32_t i) const { return storage[i]; }
};

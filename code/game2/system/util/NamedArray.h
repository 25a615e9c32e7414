#pragma once
// The game's array container: capacity, count and storage, and a short tag that names the contents when
// the array is looked at in memory (nothing reads it back). Storage is always exactly the requested size:
// no growth factor, one allocation per size change. Owners size an array once in their set-up and free it
// in their teardown; the destructor frees whatever is still held.
//
// Three storage kinds, fixed per instance:
//  - Plain: trivially copyable elements, moved bytewise; new elements start zeroed.
//  - Counted: elements that own something (a nested array, a list, an object with virtual operations);
//    every element of a block is constructed in index order when the block is made and destroyed last to
//    first when it is released. Kept elements move into the new block by move assignment, so ownership
//    passes over and the old block's destructors find nothing left to release.
//  - Aligned: trivially copyable, trivially destructible elements in a 16-byte-aligned block; constructed
//    when the block is made, never destroyed.
//
// A byte size that does not fit 32 bits is refused like an allocation that cannot be had: the operation
// fails instead of allocating a wrapped, too small block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "console/mtx/MtxTypes.h"
#include "engine/core/Memory.h"

enum class ArrayStorage { Plain, Counted, Aligned };

template <typename T, ArrayStorage Kind = ArrayStorage::Plain>
struct NamedArray {
    static_assert(Kind == ArrayStorage::Counted || std::is_trivially_copyable_v<T>,
                  "plain and aligned elements move bytewise");
    static_assert(Kind != ArrayStorage::Aligned || std::is_trivially_destructible_v<T>,
                  "aligned blocks are released without destroying their elements");

    static constexpr size_t kTagSize = 8; // 7 characters and the terminator

    int32_t capacity = 0;
    int32_t count = 0; // never above capacity after a successful operation
    T* storage = nullptr;
    char tag[kTagSize] = {};

    NamedArray() = default;
    ~NamedArray() { Free(); }
    NamedArray(const NamedArray&) = delete;
    NamedArray& operator=(const NamedArray&) = delete;
    // Takes other's storage (and tag); other is left empty.
    NamedArray(NamedArray&& other) noexcept { Take(other); }
    NamedArray& operator=(NamedArray&& other) noexcept
    {
        if (&other != this) {
            Free();
            Take(other);
        }
        return *this;
    }

    // Makes the storage hold exactly n elements, the first min(count, n) kept; count = min(count, n). A
    // size equal to the capacity changes nothing (not even the tag). A reallocation first copies the tag
    // (when given; cut to 7 characters). False, with count and storage unchanged, when n is negative or the
    // block cannot be had.
    bool Reserve(int32_t n, const char* newTag = nullptr)
    {
        if (n == capacity)
            return true;
        if (n < 0)
            return false;
        if (newTag != nullptr)
            SetTag(newTag);
        T* block = Allocate(n);
        if (block == nullptr)
            return false;
        const int32_t kept = count < n ? count : n;
        MoveInto(block, kept);
        Release(storage);
        storage = block;
        capacity = n;
        count = kept;
        return true;
    }

    // Reserve, then count = n. False, with the count left alone, when Reserve fails.
    bool Resize(int32_t n, const char* newTag = nullptr)
    {
        if (!Reserve(n, newTag))
            return false;
        count = n;
        return true;
    }

    // Resize, then every one of the n elements = value; nothing is written when Resize fails.
    bool Assign(int32_t n, const T& value, const char* newTag = nullptr)
    {
        if (!Resize(n, newTag))
            return false;
        for (int32_t i = 0; i < n; ++i)
            storage[i] = value;
        return true;
    }

    // Releases the storage as its kind requires; capacity and count 0, the tag stays. Freeing an array
    // without storage only zeroes the counts.
    void Free()
    {
        Release(storage);
        storage = nullptr;
        capacity = 0;
        count = 0;
    }

    // Element i's address; no bounds check, callers keep i below count.
    T* At(int32_t i) { return storage + i; }
    const T* At(int32_t i) const { return storage + i; }
    T& operator[](int32_t i) { return storage[i]; }
    const T& operator[](int32_t i) const { return storage[i]; }

private:
    void SetTag(const char* text)
    {
        const size_t length = strnlen(text, kTagSize - 1);
        memcpy(tag, text, length);
        memset(tag + length, 0, kTagSize - length);
    }

    // A block of n elements of this kind, or null. n is 0 or more.
    static T* Allocate(int32_t n)
    {
        // Room for the runtime's element count in front of a counted block is kept out of the limit too.
        const size_t bytes = ByteSizeOf(uint32_t(n), sizeof(T));
        if (bytes == SIZE_MAX || bytes > SIZE_MAX - 64)
            return nullptr;
        if constexpr (Kind == ArrayStorage::Plain) {
            return new (std::nothrow) T[size_t(n)]();
        } else if constexpr (Kind == ArrayStorage::Counted) {
            return new (std::nothrow) T[size_t(n)];
        } else {
            // A zero-length block is still a block, as for the other kinds.
            void* block = AlignedAlloc(bytes != 0 ? bytes : 16, 16);
            if (block == nullptr)
                return nullptr;
            T* elements = static_cast<T*>(block);
            for (int32_t i = 0; i < n; ++i)
                new (elements + i) T();
            return elements;
        }
    }

    void MoveInto(T* block, int32_t kept)
    {
        if (kept <= 0)
            return;
        if constexpr (Kind == ArrayStorage::Counted) {
            for (int32_t i = 0; i < kept; ++i)
                block[i] = std::move(storage[i]);
        } else {
            memcpy(static_cast<void*>(block), storage, size_t(kept) * sizeof(T));
        }
    }

    static void Release(T* block)
    {
        if (block == nullptr)
            return;
        if constexpr (Kind == ArrayStorage::Aligned)
            AlignedFree(block);
        else
            delete[] block;
    }

    void Take(NamedArray& other)
    {
        capacity = other.capacity;
        count = other.count;
        storage = other.storage;
        memcpy(tag, other.tag, kTagSize);
        other.capacity = 0;
        other.count = 0;
        other.storage = nullptr;
    }
};

// The untagged forms other code calls by these names.
template <typename T>
using PodArray = NamedArray<T, ArrayStorage::Plain>;
template <typename T>
using AlignedArray = NamedArray<T, ArrayStorage::Aligned>;
using IntArray = NamedArray<int32_t, ArrayStorage::Plain>;
using Vec3Array = NamedArray<Vec3, ArrayStorage::Plain>;

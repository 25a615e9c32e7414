#pragma once
// The engine's growable array. Storage comes from the aligned allocator with the element's alignment and
// grows by half its capacity (at least 8, or exactly the request when that is more). Plain data moves as
// bytes; other elements are copied into the new storage and the old ones then released, which is what
// keeps shared string buffers and counted references balanced.
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Memory.h"

template <typename T>
class Array {
public:
    T* items = nullptr;
    uint32_t capacity = 0;
    uint32_t count = 0;

    Array() = default;
    Array(const Array& other)
    {
        if (other.capacity != 0)
            items = Allocate(other.capacity);
        capacity = other.capacity;
        for (uint32_t i = 0; i < other.count; ++i)
            new (items + i) T(other.items[i]);
        count = other.count;
    }
    Array(Array&& other) noexcept
        : items(std::exchange(other.items, nullptr)), capacity(std::exchange(other.capacity, 0)),
          count(std::exchange(other.count, 0))
    {
    }
    Array& operator=(Array other) noexcept
    {
        std::swap(items, other.items);
        std::swap(capacity, other.capacity);
        std::swap(count, other.count);
        return *this;
    }
    ~Array()
    {
        Clear();
        AlignedFree(items);
    }

    void Reserve(uint32_t n)
    {
        if (capacity >= n)
            return;
        uint32_t grown = capacity + capacity / 2;
        if (grown < n)
            grown = n > 8 ? n : 8;
        T* fresh = Allocate(grown);
        if constexpr (std::is_trivially_copyable_v<T>) {
            if (count != 0)
                memcpy(static_cast<void*>(fresh), items, count * sizeof(T));
        } else {
            for (uint32_t i = 0; i < count; ++i) {
                new (fresh + i) T(items[i]);
                items[i].~T();
            }
        }
        AlignedFree(items);
        items = fresh;
        capacity = grown;
    }

    T& Append(const T& element)
    {
        if (count == capacity) {
            T copy(element); // the element may live in the storage that Reserve frees
            Reserve(count + 1);
            return *new (items + count++) T(std::move(copy));
        }
        return *new (items + count++) T(element);
    }

    void InsertFront(const T& element)
    {
        T copy(element);
        Reserve(count + 1);
        if (count != 0) {
            if constexpr (std::is_trivially_copyable_v<T>) {
                memmove(static_cast<void*>(items + 1), items, count * sizeof(T));
            } else {
                new (items + count) T(std::move(items[count - 1]));
                for (uint32_t i = count - 1; i > 0; --i)
                    items[i] = std::move(items[i - 1]);
                items[0].~T();
            }
        }
        new (items) T(std::move(copy));
        ++count;
    }

    void PopBack()
    {
        --count;
        items[count].~T();
    }

    // Destroys from the last element to the first; the storage stays.
    void Clear()
    {
        while (count != 0) {
            --count;
            items[count].~T();
        }
    }

    uint32_t Count() const { return count; }
    bool IsEmpty() const { return count == 0; }
    T& operator[](uint32_t i) { return items[i]; }
    const T& operator[](uint32_t i) const { return items[i]; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }

private:
    static T* Allocate(uint32_t n)
    {
        size_t bytes = ByteSizeOf(n, sizeof(T));
        void* block = AlignedAlloc(bytes, alignof(T));
        if (block == nullptr)
            OutOfMemory(bytes);
        return static_cast<T*>(block);
    }
};

// A growable byte array: an Array of bytes with the append of zeroed room.
class ByteArray : public Array<uint8_t> {
public:
    ByteArray() = default;
    explicit ByteArray(uint32_t initialCapacity) { Reserve(initialCapacity); }

    uint8_t* Data() { return items; }
    const uint8_t* Data() const { return items; }

    void AppendZeros(uint32_t n)
    {
        Reserve(count + n);
        if (n != 0)
            memset(items + count, 0, n);
        count += n;
    }
};

// A buffer that is only resized as a whole, 16-byte aligned. T is a plain record, a type whose
// constructor leaves it as it is (the quads of the quad ring), or a type that owns something (a
// descriptor with its String name): those alone are constructed when storage is made and destroyed
// before it goes, so plain records keep the cheap uninitialised resize.
template <typename T, size_t Alignment = 16>
class FixedArray {
    static constexpr bool OwnsElements = !std::is_trivially_destructible_v<T>;

public:
    T* items = nullptr;
    uint32_t count = 0;

    FixedArray() = default;
    FixedArray(const FixedArray&) = delete;
    FixedArray& operator=(const FixedArray&) = delete;
    ~FixedArray() { Release(); }

    // 0 releases the storage. The same count keeps the storage and value-initialises every element in
    // place: plain records become zero, types with an empty constructor keep their contents, owning
    // types are reset. Any other count replaces the storage without keeping contents (owning types are
    // default-constructed, the rest left uninitialised); when that allocation fails the array is left
    // empty (null storage, count 0) so that no caller indexes storage that is not there.
    void Resize(uint32_t n)
    {
        if (n == 0) {
            Release();
        } else if (n == count) {
            for (uint32_t i = 0; i < n; ++i) {
                if constexpr (OwnsElements)
                    items[i].~T();
                new (items + i) T();
            }
        } else {
            Release();
            items = Allocate(n);
            count = items ? n : 0;
            if constexpr (OwnsElements)
                for (uint32_t i = 0; i < count; ++i)
                    new (items + i) T();
        }
    }

    // The allocation step alone: n elements of uninitialised storage, or null.
    static T* Allocate(uint32_t n)
    {
        return static_cast<T*>(AlignedAlloc(ByteSizeOf(n, sizeof(T)), Alignment));
    }

    uint32_t Count() const { return count; }
    T& operator[](uint32_t i) { return items[i]; }
    const T& operator[](uint32_t i) const { return items[i]; }
    T* begin() { return items; }
    T* end() { return items + count; }

private:
    void Release()
    {
        if constexpr (OwnsElements)
            for (uint32_t i = 0; i < count; ++i)
                items[i].~T();
        AlignedFree(items);
        items = nullptr;
        count = 0;
    }
};

// A fixed byte buffer: as FixedArray, but 1-byte aligned and zero-filled when resized to its own size.
class ByteBuffer {
public:
    uint8_t* data = nullptr;
    uint32_t size = 0;

    ByteBuffer() = default;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ~ByteBuffer() { AlignedFree(data); }

    void Resize(uint32_t n)
    {
        if (n == size) {
            if (n != 0)
                memset(data, 0, n);
            return;
        }
        AlignedFree(data);
        data = n ? static_cast<uint8_t*>(AlignedAlloc(n, 1)) : nullptr;
        size = data ? n : 0;
    }
};

#pragma once
// The game's growable array: a block of exactly capacity elements, the count in use, and an allocation
// tag of up to 7 characters (such as "SVASTM" or "SVPTRA") that labels the block. Resizing to the
// current capacity keeps the block; any other size moves min(count, n) elements into a new block of
// exactly n and frees the old one. A failed allocation answers false and leaves the array as it was.
// Elements are value-initialised (numbers start at 0) and moved, never copied. Game thread only.
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include "game2/system/util/FixedText.h"

template <typename T>
class TaggedArray {
public:
    TaggedArray() = default;
    ~TaggedArray() { Free(); }
    TaggedArray(const TaggedArray&) = delete;
    TaggedArray& operator=(const TaggedArray&) = delete;
    TaggedArray(TaggedArray&& other) noexcept { Take(other); }
    TaggedArray& operator=(TaggedArray&& other) noexcept
    {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }

    // Room for exactly n elements, with the count set to n.
    bool Resize(int32_t n, const char* newTag)
    {
        if (!Reserve(n, newTag))
            return false;
        count = n;
        return true;
    }
    // Room for exactly n elements; the count stays with the caller (cut to n when it was larger).
    bool Reserve(int32_t n, const char* newTag)
    {
        if (n < 0 || uint32_t(n) > kMaxBytes / sizeof(T))
            return false;
        if (n == capacity)
            return true;
        T* block = nullptr;
        if (n > 0) {
            block = new (std::nothrow) T[uint32_t(n)]();
            if (block == nullptr)
                return false;
        }
        SetTag(newTag);
        const int32_t kept = count < n ? count : n;
        for (int32_t i = 0; i < kept; ++i)
            block[i] = std::move(items[i]);
        delete[] items;
        items = block;
        capacity = n;
        count = kept;
        return true;
    }
    // Appends within the capacity; false when full.
    bool Append(T&& item)
    {
        if (count >= capacity)
            return false;
        items[count++] = std::move(item);
        return true;
    }
    void Free()
    {
        delete[] items;
        items = nullptr;
        capacity = 0;
        count = 0;
    }

    T& operator[](int32_t i) { return items[i]; }
    const T& operator[](int32_t i) const { return items[i]; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }

    int32_t capacity = 0;
    int32_t count = 0;
    T* items = nullptr;
    char tag[8] = {};

private:
    // No block larger than half the 32-bit address space is asked for.
    static constexpr uint32_t kMaxBytes = 0x7FFFFFFFu;

    void SetTag(const char* newTag)
    {
        CopyTerminatedText(tag, sizeof(tag), newTag);
    }
    void Take(TaggedArray& other)
    {
        capacity = std::exchange(other.capacity, 0);
        count = std::exchange(other.count, 0);
        items = std::exchange(other.items, nullptr);
        std::memcpy(tag, other.tag, sizeof(tag));
    }
};

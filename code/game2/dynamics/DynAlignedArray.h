#pragma once
// An owned array {capacity, count, items} on a 16-byte boundary, so that the vectors and matrices inside
// its elements move as 16-byte units. It grows only when asked for more than its capacity; the per-frame
// passes never resize it. Elements are trivially copyable records with their own defaults.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

template <typename T>
class DynAlignedArray {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 16);

public:
    DynAlignedArray() = default;
    ~DynAlignedArray() { Release(); }
    DynAlignedArray(const DynAlignedArray&) = delete;
    DynAlignedArray& operator=(const DynAlignedArray&) = delete;

    // count becomes n: elements below the old count keep their values, the others take T's defaults.
    // False, with the array unchanged, when memory runs out or n is negative.
    bool Resize(int32_t n)
    {
        if (n < 0)
            return false;
        if (n > capacity_) {
            auto* block = new (std::nothrow) unsigned char[size_t(n) * sizeof(T) + 15];
            if (block == nullptr)
                return false;
            auto* grown = reinterpret_cast<T*>((reinterpret_cast<uintptr_t>(block) + 15) & ~uintptr_t(15));
            if (count_ > 0)
                memcpy(static_cast<void*>(grown), items_, size_t(count_) * sizeof(T));
            delete[] block_;
            block_ = block;
            items_ = grown;
            capacity_ = n;
        }
        for (int32_t i = count_; i < n; ++i)
            new (&items_[i]) T();
        count_ = n;
        return true;
    }
    // Frees the storage; capacity and count become 0.
    void Release()
    {
        delete[] block_;
        block_ = nullptr;
        items_ = nullptr;
        capacity_ = count_ = 0;
    }

    int32_t Count() const { return count_; }
    int32_t Capacity() const { return capacity_; }
    T* Items() { return items_; }
    const T* Items() const { return items_; }
    T& operator[](int32_t i) { return items_[i]; }
    const T& operator[](int32_t i) const { return items_[i]; }

private:
    int32_t capacity_ = 0;
    int32_t count_ = 0;
    T* items_ = nullptr;
    unsigned char* block_ = nullptr;
};

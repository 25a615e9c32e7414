#pragma once
// Counted ownership of engine objects. An object lives exactly as long as some reference to it exists;
// the last Release destroys it on whichever thread performs it.
#include <atomic>
#include <cstdint>
#include <utility>

class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void AddRef() { count.fetch_add(1); }

    // Returns the count before the decrement; the object is gone when that was 1.
    int32_t Release()
    {
        int32_t before = count.fetch_sub(1);
        if (before == 1)
            delete this;
        return before;
    }

    int32_t RefCount() const { return count.load(); }

protected:
    virtual ~RefCounted() = default;

private:
    std::atomic<int32_t> count{0};
};

// Holds one counted reference to T (a RefCounted), or null. A single holder is not synchronised; owners
// that share one guard it with their own lock.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : ptr(object)
    {
        if (ptr)
            ptr->AddRef();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.Get()) {}
    RefPtr(RefPtr&& other) noexcept : ptr(std::exchange(other.ptr, nullptr)) {}
    ~RefPtr()
    {
        if (ptr)
            ptr->Release();
    }

    // The new reference is taken before the old one is dropped, so assigning a holder of the same object
    // (or the holder itself) never destroys it.
    RefPtr& operator=(T* object)
    {
        T* old = ptr;
        ptr = object;
        if (ptr)
            ptr->AddRef();
        if (old)
            old->Release();
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.ptr; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = ptr;
            ptr = std::exchange(other.ptr, nullptr);
            if (old)
                old->Release();
        }
        return *this;
    }

    void Reset()
    {
        T* old = ptr;
        ptr = nullptr;
        if (old)
            old->Release();
    }

    T* Get() const { return ptr; }
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }

private:
    T* ptr = nullptr;
};

// Holds one reference to a platform COM-style interface (AddRef and Release are its own business).
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(T* object) : ptr(object)
    {
        if (ptr)
            ptr->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.ptr) {}
    ComPtr(ComPtr&& other) noexcept : ptr(std::exchange(other.ptr, nullptr)) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(const ComPtr& other)
    {
        T* old = ptr;
        ptr = other.ptr;
        if (ptr)
            ptr->AddRef();
        if (old)
            old->Release();
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other) {
            Reset();
            ptr = std::exchange(other.ptr, nullptr);
        }
        return *this;
    }

    void Reset()
    {
        if (ptr) {
            ptr->Release();
            ptr = nullptr;
        }
    }

    // Takes over a reference the caller already owns (the out-parameter of a query or creation call).
    void Attach(T* object)
    {
        Reset();
        ptr = object;
    }

    T* Get() const { return ptr; }
    T* operator->() const { return ptr; }
    explicit operator bool() const { return ptr != nullptr; }

private:
    T* ptr = nullptr;
};

static_assert(sizeof(RefPtr<RefCounted>) == 4 && sizeof(ComPtr<RefCounted>) == 4);

#pragma once
// One counted reference to a COM-style object, or null, for the layer's own bookkeeping.
#include <utility>

template <typename T>
class ComRef {
public:
    ComRef() = default;
    ComRef(T* object) : ptr(object)
    {
        if (ptr)
            ptr->AddRef();
    }
    ComRef(const ComRef& other) : ComRef(other.ptr) {}
    ComRef(ComRef&& other) noexcept : ptr(std::exchange(other.ptr, nullptr)) {}
    ~ComRef() { Reset(); }

    // The new reference is taken before the old one is dropped.
    ComRef& operator=(T* object)
    {
        T* old = ptr;
        ptr = object;
        if (ptr)
            ptr->AddRef();
        if (old)
            old->Release();
        return *this;
    }
    ComRef& operator=(const ComRef& other) { return *this = other.ptr; }
    ComRef& operator=(ComRef&& other) noexcept
    {
        if (this != &other) {
            Reset();
            ptr = std::exchange(other.ptr, nullptr);
        }
        return *this;
    }

    void Reset()
    {
        if (T* old = std::exchange(ptr, nullptr))
            old->Release();
    }

    // Hands out the pointer with a reference of its own, as the Get methods of the interface do.
    T* Share() const
    {
        if (ptr)
            ptr->AddRef();
        return ptr;
    }

    T* Get() const { return ptr; }
    T* operator->() const { return ptr; }
    explicit operator bool() const { return ptr != nullptr; }

private:
    T* ptr = nullptr;
};

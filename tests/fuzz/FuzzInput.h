#pragma once
// What the fuzz targets share: an exact-size heap copy of the input, so that the sanitizers see any read
// past its end (and malloc's alignment suits formats read in place as words), and the checks that an
// address a loader hands out leads into that copy.
#include <cstdint>
#include <cstdlib>
#include <cstring>

// [p, p + length) lies inside the size bytes at begin.
inline bool Within(const void* begin, size_t size, const void* p, uint64_t length)
{
    const auto* first = static_cast<const uint8_t*>(begin);
    const auto* at = static_cast<const uint8_t*>(p);
    return first != nullptr && at >= first && at <= first + size && length <= uint64_t(first + size - at);
}

// A text that starts inside the size bytes at begin ends there too (null counts as none).
inline bool WithinText(const void* begin, size_t size, const char* text)
{
    const auto* end = static_cast<const uint8_t*>(begin) + size;
    return text == nullptr ||
        (Within(begin, size, text, 1) && memchr(text, 0, size_t(end - reinterpret_cast<const uint8_t*>(text))));
}

class FuzzCopy {
public:
    // Null bytes() when the input is too large for the 32-bit sizes of the loaders or memory is short.
    FuzzCopy(const uint8_t* data, size_t size)
        : bytes_(size <= 0x7FFFFFFF ? static_cast<uint8_t*>(malloc(size != 0 ? size : 1)) : nullptr), size_(size)
    {
        if (bytes_ != nullptr && size != 0)
            memcpy(bytes_, data, size);
    }
    ~FuzzCopy() { free(bytes_); }
    FuzzCopy(const FuzzCopy&) = delete;
    FuzzCopy& operator=(const FuzzCopy&) = delete;

    uint8_t* bytes() const { return bytes_; }
    uint32_t size() const { return uint32_t(size_); }
    // Hands the block to an owner that frees it with free().
    uint8_t* Release()
    {
        uint8_t* taken = bytes_;
        bytes_ = nullptr;
        return taken;
    }

    bool Inside(const void* p, uint64_t length) const { return Within(bytes_, size_, p, length); }
    bool HoldsText(const char* text) const { return WithinText(bytes_, size_, text); }
    // The same for a text of 16-bit units.
    bool HoldsWideText(const char16_t* text) const
    {
        if (text == nullptr)
            return true;
        for (const char16_t* at = text; Inside(at, sizeof *at); ++at)
            if (*at == 0)
                return true;
        return false;
    }

private:
    uint8_t* bytes_;
    size_t size_;
};

#pragma once
// The 12-byte storage under String and WideString: a text of Unit is held inline while it fits in the
// first word with its zero terminator, referenced without a copy when it is a literal, and otherwise kept
// in a shared heap buffer {count, units, 0} that copies share. Text never changes in place once a string
// holds it, so sharing needs no copy-on-write.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "engine/core/Memory.h"

template <typename Unit>
class SharedText {
public:
    enum Mode : uint32_t { Inline = 0, Literal = 1, Shared = 2 };

    SharedText() = default;
    SharedText(const SharedText& other) : word(other.word), length(other.length), mode(other.mode)
    {
        if (mode == Shared)
            buffer->refs.fetch_add(1);
    }
    SharedText(SharedText&& other) noexcept : word(other.word), length(other.length), mode(other.mode)
    {
        other.Forget();
    }
    ~SharedText() { ReleaseBuffer(); }

    SharedText& operator=(const SharedText& other)
    {
        if (this == &other)
            return *this;
        if (other.mode == Shared)
            other.buffer->refs.fetch_add(1);
        ReleaseBuffer();
        word = other.word;
        length = other.length;
        mode = other.mode;
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept
    {
        if (this != &other) {
            ReleaseBuffer();
            word = other.word;
            length = other.length;
            mode = other.mode;
            other.Forget();
        }
        return *this;
    }

    // The zero-terminated text; null only for a corrupt mode.
    const Unit* CStr() const
    {
        switch (mode) {
        case Inline: return inlineUnits;
        case Literal: return literal;
        case Shared: return buffer->units;
        default: return nullptr;
        }
    }
    uint32_t Length() const { return length; }
    bool IsEmpty() const { return length == 0; }
    uint32_t GetMode() const { return mode; }
    // The shared buffer's count (mode 2), else 0.
    int32_t SharedCount() const { return mode == Shared ? buffer->refs.load() : 0; }

protected:
    // Units that fit inline beside their terminator.
    static constexpr uint32_t kInlineUnits = 4 / sizeof(Unit) - 1;

    // Drops the current text and sets the string up for n units, returning where they go (the caller fills
    // them in): inline when they fit, else a new buffer of count 1 with its zero unit already written.
    Unit* Allocate(uint32_t n)
    {
        ReleaseBuffer();
        length = n;
        if (n <= kInlineUnits)
            return inlineUnits; // zeroed by the release, terminator included
        // count, units, zero unit; a length whose byte size overflows is refused like any failed allocation
        const uint64_t bytes = uint64_t(n) * sizeof(Unit) + sizeof(std::atomic<int32_t>) + sizeof(Unit);
        if (bytes > UINT32_MAX)
            OutOfMemory(SIZE_MAX);
        buffer = static_cast<Buffer*>(malloc(size_t(bytes)));
        if (buffer == nullptr)
            OutOfMemory(size_t(bytes));
        new (&buffer->refs) std::atomic<int32_t>(1);
        buffer->units[n] = 0;
        mode = Shared;
        return buffer->units;
    }
    // A copy of n units, which may lie in this string's own buffer.
    void Assign(uint32_t n, const Unit* units)
    {
        SharedText fresh;
        Unit* out = fresh.Allocate(n);
        if (n != 0)
            memcpy(out, units, size_t(n) * sizeof(Unit));
        *this = std::move(fresh);
    }
    // Refers to static zero-terminated text of n units without copying it.
    void Refer(const Unit* text, uint32_t n)
    {
        ReleaseBuffer();
        literal = text;
        length = n;
        mode = Literal;
    }

private:
    struct Buffer {
        std::atomic<int32_t> refs;
        Unit units[1];
    };

    void ReleaseBuffer()
    {
        if (mode == Shared && buffer->refs.fetch_sub(1) == 1)
            free(buffer);
        Forget();
    }
    void Forget()
    {
        word = 0;
        length = 0;
        mode = Inline;
    }

    union {
        Unit inlineUnits[4 / sizeof(Unit)];
        const Unit* literal;
        Buffer* buffer;
        uint32_t word = 0;
    };
    uint32_t length = 0;
    uint32_t mode = Inline;
};

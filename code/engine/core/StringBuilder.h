#pragma once
// A growable, always zero-terminated byte buffer for generated text, with an indent level that the
// indented appends write as spaces first. Owners reuse a builder by setting length and indent to 0, which
// keeps the block, so repeated generation allocates only until the largest text has been seen.
#include <cstdint>

#include "engine/core/String.h"

class StringBuilder {
public:
    char* data = nullptr;
    uint32_t capacity = 0;
    uint32_t length = 0;
    int32_t indent = 0;

    StringBuilder() = default;
    StringBuilder(const StringBuilder&) = delete;
    StringBuilder& operator=(const StringBuilder&) = delete;
    ~StringBuilder();

    // Grows the capacity to at least n: by half of itself, or exactly n when that is still short.
    void Reserve(uint32_t n);
    void Append(const char* bytes, uint32_t n);
    // indent spaces; nothing at all (not even a terminator) when indent is 0.
    void AppendIndent();
    void PadSpaces(uint32_t n);
    void AppendSpaces(uint32_t n);
    void AppendBytes(const char* bytes, uint32_t n);
    void AppendString(const String& s);
    void AppendChar(char c);
    // The indent, then the String::Format text up to its first zero byte; the builder is not cleared.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const char* CStr() const { return data ? data : ""; }
    String ToString() const { return String(CStr(), length); }

private:
    char* Grow(uint32_t n);
};

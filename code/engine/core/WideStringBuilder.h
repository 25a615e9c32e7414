#pragma once
// The UTF-16 twin of StringBuilder for overlay text: a growable, always zero-terminated unit buffer with an
// indent level. Growth is by half the capacity, or exactly what is needed when that is more; owners reuse
// a builder by setting count and indent to 0, which keeps the block.
#include <cstdint>

#include "engine/core/WideString.h"

class WideStringBuilder {
public:
    char16_t* units = nullptr;
    uint32_t capacity = 0; // units allocated
    uint32_t count = 0;    // units in use, without the terminator
    int32_t indent = 0;

    WideStringBuilder() = default;
    WideStringBuilder(const WideStringBuilder&) = delete;
    WideStringBuilder& operator=(const WideStringBuilder&) = delete;
    ~WideStringBuilder();

    void Append(const char16_t* text, uint32_t n);
    // indent space units; nothing at all when indent is 0.
    void AppendIndent();
    void AppendChar(char16_t unit);
    void PadSpaces(uint32_t n);
    // Inserts n units before index (at most count), growing as Append does.
    void Insert(uint32_t index, const char16_t* text, uint32_t n);
    // Removes the unit at index (below count).
    void EraseAt(uint32_t index);
    // A string that refers to the units without copying them, valid until the builder next changes;
    // empty for a builder that has never allocated.
    WideString View();

    // A copy of the units; empty for a builder that has never allocated.
    WideString ToWideString() const;

private:
    char16_t* Grow(uint32_t n);
};

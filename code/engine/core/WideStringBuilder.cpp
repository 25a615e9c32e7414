#include "engine/core/WideStringBuilder.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Memory.h"

WideStringBuilder::~WideStringBuilder()
{
    free(units);
}

// Makes room for n more units and the terminator; returns where they go.
char16_t* WideStringBuilder::Grow(uint32_t n)
{
    const uint64_t needed = uint64_t(count) + n + 1;
    if (needed > UINT32_MAX / 2)
        OutOfMemory(SIZE_MAX);
    if (capacity < needed) {
        uint32_t grown = capacity + capacity / 2;
        if (grown < needed)
            grown = uint32_t(needed);
        units = static_cast<char16_t*>(MemRealloc(units, size_t(grown) * 2));
        capacity = grown;
    }
    return units + count;
}

void WideStringBuilder::Append(const char16_t* text, uint32_t n)
{
    char16_t* out = Grow(n);
    if (n != 0)
        memcpy(out, text, size_t(n) * 2);
    count += n;
    units[count] = 0;
}

void WideStringBuilder::Insert(uint32_t index, const char16_t* text, uint32_t n)
{
    Grow(n);
    memmove(units + index + n, units + index, size_t(count - index) * 2);
    if (n != 0)
        memcpy(units + index, text, size_t(n) * 2);
    count += n;
    units[count] = 0;
}

void WideStringBuilder::EraseAt(uint32_t index)
{
    memmove(units + index, units + index + 1, size_t(count - index) * 2);
    --count;
}

WideString WideStringBuilder::View()
{
    WideString view;
    if (units == nullptr)
        return view;
    units[count] = 0;
    view.AssignLiteral(units, count);
    return view;
}

void WideStringBuilder::PadSpaces(uint32_t n)
{
    char16_t* out = Grow(n);
    for (uint32_t i = 0; i < n; ++i)
        out[i] = u' ';
    count += n;
    units[count] = 0;
}

void WideStringBuilder::AppendIndent()
{
    if (indent > 0)
        PadSpaces(uint32_t(indent));
}

void WideStringBuilder::AppendChar(char16_t unit)
{
    AppendIndent();
    Append(&unit, 1);
}

WideString WideStringBuilder::ToWideString() const
{
    if (units == nullptr)
        return WideString();
    return WideString(units, count);
}

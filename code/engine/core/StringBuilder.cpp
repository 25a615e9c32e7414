#include "engine/core/StringBuilder.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "engine/core/Memory.h"

StringBuilder::~StringBuilder()
{
    free(data);
}

void StringBuilder::Reserve(uint32_t n)
{
    if (capacity >= n)
        return;
    uint32_t grown = capacity + capacity / 2;
    if (grown < n)
        grown = n;
    data = static_cast<char*>(MemRealloc(data, grown));
    capacity = grown;
}

// Makes room for n more bytes and the terminator; returns where they go.
char* StringBuilder::Grow(uint32_t n)
{
    Reserve(length + n + 1);
    return data + length;
}

void StringBuilder::Append(const char* bytes, uint32_t n)
{
    char* out = Grow(n);
    if (n != 0)
        memcpy(out, bytes, n);
    length += n;
    data[length] = 0;
}

void StringBuilder::PadSpaces(uint32_t n)
{
    char* out = Grow(n);
    memset(out, ' ', n);
    length += n;
    data[length] = 0;
}

void StringBuilder::AppendIndent()
{
    if (indent > 0)
        PadSpaces(uint32_t(indent));
}

void StringBuilder::AppendSpaces(uint32_t n)
{
    AppendIndent();
    PadSpaces(n);
}

void StringBuilder::AppendBytes(const char* bytes, uint32_t n)
{
    AppendIndent();
    Append(bytes, n);
}

void StringBuilder::AppendString(const String& s)
{
    AppendIndent();
    Append(s.CStr(), s.Length());
}

void StringBuilder::AppendChar(char c)
{
    AppendIndent();
    Append(&c, 1);
}

void StringBuilder::Format(const char* format, ...)
{
    AppendIndent();
    va_list args;
    va_start(args, format);
    const String text = String::FormatV(format, args);
    va_end(args);
    Append(text.CStr(), StrLength(text.CStr()));
}

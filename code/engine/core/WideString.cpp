#include "engine/core/WideString.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "engine/core/Memory.h"
#include "engine/core/UnicodeHelper.h"
#include "engine/core/Utf.h"

WideString::WideString(const WideString& other) : word(other.word), length(other.length), mode(other.mode)
{
    if (mode == Shared)
        buffer->refs.fetch_add(1);
}

WideString::WideString(WideString&& other) noexcept : word(other.word), length(other.length), mode(other.mode)
{
    other.word = 0;
    other.length = 0;
    other.mode = Inline;
}

WideString& WideString::operator=(const WideString& other)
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

WideString& WideString::operator=(WideString&& other) noexcept
{
    if (this != &other) {
        ReleaseBuffer();
        word = other.word;
        length = other.length;
        mode = other.mode;
        other.word = 0;
        other.length = 0;
        other.mode = Inline;
    }
    return *this;
}

void WideString::ReleaseBuffer()
{
    if (mode == Shared && buffer->refs.fetch_sub(1) == 1)
        free(buffer);
    word = 0;
    length = 0;
    mode = Inline;
}

char16_t* WideString::Allocate(uint32_t n)
{
    ReleaseBuffer();
    length = n;
    if (n < 2) {
        inlineUnits[n] = 0;
        return inlineUnits;
    }
    // count, units, zero unit; a length whose byte size overflows is refused like any failed allocation
    const uint64_t bytes = uint64_t(n) * 2 + 6;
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

void WideString::Assign(uint32_t n, const char16_t* units)
{
    // built aside first: units may lie in the buffer that this string is about to release
    WideString fresh;
    char16_t* out = fresh.Allocate(n);
    if (n != 0)
        memcpy(out, units, size_t(n) * 2);
    *this = std::move(fresh);
}

WideString& WideString::AssignLiteral(const char16_t* text)
{
    return AssignLiteral(text, WideStrLength(text));
}

WideString& WideString::AssignLiteral(const char16_t* text, uint32_t n)
{
    ReleaseBuffer();
    literal = text;
    length = n;
    mode = Literal;
    return *this;
}

const char16_t* WideString::CStr() const
{
    switch (mode) {
    case Inline: return inlineUnits;
    case Literal: return literal;
    case Shared: return buffer->units;
    default: return nullptr;
    }
}

int32_t WideString::SharedCount() const
{
    return mode == Shared ? buffer->refs.load() : 0;
}

WideString WideString::Left(int32_t count) const
{
    if (length == 0)
        return WideString();
    const uint32_t take = (count < 0 || uint32_t(count) > length) ? length : uint32_t(count);
    return WideString(CStr(), take);
}

WideString WideString::Trim() const
{
    const char16_t* units = CStr();
    uint32_t begin = 0;
    uint32_t end = length;
    while (begin < end && UnicodeHelper::IsWhitespace(units[begin]))
        ++begin;
    while (end > begin && UnicodeHelper::IsWhitespace(units[end - 1]))
        --end;
    if (begin == end)
        return WideString();
    if (begin == 0 && end == length)
        return *this;
    return WideString(units + begin, end - begin);
}

WideString WideString::FromUtf8(const String& text)
{
    const char* cursor = text.CStr();
    const char* end = cursor + text.Length();
    WideString result;
    char16_t* out = result.Allocate(Utf8CountCodePoints(cursor, text.Length()));
    Utf8Reader reader{cursor};
    while (reader.cursor < end)
        *out++ = char16_t(reader.Next(end));
    return result;
}

String String::FromWide(const WideString& wide)
{
    const char16_t* units = wide.CStr();
    const uint32_t n = wide.Length();
    String result;
    char* out = result.Prepare(Utf8LengthOfWide(units, n));
    for (uint32_t i = 0; i < n; ++i)
        out += Utf8Encode(units[i], out);
    *out = 0;
    return result;
}

WideConcatOperand::WideConcatOperand(const char16_t* text) : kind(1), a(WideStrLength(text)), b(uintptr_t(text)) {}

uint32_t WideConcatOperand::Length() const
{
    switch (kind) {
    case 0: return 1;
    case 1: return uint32_t(a);
    default: return reinterpret_cast<const WideConcat*>(a)->Length();
    }
}

char16_t* WideConcatOperand::WriteTo(char16_t* out) const
{
    switch (kind) {
    case 0:
        *out = char16_t(a);
        return out + 1;
    case 1:
        memcpy(out, reinterpret_cast<const char16_t*>(b), size_t(a) * 2);
        return out + a;
    default: {
        const auto* node = reinterpret_cast<const WideConcat*>(a);
        return node->right.WriteTo(node->left.WriteTo(out));
    }
    }
}

WideString WideConcat::ToString() const
{
    WideString result;
    right.WriteTo(left.WriteTo(result.Allocate(Length())));
    return result;
}

uint32_t WideStrLength(const char16_t* text)
{
    uint32_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

int32_t WideStrCompare(const char16_t* a, const char16_t* b)
{
    for (uint32_t i = 0;; ++i) {
        const uint16_t ua = uint16_t(a[i]);
        const uint16_t ub = uint16_t(b[i]);
        if (ua != ub)
            return ua < ub ? -1 : 1;
        if (ua == 0)
            return 0;
    }
}

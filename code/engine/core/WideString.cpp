#include "engine/core/WideString.h"

#include <cstring>

#include "engine/core/UnicodeHelper.h"
#include "engine/core/Utf.h"

WideString& WideString::AssignLiteral(const char16_t* text)
{
    return AssignLiteral(text, WideStrLength(text));
}

WideString& WideString::AssignLiteral(const char16_t* text, uint32_t n)
{
    Refer(text, n);
    return *this;
}

WideString WideString::Left(int32_t count) const
{
    if (IsEmpty())
        return WideString();
    const uint32_t take = (count < 0 || uint32_t(count) > Length()) ? Length() : uint32_t(count);
    return WideString(CStr(), take);
}

WideString WideString::Trim() const
{
    const char16_t* units = CStr();
    uint32_t begin = 0;
    uint32_t end = Length();
    while (begin < end && UnicodeHelper::IsWhitespace(units[begin]))
        ++begin;
    while (end > begin && UnicodeHelper::IsWhitespace(units[end - 1]))
        --end;
    if (begin == end)
        return WideString();
    if (begin == 0 && end == Length())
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
    char* out = result.Allocate(Utf8LengthOfWide(units, n));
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
